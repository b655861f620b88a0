// Functions of the DTM's function list opened beside the main user interface, each in its own window
// on the one DTM: the function list with its labels, the monitor that watches a Read of the main
// window, the close of the main window that takes the others along, and a refusal that keeps them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "frame/host/FileReplace.h"
#include "frame/host/FrameContainer.h"
#include "frame/sim/SimFault.h"
#include "frame/sim/SimulatedDevice.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Services.h"
#include "platform/forms/RichTextBox.h"
#include "runtime/GUIManager.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/ParameterCollection.h"
#include "tests/frame/LockingRun.h"
#include "tests/frame/OpenSessionRig.h"
#include "tests/frame/ToolbarClicks.h"
#include "tests/tolvane/pagehost/LifeCyclePage.h"
#include "tolvane/dtm/DTMState.h"
#include "tolvane/dtm/clsNavigation.h"
#include "tolvane/pagehost/ctlMonitor.h"

namespace {

using pagetest::LifeCyclePage;

constexpr int32_t kTrend = 40;
constexpr int32_t kMeasuredValues = 41;
constexpr int32_t kMonitor = 102;

constexpr const char* kOnePageTree = R"(<treeview>
  <node key="Node0" caption="Corvex" ctl="TolvaneTest.LifeCyclePage" functionId="10" enabledFlag="enabledAll" showFlag="showMe" invisibleStatus="false"/>
</treeview>)";

std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class SessionWindowsTest : public frametest::OpenSessionRig {
protected:
    void TearDown() override
    {
        OpenSessionRig::TearDown();
        platform::ClassRegistry::Global().Unregister(LifeCyclePage::kProgId);
    }
    bool Locked() const { return session->Container()->IsLocked(Context().SystemTag()); }
    std::vector<std::string> Registered() const { return Context().GUIManager().InvokeIds(); }
};

TEST_F(SessionWindowsTest, TheFunctionsWithAUserInterfaceAreListedWithTheirLabels)
{
    const auto& functions = windows->Functions();
    const auto label = [&](int32_t id) {
        const auto found =
            std::find_if(functions.begin(), functions.end(), [&](const auto& f) { return f.id == id; });
        return found == functions.end() ? std::string("(not listed)") : found->label;
    };
    EXPECT_EQ(label(10), "Parameters");
    EXPECT_EQ(label(kTrend), "Trend");
    EXPECT_EQ(label(kMonitor), "Communication monitor");
    EXPECT_EQ(label(501), "(not listed)") << "printing has no user interface";
}

TEST_F(SessionWindowsTest, TheMenusConnectAndOpenTheFunctionsBesideTheMainWindow)
{
    frame::FrameWindow* main = windows->OpenMain();
    ASSERT_NE(main, nullptr) << err.str();
    const QList<QAction*> menus = main->menuBar()->actions();
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->text().toStdString(), "&Device");
    EXPECT_EQ(menus[1]->text().toStdString(), "&Functions");
    QMenu& device = *menus[0]->menu();
    QMenu& functions = *menus[1]->menu();
    ASSERT_EQ(device.actions().size(), 2);
    QAction& connect = *device.actions()[0];
    QAction& disconnect = *device.actions()[1];

    // As the menu opens, each state offers the other.
    struct Step {
        QAction* chosen;
        bool connected;  // after it
    };
    for (const Step step : {Step{&connect, true}, Step{&disconnect, false}}) {
        emit device.aboutToShow();
        EXPECT_EQ(connect.isEnabled(), step.connected);
        EXPECT_EQ(disconnect.isEnabled(), !step.connected);
        step.chosen->trigger();
        session->SettleUserInterface();
        EXPECT_EQ(Channel().IsConnected(), step.connected) << step.chosen->text().toStdString();
    }

    std::vector<std::string> labels;
    for (const QAction* action : functions.actions()) labels.push_back(action->text().toStdString());
    std::vector<std::string> listed;
    for (const auto& function : windows->Functions()) listed.push_back(function.label);
    EXPECT_EQ(labels, listed);
    const auto monitor = std::find(labels.begin(), labels.end(), "Communication monitor");
    ASSERT_NE(monitor, labels.end());
    functions.actions()[static_cast<int>(monitor - labels.begin())]->trigger();
    frame::FrameWindow* opened = windows->Find(kMonitor);
    ASSERT_NE(opened, nullptr) << err.str();
    EXPECT_EQ(opened->windowTitle().toStdString(), "Corvex \u2013 Communication monitor");
    EXPECT_EQ(opened->menuBar()->actions().size(), 2) << "the function's window has the frame's menus too";
    EXPECT_EQ(windows->Main(), main);
}

