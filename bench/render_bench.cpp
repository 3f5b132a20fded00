// Drawing the largest texture (40 fills of 400-stop gradients) to a 1000 by 1000 PNG with cairo,
// side by side with rsvg-convert drawing our SVG of the same document to the same size. Ours must
// not be slower. Writing that SVG, piece by piece. And a picture of many small paths, whose cost
// must follow the number of paths (their areas), not paths times the canvas: compare
// manySmallPaths/20000 with /10000, at most 2.3.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "host/io/document_file.h"
#include "host/io/svg_export.h"
#include "host/render/cairo_renderer.h"

namespace {

nql::doc::Document largestTexture() {
    nql::doc::Document document(nql::doc::ColorModel::rgb);
    nql::doc::ArtStyle style;
    for (int fill = 0; fill < 40; ++fill) {
        nql::doc::Gradient gradient{
            "lines",
            fill % 2 ? nql::doc::GradientType::radial : nql::doc::GradientType::linear,
            {}};
        for (int stop = 0; stop < 400; ++stop) {
            const float shade = stop % 2 ? 0.9f : 0.1f;
            gradient.stops.push_back({stop * 100.0f / 399, 40.0f + stop % 7,
                                      nql::doc::RgbColor{shade, 0.5f, 1 - shade}});
        }
        nql::doc::GradientFill placed;
        placed.gradient = document.addGradient(gradient).value();
        placed.angle = fill * 9.0f;
        nql::doc::PaintField field;
        field.color = placed;
        field.placement = {0, 0, 600};
        field.blend.mode = fill % 16;
        field.blend.opacity = 0.9f;
        style.fields.push_back(field);
    }
    nql::doc::Path shape;
    for (nql::doc::Point p : {nql::doc::Point{-300, -300}, {300, -300}, {300, 300}, {-300, 300}}) {
        shape.segments.push_back(nql::doc::cornerSegment(p));
    }
    shape.closed = true;
    shape.artStyle = document.addArtStyle(style).value();
    (void)document.addPath(shape);
    return document;
}

const std::filesystem::path kFolder = std::filesystem::temp_directory_path() / "nql_render_bench";

void cairoPng(benchmark::State& state) {
    std::filesystem::create_directories(kFolder);
    const nql::doc::Document document = largestTexture();
    nql::render::RenderOptions options;
    options.width = options.height = 1000;
    for (auto _ : state) {
        auto error = nql::render::renderDocument(document, kFolder / "cairo.png",
                                                 nql::render::Format::png, options);
        if (error) state.SkipWithError(error->c_str());
    }
}

void rsvgConvertPng(benchmark::State& state) {
    std::filesystem::create_directories(kFolder);
    (void)nql::io::writeSvgFile(largestTexture(), kFolder / "texture.svg");
    const std::string command = "rsvg-convert -w 1000 -h 1000 -o '" +
                                (kFolder / "rsvg.png").string() + "' '" +
                                (kFolder / "texture.svg").string() + "'";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("rsvg-convert failed");
    }
}

// The same document as SVG: the drawing alone, the document file's JSON the SVG keeps, and the
// whole file (both, escaped and joined, with the drawing's digest), so each piece of an SVG-only
// run shows.
void svgDrawingOnly(benchmark::State& state) {
    const nql::doc::Document document = largestTexture();
    for (auto _ : state)
        benchmark::DoNotOptimize(nql::io::formatSvg(document, {.keepDocument = false}));
}

void keptDocumentJson(benchmark::State& state) {
    const nql::doc::Document document = largestTexture();
    for (auto _ : state) benchmark::DoNotOptimize(nql::io::formatDocument(document));
}

void svgWithKeptDocument(benchmark::State& state) {
    const nql::doc::Document document = largestTexture();
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string svg = nql::io::formatSvg(document);
        bytes = svg.size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

// n squares of 8 units in rows of 100, each with its own colour, drawn at 1000 by 1000.
void manySmallPaths(benchmark::State& state) {
    nql::doc::Document document(nql::doc::ColorModel::rgb);
    for (int64_t i = 0; i < state.range(0); ++i) {
        const float x = static_cast<float>(i % 100) * 10, y = static_cast<float>(i / 100) * 10;
        nql::doc::Path square;
        for (nql::doc::Point p : {nql::doc::Point{x, y}, {x + 8, y}, {x + 8, y + 8}, {x, y + 8}}) {
            square.segments.push_back(nql::doc::cornerSegment(p));
        }
        square.closed = true;
        square.style.fill = {true, nql::doc::RgbColor{static_cast<float>(i % 10) / 10, 0.5f, 0.5f}};
        (void)document.addPath(square);
    }
    nql::render::RenderOptions options;
    options.width = options.height = 1000;
    for (auto _ : state) {
        auto bytes = nql::render::drawDocument(document, nql::render::Format::png, options);
        if (!bytes) state.SkipWithError(bytes.error().what.c_str());
        benchmark::DoNotOptimize(bytes);
    }
}

BENCHMARK(cairoPng)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(manySmallPaths)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(rsvgConvertPng)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(svgDrawingOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(keptDocumentJson)->Unit(benchmark::kMillisecond);
BENCHMARK(svgWithKeptDocument)->Unit(benchmark::kMillisecond);

}  // namespace
