// The delayed-calibration protocol on the built data set and a scripted device: polling until done,
// progress, the lock of the user interfaces, the time-out, and the ends that must not leave the
// lock, the running wait or a late completion behind.
#include <gtest/gtest.h>

#include "tolvane/datamodel/DataModelTestSupport.h"
#include "tolvane/methods/CalibrationRig.h"
#include "tolvane/methods/DelayedCalibrationElements.h"

namespace methodtest {
namespace {

using Phase = tolvane::DelayedCalibration::Phase;

class DelayedCalibrationTest : public tolvane::test::SharedFixture<CalibrationRig> {
protected:
    void SetUp() override { Rig().Reset(); }
    void TearDown() override
    {
        calibration.reset();
        Rig().services.dispatcher->RunAll();
    }

    static CalibrationRig& Rig() { return Shared(); }
    tolvane::DelayedCalibration& Calibration()
    {
        if (!calibration) {
            calibration = std::make_unique<tolvane::DelayedCalibration>(ElectrodeFactorSetup(), host);
            calibration->Init(Rig().Shared());
        }
        return *calibration;
    }
    // Runs posted work (the device's answers, the completions, the next polls) until none is left.
    void Run() { Rig().services.dispatcher->RunAll(); }
    bool Locked() { return Rig().context.GUIManager().IsLocked(); }
    // Lets the device answer and the clock run, second by second, until the wait has ended.
    void RunUntilTheWaitEnds(int seconds)
    {
        for (int second = 0; second < seconds && Calibration().CurrentPhase() == Phase::Waiting; ++second) {
            Run();
            Rig().services.clock->Advance(1000);
        }
    }
    // Starts and runs until the device has accepted and the first poll is out.
    void StartAndWait()
    {
        ASSERT_TRUE(Calibration().Start());
        while (Calibration().CurrentPhase() == Phase::Starting && Rig().services.dispatcher->RunOne()) {
        }
        ASSERT_EQ(Calibration().CurrentPhase(), Phase::Waiting);
    }

