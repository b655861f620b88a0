// Window subclassing: registration in the window's properties, the order of clients, their answers
// and the window's own handling.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/FakeServices.h"
#include "platform/core/VbError.h"
#include "platform/forms/Label.h"
#include "platform/forms/TreeView.h"
#include "wayfell/frame/SubClassPaintSDK.h"
#include "wayfell/frame/SubclassHelpers.h"
#include "wayfell/frame/SubclassTreeview.h"

namespace wayfell {
namespace {

using namespace SubclassHelpers;

// Drives window subclassing from both ends: clients attach to a window for one message number,
// messages are sent or caused by Qt, and a shared log shows who ran and in which order. The first
// part covers registration, the three kinds of answer, refused calls and lifetimes. The later
// parts use the same mechanism through a tree control, whose item routines reach nodes by handle
// and can be watched by a client attached to the tree's paint area.
constexpr int32_t WM_USER_TEST = 0x0400 + 7;

// The window and the clients both append here, so one comparison checks the order between them as
// well as who ran.
std::vector<std::string> calls;

// Its own handling of a sent message answers 77; it paints itself red.
class Window : public QWidget {
protected:
    bool event(QEvent* e) override
    {
        // A message arrives here as a Qt event only when it gets through to the window's own
        // handling, so "own" in the log proves that it did. The result 77 differs from the
        // clients' 5, which tells whose answer the sender received.
        if (e->type() == WindowMessageEvent::EventType()) {
            calls.push_back("own");
            static_cast<WindowMessageEvent*>(e)->result = 77;
            return true;
        }
        // Other events must go on to QWidget, which calls paintEvent from here.
        return QWidget::event(e);
    }
    void paintEvent(QPaintEvent*) override
    {
        calls.push_back("own paint");
        QPainter(this).fillRect(rect(), Qt::red);
    }
};

class Client : public IPrivateSubclass {
public:
    Client(std::string name, EMsgResponse response) : name_(std::move(name)), response_(response) {}
    EMsgResponse MsgResponse() override { return response_; }
    intptr_t WindowProc(QWidget*, int32_t iMsg, intptr_t, intptr_t) override
    {
        // The message number is logged twice, once as passed and once from CurrentMessage, so an
        // entry such as "a 1031 1031" also shows that CurrentMessage is right during the call.
        calls.push_back(name_ + " " + std::to_string(iMsg) + " " + std::to_string(CurrentMessage()));
        return 5;
    }

private:
    std::string name_;
    EMsgResponse response_;
};

class SubclassTest : public ::testing::Test {
protected:
    // The log is a namespace variable and outlives a test, so each test has to start by emptying
    // it.
    void SetUp() override { calls.clear(); }
    // Declared before the clients, the window is destroyed after them when the fixture goes.
    std::unique_ptr<Window> window = std::make_unique<Window>();
    std::shared_ptr<Client> a = std::make_shared<Client>("a", emrConsume);
    std::shared_ptr<Client> b = std::make_shared<Client>("b", emrConsume);
};

TEST_F(SubclassTest, FirstRegistrationInstallsAndTheWindowCountsEveryRegistration)
{
    // The properties are named after the window's address in decimal. The bare number marks the
    // window as subclassed and "C" before it holds the count of all registrations; "#15C" after it
    // counts the clients of message 15, WM_PAINT, and "#15#1" is the first of them.
    const std::string h = std::to_string(reinterpret_cast<quintptr>(window.get()));
    AttachMessage(a, window.get(), WM_USER_TEST);
    EXPECT_TRUE(window->property(h.c_str()).isValid());
    EXPECT_EQ(window->property(("C" + h).c_str()).toInt(), 1);
    AttachMessage(a, window.get(), WM_PAINT);
    EXPECT_EQ(RegistrationCount(window.get()), 2);
    EXPECT_EQ(window->property((h + "#15C").c_str()).toInt(), 1);
    EXPECT_TRUE(window->property((h + "#15#1").c_str()).isValid());

    // The first detach leaves one registration. The second takes the last one, and with it the
    // marker and the count must go, so that the message reaches the window as if nothing had been
    // attached.
    DetachMessage(a.get(), window.get(), WM_PAINT);
    DetachMessage(a.get(), window.get(), WM_USER_TEST);
    EXPECT_FALSE(window->property(h.c_str()).isValid());
    EXPECT_FALSE(window->property(("C" + h).c_str()).isValid());
    EXPECT_EQ(SendMessage(window.get(), WM_USER_TEST, 0, 0), 77);
    EXPECT_EQ(calls, std::vector<std::string>{"own"});
}

TEST_F(SubclassTest, MessageWithoutClientsReachesTheWindowUnchanged)
{
    // Attaching for WM_PAINT installs the subclassing for the whole window, so other messages now
    // pass through it too and must come out with their result intact.
    AttachMessage(a, window.get(), WM_PAINT);
    EXPECT_EQ(SendMessage(window.get(), WM_USER_TEST, 1, 2), 77);
    EXPECT_EQ(calls, std::vector<std::string>{"own"});
    DetachMessage(a.get(), window.get(), WM_PAINT);
}

TEST_F(SubclassTest, ClientsRunInTheOrderOfRegistrationAndKeepItWhenOneLeaves)
{
    // With three clients the first can leave while two remain, which shows whether the rest close
    // up in order or a gap ends the run early.
    auto c = std::make_shared<Client>("c", emrConsume);
    AttachMessage(a, window.get(), WM_USER_TEST);
    AttachMessage(b, window.get(), WM_USER_TEST);
    AttachMessage(c, window.get(), WM_USER_TEST);
    SendMessage(window.get(), WM_USER_TEST, 0, 0);
    const std::string m = std::to_string(WM_USER_TEST);
    EXPECT_EQ(calls, (std::vector<std::string>{"a " + m + " " + m, "b " + m + " " + m, "c " + m + " " + m}));
    // The first send has already filled the log, and the next comparison is for the second send
    // alone.
    calls.clear();
    DetachMessage(a.get(), window.get(), WM_USER_TEST);
    EXPECT_EQ(ClientCount(window.get(), WM_USER_TEST), 2);
    SendMessage(window.get(), WM_USER_TEST, 0, 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"b " + m + " " + m, "c " + m + " " + m}));
    DetachMessage(b.get(), window.get(), WM_USER_TEST);
    DetachMessage(c.get(), window.get(), WM_USER_TEST);
    EXPECT_EQ(RegistrationCount(window.get()), 0);
}

