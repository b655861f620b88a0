// The frame of the measured-value windows on the uploaded session: registration, the data-set lock
// given back by the last user interface, and the request cycle's faults (stale and late completions,
// an empty list, a bad completion, sizes of a tiny window).
#include <gtest/gtest.h>

#include "platform/core/FakeServices.h"

#include "OnlineSessionRig.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/VbConv.h"
#include "runtime/GUIManager.h"
#include "runtime/ParameterCollection.h"
#include "runtime/RequestList.h"
#include "tolvane/dtm/FunctionManHelpers.h"
#include "tolvane/online/ctlTrendChart.h"
#include "tolvane/online/measured_values.h"
#include "tolvane/online/measured_values2.h"
#include "tolvane/pagehost/TolvaneUiClasses.h"

namespace {

using namespace onlinetest;
using platform::Variant;
using tolvane::measured_values;
using tolvane::measured_values2;

using OnlineFrame = OnlineTest;

// One successful read cycle adds one point to a curve, so this count shows how many cycles the
// window accepted.
size_t Points(measured_values& trend, int curve)
{
    return trend.Trend().Series(curve).Points().size();
}

TEST_F(OnlineFrame, RegistersAsTopLevelAndTheLastWindowGivesTheLockBack)
{
    runtime::GUIManager& gui = Session().Context().GUIManager();
    runtime::ParameterCollection& data = Session().Context().Parameters();
    {
        OpenWindow<measured_values2> table("{table}");
        ASSERT_TRUE(table.initialised);
        EXPECT_EQ(gui.GUI("{table}"), std::static_pointer_cast<runtime::IPrivateGUI>(table.window));
        EXPECT_TRUE(gui.IsTopLevel("{table}"));
        EXPECT_TRUE(data.HoldsLock());
        table.window->CloseGUI();
        EXPECT_NE(gui.GUI("{table}"), nullptr) << "CloseGUI asks the frame and releases nothing itself";
        {
            // The second window opens and leaves while the table is still registered, so its
            // release may take away only its own registration; the lock goes with the table.
            OpenWindow<measured_values> trend("{trend}");
            ASSERT_TRUE(trend.initialised);
            EXPECT_TRUE(trend.window->PrepareToRelease());
            EXPECT_EQ(gui.GUI("{trend}"), nullptr);
            EXPECT_TRUE(data.HoldsLock()) << "another user interface is still open";
        }
        EXPECT_TRUE(table.window->PrepareToRelease());
        EXPECT_FALSE(data.HoldsLock());
        EXPECT_TRUE(table.window->PrepareToRelease()) << "a second release does nothing";
    }
    // Checked outside the block, after both OpenWindow destructors have run; each calls
    // PrepareToRelease once more on a window already released.
    EXPECT_FALSE(gui.IsLocked());
}

TEST_F(OnlineFrame, RefusedLockOpensReadOnlyAndTheForeignLockIsNotGivenBack)
{
    runtime::ParameterCollection& data = Session().Context().Parameters();
    // The foreign lock has to be in place before the window opens: Init then still succeeds, but
    // with the manager locked and the inputs disabled.
    data.OnLockDataSet("other", "someone");
    {
        OpenWindow<measured_values> trend("{trend}");
        ASSERT_TRUE(trend.initialised);
        EXPECT_TRUE(Session().Context().GUIManager().IsLocked());
        EXPECT_FALSE(trend.window->Controls().Get<platform::Control>("ctlParameter1", 0).Enabled());
        EXPECT_TRUE(trend.window->PrepareToRelease());
        // The release clears the manager's locked state although the other party still locks the
        // data set; the two are separate.
        EXPECT_FALSE(Session().Context().GUIManager().IsLocked());
        EXPECT_TRUE(data.IsForeignLocked());
    }
    // The session is shared by the whole executable, so the lock taken above is removed here and
    // does not reach the next test.
    data.OnUnlockDataSet("other", "someone");
}

TEST_F(OnlineFrame, InitWithoutInvokeIdRegistersNothing)
{
    OpenWindow<measured_values2> table("");
    EXPECT_FALSE(table.initialised);
    EXPECT_TRUE(Session().Context().GUIManager().GUIs().empty());
    EXPECT_FALSE(Session().Context().Parameters().HoldsLock());
    // Releasing a window whose Init failed must also answer true, as the OpenWindow destructor
    // releases it whatever Init returned.
    EXPECT_TRUE(table.window->PrepareToRelease());
}

TEST_F(OnlineFrame, NothingToReadIsAStartFailureAndNeverLoops)
{
    // With both selections at 0 the trend has no value to request. Set keeps the old selections,
    // and Reset puts them back after the test.
    Session().Set("GRAF_SELECTION_1", Variant(int16_t{0}));
    Session().Set("GRAF_SELECTION_2", Variant(int16_t{0}));
    OpenWindow<measured_values> trend;
    trend.window->cmdStartStop_Click();
    ASSERT_EQ(Session().Messages().calls.size(), 1u);
    EXPECT_EQ(Session().Messages().calls[0].prompt, "The connection to the device could not be established.");
    EXPECT_FALSE(trend.window->Reading());
    EXPECT_FALSE(trend.window->ExchangeAwaited());
    EXPECT_EQ(trend.window->List()->RequestCount(), 0u) << "a failed start leaves nothing queued";
    Session().RunDry();  // returns: nothing restarts
    EXPECT_EQ(Points(*trend.window, 0), 0u);
}

TEST_F(OnlineFrame, AListEmptiedWhileReadingStopsInsteadOfLooping)
{
    OpenWindow<measured_values> trend;
    trend.window->cmdStartStop_Click();
    ASSERT_TRUE(Session().RunUntil([&] { return Points(*trend.window, 0) == 1; }));
    // RunUntil returned at point 1, with the next exchange already under way. Clearing the list
    // does not call that exchange back: it completes and draws point 2, and only the restart after
    // it finds nothing to send.
    trend.window->List()->ClearRequests();
    Session().RunDry();  // returns: the restart on the empty list is refused
    ASSERT_EQ(Session().Messages().calls.size(), 1u);
    EXPECT_EQ(Session().Messages().calls[0].prompt, "The connection to the device could not be established.");
    EXPECT_FALSE(trend.window->Reading());
    EXPECT_FALSE(trend.window->ExchangeAwaited());
    EXPECT_EQ(Points(*trend.window, 0), 2u);
}

TEST_F(OnlineFrame, CompletionOfARunBeforeStopAndStartIsDropped)
{
    OpenWindow<measured_values> trend;
    trend.window->cmdStartStop_Click();
    // Taken before the stop, because the second start sends under a new id and LastInvokeId would
    // then name that run.
    const std::string first = trend.window->List()->LastInvokeId();
    trend.window->cmdStartStop_Click();  // Stop
    trend.window->cmdStartStop_Click();  // Start
    ASSERT_TRUE(trend.window->Reading());
    // The value 0 reports success, so only the outdated id can make the window drop this call. It
    // must neither draw a point nor end the wait for the second run's exchange.
    trend.window->OnProcessFinished(first, Variant(int32_t{0}));
    EXPECT_EQ(Points(*trend.window, 0), 0u);
    EXPECT_TRUE(trend.window->ExchangeAwaited());
    ASSERT_TRUE(Session().RunUntil([&] { return Points(*trend.window, 0) == 3; }));
    EXPECT_TRUE(Session().Messages().calls.empty());
}

TEST_F(OnlineFrame, CompletionAfterStopIsAbsorbed)
{
    OpenWindow<measured_values> trend;
    trend.window->cmdStartStop_Click();
    trend.window->cmdStartStop_Click();
    Session().RunDry();
    EXPECT_FALSE(trend.window->Reading());
    EXPECT_EQ(Points(*trend.window, 0), 0u);
    EXPECT_TRUE(Session().Messages().calls.empty());
}

TEST_F(OnlineFrame, WindowReleasedDuringAnExchangeGetsNoCompletion)
{
    // The first pass leaves the completion to the session; the second also calls OnProcessFinished
    // by hand, as if one had arrived after the release.
    for (bool lateCall : {false, true}) {
        SCOPED_TRACE(lateCall);
        OpenWindow<measured_values> trend;
        trend.window->cmdStartStop_Click();
        const std::string id = trend.window->List()->LastInvokeId();
        ASSERT_TRUE(trend.window->PrepareToRelease());
        if (lateCall) trend.window->OnProcessFinished(id, Variant(int32_t{0}));
        Session().RunDry();
        EXPECT_EQ(Points(*trend.window, 0), 0u);
        EXPECT_TRUE(Session().Messages().calls.empty());
        EXPECT_FALSE(Session().Context().Parameters().HoldsLock());
    }
}

TEST_F(OnlineFrame, BadCompletionStopsOnceAndKeepsTheLastValues)
{
    OpenWindow<measured_values> trend;
    trend.window->cmdStartStop_Click();
    ASSERT_TRUE(Session().RunUntil([&] { return Points(*trend.window, 0) == 1; }));
    const std::string shown = trend.window->Controls().Get<platform::Control>("Value", 0).Caption();
    // The id is the current one and the value 1 reports a failure, so the window accepts the call
    // and stops, leaving the caption and the single point as they were.
    trend.window->OnProcessFinished(trend.window->List()->LastInvokeId(), Variant(int32_t{1}));
    Session().RunDry();  // the exchange's own completion comes after and is dropped
    ASSERT_EQ(Session().Messages().calls.size(), 1u);
    EXPECT_EQ(Session().Messages().calls[0].prompt,
              "An error occurred during the communication with the device.");
    EXPECT_FALSE(trend.window->Reading());
    EXPECT_EQ(trend.window->List()->RequestCount(), 0u);
    EXPECT_EQ(trend.window->Controls().Get<platform::Control>("Value", 0).Caption(), shown);
    EXPECT_EQ(Points(*trend.window, 0), 1u);
}

TEST_F(OnlineFrame, ATinyWindowGivesNoNegativeSizes)
{
    OpenWindow<measured_values2> table;
    // Both windows are open at once, so the second needs an id of its own; the table has the
    // default one.
    OpenWindow<measured_values> trend("{trend}");
    for (platform::UserControl* window : {static_cast<platform::UserControl*>(table.window.get()),
                                          static_cast<platform::UserControl*>(trend.window.get())}) {
        // Move counts 15 units to the pixel (the rig's 820 pixels become 12300), so 100 units are
        // under 7 pixels. Sizes have to end at 0 here, and the strip's width at 15, one pixel.
        window->Move(0, 0, 100, 100);
        const auto& back = window->Controls().Get<platform::Control>("ObserveBack");
        const auto& strip = window->Controls().Get<platform::Control>("ShapeForButtons");
        EXPECT_EQ(back.Width(), 0);
        EXPECT_EQ(back.Height(), 0);
        EXPECT_EQ(strip.Height(), 0);
        EXPECT_EQ(strip.Width(), 15);
    }
}

}  // namespace

