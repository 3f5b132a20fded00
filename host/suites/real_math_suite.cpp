// "AI Real Math Suite": single-precision arithmetic as the plug-ins expect it.
#include <cmath>
#include <numbers>

#include "host/suites/host_suites.h"
#include "host/suites/suite_call.h"
#include "shell/api/document_suites.h"

namespace nql::host {

namespace {

// A zero divisor, negative zero included, gives 0 instead of infinity or NaN.
float divide(float a, float b) {
    return hostValue("AI Real Math Suite.divide", 0.0f,
                     [&](HostSession&) { return b == 0.0f ? 0.0f : a / b; });
}

// Angle in radians, from -π to π, of the direction from `a` to `b`. From (0, 0) to (1, 1) it is
// about 0.785; equal points give 0.
float pointAngle(const RealPoint* a, const RealPoint* b) {
    return hostValue("AI Real Math Suite.pointAngle", 0.0f, [&](HostSession&) {
        if (a == nullptr || b == nullptr) return 0.0f;
        return std::atan2(b->v - a->v, b->h - a->h);
    });
}

// Multiplies by about 57.2958, so 0.785398 gives roughly 45.
float radiansToDegrees(float radians) {
    return hostValue("AI Real Math Suite.radiansToDegrees", 0.0f,
                     [&](HostSession&) { return radians * (180.0f / std::numbers::pi_v<float>); });
}

const RealMathSuite kRecord{
    .divide = divide,
    .pointAngle = pointAngle,
    .radiansToDegrees = radiansToDegrees,
};

}  // namespace

void addRealMathSuite(SuiteRegistry& registry) {
    registry.add(kRealMathSuiteId, &kRecord);
}

}  // namespace nql::host
