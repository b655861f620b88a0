// Errors that escape a timer or a posted call are caught where Qt delivers them: traced
// with their source, shown once, and the program goes on.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/FakeServices.h"
#include "platform/core/VbError.h"
#include "platform/forms/GuardedApplication.h"
#include "platform/forms/QtDispatcher.h"

using namespace platform;

namespace {

class GuardedApplicationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(app, nullptr);
        app->SetGuarding(true);
        app->SetTraceSink([this](const std::string& where, const std::string& text) {
            traces.push_back(where + " | " + text);
        });
    }
    void TearDown() override
    {
        app->SetGuarding(false);
        app->SetTraceSink(nullptr);
    }
    // Runs the event loop until `done` or a generous number of passes.
    static void ProcessUntil(const std::function<bool()>& done)
    {
        for (int i = 0; i < 100000 && !done(); ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    std::vector<std::string> Prompts() const
    {
        std::vector<std::string> prompts;
        for (const auto& call : services.messageBox->calls) prompts.push_back(call.prompt);
        return prompts;
    }

    GuardedApplication* app = GuardedApplication::Instance();
    FakeServices services;
    std::vector<std::string> traces;
};

TEST_F(GuardedApplicationTest, AnErrorFromATimerAndAPostedCallIsShownOnceAndTheProgramGoesOn)
{
    bool fired = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&fired] {
        fired = true;
        throw VbError(380, "ctlVelScale", "Invalid property value");
    });
    timer.start(1);
    ProcessUntil([&fired] { return fired; });

    QtDispatcher dispatcher;
    bool posted = false;
    bool after = false;
    dispatcher.Post([&posted] {
        posted = true;
        throw std::runtime_error("posted call failed");
    });
    dispatcher.Post([&after] { after = true; });
    ProcessUntil([&after] { return after; });
    EXPECT_TRUE(posted);

    EXPECT_EQ(Prompts(), (std::vector<std::string>{
                             "Internal Error at ctlVelScale\r\n#380: Invalid property value",
                             "Internal Error at QObject, event 43\r\n#0: posted call failed",
                         }));
    for (const auto& call : services.messageBox->calls) EXPECT_EQ(call.buttons, vbOKOnly | vbCritical);
    ASSERT_EQ(traces.size(), 2u);
    EXPECT_EQ(traces[0].rfind("QTimer, event ", 0), 0u) << traces[0];
    EXPECT_NE(traces[0].find("Error 380 (ctlVelScale): Invalid property value"), std::string::npos);
    EXPECT_NE(traces[1].find("Error: posted call failed"), std::string::npos);
}

// A repeating failure (a timer's every tick, the same click again) and one that escapes while the
// box is open are traced without another box.
TEST_F(GuardedApplicationTest, TheSameErrorAgainOrOneWhileTheBoxIsOpenIsTracedOnly)
{
    QtDispatcher dispatcher;
    const auto fail = [] { throw VbError(6, "Tick", "Overflow"); };
    services.messageBox->whileShown = [&](const ScriptedMessageBox::Call&) {
        bool ran = false;
        dispatcher.Post([] { throw VbError(11, "Meanwhile", "Division by zero"); });
        dispatcher.Post([&ran] { ran = true; });
        ProcessUntil([&ran] { return ran; });
    };
    bool done = false;
    for (int i = 0; i < 3; ++i) dispatcher.Post(fail);
    dispatcher.Post([&done] { done = true; });
    ProcessUntil([&done] { return done; });
    EXPECT_EQ(Prompts(), (std::vector<std::string>{"Internal Error at Tick\r\n#6: Overflow"}));
    EXPECT_EQ(traces.size(), 4u);
}

// A click whose handler fails: one box, and the next click is handled. Qt's own mouse code keeps a
// few bytes when an error unwinds through it, so the case runs in a child that ends without the
// leak check; its exit status says whether it held.
TEST_F(GuardedApplicationTest, AnErrorFromAClickIsShownOnceAndTheNextClickIsHandled)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto clickTwice = [this] {
        QPushButton failing("Set Values");
        QPushButton next("Next");
        bool nextClicked = false;
        QObject::connect(&failing, &QPushButton::clicked,
                         [] { throw VbError(11, "Set Values", "Division by zero"); });
        QObject::connect(&next, &QPushButton::clicked, [&nextClicked] { nextClicked = true; });
        failing.show();
        next.show();
        QTest::mouseClick(&failing, Qt::LeftButton);
        QTest::mouseClick(&next, Qt::LeftButton);
        const bool held = nextClicked && traces.size() == 1 &&
                          Prompts() == std::vector<std::string>{
                                           "Internal Error at Set Values\r\n#11: Division by zero"};
        std::_Exit(held ? 0 : 1);
    };
    EXPECT_EXIT(clickTwice(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
