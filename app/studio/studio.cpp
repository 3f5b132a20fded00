/*
 * Runs filter calls and document edits for a browser page, one command at a time. Callers use
 * ask(), which posts a command to queue_ and blocks for its reply, while run() takes the commands
 * through waitForPerson(). Calls nest: openFilter() stays inside runCall() while the dialog's
 * driver calls turn(), which takes further commands through the same waitForPerson(), so act(),
 * back() and finishDialog() run inside the call they steer. A command that returns no reply is
 * answered with state() before the next one is taken. revision_ tells when the cached picture is
 * out of date.
 */
#include "app/studio/studio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string_view>

#include "app/document_files.h"
#include "app/gradient_option.h"
#include "app/plugin_lookup.h"
#include "host/dialogs/dialog_description.h"
#include "host/dialogs/perform_action.h"
#include "host/io/svg_export.h"
#include "host/paint/paint_layers.h"
#include "host/runtime/filter_call.h"

namespace nql::app::studio {

namespace {

// Goes through sRGB, so gray and CMYK colours also come out as "#rrggbb". Each channel is clamped
// first, which keeps it at two digits, then rounded: 0.5 gives 128, written as 80.
std::string hexColor(const doc::Color& color) {
    const paint::Rgba rgba = paint::toSrgb(color);
    auto channel = [](double value) {
        return static_cast<int>(std::clamp(value, 0.0, 1.0) * 255 + 0.5);
    };
    char text[16];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(rgba.r), channel(rgba.g),
                  channel(rgba.b));
    return text;
}

std::string titleWithoutDots(const host::FilterRecord& filter) {
    std::string title = filter.title;
    // Removes every dot, not just trailing ones, so "Blend..." becomes "Blend".
    std::erase(title, '.');
    return title;
}

std::string lowered(std::string text) {
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
    // plain char can hold.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The size of the document's SVG picture and the map from its user coordinates to the view
// points a pick takes (those of the document's first view): the SVG shows artwork x from the
// box's left edge and artwork y downwards from its top edge, each after the margin.
nlohmann::json canvasOf(const doc::Document& document) {
    const paint::Box box = paint::artworkBox(document);
    const double margin = io::SvgOptions{}.margin;
    // At least one unit of artwork is assumed, so an empty document still gets a picture with a
    // size.
    const double width = std::ceil(std::max(1.0f, box.width()) + 2 * margin);
    const double height = std::ceil(std::max(1.0f, box.height()) + 2 * margin);
    doc::View view;
    if (auto first = document.viewAt(0)) {
        if (const doc::View* found = document.view(*first)) view = *found;
    }
    const double zoom = view.zoom;
    // With left 0, margin 10, view centre 50, view width 200 and zoom 1, e is (0 - 10 - 50) + 100
    // = 40. Artwork x 0 lies at SVG x 10 and so maps to view x 50, which is 50 points left of the
    // view's middle. f does the same for y, with the sign turned because artwork y grows upwards.
    const double e = (box.left - margin - view.center.x) * zoom + view.width / 2;
    const double f = (view.center.y - box.top - margin) * zoom + view.height / 2;
    return {{"width", width}, {"height", height}, {"svgToView", {zoom, 0, 0, zoom, e, f}}};
}

// Appends the text as a JSON string. The library's own escaping reads a picture byte by byte
// through a UTF-8 decoder (about 5 ns a byte, tens of microseconds for a preview): here only
// the quote, the backslash and control characters are escaped and the rest is copied in runs.
// The text is the SVG the host wrote, which is UTF-8 already.
void appendJsonString(std::string& out, std::string_view text) {
    // Leaves an eighth extra for escapes and two bytes for the quotes, so that the string seldom
    // has to grow in the loop.
    out.reserve(out.size() + text.size() + text.size() / 8 + 2);
    out += '"';
    size_t run = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        // Copies the plain run before the special character and starts the next run after it. For
        // a"b this appends a, then the escaped quote, and the b is copied after the loop.
        out.append(text, run, i - run);
        run = i + 1;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default: {
                // Six characters and the terminating zero fit in the eight bytes, since c is below
                // 0x20 here.
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            }
        }
    }
    out.append(text, run, text.size() - run);
    out += '"';
}

}  // namespace

