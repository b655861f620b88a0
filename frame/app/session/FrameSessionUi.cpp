// The user-interface side of a session: the open verb, and the main user interface after the default
// session's upload (shown on a display, pictured when headless).
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <cctype>
#include <filesystem>
#include <pugixml.hpp>
#include <set>

#include "frame/app/session/FrameSession.h"
#include "frame/host/ActiveXHost.h"
#include "frame/host/FrameContainer.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/ManualDispatcher.h"
#include "platform/core/VbString.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/pagehost/ctlNavigContainer.h"

namespace frame {
namespace {

constexpr int32_t kMainUserInterface = 10;
constexpr int kSettleRounds = 200;

// One visible node for each page class the tree shows that the class registry can create.
void CollectPageNodes(const pugi::xml_node& parent, std::set<std::string>& classes,
                      std::vector<std::string>& keys)
{
    for (const pugi::xml_node node : parent.children("node")) {
        if (std::string(node.attribute("invisibleStatus").value()) == "true") continue;
        const std::string ctl = node.attribute("ctl").value();
        if (!ctl.empty() && platform::ClassRegistry::Global().IsRegistered(ctl) && classes.insert(ctl).second)
            keys.push_back(node.attribute("key").value());
        CollectPageNodes(node, classes, keys);
    }
}

std::vector<std::string> PageNodes(const tolvane::ctlNavigContainer& ui)
{
    pugi::xml_document tree;
    std::vector<std::string> keys;
    if (!tree.load_string(ui.GuiTreeStructure().c_str())) return keys;
    std::set<std::string> classes;
    CollectPageNodes(tree.child("treeview"), classes, keys);
    return keys;
}

// A node key as part of a file name.
std::string FileSafe(const std::string& key)
{
    std::string name;
    for (const char c : key) name += std::isalnum(static_cast<unsigned char>(c)) || c == '-' ? c : '_';
    return name;
}

}  // namespace

bool FrameSession::Headless()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return true;
    const QString platform = QGuiApplication::platformName();
    return platform == "offscreen" || platform == "minimal";
}

void FrameSession::SettleUserInterface()
{
    for (int i = 0; i < kSettleRounds; ++i) {
        if (QCoreApplication::instance()) QCoreApplication::processEvents();
        if (dispatcher_->RunAll() == 0) break;
    }
}

bool FrameSession::OpenUserInterface(ActiveXHost& host, int32_t functionId)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return Fail("user interfaces need a display or QT_QPA_PLATFORM=offscreen");
    std::string error;
    const std::string id = "corvex-frame-ui-" + std::to_string(++invokeCounter_);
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

bool FrameSession::WriteSessionScreenshots(const std::string& folder, std::vector<std::string>& names)
{
    ActiveXHost host;
    if (!OpenUserInterface(host, kMainUserInterface)) return false;
    const std::filesystem::path dir(folder);
    bool ok = Screenshot(host, (dir / "ui-start.png").string());
    if (ok) names.push_back("ui-start.png");
    if (const auto* ui = dynamic_cast<tolvane::ctlNavigContainer*>(host.Control().get())) {
        for (const std::string& key : PageNodes(*ui)) {
            const std::string name = "ui-" + FileSafe(key) + ".png";
            if (!SelectNode(host, key) || !Screenshot(host, (dir / name).string())) {
                ok = false;
                continue;
            }
            names.push_back(name);
        }
    }
    return CloseUserInterface(host) && ok;
}

bool FrameSession::ShowMainUserInterface()
{
    if (Headless()) {
        std::vector<std::string> names;
        const bool ok = WriteSessionScreenshots(options_.out, names);
        out_ << "  screenshots:   " << (names.empty() ? std::string("none") : platform::Join(names, ", "))
             << "\n";
        return ok;
    }
    ActiveXHost host;
    return OpenUserInterface(host, kMainUserInterface) && ShowUntilClosed(host);
}

}  // namespace frame
