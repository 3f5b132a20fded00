// nql: the host's command line.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>

#include "app/batch_thumbnail.h"
#include "app/commands.h"
#include "app/dialog_actions.h"
#include "app/gradient_option.h"
#include "app/library_info.h"
#include "app/option_values.h"
#include "app/plugin_lookup.h"
#include "app/standard_output.h"
#include "host/io/recipe_file.h"
#include "host/runtime/resources/resource_file.h"

using namespace nql;

namespace {

constexpr const char* kPluginHelp = "Filter title without dots, internal name or library path";
constexpr const char* kSizeHelp =
    "WxH of PNG, PDF and HTML outputs, the artwork fitted in its proportions and centred; Wx or xH "
    "gives the other side in proportion (default: the artwork's bounds)";
constexpr const char* kStretchHelp =
    "Fill the --size WxH in PNG and PDF outputs, changing the artwork's proportions";
constexpr const char* kMarginHelp =
    "Room around the artwork in SVG, PNG, PDF and HTML outputs, in artwork units (default: 0, so a "
    "texture is an exact tile)";

constexpr const char* kBackgroundHelp =
    "Background of PNG, PDF and HTML outputs: #rrggbb, #rrggbbaa, white, black or none (default: "
    "none)";

// The options of the pictures a verb writes.
void addPictureOptions(CLI::App& verb, app::PictureOptions& picture) {
    // The parser keeps references to the fields of picture and writes them during the parse, so
    // picture must outlive it. Only the margin has its range checked here: 10000 passes, 10001 is
    // a parse error.
    verb.add_option("--size", picture.size, kSizeHelp);
    verb.add_flag("--stretch", picture.stretch, kStretchHelp);
    verb.add_option("--margin", picture.margin, kMarginHelp)->check(CLI::Range(0.0f, 10000.0f));
    verb.add_option("--background", picture.background, kBackgroundHelp);
}

// Names an unknown verb plainly rather than as a missing subcommand; 0 when the verb is known.
int checkVerb(CLI::App& cli, int argc, char** argv) {
    // The first word that is not an option decides, so a filter's name after the verb is never
    // tested. Without such a word, as in nql --version, the result is 0 and the parser answers.
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        // The folder is a word of its own here and must be skipped: in "--plugins lib run" the
        // verb is run, not lib. The joined form --plugins=lib is one word and is passed over with
        // the other options below.
        if (word == "--plugins") {
            ++i;
            continue;
        }
        if (word.starts_with("-")) continue;
        std::string verbs;
        bool known = false;
        // With a filter, get_subcommands returns every registered verb; without one it returns
        // only parsed verbs, and nothing is parsed yet.
        for (const CLI::App* verb : cli.get_subcommands([](CLI::App*) { return true; })) {
            known = known || verb->get_name() == word;
            verbs += (verbs.empty() ? "" : ", ") + verb->get_name();
        }
        if (known) return 0;
        std::cerr << "nql: unknown verb '" << word << "' (verbs: " << verbs << ")\n";
        return 1;
    }
    return 0;
}

// Edits from one word to the other: a letter added, dropped, changed, or two swapped.
size_t editDistance(const std::string& a, const std::string& b) {
    // d[i][j] is the least number of edits from the first i letters of a to the first j letters of
    // b. Row 0 and column 0 are pure additions and drops, and every other cell reads only cells
    // filled before it.
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min(
                {d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] != b[j - 1])});
            // Two swapped neighbours count as one edit: --sede is 1 away from --seed, where
            // changing both letters would cost 2. The tests on i and j keep the look back by two
            // inside the words and the table.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

