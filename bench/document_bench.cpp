// The document's costs that must stay linear: inserting n stops into one gradient, and taking
// back a filter call that changed n paths. Compare time(2000) / time(1000): at most 2.3.
#include <benchmark/benchmark.h>

#include "host/document/document.h"

namespace nql::doc {
namespace {

GradientStop bandStop(int64_t i, int64_t n) {
    return {100.0f * static_cast<float>(i) / static_cast<float>(n), 50,
            RgbColor{i % 2 ? 1.0f : 0.0f, 0.5f, 0.25f}};
}

// As the line gradient builder does in a preview: a new gradient in the filter call, every stop
// inserted just before the last one; the next preview takes it back (not timed) and builds again.
void insertStopsIntoNewGradient(benchmark::State& state) {
    const int64_t n = state.range(0);
    Document doc;
    (void)doc.beginTransaction();
    for (auto _ : state) {
        const GradientHandle g = doc.newGradient().value();
        for (int64_t i = 0; i < n; ++i)
            (void)doc.insertStop(g, static_cast<size_t>(i + 1), bandStop(i, n));
        benchmark::DoNotOptimize(doc.stopCount(g));
        state.PauseTiming();
        (void)doc.takeBackTransaction();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(insertStopsIntoNewGradient)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

// A gradient that existed before the call: the undo transaction records it once, not per stop.
void insertStopsIntoExistingGradient(benchmark::State& state) {
    const int64_t n = state.range(0);
    Document doc;
    const GradientHandle g = doc.newGradient().value();
    (void)doc.beginTransaction();
    for (auto _ : state) {
        for (int64_t i = 0; i < n; ++i)
            (void)doc.insertStop(g, static_cast<size_t>(i + 1), bandStop(i, n));
        benchmark::DoNotOptimize(doc.stopCount(g));
        state.PauseTiming();
        (void)doc.takeBackTransaction();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(insertStopsIntoExistingGradient)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

// What the effects engine does to each selected path: a new gradient with stops, the path's fill
// switched to it, opacity and blend mode set. Only the take-back is timed.
void takeBackCallOverChangedPaths(benchmark::State& state) {
    const int64_t n = state.range(0);
    Document doc;
    const GradientHandle original = doc.newGradient().value();
    for (int64_t i = 0; i < n; ++i) {
        const ArtHandle art = doc.newRectangle({static_cast<float>(i), 0}, 10, 20).value();
        (void)doc.setPathStyle(art, {{true, fillOf(original)}, {false, NoColor{}, 1}});
        (void)doc.setAttributes(art, selectedAttribute, selectedAttribute);
    }
    const std::vector<ArtHandle> paths = doc.matchingArt(selectedAttribute, selectedAttribute);
    (void)doc.beginTransaction();
    for (auto _ : state) {
        state.PauseTiming();
        for (const ArtHandle art : paths) {
            const GradientHandle g = doc.newGradient().value();
            (void)doc.setStop(g, 0, bandStop(1, 4));
            (void)doc.insertStop(g, 1, bandStop(2, 4));
            GradientFill fill = fillOf(g);
            fill.angle = 30;
            (void)doc.setPathStyle(art, {{true, fill}, {false, NoColor{}, 1}});
            (void)doc.setOpacity(art, 0.5f);
            (void)doc.setBlendMode(art, numberOf(BlendMode::multiply));
        }
        state.ResumeTiming();
        (void)doc.takeBackTransaction();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(takeBackCallOverChangedPaths)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nql::doc
