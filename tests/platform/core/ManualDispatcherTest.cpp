/*
 * Drives a task queue by hand: Post only stores a task, and RunPending or RunAll then runs waiting
 * tasks in order inside the call, so their exceptions reach the caller.
 */
#include "platform/core/ManualDispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using platform::ManualDispatcher;

TEST(ManualDispatcher, RunsInPostOrderAndLeavesTasksPostedDuringARunForTheNext)
{
    ManualDispatcher d;
    std::vector<int> log;
    d.Post([&] {
        log.push_back(1);
        d.Post([&] { log.push_back(3); });
    });
    d.Post([&] { log.push_back(2); });
    EXPECT_TRUE(log.empty());  // posting never runs anything
    EXPECT_EQ(d.RunPending(), 2u);
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    EXPECT_EQ(d.Pending(), 1u);
    EXPECT_EQ(d.RunAll(), 1u);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
}

TEST(ManualDispatcher, RunAllIsBoundedForSelfRepostingTasks)
{
    ManualDispatcher d;
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        d.Post(again);
    };
    d.Post(again);
    // The task reposts itself on each run, so the queue never empties; the bound ends the call
    // after 50 runs and leaves the 51st posting waiting.
    EXPECT_EQ(d.RunAll(50), 50u);
    EXPECT_EQ(runs, 50);
    EXPECT_EQ(d.Pending(), 1u);
}

TEST(ManualDispatcher, ATaskThatThrowsReachesTheTestAndTheRestStillWait)
{
    ManualDispatcher d;
    int ran = 0;
    d.Post([] { throw std::runtime_error("boom"); });
    d.Post([&] { ++ran; });
    EXPECT_THROW(d.RunAll(), std::runtime_error);
    // The task that threw has already left the queue, so the next RunAll does not meet it again.
    EXPECT_EQ(d.Pending(), 1u);
    d.RunAll();
    EXPECT_EQ(ran, 1);
}
