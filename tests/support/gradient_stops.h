// Gradient stops and colour channels written briefly, for tests that build and check gradients.
#pragma once

#include <string>
#include <vector>

#include "host/document/document.h"

namespace nql::testing {

doc::GradientStop rgbStop(float rampPoint, float r, float g, float b, float midPoint = 50);
doc::GradientStop cmykStop(float rampPoint, float c, float m, float y, float k,
                           float midPoint = 50);
doc::GradientStop grayStop(float rampPoint, float gray, float midPoint = 50);
doc::GradientStop customStop(float rampPoint, const std::string& ink, float tint);

// The channels of a model colour: gray; red, green, blue; cyan .. black; a custom colour's tint.
std::vector<float> channelsOf(const doc::Color& color);

}  // namespace nql::testing
