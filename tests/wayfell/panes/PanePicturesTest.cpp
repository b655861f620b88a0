// Pictures of the panes in the test folder, for a person to look at. Nothing here compares pixels.
#include <gtest/gtest.h>

#include "platform/forms/PictureBox.h"
#include "tests/wayfell/panes/PanesFixture.h"
#include "tests/wayfell/panes/ShippedDictionary.h"
#include "wayfell/panes/iconpanel/ctlIconPanel.h"
#include "wayfell/panes/status/StatusPictures.h"

namespace wayfell::test {
namespace {

// Saves pictures of the status bar, its extension, the action area and the icon panel in several
// states. The first test works on panes of a loaded frameset and builds each state on the one
// before, so moving a step changes the later pictures. The second test needs no browser and
// creates the icon panel by itself.
class PanePicturesTest : public PanesFixture {};

TEST_F(PanePicturesTest, StatusBarActionAreaAndIconPanel)
{
    LoadPanes();
    auto bar = statusBar();
    ASSERT_NE(bar, nullptr);
    // The qualified name selects the SetVisible of the NamurGroupVisibility base, not another
    // SetVisible of the bar.
    bar->NamurGroupVisibility::SetVisible(true);
    bar->SetEnable(sscOk, true);
    bar->SetEnable(sscMaintenance, true);
    bar->SetDataState(dscSavedOnline);
    bar->SetConnectState(cscValidConnected);
    SavePicture(bar->Widget(), "wayfell_statusbar_connected.png");
    bar->SetConnectState(cscDisconnected);
    bar->SetDataState(dscChanged);
    SavePicture(bar->Widget(), "wayfell_statusbar_disconnected.png");
    bar->SetCyclicRefreshLabel("Cyclic refresh");
    bar->SetIntervalLabel("Cycle time");
    // The cycle is switched on while the bar is still disconnected; the connection follows on the
    // next line, before the picture is taken.
    extension()->SetCyclicRefresh(1);
    bar->SetConnectState(cscValidConnected);
    SavePicture(bar->Widget(), "wayfell_statusbar_cycling_1.png");
    // Moves the test clock by 1000, so the second picture shows the running cycle at a later
    // moment.
    services.clock->Advance(1000);
    SavePicture(bar->Widget(), "wayfell_statusbar_cycling_2.png");
    SavePicture(extension()->Widget(), "wayfell_statusbar_extension.png");

    auto area = actionArea();
    auto dictionary = ShippedDictionary::Component();
    // The dictionary has to be published before the picture, so that the buttons show its texts.
    area->PublishLanguage(dictionary);
    SavePicture(area->Widget(), "wayfell_actionarea.png");
    area->SetButtonState(acbsDisOKCancelDisApply);
    SavePicture(area->Widget(), "wayfell_actionarea_cancel_only.png");
    SavePicture(host->Widget(), "wayfell_panes_frameset.png");
}

TEST(PanePicturesAloneTest, IconPanel)
{
    // This test has no fixture to provide the services. Declared first, they outlive the panel.
    platform::FakeServices services;
    auto panel = std::make_shared<ctlIconPanel>();
    panel->Move(0, 0, 4000, 300);
    panel->Create(nullptr);
    panel->SetIconsCount(4);
    panel->SetIconBorderStyle(0);
    const char* keys[] = {"sscOk", "sscMaintenance", "sscFuncTest", "sscFailure"};
    // Icons count from 1 and the array from 0, so icon 1 gets "sscOk" and icon 4 "sscFailure".
    for (int i = 1; i <= 4; ++i) panel->SetIcon(i, StatusPictures::Load(keys[i - 1], 18));
    panel->SetText(2, "Maintenance");
    panel->SetTextAutoSize(true);
    panel->SetShown(true);
    PanesFixture::SavePicture(panel->Widget(), "wayfell_iconpanel.png");
    panel->Unload();
}

}  // namespace
}  // namespace wayfell::test
