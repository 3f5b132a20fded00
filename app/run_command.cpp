// nql run: one use of a filter on a document, as a person choosing it from the menu makes it.
#include <iostream>
#include <random>

#include "app/batch_thumbnail.h"
#include "app/clean_canvas.h"
#include "app/commands.h"
#include "app/document_files.h"
#include "app/gradient_option.h"
#include "app/plugin_lookup.h"
#include "app/run_summary.h"
#include "app/shown_report.h"
#include "app/standard_output.h"
#include "host/document/default_document.h"
#include "host/io/params_file.h"
#include "host/io/recipe_file.h"
#include "host/runtime/filter_call.h"

namespace nql::app {

namespace {

void restoreParams(host::HostSession& session, host::FilterRecord& filter,
                   const std::string& file) {
    if (file.empty() || !std::filesystem::exists(file)) return;
    auto read = io::readParamsFile(file, filter.name);
    if (auto* error = std::get_if<io::ParamsError>(&read)) throw UsageError(error->message);
    try {
        host::setParameterBytes(session, filter, std::get<io::ParamsBlock>(read).bytes);
    } catch (const std::runtime_error& error) {
        throw UsageError(file + ": " + error.what());
    }
}

// The parameter file to write with the outputs, if the filter kept a block.
std::vector<io::FileText> paramsToKeep(host::HostSession& session, const host::FilterRecord& filter,
                                       const std::string& file) {
    if (file.empty()) return {};
    std::optional<std::vector<uint8_t>> bytes = host::parameterBytes(session, filter);
    if (!bytes || bytes->empty()) return {};
    return {{file, io::formatParamsFile({filter.name, std::move(*bytes)})}};
}

// The host's alerts and the failures the filter reported, one line each.
bool reportErrors(host::HostSession& session, const std::string& filterName) {
    bool any = false;
    for (const host::ShownUi& ui : session.shown()) {
        if (!ui.isAlert) continue;
        std::cerr << "nql: " << filterName << ": " << ui.alert << "\n";
        any = true;
    }
    for (const host::MessageAnswer& answer : session.answers()) {
        if (!answer.error) continue;
        std::cerr << "nql: " << filterName << " reported an error: " << answer.error->message
                  << " (code " << answer.error->code << ")\n";
        any = true;
    }
    return any;
}

// A filter that had no gradient to use leaves the document as it was, without a word.
std::optional<std::string> nothingToUse(const doc::Document& document,
                                        const DocumentChanges& changes, const RunOptions& options) {
    if (!changes.none() || document.gradientCount() > 0 || !options.gradient.empty()) return {};
    return "the document holds no gradient for the filter to use; give one with --gradient "
           "(a .ggr or .svg file, or colours \"#rrggbb,#rrggbb\")";
}

// The document the run starts from: a clean canvas, the input or the built-in document, with
// the --gradient source as its current fill. Warnings about the files are kept in `warnings`
// when given.
doc::Document startingDocument(const RunOptions& options, std::vector<std::string>* warnings) {
    if (options.canvas) {
        return cleanCanvas(canvasSizeOf(*options.canvas), options.gradient, warnings);
    }
    doc::Document document = options.input.empty()
                                 ? doc::makeDefaultDocument()
                                 : readDocument(options.input, options.read, warnings);
    if (!options.gradient.empty()) applyGradientOption(document, options.gradient, warnings);
    return document;
}

}  // namespace

int runRun(host::HostSession& session, host::PluginRecord& plugin, const RunOptions& options) {
    std::vector<std::string> alsoWritten;
    if (!options.recipeOut.empty()) alsoWritten.push_back(options.recipeOut);
    if (!options.paramsFile.empty()) alsoWritten.push_back(options.paramsFile);
    checkOutputs(options.outputs, options.picture, alsoWritten);
    const bool jsonOnStdout =
        std::find(options.outputs.begin(), options.outputs.end(), "-") != options.outputs.end();
    if (options.thumbnailSide > 0 && jsonOnStdout) {
        throw UsageError("--thumbnail and -o - both write on standard output; give one");
    }
#ifndef NQL_HAS_RENDERING
    if (options.thumbnailSide > 0) throw UsageError("--thumbnail: this build draws no PNG");
#endif
    const auto filters = session.filtersOf(plugin.ref);
    if (filters.empty()) throw UsageError(plugin.path + ": the plug-in registered no filter");
    host::FilterRecord& filter = *filters.front();

    if (options.input.empty() && options.read.selectIds) {
        throw UsageError("--select names elements of an SVG input; give one with --in");
    }
    // The summary as JSON carries the inputs' warnings with its own; otherwise they are printed
    // as they come.
    std::vector<std::string> warnings;
    doc::Document document = startingDocument(options, options.jsonSummary ? &warnings : nullptr);
    session.openDocument(std::move(document));
    const uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    session.random().reseed(seed);
    restoreParams(session, filter, options.paramsFile);
    if (options.startParameters) host::setParameterBytes(session, filter, *options.startParameters);
    std::vector<host::DialogAction> actions = options.actions;
    if (!options.preset.empty()) {
        actions.insert(actions.begin(),
                       {host::DialogAction::Kind::set, kPresetsName, options.preset});
    }
    // What the call starts from, so that the recipe replays it.
    const io::Recipe recipe{filter.name, seed, actions, options.cancel,
                            host::parameterBytes(session, filter)};
    host::ScriptedDriver driver(actions, options.cancel);
    session.setDialogDriver(&driver);

    const DocumentSnapshot before = snapshotOf(session.document());
    session.shown().clear();
    session.answers().clear();
    const host::FilterCallResult call = host::runFilterCall(session, filter);
    session.setDialogDriver(nullptr);
    // A script that could not be played leaves nothing behind: the dialog was cancelled.
    if (driver.failure()) throw UsageError("dialog: " + *driver.failure());
    warnings.insert(warnings.end(), driver.notes().begin(), driver.notes().end());
    const bool failed = reportErrors(session, filter.title);

    // The recipe and the parameter file are outputs too, so a failed run leaves them as they were.
    std::vector<io::FileText> alongside = paramsToKeep(session, filter, options.paramsFile);
    if (!options.recipeOut.empty())
        alongside.push_back({options.recipeOut, io::formatRecipe(recipe)});
    writeDocument(session.document(), options.outputs, options.picture, std::move(alongside));
    if (options.thumbnailSide > 0) {
        writeStandardOutput(
            thumbnailPng(session.document(), options.picture, options.thumbnailSide));
    }

    const DocumentChanges changes = changesBetween(before, snapshotOf(session.document()));
    std::string outcome = "done";
    if (call.parameters == kStopCode) {
        outcome = "cancelled";
    } else if (!call.accepted()) {
        outcome = "failed with " + resultText(call.parameters);
    } else if (auto warning = nothingToUse(session.document(), changes, options)) {
        warnings.push_back(*warning);
    }
    if (options.outputs.empty() && options.thumbnailSide == 0) {
        warnings.push_back("nothing was written; name outputs with -o (e.g. -o out.png)");
    }

    // With the document or the thumbnail on standard output, the summary goes to the error
    // stream.
    std::ostream& summary = jsonOnStdout || options.thumbnailSide > 0 ? std::cerr : std::cout;
    std::string label = filter.title;
    std::erase(label, '.');
    if (options.jsonSummary) {
        summary << nlohmann::json{{"filter", label},      {"seed", seed},
                                  {"outcome", outcome},   {"changes", changeJson(changes)},
                                  {"warnings", warnings}, {"outputs", options.outputs}}
                       .dump()
                << "\n";
    } else {
        summary << label << ", seed " << seed << ": ";
        if (outcome == "done") {
            summary << changeText(changes) << "\n";
        } else if (outcome == "cancelled") {
            summary << "cancelled, " << changeText(changes) << "\n";
        } else {
            summary << outcome << "\n";
        }
        for (const std::string& warning : warnings)
            std::cerr << "nql: warning: " << warning << "\n";
    }
    return failed || (!call.accepted() && call.parameters != kStopCode) ? 2 : 0;
}

int runConvert(const std::string& input, const std::vector<std::string>& outputs,
               const PictureOptions& picture, const ReadOptions& read) {
    checkOutputs(outputs, picture);
    if (outputs.empty()) throw UsageError("convert: name at least one output with -o");
    const doc::Document document = readDocument(input, read);
    writeDocument(document, outputs, picture);
    return 0;
}

}  // namespace nql::app
