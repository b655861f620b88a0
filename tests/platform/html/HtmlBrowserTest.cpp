// The frameset engine: pages from the data folder only, the DOM subset, layout by rows and cols,
// objects created through the class registry, the notices through the dispatcher.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/ClassRegistry.h"
#include "platform/core/FakeServices.h"
#include "platform/core/VbConv.h"
#include "platform/html/HtmlBrowser.h"
#include "platform/html/HtmlFrameLayout.h"
#include "platform/html/HtmlLoader.h"
#include "platform/html/IHtmlHostedObject.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Stands for a control hosted by a page: it keeps the document it is handed and counts how often
// it is shown and hidden. The document is held weakly because the document itself leads to the
// probe through its object element, and a strong pointer back could keep both alive.
class Probe : public UserControl, public IHtmlHostedObject {
public:
    static constexpr const char* kProgId = "HtmlTest.Probe";
    // The page written in SetUp repeats this id in its classid, so the two must be changed
    // together.
    static constexpr const char* kClsid = "{6C0B7D3E-1A2B-4C5D-8E9F-0A1B2C3D4E5F}";
    Probe() : UserControl("Probe") {}
    void SetContainerDocument(const std::shared_ptr<HtmlDocument>& document) override
    {
        document_ = document;
    }
    std::weak_ptr<HtmlDocument> document_;
    std::string caption;
    int shows = 0, hides = 0;

protected:
    void ReadProperties(const PropertyBag& bag) override { caption = CStr(bag.ReadProperty("caption", "")); }
    void Show() override { ++shows; }
    void Hide() override { ++hides; }
};

// Each test gets a fresh browser over a small data folder: one frameset page, a page with an
// object and an empty page. The services are declared first and so outlive the browser, and the
// connections end before the list they write to.
class HtmlBrowserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The registry is global, so the class is added for the length of a test and removed in
        // TearDown.
        ClassRegistry::Global().Register(Probe::kProgId, *Guid::Parse(Probe::kClsid),
                                         [] { return std::make_shared<Probe>(); });
        const char* tmp = std::getenv("CORVEX_TEST_TMP");
        // An environment variable can move the folder; without it the system's temporary folder is
        // used. Files are not cleared between tests, so a test for a missing page needs a name
        // that no test writes.
        folder = fs::path(tmp ? tmp : fs::temp_directory_path().string()) / "html_engine" / "data";
        fs::create_directories(folder / "pages");
        Write("pages/probe.htm",
              "<html><body><object id=\"p\" classid=\"clsid:{6C0B7D3E-1A2B-4C5D-8E9F-0A1B2C3D4E5F}\" "
              "height=\"40\"><param name=\"Caption\" value=\"Hello\"/></object></body></html>");
        Write("pages/empty.htm", "<html><body/></html>");
        // The three frames spell their sources differently, with a slash, a backslash and a full
        // file address, and the outer tag is in capitals, so that loading covers these forms as
        // well.
        Write("frames.htm",
              "<html><FRAMESET id=\"outer\" rows=\"100,*\">"
              "<frame id=\"top\" src=\"pages/probe.htm\" marginwidth=\"4\" marginheight=\"2\"/>"
              "<frameset id=\"inner\" cols=\"25%,*\">"
              "<frame id=\"left\" src=\"pages\\empty.htm\"/><frame id=\"right\" src=\"file://" +
                  (folder / "pages" / "empty.htm").string() + "\"/>" + "</frameset></FRAMESET></html>");
        browser->SetDataFolder(folder);
        // The sizes expected in the tests follow from these 400 by 300 pixels.
        browser->Move(0, 0, PxToTwips(400), PxToTwips(300));
        static_cast<UserControl&>(*browser).Create(nullptr);
        browser->SetShown(true);
        connections.emplace_back(
            browser->DownloadBegin.Connect([this] { notices.push_back("DownloadBegin"); }));
        // Both notices go into one list, so that their order relative to each other can be
        // checked.
        connections.emplace_back(browser->DocumentComplete.Connect(
            [this](const std::shared_ptr<HtmlWindow>&, const std::string& url) { notices.push_back(url); }));
    }
    void TearDown() override
    {
        // The browser lets go of its hosted probes before their class leaves the registry.
        browser->Unload();
        ClassRegistry::Global().Unregister(Probe::kProgId);
    }
    // The unnamed stream closes at the end of the statement, so the file is complete before a page
    // is loaded from it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }
    // Searches the top document and needs one to be loaded. Elements inside a frame's page are
    // reached through that frame's ContentWindow.
    std::shared_ptr<HtmlElement> ById(const std::string& id) const
    {
        return browser->Document()->GetElementById(id);
    }

    FakeServices services;
    fs::path folder;
    std::shared_ptr<HtmlBrowser> browser = std::make_shared<HtmlBrowser>();
    std::vector<std::string> notices;
    std::vector<ScopedConnection> connections;
};

