// The style-guide status bar: its panels by state with pictures, texts and tool tips from the
// component dictionary, the communication blink, the diagnosis icons, and its stand-in role where no
// status bar is registered.
#include <gtest/gtest.h>

#include "platform/forms/ImageList.h"
#include "platform/forms/ProgressBar.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/Timer.h"
#include "tests/wayfell/panes/PanesFixture.h"
#include "tests/wayfell/panes/ShippedDictionary.h"
#include "wayfell/panes/iconpanel/ctlIconPanel.h"
#include "wayfell/panes/status/SGStateKeys.h"
#include "wayfell/panes/status/ctlSGStatusBar.h"

namespace wayfell::test {
namespace {

using namespace SGStateKeys;
using platform::Variant;

// Runs the bar without a frameset, so nothing but the test itself changes its state. The size is
// set before Create, and the expected widths below are worked out from these 7950 by 390 twips.
class ctlSGStatusBarAloneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bar->Move(0, 0, 7950, 390);
        bar->Create(nullptr);
    }
    void TearDown() override { bar->Unload(); }
    // Looks a panel up by its key and not by its place, so the lookup still finds the right panel
    // after SetPanelPosition has reordered the strip.
    const platform::StatusBarPanel& Panel(int32_t p) const
    {
        return bar->StatusBar1().Panel(Variant(PanelKey(p)));
    }
    float WidthPx(int32_t p) const { return Panel(p).Width() / platform::TwipsPerPixel; }
    // Hands the bar the texts of the component dictionary. Tests that check texts, tool tips or
    // text widths call it first, because a fresh bar has none.
    void Publish()
    {
        auto dictionary = ShippedDictionary::Component();
        bar->PublishLanguage(dictionary);
    }

    platform::FakeServices services;
    std::shared_ptr<ctlSGStatusBar> bar = std::make_shared<ctlSGStatusBar>();
};

TEST_F(ctlSGStatusBarAloneTest, AFreshBarHasNoTextsAndIconRoomsOnly)
{
    // An icon room is a square as wide as the bar is high: 390 twips, or 26 px.
    const float h = 390.0f / platform::TwipsPerPixel;
    EXPECT_EQ(Panel(sbpConnectState).Text(), "");
    EXPECT_EQ(bar->PanelPictureKey(sbpConnectState), "");
    for (int32_t p : {1, 2, 3, 4, 5, 6, 8}) EXPECT_EQ(WidthPx(p), h) << p;
    // The diagnosis panel follows the width of the icon panel inside it, with 4 px added, so it
    // cannot be checked against the square size.
    EXPECT_EQ(Panel(sbpDeviceDiagState).Width(),
              bar->ctlDeviceDiagIcons().Width() + 4 * platform::TwipsPerPixel);
    // The progress panel takes what the other eight leave over, so together the nine panels fill
    // the 7950 twips exactly.
    float others = 0;
    for (int32_t p = 1; p <= 8; ++p) others += Panel(p).Width();
    EXPECT_EQ(Panel(sbpProgressBar).Width(), 7950 - others);
}

TEST_F(ctlSGStatusBarAloneTest, StatesOutsideTheirEnumsAreRefused)
{
    // A valid state is set first to show that a refused value keeps the earlier state and its
    // picture, and does not fall back to none. The connect states end at 7 and the data source
    // states at 9, so 9 and 10 are out of range.
    bar->SetConnectState(cnsValidConnected);
    bar->SetConnectState(9);
    bar->SetDataSourceState(10);
    bar->SetUserRole(-1);
    EXPECT_EQ(bar->ConnectState(), cnsValidConnected);
    EXPECT_EQ(bar->DataSourceState(), dssNone);
    EXPECT_EQ(bar->UserRole(), usrNone);
    EXPECT_EQ(bar->PanelPictureKey(sbpConnectState), "cnsValidConnected");
}