Reply errorReply(int status, const std::string& message) {
    return {status, "application/json", nlohmann::json{{"error", message}}.dump()};
}

// A poster waiting for its answer; answered once.
struct Studio::Pending {
    std::promise<Reply> promise;
    Asking asking;
    bool answered = false;
    void answer(Reply reply) {
        // A second set_value() would throw. A later answer does come: a command that opened a
        // dialog may throw after its poster was answered from inside that dialog, and that error
        // is dropped here.
        if (answered) return;
        answered = true;
        promise.set_value(std::move(reply));
    }
};

Studio::Studio(host::HostSession& session, host::CommandQueue& queue)
    : session_(session), queue_(queue) {
    // The callback holds this, so the destructor has to remove it from the session, which is only
    // referenced here and can live longer.
    listener_ = session_.addDocumentListener([this] { changed(); });
}

Studio::~Studio() {
    session_.removeDocumentListener(listener_);
}

// Posts the command and blocks until it is answered, so it must not be called from the thread that
// runs run(): that thread would wait for itself. Exceptions become replies here: StudioError keeps
// its own status, UsageError becomes 400 and other standard exceptions become 500.
Reply Studio::ask(Command command, Asking asking) {
    auto pending = std::make_shared<Pending>();
    pending->asking = asking;
    std::future<Reply> answer = pending->promise.get_future();
    const bool posted = queue_.post([this, pending, command = std::move(command)] {
        // Registered first: a command that opens a dialog is answered from inside it.
        waiting_.push_back(pending);
        try {
            if (std::optional<Reply> reply = command(*this)) pending->answer(std::move(*reply));
        } catch (const StudioError& error) {
            pending->answer(errorReply(error.status, error.what()));
        } catch (const UsageError& error) {
            pending->answer(errorReply(400, error.what()));
        } catch (const std::exception& error) {
            pending->answer(errorReply(500, error.what()));
        }
        // A command that returned no reply stays in waiting_ unless a nested waitForPerson() has
        // answered it; the next waitForPerson() sends it the state.
        std::erase_if(waiting_, [](const auto& waiting) { return waiting->answered; });
    });
    if (!posted) return errorReply(503, "the studio is stopping");
    try {
        // If the queue drops the command without running it, the promise is destroyed unanswered
        // and get() throws future_error.
        return answer.get();
    } catch (const std::future_error&) {
        return errorReply(503, "the studio is stopping");
    }
}

// Serves commands until the queue closes, then answers those still waiting so that no thread stays
// blocked in ask().
void Studio::run() {
    while (waitForPerson()) {
    }
    stopping_ = true;
    for (const auto& waiting : waiting_) waiting->answer(errorReply(503, "the studio has stopped"));
    waiting_.clear();
}

// First sends the current state to the posters whose commands have finished or opened a dialog,
// then takes and runs one command. Returns false once the queue gives no more. It is entered again
// from turn() while an outer command is still running.
bool Studio::waitForPerson() {
    if (!waiting_.empty()) {
        // The state is built once for each distinct Asking, and posters who asked for the same
        // parts share the text.
        std::map<Asking, std::string> answers;  // usually one
        for (const auto& waiting : waiting_) {
            auto answer = answers.find(waiting->asking);
            if (answer == answers.end()) {
                answer = answers.emplace(waiting->asking, state(waiting->asking)).first;
            }
            waiting->answer({200, "application/json", answer->second});
        }
        // Cleared before the next command runs, because that command adds its own poster and may
        // come back here.
        waiting_.clear();
    }
    std::optional<host::CommandQueue::Command> command = queue_.take();
    if (!command) return false;
    (*command)();
    return true;
}

