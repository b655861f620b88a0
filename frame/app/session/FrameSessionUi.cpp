// The user-interface side of a session: the open verb, and the main user interface after the default
// session's upload (shown on a display, pictured when headless).
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <filesystem>

#include "frame/app/session/FrameMessageBox.h"
#include "frame/app/session/FrameSession.h"
#include "frame/app/session/FrameTexts.h"
#include "frame/app/session/FrameWindow.h"
#include "frame/app/session/ProjectFile.h"
#include "frame/app/session/RunFiles.h"
#include "frame/app/session/SaveWaitScreen.h"
#include "frame/app/session/SessionScreens.h"
#include "frame/app/session/SessionWindows.h"
#include "frame/app/session/UnsavedValues.h"
#include "frame/app/session/WholeFile.h"
#include "frame/host/ActiveXHost.h"
#include "frame/host/FrameContainer.h"
#include "frame/host/HartChannel.h"
#include "platform/core/ManualDispatcher.h"
#include "platform/core/Services.h"
#include "platform/core/TreeXml.h"
#include "platform/forms/QtTimer.h"
#include "runtime/BuiltValues.h"
#include "runtime/DTMContext.h"
#include "runtime/GUIManager.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/dtm/DTMState.h"
#include "tolvane/dtm/PruneTreeByHardware.h"
#include "tolvane/dtm/clsNavigation.h"
#include "tolvane/online/simulation.h"
#include "tolvane/pagehost/MethodRunningFlag.h"
#include "tolvane/pagehost/ctlNavigContainer.h"

namespace frame {
namespace {

constexpr int kSettleRounds = 200;
// A user interface that reads cyclically (the measured-value table) never empties the queue: settling
// stops after this many tasks.
constexpr size_t kSettleTasks = 3000;

}  // namespace

bool FrameSession::Headless()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return true;
    const QString platform = QGuiApplication::platformName();
    return platform == "offscreen" || platform == "minimal";
}

void FrameSession::SettleUserInterface()
{
    size_t budget = kSettleTasks;
    for (int i = 0; i < kSettleRounds && budget > 0; ++i) {
        if (QCoreApplication::instance()) QCoreApplication::processEvents();
        const size_t ran = dispatcher_->RunAll(budget);
        if (ran == 0) break;
        budget -= std::min(ran, budget);
    }
}

void FrameSession::PaceOnTheLoop()
{
    pacedOnLoop_ = true;
    const auto& timers = platform::Services::Current().timers;
    loopTimers_ = dynamic_cast<const platform::QtTimerFactory*>(timers.get()) != nullptr;
    channel_->PaceWith(timers);
}

void FrameSession::PaceForWindows()
{
    if (display_ && options_.pace.empty() && !pacedOnLoop_) PaceOnTheLoop();
}

bool FrameSession::WaitForTheWire()
{
    if (!pacedOnLoop_ || !channel_ || !channel_->OnTheWire() || !QCoreApplication::instance()) return false;
    // Sleeps until the answer's timer or another event comes (the overload with a time limit does not
    // wait). Only timers of the event loop wake it: a test's fake timers never would.
    if (!loopTimers_) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return true;
}

bool FrameSession::NextUserInterfaceId(std::string& id)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return Fail("user interfaces need a display or QT_QPA_PLATFORM=offscreen");
    id = "corvex-frame-ui-" + std::to_string(++invokeCounter_);
    return true;
}

bool FrameSession::OpenUserInterface(FrameWindow& window, int32_t functionId)
{
    std::string id, error;
    if (!NextUserInterfaceId(id)) return false;
    window.Host().SetLocaleId(options_.language);
    if (!window.Open(dtm_, functionId, id, error)) return Fail(error);
    SettleUserInterface();
    return true;
}

bool FrameSession::OpenUserInterface(ActiveXHost& host, int32_t functionId)
{
    std::string id, error;
    if (!NextUserInterfaceId(id)) return false;
    host.SetLocaleId(options_.language);
    if (!host.Open(dtm_, functionId, id, error)) return Fail(error);
    SettleUserInterface();
    return true;
}

