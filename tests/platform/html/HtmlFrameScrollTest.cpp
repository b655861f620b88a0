// Frames that ask for scrolling put their page in a scroll area: the content grows with the objects on
// it, scroll bars appear only when it needs more room than the frame has, "no" cuts it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollBar>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/ClassRegistry.h"
#include "platform/core/FakeServices.h"
#include "platform/forms/ScrollView.h"
#include "platform/html/HtmlBrowser.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class Tall : public UserControl {
public:
    Tall() : UserControl("Tall") {}
};

// One id ties both sides together: it is registered for Tall below, and Load writes it into the
// page's classid, which is how the page comes to hold a Tall.
constexpr const char* kClsid = "{9D1E2F30-4A5B-4C6D-8E7F-112233445566}";

class HtmlFrameScrollTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ClassRegistry::Global().Register("HtmlTest.Tall", *Guid::Parse(kClsid),
                                         [] { return std::make_shared<Tall>(); });
    }
    static void TearDownTestSuite() { ClassRegistry::Global().Unregister("HtmlTest.Tall"); }

    void SetUp() override
    {
        const char* tmp = std::getenv("CORVEX_TEST_TMP");
        folder = fs::path(tmp ? tmp : fs::temp_directory_path().string()) / "html_scroll" / "data";
        fs::create_directories(folder);
        browser->SetDataFolder(folder);
        // The expectations rest on these 400 by 300 pixels: the frame under test is 400 wide and
        // 200 high, and the other frame gets the remaining 100.
        browser->Move(0, 0, PxToTwips(400), PxToTwips(300));
        static_cast<UserControl&>(*browser).Create(nullptr);
        browser->SetShown(true);
        browser->Widget()->show();
    }
    void TearDown() override { browser->Unload(); }

    // A frameset of one frame over the top 200 pixels; its page holds one object `height` pixels high.
    void Load(const std::string& scrolling, const std::string& bodyScroll, int height)
    {
        // The temporary stream closes at the end of the statement, so the page is complete on disk
        // before Navigate reads it. An empty bodyScroll leaves the attribute out altogether.
        std::ofstream(folder / "page.htm")
            << "<html><body" << (bodyScroll.empty() ? "" : " scroll=\"" + bodyScroll + "\"")
            << "><object id=\"tall\" classid=\"clsid:" << kClsid << "\" width=\"100%\" height=\"" << height
            << "\"/></body></html>";
        std::ofstream(folder / "frames.htm")
            << "<html><frameset rows=\"200,*\"><frame id=\"f\" src=\"page.htm\""
            << (scrolling.empty() ? "" : " scrolling=\"" + scrolling + "\"")
            << "/><frame id=\"rest\" src=\"page.htm\" scrolling=\"no\"/></frameset></html>";
        ASSERT_TRUE(browser->Navigate("frames.htm"));
        services.dispatcher->RunAll();
        ASSERT_TRUE(browser->Reports().empty()) << browser->Reports().front();
    }
    std::shared_ptr<Tall> Object() const
    {
        const auto frame = browser->Document()->GetElementById("f");
        return std::dynamic_pointer_cast<Tall>(
            frame->ContentWindow()->Document()->GetElementById("tall")->Object());
    }
    // Climbs from the object's widget through its parents to the nearest ScrollView, so it finds
    // the area the object really sits in.
    ScrollView& View() const
    {
        QWidget* w = Object()->Widget();
        while (w && !dynamic_cast<ScrollView*>(w)) w = w->parentWidget();
        EXPECT_NE(w, nullptr);
        return dynamic_cast<ScrollView&>(*w);
    }

    // Members are destroyed in reverse order, so the fixture lets go of the browser before the
    // services.
    FakeServices services;
    fs::path folder;
    std::shared_ptr<HtmlBrowser> browser = std::make_shared<HtmlBrowser>();
};

