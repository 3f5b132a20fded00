// A failed variation of a batch is reported with its worker's reason, which its summary and
// warnings may follow on the error stream.
#include <gtest/gtest.h>

#include "app/batch_page.h"

namespace nql::app {
namespace {

TEST(FailureMessage, IsTheWorkersLastMessageThatIsNoWarning) {
    const struct {
        const char* errors;
        const char* message;
    } cases[] = {
        {"nql: b/003.png: is a folder, not a file to write\n",
         "b/003.png: is a folder, not a file to write"},
        {"nql: Weftblend reported an error: out of range (code 1)\n"
         "Weftblend, seed 3: failed with 'rang'\n"
         "nql: warning: the document holds no gradient for the filter to use\n",
         "Weftblend reported an error: out of range (code 1)"},
        {"nql: warning: only a warning\n", "warning: only a warning"},
        {"Segmentation fault", "Segmentation fault"},
        {"\n\n", "it ended without a word"},
        {"", "it ended without a word"},
    };
    for (const auto& c : cases) EXPECT_EQ(failureMessage(c.errors), c.message) << c.errors;
}

}  // namespace
}  // namespace nql::app
