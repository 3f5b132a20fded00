// nql batch against single runs: 64 variations of the texture filter at its default settings on
// every core must take at most 1.5 times what 64 / cores single runs of `nql run` take; likewise
// on 8, 4 and 2 workers.
//
// The single run is the mean wall time of 8 runs one after another of
// `nql run weftblend --seed I -o F.svg -o F.png --save-recipe F.recipe.json` (what a variation
// writes), each through the shell as the batch is, timed afresh before each worker count. The
// batch does more than that per variation, its contact-sheet cell, and then its sheet and page:
// those are its own cost. Beside it, "independent_ratio" is the same 64 runs started J at a time
// by xargs, with no batch at all: what the machine's free cores allow; on a machine others are
// using, the batch's own cost is its distance from that. NQL_BENCH_NO_LIMITS=1 prints the figures
// past the limit.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

std::filesystem::path builtNql() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    const auto base = error ? std::filesystem::path("build/bench") : self.parent_path();
    return base / ".." / "bin" / "nql";
}

const std::filesystem::path kFolder = std::filesystem::temp_directory_path() / "nql_batch_bench";

// The wall time of a shell command line, or -1 when it failed.
double secondsOfLine(const std::string& line) {
    const std::string command = line + " >/dev/null 2>&1";
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return status == 0 ? elapsed.count() : -1;
}

double secondsOf(const std::string& arguments) {
    return secondsOfLine(builtNql().string() + " " + arguments);
}

double singleRunSeconds() {
    const std::string out = (kFolder / "single").string();
    double total = 0;
    constexpr int kRuns = 8;
    for (int i = 0; i < kRuns; ++i) {
        const double seconds =
            secondsOf("run weftblend --seed " + std::to_string(i + 1) + " -o " + out + ".svg -o " +
                      out + ".png --save-recipe " + out + ".recipe.json");
        if (seconds < 0) return -1;
        total += seconds;
    }
    return total / kRuns;
}

void singleRun(benchmark::State& state) {
    std::filesystem::create_directories(kFolder);
    for (auto _ : state) {
        const double seconds = singleRunSeconds();
        if (seconds < 0) state.SkipWithError("nql run failed");
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(singleRun)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Argument: the workers (--jobs); 0 runs one per core, as the batch does by default. On a
// machine others are using, the cores are not all free: the smaller counts and the independent
// runs then show what the batch itself costs.
void batchOf64(benchmark::State& state) {
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const unsigned jobs = state.range(0) > 0 ? static_cast<unsigned>(state.range(0)) : cores;
    std::filesystem::create_directories(kFolder);
    const double single = singleRunSeconds();
    double ratio = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(kFolder / "batch");
        const double seconds =
            secondsOf("batch weftblend --count 64 --seed 1 --jobs " + std::to_string(jobs) +
                      " -o " + (kFolder / "batch").string());
        if (seconds < 0 || single < 0) state.SkipWithError("nql failed");
        state.SetIterationTime(seconds);
        ratio = seconds / (64.0 / jobs * single);
    }
    const std::string out = (kFolder / "independent").string();
    const double independent =
        secondsOfLine("seq 1 64 | xargs -P " + std::to_string(jobs) + " -I@ " +
                      builtNql().string() + " run weftblend --seed @ -o " + out + "@.svg -o " +
                      out + "@.png --save-recipe " + out + "@.recipe.json");
    state.counters["jobs"] = jobs;
    state.counters["single_ms"] = single * 1000;
    state.counters["ratio"] = ratio;
    state.counters["independent_ratio"] = independent / (64.0 / jobs * single);
    if (ratio > 1.5 && std::getenv("NQL_BENCH_NO_LIMITS") == nullptr) {
        state.SkipWithError(("the batch takes " + std::to_string(ratio) + " x (64 / " +
                             std::to_string(jobs) + ") single runs, more than 1.5")
                                .c_str());
    }
}
BENCHMARK(batchOf64)->Arg(0)->Arg(8)->Arg(4)->Arg(2)->UseManualTime()->Iterations(2)->Unit(
    benchmark::kMillisecond);

}  // namespace