TEST_F(ctlSGStatusBarAloneTest, PanelsShowTextsAndToolTipsOfTheirState)
{
    Publish();
    bar->SetConnectState(cnsValidConnected);
    bar->SetDataSourceState(dssDatasetDevice);
    bar->SetUserRole(usrMaintenance);
    bar->SetChangesOnDevice(true);
    EXPECT_EQ(Panel(sbpConnectState).Text(), "Connected");
    EXPECT_EQ(Panel(sbpConnectState).ToolTipText(), "The device is connected");
    EXPECT_EQ(Panel(sbpDataSourceState).Text(), "Data set and device");
    EXPECT_EQ(Panel(sbpUserRole).Text(), "Maintenance");
    EXPECT_EQ(bar->PanelPictureKey(sbpChangesOnDevice), "codActive");
    EXPECT_EQ(Panel(sbpChangesOnDevice).ToolTipText(), "There are changes on the device");
    // Switching tool tips off empties the tips on the strip, but the bar can rebuild them:
    // switching on again restores the tip of the current state without a second Publish.
    bar->SetToolTipsEnabled(false);
    EXPECT_EQ(Panel(sbpConnectState).ToolTipText(), "");
    bar->SetToolTipsEnabled(true);
    EXPECT_EQ(Panel(sbpConnectState).ToolTipText(), "The device is connected");
}

TEST_F(ctlSGStatusBarAloneTest, MaximizedFixedPanelsKeepTheWidestTextWidth)
{
    Publish();
    bar->SetConnectState(cnsValidConnected);
    const float connected = Panel(sbpConnectState).Width();
    bar->SetConnectState(cnsDisturbed);
    // The panel reserves room for the widest of its texts, so a change of state does not shift the
    // panels beside it. A width above 390 twips shows that text room was added to the square icon.
    EXPECT_EQ(Panel(sbpConnectState).Width(), connected);
    EXPECT_GT(connected, 390.0f);

    // With fixed sizes the minimum of 80 px sets the width of panels 1, 3 and 8. The communication
    // panel keeps its 26 px square.
    bar->SetPanelSizeBehaviour(psbFixed);
    bar->SetPanelMinWidth(80);
    for (int32_t p : {1, 3, 8}) EXPECT_EQ(WidthPx(p), 80) << p;
    EXPECT_EQ(WidthPx(sbpCommInProgress), 26);
}

TEST_F(ctlSGStatusBarAloneTest, CommunicationBlinksThroughItsPictures)
{
    bar->SetCommInProgress(true);
    EXPECT_EQ(bar->PanelPictureKey(sbpCommInProgress), "cipActive1");
    // The blink moves one picture per second of the fake clock and wraps at the end: picture 1 at
    // the start, 2 after one second, 1 again after two.
    services.clock->Advance(1000);
    EXPECT_EQ(bar->PanelPictureKey(sbpCommInProgress), "cipActive2");
    services.clock->Advance(1000);
    EXPECT_EQ(bar->PanelPictureKey(sbpCommInProgress), "cipActive1");

    QPixmap third(18, 18);
    third.fill(Qt::blue);
    // Adding a third picture during the blink lengthens the round without restarting it. From
    // picture 1, two more seconds lead to picture 3, and one more leads back to 1.
    bar->SetCommInProgressIcon(true, 3, third);
    EXPECT_EQ(bar->BlinkCount(), 3);
    services.clock->Advance(2000);
    EXPECT_EQ(bar->PanelPictureKey(sbpCommInProgress), "cipActive3");
    services.clock->Advance(1000);
    EXPECT_EQ(bar->PanelPictureKey(sbpCommInProgress), "cipActive1");

    // Ending the communication also stops the timer, so no later tick can put a picture back into
    // the emptied panel.
    bar->SetCommInProgress(false);
    EXPECT_FALSE(bar->tmrCommInProgressCycle().Enabled());
    EXPECT_EQ(bar->PanelPictureKey(sbpCommInProgress), "");
}