TEST_F(SubclassTest, AnswerDecidesWhenTheWindowsOwnHandlingRunsAndWhoseResultCounts)
{
    const std::string m = std::to_string(WM_USER_TEST);
    // The result belongs to whoever runs last. With emrPreprocess the window goes first and the
    // client's 5 counts; with emrPostProcess the client goes first and the window's 77 counts;
    // with emrConsume the window is not asked and 5 stands.
    struct {
        EMsgResponse response;
        std::vector<std::string> order;
        intptr_t result;
    } const cases[] = {
        {emrPreprocess, {"own", "x " + m + " " + m}, 5},
        {emrPostProcess, {"x " + m + " " + m, "own"}, 77},
        {emrConsume, {"x " + m + " " + m}, 5},
    };
    for (const auto& c : cases) {
        calls.clear();
        auto client = std::make_shared<Client>("x", c.response);
        AttachMessage(client, window.get(), WM_USER_TEST);
        EXPECT_EQ(SendMessage(window.get(), WM_USER_TEST, 0, 0), c.result) << c.response;
        EXPECT_EQ(calls, c.order) << c.response;
        // The window is shared by the cases, so a client left attached would also run in the next
        // one.
        DetachMessage(client.get(), window.get(), WM_USER_TEST);
    }
}

TEST_F(SubclassTest, RefusedRegistrationsRaiseTheLibrarysErrors)
{
    AttachMessage(a, window.get(), WM_USER_TEST);
    try {
        // Client, window and message are all the same as in the first call; it is this combination
        // that is refused, since one client may hold several messages and one message several
        // clients.
        AttachMessage(a, window.get(), WM_USER_TEST);
        // FAIL is reached only if nothing was thrown, without which the test would pass silently.
        FAIL() << "a second registration of the client";
    } catch (const platform::VbError& e) {
        // The constant has its top bit set, so the number is compared by its unsigned bits.
        EXPECT_EQ(static_cast<uint32_t>(e.Number()), 0x8004331Au);
        EXPECT_EQ(e.Source(), "Wayfell.WindowProc");
        EXPECT_EQ(e.Description(), "Message already handled by another class");
    }
    // The refused call must leave the earlier registration as it was.
    EXPECT_EQ(RegistrationCount(window.get()), 1);
    // The address stays non-null after the delete, so a null check alone would not lead to
    // "Invalid window".
    QWidget* gone = new QWidget;
    delete gone;
    try {
        AttachMessage(a, gone, WM_PAINT);
        FAIL() << "a destroyed window";
    } catch (const platform::VbError& e) {
        EXPECT_EQ(static_cast<uint32_t>(e.Number()), 0x8004331Bu);
        EXPECT_EQ(e.Description(), "Invalid window");
    }
    DetachMessage(a.get(), window.get(), WM_USER_TEST);
}