// "; did you mean --seed?" for the first long option the verb does not know, when one it knows
// is a slip away; else nothing.
std::string nearestOption(CLI::App& cli, int argc, char** argv) {
    std::vector<std::string> known;
    auto collect = [&](const CLI::App& app) {
        for (const CLI::Option* option : app.get_options())
            for (const std::string& name : option->get_lnames()) known.push_back("--" + name);
    };
    // Names come from the command itself and from the verb the parser had reached, so an option
    // that only another verb has is not suggested.
    collect(cli);
    for (const CLI::App* verb : cli.get_subcommands()) collect(*verb);
    for (int i = 1; i < argc; ++i) {
        std::string word = argv[i];
        if (!word.starts_with("--")) continue;
        word = word.substr(0, word.find('='));
        if (std::find(known.begin(), known.end(), word) != known.end()) continue;
        std::string best;
        // Starting at 3 admits distances 1 and 2 only; exact names were passed over above. Of
        // equally near names the first one collected wins, because the comparison is strict. For
        // --sed=7 the word compared is --sed, 1 away from --seed.
        size_t bestDistance = 3;
        for (const std::string& name : known) {
            const size_t distance = editDistance(word, name);
            if (distance < bestDistance) {
                best = name;
                bestDistance = distance;
            }
        }
        return best.empty() ? "" : "; did you mean " + best + "?";
    }
    return "";
}

}  // namespace

