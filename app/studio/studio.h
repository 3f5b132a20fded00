// The studio: one host session served to a person in a browser. It lives on the session's own
// thread; the server's threads only post commands to it (`ask`) and wait for their answers.
//
// A filter call runs as a person choosing it from the menu runs it: "AI Get Parameters" with
// its dialog open under a live driver, whose turns take the next command from the queue, then
// "AI Go" when accepted. Each action is remembered with the picture it led to, so Back can
// replay the call from its start (same seed, same parameter block, same document) with every
// action but the last, which gives the earlier preview back exactly.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/dialogs/dialog_description.h"
#include "host/dialogs/live_driver.h"
#include "host/io/recipe_file.h"
#include "host/runtime/command_queue.h"
#include "host/runtime/host_session.h"

namespace nql::app::studio {

struct Reply {
    Reply() = default;
    Reply(int status, std::string contentType, std::string body)
        : status(status), contentType(std::move(contentType)), body(std::move(body)) {}
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    std::string fileName;  // set for a download
};

// A request the studio refuses: the status and the message of its JSON error answer.
struct StudioError : std::runtime_error {
    StudioError(int status, const std::string& message)
        : std::runtime_error(message), status(status) {}
    int status;
};

Reply errorReply(int status, const std::string& message);

// How a poster wants the state answered: with the picture (the page then needs no second
// request), and with only the dialog's items changed since the description it holds.
struct Asking {
    bool withPicture = false;
    std::optional<uint64_t> itemsSince;
    auto operator<=>(const Asking&) const = default;
};

class Studio {
  public:
    // A command runs on the session's thread. It answers at once with a reply, or with nothing
    // to be answered by the studio's state when the session next waits for the person (after
    // a filter's dialog has opened, a call has been replayed or has ended).
    using Command = std::function<std::optional<Reply>(Studio&)>;

    Studio(host::HostSession& session, host::CommandQueue& queue);
    ~Studio();

    // Runs the posted commands on this (the session's) thread until the queue closes; a dialog
    // open then is cancelled.
    void run();

    // From any thread: posts the command and waits for its answer (503 once the studio stops).
    // An answer with the state is made as asked.
    Reply ask(Command command, Asking asking = {});

    // ---- Commands (on the session's thread) -------------------------------------------------
    // GET /api/state as JSON text, as asked: with the document's SVG picture as "svg", and
    // the dialog's items as "changed" since the version the asker holds when they can be told.
    std::string state(const Asking& asking = {});
    std::optional<Reply> openFilter(const std::string& name, std::optional<uint32_t> seed);
    std::optional<Reply> act(const host::DialogAction& action);
    // The dialog as it was after its first `keep` actions (all but the last when not given):
    // the call made again from its start with those actions.
    std::optional<Reply> back(std::optional<size_t> keep = std::nullopt);
    std::optional<Reply> finishDialog(bool ok);
    std::optional<Reply> undo(bool redo);
    std::optional<Reply> select(const std::vector<size_t>& artNumbers);
    std::optional<Reply> openFile(const std::string& kind, const std::string& bytes);
    std::optional<Reply> setFill(const nlohmann::json& request);
    Reply documentSvg();
    Reply historySvg(const std::string& which);
    Reply download(const std::string& format);
    Reply recipe();

    bool dialogOpen() const { return dialog_ != nullptr; }
    uint64_t revision() const { return revision_; }

  private:
    struct Pending;
    struct HistoryEntry {
        host::DialogAction action;
        uint64_t revision = 0;
        std::string svg;   // the picture after the action
        std::string json;  // the entry as the state's history lists it
    };
    // The filter call under way.
    struct Call {
        host::FilterRecord* filter = nullptr;
        uint32_t seed = 0;
        std::optional<std::vector<uint8_t>> startParameters;
        doc::Document startDocument;
        std::vector<HistoryEntry> history;
        std::string startSvg;        // the picture when the dialog opened
        std::string startCatalogue;  // the gradients, swatches and fill the call found
        bool replay = false;         // Back asked for the call to be made again
    };

    // Answers every waiting poster with the state, then runs the next command; false once the
    // queue is closed.
    bool waitForPerson();
    void runCall(host::FilterRecord& filter, uint32_t seed);
    // The pages of the filter's dialog, found once in a call of its own that changes nothing.
    void surveyPages(host::FilterRecord& filter);
    void turn(host::DialogManager& manager, host::Dialog& dialog);
    void changed() { ++revision_; }
    const std::string& currentSvg();
    host::FilterRecord& filterNamed(const std::string& name);
    host::Dialog& openDialog();
    void requireNoDialog(const char* what);
    std::string historyJson() const;
    // Appends the open dialog's JSON to `text`.
    void appendDialog(std::string& text, const std::string& history,
                      std::optional<uint64_t> itemsSince);
    nlohmann::json filtersJson() const;
    nlohmann::json catalogueJson() const;
    io::Recipe recipeOf(const Call& call, bool cancel) const;

    host::HostSession& session_;
    host::CommandQueue& queue_;
    int listener_ = 0;
    uint64_t revision_ = 1;
    std::vector<std::shared_ptr<Pending>> waiting_;
    bool stopping_ = false;

    std::optional<Call> call_;
    host::LiveDriver* driver_ = nullptr;
    host::DialogManager* manager_ = nullptr;
    host::Dialog* dialog_ = nullptr;
    std::optional<io::Recipe> lastRecipe_;

    host::DialogDescriber describer_;
    std::map<std::string, std::vector<std::vector<int32_t>>> pages_;  // by filter
    std::string filters_;  // they do not change while the studio runs
    uint64_t svgRevision_ = 0;
    std::string svg_;
    uint64_t svgTextRevision_ = 0;
    std::string svgText_;  // svg_ as a JSON string
};

}  // namespace nql::app::studio