// Called by the driver while a dialog is open. Keeps the manager and dialog for the commands, then
// lets one of them run. When the queue has closed, the driver is stopped, and stopping_ tells
// runCall() not to replay.
void Studio::turn(host::DialogManager& manager, host::Dialog& dialog) {
    manager_ = &manager;
    dialog_ = &dialog;
    if (!waitForPerson()) {
        stopping_ = true;
        driver_->stop();
    }
}

// ---- Filter calls ----------------------------------------------------------------------------

host::FilterRecord& Studio::filterNamed(const std::string& name) {
    // Matches the title without dots or the internal name, ignoring case; the first match in the
    // session's order wins.
    const std::string wanted = lowered(name);
    for (const auto& filter : session_.filters()) {
        if (lowered(titleWithoutDots(*filter)) == wanted || lowered(filter->name) == wanted) {
            return *filter;
        }
    }
    throw StudioError(404, "no filter named '" + name + "'");
}

host::Dialog& Studio::openDialog() {
    // The pointer can outlive the open dialog for a moment, between its closing and the end of the
    // filter call, so the open flag is checked as well.
    if (dialog_ == nullptr || !dialog_->open) throw StudioError(409, "no dialog is open");
    return *dialog_;
}

void Studio::requireNoDialog(const char* what) {
    // Tests call_ and not dialog_, so the whole filter call is covered, including the time before
    // its dialog opens and after it closes. This also keeps a second call from starting inside the
    // first.
    if (call_) throw StudioError(409, std::string("cannot ") + what + " while a dialog is open");
}

std::optional<Reply> Studio::openFilter(const std::string& name, std::optional<uint32_t> seed) {
    host::FilterRecord& filter = filterNamed(name);
    requireNoDialog("open a filter");
    // The survey runs once per filter and before call_ is set. Its driver cancels the dialog
    // without taking commands, so nobody is answered from inside it.
    if (!pages_.contains(filter.name)) surveyPages(filter);
    runCall(filter, seed ? *seed : std::random_device{}());
    return std::nullopt;
}

namespace {

// Opens the dialog once, finds its pages by clicking its page buttons, and cancels it.
struct PageSurvey : host::DialogDriver {
    // One entry for each dialog item, in the order of manager.items(); an item that findPages()
    // does not list gets an empty entry. appendDialog() hands the list to the describer beside the
    // items, so the order must match.
    std::vector<std::vector<int32_t>> pages;
    bool done = false;
    void drive(host::DialogManager& manager, host::Dialog& dialog) override {
        // The first dialog alone is surveyed; a further one would append to the same list. Each
        // dialog is still cancelled.
        if (!done) {
            done = true;
            const auto items = manager.items(dialog);
            const host::ItemPages found = host::findPages(manager, dialog);
            for (const host::DialogItem* item : items) {
                auto entry = found.find(item);
                pages.push_back(entry == found.end() ? std::vector<int32_t>{} : entry->second);
            }
        }
        manager.cancel(dialog);
    }
};

}  // namespace

void Studio::surveyPages(host::FilterRecord& filter) {
    // Everything the survey could change is put back: the document, the parameter block, and
    // the random numbers (every call reseeds them).
    const doc::Document document = session_.document();
    const auto parameters = host::parameterBytes(session_, filter);
    PageSurvey survey;
    session_.setDialogDriver(&survey);
    (void)host::runFilterCall(session_, filter);
    session_.setDialogDriver(nullptr);
    session_.openDocument(document);
    host::setParameterBytes(session_, filter, parameters);
    session_.shown().clear();
    pages_[filter.name] = std::move(survey.pages);
}

