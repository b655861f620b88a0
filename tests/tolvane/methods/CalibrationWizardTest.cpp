// The coil-temperature calibration, the current-output calibration and the current-output trim on
// the uploaded session of the simulated Corvex: each wizard's path through its steps with the
// requests it sends, the running flag held for the whole method, what Cancel gives back, and the
// temporary objects of two open pages.
#include <gtest/gtest.h>
#include <QComboBox>
#include <QImage>
#include <algorithm>
#include <bit>
#include <cstdio>

#include "frame/host/TransactionLog.h"
#include "frame/sim/SimFault.h"
#include "paramix/ctlParameter.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/FakeClock.h"
#include "platform/core/Services.h"
#include "platform/core/VbConv.h"
#include "platform/forms/ComboBox.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/StoredDataSet.h"
#include "tolvane/methods/Calib_Coil_Temp.h"
#include "tolvane/methods/Calib_Curr_out.h"
#include "tolvane/methods/Trim_Curr_Out.h"
#include "tolvane/pagehost/PageHelpers.h"
#include "tolvane/pages/PageSessionRig.h"
#include "tolvane/widgets/ctlVelProgBar.h"
#include "tests/support/TestTmp.h"

namespace methodtest {
namespace {

using pagetest::Session;

// `PlacedPage` is declared in these tests without constructor arguments, so each derived type
// fixes its output in a default constructor.
struct CurrOutA : tolvane::Calib_Curr_out {
    CurrOutA() : Calib_Curr_out(kOutputA) {}
};
struct TrimA : tolvane::Trim_Curr_Out {
    TrimA() : Trim_Curr_Out(kOutputA) {}
};
struct TrimB : tolvane::Trim_Curr_Out {
    TrimB() : Trim_Curr_Out(kOutputB) {}
};

// The session is reached through static functions while `mark_` belongs to each test, so request
// counts are per test but messages, parameters and queued work live in the session. That is why
// tests clear the messages they cause and let the session come to rest after a Cancel.
class CalibrationWizardTest : public pagetest::SessionTest {
protected:
    void SetUp() override
    {
        // The order matters. The base fixture goes first, the clock then jumps 60 s so that waits
        // left over fall due, the session runs until nothing is left (the predicate never holds),
        // and only then is the mark renewed. Renewed earlier, the mark would let that traffic
        // count as the test's own and break the exact comparisons of `Sent`.
        SessionTest::SetUp();
        Clock().Advance(60'000);
        Session().RunUntil([] { return false; });
        mark_.Renew();
    }
    static platform::FakeClock& Clock()
    {
        // The cast is to a reference, so a session running on another kind of clock throws
        // `std::bad_cast` here instead of letting time-dependent tests hang or pass by chance.
        return dynamic_cast<platform::FakeClock&>(*platform::Services::Current().clock);
    }
    static runtime::DTMContext& Context() { return Session().Context(); }
    static bool FlagSet()
    {
        return platform::CBool(Context().Parameters().Item("IsMethodRunning")->GetTransientValue());
    }
    static void Press(tolvane::MethodPage& page, int16_t button)
    {
        // Raises the bar's event directly instead of clicking a widget. The tests pass 0 for back,
        // 1 for next and 2 for cancel. Whether a button is enabled is checked separately through
        // the `Cmd...Enabled` calls.
        page.StepBar()->CmdBtnClick.Raise(button);
    }
    static void Set(const std::string& key, const platform::Variant& value)
    {
        Context().Parameters().Item(key)->LetTransientValue(value);
    }
    static double Value(const std::string& key)
    {
        return platform::CDbl(Context().Parameters().Item(key)->GetTransientValue());
    }
    // The requests sent since the test began (or the last Sent), as "TX <command> <bytes>".
    std::vector<std::string> Sent()
    {
        // Reading consumes: the lines are collected first, then the mark moves to the end of the
        // log, so two calls never return the same request. A bare `Sent()` therefore throws away
        // everything so far, and `Pending` starts again from zero. Requests with other command
        // numbers are left out.
        std::vector<std::string> sent = mark_.Lines({"TX 128 ", "TX 129 "});
        mark_.Renew();
        return sent;
    }
    static size_t Count(const std::vector<std::string>& sent, const std::string& prefix)
    {
        // `rfind` with position 0 can match only at the start of the line, so this is a "starts
        // with" test. A prefix without its data bytes counts every value written to that address.
        return std::count_if(sent.begin(), sent.end(),
                             [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
    }
    // Requests with `prefix` sent since the last Sent.
    size_t Pending(const std::string& prefix) const { return mark_.Count(prefix); }
    // Runs the session until `done`; a loop that keeps the device busy never runs dry.
    static bool RunUntil(const std::function<bool()>& done) { return Session().RunUntil(done); }
    // Lets the device work and the clock run until `done`.
    static void RunFor(const std::function<bool()>& done)
    {
        // Gives up after 40 simulated seconds. Each round first lets the queued work finish, then
        // moves the clock 1000 ms so that the next wait can fall due. Running out of rounds is not
        // reported, so the caller must check the state it waited for.
        for (int second = 0; second < 40 && !done(); ++second) {
            Session().RunUntil([] { return false; });
            Clock().Advance(1000);
        }
    }
    static void Picture(QWidget& host, const std::string& name)
    {
        // A new `QImage` holds undefined pixels, hence the white fill before rendering. Only the
        // saving is checked; what the picture shows is not compared with anything.
        QImage image(host.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        host.render(&image);
        EXPECT_TRUE(image.save(QString::fromStdString(testsupport::TestTmpFile(name))));
    }

    // Set when the fixture is constructed, which is before `SetUp` runs; `SetUp` renews it so that
    // the test starts with an empty list.
    testsupport::LogMark mark_ = Session().MarkLog();
};

// The bytes of a 4-byte float as the device takes it (its memory image, least significant first).
std::string FloatHex(float value)
{
    // For example 0.004f has the bits 0x3B83126F and gives "6F 12 83 3B". The text is always 11
    // characters, which with the terminator fits the 16-byte buffer.
    const auto bits = std::bit_cast<uint32_t>(value);
    char text[16];
    std::snprintf(text, sizeof text, "%02X %02X %02X %02X", bits & 0xFF, (bits >> 8) & 0xFF,
                  (bits >> 16) & 0xFF, bits >> 24);
    return text;
}

// The last four data bytes of a log line.
std::string LastFloat(const std::string& line)
{
    // Four two-digit bytes and three spaces make 11 characters. The result is a float only if the
    // line ends with its data; a shorter line comes back unchanged.
    return line.size() >= 11 ? line.substr(line.size() - 11) : line;
}

// Walks the states 0, 1, 2, 3 and back to 0. `Sent` is called once per step, so each group of
// expectations covers only the requests of that step.
TEST_F(CalibrationWizardTest, CurrentOutputCalibrationRunsItsStepsAndKeepsTheCalibrationFunctionAlive)
{
    pagetest::PlacedPage<CurrOutA> placed;
    ASSERT_TRUE(placed.Init());
    auto& page = *placed.page;
    const std::string point1 = page.Member(0), point2 = page.Member(1);

    Press(page, 1);
    ASSERT_TRUE(RunUntil([&] { return page.MethodState() == 1; }));
    // The whole list is compared, so the keep-alive must not have sent anything by the time state
    // 1 appears.
    EXPECT_EQ(Sent(), std::vector<std::string>{"TX 128 5C 05 1D C0 00"}) << "point 1 read first";
    EXPECT_TRUE(FlagSet());
    // The keep-alive: the point's DAC code read and written to the calibration function, again and again.
    ASSERT_TRUE(RunUntil([&] { return Pending("TX 128 5C 09 05 C1 02") >= 3; }));
    const auto alive = Sent();
    EXPECT_GE(Count(alive, "TX 128 5C 07 1D C0 00"), 3u);
    // No line can match both prefixes, so a sum equal to the list's size proves that nothing but
    // this pair was sent.
    EXPECT_EQ(Count(alive, "TX 128 5C 07 1D C0 00") + Count(alive, "TX 128 5C 09 05 C1 02"), alive.size());
    Picture(placed.host, "calib_curr_out_step1.png");

    Set(point1, platform::Variant(4.1f));  // mA, the unit of Current_Unit
    Press(page, 1);
    // Waiting for the second read of point 2's DAC code means the write of point 1 and the first
    // read of point 2 are already in the log when it is examined. The count of exactly 1 below
    // also shows that the keep-alive does not repeat the write.
    ASSERT_TRUE(RunUntil([&] { return Pending("TX 128 5C 08 1D C0 00") >= 2; }));
    EXPECT_EQ(page.MethodState(), 2);
    const auto written = Sent();
    EXPECT_EQ(Count(written, "TX 128 5C 05 1D C1 04 " + FloatHex(0.0041f)), 1u) << "written in amperes";
    EXPECT_EQ(Count(written, "TX 128 5C 06 1D C0 00"), 1u) << "point 2 read after the write";
    EXPECT_TRUE(FlagSet());

    Set(point2, platform::Variant(20.2f));
    Press(page, 1);
    ASSERT_TRUE(RunUntil([&] { return page.MethodState() == 3; }));
    // Lets work still queued when state 3 appeared reach the log before it is read.
    RunUntil([] { return false; });
    const auto last = Sent();
    // The bytes are compared exactly, so the expected value is worked out in double from 20.2f and
    // narrowed once. The literal 0.0202f could round to a neighbouring float and differ in the
    // last byte.
    EXPECT_EQ(Count(last, "TX 128 5C 06 1D C1 04 " +
                              FloatHex(static_cast<float>(static_cast<double>(20.2f) * 0.001))),
              1u);
    EXPECT_TRUE(FlagSet()) << "held until the method ends";
    EXPECT_TRUE(page.StepBar()->CmdNextEnabled());
    EXPECT_FALSE(page.StepBar()->CmdCancelEnabled());

    // Both the state and the flag must change within this call; the session is not run in between.
    Press(page, 1);
    EXPECT_EQ(page.MethodState(), 0);
    EXPECT_FALSE(FlagSet());
    RunUntil([] { return false; });
    // The mark was last renewed in step 3, so this covers the time from there on as well as the
    // time after the end.
    EXPECT_TRUE(Sent().empty()) << "the keep-alive has ended";
}

// Back from step 2 keeps the claim; the keep-alive follows the step back to point 1.
TEST_F(CalibrationWizardTest, CurrentOutputBackReturnsTheKeepAliveToPointOne)
{
    pagetest::PlacedPage<CurrOutA> placed;
    ASSERT_TRUE(placed.Init());
    auto& page = *placed.page;
    Press(page, 1);
    ASSERT_TRUE(RunUntil([&] { return page.MethodState() == 1; }));
    // Point 1 is left as it was read; the step needs no new entry to go on.
    Press(page, 1);
    ASSERT_TRUE(RunUntil([&] { return Pending("TX 128 5C 08 1D C0 00") >= 1; }));
    Press(page, 0);
    EXPECT_EQ(page.MethodState(), 1);
    EXPECT_TRUE(FlagSet());
    // Drops the requests made before Back, so that the two reads awaited next can only come from
    // the keep-alive after its return.
    Sent();
    ASSERT_TRUE(RunUntil([&] { return Pending("TX 128 5C 07 1D C0 00") >= 2; }));
    // Ends the method before the page is destroyed, so that no keep-alive runs on in the session.
    Press(page, 2);
    RunUntil([] { return false; });
}

// Cancel is pressed in step 1, where the keep-alive is already due to run. State and flag must be
// given back at once, without waiting for the device.
TEST_F(CalibrationWizardTest, CurrentOutputCancelSendsNothingAndEndsTheKeepAlive)
{
    pagetest::PlacedPage<CurrOutA> placed;
    ASSERT_TRUE(placed.Init());
    auto& page = *placed.page;
    Press(page, 1);
    ASSERT_TRUE(RunUntil([&] { return page.MethodState() == 1; }));
    Press(page, 2);
    EXPECT_EQ(page.MethodState(), 0);
    EXPECT_FALSE(FlagSet());
    Sent();
    RunUntil([] { return false; });
    // An exchange already started cannot be called back, so one request is allowed. The second run
    // below must then be empty, which tells that single leftover from a loop that still goes on.
    EXPECT_LE(Sent().size(), 1u) << "only the exchange under way at Cancel";
    RunUntil([] { return false; });
    EXPECT_TRUE(Sent().empty());
}

// Follows the trim through preparation, 4 mA, 20 mA and the final write. The data set holds the
// points in mA while the requests carry amperes, so 4.0 here is matched by `FloatHex(0.004f)`
// there.
TEST_F(CalibrationWizardTest, TrimReadsThePointsWritesDefaultsAndWarmStartsBeforeTheTestCurrent)
{
    pagetest::PlacedPage<TrimA> placed;
    ASSERT_TRUE(placed.Init());
    auto& page = *placed.page;
    const std::string point1 =
        "p23557_32_customer_calibration_point_1/p23557_32_customer_calibration_point_1";
    const std::string point2 =
        "p23558_32_customer_calibration_point_2/p23558_32_customer_calibration_point_2";

    Press(page, 1);
    ASSERT_TRUE(RunUntil([&] { return page.MethodState() == 1; }));
    EXPECT_TRUE(FlagSet());
    EXPECT_DOUBLE_EQ(Value(point1), 4.0);
    EXPECT_DOUBLE_EQ(Value(point2), 20.0);
    RunUntil([&] { return Pending("TX 128 14 14 11") >= 3; });
    auto sent = Sent();
    // Guards the iterator range of six below; the result of the wait before it is not checked.
    ASSERT_GE(sent.size(), 6u);
    // Both points must be read before the defaults are written, or the device's own values would
    // be lost to a later restore. The command 129 request has to come after both writes and before
    // the first test current.
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 6),
              (std::vector<std::string>{"TX 128 5C 05 21 C0 00", "TX 128 5C 06 21 C0 00",
                                        "TX 128 5C 05 21 C1 04 " + FloatHex(0.004f),
                                        "TX 128 5C 06 21 C1 04 " + FloatHex(0.02f), "TX 129 80 00 00 03 00",
                                        "TX 128 14 14 11 C1 04 " + FloatHex(0.004f)}));
    // The first five requests are the two reads, the two writes and the warm start; every one
    // after them must be the 4 mA test current.
    EXPECT_EQ(Count(sent, "TX 128 14 14 11 C1 04 " + FloatHex(0.004f)), sent.size() - 5) << "4 mA held";
    Picture(placed.host, "trim_curr_out_step1.png");

    Set(point1, platform::Variant(4.05f));
    Press(page, 1);
    EXPECT_EQ(page.MethodState(), 2);
    RunUntil([&] { return Pending("TX 128 14 14 11") >= 3; });
    sent = Sent();
    // One 4 mA request may still fall into this interval, hence the allowance of one. An empty
    // list fails too, since `size() - 1` then wraps to the largest `size_t`.
    EXPECT_GE(Count(sent, "TX 128 14 14 11 C1 04 " + FloatHex(0.02f)), sent.size() - 1) << "20 mA held";

    Set(point2, platform::Variant(19.9f));
    Press(page, 1);
    ASSERT_TRUE(RunUntil([&] { return page.MethodState() == 3; }));
    RunUntil([] { return false; });
    sent = Sent();
    // Test-current requests may still precede the final write, so the comparison starts at the
    // write of point 1. It runs to the end of the list, so any request after the warm start fails
    // it.
    const auto first = std::find(sent.begin(), sent.end(), "TX 128 5C 05 21 C1 04 " + FloatHex(0.00405f));
    ASSERT_NE(first, sent.end());
    EXPECT_EQ(
        std::vector<std::string>(first, sent.end()),
        (std::vector<std::string>{"TX 128 5C 05 21 C1 04 " + FloatHex(0.00405f),
                                  "TX 128 5C 06 21 C1 04 " + FloatHex(0.0199f), "TX 129 80 00 00 03 00"}))
        << "the test current is no longer written";
    EXPECT_TRUE(FlagSet());
    Press(page, 1);
    EXPECT_EQ(page.MethodState(), 0);
    EXPECT_FALSE(FlagSet());
}

// The points written back are those the device held, never the data set's stale copies; the page
// does not close and keeps the flag until the device has warm-started.
TEST_F(CalibrationWizardTest, TrimCancelRestoresTheDevicesPointsAndClosingWaitsForIt)
{
    pagetest::PlacedPage<TrimB> placed;
    ASSERT_TRUE(placed.Init());
    auto& page = *placed.page;
    const std::string point1 =
        "p23813_32_customer_calibration_point_1/p23813_32_customer_calibration_point_1";
    // Makes the data set's copy differ from the device's value, so that the restore shows which of
    // the two it used.
    Set(point1, platform::Variant(5.4f));  // stale

    Press(page, 1);
    ASSERT_TRUE(RunUntil([&] { return page.MethodState() == 1; }));
    std::string devicePoint1;
    // Unfiltered lines are needed here, because the device's value is in the answer, taken as the
    // line right after the read request. This must come before `Sent`, which moves the mark past
    // these lines.
    const std::vector<std::string> lines = mark_.Lines();
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i] == "TX 128 5D 05 21 C0 00") devicePoint1 = LastFloat(lines[i + 1]);
    // Preconditions of the test: the answer was found, and it is not the stale 5.4 mA (0.0054 A).
    // Without them the comparison after Cancel would prove nothing.
    ASSERT_FALSE(devicePoint1.empty());
    ASSERT_NE(devicePoint1, FloatHex(0.0054f));
    // The preparation also writes a default to point 1. Dropping its requests makes the first such
    // write found below the one from the restore.
    Sent();

