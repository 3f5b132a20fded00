// The line gradient builder: a new gradient whose stops alternate between a start and an end
// colour in bands spread over the stop range, or a jittered copy of the source gradient.
#pragma once

#include <cstdint>

#include "shell/api/document_types.h"
#include "shell/api/result_codes.h"
#include "texture/line_settings.h"
#include "texture/stop_colour.h"

// The four stops that give the two line gradients their colours, read from the source gradient
// at the start of a run.
struct WorkingStops {
    GradientStop firstStop1, lastStop1;  // line gradient 1
    GradientStop firstStop2, lastStop2;  // line gradient 2
};

// How the overlay counter of the lines moves: gradient 1 counts only the passes that create/skip
// lets through, gradient 2 counts every pass.
enum class PassCounting { passesLetThrough, everyPass };

// Orders the stop range and computes the first interval. False when the range has fewer than two
// positions or the interval is not a finite number: the run then stops quietly.
bool prepareSpacing(LineSettings& line);

// Reads the source gradient's stop count and its first and last stop into all four working stops.
NqlResult readWorkingStops(GradientRef source, WorkingStops& stops, int16_t& count);

NqlResult buildLineGradient(const LineSettings& line, const GradientStop& startStop,
                            const GradientStop& endStop, const OverlayColour& overlay,
                            PassCounting counting, GradientRef* gradient);
// The source-copy mode: every stop of the source, the inner ones jittered. It reads the working
// stops again, which undoes the stop operation for the rest of the run.
NqlResult buildFromSource(const LineSettings& line, GradientRef source, WorkingStops& stops,
                          GradientRef* gradient);
NqlResult setLineGradientType(GradientRef gradient, int32_t gradientType);
