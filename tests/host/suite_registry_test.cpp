// Suites by name and version, counted acquisitions, and the fault switch in front of them.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "host/runtime/suite_registry.h"

namespace nql::host {
namespace {

// Checks how suites are looked up, counted and made to fail on purpose. The fixture puts one
// record in a registry that consults the fault switch before it answers, so a test can arm a fault
// and see what a refused acquisition leaves behind. The switch is declared above the registry
// because members are built in that order and the registry takes it at construction. The later
// tests drive a switch of their own, then the fixed list of operation names that faults may be
// attached to.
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
        // Cleared for each case; otherwise the record from the first, matching row would still be
        // there and a miss could not be told from a hit.
        slot = nullptr;
        EXPECT_EQ(registry.acquire(c.name, c.version, &slot), c.result) << c.name << c.version;
        EXPECT_EQ(slot, c.result == kNoError ? &record : nullptr) << c.name << c.version;
    }
    // A null name and a null slot both come back as a bad parameter, which is a different answer
    // from a suite that is not found.
    EXPECT_EQ(registry.acquire(nullptr, 2, &slot), kBadParameterCode);
    EXPECT_EQ(registry.acquire("Test Suite", 2, nullptr), kBadParameterCode);
}

TEST_F(RegistryTest, CountsAcquisitionsUntilReleased) {
    ASSERT_EQ(registry.acquire("Test Suite", 2, &slot), kNoError);
    ASSERT_EQ(registry.acquire("Test Suite", 2, &slot), kNoError);
    EXPECT_EQ(registry.outstanding(), 2);
    EXPECT_EQ(registry.release("Test Suite", 2), kNoError);
    // Two acquisitions need two releases. outstanding() goes from 2 back to 0, while
    // acquisitions() is a running total and stays at 2, and a third release is refused because
    // nothing is held any more.
    EXPECT_EQ(registry.release("Test Suite", 2), kNoError);
    EXPECT_EQ(registry.outstanding(), 0);
    EXPECT_EQ(registry.acquisitions(), 2);
    EXPECT_EQ(registry.release("Test Suite", 2), kNotReleasedCode);
}

TEST_F(RegistryTest, FailedAcquisitionLeavesTheSlotAsItWas) {
    registry.add(kBlocksSuiteId, &record);
    // Any address that is neither null nor the record will do here: it shows up both a slot that
    // was cleared and one that was filled.
    slot = &faults;
    // The name of an acquire fault is the word "acquire", a space and the suite's name. The armed
    // code itself is what acquire returns, and the failed call is not counted as outstanding.
    faults.arm("acquire SP Blocks Suite", kHostOutOfMemory);
    EXPECT_EQ(registry.acquire(kBlocksSuiteId.name, kBlocksSuiteId.version, &slot),
              kHostOutOfMemory);
    EXPECT_EQ(slot, &faults);
    EXPECT_EQ(registry.outstanding(), 0);
}

TEST(FaultSwitchTest, FailsTheNthCallOrEveryCall) {
    FaultSwitch faults;
    // The last argument picks the call that fails, counted from 1: calls one and two give 0, the
    // third gives 42, and the fourth and fifth give 0 again.
    faults.arm("AI Random Suite.nextRandom", 42, 3);
    std::vector<NqlResult> seen;
    for (int i = 0; i < 5; ++i) seen.push_back(faults.check("AI Random Suite.nextRandom"));
    EXPECT_EQ(seen, (std::vector<NqlResult>{0, 0, 42, 0, 0}));
    EXPECT_EQ(faults.check("AI Real Math Suite.divide"), kNoError);

    // Without a call number the fault answers each call until it is disarmed. Arming the same name
    // again replaces the earlier fault, though that one has already fired.
    faults.arm("AI Random Suite.nextRandom", 43);
    EXPECT_EQ(faults.check("AI Random Suite.nextRandom"), 43);
    EXPECT_EQ(faults.check("AI Random Suite.nextRandom"), 43);
    faults.disarmAll();
    EXPECT_EQ(faults.check("AI Random Suite.nextRandom"), kNoError);
}

// A test can ask how often an operation was called and how often its fault answered.
TEST(FaultSwitchTest, CountsCallsAndFiredFaults) {
    FaultSwitch faults;
    faults.arm("AI Random Suite.nextRandom", 42, 2);
    for (int i = 0; i < 3; ++i) faults.check("AI Random Suite.nextRandom");
    // calls() counts the failing call too: three checks with a fault on the second make 3 calls
    // and 1 fired.
    EXPECT_EQ(faults.calls("AI Random Suite.nextRandom"), 3);
    EXPECT_EQ(faults.fired("AI Random Suite.nextRandom"), 1);
    EXPECT_EQ(faults.calls("AI Real Math Suite.divide"), 0);
    faults.resetCounts();
    EXPECT_EQ(faults.calls("AI Random Suite.nextRandom"), 0);
    EXPECT_EQ(faults.fired("AI Random Suite.nextRandom"), 0);
}

// The names come from the suite records: each suite's acquire and release, and every member of
// every record; a name that none has is refused (written in the code, it does not compile).
TEST(FaultNameTest, ListsEveryOperationOnceAndRefusesAnUnknownName) {
    std::set<std::string> texts;
    for (const FaultName& name : FaultName::all()) {
        // insert() reports false for a text already in the set, so a repeated name fails here, and
        // looking the text up again must lead back to the same name.
        EXPECT_TRUE(texts.insert(name.text()).second) << name.text();
        EXPECT_EQ(FaultName::find(name.text()), name) << name.text();
    }
    EXPECT_EQ(texts.size(), FaultName::count);
    for (const char* listed :
         {"acquire SP Blocks Suite", "release ADM Tracker Suite", "SP Blocks Suite.allocateBlock",
          "AI Undo Suite.undoFilterChanges", "ADM Entry Suite.setText"}) {
        EXPECT_TRUE(texts.count(listed)) << listed;
    }
    // Near misses: an operation without its suite, a member that no record has, a suite that has
    // no fault names, a suite without a member, an empty member and an empty text. find() answers
    // these with nullopt, named() by throwing.
    for (const char* unknown : {"acquireSuite", "AI Gradient Suite.newGradients",
                                "acquire Test Suite", "AI Gradient Suite", "ADM Item Suite.", ""}) {
        EXPECT_EQ(FaultName::find(unknown), std::nullopt) << unknown;
        EXPECT_THROW(FaultName::named(unknown), std::invalid_argument) << unknown;
    }
}

}  // namespace
}  // namespace nql::host
