// Every host operation a flow calls, failing in turn. For each filter and each flow a person can
// start (start-up; the dialog with its previews, then OK; the same with Cancel; "AI Go" alone;
// the About box; a run that shows the error dialog), a clean run counts the calls of every
// operation; then each operation fails at its first call, its last, and every call. The flow
// must not crash (the sanitizer build runs this program too), answer the failure neither as the
// person's Cancel nor as a success that registered less, give back every suite it acquired
// (a release the host refused aside), leave the document as it was when the filter call was not
// accepted, and leave no memory block behind once the plug-in shut down.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "host/document/default_document.h"
#include "host/io/document_file.h"
#include "host/runtime/filter_call.h"
#include "shell/api/messages.h"
#include "tests/support/built_plugins.h"

namespace nql::testing {
namespace {

using host::FaultName;
using host::HostSession;

// Presses every item labelled Preview (turning the preview on, or off and on again), then OK or
// Cancel, unless a press ended the dialog.
class PreviewingDriver : public host::DialogDriver {
  public:
    explicit PreviewingDriver(bool cancel) : cancel_(cancel) {}
    void drive(host::DialogManager& manager, host::Dialog& dialog) override {
        const std::vector<ItemRef> items = dialog.items;
        for (ItemRef ref : items) {
            const host::DialogItem* item = manager.item(ref);
            if (item == nullptr || item->text != "Preview" || !dialog.open) continue;
            manager.click(ref);
            if (dialog.open) manager.click(ref);
        }
        if (!dialog.open) return;
        if (cancel_)
            manager.cancel(dialog);
        else
            manager.accept(dialog);
    }

  private:
    bool cancel_;
};

// Presses OK on every dialog, the error dialog and the About box among them.
class OkDriver : public host::DialogDriver {
  public:
    void drive(host::DialogManager& manager, host::Dialog& dialog) override {
        if (dialog.open) manager.accept(dialog);
    }
};

// A session with the built-in document and one built plug-in loaded; `started` once the plug-in
// has had its start-up.
struct Rig {
    HostSession session;
    host::PluginRecord* plugin = nullptr;
    PreviewingDriver previewOk{false};
    PreviewingDriver previewCancel{true};
    OkDriver ok;

