// Suites by name and version, counted acquisitions, and the fault switch in front of them.
#include <gtest/gtest.h>

#include "host/runtime/suite_registry.h"

namespace nql::host {
namespace {

struct RegistryTest : ::testing::Test {
    FaultSwitch faults;
    SuiteRegistry registry{faults};
    const int record = 7;
    const void* slot = nullptr;
    void SetUp() override { registry.add({"Test Suite", 2}, &record); }
};

TEST_F(RegistryTest, AcquiresOnlyTheExactNameAndVersion) {
    struct Case {
        const char* name;
        int32_t version;
        NqlResult result;
    };
    const Case cases[] = {{"Test Suite", 2, kNoError},
                          {"Test Suite", 1, kSuiteNotFoundCode},
                          {"Test Suite", 3, kSuiteNotFoundCode},
                          {"test suite", 2, kSuiteNotFoundCode},
                          {"Other Suite", 2, kSuiteNotFoundCode}};
    for (const Case& c : cases) {
        slot = nullptr;
        EXPECT_EQ(registry.acquire(c.name, c.version, &slot), c.result) << c.name << c.version;
        EXPECT_EQ(slot, c.result == kNoError ? &record : nullptr) << c.name << c.version;
    }
    EXPECT_EQ(registry.acquire(nullptr, 2, &slot), kBadParameterCode);
    EXPECT_EQ(registry.acquire("Test Suite", 2, nullptr), kBadParameterCode);
}

TEST_F(RegistryTest, CountsAcquisitionsUntilReleased) {
    ASSERT_EQ(registry.acquire("Test Suite", 2, &slot), kNoError);
    ASSERT_EQ(registry.acquire("Test Suite", 2, &slot), kNoError);
    EXPECT_EQ(registry.outstanding(), 2);
    EXPECT_EQ(registry.release("Test Suite", 2), kNoError);
    EXPECT_EQ(registry.release("Test Suite", 2), kNoError);
    EXPECT_EQ(registry.outstanding(), 0);
    EXPECT_EQ(registry.acquisitions(), 2);
    EXPECT_EQ(registry.release("Test Suite", 2), kNotReleasedCode);
}

TEST_F(RegistryTest, FailedAcquisitionLeavesTheSlotAsItWas) {
    slot = &faults;
    faults.arm("acquire Test Suite", kHostOutOfMemory);
    EXPECT_EQ(registry.acquire("Test Suite", 2, &slot), kHostOutOfMemory);
    EXPECT_EQ(slot, &faults);
    EXPECT_EQ(registry.outstanding(), 0);
}

TEST(FaultSwitchTest, FailsTheNthCallOrEveryCall) {
    FaultSwitch faults;
    faults.arm("op", 42, 3);
    std::vector<NqlResult> seen;
    for (int i = 0; i < 5; ++i) seen.push_back(faults.check("op"));
    EXPECT_EQ(seen, (std::vector<NqlResult>{0, 0, 42, 0, 0}));
    EXPECT_EQ(faults.check("other"), kNoError);

    faults.arm("op", 43);
    EXPECT_EQ(faults.check("op"), 43);
    EXPECT_EQ(faults.check("op"), 43);
    faults.disarmAll();
    EXPECT_EQ(faults.check("op"), kNoError);
}

}  // namespace
}  // namespace nql::host