// Works in stages: verbs and options are bound to the locals below, argv is checked and then
// parsed into them, and the one verb given is carried out. The parser writes through references,
// so these locals must live until the parse is over. Verbs that need no plug-in return before a
// host session is made; most others start the plug-ins, find the one named and pass it on. The
// result is the exit status of the process.
static int runCommand(int argc, char** argv) {
    CLI::App cli{"nql runs the NQL filter plug-ins on documents."};
    cli.set_version_flag("--version", std::string("nql ") + NQL_VERSION);
    // Exactly one verb is accepted. The end of the dispatch depends on this, since it takes
    // whatever verb is left to be send.
    cli.require_subcommand(1);
    // Verbs inherit this setting when they are created, so it has to be made before the first
    // add_subcommand.
    cli.fallthrough();  // --plugins may also follow the verb
    std::string pluginFolder = app::defaultPluginFolder();
    cli.add_option("--plugins", pluginFolder, "Folder of plug-in libraries (.aip)")
        ->default_str(pluginFolder);

    // One variable serves all verbs that name a plug-in, because a single verb is parsed per call.
    // It stays empty when run is given only a recipe.
    std::string pluginName;
    auto* info = cli.add_subcommand(
        "info", "Show a plug-in's property list, string lists, version block, dialogs and filter");
    info->add_option("PLUGIN", pluginName, kPluginHelp)->required();

    auto* about = cli.add_subcommand("about", "Show a plug-in's About box: its title and lines");
    about->add_option("PLUGIN", pluginName, kPluginHelp)->required();

    std::string caller, selector;
    auto* send = cli.add_subcommand(
        "send",
        "Send one raw message after start-up; print the result code and every dialog or "
        "alert shown (exit status 0 when the message was delivered)");
    send->add_option("PLUGIN", pluginName, kPluginHelp)->required();
    send->add_option("CALLER", caller, "e.g. \"AI Menu\", \"AI Filter\", \"SP Interface\"")
        ->required();
    send->add_option("SELECTOR", selector, "e.g. \"AI Go\", \"About\"")->required();

    app::RunOptions run;
    // Held apart from run.seed, which is assigned only if --seed was counted: 0 is a valid seed
    // and cannot stand for "not given".
    uint32_t seed = 0;
    auto* runVerb = cli.add_subcommand(
        "run",
        "Use a filter on a document: its dialog is answered with OK (or Cancel), then the "
        "filter runs. Exit status 0 on success, 1 for bad usage or input, 2 when the "
        "filter reports an error or its plug-in failed to start");
    // Not marked as required, because a recipe can supply the filter; the check that one of the
    // two is present follows the parse.
    runVerb->add_option("FILTER", pluginName,
                        std::string(kPluginHelp) + " (not needed with --recipe)");
    std::string recipeFile;
    runVerb->add_option("--recipe", recipeFile,
                        "Replay a recipe (its filter, seed, parameters and actions), as the "
                        "studio saves one");
    runVerb->add_option("--save-recipe", run.recipeOut,
                        "Write the run's recipe (filter, seed, parameters, actions) to this file, "
                        "with the outputs, for --recipe to replay");
    auto* inOption = runVerb->add_option(
        "--in", run.input,
        "Document to open (" + app::inputKinds() +
            "); default: the built-in one; an empty name: a clean canvas, as --new 600x600");
    std::string canvas;
    auto* newOption = runVerb->add_option(
        "--new", canvas,
        "WxH: start from a clean canvas of that size holding only the source gradient (--gradient, "
        "else the built-in document's), so the filter's artwork is the whole picture");
    // Both options choose the starting document, so giving both is a parse error, whichever comes
    // first.
    newOption->excludes(inOption);
    std::vector<std::string> runSelect;
    auto* runSelectOption = runVerb
                                ->add_option("--select", runSelect,
                                             "ID,ID...: select only these elements of an SVG input "
                                             "(default: every shape)")
                                ->delimiter(',');
    runVerb->add_option(
        "--gradient", run.gradient,
        "Make the current fill, the filter's source gradient: " + app::gradientKinds());
    runVerb->add_option("-o,--out", run.outputs, "Write the result: " + app::outputKinds());
    addPictureOptions(*runVerb, run.picture);
    runVerb
        ->add_option("--thumbnail", run.thumbnailSide,
                     "Once the outputs are written, also write the PNG picture fitted in "
                     "SIDE x SIDE pixels, uncompressed, on standard output (the summary then goes "
                     "to the error stream), as nql batch takes it for its contact sheet")
        ->type_name("SIDE")
        ->check(CLI::Range(1, app::maxThumbnailSide));
    auto* seedOption = runVerb->add_option(
        "--seed", seed, "Seed of the random numbers (default: a fresh one, printed)");
    runVerb->add_flag("--cancel", run.cancel, "Leave the filter's dialog with Cancel");
    runVerb->add_flag("--json", run.jsonSummary,
                      "Print the run's summary as one JSON object: filter, seed, outcome, changes "
                      "(added or removed objects, changed paths), warnings, outputs");
    runVerb->add_option("--params", run.paramsFile,
                        "Keep the filter's parameters in this file: read before, written after");
    // Acted on in the order given, as a person's actions on the open dialog, before OK.
    std::vector<std::string> ignored;
    // The parser only has to accept --set, --click and --pick; what it stores in ignored is not
    // used. It handles values option by option, so "--set A=1 --click B --set C=0" would lose its
    // order. dialogActionsOf therefore reads the actions from argv again.
    runVerb->add_option("--set", ignored,
                        "ITEM=VALUE: a spin edit's number, a check box's or radio button's 0 or 1, "
                        "a popup's entry index or text. ITEM is an id or the name nql controls "
                        "prints (a label, \"LABEL #2\" for a row's second field, a button's text)");
    runVerb->add_option("--click", ignored,
                        "ITEM: click an item by id or name (a button's text, \"CAPTION page\")");
    runVerb->add_option("--pick", ignored,
                        "ITEM@X,Y: track a pick button with the pointer at view point X,Y");
    // Stored on its own and not among the ordered actions, since it applies before them wherever
    // it stands on the command line.
    runVerb->add_option("--preset", run.preset,
                        "NAME: choose a preset, as in the filter's presets popup, before the other "
                        "actions (nql presets FILTER lists them)");

    bool controlsJson = false;
    auto* controls = cli.add_subcommand(
        "controls", "List every item of a filter's dialog after it opens on the built-in document");
    controls->add_option("FILTER", pluginName, kPluginHelp)->required();
    controls->add_flag("--json", controlsJson, "List as JSON");
    std::vector<std::string> ignoredActions;
    // As with run, these values are only accepted here, and dialogActionsOf takes them from argv.
    controls->add_option("--set", ignoredActions, "NAME=VALUE: as nql run, before the listing");
    controls->add_option("--click", ignoredActions, "NAME: as nql run, before the listing");
    controls->add_option("--pick", ignoredActions, "NAME@X,Y: as nql run, before the listing");

#ifdef NQL_HAS_STUDIO
    // The verb exists only in builds with NQL_HAS_STUDIO; in others checkVerb reports serve as
    // unknown. Its dispatch below needs the same guard, because it uses these variables.
    app::ServeOptions serveOptions;
    auto* serve = cli.add_subcommand(
        "serve",
        "Open the studio: both filters' dialogs live in a browser. Prints the address "
        "to open (with this run's token) and serves on 127.0.0.1 until interrupted");
    serve->add_option("--in", serveOptions.input,
                      "Document to open (" + app::inputKinds() + "); default: the built-in one");
    serve->add_option("--port", serveOptions.port, "Port on 127.0.0.1 (default 0: a free one)")
        ->check(CLI::Range(0, 65535));
#endif

    auto* presets = cli.add_subcommand(
        "presets",
        "List a filter's presets by name, as its presets popup shows them (for --preset)");
    presets->add_option("FILTER", pluginName, kPluginHelp)->required();

    std::string input;
    std::vector<std::string> outputs;
    auto* convert =
        cli.add_subcommand("convert", "Read a document and write it again by extension");
    convert->add_option("IN", input, "Document to read (" + app::inputKinds() + ")")->required();
    std::vector<std::string> convertSelect;
    auto* convertSelectOption =
        convert
            ->add_option("--select", convertSelect,
                         "ID,ID...: select only these elements of an SVG input")
            ->delimiter(',');
    convert->add_option("-o,--out", outputs, "Where to write it: " + app::outputKinds())
        ->required();
    app::PictureOptions convertPicture;
    addPictureOptions(*convert, convertPicture);

#ifndef _WIN32
    // Neither the verb nor its variables exist on Windows, so the dispatch of batch is guarded by
    // the same condition.
    app::BatchOptions batch;
    uint32_t batchSeed = 0;
    auto* batchVerb = cli.add_subcommand(
        "batch",
        "Make variations of one filter call, each with its own seed: FOLDER/NNN.svg, "
        "NNN.png and NNN.recipe.json, a contact sheet FOLDER/sheet.png and a page "
        "FOLDER/index.html. Runs one worker per core; a failed variation is reported and "
        "the others are written. Exit status 0 when all are written, 1 when one failed "
        "for bad usage, input or an unwritable file, 2 when a filter reported an error");
    batchVerb->add_option("FILTER", pluginName, kPluginHelp)->required();
    // CLI::Range deduces one type from both bounds, hence size_t{1} rather than a plain 1, which
    // is an int.
    batchVerb->add_option("--count", batch.count, "How many variations (1 to 9999)")
        ->required()
        ->check(CLI::Range(size_t{1}, app::maxBatchCount));
    auto* batchSeedOption = batchVerb->add_option(
        "--seed", batchSeed,
        "Seed of the first variation, the next ones follow it (default: a fresh one, printed)");
    batchVerb->add_option("--jobs", batch.jobs, "Variations run at once (default: one per core)")
        ->check(CLI::Range(size_t{1}, size_t{256}));
    batchVerb->add_option("-o,--out", batch.folder, "Folder to write them in (made if missing)")
        ->required();
    batchVerb->add_option(
        "--in", batch.run.input,
        "Document to open (" + app::inputKinds() + "); default: the built-in one");
    std::vector<std::string> batchSelect;
    auto* batchSelectOption =
        batchVerb
            ->add_option("--select", batchSelect,
                         "ID,ID...: select only these elements of an SVG input")
            ->delimiter(',');
    batchVerb->add_option(
        "--gradient", batch.run.gradient,
        "Make the current fill, the filter's source gradient: " + app::gradientKinds());
    // Of the picture options only the size and the background are offered; the others keep the
    // values that BatchOptions starts with.
    batchVerb->add_option("--size", batch.run.picture.size, kSizeHelp);
    batchVerb->add_option("--background", batch.run.picture.background, kBackgroundHelp);
    batchVerb->add_option("--set", ignored, "ID=VALUE, as nql run takes it");
    batchVerb->add_option("--click", ignored, "ID|TEXT, as nql run takes it (e.g. --click Tumble)");
    batchVerb->add_option("--pick", ignored, "ID@X,Y, as nql run takes it");
#endif

    std::string gradientsFolder;
    auto* gradients = cli.add_subcommand(
        "gradients", "Write every gradient of a document as a GIMP gradient, FOLDER/NAME.ggr");
    gradients->add_option("IN", input, "Document to read (" + app::inputKinds() + ")")->required();
    gradients->add_option("-o,--out", gradientsFolder, "Folder to write them in (made if missing)")
        ->required();

    if (int status = checkVerb(cli, argc, argv)) return status;
    // This must precede the parse, which would take the next option as a value. In "--save-recipe
    // --json" the word --json would become the file name and the summary would not be JSON; here
    // it ends with status 1.
    if (auto misread = app::misreadOptionValue(cli, argc, argv)) {
        std::cerr << "nql: " << *misread << " (see nql --help)\n";
        return 1;
    }
    try {
        // Requests for help or the version also arrive as exceptions, and their types derive from
        // ParseError. They must be caught first, or they would be printed as errors; cli.exit
        // prints the text asked for and returns 0.
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return cli.exit(help);
    } catch (const CLI::CallForAllHelp& help) {
        return cli.exit(help);
    } catch (const CLI::CallForVersion& version) {
        return cli.exit(version);
    } catch (const CLI::ParseError& error) {
        std::cerr << "nql: " << error.what() << nearestOption(cli, argc, argv)
                  << " (see nql --help)\n";
        return 1;
    }

    try {
        // A verb tests true once it was parsed. convert and gradients work on documents alone, so
        // they return before any plug-in is loaded and run even without a plug-in folder.
        if (*convert) {
            app::ReadOptions read;
            // Assigned only when --select was given, so that its absence keeps the default
            // selection.
            if (convertSelectOption->count() > 0) read.selectIds = app::selectedIds(convertSelect);
            return app::runConvert(input, outputs, convertPicture, read);
        }
        if (*gradients) return app::runGradients(input, gradientsFolder);
        std::optional<io::Recipe> recipe;
        if (*runVerb) {
            if (!recipeFile.empty()) {
                // Read before the session is made, so an unreadable recipe ends the run without
                // starting plug-in code.
                recipe = io::readRecipeFile(recipeFile);
                // These options would be overwritten by the recipe's own values further down, so
                // the combination is refused instead of silently dropping what the user typed.
                if (seedOption->count() > 0 || run.cancel || !run.paramsFile.empty() ||
                    !app::dialogActionsOf(argc, argv).empty()) {
                    throw app::UsageError(
                        "--recipe gives the seed, the parameters and the "
                        "actions; --seed, --params, --cancel, --set, --click "
                        "and --pick cannot go with it");
                }
                // A FILTER given next to the recipe is kept, and is compared with the recipe's
                // filter once the plug-in has registered its filters.
                if (pluginName.empty()) pluginName = recipe->filter;
            } else if (pluginName.empty()) {
                throw app::UsageError("run: name the FILTER (or give a --recipe)");
            }
        }
        // This has to come before startPlugins, which would try to load the file and fail. It
        // applies only when PLUGIN is a path to such a library.
        if (*info && app::isOtherPlatformsLibrary(pluginName)) {
            return app::runInfoOfOtherPlatformsLibrary(pluginName, std::cout);
        }
        host::HostSession session;
#ifdef NQL_HAS_STUDIO
        if (*serve) {
            // The studio works with the whole session, so it returns before the lookup of a single
            // plug-in.
            app::startPlugins(session, pluginFolder, "");
            return app::runServe(session, serveOptions);
        }
#endif
        // The order matters: findPlugin searches only what startPlugins has loaded, and reads the
        // start-up answer to refuse a plug-in that failed.
        app::startPlugins(session, pluginFolder, pluginName);
        host::PluginRecord& plugin = app::findPlugin(session, pluginName);
        if (*info) return app::runInfo(session, plugin, std::cout);
        if (*about) return app::runAbout(session, plugin, std::cout);
        if (*runVerb) {
            if (seedOption->count() > 0) run.seed = seed;
            if (newOption->count() > 0) run.canvas = canvas;
            // An empty name after --in asks for the clean canvas. It cannot overwrite a size from
            // --new, because the two options exclude each other.
            if (inOption->count() > 0 && run.input.empty()) run.canvas = "600x600";
            if (runSelectOption->count() > 0) run.read.selectIds = app::selectedIds(runSelect);
            run.actions = app::dialogActionsOf(argc, argv);
            if (recipe) {
                // Filters are registered during start-up, so this comparison is not possible
                // earlier. It uses the internal name exactly as the recipe holds it, since
                // pluginName may be a title or a path. A plug-in without filters is refused too.
                const auto filters = session.filtersOf(plugin.ref);
                if (filters.empty() || filters.front()->name != recipe->filter) {
                    throw app::UsageError(recipeFile + ": the recipe is for " + recipe->filter +
                                          ", not " + pluginName);
                }
                // The recipe now takes the place of the command line for these fields. Nothing
                // typed is lost: the actions read above are empty here, as the check after the
                // parse made sure.
                run.seed = recipe->seed;
                run.actions = recipe->actions;
                run.cancel = recipe->cancel;
                run.startParameters = recipe->parameters;
            }
            return app::runRun(session, plugin, run);
        }
        if (*presets) return app::runPresets(session, plugin, std::cout);
        if (*controls) {
            // The actions are passed along so that the listing shows the dialog after them.
            return app::runControls(session, plugin, controlsJson, app::dialogActionsOf(argc, argv),
                                    std::cout);
        }
#ifndef _WIN32
        if (*batchVerb) {
            // As with run, batch.seed is touched only when --seed was given, so a seed of 0 counts
            // as given.
            if (batchSeedOption->count() > 0) batch.seed = batchSeed;
            if (batchSelectOption->count() > 0)
                batch.run.read.selectIds = app::selectedIds(batchSelect);
            batch.run.actions = app::dialogActionsOf(argc, argv);
            batch.pluginFolder = pluginFolder;
            batch.filter = pluginName;
            return app::runBatch(session, plugin, batch);
        }
#endif
        // Every other verb has returned by now, and the parser insisted on one, so this is send.
        return app::runSend(session, plugin, caller, selector, std::cout);
    } catch (const io::RecipeError& error) {
        std::cerr << "nql: " << error.what() << "\n";
        return 1;
    } catch (const app::UsageError& error) {
        std::cerr << "nql: " << error.what() << "\n";
        return 1;
    } catch (const app::PluginFailure& error) {
        std::cerr << "nql: " << error.what() << "\n";
        // Status 2 sets a plug-in's own failure apart from bad usage or input, which gives 1.
        // Scripts can tell them apart only while this handler stays separate.
        return 2;
    } catch (const res::ResourceError& error) {
        std::cerr << "nql: damaged plug-in resources: " << error.what() << "\n";
        return 1;
    } catch (const std::exception& error) {
        // The most general handler stands last, so that the typed ones above can choose their own
        // wording and status.
        std::cerr << "nql: " << error.what() << "\n";
        return 1;
    }
}

int main(int argc, char** argv) {
    // runCommand has returned before the wrapper is entered, so its session and other locals are
    // already destroyed and its output has been handed to the stream.
    return app::withStandardOutputFlushed(runCommand(argc, argv));
}
