// The toolbar and the headline with the real navigation tree, container and status bar: a click in the
// tree shows a node's pages, the toolbar's Read and Write reach them through the container, and the
// enabling of Read and Write follows the pages, the status bar and the browser's settings.
#include <gtest/gtest.h>

#include "platform/core/TreeXml.h"
#include "platform/forms/ToolBar.h"
#include "platform/forms/TreeView.h"
#include "tests/wayfell/container/StandInPages.h"
#include "tests/wayfell/frame/NavBrowserFixture.h"
#include "wayfell/container/ctlNavigation.h"
#include "wayfell/panes/headline/ctlHeadline.h"
#include "wayfell/panes/status/ctlStatusBar.h"
#include "wayfell/panes/toolbar/ctlToolbar.h"
#include "wayfell/tree/ctlNavTree.h"

namespace wayfell::test {
namespace {

// A click on Setup brings up two pages, its own and that of Basic, as the logs of the first test
// show. WriteOnly uses the same page class and differs only by the script SetUp gives it. The keys
// serve both for clicking and as names in the log.
const char* const kNodes = R"(
<node key="Root" caption="Corvex" enabledFlag="enabledAll" showFlag="showMe" ctl="WayfellTest.ContainerPlainPage">
  <node key="Setup" caption="Setup" showFlag="showAllChilds" ctl="WayfellTest.ContainerReadWritePage">
    <node key="Basic" caption="Basic" showFlag="showMe" ctl="WayfellTest.ContainerReadWritePage"/>
  </node>
  <node key="WriteOnly" caption="Write only" showFlag="showMe" ctl="WayfellTest.ContainerReadWritePage"/>
  <node key="Plain" caption="Plain" showFlag="showMe" ctl="WayfellTest.ContainerPlainPage"/>
</node>)";

class ToolbarNavigationTest : public NavBrowserFixture {
protected:
    void SetUp() override
    {
        NavBrowserFixture::SetUp();
        RegisterStandInPages();
        // PageStage is static and shared by the tests, so it is reset here, before the script for
        // WriteOnly goes in, and once more in TearDown.
        PageStage::Reset();
        PageStage::Scripts()["WriteOnly"].options = frwWrite;
        using platform::Variant;
        browser().SetRequiredNavControls(
            7000, {Variant(std::string("NavTree")), Variant(std::string("NavigationContainer")),
                   Variant(std::string("ToolBar")), Variant(std::string("HeadLine")),
                   Variant(std::string("Statusbar"))});
        Load(browser().WebBrowser().DataFolder() / "Wayfell" / "ContainerFrames" / "Nav_toolbar.htm");
        ASSERT_TRUE(browser().Loaded());
        // An accessor gives null for a pane that is missing or of another type. A fatal failure in
        // SetUp keeps the test body from running, so the tests can use the panes without checking
        // them.
        ASSERT_TRUE(tree() && container() && toolbar() && headline() && statusBar());
        connection = browser().ClickToolbar.Connect([](StdToolbarButtonConstants i) {
            PageStage::Log().push_back("ClickToolbar(" + std::to_string(i) + ")");
        });
        // The structure has to be in the tree before an item can be selected by its key.
        tree()->SetStructure(platform::TreeXml::WrapTreeviewXml(kNodes));
        tree()->SetSelectedItemByAttribute("key", "Root");
    }
    void TearDown() override
    {
        // Disconnects while the browser still exists, so that nothing it does on the way down
        // reaches the log through this handler.
        connection = {};
        NavBrowserFixture::TearDown();
        PageStage::Reset();
    }

    template <typename T>
    std::shared_ptr<T> Pane(const std::string& category) const
    {
        return std::dynamic_pointer_cast<T>(browser().RegLookup(category));
    }
    std::shared_ptr<ctlNavTree> tree() const { return Pane<ctlNavTree>("NavTree"); }
    std::shared_ptr<ctlNavigation> container() const { return Pane<ctlNavigation>("NavigationContainer"); }
    std::shared_ptr<ctlToolbar> toolbar() const { return Pane<ctlToolbar>("ToolBar"); }
    std::shared_ptr<ctlHeadline> headline() const { return Pane<ctlHeadline>("HeadLine"); }
    std::shared_ptr<ctlStatusBar> statusBar() const { return Pane<ctlStatusBar>("Statusbar"); }
    platform::ToolBar& strip() const { return toolbar()->StdToolbar(); }

    // A click in the tree, as the user makes i
    void ClickNode(const std::string& key)
    {
        // Raises the tree's event directly, so no visible window or mouse position is needed. The
        // log is emptied afterwards, because a test wants to see only what follows the change of
        // pages.
        tree()->Tree().NodeClick.Raise(tree()->Tree().Item(platform::Variant(key)));
        PageStage::Log().clear();
    }
    // Goes through the strip's own press and not straight to a handler, so a disabled button
    // refuses it.
    void Press(const std::string& key) { strip().PressButton(strip().IndexOf(key)); }
    // Gives "RW", "R-", "-W" or "--", Read first.
    std::string Enabled() const
    {
        return std::string(strip().Button("btRead").Enabled() ? "R" : "-") +
               (strip().Button("btWrite").Enabled() ? "W" : "-");
    }

