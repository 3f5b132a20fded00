// The effects engine over many selected paths, through the real plug-in: one run over n paths of
// ten-stop gradients must grow at most linearly (compare time(2000) / time(1000): at most 2.3),
// and a hundred runs in one filter call must leave the gradient count and the heap where one run
// leaves them (growth under 1 MiB).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <string>

#include "bench/built_plugin.h"
#include "bench/documents_of_paths.h"
#include "effects/effects_params.h"
#include "host/document/shapes.h"
#include "host/runtime/host_session.h"

namespace nql {
namespace {

using bench::documentOfPaths;

// A started plug-in on a document of `paths` selected paths, inside an open filter call whose
// parameter block holds the defaults and `effect`.
struct EngineRig {
    host::HostSession session;
    host::FilterRecord* filter = nullptr;

    EngineRig(int64_t paths, int32_t effect) {
        session.openDocument(documentOfPaths(paths));
        session.random().reseed(7);
        filter = bench::startBuiltFilter(session, "QP27_Rampcraft.aip");
        // The block with no preview left behind, so that every run below takes back and applies
        // in full.
        bench::openCallWithBlock(session, *filter);
        EffectsParams& params = *static_cast<EffectsParams*>(*filter->params);
        params.effect = effect;
        params.stopsToAdd = 1;  // Randomized builds stops of a family
        params.lineCount = 10;
    }

    // Every run first takes back the one before, as each preview does.
    void run() { session.sendFilter(*filter, kSelectorGo); }
};

void engineRun(benchmark::State& state, int32_t effect) {
    try {
        EngineRig rig(state.range(0), effect);
        for (auto _ : state) rig.run();
        state.SetItemsProcessed(state.iterations() * state.range(0));
        state.SetComplexityN(state.range(0));
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}

void averageRun(benchmark::State& state) {
    engineRun(state, kEffectAverage);
}
void linesRun(benchmark::State& state) {
    engineRun(state, kEffectLines);
}
void randomizedRun(benchmark::State& state) {
    engineRun(state, kEffectRandomized);
}

BENCHMARK(averageRun)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(linesRun)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(randomizedRun)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity();

size_t heapInUse() {
    return mallinfo2().uordblks;
}

// One hundred runs after a first one: what the first left must be all that stays.
void hundredRunsLeaveWhatOneLeaves(benchmark::State& state) {
    try {
        for (auto _ : state) {
            state.PauseTiming();
            EngineRig rig(1000, kEffectLines);
            rig.run();
            const size_t gradients = rig.session.document().gradientCount();
            const size_t heap = heapInUse();
            state.ResumeTiming();
            for (int i = 0; i < 100; ++i) rig.run();
            state.PauseTiming();
            const double heapGrowth = static_cast<double>(heapInUse()) - static_cast<double>(heap);
            const double gradientGrowth =
                static_cast<double>(rig.session.document().gradientCount()) -
                static_cast<double>(gradients);
            state.counters["heapGrowthBytes"] = heapGrowth;
            state.counters["gradientGrowth"] = gradientGrowth;
            if (heapGrowth >= 1024.0 * 1024.0 || gradientGrowth != 0) {
                state.SkipWithError("repeated runs keep what earlier runs made");
            }
            state.ResumeTiming();
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
}
BENCHMARK(hundredRunsLeaveWhatOneLeaves)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nql
