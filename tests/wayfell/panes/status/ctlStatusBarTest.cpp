// The status bar in the test frameset: states shown as pictures, the cycle blink on the fake clock,
// tool tips, clicks, the NAMUR group and the stored properties.
#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "platform/core/VbError.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/Timer.h"
#include "tests/wayfell/panes/PanesFixture.h"
#include "wayfell/panes/status/ctlStatusBarNamurIcons.h"

namespace wayfell::test {
namespace {

// Runs the bar inside the loaded frameset, because many of its effects show up in the extension,
// the toolbar and the browser rather than in the bar itself.
class ctlStatusBarTest : public PanesFixture {
protected:
    void SetUp() override
    {
        PanesFixture::SetUp();
        LoadPanes();
        bar = statusBar();
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(extension(), nullptr);
    }
    std::string Picture(int32_t panel) const { return bar->PanelPictureKey(panel); }
    // One tick is one second, the step of the cycle timer. Time stands still unless a test
    // advances the clock, so the pictures can be checked exactly.
    void Tick(int times = 1) { services.clock->Advance(1000 * times); }
    // Starts a cycle. The box is checked while no connection exists, and the change to connected
    // then applies it.
    void ConnectAndCheck()
    {
        extension()->SetCyclicRefresh(1);
        bar->SetConnectState(cscValidConnected);
    }
    // Sends a real mouse click to the middle of the panel, so the strip's own hit test is covered
    // too. Panel positions are in twips and the click needs pixels.
    void ClickPanel(int32_t index)
    {
        auto& strip = bar->status();
        const auto& panel = strip.Panel(platform::Variant(index));
        const int x = platform::TwipsToPx(panel.Left() + panel.Width() / 2);
        QTest::mouseClick(strip.Widget(), Qt::LeftButton, {}, QPoint(x, 5));
    }

