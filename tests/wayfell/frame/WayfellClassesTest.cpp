// The library's classes by ProgID, and a pane of another library reaching its frame through the
// public class, as the host's status window does.
#include <gtest/gtest.h>

#include "platform/core/ClassRegistry.h"
#include "tests/wayfell/frame/NavBrowserFixture.h"

namespace wayfell::test {
namespace {

TEST(WayfellClassesTest, BrowserAndComponentsAreCreatedByProgId)
{
    platform::FakeServices services;
    wayfell::registerClasses();
    // Registration has to bear repeating, as the fixture does it again for each test in the same
    // process.
    wayfell::registerClasses();
    auto& registry = platform::ClassRegistry::Global();
    EXPECT_NE(registry.CreateAs<ctlNavBrowser>("Wayfell.ctlNavBrowser"), nullptr);
    // ProgIDs are found whatever their case.
    EXPECT_NE(registry.CreateAs<clsNavComponents>("wayfell.clsnavcomponents"), nullptr);
    EXPECT_NE(registry.CreateByName("clsid:{707E280D-1224-467D-84F0-8A058FA8CC00}"), nullptr);
}

class OtherLibraryPaneTest : public NavBrowserFixture {};

TEST_F(OtherLibraryPaneTest, StatusWindowShowsAndHidesItsOwnFrame)
{
    RequirePrivateStyle();
    Load(Frames() / "NavPrivate.htm");
    auto pane = std::dynamic_pointer_cast<StandInPane>(browser().RegLookup("StatusWindow"));
    ASSERT_NE(pane, nullptr);
    clsNavComponents components;
    auto navBrowser = components.GetNavBrowser(pane->ContainerDocument());
    ASSERT_NE(navBrowser, nullptr);
    auto frame = components.Frame(navBrowser, "StatusWindow");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->FrameElement()->Id(), "frmStatusWindow");
    frame->SetVisible(false);
    EXPECT_EQ(browser().WebBrowser().Document()->GetElementById("fsStatus")->GetAttribute("cols"), "*,0,200");
    // With the middle column at 0, the first gets 800 - 0 - 200 = 600 pixels.
    EXPECT_EQ(browser().WebBrowser().Document()->GetElementById("frmStatusbar")->ClientWidth(), 600);
    // Showing the frame must bring back its former 240, which the "0" in the attribute no longer
    // tells.
    frame->SetVisible(true);
    EXPECT_EQ(browser().WebBrowser().Document()->GetElementById("fsStatus")->GetAttribute("cols"),
              "*,240,200");

    pane->SetShown(false);  // the pane unregisters when hidden
    EXPECT_EQ(browser().RegLookup("StatusWindow"), nullptr);
    EXPECT_EQ(components.Frame(nullptr, "StatusWindow"), nullptr);
}

}  // namespace
}  // namespace wayfell::test
