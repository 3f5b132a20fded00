// The texture filter through the real host: a run at the largest settings (200 lines in both
// gradients, 40 fill repeats) against one with half the lines, whose time ratio must stay at most
// 2.3; and a thousand runs in one filter call, each taking back the one before as a preview does,
// which must leave the document's counts and the heap where one run leaves them (under 1 MiB).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "bench/built_plugin.h"
#include "host/document/default_document.h"
#include "host/runtime/host_session.h"
#include "texture/texture_params.h"

namespace {

using nql::host::FilterRecord;
using nql::host::HostSession;

// A session on the default document with the texture filter's block in place and one filter
// call open, as the dialog leaves it before "AI Go".
struct TextureBench {
    HostSession session;
    FilterRecord* filter = nullptr;

    explicit TextureBench(int32_t lines) {
        session.openDocument(nql::doc::makeDefaultDocument());
        filter = nql::bench::startBuiltFilter(session, "QP27_Weftblend.aip");
        nql::bench::openCallWithBlock(session, *filter);
        TextureParams& p = params();
        p.lines1 = p.lines2 = lines;
        p.fillRepeats = 40;
    }
    ~TextureBench() { (void)session.document().commitTransaction(); }

    TextureParams& params() { return *static_cast<TextureParams*>(*filter->params); }
    // One run; it first takes back the run before it.
    void run() { session.sendFilter(*filter, kSelectorGo); }
};

void textureRun(benchmark::State& state) {
    TextureBench bench(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) bench.run();
    state.counters["gradients"] = static_cast<double>(bench.session.document().gradientCount());
}
BENCHMARK(textureRun)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

// The fastest of five batches of runs: a batch slowed by other work on the machine does not count.
double secondsPerRun(int32_t lines, int runs) {
    TextureBench bench(lines);
    bench.run();  // warm up
    double fastest = HUGE_VAL;
    for (int batch = 0; batch < 5; ++batch) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < runs; ++i) bench.run();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        fastest = std::min(fastest, elapsed.count() / runs);
    }
    return fastest;
}

// Twice the lines may cost at most 2.3 times as much.
void textureRunGrowth(benchmark::State& state) {
    double ratio = 0;
    for (auto _ : state) ratio = secondsPerRun(200, 10) / secondsPerRun(100, 10);
    state.counters["ratio"] = ratio;
    if (ratio > 2.3) state.SkipWithError("a run grows faster than its number of lines");
}
BENCHMARK(textureRunGrowth)->Iterations(3)->Unit(benchmark::kMillisecond);

size_t heapInUse() {
    return mallinfo2().uordblks;
}

// A thousand preview-like runs in one call leave what one run leaves.
void thousandRunsInOneCall(benchmark::State& state) {
    for (auto _ : state) {
        TextureBench bench(200);
        bench.run();
        const size_t gradients = bench.session.document().gradientCount();
        const size_t art = bench.session.document().artCount();
        const size_t heap = heapInUse();
        for (int i = 1; i < 1000; ++i) bench.run();
        const double growth = static_cast<double>(heapInUse()) - static_cast<double>(heap);
        state.counters["heapGrowthKiB"] = growth / 1024;
        state.counters["extraGradients"] =
            static_cast<double>(bench.session.document().gradientCount()) -
            static_cast<double>(gradients);
        state.counters["extraArt"] =
            static_cast<double>(bench.session.document().artCount()) - static_cast<double>(art);
        if (bench.session.document().gradientCount() != gradients ||
            bench.session.document().artCount() != art) {
            state.SkipWithError("the runs leave objects behind");
        } else if (growth >= 1024 * 1024) {
            state.SkipWithError("the runs leave memory behind");
        }
    }
}
BENCHMARK(thousandRunsInOneCall)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
