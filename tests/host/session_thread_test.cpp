// The session belongs to the thread that made it; commands reach that thread through a queue;
// the session tells its listeners when the document changed.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "host/runtime/command_queue.h"
#include "host/runtime/host_session.h"

namespace nql::host {
namespace {

TEST(SessionThread, OnlyTheThreadThatMadeTheSessionReachesIt) {
    HostSession session;
    EXPECT_EQ(&HostSession::current(), &session);
    bool refused = false;
    std::thread other([&] {
        try {
            HostSession::current();
        } catch (const std::logic_error&) {
            refused = true;
        }
    });
    other.join();
    EXPECT_TRUE(refused);
}

TEST(SessionThread, EveryListenerHearsEachRedrawUntilRemoved) {
    HostSession session;
    int first = 0, second = 0;
    const int id = session.addDocumentListener([&] { ++first; });
    session.addDocumentListener([&] { ++second; });
    session.requestRedraw();
    session.removeDocumentListener(id);
    session.requestRedraw();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(session.redrawCount(), 2);
}

TEST(CommandQueue, RunsCommandsInTheOrderPostedFromAnyThread) {
    CommandQueue queue;
    std::vector<int> order;
    std::thread poster([&] {
        for (int i = 0; i < 3; ++i) queue.post([&order, i] { order.push_back(i); });
    });
    poster.join();
    for (int i = 0; i < 3; ++i) (*queue.take())();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST(CommandQueue, ClosingWakesAWaitingTakerAndRefusesLaterCommands) {
    CommandQueue queue;
    bool took = true;
    std::thread taker([&] { took = queue.take().has_value(); });  // waits: nothing is queued
    queue.close();
    taker.join();  // a close that did not wake it would hang here
    EXPECT_FALSE(took);
    EXPECT_FALSE(queue.post([] {}));
}

TEST(CommandQueue, ClosingDropsWhatIsStillQueued) {
    CommandQueue queue;
    bool ran = false;
    queue.post([&] { ran = true; });
    queue.close();
    EXPECT_FALSE(queue.take());
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace nql::host