    // Cancel only begins the restore. Until it is over the page refuses release, keeps the flag
    // and blocks Next, so no second trim can start over a half-restored device.
    Press(page, 2);
    EXPECT_TRUE(page.Restoring());
    EXPECT_FALSE(page.PrepareToRelease()) << "closing waits for the restore";
    EXPECT_TRUE(FlagSet());
    EXPECT_FALSE(page.StepBar()->CmdNextEnabled());
    ASSERT_TRUE(RunUntil([&] { return !page.Restoring(); }));
    RunUntil([] { return false; });
    const auto sent = Sent();
    const auto restore = std::find_if(sent.begin(), sent.end(), [](const std::string& s) {
        return s.rfind("TX 128 5D 05 21 C1 04", 0) == 0;
    });
    ASSERT_NE(restore, sent.end());
    EXPECT_EQ(LastFloat(*restore), devicePoint1);
    // The warm start must be the last request, after the points have been written back.
    EXPECT_EQ(sent.back(), "TX 129 80 00 00 03 00");
    EXPECT_EQ(page.MethodState(), 0);
    EXPECT_FALSE(FlagSet());
    EXPECT_TRUE(page.StepBar()->CmdNextEnabled());
    // Leaves no recorded messages behind for tests that expect the list to be empty.
    Session().Messages().calls.clear();
}

// After Cancel a save stores what it would have stored before the trim: no test current, no state the
// device answered meanwhile, the points as the data set had them, the markers and the data state.
TEST_F(CalibrationWizardTest, TrimCancelLeavesTheDataSetAsTheTrimFoundIt)
{
    // Cancel is tried from the 4 mA step and from the 20 mA step, each with a new page.
    for (const int16_t step : {int16_t{1}, int16_t{2}}) {
        SCOPED_TRACE(step);
        pagetest::PlacedPage<TrimA> placed;
        ASSERT_TRUE(placed.Init());
        auto& page = *placed.page;
        // Set before the snapshot, so that a data state changed by the trim and not put back shows
        // up as a difference.
        Set("DataStatus", platform::Variant(int16_t{0}));  // as loaded from the project
        // Taken after `Init`, so the comparison covers what the trim does and not what opening the
        // page does.
        const tolvanetest::StoredDataSet before = tolvanetest::StoredNow(Context());

        Press(page, 1);
        ASSERT_TRUE(RunUntil([&] { return page.MethodState() == 1; }));
        if (step == 2) {
            ASSERT_TRUE(RunUntil([&] { return page.StepBar()->CmdNextEnabled(); }));  // 4 mA held
            Press(page, 1);
            ASSERT_EQ(page.MethodState(), 2);
        }
        RunUntil([&] { return Pending("TX 128 14 14 11") > 1; });
        // The trim must have changed what a save would store, otherwise equality at the end would
        // hold without any restore.
        ASSERT_FALSE(tolvanetest::StoredNow(Context()).bag == before.bag) << "nothing to undo";
        Press(page, 2);
        ASSERT_TRUE(RunUntil([&] { return !page.Restoring(); }));
        // Answers that arrive late could still change the data set, so everything queued is worked
        // off before the comparison.
        RunUntil([] { return false; });
        EXPECT_EQ(page.MethodState(), 0);
        EXPECT_EQ(tolvanetest::Differences(before, tolvanetest::StoredNow(Context())), "");
        EXPECT_TRUE(Session().Messages().calls.empty());
    }
}

// Points that could not be read are not known: nothing is written, the trim stays at its start.
TEST_F(CalibrationWizardTest, TrimWritesNothingWhenThePointsCannotBeRead)
{
    pagetest::PlacedPage<TrimA> placed;
    ASSERT_TRUE(placed.Init());
    auto& page = *placed.page;
    // The faults are queued before Next, so the very first read of a point already goes
    // unanswered.
    for (int i = 0; i < 8; ++i) Session().Device().AddFault({frame::SimFaultKind::NoAnswer, 128});
    Press(page, 1);
    // Unanswered requests end by time, so the clock has to move; `RunUntil` alone does not advance
    // it. The pointer going back to 0 marks the end of the attempt.
    RunFor([&] { return page.MousePointer() == 0; });
    // Removes the faults not used up, which would otherwise hit later requests to the same device.
    Session().Device().ClearFaults();
    const auto sent = Sent();
    // With an empty list the sum below would be 0 == 0 and pass without any read having been
    // tried.
    EXPECT_FALSE(sent.empty());
    EXPECT_EQ(Count(sent, "TX 128 5C 05 21 C0 00") + Count(sent, "TX 128 5C 06 21 C0 00"), sent.size())
        << "reads only";
    EXPECT_EQ(page.MethodState(), 0);
    EXPECT_FALSE(FlagSet());
    EXPECT_TRUE(page.StepBar()->CmdNextEnabled());
    EXPECT_FALSE(Session().Messages().calls.empty());
    Session().Messages().calls.clear();
}

// Cancel while the entered points are being written waits for that write and its warm start, then
// restores.
TEST_F(CalibrationWizardTest, TrimCancelDuringTheFinalWriteWaitsForIt)
{
    pagetest::PlacedPage<TrimA> placed;
    ASSERT_TRUE(placed.Init());
    auto& page = *placed.page;
    Press(page, 1);
    // State 1 alone is not enough: Next is enabled separately, once the test current is held.
    ASSERT_TRUE(RunUntil([&] { return page.MethodState() == 1 && page.StepBar()->CmdNextEnabled(); }));
    Press(page, 1);
    ASSERT_TRUE(RunUntil([&] { return page.StepBar()->CmdNextEnabled(); }));  // 20 mA held
    Press(page, 1);  // step 2: the entered points are being written
    // Follows the previous press without running the session, so Cancel arrives while the final
    // write is still outstanding.
    Press(page, 2);
    ASSERT_TRUE(RunUntil([&] { return page.MethodState() == 0; }));
    RunUntil([] { return false; });
    const auto sent = Sent();
    // Nothing was taken from the log before, so the count covers the whole method. Dropping the
    // final write on Cancel would give 2, and restoring without waiting for its warm start could
    // do so too.
    EXPECT_EQ(Count(sent, "TX 129 80 00 00 03 00"), 3u) << "preparation, final write, restore";
    EXPECT_FALSE(FlagSet());
}

// Each choice of the coil-temperature page's two lists shows whole in its field, not cut short.
TEST_F(CalibrationWizardTest, CoilTemperatureChoicesShowWhole)
{
    struct Case {
        const char* tag;
        std::vector<std::string> choices;
    };
    // The order of the choices matters as well: the tests below select them by index, 0 for the
    // first and 1 for the second.
    const Case cases[] = {
        {tolvane::Calib_Coil_Temp::kTemperatureMode,
         {"Enter the actual temperature", "Take the default temperature"}},
        {tolvane::Calib_Coil_Temp::kResistanceMode, {"Measure it now", "Take the stored resistance"}}};
    pagetest::PlacedPage<tolvane::Calib_Coil_Temp> placed;
    ASSERT_TRUE(placed.Init());
    for (const Case& c : cases) {
        auto& row = dynamic_cast<paramix::ctlParameter&>(
            tolvane::FindControlByParameterTag(c.tag, placed.page->Controls()));
        platform::ComboBox* list = row.cboValue();
        ASSERT_NE(list, nullptr) << c.tag;
        std::vector<std::string> shown;
        for (int i = 0; i < list->ListCount(); ++i) shown.push_back(list->List(i));
        EXPECT_EQ(shown, c.choices) << c.tag;
        auto* box = qobject_cast<QComboBox*>(list->Widget());
        ASSERT_NE(box, nullptr) << c.tag;
        // The size hint of a `QComboBox` allows for its entries, the frame and the arrow, so a
        // narrower field could cut the text.
        EXPECT_GE(box->width(), box->sizeHint().width()) << c.tag;
    }
}

// The long path: the temperature is entered in step 1 and the resistance measured in step 3, so
// the states run 0, 1, 2, 3, 4, 5 and back to 0.
TEST_F(CalibrationWizardTest, CoilTemperatureWithMeasuredResistance)
{
    pagetest::PlacedPage<tolvane::Calib_Coil_Temp> placed;
    ASSERT_TRUE(placed.Init());
    auto& page = *placed.page;
    Set("Coil_Temp_Calib_Mode_Temp", platform::Variant(int16_t{0}));
    Set("Coil_Temp_Calib_Mode_Res", platform::Variant(int16_t{0}));
    Picture(placed.host, "calib_coil_temp_step0.png");

    Press(page, 1);
    ASSERT_TRUE(RunUntil([&] { return page.MethodState() == 1; }));
    EXPECT_EQ(Sent(), std::vector<std::string>{"TX 128 A5 F4 21 C0 00"});
    EXPECT_TRUE(FlagSet());
    Press(page, 1);
    EXPECT_EQ(page.MethodState(), 2);
    EXPECT_TRUE(page.StepBar()->CmdBackEnabled());
    Picture(placed.host, "calib_coil_temp_step2.png");
    Press(page, 1);
    EXPECT_EQ(page.MethodState(), 3);
    RunUntil([&] { return Pending("TX 128") >= 1; });
    Picture(placed.host, "calib_coil_temp_step3.png");
    // The measurement ends only as the clock moves on, hence `RunFor`. As that may give up
    // silently, the state is asserted next.
    RunFor([&] { return page.MethodState() == 4; });
    ASSERT_EQ(page.MethodState(), 4);
    EXPECT_EQ(Sent().front(), "TX 128 04 5A 0D C0 00") << "the measurement started";
    // Kept before the final Next, since the bytes written to the device must match this measured
    // value exactly.
    const double resistance = Value(tolvane::Calib_Coil_Temp::kResistance);
    EXPECT_GT(resistance, 0.0);
    EXPECT_FALSE(Context().Parameters().Find("CAL_DELAYED/")) << "the measurement's elements are gone";

    Press(page, 1);
    ASSERT_TRUE(RunUntil([&] { return page.MethodState() == 5; }));
    const auto written = Sent();
    // Nothing was written before this step, and now there are exactly two writes, resistance
    // first. The second is checked by prefix only, so its temperature and unit bytes are not
    // compared.
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0], "TX 128 81 87 21 C1 04 " + FloatHex(static_cast<float>(resistance)));
    EXPECT_EQ(written[1].rfind("TX 128 A5 F4 21 C1 05 ", 0), 0u) << "temperature and its unit";
    EXPECT_TRUE(FlagSet());
    Press(page, 1);
    EXPECT_EQ(page.MethodState(), 0);
    EXPECT_FALSE(FlagSet());
}

