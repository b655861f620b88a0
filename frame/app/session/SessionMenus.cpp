/*
 * Adds a device menu and a functions menu to a window. The entries hold references to the session
 * and its windows, which must outlive them. The channel is asked again at each click and each time
 * the device menu opens, while the list of functions is read once, when the menu is built.
 */
#include "frame/app/session/SessionMenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <string>

#include "frame/app/session/FrameMessageBox.h"
#include "frame/app/session/FrameSession.h"
#include "frame/app/session/FrameTexts.h"
#include "frame/app/session/FrameWindow.h"
#include "frame/app/session/SessionWindows.h"
#include "frame/host/HartChannel.h"

namespace frame {
namespace {

// An ampersand in these texts remains a mnemonic, unlike in LabelText.
QString MenuText(const std::string& text)
{
    return QString::fromStdString(text);
}

// A label from the DTM shows its ampersands instead of taking them as mnemonics.
QString LabelText(const std::string& label)
{
    return QString::fromStdString(label).replace('&', "&&");
}

// Tells the user why the connect the menu asked for failed; the DTM shows only its state.
void ShowConnectFailure(FrameSession& session, const HartChannel::ConnectFailure& why)
{
    session.MessageBox().Show(session.Texts().Text("frame_ConnectFailed", why.reason),
                              platform::vbExclamation);
}

void RequestLink(FrameSession& session, bool connect)
{
    const auto& channel = session.Channel();
    // The handler is set before the request, so that a failure reported during the request is not
    // missed.
    if (channel && connect)
        channel->NotifyNextConnectFailure(
            [&session](const HartChannel::ConnectFailure& why) { ShowConnectFailure(session, why); });
    if (channel && channel->RequestLink(connect)) return;
    // The request was refused and gets its own box below. The handler is withdrawn, or it would
    // report the failure of some later connect that the menu did not ask for.
    if (channel && connect) channel->NotifyNextConnectFailure(nullptr);
    session.MessageBox().Show(
        session.Texts().Text(connect ? "frame_ConnectRefused" : "frame_DisconnectRefused"),
        platform::vbExclamation);
}

void AddDeviceMenu(QMenuBar& bar, FrameSession& session)
{
    const FrameTexts& texts = session.Texts();
    QMenu* menu = bar.addMenu(MenuText(texts.Text("frame_MenuDevice")));
    QAction* connect = menu->addAction(MenuText(texts.Text("frame_Connect")));
    QAction* disconnect = menu->addAction(MenuText(texts.Text("frame_Disconnect")));
    QObject::connect(connect, &QAction::triggered, [&session] { RequestLink(session, true); });
    QObject::connect(disconnect, &QAction::triggered, [&session] { RequestLink(session, false); });
    // Connect while no link is open or being made, Disconnect while one is open.
    QObject::connect(menu, &QMenu::aboutToShow, [&session, connect, disconnect] {
        const auto& channel = session.Channel();
        // Without a channel both entries are disabled.
        connect->setEnabled(channel && channel->CommunicationReference().empty());
        disconnect->setEnabled(channel && channel->IsConnected());
    });
}

void AddFunctionsMenu(QMenuBar& bar, SessionWindows& windows, FrameSession& session)
{
    QMenu* menu = bar.addMenu(MenuText(session.Texts().Text("frame_MenuFunctions")));
    for (const UserInterfaceFunction& function : windows.Functions()) {
        QAction* open = menu->addAction(LabelText(function.label));
        // The id is copied into the handler, since the loop's reference does not last until the
        // click.
        QObject::connect(open, &QAction::triggered,
                         [&windows, id = function.id] { windows.OpenFunction(id); });
    }
}

}  // namespace

// Meant for one call per window: a second one would add both menus again.
void AddSessionMenus(FrameWindow& window, SessionWindows& windows, FrameSession& session)
{
    QMenuBar* bar = window.menuBar();
    AddDeviceMenu(*bar, session);
    AddFunctionsMenu(*bar, windows, session);
}

}  // namespace frame
