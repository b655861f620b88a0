// The online windows on a channel that answers at the wire time of a 1200 bit/s loop, measured on the
// fake clock: the table reads at the modelled rate without keeping the loop busy, a device that falls
// silent stops the reading with the communication error, and a window closed while an answer is on
// the wire is left alone by it.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "OnlineSessionRig.h"
#include "frame/host/HartChannel.h"
#include "frame/host/TransactionLog.h"
#include "platform/core/ManualDispatcher.h"
#include "platform/core/VbConv.h"
#include "runtime/DTMContext.h"
#include "runtime/Dictionary.h"
#include "tolvane/online/measured_values2.h"

namespace {

using namespace onlinetest;
using tolvane::measured_values2;

class PacedReading : public OnlineTest {
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        Channel().PaceWith(Session().InstalledServices().timers);
    }
    void TearDown() override
    {
        // Whatever is still on the wire ends before the shared session answers at once again.
        for (int i = 0; i < 100 && Channel().OnTheWire(); ++i) Pass(100);
        EXPECT_FALSE(Channel().OnTheWire());
        Channel().PaceWith(nullptr);
        OnlineTest::TearDown();
    }

    static frame::HartChannel& Channel() { return *Session().Frame().Channel(); }
    static platform::ManualDispatcher& Dispatcher()
    {
        return static_cast<platform::ManualDispatcher&>(*Session().InstalledServices().dispatcher);
    }

    // Time passes as on an event loop that wakes every 10 ms and runs what was posted meanwhile;
    // returns the most tasks one wake-up ran.
    static size_t Pass(int64_t milliseconds)
    {
        size_t most = 0;
        for (int64_t t = 0; t < milliseconds; t += 10) {
            Session().Clock().Advance(10);
            most = std::max(most, Dispatcher().RunAll());
        }
        return most;
    }

    static size_t Requests()
    {
        const auto& lines = Channel().Log()->Lines();
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(),
                                                 [](const std::string& l) { return l.starts_with("TX "); }));
    }

    static std::string CommonText(const std::string& key)
    {
        return platform::CStr(Session().Context().Dictionary().GetText("common_use", key, "text"));
    }
};

TEST_F(PacedReading, TheTableReadsAtTheModelledRateWithoutKeepingTheLoopBusy)
{
    OpenWindow<measured_values2> table;
    ASSERT_TRUE(table.initialised);
    Pass(2000);  // the first cycle
    const size_t requestsBefore = Requests();
    const double wireBefore = Channel().TotalWireTime().Milliseconds();
    const size_t mostTasks = Pass(10000);
    const size_t requests = Requests() - requestsBefore;
    const double wire = Channel().TotalWireTime().Milliseconds() - wireBefore;
    std::cout << "[ rate     ] measured-value table: " << requests << " transactions in 10 s of wire time "
              << wire / 1000.0 << " s\n";
    ASSERT_GT(requests, 0u);
    const double each = wire / static_cast<double>(requests);
    // The wire is never idle for more than the loop's wake-ups, and no answer comes early.
    EXPECT_LE(wire, 10000.0 + each) << "answers before their wire time was over";
    EXPECT_GE(wire, 10000.0 - static_cast<double>(requests + 2) * 20.0 - each) << "the wire stood idle";
    EXPECT_LT(mostTasks, 50u) << "a wake-up of the loop runs a handful of tasks, not a busy loop";
    EXPECT_TRUE(Session().Messages().calls.empty());
}

TEST_F(PacedReading, ADeviceThatFallsSilentStopsTheReadingWithTheCommunicationError)
{
    OpenWindow<measured_values2> table;
    Pass(3000);
    ASSERT_TRUE(Session().Messages().calls.empty());
    Session().Device().AddFault({frame::SimFaultKind::NoAnswer, -1, -1});
    Pass(15000);
    ASSERT_EQ(Session().Messages().calls.size(), 1u) << "one message, not a hang";
    EXPECT_EQ(Session().Messages().calls[0].prompt, CommonText("error_during_communication"));
    const size_t requests = Requests();
    Pass(5000);
    EXPECT_EQ(Requests(), requests) << "the reading stopped";
    EXPECT_FALSE(Channel().OnTheWire());
}

TEST_F(PacedReading, AWindowClosedWhileAnAnswerIsOnTheWireIsLeftAloneByIt)
{
    {
        OpenWindow<measured_values2> table;
        Pass(1500);
        ASSERT_TRUE(Channel().OnTheWire());
    }
    const size_t requests = Requests();
    Pass(3000);
    EXPECT_LE(Requests(), requests + 1) << "the released window starts nothing more";
    EXPECT_FALSE(Channel().OnTheWire()) << "no answer and no timer left behind";
    EXPECT_TRUE(Session().Messages().calls.empty());
    // The channel and the DTM go on: the next window reads.
    OpenWindow<measured_values2> again;
    Pass(3000);
    EXPECT_GT(Requests(), requests + 1);
    EXPECT_TRUE(Session().Messages().calls.empty());
}

}  // namespace