TEST_F(SubclassTest, DetachingWhatWasNeverAttachedChangesNothing)
{
    Window other;
    AttachMessage(a, window.get(), WM_USER_TEST);
    // Each of the three calls misses in one respect: the client, the message, or the window.
    DetachMessage(b.get(), window.get(), WM_USER_TEST);
    DetachMessage(a.get(), window.get(), WM_PAINT);
    DetachMessage(a.get(), &other, WM_USER_TEST);
    EXPECT_EQ(RegistrationCount(window.get()), 1);
    EXPECT_EQ(RegistrationCount(&other), 0);
    // One entry in the log means that the client still attached was called once; it consumes the
    // message, so the window adds nothing.
    SendMessage(window.get(), WM_USER_TEST, 0, 0);
    EXPECT_EQ(calls.size(), 1u);
    DetachMessage(a.get(), window.get(), WM_USER_TEST);
}

TEST_F(SubclassTest, ClientThatWentWithoutDetachingIsNeverCalled)
{
    AttachMessage(a, window.get(), WM_USER_TEST);
    // This drops the last owner, so the registration must not hold the client alive. The window
    // still carries the registration, yet the message falls through to its own handling and gives
    // 77.
    a.reset();
    EXPECT_EQ(SendMessage(window.get(), WM_USER_TEST, 0, 0), 77);
    EXPECT_EQ(calls, std::vector<std::string>{"own"});
}

TEST_F(SubclassTest, DestroyedWindowTellsItsClients)
{
    AttachMessage(a, window.get(), WM_DESTROY);
    // The client is still attached at this point, and destroying the window sends it WM_DESTROY,
    // number 2, hence the entry "a 2 2".
    window.reset();
    EXPECT_EQ(calls, std::vector<std::string>{"a 2 2"});
}

TEST_F(SubclassTest, PaintGoesThroughTheClientsWhoMayLetTheWindowPaintIntoAPicture)
{
    class Painter : public IPrivateSubclass {
    public:
        // Because the paint is consumed, the window draws only when the client asks it to through
        // CallOldWindowProc.
        EMsgResponse MsgResponse() override { return emrConsume; }
        intptr_t WindowProc(QWidget* hWnd, int32_t iMsg, intptr_t, intptr_t) override
        {
            calls.push_back("client " + std::to_string(iMsg));
            if (iMsg == WM_PAINT) {
                QImage picture(hWnd->size(), QImage::Format_ARGB32);
                // The picture starts white, so a red pixel can only come from the window's own
                // painting.
                picture.fill(Qt::white);
                // The first message parameter carries the address of the image to paint into. The
                // image is a local, so the painting has to be finished when the call returns, and
                // the pixel is read right after it.
                CallOldWindowProc(hWnd, WM_PAINT, reinterpret_cast<intptr_t>(&picture), 0);
                pixel = picture.pixelColor(1, 1);
            }
            return 0;
        }
        QColor pixel;
    };
    auto painter = std::make_shared<Painter>();
    // The size must cover pixel (1, 1), which is read back later.
    window->resize(20, 20);
    window->show();
    AttachMessage(painter, window.get(), WM_ERASEBKGND);
    AttachMessage(painter, window.get(), WM_PAINT);
    // Grabbing renders the widget at once, so the log can be compared without running an event
    // loop. Erasing, message 20, comes before painting, 15, and "own paint" follows from within
    // the client's call.
    window->grab();
    EXPECT_EQ(calls, (std::vector<std::string>{"client 20", "client 15", "own paint"}));
    EXPECT_EQ(painter->pixel, QColor(Qt::red));
    DetachMessage(painter.get(), window.get(), WM_ERASEBKGND);
    DetachMessage(painter.get(), window.get(), WM_PAINT);
}

}  // namespace
}  // namespace wayfell