// A Connect from the menu that the device does not take says why, once, after the displays show
// the link closed; one that succeeds, or a connect of the DTM's own, shows nothing.
TEST_F(SessionWindowsTest, AFailedConnectFromTheMenuSaysWhy)
{
    frame::FrameWindow* main = windows->OpenMain();
    ASSERT_NE(main, nullptr) << err.str();
    QMenu& device = *main->menuBar()->actions()[0]->menu();
    QAction& connect = *device.actions()[0];
    QAction& disconnect = *device.actions()[1];
    struct Case {
        const char* what;
        std::optional<frame::SimFault> fault;
        std::string shown;  // empty: no box
    };
    const std::vector<Case> cases = {
        {"silent device", frame::SimFault{frame::SimFaultKind::NoAnswer, 0, -1},
         "The device could not be connected: no device answers at polling address 0."},
        {"refused identification", frame::SimFault{frame::SimFaultKind::CommandError, 0, 1, 6},
         "The device could not be connected: the device refused its identification (command 0) with response "
         "code 6 (Device-specific command error)."},
        {"answering device", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        session->Device()->ClearFaults();
        if (c.fault) session->Device()->AddFault(*c.fault);
        boxes.calls.clear();
        emit device.aboutToShow();
        connect.trigger();
        session->SettleUserInterface();
        EXPECT_EQ(Channel().IsConnected(), c.shown.empty()) << c.what;
        std::vector<std::string> prompts;
        for (const auto& call : boxes.calls) prompts.push_back(call.prompt);
        EXPECT_EQ(prompts, c.shown.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.shown})
            << c.what;
        if (Channel().IsConnected()) {
            disconnect.trigger();
            session->SettleUserInterface();
        }
    }
    session->Device()->ClearFaults();
}

TEST_F(SessionWindowsTest, TheMonitorBesideTheMainWindowShowsTheTransactionsOfItsRead)
{
    frame::FrameWindow* main = windows->OpenMain();
    ASSERT_NE(main, nullptr) << err.str();
    ASSERT_TRUE(session->SelectNode(main->Host(), "Node659"));
    const size_t registered = Registered().size();
    frame::FrameWindow* monitorWindow = windows->OpenFunction(kMonitor);
    ASSERT_NE(monitorWindow, nullptr) << err.str();
    EXPECT_EQ(windows->OpenFunction(kMonitor), monitorWindow) << "a function open already is given again";
    EXPECT_EQ(windows->Open().size(), 2u);
    EXPECT_NE(main, monitorWindow);
    EXPECT_EQ(Registered().size(), registered + 1) << "both on the one DTM";

    auto& monitor = dynamic_cast<tolvane::ctlMonitor&>(*monitorWindow->Host().Control());
    const size_t sent = Channel().Transactions();
    ASSERT_TRUE(frametest::PressToolbarButton(*session, main->Host(), frametest::kReadButton));
    const size_t read = Channel().Transactions() - sent;
    ASSERT_GT(read, 1u) << "connect and the page's values";
    const std::string log = monitor.RichTextBoxComm().Text();
    EXPECT_EQ(Count(log, "IFdtCommunication_OnTransactionResponse()"), read - 1) << log;
    EXPECT_GT(Count(log, "IFdtCommunicationEvents_OnConnectResponse()"), 0u) << log;

    std::string error;
    EXPECT_TRUE(monitorWindow->Host().Render((folder.Path() / "monitor.png").string(), error)) << error;
}

