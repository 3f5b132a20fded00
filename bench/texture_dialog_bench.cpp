// The texture dialog through the real host at the default settings: the whole opening (121
// controls made, the first preview built) and one spin-edit change with its preview, against
// the generator run alone ("AI Go" building afresh); a change may cost at most 1.5 runs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>

#include "bench/built_plugin.h"
#include "host/document/default_document.h"
#include "host/runtime/host_session.h"

namespace {

using nql::host::Dialog;
using nql::host::DialogDriver;
using nql::host::DialogManager;
using nql::host::FilterRecord;
using nql::host::HostSession;
using Clock = std::chrono::steady_clock;

// Plays the open dialog with `play`, then cancels it.
struct PlayingDriver : DialogDriver {
    std::function<void(DialogManager&, Dialog&)> play;
    void drive(DialogManager& manager, Dialog& dialog) override {
        if (play) play(manager, dialog);
        manager.cancel(dialog);
    }
};

// A session on the default document with the block at its defaults and one filter call open.
struct DialogBench {
    HostSession session;
    FilterRecord* filter = nullptr;

    DialogBench() {
        session.openDocument(nql::doc::makeDefaultDocument());
        filter = nql::bench::startBuiltFilter(session, "QP27_Weftblend.aip");
        (void)session.document().beginTransaction();
        openDialog(nullptr);  // the block, with its first-use values
    }
    ~DialogBench() { (void)session.document().commitTransaction(); }

    void openDialog(std::function<void(DialogManager&, Dialog&)> play) {
        PlayingDriver driver;
        driver.play = std::move(play);
        session.setDialogDriver(&driver);
        session.sendFilter(*filter, kSelectorGetParameters);
        session.setDialogDriver(nullptr);
    }
};

// From "AI Get Parameters" until the driver gets the dialog: the controls and the first preview.
void dialogOpening(benchmark::State& state) {
    DialogBench bench;
    const size_t artBefore = bench.session.document().artCount();
    size_t items = 0, art = 0;
    for (auto _ : state) {
        Clock::time_point opened;
        const Clock::time_point start = Clock::now();
        bench.openDialog([&](DialogManager& manager, Dialog& dialog) {
            opened = Clock::now();
            items = manager.items(dialog).size();
            art = bench.session.document().artCount() - artBefore;
        });
        state.SetIterationTime(std::chrono::duration<double>(opened - start).count());
    }
    state.counters["items"] = static_cast<double>(items);
    state.counters["previewArt"] = static_cast<double>(art);
    if (items != 121 || art != 1) state.SkipWithError("the dialog opened without its preview");
}
BENCHMARK(dialogOpening)->UseManualTime()->Unit(benchmark::kMillisecond);

// The user types into "Angle 1 (o)", between 0 and 1 degrees: a read-back and a preview each.
double secondsPerChange(DialogBench& bench, int changes) {
    double seconds = 0;
    bench.openDialog([&](DialogManager& manager, Dialog& dialog) {
        const ItemRef angle = manager.itemById(dialog.ref, 11);
        manager.type(angle, 1);  // warm up
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < changes; ++i) manager.type(angle, i % 2);
        seconds = std::chrono::duration<double>(Clock::now() - start).count() / changes;
    });
    return seconds;
}

// "AI Go" with no preview to keep: takes back the run before and builds, as a preview does.
double secondsPerRun(DialogBench& bench, int runs) {
    bench.session.sendFilter(*bench.filter, kSelectorGo);  // warm up
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < runs; ++i) bench.session.sendFilter(*bench.filter, kSelectorGo);
    return std::chrono::duration<double>(Clock::now() - start).count() / runs;
}

void spinEditChange(benchmark::State& state) {
    DialogBench bench;
    bench.openDialog([&](DialogManager& manager, Dialog& dialog) {
        const ItemRef angle = manager.itemById(dialog.ref, 11);
        int i = 0;
        for (auto _ : state) manager.type(angle, ++i % 2);
    });
}
BENCHMARK(spinEditChange)->Unit(benchmark::kMillisecond);

void generatorRun(benchmark::State& state) {
    DialogBench bench;
    for (auto _ : state) bench.session.sendFilter(*bench.filter, kSelectorGo);
}
BENCHMARK(generatorRun)->Unit(benchmark::kMillisecond);

void changeAgainstGeneratorRun(benchmark::State& state) {
    double ratio = 0;
    for (auto _ : state) {
        DialogBench bench;
        const double change = secondsPerChange(bench, 200);
        ratio = change / secondsPerRun(bench, 200);
    }
    state.counters["ratio"] = ratio;
    if (ratio > 1.5) {
        const std::string why = "a change costs " + std::to_string(ratio) + " generator runs";
        state.SkipWithError(why.c_str());
    }
}
BENCHMARK(changeAgainstGeneratorRun)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