// Runs the filter once, and again for each Back. The seed, parameter block and document are kept
// at the start, because a replay gives the same result only from the same beginning.
void Studio::runCall(host::FilterRecord& filter, uint32_t seed) {
    call_ = Call();  // not emplace(): clang 14 does not see Call as default-constructible there
    call_->filter = &filter;
    call_->seed = seed;
    call_->startParameters = host::parameterBytes(session_, filter);
    call_->startDocument = session_.document();
    // Kept as text because previews may add gradients to the document; state() shows this
    // catalogue while the call lasts.
    call_->startCatalogue = catalogueJson().dump();
    host::FilterCallResult result;
    for (;;) {
        std::vector<host::DialogAction> replay;
        // Empty in the first round. After a Back it holds the actions that were kept, which the
        // driver gets to perform again.
        for (const HistoryEntry& entry : call_->history) replay.push_back(entry.action);
        // Done inside the loop, since the previous round has used up random numbers and may have
        // changed the parameter block.
        session_.random().reseed(seed);
        host::setParameterBytes(session_, filter, call_->startParameters);
        bool opened = false;
        host::LiveDriver driver(replay, [&](host::DialogManager& manager, host::Dialog& dialog) {
            if (!opened) {
                opened = true;
                // Taken when the dialog first opens, before a person has acted. With kept actions
                // to replay, the picture from the first round stays.
                if (call_->history.empty()) call_->startSvg = currentSvg();
            }
            turn(manager, dialog);
        });
        driver_ = &driver;
        session_.setDialogDriver(&driver);
        session_.shown().clear();
        result = host::runFilterCall(session_, filter);
        // The driver is local to this round, so the session and the members must let go of it
        // before the next one is made.
        session_.setDialogDriver(nullptr);
        driver_ = nullptr;
        manager_ = nullptr;
        dialog_ = nullptr;
        // back() cancels the dialog and sets replay, which tells its cancel apart from a person's.
        // A closing queue ends the loop even when a replay was asked for.
        if (!call_->replay || stopping_) break;
        // Back: the call again from its start, on the document as it was then.
        call_->replay = false;
        // Previews of the round just cancelled are thrown away, so the replayed actions do not
        // build on them.
        session_.openDocument(call_->startDocument);
        changed();
    }
    if (stopping_ && result.parameters == kStopCode) {
        // Stopped with the dialog open: the document as it was before the call.
        session_.openDocument(call_->startDocument);
    }
    // Built before call_ is reset, since it reads the history and seed from there. A call that was
    // not accepted is recorded as cancelled.
    lastRecipe_ = recipeOf(*call_, !result.accepted());
    call_.reset();
    changed();
}

io::Recipe Studio::recipeOf(const Call& call, bool cancel) const {
    io::Recipe recipe;
    recipe.filter = call.filter->name;
    recipe.seed = call.seed;
    for (const HistoryEntry& entry : call.history) recipe.actions.push_back(entry.action);
    recipe.cancel = cancel;
    recipe.parameters = call.startParameters;
    return recipe;
}

// Performs one action in the open dialog and records it for back() and the recipe. An action that
// fails is not recorded, so a replay contains only actions that worked.
std::optional<Reply> Studio::act(const host::DialogAction& action) {
    host::Dialog& dialog = openDialog();
    if (auto failure = host::performAction(*manager_, dialog, action)) {
        throw StudioError(400, *failure);
    }
    changed();
    // Turned into text once, because each state() sent while the dialog is open repeats the whole
    // history.
    std::string entry =
        nlohmann::json{{"action", io::actionToJson(action)}, {"revision", revision_}}.dump();
    // The entry holds its own copy of the picture after the action. If the action closed the
    // dialog the picture is left empty, and historySvg() answers 404 for it.
    call_->history.push_back(
        {action, revision_, dialog.open ? currentSvg() : std::string(), std::move(entry)});
    return std::nullopt;
}