    explicit Rig(const std::string& file) {
        session.openDocument(doc::makeDefaultDocument());
        plugin = &session.loadPlugin(pluginPath(file));
        session.setDialogDriver(&ok);
    }
    host::FilterRecord* filter() {
        const auto filters = session.filtersOf(plugin->ref);
        return filters.empty() ? nullptr : filters.front();
    }
};

// What one flow answered: the message's code and whether its filter call was accepted.
struct Answer {
    NqlResult code = kNoError;
    bool filterCallTakenBack = false;  // a filter call that was not accepted
};

struct Flow {
    const char* name;
    // Brings the rig to where the flow starts (nothing is armed yet).
    std::function<bool(Rig&)> prepare;
    std::function<Answer(Rig&)> run;
    // Made to fail for the whole flow, before the swept operation, so the flow shows an error.
    std::optional<FaultName> trigger;
};

bool startUp(Rig& rig) {
    return rig.session.startup(*rig.plugin) == kNoError && rig.filter() != nullptr;
}

Answer filterCall(Rig& rig, host::DialogDriver& driver) {
    rig.session.setDialogDriver(&driver);
    const host::FilterCallResult call = host::runFilterCall(rig.session, *rig.filter());
    rig.session.setDialogDriver(&rig.ok);
    return {call.accepted() ? call.go : call.parameters, !call.accepted()};
}

const Flow kFlows[] = {
    {"Startup", [](Rig&) { return true; },
     [](Rig& rig) { return Answer{rig.session.startup(*rig.plugin)}; }, std::nullopt},
    {"PreviewsThenOk", startUp, [](Rig& rig) { return filterCall(rig, rig.previewOk); },
     std::nullopt},
    {"PreviewsThenCancel", startUp, [](Rig& rig) { return filterCall(rig, rig.previewCancel); },
     std::nullopt},
    {"GoAlone", [](Rig& rig) { return startUp(rig) && filterCall(rig, rig.ok).code == kNoError; },
     [](Rig& rig) {
         if (!rig.session.document().beginTransaction()) return Answer{kHostFailureCode};
         const NqlResult code = rig.session.sendFilter(*rig.filter(), kSelectorGo);
         (void)rig.session.document().commitTransaction();
         return Answer{code};
     },
     std::nullopt},
    {"About", startUp,
     [](Rig& rig) {
         return Answer{rig.session.send(*rig.plugin, kCallerInterface, kSelectorAbout)};
     },
     std::nullopt},
    // The filter's first new gradient cannot be made: the run ends with the error dialog.
    {"ErrorDialog", startUp, [](Rig& rig) { return filterCall(rig, rig.ok); },
     FaultName("AI Gradient Suite.newGradient")},
};

struct Case {
    const char* file;
    const Flow* flow;
};

std::string documentText(HostSession& session) {
    auto text = io::formatDocument(session.document());
    return text ? *text : "(cannot be written: " + text.error().message + ")";
}

struct Outcome {
    Answer answer;
    std::string documentBefore, documentAfter;
    int outstandingSuites = 0;
    size_t filters = 0;  // the plug-in's filters registered after the flow
    size_t blocksLeft = 0;
    std::vector<int> calls;  // of every operation, by FaultName index
    int fired = 0;           // calls the swept fault answered
    size_t shown = 0;        // dialogs and alerts the flow showed
};

// One flow from a fresh session, with `fault` (if any) failing its nth call (0: every call).
Outcome runFlow(const Case& c, std::optional<FaultName> fault, int nth) {
    Rig rig(c.file);
    Outcome outcome;
    EXPECT_TRUE(c.flow->prepare(rig)) << "the flow could not be prepared";
    rig.session.faults().resetCounts();
    if (c.flow->trigger) rig.session.faults().arm(*c.flow->trigger, kHostFailureCode, 1);
    if (fault) rig.session.faults().arm(*fault, kHostFailureCode, nth);
    outcome.documentBefore = documentText(rig.session);
    outcome.answer = c.flow->run(rig);
    for (const FaultName& name : FaultName::all())
        outcome.calls.push_back(rig.session.faults().calls(name));
    if (fault) outcome.fired = rig.session.faults().fired(*fault);
    outcome.shown = rig.session.shown().size();
    rig.session.faults().disarmAll();
    outcome.documentAfter = documentText(rig.session);
    outcome.outstandingSuites = rig.session.suites().outstanding();
    outcome.filters = rig.session.filtersOf(rig.plugin->ref).size();
    rig.session.shutdownAll();
    outcome.blocksLeft = rig.session.memory().blockCount();
    return outcome;
}

class FaultSweep : public ::testing::TestWithParam<Case> {};

TEST_P(FaultSweep, EveryCallOfEveryOperationMayFail) {
    const Case& c = GetParam();
    const Outcome clean = runFlow(c, std::nullopt, 0);
    ASSERT_EQ(clean.outstandingSuites, 0);
    if (c.flow->trigger) {
        ASSERT_GT(clean.shown, 0u) << "the flow showed no error";
    }
    size_t runs = 0;
    for (const FaultName& name : FaultName::all()) {
        const int calls = clean.calls[name.index()];
        if (calls == 0 || (c.flow->trigger && name == *c.flow->trigger)) continue;
        std::set<int> nths{1, calls, 0};
        for (int nth : nths) {
            SCOPED_TRACE(
                name.text() +
                (nth == 0 ? std::string(", every call") : ", call " + std::to_string(nth)) +
                " of " + std::to_string(calls));
            const Outcome failed = runFlow(c, name, nth);
            ++runs;
            // A host failure is never passed off as the person's Cancel.
            if (clean.answer.code != kStopCode) {
                EXPECT_NE(failed.answer.code, kStopCode) << "the failure answered as a Cancel";
            }
            // Nor as success that did less: an answer of 0 has registered what a clean one did.
            if (failed.answer.code == kNoError) {
                EXPECT_EQ(failed.filters, clean.filters) << "success without the filter";
            }
            // Every suite is given back; a release the host refuses keeps only that acquisition.
            const int refused = name.text().starts_with("release ") ? failed.fired : 0;
            EXPECT_EQ(failed.outstandingSuites, refused) << "suites left acquired";
            // The take-back itself failing leaves the changes, as the error it reports says.
            if (failed.answer.filterCallTakenBack &&
                name != FaultName("AI Undo Suite.undoFilterChanges")) {
                EXPECT_TRUE(failed.documentAfter == failed.documentBefore)
                    << "the document changed";
            }
            EXPECT_LE(failed.blocksLeft, clean.blocksLeft) << "memory blocks left behind";
        }
    }
    RecordProperty("runs", static_cast<int>(runs));
    EXPECT_GT(runs, 0u);
}

std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (const char* file : {"QP27_Weftblend.aip", "QP27_Rampcraft.aip"})
        for (const Flow& flow : kFlows) cases.push_back({file, &flow});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(BothFilters, FaultSweep, ::testing::ValuesIn(allCases()),
                         [](const auto& info) {
                             const std::string file = info.param.file;
                             return file.substr(5, file.size() - 9) + "_" + info.param.flow->name;
                         });

}  // namespace
}  // namespace nql::testing
