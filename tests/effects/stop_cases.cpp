/*
 * Builds the stops, colours and draw lists that the effect tests are written with, and runs one
 * case from start to finish. A case's setter is only stored when the table is built; runStopCase
 * calls it later on the live parameters. The draws are scripted just before the run, and both
 * their use and the resulting stops are checked after it.
 */
#include "tests/effects/stop_cases.h"

namespace nql::testing {

std::vector<doc::GradientStop> ends(doc::Color color, float midPoint) {
    return {{0, midPoint, color}, {100, midPoint, color}};
}

std::vector<doc::GradientStop> spread(std::vector<doc::Color> colors, float midPoint) {
    std::vector<doc::GradientStop> stops;
    for (size_t i = 0; i < colors.size(); ++i) {
        // Dividing by the last index puts the final colour exactly at 100, so at least two colours
        // are needed.
        const float position =
            100.0f * static_cast<float>(i) / static_cast<float>(colors.size() - 1);
        stops.push_back({position, midPoint, colors[i]});
    }
    return stops;
}

std::vector<float> repeated(size_t count, float draw) {
    return std::vector<float>(count, draw);
}

std::vector<float> times(int count, std::vector<float> draws) {
    std::vector<float> all;
    for (int i = 0; i < count; ++i) all.insert(all.end(), draws.begin(), draws.end());
    return all;
}

std::vector<float> joined(std::vector<std::vector<float>> parts) {
    std::vector<float> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

doc::Color rgb(float r, float g, float b) {
    return doc::RgbColor{r, g, b};
}
doc::Color cmyk(float c, float m, float y, float k) {
    return doc::CmykColor{c, m, y, k};
}
doc::Color gray(float level) {
    return doc::GrayColor{level};
}
doc::Color ink(float tint) {
    return doc::CustomColor{"Spot orange", tint};
}

std::function<void(EffectsParams&)> effect(int32_t code, std::function<void(EffectsParams&)> more) {
    return [code, more](EffectsParams& p) {
        p.effect = code;
        if (more) more(p);
    };
}

void runStopCase(const StopEffectCase& c) {
    EffectsSession s(c.model);
    const auto art = s.addGradientPath(s.addGradient(c.source));
    // A reference, so what the setter writes is what the run reads.
    EffectsParams& p = s.acceptDialog();
    c.set(p);
    s.script(c.draws);
    ASSERT_EQ(s.go(), kNoError);
    s.expectAllDrawsMade();
    expectStops(s.stopsOf(art), c.expected);
}

}  // namespace nql::testing