// Keeps the first `keep` actions, or all but the last when none is given. With three actions and
// no number, two are kept, the dialog is cancelled and runCall() starts over with those two. Zero
// is allowed and returns to the freshly opened dialog.
std::optional<Reply> Studio::back(std::optional<size_t> keep) {
    host::Dialog& dialog = openDialog();
    std::vector<HistoryEntry>& history = call_->history;
    if (!keep && history.empty()) throw StudioError(409, "no action to take back");
    const size_t kept = keep ? *keep : history.size() - 1;
    if (kept > history.size()) {
        throw StudioError(400, "the call has " + std::to_string(history.size()) + " actions, not " +
                                   std::to_string(kept));
    }
    if (kept == history.size()) return std::nullopt;  // the dialog is there already
    history.erase(history.begin() + static_cast<std::ptrdiff_t>(kept), history.end());
    // Set before the cancel, because runCall() reads it as soon as the filter call returns.
    call_->replay = true;
    manager_->cancel(dialog);
    return std::nullopt;
}

// Only closes the dialog. The filter finishes after this command returns, and the poster gets the
// state from the next waitForPerson().
std::optional<Reply> Studio::finishDialog(bool ok) {
    host::Dialog& dialog = openDialog();
    if (ok) {
        manager_->accept(dialog);
    } else {
        manager_->cancel(dialog);
    }
    return std::nullopt;
}

// ---- The document ----------------------------------------------------------------------------

std::optional<Reply> Studio::undo(bool redo) {
    requireNoDialog(redo ? "redo" : "undo");
    doc::Document& document = session_.document();
    if (redo ? !document.canRedo() : !document.canUndo()) {
        throw StudioError(409, redo ? "nothing to redo" : "nothing to undo");
    }
    const doc::Status done = redo ? document.redo() : document.undo();
    if (!done) throw StudioError(500, std::string(doc::describe(done.error())));
    changed();
    return std::nullopt;
}

// Makes the listed art the whole selection: art not listed is deselected, an empty list clears the
// selection and repeated numbers do no harm. Numbers count from 1, as in the selection that
// state() sends.
std::optional<Reply> Studio::select(const std::vector<size_t>& artNumbers) {
    requireNoDialog("select");
    doc::Document& document = session_.document();
    // All numbers are checked before the transaction begins, so a bad one leaves the selection and
    // the history untouched.
    for (size_t number : artNumbers) {
        if (number < 1 || number > document.artCount()) {
            throw StudioError(400, "no art number " + std::to_string(number) +
                                       " (the document has " + std::to_string(document.artCount()) +
                                       ")");
        }
    }
    // A change of selection is a step of the history of its own, so undoing a filter call
    // after it stays possible.
    if (!document.beginTransaction()) throw StudioError(500, "the document is in a change");
    for (size_t i = 0; i < document.artCount(); ++i) {
        const bool wanted =
            std::find(artNumbers.begin(), artNumbers.end(), i + 1) != artNumbers.end();
        (void)document.setAttributes(*document.artAt(i), doc::selectedAttribute,
                                     wanted ? uint32_t{doc::selectedAttribute} : 0u);
    }
    (void)document.commitTransaction();
    changed();
    return std::nullopt;
}

// The kinds json and svg replace the document, while ggr and svggradient are applied to the one
// that is open. The bytes are parsed before openDocument() is called, so a parse that throws keeps
// the old document.
std::optional<Reply> Studio::openFile(const std::string& kind, const std::string& bytes) {
    requireNoDialog("open a file");
    if (kind == "json" || kind == "svg") {
        session_.openDocument(parseDocumentBytes(bytes, kind));
    } else if (kind == "ggr" || kind == "svggradient") {
        applyGradientBytes(session_.document(), bytes, kind == "ggr" ? ".ggr" : ".svg");
    } else {
        throw StudioError(400, "kind must be json, svg, ggr or svggradient");
    }
    changed();
    return std::nullopt;
}