    std::shared_ptr<ctlStatusBar> bar;
};

TEST_F(ctlStatusBarTest, ConnectStatesShowTheirPicturesAndTellExtensionAndToolbar)
{
    struct Case {
        ConnectStateConstants state;
        std::string picture;  // panel 1 afterwards
    };
    // The order of the rows matters, since each starts from the picture the row before it left
    // behind. The last row shows that the panel changes again once a state with a picture follows.
    const Case cases[] = {
        {cscValidConnected, "cscValidConnected"}, {cscDisconnected, "cscDisconnected"},
        {cscConnecting, "cscDisconnected"},  // no picture designed: the panel keeps its picture
        {cscDisturbed, "cscDisconnected"},        {cscValidConnected, "cscValidConnected"},
    };
    for (const auto& c : cases) {
        // The counter is read anew for each row, so it proves one toolbar update per change,
        // including changes that leave the picture alone.
        const int updates = toolbar()->readWriteUpdates;
        bar->SetConnectState(c.state);
        EXPECT_EQ(Picture(stbConnectState), c.picture) << c.state;
        EXPECT_EQ(extension()->ConnectState(), c.state);
        EXPECT_EQ(toolbar()->readWriteUpdates, updates + 1);
    }
    const int updates = toolbar()->readWriteUpdates;
    bar->SetConnectState(cscValidConnected);
    EXPECT_EQ(toolbar()->readWriteUpdates, updates) << "the same state again does nothing";
}

TEST_F(ctlStatusBarTest, AConnectPictureGivenAtRunTimeIsShown)
{
    QPixmap picture(18, 18);
    picture.fill(Qt::magenta);
    // cscDisturbed has no picture by default and would leave the panel as it was. Once one is
    // given, the state is shown like the others, and the equal cacheKey proves it is this very
    // picture.
    bar->SetConnectStatePicture(cscDisturbed, picture);
    EXPECT_EQ(bar->ConnectStatePicture(cscDisturbed).cacheKey(), picture.cacheKey());
    bar->SetConnectState(cscDisturbed);
    EXPECT_EQ(Picture(stbConnectState), "cscDisturbed");
    EXPECT_EQ(bar->status().Panel(platform::Variant(int32_t(1))).Picture().cacheKey(), picture.cacheKey());
}

TEST_F(ctlStatusBarTest, DataStatesFillTheDataAndChangedPanels)
{
    // The states are split over two panels: saved goes to the data panel, and changed goes to the
    // panel beside it without touching the first.
    bar->SetDataState(dscSaved);
    bar->SetDataState(dscChanged);
    EXPECT_EQ(Picture(stbDataState), "dsSaved");
    EXPECT_EQ(Picture(stbChangedOrError), "dsChanged");
    // Going online replaces the data picture and also clears the changed panel, so an old change
    // mark does not stay beside the new state.
    bar->SetDataState(dscOnline);
    EXPECT_EQ(Picture(stbDataState), "dsOnline");
    EXPECT_EQ(Picture(stbChangedOrError), "cscEmpty");
    bar->SetDataState(dscErrorAny);
    EXPECT_EQ(Picture(stbChangedOrError), "cscErrorAny");
    // This state has no picture in either panel, so both keep what they showed, including the
    // error.
    bar->SetDataState(dscDeviceLocked);
    EXPECT_EQ(Picture(stbDataState), "dsOnline");
    EXPECT_EQ(Picture(stbChangedOrError), "cscErrorAny");
}

TEST_F(ctlStatusBarTest, TheCycleTimerRunsOnlyWhileACycleRuns)
{
    EXPECT_FALSE(bar->tmrCycle().Enabled());
    // Time passing without a cycle must not alter the picture; the same is checked again after the
    // cycle has been switched off.
    Tick(3);
    EXPECT_EQ(Picture(stbCycleState), "cscOffline");

    ConnectAndCheck();
    EXPECT_TRUE(bar->CycleRunning());
    EXPECT_EQ(Picture(stbCycleState), "cscDynaStateOne");
    Tick();
    EXPECT_EQ(Picture(stbCycleState), "cscDynaStateTwo");
    Tick();
    EXPECT_EQ(Picture(stbCycleState), "cscDynaStateOne");

    extension()->SetCyclicRefresh(0);
    EXPECT_FALSE(bar->CycleRunning());
    EXPECT_FALSE(bar->tmrCycle().Enabled());
    Tick(2);
    EXPECT_EQ(Picture(stbCycleState), "cscOffline");
}

TEST_F(ctlStatusBarTest, PauseResumesButADisturbanceDoesNot)
{
    ConnectAndCheck();
    // A pause stops the timer and shows the offline picture, but the bar remembers the cycle.
    // Enabling resumes it from the first picture, not from where the blink stood.
    bar->SetCyclicRefreshEnable(false);
    EXPECT_EQ(Picture(stbCycleState), "cscOffline");
    EXPECT_FALSE(bar->tmrCycle().Enabled());
    EXPECT_FALSE(extension()->CyclicRefreshEnable());
    bar->SetCyclicRefreshEnable(true);
    EXPECT_EQ(Picture(stbCycleState), "cscDynaStateOne");
    Tick();
    EXPECT_EQ(Picture(stbCycleState), "cscDynaStateTwo");

    // A disturbance ends the cycle itself, so enabling afterwards finds nothing to resume.
    bar->Disturbed();
    bar->SetCyclicRefreshEnable(true);
    EXPECT_EQ(Picture(stbCycleState), "cscOffline");
    EXPECT_FALSE(bar->CycleRunning());
}

TEST_F(ctlStatusBarTest, CycleOperationsKeepTheChangedPanelInADefinedState)
{
    // The mark is set before the cycle calls to show that starting, halting and disturbing a cycle
    // leave the changed panel as it is.
    bar->SetDataState(dscChanged);
    ConnectAndCheck();
    bar->Halt();
    bar->Start();
    bar->Disturbed();
    EXPECT_EQ(bar->ChangedOrError(), dscIIChanged);
    EXPECT_EQ(Picture(stbChangedOrError), "dsChanged");
}

TEST_F(ctlStatusBarTest, ToolTipsSwitchedOffComeBackWhenSwitchedOn)
{
    bar->SetToolTipText(stbConnectState, "Connection");
    bar->SetToolTipText(stbInfo, "Info");
    bar->SetDeviceStateToolTip(sscFailure, "Failure");
    auto& strip = bar->status();
    // Switching off empties the shown tips on the strip and on the NAMUR icons, while the bar
    // keeps the texts. Switching on writes them back without a new put.
    bar->SetToolTipsEnabled(false);
    EXPECT_EQ(strip.Panel(platform::Variant(int32_t(1))).ToolTipText(), "");
    EXPECT_EQ(strip.Panel(platform::Variant(int32_t(8))).ToolTipText(), "");
    EXPECT_EQ(bar->NamurIcons().IconToolTipText(sscFailure), "");
    bar->SetToolTipsEnabled(true);
    EXPECT_EQ(strip.Panel(platform::Variant(int32_t(1))).ToolTipText(), "Connection");
    EXPECT_EQ(strip.Panel(platform::Variant(int32_t(8))).ToolTipText(), "Info");
    EXPECT_EQ(bar->NamurIcons().IconToolTipText(sscFailure), "Failure");
    EXPECT_EQ(bar->ToolTipText(stbConnectState), "Connection");
}

TEST_F(ctlStatusBarTest, IndexesOutOfRangeFailToTheCaller)
{
    // The casts are needed to pass numbers outside the enums. Unlike the icon panel, which ignores
    // a wrong index, this bar raises an error.
    EXPECT_THROW(bar->SetDeviceStateToolTip(static_cast<StateSymbolConstants>(5), "x"), platform::VbError);
    EXPECT_THROW(bar->SetToolTipText(stbUnknown, "x"), platform::VbError);
    EXPECT_THROW(bar->SetToolTipText(static_cast<StatusBarPanelConstants>(9), "x"), platform::VbError);
    EXPECT_THROW(bar->NamurIcons().SetIconEnable(0, true), platform::VbError);
    // The tip of a valid state is still empty, so the refused text did not end up in another slot.
    EXPECT_EQ(bar->DeviceStateToolTip(sscOk), "");
}

TEST_F(ctlStatusBarTest, ACycleClickTogglesTheExtensionAndEveryClickReachesTheHost)
{
    std::vector<StatusBarPanelConstants> clicks;
    platform::ScopedConnection c =
        browser().ClickStatusBar.Connect([&](StatusBarPanelConstants index) { clicks.push_back(index); });
    // Naming the base class selects the visibility of the extension's frame, which is what a click
    // on the cycle panel toggles.
    auto shown = [this] { return extension()->FrameVisibility<IPrivateStatusBarExtension>::Visible(); };
    const bool before = shown();
    ClickPanel(stbCycleState);
    EXPECT_NE(shown(), before);
    // A click on another panel is reported to the host as well, but must leave the extension as it
    // is.
    ClickPanel(stbDataState);
    EXPECT_NE(shown(), before);
    ClickPanel(stbCycleState);
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(clicks, (std::vector<StatusBarPanelConstants>{stbCycleState, stbDataState, stbCycleState}));
}

TEST_F(ctlStatusBarTest, NamurGroup)
{
    auto& icons = bar->NamurIcons();
    EXPECT_TRUE(icons.IconEnable(sscMaintenance));
    bar->NamurGroupVisibility::SetVisible(true);
    EXPECT_TRUE(bar->NamurGroupVisibility::Visible());
    bar->SetEnable(sscFailure, false);
    EXPECT_FALSE(bar->Enable(sscFailure));
    // An icon's width is 240 twips, or 16 px at 15 twips each, while the group still reports the
    // 975 it was given.
    icons.SetGroupWidth(975);
    EXPECT_EQ(icons.picNamur(3).Width(), 240);
    EXPECT_EQ(icons.GroupWidth(), 975);

    auto& strip = bar->status();
    // This is a reference to the live panel, so it gives the new width after the group is hidden.
    // The old width is therefore copied into a variable first.
    const auto& userRole = strip.Panel(platform::Variant(int32_t(stbUserRole)));
    const float shown = userRole.Width();
    bar->NamurGroupVisibility::SetVisible(false);
    // The user role panel takes over the room of the hidden group, so the strip keeps its total
    // width.
    EXPECT_EQ(userRole.Width(), shown + strip.Panel(platform::Variant(int32_t(stbNAMURGroup))).Width());
}

TEST(ctlStatusBarAloneTest, StoredPropertiesComeBackWithoutAnnouncing)
{
    // The first bar is given values that differ from its defaults, so the second can show them
    // only if they really came through the bag.
    platform::FakeServices services;
    auto first = std::make_shared<ctlStatusBar>();
    first->Create(nullptr);
    first->SetDataState(dscOnline);
    first->SetConnectState(cscDisconnected);
    first->SetDeviceStateToolTip(sscOk, "Good");
    first->SetDeviceStateVisible(sscFuncTest, false);
    first->SetToolTipsEnabled(false);
    EXPECT_FALSE(first->NamurGroupVisibility::Visible()) << "a new status bar hides the NAMUR group";
    EXPECT_EQ(first->DeviceStateToolTip(sscMaintenance), "Status");
    platform::PropertyBag bag;
    first->Save(bag);
    first->Unload();

    auto second = std::make_shared<ctlStatusBar>();
    second->Create(nullptr, &bag);
    EXPECT_FALSE(second->PropertiesChanged());
    EXPECT_EQ(second->DataState(), dscOnline);
    EXPECT_EQ(second->ConnectState(), cscDisconnected);
    EXPECT_EQ(second->DeviceStateToolTip(sscOk), "Good");
    EXPECT_FALSE(second->DeviceStateVisible(sscFuncTest));
    EXPECT_FALSE(second->ToolTipsEnabled());
    // A running cycle is not restored: the loaded bar starts with the offline picture and a
    // stopped timer.
    EXPECT_EQ(second->PanelPictureKey(stbCycleState), "cscOffline");
    EXPECT_FALSE(second->tmrCycle().Enabled());
    second->Unload();
}

}  // namespace
}  // namespace wayfell::test