TEST_F(SessionWindowsTest, ClosingTheMainWindowClosesTheOthersThroughTheirRelease)
{
    ASSERT_NE(windows->OpenMain(), nullptr) << err.str();
    const size_t registered = Registered().size();
    ASSERT_NE(windows->OpenFunction(kMonitor), nullptr) << err.str();
    ASSERT_NE(windows->OpenFunction(kTrend), nullptr) << err.str();
    EXPECT_EQ(Registered().size(), registered + 2);

    // A function window closes alone, as the window manager closes it.
    EXPECT_TRUE(session->CloseUserInterface(*windows->Find(kTrend)));
    EXPECT_EQ(windows->Open().size(), 2u);
    EXPECT_EQ(windows->Find(kTrend), nullptr);

    EXPECT_TRUE(session->CloseUserInterface(*windows->Main()));
    EXPECT_TRUE(windows->Open().empty());
    EXPECT_TRUE(Registered().empty()) << "each user interface left the DTM";
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(boxes.calls.empty());
}

TEST_F(SessionWindowsTest, AMainWindowThatRefusesKeepsEveryWindowAndSaysWhy)
{
    LifeCyclePage::RegisterClass();
    dynamic_cast<tolvane::DTMState&>(*Context().State()).Navigation->CurTreeStructure(kOnePageTree);
    ASSERT_NE(windows->OpenMain(), nullptr) << err.str();
    ASSERT_NE(windows->OpenFunction(kMonitor), nullptr) << err.str();
    ASSERT_EQ(LifeCyclePage::Instances().size(), 1u);
    LifeCyclePage::Instances()[0]->busy = true;

    EXPECT_FALSE(windows->CloseAll());
    EXPECT_EQ(windows->Open().size(), 2u);
    EXPECT_TRUE(windows->Main()->Host().IsOpen());
    EXPECT_TRUE(windows->Find(kMonitor)->Host().IsOpen());
    EXPECT_EQ(Registered().size(), 3u) << "main, its page and the monitor";
    // The main user interface says why itself; the frame adds no second box.
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].prompt, "GUI cannot be closed or changed because it is busy!");

    LifeCyclePage::Instances()[0]->busy = false;
    EXPECT_TRUE(windows->CloseAll());
    EXPECT_TRUE(windows->Open().empty());
}

// A page that refuses and says why itself (a method still running) gives the one box of the close;
// the user interface's own busy box of the same release is not shown again.
TEST_F(SessionWindowsTest, OneCloseOfAPageThatSaysWhyGivesOneBox)
{
    LifeCyclePage::RegisterClass();
    dynamic_cast<tolvane::DTMState&>(*Context().State()).Navigation->CurTreeStructure(kOnePageTree);
    ASSERT_NE(windows->OpenMain(), nullptr) << err.str();
    ASSERT_EQ(LifeCyclePage::Instances().size(), 1u);
    LifeCyclePage& page = *LifeCyclePage::Instances()[0];
    page.busy = true;
    page.onPrepare = [] {
        platform::Services::Current().MessageBox().Show("The method is still running.",
                                                        platform::vbExclamation);
    };
    windows->Main()->close();
    EXPECT_NE(windows->Main(), nullptr);
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].prompt, "The method is still running.");

    // The next close is a close of its own, with its own box.
    windows->Main()->close();
    EXPECT_EQ(boxes.calls.size(), 2u);
    page.busy = false;
    page.onPrepare = nullptr;
    EXPECT_TRUE(windows->CloseAll());
    EXPECT_EQ(boxes.calls.size(), 2u);
}

TEST_F(SessionWindowsTest, AUserInterfaceThatAsksToBeClosedIsClosedOnceBackInTheLoop)
{
    ASSERT_NE(windows->OpenMain(), nullptr) << err.str();
    frame::FrameWindow* monitor = windows->OpenFunction(kMonitor);
    ASSERT_NE(monitor, nullptr) << err.str();
    EXPECT_EQ(windows->FindInvoke(monitor->Host().InvokeId()), monitor);
    EXPECT_EQ(windows->FindInvoke("not-one-of-ours"), nullptr);
    monitor->CloseLater();
    EXPECT_TRUE(monitor->Host().IsOpen()) << "not inside the request";
    session->SettleUserInterface();
    EXPECT_EQ(windows->Find(kMonitor), nullptr);
    EXPECT_NE(windows->Main(), nullptr) << "the main window stays";
}

