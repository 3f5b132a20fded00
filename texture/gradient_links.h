// The gradient link: gradient 2's settings follow gradient 1's, once before the first fill
// repeat and again after every repeat, so the repeated gradient-2 fills can drift.
#pragma once

#include <cstdint>

#include "texture/line_settings.h"
#include "texture/texture_params.h"

void linkBeforeFirstRepeat(const TextureParams& params, const LineSettings& line1,
                           LineSettings& line2);
// `repeat` counts from 0; the changes are for the repeat after it.
void linkAfterRepeat(const TextureParams& params, int32_t repeat, const LineSettings& line1,
                     LineSettings& line2);