    RecordingHost host{Rig().context};
    std::unique_ptr<tolvane::DelayedCalibration> calibration;
};

TEST_F(DelayedCalibrationTest, PollsTheRecordUntilDoneAndTakesTheResult)
{
    ASSERT_TRUE(Calibration().Start());
    Run();

    EXPECT_EQ(Rig().script.starts, 1);
    EXPECT_EQ(Rig().script.polls, 4) << "three running answers, then done";
    EXPECT_EQ(host.states, (std::vector<int16_t>{1, 2}));
    EXPECT_EQ(host.lockedAtState, (std::vector<bool>{true, true})) << "locked while waiting";
    EXPECT_FALSE(Locked()) << "unlocked at the end";
    EXPECT_EQ(Calibration().CurrentPhase(), Phase::Idle);
    // The device reports metres; the result follows the length unit (mm).
    EXPECT_NEAR(platform::CDbl(Rig().Element(kResultElement)->TransientValue), 3.1, 1e-5);
    EXPECT_TRUE(Rig().Prompts().empty());
    EXPECT_FALSE(Rig().Has(kStartObject)) << "the temporary elements are removed";
    EXPECT_FALSE(Rig().Has("CAL_DELAYED/"));
    EXPECT_EQ(Rig().services.sleep->calls, (std::vector<int>{200, 200, 200}));
    EXPECT_EQ(host.pointer, 0);
}

// OBX_DelayTime 125 gives 12 seconds; each poll's pause moves the clock, so the bar fills up.
TEST_F(DelayedCalibrationTest, ShowsTheSecondsThatHavePassed)
{
    StartAndWait();
    ASSERT_FALSE(host.progress.empty());
    EXPECT_EQ(host.progress.front().min, 0);
    EXPECT_EQ(host.progress.front().max, 12);
    EXPECT_EQ(host.progress.front().value, 0);
    EXPECT_EQ(host.secondsText, "12");
    Run();
    for (size_t i = 1; i < host.progress.size(); ++i)
        EXPECT_GE(host.progress[i].value, host.progress[i - 1].value) << "step " << i;
    EXPECT_EQ(host.progress.back().value, 12) << "full when done";
    EXPECT_EQ(host.secondsText, "0");
}

TEST_F(DelayedCalibrationTest, StatusesThatCountAsRunningAndDone)
{
    Rig().script.runningStatus = 160;
    Rig().script.doneStatus = 96;
    ASSERT_TRUE(Calibration().Start());
    Run();
    EXPECT_EQ(host.states, (std::vector<int16_t>{1, 2}));
}

TEST_F(DelayedCalibrationTest, TimesOutWhenTheDeviceNeverFinishes)
{
    Rig().script.neverDone = true;
    Rig().script.delayTenths = 30;
    StartAndWait();
    RunUntilTheWaitEnds(10);
    EXPECT_EQ(Calibration().CurrentPhase(), Phase::TimedOut);
    EXPECT_EQ(Rig().Prompts(), std::vector<std::string>{Rig().Text("calibration_failed")});
    EXPECT_EQ(host.failures, 1);
    EXPECT_FALSE(Locked());
    ASSERT_FALSE(host.progress.empty());
    EXPECT_EQ(host.progress.back().value, 0);
    EXPECT_EQ(host.states, (std::vector<int16_t>{1})) << "no result state";
    const int polls = Rig().script.polls;
    Run();
    Rig().services.clock->Advance(5000);
    EXPECT_EQ(Rig().script.polls, polls) << "polling has stopped";
}

// A start answer is judged by its control byte: bit 0 set with bits 6 and 7 clear starts the wait;
// any other answer ends the start as failed, with nothing polled and nothing locked.
TEST_F(DelayedCalibrationTest, StartAnswersByControlByte)
{
    struct Case {
        uint8_t control;
        bool starts;
    };
    for (const Case c : {Case{0x01, true}, Case{0x03, true}, Case{0x3F, true}, Case{0xC1, false},
                         Case{0x81, false}, Case{0x41, false}, Case{0x00, false}, Case{0x84, false}}) {
        SCOPED_TRACE(testing::Message() << "control 0x" << std::hex << int(c.control));
        Rig().Reset();
        calibration.reset();
        host = RecordingHost{Rig().context};
        Rig().script.control = c.control;
        Rig().script.neverDone = true;
        ASSERT_TRUE(Calibration().Start());
        while (Calibration().CurrentPhase() == Phase::Starting && Rig().services.dispatcher->RunOne()) {
        }
        if (c.starts) {
            EXPECT_EQ(Calibration().CurrentPhase(), Phase::Waiting);
            EXPECT_TRUE(Locked());
            EXPECT_EQ(host.failures, 0);
            Calibration().Cancel();
        } else {
            EXPECT_EQ(Calibration().CurrentPhase(), Phase::Idle);
            EXPECT_FALSE(Locked());
            EXPECT_EQ(host.failures, 1);
            // Busy (0x84) is the one refusal the user may simply try again.
            EXPECT_EQ(Rig().Prompts(), std::vector<std::string>{Rig().Text(
                                           c.control == 0x84 ? "device_busy" : "calibration_failed")});
            EXPECT_FALSE(Rig().Has(kStartObject));
            EXPECT_EQ(Rig().script.polls, 0);
        }
    }
}

// The running flag is claimed before anything starts on the device.
TEST_F(DelayedCalibrationTest, NothingStartsWithoutAClaimedMethod)
{
    host.state = 0;
    EXPECT_FALSE(Calibration().Start()) << "no method in process";
    host.state = 1;
    Rig().SetMethodClaimed(false);
    EXPECT_FALSE(Calibration().Start()) << "the running flag is not held";
    Run();
    EXPECT_EQ(Rig().script.starts, 0);
    EXPECT_FALSE(Rig().Has(kStartObject));
}

// A completion of the cancelled run reports "done" after Cancel: it is dropped.
TEST_F(DelayedCalibrationTest, CompletionsAfterCancelAreDropped)
{
    Rig().script.runningPolls = 0;
    StartAndWait();
    Calibration().Cancel();
    EXPECT_FALSE(Locked());
    Run();
    EXPECT_EQ(Rig().script.polls, 1) << "the outstanding poll was answered";
    EXPECT_EQ(host.states, (std::vector<int16_t>{1})) << "but its done status reached nobody";
    EXPECT_EQ(platform::CDbl(Rig().Element(kResultElement)->TransientValue), 1.0);
    EXPECT_EQ(Calibration().CurrentPhase(), Phase::Idle);
    EXPECT_FALSE(Locked());
}

// Whatever ends the wait, the lock state is the one before the start: here a lock the page did not take.
TEST_F(DelayedCalibrationTest, TheLockStateBeforeTheStartIsRestored)
{
    enum class End { Done, Cancel, TimeOut, Release };
    for (const End end : {End::Done, End::Cancel, End::TimeOut, End::Release}) {
        SCOPED_TRACE(static_cast<int>(end));
        Rig().Reset();
        calibration.reset();
        Rig().context.GUIManager().SetLockState(true);
        Rig().script.neverDone = end != End::Done;
        StartAndWait();
        switch (end) {
            case End::Done:
                Run();
                break;
            case End::Cancel:
                Calibration().Cancel();
                break;
            case End::TimeOut:
                RunUntilTheWaitEnds(20);
                break;
            case End::Release:
                Calibration().Release();
                break;
        }
        EXPECT_NE(Calibration().CurrentPhase(), Phase::Waiting);
        EXPECT_TRUE(Locked());
    }
}

TEST_F(DelayedCalibrationTest, TheDelayTakenFromTheDeviceIsCapped)
{
    Rig().script.delayTenths = 65535;
    StartAndWait();
    EXPECT_EQ(host.progress.front().max, tolvane::CalibrationDeadline::kMaxDelaySeconds);
    EXPECT_NEAR(tolvane::CalibrationDeadline::SecondsLeft(Calibration().Deadline()),
                tolvane::CalibrationDeadline::kMaxDelaySeconds, 0.01);
    Calibration().Cancel();
}

// Below ten tenths the range is 0 to 0; the display takes it and the result still arrives.
TEST_F(DelayedCalibrationTest, AnnouncedTimeBelowOneSecond)
{
    Rig().script.delayTenths = 5;
    Rig().script.runningPolls = 2;
    ASSERT_TRUE(Calibration().Start());
    Run();
    EXPECT_EQ(host.progress.front().max, 0);
    EXPECT_EQ(host.states, (std::vector<int16_t>{1, 2}));
}

// Unanswered record reads: the exchange ends without an answer; no done is guessed from old values.
TEST_F(DelayedCalibrationTest, AFailedPollIsNoResult)
{
    Rig().script.silentPolls = true;
    Rig().script.delayTenths = 20;
    StartAndWait();
    RunUntilTheWaitEnds(60);
    EXPECT_EQ(host.states, (std::vector<int16_t>{1}));
    EXPECT_EQ(Calibration().CurrentPhase(), Phase::TimedOut);
    EXPECT_FALSE(Locked());
}

}  // namespace
}  // namespace methodtest