namespace wayfell {
namespace {

TEST(SubClassPaintSDKTest, ColoursTextWidthsAndStateBits)
{
    using namespace SubClassPaintSDK;
    EXPECT_EQ(TranslateOleColor(0x00123456), 0x00123456u);
    EXPECT_EQ(TranslateOleColor(platform::vbButtonFace), *platform::TranslateColor(platform::vbButtonFace));
    // A value with the system colour bit set but no such system colour behind it gives 0, not an
    // error.
    EXPECT_EQ(TranslateOleColor(0x80FFFFFF), 0u);
    // The picture's number sits in the bits from 12 up: 1 shifted left by 12 is 4096.
    EXPECT_EQ(StateImageBits(1), 4096);
    EXPECT_EQ(StateImageBits(0), 0);

    platform::FakeServices services;
    platform::Label surface;
    platform::FontSpec own;
    own.name = "Arial";
    surface.SetFont(own);
    platform::FontSpec big;
    big.size = 24;
    // The width is measured in the font passed in, while the surface must still have its own font
    // afterwards, or its later drawing would change.
    EXPECT_GT(GetTextWidth("Device", big, surface), surface.TextWidth("Device"));
    EXPECT_EQ(surface.Font().name, "Arial");
}

}  // namespace
}  // namespace wayfell

namespace wayfell {
namespace {

TEST(SubclassTreeviewTest, SiblingPositionsAndEmptyingATree)
{
    platform::FakeServices services;
    platform::TreeView tree;
    tree.Add("a", "A");
    platform::Node& b = tree.Add("b", "B");
    tree.Add(&b, platform::tvwChild, "b1", "B1");
    platform::Node& b2 = tree.Add(&b, platform::tvwChild, "b2", "B2");
    platform::Node& b3 = tree.Add(&b, platform::tvwChild, "b3", "B3");
    b.SetExpanded(true);
    // Positions count from 1 among nodes of the same parent, so "b" after "a" is 2 and "b3" is 3,
    // whatever the order in which they are asked for.
    EXPECT_EQ(SubclassTreeview::GetSiblingPosition(b), 2);
    EXPECT_EQ(SubclassTreeview::GetSiblingPosition(b3), 3);
    EXPECT_EQ(SubclassTreeview::GetSiblingPosition(b2), 2);
    // Node "b" has children and is open, so the tree must also empty when nodes go together with
    // their parent.
    SubclassTreeview::RemoveAllNodes(tree);
    EXPECT_EQ(tree.Count(), 0);
}

}  // namespace
}  // namespace wayfell

