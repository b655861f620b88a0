// The component register on its own: entries, look-ups, the browser of a page and the frame of a pane.
#include <gtest/gtest.h>

#include <QWidget>

#include "platform/html/HtmlWindow.h"
#include "tests/wayfell/frame/NavBrowserFixture.h"
#include "wayfell/frame/clsHiddenRef.h"
#include "wayfell/frame/clsNavComponents.h"
#include "wayfell/frame/clsNavCtrlComponentRegister.h"

namespace wayfell::test {
namespace {

using platform::ComObject;
using platform::HtmlDocument;
using platform::HtmlElement;
using platform::HtmlWindow;

// Exercises the register that ties a pane to a browser and a category, first with bare objects and
// widget addresses, then with hand-built framed pages, and last with real browsers. A pane is
// found by category or by the id of the frame that shows its page, and a page finds its browser by
// way of its top window. The register holds panes weakly, so the tests own them through shared
// pointers.
struct Pane : ComObject {};

class RegisterTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Entries are taken out while the widgets whose addresses they carry still exist.
        reg.RemoveAll(&browserA);
        reg.RemoveAll(&browserB);
    }
    size_t Count() const { return reg.Entries().size(); }

    clsNavCtrlComponentRegister reg;
    QWidget browserA, browserB;  // only their addresses serve, as window handles
    std::shared_ptr<Pane> tree = std::make_shared<Pane>();
    std::shared_ptr<Pane> toolbar = std::make_shared<Pane>();
};

TEST_F(RegisterTest, InvalidArgumentsChangeNothing)
{
    // Each call has one unusable argument, the control, the browser or the category, and the
    // others are valid, so each check is tested by itself.
    reg.Add(&browserA, nullptr, "NavTree", nullptr);
    reg.Add(nullptr, tree, "NavTree", nullptr);
    reg.Add(&browserA, tree, "", nullptr);
    EXPECT_EQ(Count(), 0u);
    reg.Remove(nullptr);
    reg.RemoveAll(nullptr);
    EXPECT_EQ(reg.Lookup(&browserA, ""), nullptr);
    EXPECT_EQ(reg.LookupII(&browserA, ""), nullptr);
    EXPECT_FALSE(reg.LookupIII("").has_value());
    EXPECT_EQ(reg.LookupBrowser(nullptr, "NavBrowser"), nullptr);
}

// Adding does not look for an earlier entry, so the count is 2; removal goes by the control and
// takes all its entries.
TEST_F(RegisterTest, SameControlTwiceStandsTwiceAndOneRemoveTakesBoth)
{
    reg.Add(&browserA, toolbar, "ToolBar", nullptr);
    reg.Add(&browserA, toolbar, "ToolBar", nullptr);
    EXPECT_EQ(Count(), 2u);
    EXPECT_EQ(reg.Lookup(&browserA, "ToolBar"), toolbar);
    // Categories are compared with their case.
    EXPECT_EQ(reg.Lookup(&browserA, "toolbar"), nullptr);
    reg.Remove(toolbar.get());
    EXPECT_EQ(Count(), 0u);
}

TEST_F(RegisterTest, EachBrowserFindsItsOwnPanes)
{
    auto otherTree = std::make_shared<Pane>();
    reg.Add(&browserA, tree, "NavTree", nullptr);
    reg.Add(&browserB, otherTree, "NavTree", nullptr);
    EXPECT_EQ(reg.Lookup(&browserA, "NavTree"), tree);
    EXPECT_EQ(reg.Lookup(&browserB, "NavTree"), otherTree);
    // LookupIII takes no browser and gathers the category across both, whereas Lookup stays within
    // one.
    const auto all = reg.LookupIII("NavTree");
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(all->size(), 2u);
    reg.RemoveAll(&browserA);
    EXPECT_EQ(reg.Lookup(&browserA, "NavTree"), nullptr);
    EXPECT_EQ(reg.Lookup(&browserB, "NavTree"), otherTree);
}

TEST_F(RegisterTest, EntriesNeitherKeepAReleasedPaneNorPointAtIt)
{
    reg.Add(&browserA, tree, "NavTree", nullptr);
    std::weak_ptr<Pane> watch = tree;
    // The fixture holds the last reference, so the pane dies here unless the register keeps it.
    // After that the entry must neither be found nor be counted.
    tree.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(reg.Lookup(&browserA, "NavTree"), nullptr);
    EXPECT_EQ(Count(), 0u);
}

TEST_F(RegisterTest, RemovingWhatWasNeverRegisteredChangesNothing)
{
    reg.Add(&browserA, tree, "NavTree", nullptr);
    // One call names an unknown control and the other a browser without entries; neither may touch
    // the entry that exists.
    reg.Remove(toolbar.get());
    reg.RemoveAll(&browserB);
    EXPECT_EQ(reg.Lookup(&browserA, "NavTree"), tree);
}

// A frameset document with one FRAME, and the page that frame loads from `url`.
struct FramedPage {
    // Two empty weak pointers, for no parent and no frame element, make this a top window.
    std::shared_ptr<HtmlWindow> top =
        std::make_shared<HtmlWindow>(std::weak_ptr<HtmlWindow>(), std::weak_ptr<HtmlElement>());
    std::shared_ptr<HtmlElement> frame;
    std::shared_ptr<HtmlDocument> page;