TEST_F(HtmlFrameScrollTest, AFrameScrollsByItsScrollingAndItsBodysScroll)
{
    // scrolls says whether the frame may scroll, not whether a bar shows: "auto" with an object of
    // 120 pixels is scrollable, yet its content is 200, the frame's height. With scrolling off the
    // content is 200 as well, even for an object of 500. A body's "no" overrules the frame's
    // "yes", and upper or lower case makes no difference.
    struct {
        const char* scrolling;
        const char* bodyScroll;
        int objectHeight;
        bool scrolls;
        int contentHeight;
    } const cases[] = {
        {"auto", "", 500, true, 500},   {"", "", 500, true, 500},       {"YES", "", 500, true, 500},
        {"yes", "yes", 500, true, 500}, {"yes", "no", 500, false, 200}, {"no", "", 500, false, 200},
        {"No", "", 500, false, 200},    {"auto", "", 120, true, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("scrolling=") + c.scrolling + " scroll=" + c.bodyScroll + " height " +
                     std::to_string(c.objectHeight));
        Load(c.scrolling, c.bodyScroll, c.objectHeight);
        ScrollView& view = View();
        EXPECT_EQ(view.Scrollable(), c.scrolls);
        EXPECT_EQ(view.geometry(), QRect(0, 0, 400, 200));
        EXPECT_EQ(view.Content()->height(), c.contentHeight);
        // The whole object can be scrolled into view, and no further.
        EXPECT_EQ(view.verticalScrollBar()->maximum(),
                  c.scrolls ? c.contentHeight - view.viewport()->height() : 0);
        EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0) << "the object is as wide as the frame";
    }
}

TEST_F(HtmlFrameScrollTest, TheContentFollowsAnObjectThatSizesItselfAndTheFrame)
{
    Load("auto", "", 100);
    ScrollView& view = View();
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 0);
    // The object takes the room it needs, as the navigation container does after a node was selected.
    Object()->Move(0, 0, PxToTwips(700), PxToTwips(900));
    EXPECT_EQ(view.Content()->size(), QSize(700, 900));
    // Both bars show here and each takes room from the viewport, so the maxima are counted from
    // the viewport's size and not from the frame's 400 by 200.
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 900 - view.viewport()->height());
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 700 - view.viewport()->width());
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    // The point 900 down is the object's bottom edge. Scrolling moves it up by 900 minus the
    // viewport's height, which leaves exactly the viewport's height.
    EXPECT_EQ(Object()->Widget()->mapTo(view.viewport(), QPoint(0, 900)).y(), view.viewport()->height())
        << "scrolled to the end, the object's bottom edge is the viewport's";
    // Smaller again: the bars go, the content is the frame's room.
    Object()->Move(0, 0, PxToTwips(100), PxToTwips(50));
    EXPECT_EQ(view.Content()->size(), QSize(400, 200));
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 0);
    // A larger browser gives the frame more room; the rows follow.
    browser->Move(0, 0, PxToTwips(600), PxToTwips(500));
    // The first row is fixed at 200 pixels and the second takes the rest, so the added height goes
    // to the other frame.
    EXPECT_EQ(view.geometry(), QRect(0, 0, 600, 200));
    EXPECT_EQ(view.Content()->width(), 600);
}

TEST(ScrollViewTest, TheMinimumSizeScrollsAndTheHostHearsOfTheViewport)
{
    ScrollView view;
    view.resize(300, 200);
    QSize heard;
    // Set before show(): Qt holds back the resize event of a hidden widget until it is shown, so
    // the size set above is reported only then.
    view.onViewportResized = [&](const QSize& room) { heard = room; };
    view.show();
    EXPECT_EQ(heard, QSize(300, 200));
    // 500 is wider than the view's 300 and needs a bar; 150 is lower than the view, so the height
    // follows the viewport instead.
    view.SetMinimumContentSize(QSize(500, 150));
    QCoreApplication::processEvents();  // the area shows its bars from a queued call
    EXPECT_EQ(view.Content()->width(), 500);
    EXPECT_EQ(view.Content()->height(), view.viewport()->height()) << "the other direction fills the view";
    EXPECT_EQ(heard, view.viewport()->size()) << "the horizontal bar took some height";
    EXPECT_LT(heard.height(), 200);
    view.SetScrollable(false);
    EXPECT_EQ(view.Content()->size(), QSize(300, 200));
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);
}

}  // namespace
}  // namespace platform
