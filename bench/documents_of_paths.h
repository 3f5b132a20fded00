// A document of `count` selected paths, each filled with a ten-stop gradient of its own: the
// documents the effects and file benchmarks measure.
#pragma once

#include <cstdint>

#include "host/document/document.h"
#include "host/document/shapes.h"

namespace nql::bench {

inline doc::Document documentOfPaths(int64_t count) {
    doc::Document document(doc::ColorModel::rgb);
    for (int64_t i = 0; i < count; ++i) {
        doc::Gradient gradient{"Ten stops", doc::GradientType::linear, {}};
        for (int k = 0; k < 10; ++k) {
            const float shade = static_cast<float>(k) / 9.0f;
            gradient.stops.push_back({shade * 100, 50, doc::RgbColor{shade, 0.5f, 1 - shade}});
        }
        doc::GradientFill fill;
        fill.gradient = document.addGradient(std::move(gradient)).value();
        fill.length = 100;
        doc::Path path;
        path.segments = doc::rectangleOutline({static_cast<float>(i), 0}, 10, 10);
        path.closed = true;
        path.selected = true;
        path.style.fill = {true, fill};
        (void)document.addPath(std::move(path));
    }
    return document;
}

}  // namespace nql::bench
