// Drawing the largest texture (40 fills of 400-stop gradients) to a 1000 by 1000 PNG with cairo,
// side by side with rsvg-convert drawing our SVG of the same document to the same size. Ours must
// not be slower.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "host/io/svg_export.h"
#include "host/render/cairo_renderer.h"

namespace {

nql::doc::Document largestTexture() {
    nql::doc::Document document(nql::doc::ColorModel::rgb);
    nql::doc::ArtStyle style;
    for (int fill = 0; fill < 40; ++fill) {
        nql::doc::Gradient gradient{"lines", fill % 2 ? nql::doc::GradientType::radial
                                                      : nql::doc::GradientType::linear, {}};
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
    const std::string command = "rsvg-convert -w 1000 -h 1000 -o '" + (kFolder / "rsvg.png").string() +
                                "' '" + (kFolder / "texture.svg").string() + "'";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("rsvg-convert failed");
    }
}

BENCHMARK(cairoPng)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(rsvgConvertPng)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
