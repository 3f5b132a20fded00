// The overlay colour of a line gradient, chosen by the overlay popup from the source's first
// and last stop (A and B). The kind of A decides which values are written.
#pragma once

#include <cstdint>

#include "shell/api/document_types.h"
#include "texture/stop_colour.h"

void chooseOverlayColour(int32_t choice, const GradientStop& first, const GradientStop& last,
                         OverlayColour& colour);
