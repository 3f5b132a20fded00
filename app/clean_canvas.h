// --new WxH: a clean canvas to run a filter on, holding nothing but its source gradient.
#pragma once

#include <string>
#include <vector>

#include "host/document/document.h"

namespace nql::app {

struct CanvasSize {
    int width = 600, height = 600;  // the texture filter's default shape
};

// "WxH", each side 1..20000; throws UsageError.
CanvasSize canvasSizeOf(const std::string& text);

// An RGB document holding one gradient, the current fill, placed across the canvas's width
// centred on the origin, and one view of the canvas's size there. The gradient is the one
// --gradient names (`gradientOption`), else the built-in document's current one. Warnings about
// the gradient's file are kept in `warnings` when given (applyGradientOption).
doc::Document cleanCanvas(const CanvasSize& size, const std::string& gradientOption,
                          std::vector<std::string>* warnings = nullptr);

}  // namespace nql::app
