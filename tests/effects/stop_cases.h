// Cases of one path whose gradient goes through an effect: the gradient, the values set, the
// draws scripted and the stops the new gradient must hold.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/effects/effects_session.h"

namespace nql::testing {

using doc::ColorModel;

struct StopEffectCase {
    const char* name;
    ColorModel model;
    std::vector<doc::GradientStop> source;
    std::function<void(EffectsParams&)> set;
    std::vector<float> draws;
    std::vector<doc::GradientStop> expected;
};

inline void PrintTo(const StopEffectCase& c, std::ostream* out) {
    *out << c.name;
}

// A stop of the colour at each end, midpoints as given.
std::vector<doc::GradientStop> ends(doc::Color color, float midPoint = 30);
// The colours spread evenly from 0 to 100.
std::vector<doc::GradientStop> spread(std::vector<doc::Color> colors, float midPoint = 30);
std::vector<float> repeated(size_t count, float draw = 0.5f);
std::vector<float> times(int count, std::vector<float> draws);
// Draw lists one after the other.
std::vector<float> joined(std::vector<std::vector<float>> parts);

doc::Color rgb(float r, float g, float b);
doc::Color cmyk(float c, float m, float y, float k);
doc::Color gray(float level);
doc::Color ink(float tint);

// Sets the effect, then whatever else the case needs.
std::function<void(EffectsParams&)> effect(int32_t code,
                                           std::function<void(EffectsParams&)> more = {});

// Runs the case through "AI Go" and checks the draws made and the stops written.
void runStopCase(const StopEffectCase& c);

}  // namespace nql::testing
