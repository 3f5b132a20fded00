// Gradients: a type and an ordered list of colour stops. Stops keep the order in which they were
// written (the builders insert them in ramp order); the model does not re-sort them, so indices
// mean what the caller made them mean.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/document/color.h"

namespace nql::doc {

enum class GradientType : uint8_t { linear = 0, radial = 1 };

// Midpoint: where between this stop and the next the colours are half mixed (percent, 13..87).
// Ramp point: the stop's position along the gradient (percent, 0..100).
// Opacity: how much of the colour covers what lies beneath (0..1). The plug-ins' stops carry no
// opacity: a stop a plug-in sets keeps the one of the stop it replaces, and a stop it inserts
// takes the one of the place where it lands (opacityAt).
struct GradientStop {
    float rampPoint = 0;
    float midPoint = 50;
    Color color;
    float opacity = 1;
    friend bool operator==(const GradientStop&, const GradientStop&) = default;
};

inline constexpr float minMidPoint = 13;
inline constexpr float maxMidPoint = 87;
inline constexpr float minRampPoint = 0;
inline constexpr float maxRampPoint = 100;
// Stop indices cross to the plug-ins as 16-bit numbers, so a gradient has no more stops than
// they can name; the readers refuse a longer one rather than hand on part of it.
inline constexpr size_t maxGradientStops = 32767;

struct Gradient {
    std::string name;
    GradientType type = GradientType::linear;
    std::vector<GradientStop> stops;
    friend bool operator==(const Gradient&, const Gradient&) = default;
};

// The stop as the document keeps it: midpoint, ramp point and opacity limited to their ranges.
GradientStop limitedStop(GradientStop stop);

// The opacity a gradient shows at a ramp point, as it is drawn: mixed between the nearest stops
// either side, half way at the midpoint of the one before. Stops are taken in ramp order; before
// the first and after the last the end stop's opacity holds.
float opacityAt(const std::vector<GradientStop>& stops, float rampPoint);
// The same for stops known to be in ramp order, found by halving.
float opacityAtInRampOrder(const std::vector<GradientStop>& stops, float rampPoint);
// Whether no stop lies before one of a lower ramp point.
bool inRampOrder(const std::vector<GradientStop>& stops);

}  // namespace nql::doc