TEST_F(ctlSGStatusBarAloneTest, DiagnosisIconsByPanelType)
{
    auto& icons = bar->ctlDeviceDiagIcons();
    // Copies of a QPixmap that share their contents have the same cacheKey, so equal keys show
    // that the icon holds the very picture stored in the image list under that name.
    auto shows = [&](int32_t icon, const std::string& key) {
        return icons.Icon(icon).cacheKey() == bar->imlIcons().Item(Variant(key)).Picture.cacheKey();
    };
    // In this mode a new state replaces the one before it: switching the failure on switches
    // maintenance off. Once the failure is switched off too, the icon is empty, as there is no
    // earlier state to return to.
    bar->SetDiagPanelType(dptOneLastStatusVisible);
    bar->SetDeviceDiagState(ddsMaintenance, true);
    EXPECT_TRUE(shows(1, "ddsMaintenance"));
    bar->SetDeviceDiagState(ddsFailure, true);
    EXPECT_TRUE(shows(1, "ddsFailure"));
    EXPECT_FALSE(bar->DeviceDiagState(ddsMaintenance));
    bar->SetDeviceDiagState(ddsFailure, false);
    EXPECT_TRUE(icons.Icon(1).isNull());

    // Here the states stay on side by side while a single icon shows one of them. The failure set
    // below is still on after ddsValid is switched off, which the check of icon 1 under the next
    // panel type relies on.
    bar->SetDiagPanelType(dptOnePriorStatusVisible);
    bar->SetDeviceDiagState(ddsFailure, true);
    bar->SetDeviceDiagState(ddsValid, true);
    EXPECT_TRUE(shows(1, "ddsValid"));
    EXPECT_FALSE(icons.IconVisible(2));

    bar->SetDeviceDiagState(ddsValid, false);
    // With all states shown, each of the six has a fixed place, and a state that is off shows the
    // picture whose key ends in "Inactive".
    bar->SetDiagPanelType(dptAllStatusVisible);
    EXPECT_TRUE(shows(1, "ddsFailure"));
    EXPECT_TRUE(shows(2, "ddsFuncCheckInactive"));
    // The doubled word is correct: the state is named ddsInactive, and the suffix for a state that
    // is off is added to it.
    EXPECT_TRUE(shows(6, "ddsInactiveInactive"));
    EXPECT_TRUE(icons.IconVisible(6));
}

// Each letter is one call: S starts, H halts, F disables the cyclic refresh and T enables it. SFT
// pauses and resumes a running cycle. In SHT the halt ends the cycle, so enabling does not revive
// it. In SFHT the halt falls into the pause, and enabling still brings the communication back.
TEST_F(ctlSGStatusBarAloneTest, CycleDisplaySequences)
{
    struct Case {
        const char* steps;
        bool communicating;
    };
    const Case cases[] = {{"SFT", true}, {"SHT", false}, {"SFHT", true}};
    for (const auto& c : cases) {
        // The cases share one bar, so this brings it to the same halted state before each of them.
        // The refresh is enabled again by then, because each sequence ends with T.
        bar->Halt();
        bar->Start();
        bar->Halt();
        for (const char* s = c.steps; *s; ++s) {
            if (*s == 'S') bar->Start();
            if (*s == 'H') bar->Halt();
            if (*s == 'F') bar->SetCyclicRefreshEnable(false);
            if (*s == 'T') bar->SetCyclicRefreshEnable(true);
        }
        EXPECT_EQ(bar->CommInProgress(), c.communicating) << c.steps;
    }
}

