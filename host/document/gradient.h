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
struct GradientStop {
    float rampPoint = 0;
    float midPoint = 50;
    Color color;
    friend bool operator==(const GradientStop&, const GradientStop&) = default;
};

inline constexpr float minMidPoint = 13;
inline constexpr float maxMidPoint = 87;
inline constexpr float minRampPoint = 0;
inline constexpr float maxRampPoint = 100;

struct Gradient {
    std::string name;
    GradientType type = GradientType::linear;
    std::vector<GradientStop> stops;
    friend bool operator==(const Gradient&, const Gradient&) = default;
};

// The stop as the document keeps it: midpoint and ramp point limited to their ranges.
GradientStop limitedStop(GradientStop stop);

}  // namespace nql::doc
