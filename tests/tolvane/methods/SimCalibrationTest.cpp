// The delayed calibration against the simulated Corvex on the frame's HART channel: the device
// runs the electrode-factor calibration on its own time, or never finishes it.
#include <gtest/gtest.h>

#include "frame/host/HartChannel.h"
#include "frame/sim/SimulatedDevice.h"
#include "tests/tolvane/methods/CalibrationRig.h"
#include "tolvane/datamodel/DataModelTestSupport.h"

namespace methodtest {
namespace {

using Phase = tolvane::DelayedCalibration::Phase;

struct SimRig : CalibrationRig {
    SimRig() { UseNewDevice(); }

    // A device of its own for each test: a calibration left running, or a fault, stays with it.
    void UseNewDevice()
    {
        device = std::make_shared<frame::SimulatedDevice>();
        device->AttachClock(services.clock);
        simChannel = frame::HartChannel::Create(device, services.dispatcher);
        communication->SetCommunication(simChannel);
    }

    std::shared_ptr<frame::SimulatedDevice> device;
    std::shared_ptr<frame::HartChannel> simChannel;
};

class SimCalibrationTest : public tolvane::test::SharedFixture<SimRig> {
protected:
    void SetUp() override
    {
        Shared().UseNewDevice();
        Shared().Reset();
        calibration.Init(Shared().Shared());
    }

    // Lets the device work and the clock run, second by second, until the wait has ended.
    void RunUntilTheWaitEnds()
    {
        ASSERT_TRUE(calibration.Start());
        for (int second = 0; second < 30 && calibration.CurrentPhase() != Phase::Idle &&
                             calibration.CurrentPhase() != Phase::TimedOut;
             ++second) {
            Shared().services.dispatcher->RunAll();
            Shared().services.clock->Advance(1000);
        }
    }

    RecordingHost host{Shared().context};
    tolvane::DelayedCalibration calibration{ElectrodeFactorSetup(), host};
};

TEST_F(SimCalibrationTest, TheDeviceFinishesAndTheResultArrives)
{
    RunUntilTheWaitEnds();
    EXPECT_EQ(host.states, (std::vector<int16_t>{1, 2}));
    EXPECT_EQ(host.lockedAtState, (std::vector<bool>{true, true}));
    EXPECT_FALSE(Shared().context.GUIManager().IsLocked());
    EXPECT_NE(platform::CDbl(Shared().Element(kResultElement)->TransientValue), 1.0);
    EXPECT_GT(host.progress.size(), 2u) << "progress shown while the device ran";
    EXPECT_TRUE(Shared().Prompts().empty());
    EXPECT_EQ(Shared().script.starts, 0) << "the simulated device answered, not the script";
}

TEST_F(SimCalibrationTest, ADeviceThatNeverFinishesTimesOut)
{
    Shared().device->AddFault({frame::SimFaultKind::NeverFinish, 128});
    RunUntilTheWaitEnds();
    EXPECT_EQ(calibration.CurrentPhase(), Phase::TimedOut);
    EXPECT_EQ(host.states, (std::vector<int16_t>{1}));
    EXPECT_EQ(host.failures, 1);
    EXPECT_FALSE(Shared().context.GUIManager().IsLocked());
    EXPECT_EQ(Shared().Prompts(), std::vector<std::string>{Shared().Text("calibration_failed")});
}

// The device answers every start with its busy control byte, also the repeats; the answer is not taken
// into the elements, and the start ends with the busy message (try again) without a wait, a lock or a
// poll.
TEST_F(SimCalibrationTest, AStartTheDeviceAnswersBusyEndsWithTheBusyMessage)
{
    Shared().device->AddFault({frame::SimFaultKind::ObxBusy, 128, -1});
    ASSERT_TRUE(calibration.Start());
    Shared().services.dispatcher->RunAll();
    EXPECT_EQ(calibration.CurrentPhase(), Phase::Idle);
    EXPECT_EQ(host.failures, 1);
    EXPECT_TRUE(host.states.empty());
    EXPECT_FALSE(Shared().context.GUIManager().IsLocked());
    EXPECT_EQ(Shared().Prompts(), std::vector<std::string>{Shared().Text("device_busy")});
}

}  // namespace
}  // namespace methodtest