namespace wayfell {
namespace {

using namespace SubclassTreeview;

// A tree of the control beside the item routines that reach it through its window:
//   a | b (b1, b2, b3 (b3x), b4) | c, with b open and b3 closed.
class TreeItemRoutines : public ::testing::Test {
protected:
    void SetUp() override
    {
        calls.clear();
        tree.Move(0, 0, platform::PxToTwips(300), platform::PxToTwips(200));
        tree.Add("a", "A");
        platform::Node& b = tree.Add("b", "B");
        for (const char* key : {"b1", "b2", "b3", "b4"}) tree.Add(&b, platform::tvwChild, key, key);
        tree.Add(&Item("b3"), platform::tvwChild, "b3x", "B3X");
        tree.Add("c", "C");
        // The handle is taken while the node exists and kept after its removal, which gives the
        // tests a handle that no longer names a node.
        gone = tree.ItemHandle(tree.Add("gone", "Gone"));
        tree.Remove(Item("gone"));
        // Only "b" is opened; "b3x" below the closed "b3" is in the tree but has no place on the
        // screen.
        b.SetExpanded(true);
        tree.Widget()->show();
    }
    platform::Node& Item(const std::string& key) { return tree.Item(platform::Variant(key)); }
    // An empty key stands for handle 0, so a table can expect "no item" in the same column as a
    // key.
    intptr_t H(const std::string& key) { return key.empty() ? 0 : tree.ItemHandle(Item(key)); }
    // The item routines take this window, and a client must be attached to the same one to see
    // their messages.
    QWidget* Window() { return tree.PaintArea(); }

    platform::FakeServices services;
    platform::TreeView tree;
    intptr_t gone = 0;
};

// A client that records the relation of every TVM_GETNEXTITEM and lets the control answer after it.
class RelationRecorder : public IPrivateSubclass {
public:
    std::vector<intptr_t> relations;
    EMsgResponse MsgResponse() override { return emrPostProcess; }
    intptr_t WindowProc(QWidget*, int32_t, intptr_t wParam, intptr_t) override
    {
        relations.push_back(wParam);
        // The value is discarded, since with emrPostProcess the control's own answer counts.
        return 0;
    }
};

TEST_F(TreeItemRoutines, ItemsAnswerByTheControlsHandles)
{
    platform::TreeView empty;
    struct Case {
        const char* what;
        std::function<intptr_t()> call;
        std::string expected;  // key of the item, empty for 0
    };
    // A miss answers 0 and raises nothing, whether the window is null, the handle 0 or stale, or
    // the relation unknown. Relations follow the structure and not what is visible, so "b3" has a
    // child though it is closed.
    const Case cases[] = {
        {"root", [&] { return GetRootTreeItem(Window()); }, "a"},
        {"root of an empty tree", [&] { return GetRootTreeItem(empty.PaintArea()); }, ""},
        {"root without a window", [&] { return GetRootTreeItem(nullptr); }, ""},
        {"next sibling", [&] { return GetNextSiblingTreeItem(Window(), H("a")); }, "b"},
        {"next of the last", [&] { return GetNextSiblingTreeItem(Window(), H("c")); }, ""},
        {"next of no item", [&] { return GetNextSiblingTreeItem(Window(), 0); }, ""},
        {"next of a removed item", [&] { return GetNextSiblingTreeItem(Window(), gone); }, ""},
        {"first child", [&] { return GetChildTreeItem(Window(), H("b")); }, "b1"},
        {"child of a closed node", [&] { return GetChildTreeItem(Window(), H("b3")); }, "b3x"},
        {"child of a leaf", [&] { return GetChildTreeItem(Window(), H("a")); }, ""},
        {"previous", [&] { return GetNextTreeItem(Window(), H("b2"), TVGN_PREVIOUS); }, "b1"},
        {"parent", [&] { return GetNextTreeItem(Window(), H("b2"), TVGN_PARENT); }, "b"},
        {"parent of a top node", [&] { return GetNextTreeItem(Window(), H("a"), TVGN_PARENT); }, ""},
        {"unknown relation", [&] { return GetNextTreeItem(Window(), H("b2"), 99); }, ""},
        {"item of a top node", [&] { return GetNodeItemHandle(Window(), Item("c")); }, "c"},
        {"item of a third child", [&] { return GetNodeItemHandle(Window(), Item("b3")); }, "b3"},
        {"item below a closed node", [&] { return GetNodeItemHandle(Window(), Item("b3x")); }, "b3x"},
        {"item in an empty window", [&] { return GetNodeItemHandle(empty.PaintArea(), Item("b3")); }, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.call(), H(c.expected)) << c.what;
}

TEST_F(TreeItemRoutines, RectanglesAndStatePictures)
{
    const QRect text = tree.ItemTextRect(Item("b2"));
    ASSERT_FALSE(text.isEmpty());
    RECT r;
    EXPECT_TRUE(GetTreeItemRect(Window(), H("b2"), r, true));
    // RECT excludes its right and bottom edges, while a QRect built from two points includes both:
    // left 10 and right 60 mean the pixels 10 to 59, hence the 1 taken off.
    EXPECT_EQ(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)), text);
    // Without the text-only flag the rectangle is the whole row, from 0 to the window's width, at
    // the same height as the text.
    EXPECT_TRUE(GetTreeItemRect(Window(), H("b2"), r, false));
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, Window()->width());
    EXPECT_EQ(r.top, text.top());