// The default path skips step 1 but holds the running flag all the same.
TEST_F(CalibrationWizardTest, CoilTemperatureWithDefaultsHoldsTheFlag)
{
    pagetest::PlacedPage<tolvane::Calib_Coil_Temp> placed;
    ASSERT_TRUE(placed.Init());
    auto& page = *placed.page;
    Set("Coil_Temp_Calib_Mode_Temp", platform::Variant(int16_t{1}));
    Set("Coil_Temp_Calib_Mode_Res", platform::Variant(int16_t{1}));
    // A value put in by hand, so that step 4 can be seen to take the stored resistance and not a
    // measured one.
    Set(tolvane::Calib_Coil_Temp::kStoredResistance, platform::Variant(71.5f));

    Press(page, 1);
    ASSERT_TRUE(RunUntil([&] { return page.MethodState() == 2; }));
    EXPECT_EQ(Sent(), std::vector<std::string>{"TX 128 A5 F5 21 C0 00"});
    EXPECT_TRUE(FlagSet());
    // Step 1 was skipped on this path, so there is no step to go back to; with an entered
    // temperature Back is enabled here.
    EXPECT_FALSE(page.StepBar()->CmdBackEnabled());
    EXPECT_DOUBLE_EQ(Value(tolvane::Calib_Coil_Temp::kTemperature),
                     Value(tolvane::Calib_Coil_Temp::kDefault));
    // Goes from step 2 straight to 4: with the stored resistance there is nothing to measure, so
    // step 3 is left out.
    Press(page, 1);
    EXPECT_EQ(page.MethodState(), 4);
    EXPECT_FLOAT_EQ(static_cast<float>(Value(tolvane::Calib_Coil_Temp::kResistance)), 71.5f);
    Press(page, 2);
    EXPECT_EQ(page.MethodState(), 0);
    EXPECT_FALSE(FlagSet());
    RunUntil([] { return false; });
    // Covers everything since the default temperature was read, so taking the stored resistance
    // caused no request either.
    EXPECT_TRUE(Sent().empty()) << "Cancel sends nothing";
}

