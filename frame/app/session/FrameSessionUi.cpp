// The user-interface side of a session: the open verb, and the main user interface after the default
// session's upload (shown on a display, pictured when headless).
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <filesystem>

#include "frame/app/session/FrameSession.h"
#include "frame/app/session/SessionScreens.h"
#include "frame/host/ActiveXHost.h"
#include "frame/host/FrameContainer.h"
#include "platform/core/ManualDispatcher.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/pagehost/ctlNavigContainer.h"

namespace frame {
namespace {

constexpr int32_t kMainUserInterface = 10;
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

bool FrameSession::OpenUserInterface(ActiveXHost& host, int32_t functionId)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return Fail("user interfaces need a display or QT_QPA_PLATFORM=offscreen");
    std::string error;
    const std::string id = "corvex-frame-ui-" + std::to_string(++invokeCounter_);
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
    return selected || Fail("the navigation tree has no node \"" + key + "\" to select");
}

bool FrameSession::Screenshot(ActiveXHost& host, const std::string& path)
{
    SettleUserInterface();
    std::string error;
    return host.Render(path, error) || Fail(error);
}

bool FrameSession::CloseUserInterface(ActiveXHost& host)
{
    const bool closed = host.Close();
    SettleUserInterface();
    return closed || Fail("the user interface refused to close");
}

bool FrameSession::ShowUntilClosed(ActiveXHost& host)
{
    bool closeRequested = false;
    container_->onCloseActiveXControlRequest = [&](const std::string& invokeId) {
        if (invokeId != host.InvokeId()) return false;
        closeRequested = true;
        return true;
    };
    QEventLoop loop;
    QTimer pump;
    pump.setInterval(10);
    QObject::connect(&pump, &QTimer::timeout, [&] {
        dispatcher_->RunAll();
        if (!closeRequested && host.Window()->isVisible()) return;
        closeRequested = false;
        // A user interface that refuses keeps its window.
        if (host.Close()) {
            loop.quit();
        } else {
            host.Window()->show();
        }
    });
    host.Window()->show();
    pump.start();
    loop.exec();
    container_->onCloseActiveXControlRequest = nullptr;
    SettleUserInterface();
    return true;
}

bool FrameSession::OpenVerb()
{
    ActiveXHost host;
    if (!OpenUserInterface(host, options_.functionId)) return false;
    bool ok = options_.node.empty() || SelectNode(host, options_.node);
    std::string shot = options_.screenshot;
    if (ok && shot.empty() && Headless()) {
        const std::filesystem::path folder = options_.out.empty() ? "." : options_.out;
        shot = (folder / ("function" + std::to_string(options_.functionId) + ".png")).string();
    }
    if (ok && !shot.empty()) {
        ok = Screenshot(host, shot);
        if (ok) out_ << "screenshot: " << shot << "\n";
    }
    if (ok && !Headless()) return ShowUntilClosed(host);
    return CloseUserInterface(host) && ok;
}

bool FrameSession::ShowMainUserInterface()
{
    if (Headless()) {
        SessionScreens screens(*this, options_.out);
        const bool ok = screens.Write();
        screens.Report(out_);
        return ok || Fail("not every screenshot was written (the FAILED lines above)");
    }
    ActiveXHost host;
    return OpenUserInterface(host, kMainUserInterface) && ShowUntilClosed(host);
}

}  // namespace frame