    struct Case {
        const char* what;
        std::function<bool()> call;
        bool result;
        const char* key;  // the item whose state picture is checked
        int stateImage;
    };
    // The rows run in order on one tree and build on each other: "b1" gets picture 1 before 0
    // clears it, and "c" must still show 15 after the call with the stale handle. Rows with a
    // failing call check that the node named beside them kept its picture.
    const Case cases[] = {
        {"rectangle below a closed node", [&] { return GetTreeItemRect(Window(), H("b3x"), r, true); }, false,
         "b3x", 0},
        {"rectangle of a removed item", [&] { return GetTreeItemRect(Window(), gone, r, false); }, false,
         "b1", 0},
        {"rectangle without a window", [&] { return GetTreeItemRect(nullptr, H("b1"), r, false); }, false,
         "b1", 0},
        {"state picture 1", [&] { return SetTreeItemStateImage(Window(), H("b1"), 1); }, true, "b1", 1},
        {"state picture 0 clears it", [&] { return SetTreeItemStateImage(Window(), H("b1"), 0); }, true, "b1",
         0},
        {"state picture 15", [&] { return SetTreeItemStateImage(Window(), H("c"), 15); }, true, "c", 15},
        {"state picture of a removed item", [&] { return SetTreeItemStateImage(Window(), gone, 1); }, false,
         "c", 15},
        {"state picture of a node",
         [&] {
             // This routine takes the node itself and its result is not used, so the row supplies
             // true and the picture alone decides. It works below a closed node, where a rectangle
             // is refused.
             SetNodeStateImage(Window(), Item("b3x"), 2);
             return true;
         },
         true, "b3x", 2},
        {"a record asking for its text too",
         [&] {
             TVITEM item;
             // One mask bit beyond TVIF_STATE makes the call refuse the whole record, so the valid
             // state in it is not applied either.
             item.mask = TVIF_STATE | 1;
             item.hItem = H("a");
             item.state = static_cast<uint32_t>(StateImageBits(1));
             item.stateMask = 0xFFFFF000u;
             return SetTreeItem(Window(), item);
         },
         false, "a", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.call(), c.result) << c.what;
        EXPECT_EQ(Item(c.key).StateImage(), c.stateImage) << c.what;
    }
    EXPECT_EQ(StateImageBits(0), 0);
    EXPECT_EQ(StateImageBits(1), 4096);
    // Fifteen fills the four bits 12 to 15.
    EXPECT_EQ(StateImageBits(15), 0xF000);
}

// The third child of the second top-level node: once to the next top node, to its first child, twice on.
TEST_F(TreeItemRoutines, ANodesItemIsFoundBySiblingPositionsFromTheRoot)
{
    auto recorder = std::make_shared<RelationRecorder>();
    AttachMessage(recorder, Window(), TVM_GETNEXTITEM);
    EXPECT_EQ(GetNodeItemHandle(Window(), Item("b3")), H("b3"));
    DetachMessage(recorder.get(), Window(), TVM_GETNEXTITEM);
    // Positions become steps by taking off 1: "b" is second, so one step from the root; "b3" is
    // third, so two steps from the first child.
    EXPECT_EQ(recorder->relations,
              (std::vector<intptr_t>{TVGN_ROOT, TVGN_NEXT, TVGN_CHILD, TVGN_NEXT, TVGN_NEXT}));
}

}  // namespace
}  // namespace wayfell