TEST_F(HtmlBrowserTest, NoticesArriveThroughTheDispatcherFramesBeforeTheFrameset)
{
    ASSERT_TRUE(browser->Navigate((folder / "frames.htm").string()));
    // Navigate only accepts the request; loading and notices wait in the dispatcher until RunAll,
    // so there is no document yet either.
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(browser->Document(), nullptr);
    services.dispatcher->RunAll();
    const std::string page = (folder / "pages" / "probe.htm").string();
    const std::string empty = (folder / "pages" / "empty.htm").string();
    // Frames finish in page order, and the frameset page that holds them comes last. The empty
    // page appears twice because the left and right frames both load it, and their different
    // spellings end up as the same path.
    EXPECT_EQ(notices, (std::vector<std::string>{"DownloadBegin", page, empty, empty,
                                                 (folder / "frames.htm").string()}));
    EXPECT_TRUE(browser->Reports().empty());
}

TEST_F(HtmlBrowserTest, DocumentsKeepTheDomSubset)
{
    browser->Navigate((folder / "frames.htm").string());
    services.dispatcher->RunAll();
    auto doc = browser->Document();
    EXPECT_EQ(doc->URL(), (folder / "frames.htm").string());
    // A page of frames has no BODY element, so Body gives the outermost frameset.
    auto outer = doc->Body();
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->TagName(), "FRAMESET");
    // Attribute names match in any case: the page writes "rows" and the test asks for "ROWS".
    EXPECT_EQ(outer->GetAttribute("ROWS"), "100,*");
    EXPECT_EQ(outer->Children().size(), 2u);
    auto top = ById("top");
    EXPECT_EQ(top->TagName(), "FRAME");
    EXPECT_EQ(top->ParentElement(), outer);
    EXPECT_EQ(ById("inner")->ParentElement(), outer);

    auto window = browser->TopWindow();
    // The frames of the nested frameset belong to the same window as the others: top, left and
    // right. A frameset creates no window of its own.
    ASSERT_EQ(window->Frames().size(), 3u);
    auto frameWindow = top->ContentWindow();
    EXPECT_EQ(frameWindow->Parent(), window);
    EXPECT_EQ(frameWindow->Top(), window);
    // The topmost window is its own parent, so a loop that climbs parents has to stop when the
    // window no longer changes.
    EXPECT_EQ(window->Parent(), window);
    EXPECT_EQ(frameWindow->FrameElement(), top);
    auto page = frameWindow->Document();
    EXPECT_EQ(page->ParentWindow(), frameWindow);
    EXPECT_EQ(page->Body()->TagName(), "BODY");
    // The body's client area is the frame less its margins.
    EXPECT_EQ(page->Body()->ClientWidth(), 400 - 8);
    EXPECT_EQ(page->Body()->ClientHeight(), 100 - 4);
    // The inner columns split 400 pixels into 25%, which is 100, and the remaining 300. Their
    // height is 300 less the top row's 100.
    EXPECT_EQ(ById("left")->ClientWidth(), 100);
    EXPECT_EQ(ById("right")->ClientWidth(), 300);
    EXPECT_EQ(ById("right")->ClientHeight(), 200);
}

TEST_F(HtmlBrowserTest, ObjectsAreCreatedWithTheirParamsAndShownWithTheBrowser)
{
    browser->Navigate((folder / "frames.htm").string());
    services.dispatcher->RunAll();
    auto element = ById("top")->ContentWindow()->Document()->GetElementById("p");
    auto probe = std::dynamic_pointer_cast<Probe>(element->Object());
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->caption, "Hello");  // PARAM names read case-insensitively, as a property bag does
    EXPECT_EQ(probe->document_.lock(), ById("top")->ContentWindow()->Document());
    EXPECT_EQ(probe->shows, 1);
    // The object gives no width and takes the body's: 400 less the 4 pixel margin on both sides is
    // 392. Its height of 40 comes from the tag.
    EXPECT_EQ(TwipsToPx(probe->Width()), 392);
    EXPECT_EQ(TwipsToPx(probe->Height()), 40);
    browser->SetShown(false);
    EXPECT_EQ(probe->hides, 1);
}

