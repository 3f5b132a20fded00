// The stop operation of the stops popup: it changes the four working stops before the line
// gradients are built. Each stop is treated by its own colour kind.
#pragma once

#include <cstdint>

#include "texture/line_gradient.h"

void applyStopOperation(int32_t stopsMode, WorkingStops& stops);