TEST_F(ctlSGStatusBarAloneTest, PanelPositionAndProgress)
{
    Publish();
    bar->SetUserRole(usrOperator);
    // Places count from 1. Moving the user role to the front pushes the connect state from place 1
    // to 2, and the moved panel keeps its text.
    bar->SetPanelPosition(sbpUserRole, 1);
    EXPECT_EQ(bar->PanelPosition(sbpUserRole), 1);
    EXPECT_EQ(bar->PanelPosition(sbpConnectState), 2);
    EXPECT_EQ(Panel(sbpUserRole).Text(), "Operator");
    bar->SetPanelPosition(sbpUserRole, 12);
    EXPECT_EQ(bar->PanelPosition(sbpUserRole), 1) << "a place the strip does not have changes nothing";
    // A panel number that does not exist gives place 0, which no real panel has.
    EXPECT_EQ(bar->PanelPosition(12), 0);

    // A value above the maximum is cut to it, so 150 becomes 100.
    bar->SetProgressBarValue(150);
    EXPECT_EQ(bar->ProgressBarValue(), 100);
    platform::PropertyBag bag;
    // The maximum is a setting and goes into the bag. The current value belongs to the running
    // operation and is not stored.
    bar->SetProgressBarMax(50);
    bar->Save(bag);
    EXPECT_TRUE(bag.Contains("ProgressBarMax"));
    EXPECT_FALSE(bag.Contains("ProgressBarValue"));
}

TEST_F(ctlSGStatusBarAloneTest, EveryTextItAsksIsInTheShippedDictionary)
{
    ShippedDictionary host;
    // Stops here when the dictionary did not load; otherwise each key below would be reported as
    // missing.
    ASSERT_TRUE(host.loaded);
    // Builds the full entry name from the control's prefix and the key, for example
    // Wayfell_ctlSGStatusBar_codActive. An empty result counts as a missing entry.
    auto has = [&](const std::string& key, const char* attribute) {
        std::string full = "Wayfell_ctlSGStatusBar_" + key;
        std::string attr = attribute;
        return !host.GetTextEntry("keys", full, attr).IsEmpty();
    };
    std::vector<std::string> keys = {"cipActive",   "cipInactive", "codActive",
                                     "codInactive", "drmActive",   "drmInactive"};
    // The loop bounds are the highest value of each enum. A state added to an enum has to be added
    // here as well, or its texts go unchecked.
    for (int32_t v = 0; v <= 7; ++v) keys.push_back(ConnectStateKey(v));
    for (int32_t v = 0; v <= 9; ++v) keys.push_back(DataSourceStateKey(v));
    for (int32_t v = 0; v <= 4; ++v) keys.push_back(InstanceDataSetKey(v));
    for (int32_t v = 0; v <= 6; ++v) keys.push_back(UserRoleKey(v));
    for (int32_t v = 0; v <= 6; ++v) {
        keys.push_back(DeviceDiagStateKey(v));
        // States 1 to 6 have a second entry for when they are switched off; state 0 has no such
        // form.
        if (v > 0) keys.push_back(DeviceDiagStateKey(v) + "Inactive");
    }
    for (const auto& key : keys) {
        EXPECT_TRUE(has(key, "text")) << key;
        EXPECT_TRUE(has(key, "tooltip")) << key;
    }
}

TEST(ctlSGStatusBarStoredTest, ReadingAnnouncesNothing)
{
    platform::FakeServices services;
    auto first = std::make_shared<ctlSGStatusBar>();
    first->Create(nullptr);
    first->SetConnectState(cnsDisconnected);
    first->SetUserRole(usrOEM);
    first->SetPanelSizeBehaviour(psbContentAdjusted);
    platform::PropertyBag bag;
    // The round trip uses two bars: the first is changed and saved, the second reads the bag in
    // Create. The second must hold the same values and still count as unchanged.
    first->Save(bag);
    first->Unload();
    auto second = std::make_shared<ctlSGStatusBar>();
    second->Create(nullptr, &bag);
    EXPECT_FALSE(second->PropertiesChanged());
    EXPECT_EQ(second->ConnectState(), cnsDisconnected);
    EXPECT_EQ(second->UserRole(), usrOEM);
    EXPECT_EQ(second->PanelSizeBehaviour(), psbContentAdjusted);
    second->Unload();
}