// Accepts one source, tried in the order colors, gradient, swatch. The numbers are the "index"
// values of catalogueJson() and count from 0; negative numbers fail the unsigned test and end in
// the 400 below.
std::optional<Reply> Studio::setFill(const nlohmann::json& request) {
    requireNoDialog("change the fill");
    doc::Document& document = session_.document();
    // contains() has to come first: reading a missing key of a const JSON object with [] is
    // undefined.
    if (request.contains("colors") && request["colors"].is_string()) {
        // Blanks between the colours do not count, as in a field a person types into.
        std::string colors = request["colors"].get<std::string>();
        std::erase_if(colors, [](unsigned char c) { return std::isspace(c); });
        applyColorList(document, colors);
    } else if (request.contains("gradient") && request["gradient"].is_number_unsigned()) {
        const auto gradient = document.gradientAt(request["gradient"].get<size_t>());
        if (!gradient) throw StudioError(400, "no such gradient");
        useGradientAsFill(document, *gradient);
    } else if (request.contains("swatch") && request["swatch"].is_number_unsigned()) {
        const auto swatch = document.swatchAt(request["swatch"].get<size_t>());
        if (!swatch) throw StudioError(400, "no such swatch");
        doc::PaintStyle style = document.currentStyle();
        style.fill = {true, document.swatch(*swatch)->color};
        if (!document.setCurrentStyle(style)) throw StudioError(400, "the swatch cannot be a fill");
    } else {
        throw StudioError(400,
                          "expected {\"gradient\": N}, {\"swatch\": N} or {\"colors\": \"...\"}");
    }
    changed();
    return std::nullopt;
}

const std::string& Studio::currentSvg() {
    // The picture is made again only when the revision has moved on, so an edit that skipped
    // changed() could leave an old picture here. The returned reference shows the newer picture
    // after the next redraw; callers that keep it take a copy.
    if (svgRevision_ != revision_) {
        // The picture only: the page draws it after every preview, and a download of the SVG
        // (GET /api/document?format=svg) keeps the document as nql writes it.
        io::SvgOptions picture;
        picture.keepDocument = false;
        svg_ = io::formatSvg(session_.document(), picture);
        svgRevision_ = revision_;
    }
    return svg_;
}

Reply Studio::documentSvg() {
    return {200, "image/svg+xml", currentSvg()};
}

// Gives the picture from before the first action for "start", or the one after action number
// `which`, counted from 0. The pictures belong to the open call and are gone when it ends.
Reply Studio::historySvg(const std::string& which) {
    if (!call_) throw StudioError(404, "no filter call is open");
    if (which == "start") return {200, "image/svg+xml", call_->startSvg};
    size_t index = 0;
    try {
        size_t used = 0;
        index = std::stoul(which, &used);
        // std::stoul stops at the first character that is not a digit, so "3x" would pass as 3
        // without this test. "-1" wraps to a huge number and is turned away by the range check
        // below.
        if (used != which.size()) throw std::invalid_argument(which);
    } catch (const std::exception&) {
        throw StudioError(404, "no history entry '" + which + "'");
    }
    if (index >= call_->history.size() || call_->history[index].svg.empty()) {
        throw StudioError(404, "no history entry " + which);
    }
    return {200, "image/svg+xml", call_->history[index].svg};
}

Reply Studio::download(const std::string& format) {
    static const std::map<std::string, std::string> types = {{"json", "application/json"},
                                                             {"svg", "image/svg+xml"},
                                                             {"png", "image/png"},
                                                             {"pdf", "application/pdf"}};
    auto type = types.find(format);
    if (type == types.end()) throw StudioError(400, "format must be json, svg, png or pdf");
    Reply reply{200, type->second, documentBytes(session_.document(), "." + format)};
    reply.fileName = "document." + format;
    return reply;
}

