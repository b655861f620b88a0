/*
 * Gives tests an opened frame session with its windows, and a way to compare what the connection
 * displays show as one value. A test asks for a link change with RequestLink, which also lets the
 * user interface settle, then reads Displays for a window and compares the result with
 * kShownConnected or kShownDisconnected.
 */
#pragma once
// A session of the frame on a copy of the uploaded project as on a display (the boxes go to the test's
// scripted message box), with its windows on the one DTM and the displays of the main user
// interface's connection state.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "frame/app/session/FrameSession.h"
#include "frame/app/session/FrameWindow.h"
#include "frame/app/session/SessionWindows.h"
#include "frame/host/ActiveXHost.h"
#include "frame/host/HartChannel.h"
#include "platform/core/FakeServices.h"
#include "platform/core/Services.h"
#include "tests/frame/UploadedProject.h"
#include "tests/runtime/TempFolder.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/pagehost/ctlNavStatusWindow.h"
#include "tolvane/pagehost/ctlNavigContainer.h"
#include "wayfell/frame/IPrivateStatusBar.h"
#include "wayfell/frame/ctlNavBrowser.h"

namespace frametest {

// What the main user interface shows of the connection.
struct ConnectDisplays {
    wayfell::ConnectStateConstants statusBar = wayfell::cscNone;
    std::string statusBarToolTip;
    std::string statusWindowLabel;

    bool operator==(const ConnectDisplays&) const = default;
};

// Lets a failed comparison print the three shown values in readable form.
inline std::ostream& operator<<(std::ostream& out, const ConnectDisplays& d)
{
    return out << "{status bar " << d.statusBar << " \"" << d.statusBarToolTip << "\", status window \""
               << d.statusWindowLabel << "\"}";
}

inline const ConnectDisplays kShownConnected{wayfell::cscValidConnected, "Connected to the device",
                                             "Connected"};
inline const ConnectDisplays kShownDisconnected{wayfell::cscDisconnected, "Not connected to the device",
                                                "Disconnected"};

class OpenSessionRig : public UploadedProjectTest {
protected:
    void SetUp() override
    {
        session = SessionOnCopy(folder.Path(), out, err);
        // The display is chosen before Open, so the session already has it while opening.
        session->UseDisplay(true);
        ASSERT_TRUE(session->Open()) << err.str();
        windows = std::make_unique<frame::SessionWindows>(*session);
    }
    void TearDown() override
    {
        // The windows were built on the session, so they go before it is closed. This also runs
        // when SetUp stopped at a failed Open, with no windows made yet.
        windows.reset();
        if (session) session->Close();
    }

    frame::HartChannel& Channel() const { return *session->Channel(); }
    runtime::DTMContext& Context() const { return *session->Dtm()->DTMContext(); }
    static tolvane::ctlNavigContainer& Ui(frame::FrameWindow& window)
    {
        // The cast is to a reference, so a control of another type throws std::bad_cast instead of
        // giving null.
        return dynamic_cast<tolvane::ctlNavigContainer&>(*window.Host().Control());
    }
    static ConnectDisplays Displays(frame::FrameWindow& window)
    {
        // A display that isn't found leaves its defaults, cscNone and empty texts, so the result
        // equals neither of the two expected states.
        ConnectDisplays shown;
        wayfell::ctlNavBrowser& browser = Ui(window).NavBrowser();
        if (const auto bar = platform::QueryInterface<wayfell::IPrivateStatusBar>(browser.NavStatusBar())) {
            shown.statusBar = bar->ConnectState();
            shown.statusBarToolTip = bar->ToolTipText(wayfell::stbConnectState);
        }
        const auto statusWindow = platform::QueryInterface<tolvane::ctlNavStatusWindow>(
            browser.RegLookup(tolvane::ctlNavStatusWindow::kCategory));
        if (statusWindow) shown.statusWindowLabel = statusWindow->ConnectStateLabel();
        return shown;
    }
    // The frame's Connect or Disconnect, and what it starts.
    bool RequestLink(bool connect) const
    {
        // The answer is kept from before settling: it tells whether the request was taken, not
        // which state the link reached.
        const bool taken = Channel().RequestLink(connect);
        session->SettleUserInterface();
        return taken;
    }

    // Members are destroyed in reverse order, so the windows go first, then the session, and only
    // then the streams, services and folder it was given or runs on. The boxes reference needs
    // fakes to be constructed before it.
    runtime::test::TempFolder folder{"open_session_rig"};
    platform::FakeServices fakes;
    std::ostringstream out;
    std::ostringstream err;
    std::unique_ptr<frame::FrameSession> session;
    platform::ScriptedMessageBox& boxes = *fakes.messageBox;
    std::unique_ptr<frame::SessionWindows> windows;
};

}  // namespace frametest
