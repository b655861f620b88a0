// The method page frame on the uploaded session of the simulated Corvex: its states, the running
// flag shared by all method pages, the refused release while a method is in process, and what a
// method gives back however it ends (the flag, the lock state, the retry count, the data-set lock).
#include <gtest/gtest.h>

#include "frame/host/FrameContainer.h"
#include "frame/sim/HartAddress.h"
#include "platform/core/FakeClock.h"
#include "platform/core/Services.h"
#include "platform/core/VbConv.h"
#include "platform/forms/ProgressBar.h"
#include "runtime/CommunicationManager.h"
#include "runtime/ContextServices.h"
#include "runtime/GUIManager.h"
#include "runtime/ParameterCollection.h"
#include "tests/tolvane/methods/TestWizardPage.h"
#include "tolvane/pages/PageSessionRig.h"

namespace methodtest {
namespace {

using pagetest::Session;

using Phase = tolvane::DelayedCalibration::Phase;
using Placed = pagetest::PlacedPage<TestWizardPage>;

class MethodPageTest : public pagetest::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        Session().Device().AttachClock(platform::Services::Current().clock);
        if (auto comm = runtime::ContextServices::Communication(Context())) comm->SetRetryCount(3);
        // A calibration an earlier test left running on the device has ended.
        Clock().Advance(60'000);
        Session().RunUntil([] { return false; });
    }
    static platform::FakeClock& Clock()
    {
        return dynamic_cast<platform::FakeClock&>(*platform::Services::Current().clock);
    }

