// Loading the navigation: our own framesets with stand-in panes, the required panes, the time-out and
// its error text, late registration, hiding the browser.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"
#include "tests/wayfell/frame/NavBrowserFixture.h"
#include "wayfell/frame/clsNavCtrlComponentRegister.h"

namespace wayfell::test {
namespace {

using platform::Variant;

// Checks when a load counts as finished and what the host is told. A test sets the required names
// or leaves the default ones, then lets panes register through the pages of a frameset or through
// RegAdd. The last required pane completes the load; otherwise the time-out ends it with an error
// text, and in both cases the host's loadedSeen grows by one entry. Time passes only through
// services.clock. The order of the names below matters, because the list is compared as a whole
// with what the host saw.
const std::vector<std::string> kAllPrivate = {
    "NavigationContainer", "HeadLine",           "ToolBar",      "NavTree",
    "Statusbar",           "StatusbarExtension", "StatusWindow", "Info"};

// Counts the register entries whose root window is this browser's, which keeps panes of other
// browsers out of the count. The browser has an entry of its own, so a shown browser without panes
// gives 1. The register object made here sees entries added elsewhere, so none has to be passed
// in.
size_t EntriesOf(const ctlNavBrowser& b)
{
    const auto entries = clsNavCtrlComponentRegister().Entries();
    return static_cast<size_t>(
        std::count_if(entries.begin(), entries.end(), [&](const auto& e) { return e.RootHWND == b.hWnd(); }));
}

class NavBrowserLoadTest : public NavBrowserFixture {};

TEST_F(NavBrowserLoadTest, FramesetOfOurOwnLoadsAndEveryPaneRegistersOnce)
{
    RequirePrivateStyle();
    Load(Frames() / "NavPrivate.htm");

    // Eight panes registered, yet there is one announcement: those before the last required one
    // stay silent.
    ASSERT_EQ(host->loadedSeen.size(), 1u);
    EXPECT_EQ(host->loadedSeen[0], kAllPrivate);
    EXPECT_TRUE(browser().Loaded());
    EXPECT_FALSE(browser().txtErrMsg().Visible());
    EXPECT_TRUE(browser().LoadReports().empty());
    EXPECT_FALSE(browser().tmrLoading().Enabled());
    EXPECT_EQ(browser().MousePointer(), ctlNavBrowser::vbDefault);
    EXPECT_EQ(EntriesOf(browser()), 9u);  // the browser itself and eight panes
    // Nothing more happens at the time-out.
    services.clock->Advance(10000);
    EXPECT_EQ(host->loadedSeen.size(), 1u);
}

TEST_F(NavBrowserLoadTest, PaneFrameIsFoundByTheBareFileNameOfItsPage)
{
    RequirePrivateStyle();
    Load(Frames() / "NavPrivate.htm");
    auto tree = browser().NavTree();
    ASSERT_NE(tree, nullptr);
    auto frame = browser().GetControlFrame(tree.get());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Id(), "frmNavTree");
    EXPECT_EQ(browser().RegLookupII("frmToolBar"), browser().NavToolbar());
    // An empty frame id finds nothing, rather than the first pane at hand.
    EXPECT_EQ(browser().RegLookupII(""), nullptr);
}

TEST_F(NavBrowserLoadTest, MissingPaneEndsTheLoadAtTheTimeOutWithTheLoadingErrorText)
{
    // Numbers and names may be mixed. ActionArea is given here only by number, yet the error text
    // below shows its name.
    browser().SetRequiredNavControls(7000, {Variant(int32_t{3}), Variant(int32_t{8}), Variant("NavTree")});
    const std::string path = (Frames() / "NavFDT.htm").string();
    Load(path);
    EXPECT_TRUE(host->loadedSeen.empty());
    EXPECT_EQ(browser().MousePointer(), ctlNavBrowser::vbHourglass);

    // One step short of the limit nothing may happen; the single step after it reaches 7000 and
    // ends the load.
    services.clock->Advance(6999);
    EXPECT_TRUE(host->loadedSeen.empty());
    services.clock->Advance(1);
    // The time-out announces the load too, so a host has to ask Loaded() to tell a complete load
    // from a failed one.
    ASSERT_EQ(host->loadedSeen.size(), 1u);
    EXPECT_FALSE(browser().Loaded());
    EXPECT_EQ(browser().NavActionArea(), nullptr);
    // The text is fixed in full, with its CR LF breaks and with the path exactly as it was passed
    // to the load.
    const std::string expected =
        "Error loading controls! Some required controls have not been loaded: \r\n"
        "\"ActionArea\"\r\n"
        "\r\n"
        "1. Check the required controls defined by: \"SetRequiredNavControls()\"\r\n"
        "\r\n"
        "2. Check html files, framesets and clsIds of integrated activeX controls: \"" +
        path +
        "\"\r\n"
        "\r\n"
        "3. During debugging remove breakpoints within the process of loading the HTML-files!";
    EXPECT_EQ(browser().txtErrMsg().Text(), expected);
    EXPECT_TRUE(browser().txtErrMsg().Visible());
    // The red box lies over the lower 40 % of the browser.
    EXPECT_FLOAT_EQ(browser().txtErrMsg().Top(), browser().ScaleHeight() * 0.6f);
    EXPECT_FLOAT_EQ(browser().txtErrMsg().Height(), browser().ScaleHeight() * 0.4f);

    // The missing pane registers later: the load completes and is announced again.
    auto late = std::make_shared<StandInPane>();
    browser().RegAdd(late, "ActionArea", nullptr);
    ASSERT_EQ(host->loadedSeen.size(), 2u);
    EXPECT_TRUE(browser().Loaded());
    EXPECT_FALSE(browser().txtErrMsg().Visible());
    EXPECT_EQ(browser().NavActionArea(), late);
}

TEST_F(NavBrowserLoadTest, DefaultRequiredSetNamesTheDefaultPanesInTheErrorText)
{
    // No required list is set before this load, so the default one applies.
    Load(Frames() / "NavFDT.htm");
    services.clock->Advance(7000);
    ASSERT_EQ(host->loadedSeen.size(), 1u);
    const std::string text = browser().txtErrMsg().Text();
    // The line breaks at both ends are part of the search, so a third missing pane on that line
    // would fail the test. Eight panes are required by default and two are missing here, so the
    // frameset brought the other six.
    EXPECT_NE(text.find("\r\n\"SGStatusbar\", \"ActionArea\"\r\n"), std::string::npos) << text;
    EXPECT_NE(
        text.find(
            "the default required controls are: \r\n\"NavigationContainer\", \"HeadLine\", \"ToolBar\", "
            "\"NavTree\", \"Statusbar\", \"StatusbarExtension\", \"SGStatusbar\", \"ActionArea\"\r\n"),
        std::string::npos)
        << text;
}

TEST_F(NavBrowserLoadTest, PanesRegisteringInAnyOrderCompleteTheLoadWithTheLast)
{
    const std::vector<std::vector<std::string>> orders = {
        {"NavTree", "HeadLine", "ToolBar"},
        {"ToolBar", "NavTree", "HeadLine"},
        {"HeadLine", "ToolBar", "NavTree"},
    };
    for (const auto& order : orders) {
        // Each order gets its own host and browser, so no registration from the round before can
        // help to complete the list.
        auto h = std::make_shared<NavTestHost>();
        h->Create(nullptr);
        h->SetShown(true);
        auto& b = h->NavBrowser();
        b.SetRequiredNavControls(7000, {Variant("HeadLine"), Variant("NavTree"), Variant("ToolBar")});
        // Keeps the panes alive for the whole round, because the register does not hold them and a
        // released pane can no longer be looked up.
        std::vector<std::shared_ptr<StandInPane>> panes;
        for (size_t i = 0; i < order.size(); ++i) {
            // Checked before each registration: with none, one and two of the three panes present
            // the host must have heard nothing.
            EXPECT_TRUE(h->loadedSeen.empty());
            panes.push_back(std::make_shared<StandInPane>());
            b.RegAdd(panes.back(), order[i], nullptr);
        }
        EXPECT_EQ(h->loadedSeen.size(), 1u) << order[0];
        for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(b.RegLookup(order[i]), panes[i]);
        h->Unload();
    }
}

TEST_F(NavBrowserLoadTest, HidingTheBrowserRemovesEveryEntryOfItAndItsPanes)
{
    RequirePrivateStyle();
    Load(Frames() / "NavPrivate.htm");
    ASSERT_NE(browser().NavTree(), nullptr);
    auto other = std::make_shared<NavTestHost>();
    other->Create(nullptr);
    other->SetShown(true);
    // Has the same name as a pane of the first browser, so the test fails if removal goes by name
    // instead of by browser.
    auto stranger = std::make_shared<StandInPane>();
    other->NavBrowser().RegAdd(stranger, "NavTree", nullptr);

    host->SetShown(false);
    // Zero and not 1: hiding also removes the entry of the browser itself.
    EXPECT_EQ(EntriesOf(browser()), 0u);
    EXPECT_EQ(browser().NavTree(), nullptr);
    EXPECT_EQ(other->NavBrowser().NavTree(), stranger);
    other->Unload();
}

TEST_F(NavBrowserLoadTest, ReleasedPaneLeavesNoEntryBehind)
{
    auto pane = std::make_shared<StandInPane>();
    browser().RegAdd(pane, "NavTree", nullptr);
    EXPECT_EQ(browser().NavTree(), pane);
    // Drops the last reference. The register must not keep the pane alive, so the lookup after it
    // gives null.
    pane.reset();
    EXPECT_EQ(browser().NavTree(), nullptr);
    // The entry left is the browser's own.
    EXPECT_EQ(EntriesOf(browser()), 1u);
}

TEST_F(NavBrowserLoadTest, FailedRequiredListWithoutTimeOutEndsAtOnceWithItsText)
{
    // The second name differs only in case and is refused as a duplicate. With a time-out of 0
    // there is no waiting for panes, so the load ends without the clock being advanced.
    browser().SetRequiredNavControls(0, {Variant("NavTree"), Variant("navtree")});
    Load(Frames() / "NavFDT.htm");
    ASSERT_EQ(host->loadedSeen.size(), 1u);
    EXPECT_FALSE(browser().Loaded());
    EXPECT_TRUE(browser().txtErrMsg().Visible());
    const std::string text = browser().txtErrMsg().Text();
    EXPECT_EQ(text.substr(0, text.find("\r\n")),
              "Error setting required controls in SetRequiredNavControls:");
    // The refused name is reported as the caller spelled it, not in the spelling of the known
    // pane.
    EXPECT_NE(text.find("\r\nControl=navtree\r\nError:"), std::string::npos) << text;
}

TEST_F(NavBrowserLoadTest, RequiredListTakesNumbersNumericTextsAndNames)
{
    browser().SetRequiredNavControls(70000, {Variant(int32_t{3}), Variant("2"), Variant("StatusWindow"),
                                             Variant(int32_t{12}), Variant(true)});
    // The 70000 asked for is cut to 65535, so the clock below has to advance only by that much.
    EXPECT_EQ(browser().tmrLoading().Interval(), 65535);
    // Every name is required: with none registered the error text lists them in order.
    auto pane = std::make_shared<StandInPane>();
    // A name outside the required list registers normally but does not bring the load nearer to
    // its end.
    browser().RegAdd(pane, "Unrelated", nullptr);
    browser().LoadMainHTMLFilePath((Frames() / "headline.htm").string());
    services.dispatcher->RunAll();
    services.clock->Advance(65535);
    const std::string text = browser().txtErrMsg().Text();
    // The number 12 is listed as the text "12" and is required like a name, so it can appear among
    // the missing panes.
    EXPECT_NE(text.find("\"NavigationContainer\", \"StatusWindow\", \"12\""), std::string::npos) << text;
    EXPECT_EQ(text.find("HeadLine"), std::string::npos) << "the headline's page loaded and registered";
}

TEST_F(NavBrowserLoadTest, SecondLoadOfTheSamePathDoesNothingAlsoWhenTheFileWasMissing)
{
    const std::string missing = (Frames() / "NoSuchFrameset.htm").string();
    browser().LoadMainHTMLFilePath(missing);
    EXPECT_EQ(browser().HTMLFilePath(), missing);
    // For a missing file the path is kept, but no time-out starts and the host is not asked to
    // release its panes.
    EXPECT_FALSE(browser().tmrLoading().Enabled());
    EXPECT_EQ(host->prepareAsked, 0);
    browser().LoadMainHTMLFilePath(missing);
    // The kept path makes the second call a repeat, so it queues no work.
    EXPECT_EQ(services.dispatcher->Pending(), 0u);
}

}  // namespace
}  // namespace wayfell::test