// Loads a frameset that contains this bar and no ctlStatusBar, so the browser and the extension
// have to work with this one. A fatal failure in SetUp makes gtest skip the test body, so the
// tests can use sg without checking it.
class ctlSGStatusBarStandInTest : public PanesFixture {
protected:
    void SetUp() override
    {
        PanesFixture::SetUp();
        LoadPanes("NavPanesSG.htm");
        sg = Pane<ctlSGStatusBar>("SGStatusbar");
        ASSERT_NE(sg, nullptr);
        ASSERT_EQ(statusBar(), nullptr);
    }
    std::shared_ptr<ctlSGStatusBar> sg;
};

TEST_F(ctlSGStatusBarStandInTest, TheExtensionDrivesItsCycleDisplayAndTheToolbarHearsItsConnectState)
{
    const int updates = toolbar()->readWriteUpdates;
    sg->SetConnectState(cnsValidConnected);
    EXPECT_EQ(toolbar()->readWriteUpdates, updates + 1);
    // The extension holds the state in its own enum, so the bar's cnsValidConnected has to arrive
    // there as cscValidConnected.
    EXPECT_EQ(extension()->ConnectState(), cscValidConnected);
    sg->SetConnectState(cnsValidConnected);
    EXPECT_EQ(toolbar()->readWriteUpdates, updates + 2) << "the same state again tells the panes again";

    // The call makes a round trip: the bar passes the switch to the extension, the extension
    // starts the bar's cycle display, and the container is told of the click.
    sg->SetCyclicRefresh(1);
    EXPECT_EQ(extension()->CyclicRefresh(), 1);
    EXPECT_TRUE(sg->CycleRunning());
    EXPECT_TRUE(sg->CommInProgress());
    EXPECT_EQ(container()->calls.back(), "click 1");
}

TEST_F(ctlSGStatusBarStandInTest, ACycleErrorDisturbsIt)
{
    sg->SetConnectState(cnsValidConnected);
    extension()->SetCyclicRefresh(1);
    ASSERT_TRUE(sg->CycleRunning());
    // An error reported by the browser ends the cycle display and the communication blink, and
    // also moves the connect state from connected to disturbed.
    browser().OnCycleError();
    EXPECT_FALSE(sg->CycleRunning());
    EXPECT_FALSE(sg->CommInProgress());
    EXPECT_EQ(sg->ConnectState(), cnsDisturbed);
}

TEST_F(ctlSGStatusBarStandInTest, TheContainerReachesItsSettings)
{
    // The container gets the bar through the browser and has to ask it for the settings interface.
    // The picture key on sg proves that both lead to the same bar.
    auto settings = platform::QueryInterface<ISGStatusBarSettings>(browser().NavSGStatusBar());
    ASSERT_NE(settings, nullptr);
    settings->SetInstanceDataSet(idsValidModified);
    EXPECT_EQ(sg->PanelPictureKey(sbpInstanceDataSet), "idsValidModified");
}

// Gives the panels a state and saves two pictures for a person to look at; it has no expectations
// about the pixels.
TEST_F(ctlSGStatusBarStandInTest, Picture)
{
    // The call names the base class to select the visibility of the extension's frame. Hiding it
    // keeps the extension out of the frameset picture.
    extension()->FrameVisibility<IPrivateStatusBarExtension>::SetVisible(false);
    auto dictionary = ShippedDictionary::Component();
    sg->PublishLanguage(dictionary);
    sg->SetConnectState(cnsValidConnected);
    sg->SetDataSourceState(dssDatasetDevice);
    sg->SetInstanceDataSet(idsValidModified);
    sg->SetChangesOnDevice(true);
    sg->SetDirectMode(true);
    sg->SetUserRole(usrMaintenance);
    sg->SetDiagPanelType(dptAllStatusVisible);
    sg->SetDeviceDiagState(ddsMaintenance, true);
    sg->SetDeviceDiagState(ddsValid, true);
    sg->SetCommInProgress(true);
    sg->SetProgressBarValue(40);
    SavePicture(sg->Widget(), "wayfell_sgstatusbar.png");
    SavePicture(host->Widget(), "wayfell_panes_sg_frameset.png");
}

}  // namespace
}  // namespace wayfell::test