Reply Studio::recipe() {
    // During a call this is the recipe so far, not marked as cancelled; otherwise it is that of
    // the last finished call.
    std::optional<io::Recipe> recipe = call_ ? recipeOf(*call_, false) : lastRecipe_;
    if (!recipe) throw StudioError(404, "no filter call yet");
    Reply reply{200, "application/json", io::formatRecipe(*recipe)};
    reply.fileName = "recipe.json";
    return reply;
}

// ---- The state -------------------------------------------------------------------------------

std::string Studio::historyJson() const {
    std::string text = "[";
    if (call_) {
        for (const HistoryEntry& entry : call_->history) {
            // The text holds more than the opening bracket once an entry is in, so the comma goes
            // between entries only.
            if (text.size() > 1) text += ',';
            text += entry.json;
        }
    }
    return text + "]";
}

// The open dialog with its items, described again only where they changed.
void Studio::appendDialog(std::string& text, const std::string& history,
                          std::optional<uint64_t> itemsSince) {
    const host::Dialog& dialog = *dialog_;
    // The rectangle is moved to the origin: bounds from left 40 to right 340 give a width of 300.
    const nlohmann::json head = {{"filter", lowered(titleWithoutDots(*call_->filter))},
                                 {"title", dialog.title},
                                 {"rect",
                                  {0, 0, dialog.bounds.right - dialog.bounds.left,
                                   dialog.bounds.bottom - dialog.bounds.top}},
                                 {"seed", call_->seed}};
    const auto pages = pages_.find(call_->filter->name);
    // Describing comes before changedSince() and version(), so that both refer to the items as
    // they are now.
    const std::string& items = describer_.describe(
        manager_->items(dialog), pages == pages_.end() ? nullptr : &pages->second);
    // Without a version to compare with, or when the describer has no answer for it, the full list
    // goes out under "items" instead of "changed".
    const std::optional<std::string> changed =
        itemsSince ? describer_.changedSince(*itemsSince) : std::nullopt;
    const std::string& itemsText = changed ? *changed : items;
    const std::string headText = head.dump();
    text.reserve(text.size() + headText.size() + history.size() + itemsText.size() + 64);
    // Leaves out the closing brace of the head, so that the ready-made texts can follow as further
    // keys; the brace is added at the end.
    text.append(headText, 0, headText.size() - 1);
    text += ",\"history\":";
    text += history;
    text += ",\"itemsVersion\":";
    text += std::to_string(describer_.version());
    text += changed ? ",\"changed\":" : ",\"items\":";
    text += itemsText;
    text += '}';
}

nlohmann::json Studio::filtersJson() const {
    nlohmann::json filters = nlohmann::json::array();
    for (const auto& filter : session_.filters()) {
        filters.push_back({{"name", lowered(titleWithoutDots(*filter))},
                           {"internal", filter->name},
                           {"category", filter->category},
                           {"title", filter->title}});
    }
    return filters;
}

