// Hiding, showing and sizing the frames of the panes, on both test framesets, and the size-list
// helpers underneath.
#include <gtest/gtest.h>

#include <map>

#include "platform/html/HtmlWindow.h"
#include "tests/wayfell/frame/NavBrowserFixture.h"
#include "wayfell/frame/FrameSizes.h"

namespace wayfell::test {
namespace {

using Lists = std::map<std::string, std::string>;  // FRAMESET id -> its rows or cols

class FrameSizesTest : public NavBrowserFixture {
protected:
    // An ASSERT that fails in here leaves this helper but not the calling test, which then goes on
    // with a frameset that did not load.
    void LoadStyle(const std::string& file)
    {
        browser().SetRequiredNavControls(7000, {platform::Variant("NavTree"), platform::Variant("HeadLine")});
        Load(Frames() / file);
        ASSERT_EQ(host->loadedSeen.size(), 1u);
    }
    // Collects the size list of every FRAMESET, so comparing two results also reveals a change in
    // a list that should have been left alone. The map is keyed by id, so each FRAMESET needs its
    // own.
    Lists Sizes() const
    {
        Lists lists;
        for (const auto& e : browser().WebBrowser().Document()->All()) {
            if (e->TagName() == "FRAMESET")
                lists[e->Id()] = e->HasAttribute("cols") ? e->GetAttribute("cols") : e->GetAttribute("rows");
        }
        return lists;
    }
    // The id must belong to an element of the loaded document, as the result of the look-up is
    // used directly.
    int WidthOf(const std::string& frameId) const
    {
        return browser().WebBrowser().Document()->GetElementById(frameId)->ClientWidth();
    }
    int HeightOf(const std::string& frameId) const
    {
        return browser().WebBrowser().Document()->GetElementById(frameId)->ClientHeight();
    }
};

// One frame to hide, with the list expected meanwhile. The hidden entry keeps its unit: 25%,75%
// becomes 0%,75%, while a plain number becomes 0.
struct HideCase {
    const char* frameset;
    const char* category;
    const char* parent;   // FRAMESET whose list holds the frame
    const char* hidden;   // that list while the frame is hidden
    const char* sibling;  // a frame that must keep its room
};

TEST_F(FrameSizesTest, HidingAndShowingTreeOrHeadlineKeepsEveryOtherFrame)
{
    const HideCase cases[] = {
        {"NavPrivate.htm", "NavTree", "fsMiddle", "0,*", "frmNavContainer"},
        {"NavPrivate.htm", "HeadLine", "fsMain", "0,*,24", "frmNavTree"},
        {"NavFDT.htm", "NavTree", "fsMiddle", "0%,75%", "frmNavContainer"},
        {"NavFDT.htm", "HeadLine", "fsMain", "0%,*,24", "frmNavTree"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.frameset) + " " + c.category);
        // Each case gets a new host and browser, because a browser that loads a second frameset
        // keeps the size table of the first.
        TearDown();
        host = std::make_shared<NavTestHost>();
        SetUp();
        LoadStyle(c.frameset);
        const Lists loaded = Sizes();
        // The area is compared because hiding one frame frees width and hiding another frees
        // height; either way the product grows.
        const int siblingArea = WidthOf(c.sibling) * HeightOf(c.sibling);

        browser().GetFrame(c.category)->SetVisible(false);
        // Starts from the loaded lists and replaces one, so all other lists are required to stay
        // as they were.
        Lists expected = loaded;
        expected[c.parent] = c.hidden;
        EXPECT_EQ(Sizes(), expected);
        EXPECT_FALSE(browser().GetFrame(c.category)->Visible());
        EXPECT_GT(WidthOf(c.sibling) * HeightOf(c.sibling), siblingArea);

        browser().GetFrame(c.category)->SetVisible(true);
        EXPECT_EQ(Sizes(), loaded);
        EXPECT_TRUE(browser().GetFrame(c.category)->Visible());
        EXPECT_EQ(WidthOf(c.sibling) * HeightOf(c.sibling), siblingArea);
    }
}

TEST_F(FrameSizesTest, FrameOfABareStarComesBackWithItsShare)
{
    LoadStyle("NavPrivate.htm");
    auto frame = browser().GetFrame("NavigationContainer");
    EXPECT_TRUE(frame->Visible());
    frame->SetVisible(false);
    // A bare star turns into a plain 0, which no longer tells that it was a star. Showing the
    // frame therefore has to use the entry remembered from the load.
    EXPECT_EQ(Sizes()["fsPages"], "32,0,22");
    EXPECT_FALSE(frame->Visible());
    frame->SetVisible(true);
    EXPECT_EQ(Sizes()["fsPages"], "32,*,22");
    EXPECT_GT(HeightOf("frmNavContainer"), 0);
}

TEST_F(FrameSizesTest, HidingTheLastFrameOfAFramesetCollapsesItInItsParent)
{
    LoadStyle("NavFDT.htm");
    browser().GetFrame("ToolBar")->SetVisible(false);
    EXPECT_EQ(Sizes()["fsPages"], "0,1*");
    browser().GetFrame("NavigationContainer")->SetVisible(false);
    // Hiding the second frame as well would leave 0,0* with nothing to show. The frameset is
    // collapsed in its parent instead, and its own list goes back to 30,1*.
    EXPECT_EQ(Sizes()["fsPages"], "30,1*");
    EXPECT_EQ(Sizes()["fsMiddle"], "25%,0%");
    EXPECT_FALSE(browser().GetFrame("ToolBar")->Visible());
    EXPECT_FALSE(browser().GetFrame("NavigationContainer")->Visible());
    EXPECT_GT(WidthOf("frmNavTree"), 0);

    browser().GetFrame("NavigationContainer")->SetVisible(true);
    EXPECT_EQ(Sizes()["fsMiddle"], "25%,75%");
    EXPECT_TRUE(browser().GetFrame("NavigationContainer")->Visible());
    // Visible follows what was asked for each pane and not its list entry: the toolbar's entry is
    // 30 again, yet it still counts as hidden.
    EXPECT_FALSE(browser().GetFrame("ToolBar")->Visible());  // shows again, but was not shown itself
    EXPECT_GT(HeightOf("frmToolBar"), 0);
}

TEST_F(FrameSizesTest, SizeKeepsTheUnitOfTheEntryAndShowingRestoresTheLoadedSize)
{
    LoadStyle("NavFDT.htm");
    auto frame = browser().GetFrame("HeadLine");
    EXPECT_EQ(frame->Size(), 12);
    frame->SetSize(20);
    EXPECT_EQ(Sizes()["fsMain"], "20%,*,24");
    EXPECT_EQ(browser().GetFrame("HeadLine")->Size(), 20);
    frame->SetVisible(false);
    frame->SetVisible(true);
    // Hiding and showing goes back to the loaded 12%, so a size set in between is lost.
    EXPECT_EQ(Sizes()["fsMain"], "12%,*,24");
    // ClientWidth is the width as laid out, not the number in the entry, which is 25 for this
    // frame.
    EXPECT_FLOAT_EQ(browser().GetFrame("NavTree")->ClientWidth(), 200.0f);
}

TEST_F(FrameSizesTest, FrameInterfaceIsOneProxyPositionedByTheLatestGetFrame)
{
    LoadStyle("NavPrivate.htm");
    auto tree = browser().GetFrame("NavTree");
    auto toolbar = browser().GetFrame("ToolBar");
    // Both variables hold the same object, so the earlier one now answers for the toolbar. Code
    // working with two panes must call GetFrame again before each use.
    EXPECT_EQ(tree, toolbar);
    EXPECT_EQ(tree->FrameElement()->Id(), "frmToolBar");
    EXPECT_EQ(browser().GetFrame(""), nullptr);
}

TEST_F(FrameSizesTest, PaneWithoutFrameOrCategoryAnswersNothing)
{
    LoadStyle("NavPrivate.htm");
    // Detached is registered without a frame, while NobodyHere is not registered at all. Both
    // still give an object whose setters do nothing, unlike the empty category, which gives null.
    browser().RegAdd(std::make_shared<StandInPane>(), "Detached", nullptr);
    for (const char* category : {"Detached", "NobodyHere"}) {
        auto frame = browser().GetFrame(category);
        EXPECT_EQ(frame->Size(), -1) << category;
        EXPECT_FALSE(frame->Visible()) << category;
        EXPECT_EQ(frame->ClientWidth(), 0.0f) << category;
        EXPECT_EQ(frame->FrameElement(), nullptr) << category;
        const Lists before = Sizes();
        frame->SetVisible(false);
        frame->SetSize(5);
        EXPECT_EQ(Sizes(), before) << category;
    }
}

TEST_F(FrameSizesTest, SecondFramesetKeepsTheTableOfTheFirst)
{
    LoadStyle("NavPrivate.htm");
    // This is a copy, so it still holds the first frameset's entries when the browser's table is
    // compared after the second load.
    const auto table = browser().FrameSizeTable();
    ASSERT_FALSE(table.empty());
    browser().LoadMainHTMLFilePath((Frames() / "NavFDT.htm").string());
    services.dispatcher->RunAll();
    // Runs the clock through the time-out, so the second load is over whether or not its panes
    // arrived.
    services.clock->Advance(7000);
    ASSERT_EQ(browser().FrameSizeTable().size(), table.size());
    EXPECT_EQ(browser().FrameSizeTable()[0].Entry, table[0].Entry);
}

TEST(FrameSizeListTest, EntriesKeepTheirUnitAndZeroListsAreThoseWithNothingToShow)
{
    using namespace FrameSizes;
    EXPECT_EQ(FormatSizeEntry("30%", 50), "50%");
    EXPECT_EQ(FormatSizeEntry("2*", 50), "50*");
    EXPECT_EQ(FormatSizeEntry("120", 50), "50");
    // A bare star has no number in front of it, so it is replaced by a plain number, whereas 2*
    // keeps its star.
    EXPECT_EQ(FormatSizeEntry("*", 50), "50");
    EXPECT_EQ(FormatSizeEntry("", 50), "50");
    EXPECT_EQ(ReplaceSizeEntry("60,*,30", 0, 0), "0,*,30");
    EXPECT_EQ(ReplaceSizeEntry("25%,75%", 0, 0), "0%,75%");
    // Positions count from 0, so 3 lies past the end of a list of three and the list comes back
    // unchanged.
    EXPECT_EQ(ReplaceSizeEntry("60,*,30", 3, 9), "60,*,30");
    EXPECT_EQ(ReplaceSizeEntry("", 0, 9), "");
    EXPECT_EQ(NumericValue(" 30%"), 30);
    EXPECT_EQ(NumericValue("*"), 0);
    EXPECT_EQ(NumericValue("abc"), 0);
    // Halves are rounded to the even neighbour, so 2.5 goes down and 3.5 goes up.
    EXPECT_EQ(ToInt16(2.5), 2);
    EXPECT_EQ(ToInt16(3.5), 4);
    // A bare star takes the remaining room and so is not zero, although NumericValue gives 0 for
    // it; 0* is zero. An empty list has no entries and does not count as zero.
    struct {
        const char* list;
        bool zero;
    } const lists[] = {{"0,*", false}, {"0,0*", true},  {"0%,0", true},
                       {"", false},    {"0, *", false}, {"200,0", false}};
    for (const auto& l : lists) EXPECT_EQ(AllEntriesZero(l.list), l.zero) << l.list;
}

}  // namespace
}  // namespace wayfell::test

namespace wayfell::test {
namespace {

// A pane may hold the frame interface longer than the browser lives. The interface must then give
// the same answers as for a pane without a frame, instead of reaching into the destroyed browser.
TEST(FrameAfterItsBrowserTest, FrameInterfaceKeptByAPaneAnswersNothingOnceTheBrowserIsGone)
{
    // The services are declared outside the block so that they outlive the host, which still needs
    // them while it unloads.
    platform::FakeServices services;
    std::shared_ptr<IPrivateNorvaneFrame> frame;
    {
        auto host = std::make_shared<NavTestHost>();
        host->Create(nullptr);
        host->SetShown(true);
        frame = host->NavBrowser().GetFrame("NavTree");
        host->Unload();
    }
    EXPECT_EQ(frame->Size(), -1);
    EXPECT_FALSE(frame->Visible());
    frame->SetVisible(true);
    EXPECT_EQ(frame->FrameElement(), nullptr);
}

}  // namespace
}  // namespace wayfell::test
