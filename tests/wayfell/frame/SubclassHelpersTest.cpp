// Window subclassing: registration in the window's properties, the order of clients, their answers
// and the window's own handling.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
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

constexpr int32_t WM_USER_TEST = 0x0400 + 7;

std::vector<std::string> calls;

// Its own handling of a sent message answers 77; it paints itself red.
class Window : public QWidget {
protected:
    bool event(QEvent* e) override
    {
        if (e->type() == WindowMessageEvent::EventType()) {
            calls.push_back("own");
            static_cast<WindowMessageEvent*>(e)->result = 77;
            return true;
        }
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
        calls.push_back(name_ + " " + std::to_string(iMsg) + " " + std::to_string(CurrentMessage()));
        return 5;
    }

private:
    std::string name_;
    EMsgResponse response_;
};

class SubclassTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    std::unique_ptr<Window> window = std::make_unique<Window>();
    std::shared_ptr<Client> a = std::make_shared<Client>("a", emrConsume);
    std::shared_ptr<Client> b = std::make_shared<Client>("b", emrConsume);
};

TEST_F(SubclassTest, FirstRegistrationInstallsAndTheWindowCountsEveryRegistration)
{
    const std::string h = std::to_string(reinterpret_cast<quintptr>(window.get()));
    AttachMessage(a, window.get(), WM_USER_TEST);
    EXPECT_TRUE(window->property(h.c_str()).isValid());
    EXPECT_EQ(window->property(("C" + h).c_str()).toInt(), 1);
    AttachMessage(a, window.get(), WM_PAINT);
    EXPECT_EQ(RegistrationCount(window.get()), 2);
    EXPECT_EQ(window->property((h + "#15C").c_str()).toInt(), 1);
    EXPECT_TRUE(window->property((h + "#15#1").c_str()).isValid());

    DetachMessage(a.get(), window.get(), WM_PAINT);
    DetachMessage(a.get(), window.get(), WM_USER_TEST);
    EXPECT_FALSE(window->property(h.c_str()).isValid());
    EXPECT_FALSE(window->property(("C" + h).c_str()).isValid());
    EXPECT_EQ(SendMessage(window.get(), WM_USER_TEST, 0, 0), 77);
    EXPECT_EQ(calls, std::vector<std::string>{"own"});
}

TEST_F(SubclassTest, MessageWithoutClientsReachesTheWindowUnchanged)
{
    AttachMessage(a, window.get(), WM_PAINT);
    EXPECT_EQ(SendMessage(window.get(), WM_USER_TEST, 1, 2), 77);
    EXPECT_EQ(calls, std::vector<std::string>{"own"});
    DetachMessage(a.get(), window.get(), WM_PAINT);
}

TEST_F(SubclassTest, ClientsRunInTheOrderOfRegistrationAndKeepItWhenOneLeaves)
{
    auto c = std::make_shared<Client>("c", emrConsume);
    AttachMessage(a, window.get(), WM_USER_TEST);
    AttachMessage(b, window.get(), WM_USER_TEST);
    AttachMessage(c, window.get(), WM_USER_TEST);
    SendMessage(window.get(), WM_USER_TEST, 0, 0);
    const std::string m = std::to_string(WM_USER_TEST);
    EXPECT_EQ(calls, (std::vector<std::string>{"a " + m + " " + m, "b " + m + " " + m, "c " + m + " " + m}));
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
        DetachMessage(client.get(), window.get(), WM_USER_TEST);
    }
}

TEST_F(SubclassTest, RefusedRegistrationsRaiseTheLibrarysErrors)
{
    AttachMessage(a, window.get(), WM_USER_TEST);
    try {
        AttachMessage(a, window.get(), WM_USER_TEST);
        FAIL() << "a second registration of the client";
    } catch (const platform::VbError& e) {
        EXPECT_EQ(static_cast<uint32_t>(e.Number()), 0x8004331Au);
        EXPECT_EQ(e.Source(), "Wayfell.WindowProc");
        EXPECT_EQ(e.Description(), "Message already handled by another class");
    }
    EXPECT_EQ(RegistrationCount(window.get()), 1);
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
    DetachMessage(b.get(), window.get(), WM_USER_TEST);
    DetachMessage(a.get(), window.get(), WM_PAINT);
    DetachMessage(a.get(), &other, WM_USER_TEST);
    EXPECT_EQ(RegistrationCount(window.get()), 1);
    EXPECT_EQ(RegistrationCount(&other), 0);
    SendMessage(window.get(), WM_USER_TEST, 0, 0);
    EXPECT_EQ(calls.size(), 1u);
    DetachMessage(a.get(), window.get(), WM_USER_TEST);
}

TEST_F(SubclassTest, ClientThatWentWithoutDetachingIsNeverCalled)
{
    AttachMessage(a, window.get(), WM_USER_TEST);
    a.reset();
    EXPECT_EQ(SendMessage(window.get(), WM_USER_TEST, 0, 0), 77);
    EXPECT_EQ(calls, std::vector<std::string>{"own"});
}

TEST_F(SubclassTest, DestroyedWindowTellsItsClients)
{
    AttachMessage(a, window.get(), WM_DESTROY);
    window.reset();
    EXPECT_EQ(calls, std::vector<std::string>{"a 2 2"});
}

TEST_F(SubclassTest, PaintGoesThroughTheClientsWhoMayLetTheWindowPaintIntoAPicture)
{
    class Painter : public IPrivateSubclass {
    public:
        EMsgResponse MsgResponse() override { return emrConsume; }
        intptr_t WindowProc(QWidget* hWnd, int32_t iMsg, intptr_t, intptr_t) override
        {
            calls.push_back("client " + std::to_string(iMsg));
            if (iMsg == WM_PAINT) {
                QImage picture(hWnd->size(), QImage::Format_ARGB32);
                picture.fill(Qt::white);
                CallOldWindowProc(hWnd, WM_PAINT, reinterpret_cast<intptr_t>(&picture), 0);
                pixel = picture.pixelColor(1, 1);
            }
            return 0;
        }
        QColor pixel;
    };
    auto painter = std::make_shared<Painter>();
    window->resize(20, 20);
    window->show();
    AttachMessage(painter, window.get(), WM_ERASEBKGND);
    AttachMessage(painter, window.get(), WM_PAINT);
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
    EXPECT_EQ(TranslateOleColor(0x80FFFFFF), 0u);
    EXPECT_EQ(StateImageBits(1), 4096);
    EXPECT_EQ(StateImageBits(0), 0);

    platform::FakeServices services;
    platform::Label surface;
    platform::FontSpec own;
    own.name = "Arial";
    surface.SetFont(own);
    platform::FontSpec big;
    big.size = 24;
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
    EXPECT_EQ(SubclassTreeview::GetSiblingPosition(b), 2);
    EXPECT_EQ(SubclassTreeview::GetSiblingPosition(b3), 3);
    EXPECT_EQ(SubclassTreeview::GetSiblingPosition(b2), 2);
    SubclassTreeview::RemoveAllNodes(tree);
    EXPECT_EQ(tree.Count(), 0);
}

}  // namespace
}  // namespace wayfell