TEST_F(HtmlBrowserTest, ChangingRowsOrColsLaysTheFramesOutAnew)
{
    browser->Navigate((folder / "frames.htm").string());
    services.dispatcher->RunAll();
    ById("inner")->SetAttribute("cols", "0,*");
    // Setting the attribute lays the frames out at once, with no run of the dispatcher in between.
    EXPECT_EQ(ById("left")->ClientWidth(), 0);
    EXPECT_EQ(ById("right")->ClientWidth(), 400);
    ById("outer")->SetAttribute("rows", "50%,*");
    // Half of 300 is 150, and the second row takes the rest, so the frames nested in it are
    // resized too.
    EXPECT_EQ(ById("top")->ClientHeight(), 150);
    EXPECT_EQ(ById("right")->ClientHeight(), 150);
}

TEST_F(HtmlBrowserTest, RefusedAndBrokenPagesAreReportedAndLoadNothing)
{
    // Five frames, each failing for a different reason: a remote address, a path that leaves the
    // folder, a missing file, the page itself, and a page whose object has an unknown class.
    Write("bad.htm",
          "<html><frameset cols=\"*,*,*,*,*\"><frame id=\"a\" src=\"http://example.com/x.htm\"/>"
          "<frame id=\"b\" src=\"../../outside.htm\"/><frame id=\"c\" src=\"missing.htm\"/>"
          "<frame id=\"d\" src=\"bad.htm\"/><frame id=\"e\" src=\"pages/unknown.htm\"/></frameset></html>");
    Write("pages/unknown.htm",
          "<html><body><object classid=\"clsid:{00000000-0000-4000-8000-00000000BEEF}\"/></body></html>");
    // This file does exist, so the refusal to navigate to it is about its place and not its
    // absence.
    std::ofstream(folder.parent_path() / "outside.htm") << "<html><body/></html>";
    // These two are refused within the call itself and give the first two reports. bad.htm is
    // accepted, and its five reports follow while the dispatcher runs.
    EXPECT_FALSE(browser->Navigate("ftp://example.com/frames.htm"));
    EXPECT_FALSE(browser->Navigate((folder.parent_path() / "outside.htm").string()));
    ASSERT_TRUE(browser->Navigate("bad.htm"));
    services.dispatcher->RunAll();
    const auto& r = browser->Reports();
    ASSERT_EQ(r.size(), 7u);
    EXPECT_NE(r[0].find("is not a local file"), std::string::npos) << r[0];
    EXPECT_NE(r[1].find("outside the data folder"), std::string::npos) << r[1];
    EXPECT_NE(r[2].find("is not a local file"), std::string::npos) << r[2];
    EXPECT_NE(r[3].find("outside the data folder"), std::string::npos) << r[3];
    EXPECT_NE(r[4].find("does not exist"), std::string::npos) << r[4];
    // A page that frames itself would load without end, so this frame is refused.
    EXPECT_NE(r[5].find("would load its own frameset"), std::string::npos) << r[5];
    EXPECT_NE(r[6].find("was not created"), std::string::npos) << r[6];
    // An object that cannot be created does not cost the page: its html, body and object elements
    // are all there.
    EXPECT_EQ(ById("e")->ContentWindow()->Document()->All().size(), 3u);
}

TEST_F(HtmlBrowserTest, PagesNestedDeeperThanTheDataFilesMayBeAreRefusedByName)
{
    const auto nested = [](int levels) {
        std::string text;
        for (int i = 0; i < levels; ++i) text += "<frameset rows=\"*\">";
        for (int i = 0; i < levels; ++i) text += "</frameset>";
        return "<html>" + text + "</html>";
    };
    // At 100,000 levels, code that recursed once per level without a bound could exhaust the
    // stack.
    Write("deep.htm", nested(100000));
    Write("limit.htm", nested(63));  // with <html> 64 levels
    // The request is accepted because the depth is found out only when the dispatcher reads the
    // page.
    ASSERT_TRUE(browser->Navigate("deep.htm"));
    services.dispatcher->RunAll();
    ASSERT_EQ(browser->Reports().size(), 1u);
    EXPECT_EQ(browser->Reports()[0], "The page \"" + (folder / "deep.htm").string() +
                                         "\" nests its elements deeper than 64 levels; it was not loaded.");

    ASSERT_TRUE(browser->Navigate("limit.htm"));
    services.dispatcher->RunAll();
    // Reports add up over navigations, so a count still at 1 means that the page at the limit
    // added none.
    EXPECT_EQ(browser->Reports().size(), 1u);
    EXPECT_EQ(browser->Document()->All().size(), 64u);
}

