// The online windows on a channel that answers at the wire time of a 1200 bit/s loop, measured on the
// fake clock: the table reads at the modelled rate without keeping the loop busy, a device that falls
// silent stops the reading with the communication error, and a window closed while an answer is on
// the wire is left alone by it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "OnlineSessionRig.h"
#include "frame/host/HartChannel.h"
#include "frame/host/TransactionLog.h"
#include "platform/core/ManualDispatcher.h"
#include "platform/core/VbConv.h"
#include "platform/forms/CheckBox.h"
#include "runtime/DTMContext.h"
#include "runtime/Dictionary.h"
#include "tolvane/online/ctlTrendChart.h"
#include "tolvane/online/measured_values.h"
#include "tolvane/online/measured_values2.h"

namespace {

using namespace onlinetest;
using tolvane::measured_values;
using tolvane::measured_values2;

// The device refuses every read with a response code, answers it busy, or stays silent.
struct ReadFault {
    const char* name;
    frame::SimFault fault;
};
const ReadFault kReadFaults[] = {{"refused", {frame::SimFaultKind::CommandError, 128, -1}},
                                 {"busy", {frame::SimFaultKind::Busy, 128, -1}},
                                 {"silent", {frame::SimFaultKind::NoAnswer, -1, -1}}};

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


    static std::string CommonText(const std::string& key)
    {
        return platform::CStr(Session().Context().Dictionary().GetText("common_use", key, "text"));
    }

    static std::vector<std::string> Prompts()
    {
        std::vector<std::string> prompts;
        for (const auto& call : Session().Messages().calls) prompts.push_back(call.prompt);
        Session().Messages().calls.clear();
        return prompts;
    }

    // No request goes out any more.
    static bool Quiet()
    {
        Pass(3000);
        const testsupport::LogMark settled = Session().MarkLog();
        Pass(3000);
        return settled.Count("TX ") == 0 && !Channel().OnTheWire();
    }

    static size_t Lines(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return static_cast<size_t>(std::count(std::istreambuf_iterator<char>(in), {}, '\n'));
    }

    static size_t Points(measured_values& trend) { return trend.Trend().Series(0).Points().size(); }

    // A trend of flow velocity and conductivity writing its data file, started.
    static void StartTrend(measured_values& trend, const std::filesystem::path& file)
    {
        Session().Set("GRAF_SELECTION_1", platform::Variant(int16_t{1}));
        Session().Set("GRAF_SELECTION_2", platform::Variant(int16_t{9}));
        Session().Set("PathToMeasuredValueFile", platform::Variant(file.string()));
        trend.Controls().Get<platform::CheckBox>("chkAddValuesToFile").SetValue(platform::vbChecked);
        trend.cmdStartStop_Click();
        ASSERT_TRUE(trend.Reading());
    }

    static std::string StartCaption()
    {
        return platform::CStr(
            Session().Context().Dictionary().GetText("keys", "ctlDTMArchive_cmdStart", "text"));
    }
};

TEST_F(PacedReading, TheTableReadsAtTheModelledRateWithoutKeepingTheLoopBusy)
{
    OpenWindow<measured_values2> table;
    ASSERT_TRUE(table.initialised);
    Pass(2000);  // the first cycle
    const testsupport::LogMark before = Session().MarkLog();
    const double wireBefore = Channel().TotalWireTime().Milliseconds();
    const size_t mostTasks = Pass(10000);
    const size_t requests = before.Count("TX ");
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
    const testsupport::LogMark stopped = Session().MarkLog();
    Pass(5000);
    EXPECT_EQ(stopped.Count("TX "), 0u) << "the reading stopped";
    EXPECT_FALSE(Channel().OnTheWire());
}

TEST_F(PacedReading, AWindowClosedWhileAnAnswerIsOnTheWireIsLeftAloneByIt)
{
    {
        OpenWindow<measured_values2> table;
        Pass(1500);
        ASSERT_TRUE(Channel().OnTheWire());
    }
    const testsupport::LogMark released = Session().MarkLog();
    Pass(3000);
    EXPECT_LE(released.Count("TX "), 1u) << "the released window starts nothing more";
    EXPECT_FALSE(Channel().OnTheWire()) << "no answer and no timer left behind";
    EXPECT_TRUE(Session().Messages().calls.empty());
    // The channel and the DTM go on: the next window reads.
    OpenWindow<measured_values2> again;
    Pass(3000);
    EXPECT_GT(released.Count("TX "), 1u);
    EXPECT_TRUE(Session().Messages().calls.empty());
}