    static runtime::DTMContext& Context() { return Session().Context(); }
    static bool FlagSet()
    {
        return platform::CBool(Context().Parameters().Item("IsMethodRunning")->GetTransientValue());
    }
    static bool Locked() { return Context().GUIManager().IsLocked(); }
    static int32_t RetryCount() { return runtime::ContextServices::Communication(Context())->RetryCount(); }
    static std::vector<std::string> Prompts()
    {
        std::vector<std::string> prompts;
        for (const auto& call : Session().Messages().calls) prompts.push_back(call.prompt);
        return prompts;
    }
    static std::string Text(const std::string& key)
    {
        return platform::CStr(Context().Dictionary().GetText("common_use", key, "text"));
    }
    // Lets the device work and the clock run until `done` or half a minute has passed.
    static void RunFor(const std::function<bool()>& done)
    {
        for (int second = 0; second < 30 && !done(); ++second) {
            Session().RunUntil([] { return false; });
            Clock().Advance(1000);
        }
        Session().RunUntil([] { return false; });
    }
};

TEST_F(MethodPageTest, RunsItsStatesThroughADelayedCalibration)
{
    Placed placed;
    ASSERT_TRUE(placed.Init());
    TestWizardPage& page = *placed.page;
    EXPECT_EQ(page.MethodState(), 0);
    EXPECT_TRUE(page.Controls().Find("picStep1")->Visible());
    EXPECT_TRUE(Context().Parameters().HoldsLock()) << "the page locks the data set";

    page.Press(1);
    EXPECT_EQ(page.MethodState(), 1);
    EXPECT_TRUE(FlagSet());
    EXPECT_EQ(page.StepBar()->Value(), 1);
    EXPECT_TRUE(page.Controls().Find("picStep2")->Visible());
    RunFor([&] { return page.MethodState() == 2; });

    ASSERT_EQ(page.MethodState(), 2);
    const auto& bar = page.Controls().Get<platform::ProgressBar>("ProgressBar1");
    EXPECT_EQ(bar.Value(), bar.Max());
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(FlagSet()) << "the method is still in process";
    page.Press(1);
    page.Press(1);
    EXPECT_EQ(page.MethodState(), 0);
    EXPECT_FALSE(FlagSet());
    EXPECT_TRUE(Prompts().empty()) << testing::PrintToString(Prompts());

    EXPECT_TRUE(page.PrepareToRelease());
    EXPECT_FALSE(Context().Parameters().HoldsLock()) << "the last user interface unlocks the data set";
}

TEST_F(MethodPageTest, RefusesItsReleaseWhileAMethodIsInProcess)
{
    Placed placed;
    ASSERT_TRUE(placed.Init("{page}$"));
    TestWizardPage& page = *placed.page;
    page.Press(1);
    Session().RunUntil([&] { return page.calibration.CurrentPhase() == Phase::Waiting; });
    ASSERT_TRUE(Locked());

    EXPECT_FALSE(page.PrepareToRelease());
    EXPECT_EQ(Prompts(), std::vector<std::string>{Text("err_cant_terminate_method_in_process")});
    EXPECT_NE(Context().GUIManager().GUI("{page}$"), nullptr) << "the page stays registered";
    EXPECT_NE(Context().GUIManager().GUI("{page}$.1$"), nullptr) << "and so does its step bar";
    EXPECT_EQ(page.calibration.CurrentPhase(), Phase::Waiting);

    page.Press(2);
    EXPECT_EQ(page.MethodState(), 0);
    EXPECT_FALSE(FlagSet());
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(page.PrepareToRelease());
    EXPECT_EQ(Context().GUIManager().GUI("{page}$"), nullptr);
}

TEST_F(MethodPageTest, ASecondMethodCannotStartUntilTheFirstEnds)
{
    Placed first, second;
    ASSERT_TRUE(first.Init("{first}"));
    ASSERT_TRUE(second.Init("{second}"));
    first.page->Press(1);
    second.page->Press(1);
    EXPECT_EQ(Prompts(), std::vector<std::string>{Text("unable_to_start_method")});
    EXPECT_EQ(second.page->MethodState(), 0);
    EXPECT_EQ(second.page->calibration.CurrentPhase(), Phase::Idle) << "nothing was sent";
    EXPECT_EQ(first.page->MethodState(), 1);

    first.page->Press(2);
    second.page->Press(1);
    EXPECT_EQ(second.page->MethodState(), 1);
    second.page->Press(2);
    EXPECT_FALSE(FlagSet());
}

// The retry count and the lock state the method changed are back to their values before it, after
// Cancel and after a time-out alike.
TEST_F(MethodPageTest, WhatAMethodChangedIsGivenBack)
{
    Placed placed;
    ASSERT_TRUE(placed.Init());
    TestWizardPage& page = *placed.page;
    page.retryCountDuringMethod = 0;
    page.Press(1);
    EXPECT_EQ(RetryCount(), 0);
    page.Press(2);
    EXPECT_EQ(RetryCount(), 3);
    EXPECT_FALSE(Locked());
}

TEST_F(MethodPageTest, ATimedOutCalibrationLeadsBackAndGivesTheFlagBack)
{
    Placed placed;
    ASSERT_TRUE(placed.Init());
    TestWizardPage& page = *placed.page;
    Session().Device().AddFault({frame::SimFaultKind::NeverFinish, 128});
    page.Press(1);
    RunFor([&] { return page.calibration.CurrentPhase() == Phase::TimedOut; });
    Session().Device().ClearFaults();
    // The device's calibration hangs until the device is reset (HART command 42).
    Session().Device().Transact(frame::HartAddress::Long(Session().Device().UniqueAddress()), 42, {});
    EXPECT_EQ(page.calibration.CurrentPhase(), Phase::TimedOut);
    EXPECT_EQ(Prompts(), std::vector<std::string>{Text("calibration_failed")});
    EXPECT_EQ(page.MethodState(), 0);
    EXPECT_FALSE(FlagSet());
    EXPECT_FALSE(Locked());
}

// What a test leaves the device to tell or do later (the cold start after its reset, a calibration that
// hangs) is not told to the next test, which finds the device as the upload left it.
TEST_F(MethodPageTest, TheNextTestFindsNothingTheDeviceHadStillToTell)
{
    frame::SimulatedDevice& device = Session().Device();
    const auto address = frame::HartAddress::Long(device.UniqueAddress());
    device.AddFault({frame::SimFaultKind::NeverFinish, 128});
    {
        Placed placed;
        ASSERT_TRUE(placed.Init());
        placed.page->Press(1);
        RunFor([&] { return placed.page->calibration.CurrentPhase() == Phase::TimedOut; });
    }
    device.ClearFaults();
    device.Transact(address, 42, {});
    Session().Reset();
    const frame::SimTransaction answer = device.Transact(address, 48, {});
    ASSERT_TRUE(answer.answered);
    EXPECT_EQ(answer.deviceStatus & frame::SimulatedDevice::kStatusColdStart, 0);
}

// The runtime's close request goes to the frame, which answers; the page stays until its release.
TEST_F(MethodPageTest, CloseGUIAsksTheFrame)
{
    Placed placed;
    EXPECT_TRUE(placed.page->CloseGUI()) << "nothing to close before Init";
    ASSERT_TRUE(placed.Init("{page}$"));
    std::vector<std::string> asked;
    Session().Frame().Container()->onCloseActiveXControlRequest = [&](const std::string& id) {
        asked.push_back(id);
        return true;
    };
    EXPECT_TRUE(placed.page->CloseGUI());
    Session().Frame().Container()->onCloseActiveXControlRequest = nullptr;
    EXPECT_EQ(asked, std::vector<std::string>{"{page}$"});
    EXPECT_NE(Context().GUIManager().GUI("{page}$"), nullptr);
}

// A page destroyed in the middle of its method cleans up as a release does.
TEST_F(MethodPageTest, TerminateCleansUpLikeARelease)
{
    auto placed = std::make_unique<Placed>();
    ASSERT_TRUE(placed->Init("{page}$"));
    placed->page->Press(1);
    Session().RunUntil([&] { return placed->page->calibration.CurrentPhase() == Phase::Waiting; });
    ASSERT_TRUE(Locked());
    placed->page->Unload();
    EXPECT_FALSE(FlagSet());
    EXPECT_FALSE(Locked());
    EXPECT_EQ(Context().GUIManager().GUI("{page}$"), nullptr);
    EXPECT_FALSE(Context().Parameters().HoldsLock());
    EXPECT_FALSE(Context().Parameters().Find("CAL_DELAYED/")) << "the page's elements are gone";
    placed.reset();
}

}  // namespace
}  // namespace methodtest
