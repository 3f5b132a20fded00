// Turns a working paint style's fill into a line gradient's fill and computes where the paint
// field places it.
#pragma once

#include "shell/api/document_types.h"
#include "texture/line_settings.h"

// Draws, with the random flags on, in the order angle, length, hilite angle, hilite length.
// `baseLength` is the current paint style's gradient length.
FillPlacement prepareGradientFill(PathStyle& style, GradientRef gradient, const LineSettings& line,
                                  float baseLength);