// A read the device refuses, answers busy (after the repeats the runtime allows) or leaves unanswered
// is no reading: the trend, started after a good run with the device failing from then on, draws
// nothing and writes no line for it, tells the error once and offers Start again.
TEST_F(PacedReading, TheTrendTakesNoFailedReadForAReading)
{
    const std::filesystem::path file = TestFolder() / "trend_faults.csv";
    for (const ReadFault& c : kReadFaults) {
        SCOPED_TRACE(c.name);
        Session().Device().ClearFaults();
        OpenWindow<measured_values> trend;
        StartTrend(*trend.window, file);
        Pass(2000);
        ASSERT_GT(Points(*trend.window), 0u) << "good readings first";
        trend.window->cmdStartStop_Click();
        Pass(1000);
        const size_t points = Points(*trend.window);
        Session().Device().AddFault(c.fault);
        trend.window->cmdStartStop_Click();
        Pass(5000);
        const auto prompts = Prompts();
        const size_t drawn = Points(*trend.window) - points;
        const long lines = static_cast<long>(Lines(file)) - 2;  // after the header and its empty line
        std::cout << "[ faults   ] trend, " << c.name << ": " << prompts.size() << " message(s), " << drawn
                  << " point(s) drawn, " << lines << " line(s) written\n";
        EXPECT_EQ(prompts, std::vector<std::string>{CommonText("error_during_communication")});
        EXPECT_EQ(drawn, 0u);
        EXPECT_EQ(lines, 0);
        EXPECT_FALSE(trend.window->Reading());
        EXPECT_EQ(trend.window->Controls().Get<platform::Control>("cmdStartStop").Caption(), StartCaption());
        EXPECT_TRUE(Quiet()) << "the reading has stopped";
        EXPECT_TRUE(Prompts().empty());
    }
    Session().Device().ClearFaults();
}

// The table tells a refused, busy or unanswered read once and stops reading, in its first cycle
// (the units) and in the cycles after.
TEST_F(PacedReading, TheTableStopsAtAFailedReadWithOneMessage)
{
    for (const bool firstCycle : {true, false}) {
        for (const ReadFault& c : kReadFaults) {
            SCOPED_TRACE(std::string(c.name) + (firstCycle ? ", first cycle" : ", later cycle"));
            Session().Device().ClearFaults();
            if (firstCycle) Session().Device().AddFault(c.fault);
            OpenWindow<measured_values2> table;
            for (int i = 0; i < 20 && table.window->FirstCycle() && !firstCycle; ++i) Pass(500);
            if (!firstCycle) {
                ASSERT_FALSE(table.window->FirstCycle());
                ASSERT_TRUE(Prompts().empty());
                Session().Device().AddFault(c.fault);
            }
            // Every request of the cycle is tried, a busy one with the data model's repeats: at the
            // pace of the wire a busy cycle takes most of a minute.
            int seconds = 0;
            while (Session().Messages().calls.empty() && seconds < 120) {
                Pass(1000);
                ++seconds;
            }
            const auto prompts = Prompts();
            std::cout << "[ faults   ] table, " << c.name << (firstCycle ? " from the start: " : " later: ")
                      << prompts.size() << " message(s) after " << seconds << " s\n";
            EXPECT_EQ(prompts, std::vector<std::string>{CommonText("error_during_communication")});
            EXPECT_TRUE(Quiet()) << "the reading has stopped";
            EXPECT_TRUE(Prompts().empty());
        }
    }
    Session().Device().ClearFaults();
}

// Disconnecting the device is what the user chose, not a fault: the reading ends without a message,
// and the trend offers Start again, which connects and reads. A link that breaks is still told.
TEST_F(PacedReading, ADisconnectTheUserAskedForEndsTheReadingQuietly)
{
    const std::filesystem::path file = TestFolder() / "trend_disconnect.csv";
    {
        OpenWindow<measured_values> trend;
        StartTrend(*trend.window, file);
        Pass(2000);
        ASSERT_TRUE(Channel().RequestLink(false));
        Pass(3000);
        EXPECT_TRUE(Prompts().empty());
        EXPECT_FALSE(trend.window->Reading());
        EXPECT_EQ(trend.window->Controls().Get<platform::Control>("cmdStartStop").Caption(), StartCaption());
        EXPECT_TRUE(Quiet());
        const size_t points = Points(*trend.window);
        trend.window->cmdStartStop_Click();
        Pass(3000);
        EXPECT_GT(Points(*trend.window), points) << "Start reads again";
        trend.window->cmdStartStop_Click();
        Pass(1000);
    }
    {
        OpenWindow<measured_values2> table;
        Pass(3000);
        ASSERT_TRUE(Channel().RequestLink(false));
        Pass(3000);
        EXPECT_TRUE(Prompts().empty());
        EXPECT_TRUE(Quiet());
    }
    {
        OpenWindow<measured_values2> table;
        Pass(3000);
        ASSERT_TRUE(Channel().Abort());
        Pass(3000);
        EXPECT_EQ(Prompts(), std::vector<std::string>{CommonText("error_during_communication")})
            << "a broken link is no choice of the user";
        EXPECT_TRUE(Quiet());
    }
    EXPECT_TRUE(Prompts().empty());
    // The session's link as the other tests find it.
    ASSERT_TRUE(Channel().RequestLink(true));
    Pass(2000);
    EXPECT_TRUE(Prompts().empty());
}

}  // namespace
