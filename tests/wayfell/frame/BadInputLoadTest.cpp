// Framesets and pages that cannot load: each is reported, nothing crashes and the rest of the
// navigation still loads.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"
#include "tests/wayfell/frame/NavBrowserFixture.h"

namespace wayfell::test {
namespace {

using platform::Variant;

// Looks for a part of a report, because the reports contain full paths that differ between
// machines. An empty list mentions nothing.
bool Mentions(const std::vector<std::string>& reports, const std::string& what)
{
    return std::any_of(reports.begin(), reports.end(),
                       [&](const auto& r) { return r.find(what) != std::string::npos; });
}

class BadInputLoadTest : public NavBrowserFixture {};

TEST_F(BadInputLoadTest, BrokenFramesOfAFramesetAreReportedAndTheOthersLoad)
{
    // The required panes are named before the load starts. The toolbar and status bar are left
    // out, so their broken frames are reported without making the load count as failed.
    browser().SetRequiredNavControls(
        7000, {Variant("HeadLine"), Variant("NavTree"), Variant("NavigationContainer")});
    Load(Frames() / "Bad" / "NavBadInput.htm");

    ASSERT_EQ(host->loadedSeen.size(), 1u);
    EXPECT_TRUE(browser().Loaded());
    const auto& reports = browser().LoadReports();
    EXPECT_TRUE(Mentions(reports, "{0BADC1A5-0000-4000-8000-000000000000}")) << "unknown classid";
    // The search text begins at the file name and includes the closing quote, so it matches
    // whatever folder stands before it.
    EXPECT_TRUE(Mentions(reports, "broken.htm\" is not well-formed")) << "page that is not well-formed";
    EXPECT_TRUE(Mentions(reports, "\"nosuchpage.htm\"")) << "missing page";
    EXPECT_TRUE(Mentions(reports, "etc/hostname\" lies outside the data folder"))
        << "outside the data folder";
    EXPECT_TRUE(Mentions(reports, "\"http://example.com/statusbarext.htm\" is not a local file"))
        << "web address";
    // The exact count shows that the five broken frames give one report each and that the sound
    // frames give none.
    EXPECT_EQ(reports.size(), 5u);
    // The user is told once, with every report.
    ASSERT_EQ(services.messageBox->calls.size(), 1u);
    EXPECT_NE(services.messageBox->calls[0].prompt.find("broken.htm\" is not well-formed"),
              std::string::npos);
    EXPECT_NE(services.messageBox->calls[0].prompt.find("\"nosuchpage.htm\""), std::string::npos);
    EXPECT_EQ(browser().NavToolbar(), nullptr);
    EXPECT_EQ(browser().NavStatusBar(), nullptr);
}

TEST_F(BadInputLoadTest, FramesetThatIsNotWellFormedLoadsNothingAndSaysWhyInTheErrorBoxAtOnce)
{
    browser().SetRequiredNavControls(7000, {Variant("HeadLine")});
    Load(Frames() / "Bad" / "NotWellFormed.htm");
    // The reported failure ends the load without waiting for the time-out.
    ASSERT_EQ(host->loadedSeen.size(), 1u);
    EXPECT_FALSE(browser().tmrLoading().Enabled());
    ASSERT_EQ(browser().LoadReports().size(), 1u);
    EXPECT_NE(browser().LoadReports()[0].find("NotWellFormed.htm\" is not well-formed"), std::string::npos);
    const std::string text = browser().txtErrMsg().Text();
    // Compares the first line of the error box; the details follow after the line break.
    EXPECT_EQ(text.substr(0, text.find("\r\n")),
              "Error loading controls! Some required controls have not been loaded: ");
    EXPECT_NE(text.find(browser().LoadReports()[0]), std::string::npos)
        << "the reason follows the loading error";
    // Running the clock through the whole time-out shows that the ended load does not announce
    // itself a second time.
    services.clock->Advance(7000);
    EXPECT_EQ(host->loadedSeen.size(), 1u);
}

TEST_F(BadInputLoadTest, RequiredPaneWhosePageIsBrokenEndsTheLoadAtOnceWithTheOtherPanes)
{
    // Here the broken pane is a required one, so Loaded stays false even though the tree and the
    // container are there and usable.
    browser().SetRequiredNavControls(
        7000, {Variant("HeadLine"), Variant("NavTree"), Variant("NavigationContainer"), Variant("ToolBar")});
    Load(Frames() / "Bad" / "NavBrokenToolbar.htm");

    ASSERT_EQ(host->loadedSeen.size(), 1u);
    EXPECT_FALSE(browser().Loaded());
    EXPECT_NE(browser().NavTree(), nullptr);
    EXPECT_NE(browser().NavContainer(), nullptr);
    EXPECT_EQ(browser().NavToolbar(), nullptr);
    const std::string text = browser().txtErrMsg().Text();
    // The box names both the missing category and the reason its page failed, so the user can
    // connect the two.
    EXPECT_NE(text.find("\"ToolBar\""), std::string::npos) << text;
    EXPECT_NE(text.find("brokentoolbar.htm\" is not well-formed"), std::string::npos) << text;
    EXPECT_TRUE(browser().txtErrMsg().Visible());
    // The pointer must return to its default on a failed load as well, or the browser would go on
    // looking busy.
    EXPECT_EQ(browser().MousePointer(), ctlNavBrowser::vbDefault);
}

TEST_F(BadInputLoadTest, FramesetOutsideTheDataFolderLoadsNothing)
{
    // The path is built from the source tree and not from Frames(), which puts it outside the
    // folder that framesets may be loaded from.
    const auto outside =
        std::filesystem::path(CORVEX_SOURCE_DIR) / "data" / "Wayfell" / "TestFrames" / "NavFDT.htm";
    Load(outside);
    // The path is refused before any document is created, so there is no half-loaded page to clean
    // up.
    EXPECT_EQ(browser().WebBrowser().Document(), nullptr);
    ASSERT_FALSE(browser().LoadReports().empty());
    EXPECT_NE(browser().LoadReports()[0].find("outside the data folder"), std::string::npos);
}

}  // namespace
}  // namespace wayfell::test
