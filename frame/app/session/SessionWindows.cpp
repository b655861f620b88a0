#include "frame/app/session/SessionWindows.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "frame/app/session/FrameMessageBox.h"
#include "frame/app/session/FrameSession.h"
#include "frame/app/session/FrameTexts.h"
#include "frame/app/session/FrameWindow.h"
#include "frame/app/session/SessionMenus.h"
#include "tolvane/dtm/DTMMain.h"

namespace frame {
namespace {

constexpr int kCascade = 40;

}  // namespace

SessionWindows::SessionWindows(FrameSession& session) : session_(session)
{
    session_.SetWindows(this);
}

SessionWindows::~SessionWindows()
{
    session_.SetWindows(nullptr);
    // The main user interface first, as a close by the user takes them; the hosts release what is left.
    for (Entry& entry : windows_) entry.window->onClosed = nullptr;
    if (!windows_.empty()) windows_.erase(windows_.begin());
    while (!windows_.empty()) windows_.pop_back();
}

const std::vector<UserInterfaceFunction>& SessionWindows::Functions()
{
    if (!functionsRead_ && session_.Dtm())
        functionsRead_ = ReadUserInterfaceFunctions(session_.Dtm(), functions_);
    return functions_;
}

FrameWindow* SessionWindows::OpenMain(int32_t functionId)
{
    if (FrameWindow* main = Main()) return main;
    return OpenWindow(functionId, true);
}

FrameWindow* SessionWindows::OpenFunction(int32_t functionId)
{
    if (FrameWindow* open = Find(functionId)) {
        open->raise();
        open->activateWindow();
        return open;
    }
    return OpenWindow(functionId, false);
}

FrameWindow* SessionWindows::OpenWindow(int32_t functionId, bool main)
{
    // Windows released earlier go now, outside their own close.
    std::erase_if(windows_, [](const Entry& entry) { return entry.window->Released(); });
    auto window = std::make_unique<FrameWindow>();
    AddSessionMenus(*window, *this, session_);
    if (!session_.OpenUserInterface(*window, functionId)) return nullptr;
    if (main) {
        window->onClosed = [this] { CloseOthers(); };
    } else {
        // The main window keeps the work; a function beside it closes without the save question.
        window->keepWork = [this] {
            boxesBeforeRelease_ = session_.MessageBox().Shown();
            return true;
        };
        window->onRefused = [this] {
            if (session_.MessageBox().Shown() == boxesBeforeRelease_)
                session_.MessageBox().Show(session_.Texts().Text("frame_CloseRefused"),
                                           platform::vbExclamation);
        };
        PlaceBesideMain(*window);
    }
    windows_.push_back({functionId, std::move(window)});
    return windows_.back().window.get();
}

void SessionWindows::PlaceBesideMain(FrameWindow& window) const
{
    const FrameWindow* main = Main();
    if (!main || &window == main) return;
    const QRect beside = main->frameGeometry();
    const QScreen* screen = main->screen() ? main->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    QPoint at(beside.right() + 1, beside.top());
    if (room.isValid() && at.x() + window.width() > room.right())
        at = beside.topLeft() + QPoint(kCascade, kCascade) * static_cast<int>(Open().size());
    window.move(at);
}

FrameWindow* SessionWindows::Main() const
{
    if (windows_.empty() || windows_.front().window->Released()) return nullptr;
    return windows_.front().window.get();
}

FrameWindow* SessionWindows::Find(int32_t functionId) const
{
    for (const Entry& entry : windows_)
        if (entry.functionId == functionId && !entry.window->Released()) return entry.window.get();
    return nullptr;
}

FrameWindow* SessionWindows::FindInvoke(const std::string& invokeId) const
{
    for (const Entry& entry : windows_)
        if (!invokeId.empty() && !entry.window->Released() && entry.window->Host().InvokeId() == invokeId)
            return entry.window.get();
    return nullptr;
}

std::vector<FrameWindow*> SessionWindows::Open() const
{
    std::vector<FrameWindow*> open;
    for (const Entry& entry : windows_)
        if (!entry.window->Released()) open.push_back(entry.window.get());
    return open;
}

bool SessionWindows::CloseAll()
{
    if (FrameWindow* main = Main()) {
        if (!main->TryClose()) return false;
    } else {
        CloseOthers();
    }
    return Open().empty();
}

void SessionWindows::CloseOthers()
{
    for (auto entry = windows_.rbegin(); entry != windows_.rend(); ++entry)
        if (!entry->window->Released() && !entry->window->TryClose()) return;
}

}  // namespace frame