nlohmann::json Studio::catalogueJson() const {
    const doc::Document& document = session_.document();
    nlohmann::json gradients = nlohmann::json::array();
    for (size_t i = 0; i < document.gradientCount(); ++i) {
        const doc::Gradient* gradient = document.gradient(*document.gradientAt(i));
        if (gradient == nullptr) continue;
        nlohmann::json stops = nlohmann::json::array();
        for (const doc::GradientStop& stop : gradient->stops) {
            stops.push_back({{"at", stop.rampPoint}, {"color", hexColor(stop.color)}});
        }
        // The index is the position in the document and is not renumbered when an entry is
        // skipped, since setFill() looks the gradient up by it.
        gradients.push_back({{"index", i}, {"name", gradient->name}, {"stops", stops}});
    }
    nlohmann::json swatches = nlohmann::json::array();
    for (size_t i = 0; i < document.swatchCount(); ++i) {
        const doc::Swatch* swatch = document.swatch(*document.swatchAt(i));
        if (swatch == nullptr) continue;
        nlohmann::json entry = {{"index", i}, {"name", swatch->name}, {"color", nullptr}};
        if (const auto* gradientFill = std::get_if<doc::GradientFill>(&swatch->color)) {
            entry["kind"] = "gradient";
            for (size_t g = 0; g < document.gradientCount(); ++g) {
                // The swatch holds a gradient handle, so its position is found by comparing
                // handles; if none matches, the key is left out.
                if (*document.gradientAt(g) == gradientFill->gradient) entry["gradient"] = g;
            }
        } else if (std::holds_alternative<doc::NoColor>(swatch->color)) {
            entry["kind"] = "none";
        } else {
            entry["kind"] = "color";
            entry["color"] = hexColor(swatch->color);
        }
        swatches.push_back(std::move(entry));
    }
    nlohmann::json fill = {{"kind", "none"}};
    const doc::PaintStyle& style = document.currentStyle();
    // A fill that is switched off is reported as "none", whatever colour it still holds.
    if (style.fill.on) {
        if (const auto* gradientFill = std::get_if<doc::GradientFill>(&style.fill.color)) {
            fill = {{"kind", "gradient"}};
            for (size_t i = 0; i < document.gradientCount(); ++i) {
                if (*document.gradientAt(i) == gradientFill->gradient) fill["gradient"] = i;
            }
        } else {
            fill = {{"kind", "color"}, {"color", hexColor(style.fill.color)}};
        }
    }
    return {{"gradients", gradients}, {"swatches", swatches}, {"currentFill", fill}};
}

std::string Studio::state(const Asking& asking) {
    const doc::Document& document = session_.document();
    // Built at the first request and reused from then on.
    if (filters_.empty()) filters_ = filtersJson().dump();
    nlohmann::json selection = nlohmann::json::array();
    for (size_t i = 0; i < document.artCount(); ++i) {
        const doc::Path* path = document.path(*document.artAt(i));
        // Counted from 1, so the page can send the same numbers back to select().
        if (path != nullptr && path->selected) selection.push_back(i + 1);
    }
    // While a dialog is open the fill cannot change: the chooser shows the document as the
    // call found it, rather than the preview's own gradients.
    std::string found;
    // The reference needs a string that lives as long as this function, so a freshly made
    // catalogue is stored in found first.
    const std::string& catalogue = call_ ? call_->startCatalogue : (found = catalogueJson().dump());
    const bool dialogShown = call_ && dialog_ != nullptr && dialog_->open;
    const std::string history = dialogShown ? historyJson() : "[]";
    const nlohmann::json rest = {
        {"revision", revision_},
        {"undo", {{"canUndo", document.canUndo()}, {"canRedo", document.canRedo()}}},
        {"selection", selection},
        {"canvas", canvasOf(document)}};
    // The parts kept as text join the rest: the catalogue is an object of its own keys.
    std::string text = rest.dump();
    // Drops the closing brace so that more keys can be appended as text.
    text.pop_back();
    text += ",\"history\":";
    text += history;
    text += ',';
    // Copies the catalogue without its outer braces, so {"a":1} adds "a":1 and its keys stand
    // beside the others.
    text.append(catalogue, 1, catalogue.size() - 2);
    text += ",\"filters\":";
    text += filters_;
    text += ",\"dialog\":";
    if (dialogShown) {
        appendDialog(text, history, asking.itemsSince);
    } else {
        text += "null";
    }
    if (asking.withPicture) {
        // Called before the comparison because it may renew svgRevision_. The escaped text is
        // cached apart from the picture, so asking again at the same revision costs neither a
        // redraw nor another pass of escaping.
        const std::string& svg = currentSvg();
        if (svgTextRevision_ != svgRevision_ || svgText_.empty()) {
            svgText_.clear();
            appendJsonString(svgText_, svg);
            svgTextRevision_ = svgRevision_;
        }
        text += ",\"svg\":";
        text += svgText_;
    }
    text += '}';
    return text;
}

}  // namespace nql::app::studio