    FramedPage(const std::string& src, const std::string& url)
    {
        auto frameset = std::make_shared<HtmlDocument>("/nav/frames.htm");
        top->SetDocument(frameset);
        auto html = std::make_shared<HtmlElement>("HTML", frameset);
        auto set = std::make_shared<HtmlElement>("FRAMESET", frameset);
        frame = std::make_shared<HtmlElement>("FRAME", frameset);
        frame->SetAttribute("id", "frmTree");
        frame->SetAttribute("src", src);
        html->AppendChild(set);
        set->AppendChild(frame);
        frameset->SetDocumentElement(html);
        // The link is made in both directions: the window knows its parent and its frame, and the
        // frame its window. The search from a page to the top goes up, the one for a pane's frame
        // goes down.
        auto window = std::make_shared<HtmlWindow>(top, frame);
        frame->SetContentWindow(window);
        page = std::make_shared<HtmlDocument>(url);
        window->SetDocument(page);
    }
};

TEST_F(RegisterTest, PaneFrameIsTheFrameNamingThePageByItsBareFileName)
{
    // The page's address is cut after its last slash or backslash, even when both occur, and
    // compared with src as it stands. "C:\Nav\tree.htm" gives "tree.htm" and matches; "Tree.htm"
    // differs in case, and "pages/tree.htm" fails because src keeps its folder.
    struct {
        const char* src;
        const char* url;
        bool found;
    } const cases[] = {
        {"tree.htm", "C:\\Nav\\tree.htm", true},
        {"tree.htm", "/opt/corvex/Wayfell/tree.htm", true},
        {"tree.htm", "file:///opt/corvex/Nav\\tree.htm", true},
        {"Tree.htm", "C:\\Nav\\tree.htm", false},
        {"pages/tree.htm", "/opt/corvex/pages/tree.htm", false},
    };
    for (const auto& c : cases) {
        FramedPage framed(c.src, c.url);
        reg.Add(&browserA, tree, "NavTree", framed.page);
        EXPECT_EQ(reg.Frame(tree.get(), &browserA), c.found ? framed.frame : nullptr)
            << c.src << " " << c.url;
        EXPECT_EQ(reg.LookupII(&browserA, "frmTree"), c.found ? tree : nullptr) << c.url;
        EXPECT_EQ(reg.Lookup(&browserA, "NavTree"), tree) << "registered with or without a frame";
        // The pane is shared by the cases, so an entry left behind would still tie it to the
        // previous page.
        reg.Remove(tree.get());
    }
}

TEST_F(RegisterTest, TopWindowOfAFramedPageIsTheFramesetsWindow)
{
    FramedPage framed("tree.htm", "/nav/tree.htm");
    EXPECT_EQ(clsNavCtrlComponentRegister::FindTopWindow(framed.page), framed.top);
    // A document already in the top window gives that same window.
    EXPECT_EQ(clsNavCtrlComponentRegister::FindTopWindow(framed.top->Document()), framed.top);
}

TEST(NavComponentsTest, ComponentNamesAndUnusableArguments)
{
    EXPECT_EQ(clsNavComponents::GetComponentName(3), "NavigationContainer");
    EXPECT_EQ(clsNavComponents::GetComponentName(0), "NavBrowser");
    EXPECT_EQ(clsNavComponents::GetComponentName(8), "ActionArea");
    // Numbers outside 0 to 8 have no name and come back as text.
    EXPECT_EQ(clsNavComponents::GetComponentName(9), "9");
    EXPECT_EQ(clsNavComponents::GetComponentName(-1), "-1");
    clsNavComponents components;
    auto notABrowser = std::make_shared<Pane>();
    EXPECT_EQ(components.GetNavBrowser(nullptr), nullptr);
    EXPECT_EQ(components.Frame(nullptr, "NavTree"), nullptr);
    EXPECT_EQ(components.Frame(notABrowser, "NavTree"), nullptr);
    // The pane stands in the browser's place here; it is a ComObject but no browser, so nothing is
    // registered.
    components.Register(notABrowser, std::make_shared<HtmlDocument>("x.htm"), notABrowser, "NavTree");
    components.UnRegister(nullptr, notABrowser, "NavTree");
    EXPECT_TRUE(clsNavCtrlComponentRegister().Entries().empty());
}

TEST(HiddenRefTest, DoesNotKeepItsObjectAlive)
{
    clsHiddenRef ref;
    auto object = std::make_shared<Pane>();
    ref.SetItem(object);
    EXPECT_EQ(ref.Item(), object);
    // This was the only strong reference, so Item must answer null from now on.
    object.reset();
    EXPECT_EQ(ref.Item(), nullptr);
}

class BrowserOfAPageTest : public NavBrowserFixture {};

TEST_F(BrowserOfAPageTest, PageFindsTheBrowserThatShowsItsFramesetOnly)
{
    RequirePrivateStyle();
    Load(Frames() / "NavPrivate.htm");
    // With a second browser alive, the look-up has to choose by the page and cannot just take the
    // first browser it meets.
    auto other = std::make_shared<NavTestHost>();
    other->Create(nullptr);
    other->SetShown(true);

    auto page = browser().WebBrowser().Document()->GetElementById("frmNavTree")->ContentWindow()->Document();
    clsNavComponents components;
    // The browser comes back as a ComObject, so the expected pointer is cast to that base before
    // the addresses are compared.
    EXPECT_EQ(components.GetNavBrowser(page).get(), static_cast<ComObject*>(&browser()));
    // This page has a proper top window, but no browser shows it.
    FramedPage stray("tree.htm", "/elsewhere/tree.htm");
    EXPECT_EQ(components.GetNavBrowser(stray.page), nullptr);
    EXPECT_EQ(clsNavCtrlComponentRegister().LookupBrowser(page, "navbrowser"), nullptr);
    // The fixture unloads only its own host, so this one is unloaded here.
    other->Unload();
}

}  // namespace
}  // namespace wayfell::test