bool FrameSession::SelectNode(ActiveXHost& host, const std::string& key)
{
    auto* ui = dynamic_cast<tolvane::ctlNavigContainer*>(host.Control().get());
    if (!ui) return Fail("the user interface " + host.ProgId() + " has no navigation tree");
    const bool selected = ui->SelectNode(key);
    SettleUserInterface();
    return selected || Fail(NodeNotShown(key));
}

std::string FrameSession::NodeNotShown(const std::string& key) const
{
    runtime::DTMContext& context = *dtm_->DTMContext();
    const auto* state = dynamic_cast<const tolvane::DTMState*>(context.State().get());
    pugi::xml_document tree;
    platform::TreeXml::XmlLoadState load;
    if (!state || !state->Navigation ||
        !platform::TreeXml::LoadXmlText(tree, state->Navigation->InitialTreeStructure(), load) ||
        !platform::TreeXml::FindNodeByAttribute(tree, "key", key))
        return texts_->Text("frame_NoNode", key);
    switch (tolvane::WhyNodeHidden(context, tree, key)) {
        case tolvane::NodeHiddenBy::Hardware:
            return texts_->Text("frame_NodeHiddenByHardware", key);
        case tolvane::NodeHiddenBy::ServiceCode:
            return texts_->Text("frame_NodeHiddenByServiceCode", key);
        case tolvane::NodeHiddenBy::UserLevel:
            return texts_->Text("frame_NodeHiddenByUserLevel", key);
        case tolvane::NodeHiddenBy::Nothing:
            break;
    }
    return texts_->Text("frame_NodeNotShown", key);
}

bool FrameSession::Screenshot(ActiveXHost& host, const std::string& path)
{
    SettleUserInterface();
    std::string png, error;
    if (!host.Grab(png, error)) return Fail(error);
    // The picture in --out goes into the folder opened before the run.
    if (const std::string name = std::filesystem::path(path).filename().string();
        outFolder_.Folder().IsOpen() && path == outFolder_.PathOf(name))
        return outFolder_.Write(name, png, error) || Fail(error);
    return WholeFile::Write(*texts_, path, png, error) || Fail(error);
}

bool FrameSession::CloseUserInterface(FrameWindow& window)
{
    window.close();
    SettleUserInterface();
    return window.Released() || Fail("the user interface refused to close");
}

bool FrameSession::CloseUserInterface(ActiveXHost& host)
{
    const bool closed = host.Close();
    SettleUserInterface();
    return closed || Fail("the user interface refused to close");
}

bool FrameSession::KeepWork()
{
    if (!display_) return true;
    runtime::DTMContext& context = *dtm_->DTMContext();
    // Nothing may be kept or released halfway through a method: its box is the only answer.
    if (tolvane::MethodRunningFlag::TellIfHeld(context)) return false;
    // A close that goes on ends an output simulation as its release would; its test values are no
    // work to keep, and a Cancel leaves the run going.
    const auto endRuns = [&context] { tolvane::simulation::EndRuns(context); };
    if (!project_ || project_->Path().empty()) {
        endRuns();
        return true;
    }
    FrameWindow* main = windows_ ? windows_->Main() : nullptr;
    // A Read or Write still running goes on until the close goes on (a Cancel leaves it running); it
    // then ends, telling how far it came, and what its requests put into the data set goes back.
    const auto endExchanges = [&] {
        if (main) StopPageExchanges(main->Host());
    };
    // A value still being typed counts: the pages take it over before the question.
    context.GUIManager().ValidateParameters();
    const auto failing = ValuesFailingTheirCheck(main ? &main->Host() : nullptr, context);
    // What a running exchange holds as its requests built it is no work.
    std::vector<std::string> noWork = tolvane::simulation::RunState(context);
    for (const auto& element : context.Parameters().Elements())
        if (element && runtime::BuiltValues::Holds(*element)) noWork.push_back(element->GetName());
    if (failing.empty() && !ProjectWouldChange(noWork)) {
        endExchanges();
        endRuns();
        return true;
    }
    const FrameTexts& texts = *texts_;
    const int answer = messageBox_->Ask("save-changes", texts.Text("frame_SaveQuestion"),
                                        platform::vbYesNoCancel | platform::vbQuestion, {},
                                        {{platform::vbYes, texts.Text("frame_Save")},
                                         {platform::vbNo, texts.Text("frame_DontSave")},
                                         {platform::vbCancel, texts.Text("frame_Cancel")}});
    if (answer == platform::vbCancel) return false;
    if (answer != platform::vbYes) {
        endExchanges();
        endRuns();
        return true;
    }
    if (!failing.empty()) {
        // Saving would drop them without a word: the window stays for the person to correct them.
        std::string values;
        for (const runtime::ExchangeFailure& value : failing)
            values += "\n" + value.element + ": " + value.reason;
        messageBox_->Show(texts.Text("frame_ValuesNotStored", values), platform::vbExclamation);
        return false;
    }
    endExchanges();
    endRuns();
    std::string error;
    if (SaveWaitScreen::Around(*texts_, main, [&] { return project_->Save(*dtm_, false, error); }))
        return true;
    Fail(error);
    // What the device answered that the file does not hold, as a download says it.
    std::string text = texts.Text("frame_SaveFailed", error);
    if (const std::vector<std::string> changed = project_->ChangedValues(*dtm_, true); !changed.empty())
        text += "\n\n" + texts.Text("frame_ValuesNotAsTheDevice", texts.List(changed));
    messageBox_->Show(text, platform::vbExclamation);
    return false;
}

