#include "platform/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Connection;
using platform::Event;
using platform::ScopedConnection;

TEST(Event, HandlersRunInConnectionOrderWithReferenceArguments)
{
    Event<int&, const std::string&> ev;
    std::vector<std::string> log;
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
    Connection second;
    ev.Connect([&] {
        calls.push_back(1);
        second.Disconnect();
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