// The tree nodes name these ProgIDs; the frame makes the pages through the class registry.
TEST_F(CalibrationWizardTest, EveryWizardIsMadeByItsProgId)
{
    for (const std::string progId :
         {"Tolvane.Calib_Coil_Temp", "Tolvane.Calib_Curr_out_A", "Tolvane.Calib_Curr_out_B",
          "Tolvane.Calib_Curr_out_C", "Tolvane.Trim_Curr_Out_A", "Tolvane.Trim_Curr_Out_B",
          "Tolvane.Trim_Curr_Out_C"}) {
        // The result is null if the registered class is not a `MethodPage`, which the assertion
        // reports with its ProgID.
        const auto page =
            std::dynamic_pointer_cast<tolvane::MethodPage>(platform::ClassRegistry::Global().Create(progId));
        ASSERT_TRUE(page) << progId;
        // Comparing the page's own name catches a ProgID that makes a page of the right kind for
        // the wrong output.
        EXPECT_EQ("Tolvane." + page->PageName(), progId);
    }
}

// Two open pages of one kind share the objects: no key twice, none removed while a page uses it.
TEST_F(CalibrationWizardTest, TwoOpenPagesShareTheirTemporaryObjects)
{
    const std::string group = "p23557_28_calibration_point_1_current/";
    // Held by pointer so that the two pages can be closed one at a time and in a chosen order.
    auto first = std::make_unique<pagetest::PlacedPage<CurrOutA>>();
    auto second = std::make_unique<pagetest::PlacedPage<CurrOutA>>();
    ASSERT_TRUE(first->Init("{first}"));
    ASSERT_TRUE(second->Init("{second}"));
    // Closes the page that was opened first. The group and its header must stay, because the
    // second page still uses them.
    first.reset();
    EXPECT_TRUE(Context().Parameters().Find(group));
    EXPECT_TRUE(Context().Parameters().Find("p23557_28_calibration_point_1_current/header"));
    second.reset();
    EXPECT_FALSE(Context().Parameters().Find(group));

    // Opening once more shows that the removal left nothing that keeps the objects from being
    // created again.
    pagetest::PlacedPage<CurrOutA> again;
    ASSERT_TRUE(again.Init());
    EXPECT_TRUE(Context().Parameters().Find(group));
}

}  // namespace
}  // namespace methodtest