// Only the main window owns the project: a function window closes without the question, Functions ->
// Parameters raises the main window, and the main window asks when saving would change the file.
TEST_F(SessionWindowsTest, OnlyTheMainWindowOwnsTheProjectAndAsks)
{
    frame::FrameWindow* main = windows->OpenMain();
    ASSERT_NE(main, nullptr) << err.str();
    ASSERT_NE(windows->OpenFunction(kMonitor), nullptr) << err.str();
    auto& parameters = Context().Parameters();
    const auto path = parameters.Find("PathToMeasuredValueFile");
    ASSERT_NE(path, nullptr);
    path->LetTransientValue(platform::Variant(std::string("/tmp/function-window.csv")));
    parameters.NotifyChanged(path, "");

    EXPECT_TRUE(session->CloseUserInterface(*windows->Find(kMonitor)));
    EXPECT_TRUE(boxes.calls.empty()) << boxes.calls.front().prompt;
    EXPECT_EQ(windows->OpenFunction(10), main) << "Parameters is the main window";
    EXPECT_EQ(windows->Open().size(), 1u);

    boxes.Script(platform::vbNo);
    EXPECT_TRUE(session->CloseUserInterface(*main));
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].prompt, "Save changes to the project?");
}

// A save that cannot be done (here: another program changed the project meanwhile) keeps the window
// and the person's work; Don't save then closes it.
TEST_F(SessionWindowsTest, AFailedSaveKeepsTheWindowAndTheWork)
{
    frame::FrameWindow* main = windows->OpenMain();
    ASSERT_NE(main, nullptr) << err.str();
    auto& parameters = Context().Parameters();
    const auto path = parameters.Find("PathToMeasuredValueFile");
    ASSERT_NE(path, nullptr);
    const platform::Variant typed(std::string("/tmp/kept-work.csv"));
    path->LetTransientValue(typed);
    parameters.NotifyChanged(path, "");
    const std::filesystem::path project = folder.Path() / "project.xml";
    std::ofstream(project, std::ios::app) << "\n";
    const std::string meanwhile = ReadAll(project);

    boxes.Script(platform::vbYes);
    EXPECT_FALSE(session->CloseUserInterface(*main));
    EXPECT_EQ(windows->Main(), main) << "the window stays";
    EXPECT_TRUE(main->Host().IsOpen());
    EXPECT_TRUE(path->GetTransientValue().SameAs(typed)) << "the work stays";
    ASSERT_EQ(boxes.calls.size(), 2u);
    EXPECT_EQ(boxes.calls[1].prompt, "The project could not be saved: " + project.string() +
                                         " was changed by another program since it was read; it is left as "
                                         "it is and this session's changes were not saved into it");
    EXPECT_TRUE(ReadAll(project) == meanwhile);

    boxes.Script(platform::vbNo);
    EXPECT_TRUE(session->CloseUserInterface(*main));
    EXPECT_TRUE(ReadAll(project) == meanwhile);
}

