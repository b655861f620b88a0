/*
 * Checks that an event calls its handlers in order and stays consistent when handlers connect,
 * disconnect, raise again or destroy the event during a broadcast. Connect returns a handle that
 * can remove its handler, and the scoped form does so at the end of its block. The later tests
 * follow lifetimes: handles that outlive their event, and captured objects that must be freed when
 * a handler is dropped.
 */
#include "platform/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using platform::Connection;
using platform::Event;
using platform::ScopedConnection;

TEST(Event, HandlersRunInConnectionOrderWithReferenceArguments)
{
    Event<int&, const std::string&> ev;
    std::vector<std::string> log;
    // Both handlers work on the caller's variable: the first sees 1 and makes it 2, the second
    // sees 2 and makes it 20. In the opposite order the result would be 11.
    ev.Connect([&](int& v, const std::string& s) {
        log.push_back("first " + s + std::to_string(v));
        v += 1;
    });
    ev.Connect([&](int& v, const std::string& s) {
        log.push_back("second " + s + std::to_string(v));
        v *= 10;
    });
    int value = 1;
    ev.Raise(value, "x");
    EXPECT_EQ(value, 20);  // the caller sees what the handlers did
    EXPECT_EQ(log, (std::vector<std::string>{"first x1", "second x2"}));
}

TEST(Event, DisconnectDuringRaiseSkipsLaterHandlerAndConnectDuringRaiseWaits)
{
    Event<> ev;
    std::vector<int> calls;
    // Declared before the first handler, which captures it by reference, and filled only when the
    // second handler is connected.
    Connection second;
    ev.Connect([&] {
        calls.push_back(1);
        second.Disconnect();
        // Runs on every raise, so the second raise adds one more handler, which again has to wait
        // and leaves no extra 3 in the log.
        ev.Connect([&] { calls.push_back(3); });
    });
    second = ev.Connect([&] { calls.push_back(2); });
    ev.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1}));
    calls.clear();
    ev.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));  // the new handler joins from the next raise
}

TEST(Event, ReentrantRaiseRunsNestedBroadcastCompletely)
{
    Event<int> ev;
    std::vector<int> calls;
    ev.Connect([&](int depth) {
        calls.push_back(depth * 10 + 1);
        // The depth test ends the recursion. The nested raise logs 11 and 12 before the outer one
        // goes on to its second handler and logs 2.
        if (depth == 0) ev.Raise(1);
    });
    ev.Connect([&](int depth) { calls.push_back(depth * 10 + 2); });
    ev.Raise(0);
    EXPECT_EQ(calls, (std::vector<int>{1, 11, 12, 2}));
}

TEST(Event, SourceDestroyedInsideItsHandlerStopsTheBroadcast)
{
    auto ev = std::make_unique<Event<>>();
    int later = 0;
    // The event dies while its own Raise is still running, so Raise must not touch the object once
    // this handler returns.
    ev->Connect([&] { ev.reset(); });
    ev->Connect([&] { ++later; });
    ev->Raise();
    EXPECT_EQ(later, 0);
}

TEST(Event, ScopedConnectionDisconnectsAndOldHandlesAreHarmless)
{
    Event<> ev;
    int n = 0;
    Connection plain;
    {
        ScopedConnection scoped = ev.Connect([&] { ++n; });
        plain = ev.Connect([&] { ++n; });
        ev.Raise();
        EXPECT_EQ(n, 2);
    }
    ev.Raise();
    // The first raise counted both handlers; the second counts only the plain one, giving 2 + 1 =
    // 3.
    EXPECT_EQ(n, 3);
    EXPECT_EQ(ev.HandlerCount(), 1u);
    plain.Disconnect();
    plain.Disconnect();
    EXPECT_FALSE(plain.Connected());
    {
        Event<> shortLived;
        plain = shortLived.Connect([] {});
    }
    EXPECT_FALSE(plain.Connected());
    plain.Disconnect();  // the event is gone: nothing happens
}

TEST(Event, DisconnectedHandlerReleasesWhatItCapturedAtOnceOrWhenItsOwnCallEnds)
{
    Event<> ev;
    auto captured = std::make_shared<int>(7);
    std::weak_ptr<int> watch = captured;

    // Disconnected from outside: released without waiting for another Connect.
    auto c = ev.Connect([p = captured] { (void)*p; });
    // Drops the test's own share, so the handler's copy alone keeps the object alive and the weak
    // pointer shows when it goes.
    captured.reset();
    c.Disconnect();
    EXPECT_TRUE(watch.expired());

    // Disconnecting itself during its call: the captures live until the call returns.
    captured = std::make_shared<int>(8);
    watch = captured;
    Connection self;
    int seen = 0;
    // The handle is captured by reference because Connect returns it only after the lambda has
    // been built.
    self = ev.Connect([p = captured, &self, &seen] {
        self.Disconnect();
        seen = *p;  // still valid here
    });
    captured.reset();
    ev.Raise();
    EXPECT_EQ(seen, 8);
    EXPECT_TRUE(watch.expired());

    // Dropped by a scoped handle and by DisconnectAll.
    for (int round = 0; round < 2; ++round) {
        captured = std::make_shared<int>(round);
        watch = captured;
        ScopedConnection scoped = ev.Connect([p = captured] { (void)*p; });
        captured.reset();
        // In the second round the scoped handle is destroyed after DisconnectAll has already
        // removed its handler.
        if (round == 0)
            scoped.Disconnect();
        else
            ev.DisconnectAll();
        EXPECT_TRUE(watch.expired()) << round;
    }
}