namespace {

// The frame opens the functions by the ProgIDs of the DTM's function list; the page documentation
// asks the table for its printable parameters without initialising it.
TEST(OnlineClasses, FunctionsOpenByTheirProgIdsAndTheTablePrintsItsRows)
{
    // This test uses neither OnlineTest nor Session(), so it brings its own services and registers
    // the classes itself; it must pass when run alone.
    const platform::FakeServices services;
    tolvane::registerUiClasses();
    for (int function : {40, 41}) {
        const std::string progId = tolvane::FunctionManHelpers::GetGUIProgId(function);
        EXPECT_NE(platform::ClassRegistry::Global().CreateAs<fdt::IDtmActiveXControl>(progId), nullptr)
            << progId;
    }
    const auto table = platform::ClassRegistry::Global().CreateAs<tolvane::IPrivatePrint>(
        tolvane::FunctionManHelpers::GetGUIProgId(41));
    ASSERT_NE(table, nullptr);
    const auto printable = table->GetParameters("");
    // The count and the two end tags pin the list's length and order. The names around a tag's
    // slash may differ, as in the first one.
    ASSERT_EQ(printable.size(), 22u);
    EXPECT_EQ(printable.front().parameterTag, "TC_flow_velocity/observe_flow_velocity");
    EXPECT_EQ(printable.back().parameterTag, "ElektrodenspgKl3/observe_ElektrodenspgKl3");
}

}  // namespace