    platform::ScopedConnection connection;
};

TEST_F(ToolbarNavigationTest, ReadAndWriteAnnounceTheClickAndThenReachThePagesThroughTheContainer)
{
    // Without auto-connect the communication setting decides instead of the connect state, so both
    // buttons can be enabled although the status bar was never set to connected.
    browser().SetAutoConnect(false);
    browser().SetCommunicationSet(true);
    ClickNode("Setup");
    ASSERT_EQ(Enabled(), "RW");
    Press("btRead");
    // The event stands before the page calls, so a host hears of the click before any page is
    // read. Read is announced as 3 and Write, below, as 4.
    EXPECT_EQ(PageStage::Log(), (std::vector<std::string>{"ClickToolbar(3)", "Read:Setup", "Read:Basic"}));
    PageStage::Log().clear();
    Press("btWrite");
    EXPECT_EQ(PageStage::Log(), (std::vector<std::string>{"ClickToolbar(4)", "Write:Setup", "Write:Basic"}));

    PageStage::Log().clear();
    ClickNode("Plain");
    EXPECT_EQ(Enabled(), "--") << "the new pages offer neither";
    Press("btRead");
    EXPECT_TRUE(PageStage::Log().empty()) << "a disabled button is not clicked";
}

// Each step changes one input and the rule runs from the pane that saw the change.
TEST_F(ToolbarNavigationTest, EnablingFollowsThePagesTheStatusBarAndTheBrowserSettings)
{
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* expected;
    };
    // The steps build on each other: each starts from the state the previous one left, so they
    // cannot be reordered or run singly. With auto-connect the buttons need cscValidConnected,
    // without it the communication setting; in both cases the pages shown must offer the operation
    // and the lock must be off.
    const Step steps[] = {
        {"auto-connect, not connected",
         [this] {
             browser().SetAutoConnect(true);
             ClickNode("Setup");
         },
         "--"},
        {"validating", [this] { statusBar()->SetConnectState(cscValidating); }, "--"},
        {"connected", [this] { statusBar()->SetConnectState(cscValidConnected); }, "RW"},
        {"write-only pages", [this] { ClickNode("WriteOnly"); }, "-W"},
        {"pages without read/write", [this] { ClickNode("Plain"); }, "--"},
        {"back to read/write pages", [this] { ClickNode("Setup"); }, "RW"},
        {"locked", [this] { toolbar()->SetReadWriteButtonsLocked(true); }, "--"},
        {"connect state while locked",
         [this] {
             // Leaves the connected state and returns to it, so the lock has to hold through two
             // changes. Ending connected is what lets the later unlock step expect "RW".
             statusBar()->SetConnectState(cscValidating);
             statusBar()->SetConnectState(cscValidConnected);
         },
         "--"},
        {"node change while locked", [this] { ClickNode("Basic"); }, "--"},
        {"unlocked", [this] { toolbar()->SetReadWriteButtonsLocked(false); }, "RW"},
        {"no auto-connect, no communication set", [this] { browser().SetAutoConnect(false); }, "--"},
        {"communication set, connect state ignored",
         [this] {
             // Under auto-connect a bar that is not connected would disable both buttons; here it
             // must have no influence.
             statusBar()->SetConnectState(cscNone);
             browser().SetCommunicationSet(true);
         },
         "RW"},
        {"communication withdrawn", [this] { browser().SetCommunicationSet(false); }, "--"},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(Enabled(), step.expected) << step.what;
    }
    EXPECT_FALSE(toolbar()->ReadWriteButtonsLocked() && Enabled() != "--");
}

// Each button toggles its area: the first press hides it, the second shows it again. A hidden area
// goes with value 0 and an "Up" picture, a shown one with value 1 and a "Down" picture.
TEST_F(ToolbarNavigationTest, NavigationAndIdentificationAreaShowAndHideTheTreeAndTheHeadline)
{
    ASSERT_TRUE(tree()->Visible());
    ASSERT_TRUE(headline()->FrameVisible());
    Press("btOverview");
    EXPECT_FALSE(tree()->Visible());
    EXPECT_EQ(strip().Button("btOverview").Value(), 0);
    Press("btIdentArea");
    EXPECT_FALSE(headline()->FrameVisible());
    EXPECT_EQ(strip().Button("btIdentArea").Image(), "btIdentAreaUp");
    Press("btOverview");
    Press("btIdentArea");
    EXPECT_TRUE(tree()->Visible());
    EXPECT_TRUE(headline()->FrameVisible());
    EXPECT_EQ(strip().Button("btOverview").Image(), "btTreeViewDown");
    EXPECT_EQ(strip().Button("btIdentArea").Value(), 1);
    // Every press is announced, for hiding as for showing, with 1 for btOverview and 11 for
    // btIdentArea. The log is compared whole, so the toggling may not call the pages either.
    EXPECT_EQ(PageStage::Log(), (std::vector<std::string>{"ClickToolbar(1)", "ClickToolbar(11)",
                                                          "ClickToolbar(1)", "ClickToolbar(11)"}));
}

}  // namespace
}  // namespace wayfell::test
