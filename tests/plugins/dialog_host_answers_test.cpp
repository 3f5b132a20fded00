// Both filters' dialogs when the host answers a lookup with nothing: no user data for the dialog
// or no dialog for an item. Neither may be dereferenced; a dialog without its block ends at once
// with a failure code, and notifiers without one leave everything as it is.
#include <gtest/gtest.h>

#include <string>

#include "host/dialogs/dialog_driver.h"
#include "host/dialogs/dialog_manager.h"
#include "host/runtime/host_session.h"
#include "shell/api/messages.h"
#include "tests/support/built_plugins.h"

namespace nql::testing {
namespace {

// Presses OK in every dialog it is given and counts them.
class CountingDriver : public host::DialogDriver {
  public:
    int driven = 0;
    void drive(host::DialogManager& manager, host::Dialog& dialog) override {
        ++driven;
        manager.accept(dialog);
    }
};

struct AnswerCase {
    const char* name;
    const char* plugin;
    host::FaultName operation;  // answers nothing on every call
    NqlResult parameters;       // what "AI Get Parameters" answers
    int dialogsDriven;
};

void PrintTo(const AnswerCase& c, std::ostream* out) {
    *out << c.name;
}

class NothingFromTheHost : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(NothingFromTheHost, NeitherCrashesNorPassesForSuccess) {
    const AnswerCase& c = GetParam();
    host::HostSession session;
    const StartedPlugin started = startBuiltPlugin(session, doc::ColorModel::rgb, c.plugin);
    ASSERT_NE(started.filter, nullptr);
    CountingDriver driver;
    session.setDialogDriver(&driver);
    ASSERT_TRUE(session.document().beginTransaction().ok());
    session.faults().arm(c.operation, kHostFailureCode);
    EXPECT_EQ(session.sendFilter(*started.filter, kSelectorGetParameters), c.parameters);
    session.faults().disarmAll();
    session.setDialogDriver(nullptr);
    EXPECT_EQ(driver.driven, c.dialogsDriven);
    EXPECT_EQ(session.suites().outstanding(), 0);
}

constexpr host::FaultName kUserData = "ADM Dialog Suite.getUserData";
constexpr host::FaultName kDialogOfItem = "ADM Item Suite.getDialog";

// Without its block the filter's dialog closes before anyone sees it, and so does the error
// dialog that reports it. Without the dialog of an item the dialog still opens and OK ends it.
INSTANTIATE_TEST_SUITE_P(
    BothFilters, NothingFromTheHost,
    ::testing::Values(
        AnswerCase{"WeftblendWithoutUserData", "QP27_Weftblend.aip", kUserData, kHostFailureCode,
                   0},
        AnswerCase{"RampcraftWithoutUserData", "QP27_Rampcraft.aip", kUserData, kHostFailureCode,
                   0},
        AnswerCase{"WeftblendWithoutItemDialog", "QP27_Weftblend.aip", kDialogOfItem, kNoError, 1},
        AnswerCase{"RampcraftWithoutItemDialog", "QP27_Rampcraft.aip", kDialogOfItem, kNoError, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nql::testing