TEST_F(HtmlBrowserTest, MoreFramesThanANavigationCanShowAreRefusedByName)
{
    const auto frameset = [](size_t frames, const std::string& page) {
        std::string text = "<html><frameset rows=\"*\">";
        for (size_t i = 0; i < frames; ++i) text += "<frame src=\"" + page + "\"/>";
        return text + "</frameset></html>";
    };
    // 3,000 frames in one page, and as many through pages of frames that are each below the bound.
    Write("huge.htm", frameset(3000, "pages/empty.htm"));
    // The source is relative to the page that names it: this page lies in "pages" already, so
    // "empty.htm" is enough.
    Write("pages/wide.htm", frameset(200, "empty.htm"));
    // 15 frames with pages of 200 frames each ask for 3,000 in all, though no single page exceeds
    // the bound.
    Write("wide.htm", frameset(15, "pages/wide.htm"));
    Write("limit.htm", frameset(HtmlLoader::kMaxFrames, "pages/empty.htm"));

    ASSERT_TRUE(browser->Navigate("huge.htm"));
    services.dispatcher->RunAll();
    ASSERT_EQ(browser->Reports().size(), 1u);
    EXPECT_EQ(browser->Reports()[0], "The page \"" + (folder / "huge.htm").string() +
                                         "\" would bring the navigation to 3000 frames, more than it can "
                                         "show (at most 256); it was not loaded.");
    // After a refusal there is still a document, but it has no root element.
    EXPECT_EQ(browser->Document()->DocumentElement(), nullptr);

    ASSERT_TRUE(browser->Navigate("wide.htm"));
    services.dispatcher->RunAll();
    // The first page of frames fits (15 + 200); every further one is refused by name.
    ASSERT_EQ(browser->Reports().size(), 15u);
    // The total stands at 215 after the first inner page, so the next 200 would make 415. Refused
    // pages add nothing to it. Report 0 is still the one for huge.htm.
    EXPECT_NE(browser->Reports()[1].find("pages/wide.htm\" would bring the navigation to 415 frames"),
              std::string::npos)
        << browser->Reports()[1];

    ASSERT_TRUE(browser->Navigate("limit.htm"));
    services.dispatcher->RunAll();
    // A page with exactly the permitted number loads without a report, so the bound is inclusive
    // and the count starts again with each navigation.
    EXPECT_EQ(browser->Reports().size(), 15u);
    EXPECT_EQ(browser->TopWindow()->Frames().size(), HtmlLoader::kMaxFrames);
}

TEST(HtmlFrameLayoutTest, PixelsPercentagesAndSharesFillTheRoom)
{
    using HtmlFrameLayout::Distribute;
    using HtmlFrameLayout::ParseSizeList;
    // Fixed sizes and percentages are taken first and stars share the rest: "80,*,24" in 600
    // leaves 496. Without a star the sizes are scaled to fill the room, so "300,300" shrinks and
    // "100,100" grows to 200 each in 400. "0,0" stays at zero, as there is nothing to scale.
    // Unreadable and negative entries count as 0.
    struct {
        const char* list;
        int total;
        std::vector<int> lengths;
    } const cases[] = {
        {"100,*", 400, {100, 300}},   {"80,*,24", 600, {80, 496, 24}},
        {"25%,75%", 400, {100, 300}}, {"0%,75%", 400, {0, 400}},
        {"0,*", 300, {0, 300}},       {"1*,3*", 400, {100, 300}},
        {"*,2*", 300, {100, 200}},    {"0*,*", 300, {0, 300}},
        {"300,300", 400, {200, 200}}, {"100,100", 400, {200, 200}},
        {"0,0", 400, {0, 0}},         {"x,*", 100, {0, 100}},
        {"-5,*", 100, {0, 100}},      {"33%,33%,*", 100, {33, 33, 34}},
    };
    // The list is added to the failure message because all cases share this one line.
    for (const auto& c : cases) EXPECT_EQ(Distribute(ParseSizeList(c.list), c.total), c.lengths) << c.list;
}

}  // namespace
}  // namespace platform
