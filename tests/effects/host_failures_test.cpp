// Which host failures end an engine run and which it passes over: building the new gradient and
// every stop operation end it; Lines, the new stops of a colour family, fill finishing and the
// copy of a skipped Zap stop do not look at their codes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/effects/effects_session.h"

namespace nql::testing {
namespace {

struct FailureCase {
    const char* name;
    std::function<void(EffectsParams&)> set;
    int stops;                  // of each path's gradient
    host::FaultName operation;  // the host operation that fails
    int nth;                    // its call, counted from the start of the run
    bool endsTheRun;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class HostFailure : public ::testing::TestWithParam<FailureCase> {};

// Two paths: the one listed last is visited first and meets the failure; whether the other one
// still gets a new gradient tells whether the run went on.
TEST_P(HostFailure, EndsTheRunOnlyWhereItsCodeIsExamined) {
    const FailureCase& c = GetParam();
    EffectsSession s;
    const doc::GradientHandle untouchedGradient = s.addGradient(evenStops(c.stops));
    const auto visitedSecond = s.addGradientPath(untouchedGradient);
    s.addGradientPath(s.addGradient(evenStops(c.stops)));
    EffectsParams& p = s.acceptDialog();
    c.set(p);
    s.session.faults().arm(c.operation, kHostFailureCode, c.nth);
    EXPECT_EQ(s.go(), kNoError);  // "AI Go" is always answered with success
    s.session.faults().disarmAll();
    if (c.endsTheRun) {
        EXPECT_EQ(s.fillOf(visitedSecond).gradient, untouchedGradient);
    } else {
        EXPECT_NE(s.fillOf(visitedSecond).gradient, untouchedGradient);
    }
    EXPECT_EQ(s.globals()->selectedCount, -1);
}

auto withEffect(int32_t code, std::function<void(EffectsParams&)> more = {}) {
    return [code, more](EffectsParams& p) {
        p.effect = code;
        if (more) more(p);
    };
}

// Zap or Invert on four stops with skip 1: the reads are of stops 0, 3, 1 and then 2, the
// skipped one.
auto skippingSecondMiddle(int32_t code) {
    return withEffect(code, [](EffectsParams& p) { p.skipCount = 1; });
}

constexpr const char* kGetStop = "AI Gradient Suite.getStop";
constexpr const char* kSetStop = "AI Gradient Suite.setStop";
constexpr const char* kInsertStop = "AI Gradient Suite.insertStop";

INSTANTIATE_TEST_SUITE_P(
    Operations, HostFailure,
    ::testing::Values(
        FailureCase{"NewGradient", withEffect(kEffectInvert), 3, "AI Gradient Suite.newGradient", 1,
                    true},
        FailureCase{"GetGradientType", withEffect(kEffectInvert), 3,
                    "AI Gradient Suite.getGradientType", 1, true},
        FailureCase{"SetGradientType", withEffect(kEffectInvert), 3,
                    "AI Gradient Suite.setGradientType", 1, true},
        FailureCase{"CountStops", withEffect(kEffectInvert), 3, "AI Gradient Suite.countStops", 1,
                    true},
        FailureCase{"StopRead", withEffect(kEffectInvert), 3, kGetStop, 1, true},
        FailureCase{"EndStopWrite", withEffect(kEffectAverage), 3, kSetStop, 2, true},
        FailureCase{"MiddleStopInsert", withEffect(kEffectShiftStops), 3, kInsertStop, 1, true},
        FailureCase{"SkippedStopCopy", skippingSecondMiddle(kEffectInvert), 4, kGetStop, 4, true},
        FailureCase{"SkippedZapStopCopy", skippingSecondMiddle(kEffectZapStops), 4, kGetStop, 4,
                    false},
        FailureCase{"LinesRead", withEffect(kEffectLines), 3, kGetStop, 1, false},
        FailureCase{"LinesEndWrite", withEffect(kEffectLines), 3, kSetStop, 1, false},
        FailureCase{"LinesBandInsert", withEffect(kEffectLines), 3, kInsertStop, 1, false},
        FailureCase{"FamilyEndWrite",
                    withEffect(kEffectRandomized, [](EffectsParams& p) { p.stopsToAdd = 1; }), 3,
                    kSetStop, 1, false},
        FailureCase{"FamilyStopInsert",
                    withEffect(kEffectRandomized,
                               [](EffectsParams& p) {
                                   p.stopsToAdd = 1;
                                   p.rampGap = 100;  // one new stop, at 100
                               }),
                    3, kInsertStop, 1, false},
        FailureCase{"RecolouredStopRead", withEffect(kEffectRandomized), 3, kGetStop, 2, true},
        FailureCase{"RecolouredEndWrite", withEffect(kEffectRandomized), 3, kSetStop, 1, true},
        FailureCase{"RecolouredMiddleInsert", withEffect(kEffectRandomized), 3, kInsertStop, 1,
                    true},
        FailureCase{"StyleWrite", withEffect(kEffectInvert), 3, "AI Path Style Suite.setPathStyle",
                    1, false},
        FailureCase{"SwatchInsert",
                    withEffect(kEffectInvert, [](EffectsParams& p) { p.useSwatch = 1; }), 3,
                    "AI Swatch List Suite.insertSwatch", 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nql::testing