void FrameSession::TellCloseFailed(const std::string& what)
{
    Fail("closing the window: " + what);
    messageBox_->Show(texts_->Text("frame_CloseFailed", what), platform::vbExclamation);
}

bool FrameSession::ShowUntilClosed(FrameWindow& window)
{
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QEventLoop loop;
    QTimer pump;
    pump.setInterval(10);
    // The session's work stops with the release, before anything of the window goes.
    QObject::connect(&pump, &QTimer::timeout, [&] {
        if (window.Released()) {
            pump.stop();
            loop.quit();
            return;
        }
        dispatcher_->RunAll();
    });
    container_->onCloseActiveXControlRequest = [&](const std::string& invokeId) {
        FrameWindow* asking = windows_ ? windows_->FindInvoke(invokeId) : nullptr;
        if (!asking && invokeId == window.Host().InvokeId()) asking = &window;
        if (!asking) return false;
        asking->CloseLater();
        return true;
    };
    if (!window.Released()) {
        window.show();
        window.raise();
        window.activateWindow();
        pump.start();
        loop.exec();
    }
    pump.stop();
    container_->onCloseActiveXControlRequest = nullptr;
    SettleUserInterface();
    return true;
}

bool FrameSession::OpenVerb()
{
    PaceForWindows();
    SessionWindows windows(*this);
    FrameWindow* main = windows.OpenMain(options_.functionId);
    if (!main) return false;
    FrameWindow& window = *main;
    ActiveXHost& host = window.Host();
    // On a display the person may close the window while it is still being set up.
    if (window.Released()) return true;
    bool ok = options_.node.empty() || SelectNode(host, options_.node) || window.Released();
    const std::string shot = RunFiles::ScreenshotPath(options_, display_);
    if (ok && !shot.empty() && !window.Released()) {
        ok = Screenshot(host, shot);
        if (ok) out_ << "screenshot: " << shot << "\n";
    }
    if (ok && display_) return ShowUntilAllClosed(windows);
    return CloseUserInterface(window) && ok;
}

bool FrameSession::ShowMainUserInterface()
{
    if (!display_) {
        SessionScreens screens(*this, options_.out);
        const bool ok = screens.Write();
        screens.Report(out_);
        return ok || Fail(screens.Failure());
    }
    PaceForWindows();
    SessionWindows windows(*this);
    return windows.OpenMain(kMainUserInterface) && ShowUntilAllClosed(windows);
}

bool FrameSession::ShowUntilAllClosed(SessionWindows& windows)
{
    // A window that refused to go with the main one stays until it is closed too.
    for (std::vector<FrameWindow*> open = windows.Open(); !open.empty(); open = windows.Open())
        ShowUntilClosed(*open.front());
    return true;
}

}  // namespace frame
