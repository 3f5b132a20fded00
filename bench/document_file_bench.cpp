// Reading a document file must stay linear in the stops of one gradient, which is what a long
// line gradient saved from a texture has. Compare time(16384) / time(8192): at most 2.3. And
// reading and writing a document of many paths, each filled by a ten-stop gradient of its own,
// at least 100 MB of JSON a second on one core (bytes_per_second); reading from the text in
// memory, writing into a sink as a file is written.
#include <benchmark/benchmark.h>

#include "bench/documents_of_paths.h"
#include "host/document/document.h"
#include "host/document/shapes.h"
#include "host/io/document_file.h"

namespace nql::io {
namespace {

std::string documentWithOneGradientOf(int64_t stops) {
    doc::Document doc;
    const doc::GradientHandle g = doc.newGradient().value();
    for (int64_t i = 0; i < stops; ++i) {
        const float at = 100.0f * static_cast<float>(i) / static_cast<float>(stops - 1);
        (void)doc.insertStop(g, static_cast<size_t>(i),
                             {at, 50, doc::RgbColor{i % 2 ? 1.0f : 0.0f, 0.5f, 0.25f}});
    }
    return formatDocument(doc).value();
}

void readDocumentWithLongGradient(benchmark::State& state) {
    const std::string text = documentWithOneGradientOf(state.range(0));
    for (auto _ : state) {
        auto read = parseDocument(text, "bench.json");
        if (!read) state.SkipWithError(read.error().message.c_str());
        benchmark::DoNotOptimize(read);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(readDocumentWithLongGradient)->Arg(8192)->Arg(16384)->Unit(benchmark::kMillisecond);

using bench::documentOfPaths;

void readDocumentOfPaths(benchmark::State& state) {
    const std::string text = formatDocument(documentOfPaths(state.range(0))).value();
    for (auto _ : state) {
        auto read = parseDocument(text, "bench.json");
        if (!read) state.SkipWithError(read.error().message.c_str());
        benchmark::DoNotOptimize(read);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(readDocumentOfPaths)->Arg(10000)->Unit(benchmark::kMillisecond);

// As nql writes a file: the text handed on a piece at a time, never held whole.
struct CountingSink final : ByteSink {
    int64_t bytes = 0;
    void write(std::string_view piece) override {
        benchmark::DoNotOptimize(piece.data());
        bytes += static_cast<int64_t>(piece.size());
    }
};

void writeDocumentOfPaths(benchmark::State& state) {
    const doc::Document document = documentOfPaths(state.range(0));
    CountingSink sink;
    for (auto _ : state) {
        if (auto error = writeDocumentJson(document, sink))
            state.SkipWithError(error->message.c_str());
    }
    state.SetBytesProcessed(sink.bytes);
}
BENCHMARK(writeDocumentOfPaths)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nql::io
