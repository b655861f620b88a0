/*
 * Checks a timer and a date clock that run on simulated time, so no test really waits. Advance
 * moves the ticks and fires the timers that fall due on the way, while a fake sleep moves the
 * ticks alone. The fixture shares one clock between its timers and logs the tick at which each
 * event arrives.
 */
#include "platform/core/FakeTimer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/FakeSleep.h"

using platform::FakeClock;
using platform::FakeTimer;

namespace {

struct Fixture : ::testing::Test {
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::vector<int64_t> fired;  // tick of each Timer event

    std::unique_ptr<FakeTimer> Make(int interval)
    {
        auto t = std::make_unique<FakeTimer>(clock);
        t->SetInterval(interval);
        // The handler keeps a pointer to the fixture, so a timer must not fire after the fixture
        // is gone; the tests hold theirs in locals.
        t->Timer.Connect([this] { fired.push_back(clock->TickMs()); });
        return t;
    }
};

}  // namespace

using FakeTimerTest = Fixture;

TEST_F(FakeTimerTest, FiresEveryIntervalAtItsDueTime)
{
    auto t = Make(100);
    EXPECT_TRUE(t->Enabled());  // VB default
    clock->Advance(350);
    // Each handler reads its own due time, not 350, so the clock has to stop at every due tick on
    // its way.
    EXPECT_EQ(fired, (std::vector<int64_t>{100, 200, 300}));
    EXPECT_EQ(clock->TickMs(), 350);
}

TEST_F(FakeTimerTest, IntervalZeroNeverFires)
{
    auto t = Make(0);
    clock->Advance(100000);
    EXPECT_TRUE(fired.empty());
    t->SetInterval(-5);
    // A negative interval is stored as 0 and so also never fires.
    EXPECT_EQ(t->Interval(), 0);
    clock->Advance(100000);
    EXPECT_TRUE(fired.empty());
}

TEST_F(FakeTimerTest, EnablingARunningTimerDoesNotRestartIt)
{
    auto t = Make(1000);
    clock->Advance(600);
    // Comes 600 ticks into the countdown. A restart here would move the event from 1000 to 1600.
    t->SetEnabled(true);
    clock->Advance(400);
    EXPECT_EQ(fired, (std::vector<int64_t>{1000}));
}

TEST_F(FakeTimerTest, DisableThenEnableAndNewIntervalRestartTheCountdown)
{
    auto t = Make(1000);
    clock->Advance(600);
    t->SetEnabled(false);
    clock->Advance(5000);
    EXPECT_TRUE(fired.empty());
    t->SetEnabled(true);  // at 5600
    clock->Advance(999);
    EXPECT_TRUE(fired.empty());
    clock->Advance(1);
    // Enabling at 5600 starts a full interval, 5600 + 1000 = 6600; the 600 ticks run before the
    // stop do not count.
    EXPECT_EQ(fired, (std::vector<int64_t>{6600}));
    clock->Advance(500);
    t->SetInterval(200);  // at 7100
    clock->Advance(200);
    // The old interval would have fired at 7600; the new one counts from the change, 7100 + 200.
    EXPECT_EQ(fired.back(), 7300);
}

TEST_F(FakeTimerTest, SeveralTimersFireInTimeOrderAndAHandlerMayStopOrDestroyItsTimer)
{
    auto blink = Make(300);
    auto once = std::make_unique<FakeTimer>(clock);
    once->SetInterval(500);
    std::vector<std::string> order;
    blink->Timer.Connect([&] { order.push_back("blink"); });
    once->Timer.Connect([&] {
        order.push_back("once");
        once.reset();  // a page releasing its timer from the event
    });
    clock->Advance(1000);
    // One timer is due at 300, 600 and 900, the other at 500, which places it second.
    EXPECT_EQ(order, (std::vector<std::string>{"blink", "once", "blink", "blink"}));
    EXPECT_EQ(once, nullptr);

    blink->Timer.Connect([&] { blink->SetEnabled(false); });
    clock->Advance(1000);
    // Three events came before tick 1000. The one at 1200 is the fourth, and its handler stops the
    // timer, so 1500 and 1800 bring none.
    EXPECT_EQ(blink->FireCount(), 4);
}

TEST_F(FakeTimerTest, SleepMovesTimeWithoutFiringThenAnOverdueTimerFiresOnce)
{
    auto t = Make(200);
    platform::FakeSleep sleep(clock);
    sleep.Sleep(1000);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(clock->TickMs(), 1000);
    // Moves no time but lets overdue timers fire. Five intervals have passed, yet only one event
    // comes, at the current tick.
    clock->Advance(0);
    EXPECT_EQ(fired, (std::vector<int64_t>{1000}));
    clock->Advance(200);
    EXPECT_EQ(fired, (std::vector<int64_t>{1000, 1200}));
    EXPECT_EQ(sleep.calls, (std::vector<int>{1000}));
}

TEST(FakeClock, NowTodayAndTimerFollowTheTicks)
{
    FakeClock clock;  // 2024-01-15 10:00:00
    EXPECT_DOUBLE_EQ(clock.Today(), 45306.0);
    // Timer counts seconds since midnight: 10 hours are 36000, and the 90 minutes and 500 ms below
    // make it 41400.5.
    EXPECT_FLOAT_EQ(clock.Timer(), 36000.0f);
    clock.Advance(90 * 60 * 1000 + 500);
    EXPECT_FLOAT_EQ(clock.Timer(), 41400.5f);
    EXPECT_NEAR(clock.Now(), 45306.0 + 41400.5 / 86400.0, 1e-9);
    clock.Advance(14 * 3600 * 1000);  // past midnight
    EXPECT_DOUBLE_EQ(clock.Today(), 45307.0);
    // 41400.5 + 50400 is 91800.5; less the 86400 seconds of a day, 5400.5 remain on the next day.
    EXPECT_FLOAT_EQ(clock.Timer(), 5400.5f);
    clock.SetNow(45000.5);
    EXPECT_DOUBLE_EQ(clock.Now(), 45000.5);
    // The fraction of the date value is the part of the day gone by, so .5 is noon, or 43200
    // seconds.
    EXPECT_FLOAT_EQ(clock.Timer(), 43200.0f);
}
