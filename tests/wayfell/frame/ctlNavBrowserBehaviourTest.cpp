// The browser apart from loading: its persisted properties, the cover while loading, the error box,
// the host's events raised for the panes, the host being asked before a new frameset.
#include <gtest/gtest.h>

#include "platform/core/VbConv.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/TreeView.h"
#include "tests/wayfell/frame/NavBrowserFixture.h"
#include "wayfell/frame/NavHelpers.h"

namespace wayfell::test {
namespace {

using platform::Variant;

// Drives one browser through its public calls and through the events it raises, and checks what
// arrives at the property bag, the test host or the connected handlers. Loading needs the
// dispatcher to run and the clock to advance, and the tests do both themselves, so a state between
// two steps can be checked. Handlers write to locals declared before their connection, so the
// connection is destroyed before the data it writes to.
class NavBrowserBehaviourTest : public NavBrowserFixture {};

TEST_F(NavBrowserBehaviourTest, PersistedPropertiesAreAllWrittenAndChangesMarked)
{
    platform::PropertyBag bag;
    browser().Save(bag);
    // The whole list is compared, so an added property or a changed order fails here too.
    EXPECT_EQ(bag.Names(),
              (std::vector<std::string>{"InstanceId", "DrawAfterShowLoadNavigation", "AutoConnect"}));
    // AutoConnect starts as true, which is why setting it to true below counts as no change.
    EXPECT_TRUE(platform::CBool(bag.ReadProperty("AutoConnect")));

    std::vector<std::string> changed;
    platform::ScopedConnection c =
        browser().PropertyChangedNotify.Connect([&](const std::string& name) { changed.push_back(name); });
    // Setting a value that is already held must not notify: AutoConnect is true and InstanceId is
    // empty from the start.
    browser().SetAutoConnect(true);
    browser().SetInstanceId("");
    EXPECT_TRUE(changed.empty());
    browser().SetAutoConnect(false);
    browser().SetInstanceId("main");
    browser().SetDrawAfterShowLoadNavigation(true);
    // Four setters change something but only three names are expected, because CommunicationSet is
    // not persisted and so marks no change.
    browser().SetCommunicationSet(true);
    EXPECT_EQ(changed,
              (std::vector<std::string>{"AutoConnect", "InstanceId", "DrawAfterShowLoadNavigation"}));
}

TEST_F(NavBrowserBehaviourTest, CoverHidesTheNavigationUntilTheHostConfiguredIt)
{
    browser().SetDrawAfterShowLoadNavigation(true);
    // Sampled inside the handler, because the cover is already gone again when RunAll returns.
    bool coveredWhenAnnounced = false;
    platform::ScopedConnection c = browser().ShowLoadedNavigation.Connect(
        [&] { coveredWhenAnnounced = browser().pictHide().Visible(); });
    RequirePrivateStyle();
    // Called directly, with the dispatcher run separately, so the cover can be seen between the
    // start of the load and its end.
    browser().LoadMainHTMLFilePath((Frames() / "NavPrivate.htm").string());
    EXPECT_TRUE(browser().pictHide().Visible());
    services.dispatcher->RunAll();
    EXPECT_TRUE(coveredWhenAnnounced);
    EXPECT_FALSE(browser().pictHide().Visible());
}

TEST_F(NavBrowserBehaviourTest, ClickedErrorBoxStaysAwayOnLaterLoads)
{
    // Neither frameset below brings an ActionArea, so both loads can end only by the time-out of
    // 7000.
    browser().SetRequiredNavControls(7000, {Variant("ActionArea")});
    Load(Frames() / "NavFDT.htm");
    services.clock->Advance(7000);
    ASSERT_TRUE(browser().txtErrMsg().Visible());
    browser().txtErrMsg().Click.Raise();
    EXPECT_FALSE(browser().txtErrMsg().Visible());
    Load(Frames() / "NavPrivate.htm");
    services.clock->Advance(7000);
    // The second announcement shows that the later load timed out as well; without it the hidden
    // box would prove nothing.
    EXPECT_EQ(host->loadedSeen.size(), 2u);
    EXPECT_FALSE(browser().txtErrMsg().Visible());
}

TEST_F(NavBrowserBehaviourTest, HostRefusingToReleaseLeavesTheNewLoadToTheTimeOut)
{
    RequirePrivateStyle();
    Load(Frames() / "NavPrivate.htm");
    ASSERT_EQ(host->loadedSeen.size(), 1u);
    EXPECT_EQ(host->prepareAsked, 1);
    // From here the host refuses. The second frameset is still started, but its panes cannot
    // finish the load, so the count stays at 1 until the time-out raises it to 2.
    host->answerPrepared = false;
    Load(Frames() / "NavFDT.htm");
    EXPECT_EQ(host->prepareAsked, 2);
    EXPECT_EQ(host->loadedSeen.size(), 1u) << "registrations complete nothing while the old load counts";
    services.clock->Advance(7000);
    EXPECT_EQ(host->loadedSeen.size(), 2u);
}

TEST_F(NavBrowserBehaviourTest, PaneEventsReachTheHostWithTheNodeKeyOfTheTagList)
{
    platform::TreeView tree;
    platform::Node& node = tree.Add("N7", "Outputs");
    std::string tag;
    // The host receives the "key" value of this tag list, "outputs", and not the node's own key
    // "N7" or its text.
    NavHelpers::SetTagValue(tag, "text", "Outputs");
    NavHelpers::SetTagValue(tag, "key", "outputs");
    node.SetTag(tag);
    // A node without a tag still raises its events; the key then arrives as an empty string.
    platform::Node& bare = tree.Add("N8", "No key");

    std::vector<std::string> seen;
    std::vector<platform::ScopedConnection> c;
    // Cancelling on an empty key makes the two calls below differ: RaiseOnSelectNewNode returns
    // true for "outputs" and false for the bare node.
    c.emplace_back(browser().OnSelectNewNode.Connect([&](const std::string& key, bool& cancel) {
        seen.push_back("select " + key);
        cancel = key.empty();
    }));
    c.emplace_back(browser().InitGUIControl.Connect(
        [&](platform::ComObjectPtr& object, const std::string& key) { seen.push_back("init " + key); }));
    c.emplace_back(browser().AfterShowGUIControls.Connect(
        [&](const std::string& key) { seen.push_back("after " + key); }));
    // The handler answers by writing into the reference, and the caller finds the text in the
    // string it passed in.
    c.emplace_back(
        browser().GetProgIdForGUISeparator.Connect([&](std::string& progId) { progId = "Tolvane.ctlSep"; }));
    c.emplace_back(browser().ClickToolbar.Connect(
        [&](StdToolbarButtonConstants i) { seen.push_back("toolbar " + std::to_string(i)); }));

    EXPECT_TRUE(browser().RaiseOnSelectNewNode(&node));
    EXPECT_FALSE(browser().RaiseOnSelectNewNode(&bare));
    platform::ComObjectPtr page;
    browser().RaiseInitGUIControl(page, &node);
    // A null node is allowed and gives the same empty key as a node without a tag.
    browser().RaiseAfterShowGUIControls(nullptr);
    std::string progId;
    browser().RaiseGetProgIdForGUISeparator(progId);
    browser().RaiseClickToolbar(stbcPrintbtn);
    EXPECT_EQ(seen, (std::vector<std::string>{"select outputs", "select ", "init outputs", "after ",
                                              "toolbar 10"}));
    EXPECT_EQ(progId, "Tolvane.ctlSep");
    EXPECT_TRUE(browser().RaisePrepareToReleaseGUIControls());
    host->answerPrepared = false;
    // The host's answer comes back unchanged as the return value, true before and false now.
    EXPECT_FALSE(browser().RaisePrepareToReleaseGUIControls());
}

}  // namespace
}  // namespace wayfell::test