// A Save that waits for its folder's turn says so in a window over the main one (what waits, for what,
// at most how long) while the event loop goes on, so the windows stay painted, and a second close
// meanwhile is not taken. Given up on, the box names the cause once and the window keeps the work; when
// the turn comes, the project is saved and the window closes.
TEST_F(SessionWindowsTest, ASaveThatWaitsForItsFolderSaysSoOnTheScreenWhileTheLoopGoesOn)
{
    const std::filesystem::path project = folder.Path() / "project.xml";
    const auto boundBefore = frame::FileReplace::LockWait();
    for (const bool letGo : {false, true}) {
        SCOPED_TRACE(letGo ? "the turn comes" : "the turn does not come");
        frame::FrameWindow* main = windows->Main() ? windows->Main() : windows->OpenMain();
        ASSERT_NE(main, nullptr) << err.str();
        auto& parameters = Context().Parameters();
        const auto path = parameters.Find("PathToMeasuredValueFile");
        ASSERT_NE(path, nullptr);
        path->LetTransientValue(platform::Variant(std::string("/tmp/waited-work.csv")));
        parameters.NotifyChanged(path, "");
        const std::string before = ReadAll(project);
        frametest::LockingRun other(folder.Path());
        ASSERT_TRUE(other.Held());
        frame::FileReplace::SetLockWait(std::chrono::milliseconds(letGo ? 10000 : 300));

        // What the screen shows while the save waits, seen from the event loop.
        std::string shown;
        bool closedMeanwhile = false;
        const auto dataStatus = parameters.Find("DataStatus");
        ASSERT_NE(dataStatus, nullptr);
        const platform::Variant changed = dataStatus->GetTransientValue();
        platform::Variant statusMeanwhile;
        QTimer look;
        look.setInterval(5);
        QObject::connect(&look, &QTimer::timeout, [&] {
            QWidget* waiting = nullptr;
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (widget->objectName() == "save-waits" && widget->isVisible()) waiting = widget;
            if (!waiting || !shown.empty()) return;
            for (const QLabel* label : waiting->findChildren<QLabel*>())
                shown += label->text().toStdString() + "|";
            statusMeanwhile = dataStatus->GetTransientValue();
            closedMeanwhile = main->TryClose();
            if (letGo) other.LetGo();
        });
        look.start();
        const size_t boxesBefore = boxes.calls.size();
        boxes.Script(platform::vbYes);
        const bool closed = session->CloseUserInterface(*main);
        look.stop();

        // The seconds left count down from the bound.
        EXPECT_TRUE(shown.starts_with(
            "Saving " + project.string() + " waits: another run holds the lock of its folder " +
            folder.Path().string() + " while it saves there. The save waits for it at most " +
            (letGo ? "10" : "0.3") + " s, then gives up and leaves the file as it is.|At most "))
            << shown;
        EXPECT_TRUE(shown.ends_with(" s left|")) << shown;
        EXPECT_FALSE(closedMeanwhile);
        EXPECT_TRUE(statusMeanwhile.SameAs(changed)) << "the status bar says what the file holds while it waits";
        for (QWidget* widget : QApplication::topLevelWidgets())
            EXPECT_FALSE(widget->objectName() == "save-waits" && widget->isVisible()) << "gone with the wait";
        EXPECT_EQ(closed, letGo);
        ASSERT_EQ(boxes.calls.size(), boxesBefore + (letGo ? 1 : 2)) << "one question, no second save";
        if (letGo) {
            EXPECT_NE(ReadAll(project), before);
            continue;
        }
        const std::string& told = boxes.calls.back().prompt;
        EXPECT_EQ(told, "The project could not be saved: " + project.string() +
                            ": another run kept the lock of its folder " + folder.Path().string() +
                            " for more than 0.3 s; it is left as it is");
        EXPECT_TRUE(ReadAll(project) == before);
        EXPECT_EQ(windows->Main(), main) << "the window stays";
    }
    frame::FileReplace::SetLockWait(boundBefore);
}

// Function windows opened one after the other stay inside the screen's free area.
TEST_F(SessionWindowsTest, NewFunctionWindowsArePlacedInsideTheScreen)
{
    frame::FrameWindow* main = windows->OpenMain();
    ASSERT_NE(main, nullptr) << err.str();
    const QRect room = main->screen()->availableGeometry();
    // The measured-value table reads without end, and each later open would settle the loop under its
    // reads: it opens last.
    std::vector<frame::UserInterfaceFunction> functions = windows->Functions();
    std::stable_partition(functions.begin(), functions.end(),
                          [](const auto& function) { return function.id != kMeasuredValues; });
    size_t placed = 0;
    for (const auto& function : functions) {
        if (function.id == 10) continue;
        frame::FrameWindow* opened = windows->OpenFunction(function.id);
        if (!opened || opened->Released()) continue;  // a function that needs the device connected
        ++placed;
        EXPECT_TRUE(room.contains(QRect(opened->pos(), opened->size())))
            << function.label << " at " << opened->x() << "," << opened->y() << " " << opened->width() << "x"
            << opened->height() << " in " << room.width() << "x" << room.height();
    }
    EXPECT_GE(placed, 4u);
}

}  // namespace
