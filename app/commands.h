// The verbs of the nql command. Each returns the process's exit status.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/document_files.h"
#include "host/dialogs/scripted_driver.h"
#include "host/runtime/host_session.h"

namespace nql::app {

int runInfo(host::HostSession& session, host::PluginRecord& plugin, std::ostream& out);
int runAbout(host::HostSession& session, host::PluginRecord& plugin, std::ostream& out);
struct RunOptions {
    std::string input;                        // empty: the built-in default document
    std::optional<std::string> canvas;        // --new WxH: a clean canvas instead of a document
    ReadOptions read;                         // how the input is read (--select)
    std::string gradient;                     // --gradient: the source gradient, empty for none
    std::vector<std::string> outputs;         // "-" is JSON on standard output
    std::optional<uint32_t> seed;             // none: a fresh seed, printed
    bool cancel = false;                      // the dialog is left with Cancel instead of OK
    std::string paramsFile;                   // keeps the parameter block between runs
    std::vector<host::DialogAction> actions;  // a person's actions on the filter's dialog
    std::string preset;                       // chosen in the presets popup before the actions
    bool jsonSummary = false;                 // the summary as one JSON object
    PictureOptions picture;                   // how PNG and PDF outputs are drawn
    // From a recipe: the parameter block the call starts from (none: as a first use).
    std::optional<std::optional<std::vector<uint8_t>>> startParameters;
    // --save-recipe: where the run's recipe goes, written with its outputs; empty for none.
    std::string recipeOut;
    // --thumbnail: once the outputs are written, the picture fitted in a square of this side as
    // a PNG on standard output (the summary then goes to the error stream); 0 for none.
    int thumbnailSide = 0;
};
int runRun(host::HostSession& session, host::PluginRecord& plugin, const RunOptions& options);

inline constexpr size_t maxBatchCount = 9999;
struct BatchOptions {
    std::string filter;        // as given on the command line, for the workers
    std::string pluginFolder;  // the workers' --plugins
    size_t count = 0;
    std::optional<uint32_t> seed;  // the first variation's; none: a fresh one, printed
    size_t jobs = 0;               // workers at once; 0: one per core
    std::string folder;            // where the variations, the sheet and the page go
    RunOptions run;                // the input, gradient, picture options and actions they share
};
// Runs the filter `count` times with consecutive seeds, each a worker process writing
// FOLDER/NNN.svg, .png and .recipe.json, then FOLDER/sheet.png and FOLDER/index.html. A failed
// variation is reported and the others are kept; the status is then that of the worst failure.
int runBatch(host::HostSession& session, host::PluginRecord& plugin, const BatchOptions& options);
// Lists every item of the filter's dialog after its initialisation, then cancels it.
// The actions are done first, as `nql run` does them.
int runControls(host::HostSession& session, host::PluginRecord& plugin, bool json,
                const std::vector<host::DialogAction>& actions, std::ostream& out);
// Lists the entries of the filter's presets popup (the item named kPresetsName).
int runPresets(host::HostSession& session, host::PluginRecord& plugin, std::ostream& out);
inline constexpr const char* kPresetsName = "Presets";

int runConvert(const std::string& input, const std::vector<std::string>& outputs,
               const PictureOptions& picture, const ReadOptions& read = {});

struct ServeOptions {
    std::string input;  // empty: the built-in default document
    int port = 0;       // 0: a free port
};
// Serves the studio until interrupted; the session is this thread's.
int runServe(host::HostSession& session, const ServeOptions& options);
// Writes every gradient of the document as FOLDER/NAME.ggr (names made safe and unique), all or
// none, and lists the files written.
int runGradients(const std::string& input, const std::string& folder, const ReadOptions& read = {});

int runSend(host::HostSession& session, host::PluginRecord& plugin, const std::string& caller,
            const std::string& selector, std::ostream& out);

}  // namespace nql::app
