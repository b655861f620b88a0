/*
 * Keeps a session's windows: one main window and the functions beside it, each owned by an Entry
 * in windows_. OpenMain and OpenFunction raise a window that is already open or go through
 * OpenWindow, which adds menus and hooks before the user interface runs. A released window stays
 * in windows_ until the next OpenWindow sweeps it out, so the lookups skip released entries. The
 * main window's onClosed hook leads to CloseOthers.
 */
#include "frame/app/session/SessionWindows.h"

#include <QGuiApplication>
#include <QScreen>

#include "frame/app/session/FrameMessageBox.h"
#include "frame/app/session/FrameSession.h"
#include "frame/app/session/FrameTexts.h"
#include "frame/app/session/FrameWindow.h"
#include "frame/app/session/SessionMenus.h"
#include "frame/app/session/WindowFit.h"
#include "platform/core/IMessageBox.h"
#include "tolvane/dtm/DTMMain.h"

namespace frame {
namespace {

constexpr int kCascade = 40;

QRect FreeArea(const QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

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
    // onClosed is cleared on all windows before the first one goes, or the main window's hook
    // could run CloseOthers over windows_ while entries are being erased. The rest go newest
    // first.
    std::erase_if(windows_, [](const Entry& entry) { return entry.main; });
    while (!windows_.empty()) windows_.pop_back();
}

const std::vector<UserInterfaceFunction>& SessionWindows::Functions()
{
    // functionsRead_ turns true only on a successful read, so a call made before there is a DTM,
    // or a read that failed, is tried again next time.
    if (!functionsRead_ && session_.Dtm())
        functionsRead_ = ReadUserInterfaceFunctions(session_.Dtm(), functions_);
    return functions_;
}

FrameWindow* SessionWindows::OpenMain(int32_t functionId)
{
    if (FrameWindow* main = Main()) {
        Raise(*main);
        return main;
    }
    return OpenWindow(functionId, true);
}

FrameWindow* SessionWindows::OpenFunction(int32_t functionId)
{
    if (functionId == kMainUserInterface) return OpenMain(functionId);
    if (FrameWindow* open = Find(functionId)) {
        Raise(*open);
        return open;
    }
    return OpenWindow(functionId, false);
}

void SessionWindows::Raise(FrameWindow& window)
{
    window.show();
    window.raise();
    window.activateWindow();
}

FrameWindow* SessionWindows::OpenWindow(int32_t functionId, bool main)
{
    // Windows released earlier go now, outside their own close.
    std::erase_if(windows_, [](const Entry& entry) { return entry.window->Released(); });
    auto window = std::make_unique<FrameWindow>();
    AddSessionMenus(*window, *this, session_);
    // Before the user interface runs: a close while it is being set up takes the same path.
    SetHooks(*window, main);
    FrameWindow* made = window.get();
    // The entry goes in before the user interface runs, so Main and Find can see the window while
    // it opens. The vector may change meanwhile, so a failed window is looked up by its pointer,
    // not by position.
    windows_.push_back({functionId, main, std::move(window)});
    if (!session_.OpenUserInterface(*made, functionId)) {
        std::erase_if(windows_, [made](const Entry& entry) { return entry.window.get() == made; });
        return nullptr;
    }
    if (!main && !made->Released()) PlaceBesideMain(*made);
    return made;
}

void SessionWindows::SetHooks(FrameWindow& window, bool main)
{
    // The main window keeps the work; a function beside it closes without the save question.
    if (main) window.keepWork = [this] { return session_.KeepWork(); };
    window.releaseWith = [this](const std::function<bool()>& release) {
        const FrameMessageBox::ReleaseScope oneBox(session_.MessageBox());
        return release();
    };
    window.onRefused = [this] { TellCloseRefused(); };
    window.onCloseFailed = [this](const std::string& what) { session_.TellCloseFailed(what); };
    if (main) window.onClosed = [this] { CloseOthers(); };
    window.room = [this, &window] { return session_.OnDisplay() ? FreeArea(window) : QRect(); };
}

void SessionWindows::TellCloseRefused()
{
    // The user interface usually says why itself; a silent refusal gets the frame's word.
    if (session_.MessageBox().ShownInRelease() == 0)
        session_.MessageBox().Show(session_.Texts().Text("frame_CloseRefused"), platform::vbExclamation);
}

void SessionWindows::PlaceBesideMain(FrameWindow& window) const
{
    const FrameWindow* main = Main();
    if (!main || &window == main) return;
    const QRect beside = main->frameGeometry();
    const QRect room = FreeArea(*main);
    // The new window's frame is not known before it shows: it is taken to be the main window's.
    const QMargins margins = main->FrameMargins();
    const QSize outer = window.size().grownBy(margins);
    QPoint at(beside.right() + 1, beside.top());
    // With a free area ending at x 1919 and the main window at 999, a window 900 wide fits at
    // 1000, while one of 1000 would reach 2000 and is cascaded. Open() counts the main and the new
    // window, so the first function is shifted by 40 and a second by 80.
    if (room.isValid() && at.x() + outer.width() > room.right())
        at = beside.topLeft() + QPoint(kCascade, kCascade) * static_cast<int>(Open().size() - 1);
    if (room.isValid()) {
        // Inside the screen's free area: a cascade that runs off it starts again at its top left.
        if (at.x() + outer.width() - 1 > room.right() || at.y() + outer.height() - 1 > room.bottom())
            at = room.topLeft() + QPoint(kCascade, kCascade) * static_cast<int>((Open().size() - 1) % 4);
        // move() takes the frame's corner while the fit is given the client area, so the margins
        // are added before it and taken off again after.
        const QPoint inner(margins.left(), margins.top());
        const QRect client = WindowFit::Inside(QRect(at + inner, window.size()), margins, room);
        if (client.size() != window.size()) window.resize(client.size());
        at = client.topLeft() - inner;
    }
    window.move(at);
}

FrameWindow* SessionWindows::Main() const
{
    for (const Entry& entry : windows_)
        if (entry.main && !entry.window->Released()) return entry.window.get();
    return nullptr;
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
    if (FrameWindow* main = Main()) open.push_back(main);
    for (const Entry& entry : windows_)
        if (!entry.main && !entry.window->Released()) open.push_back(entry.window.get());
    return open;
}

bool SessionWindows::CloseAll()
{
    if (FrameWindow* main = Main()) {
        // The functions are left to the main window's onClosed hook; CloseOthers is called
        // directly only when there is no main window. The final test catches a function that
        // stayed open.
        if (!main->TryClose()) return false;
    } else {
        CloseOthers();
    }
    return Open().empty();
}

void SessionWindows::CloseOthers()
{
    // Newest first, and the first refusal ends it, so older windows stay open too. The loop holds
    // iterators into windows_, so a close must not add or erase entries; released ones are swept
    // out later, in OpenWindow.
    for (auto entry = windows_.rbegin(); entry != windows_.rend(); ++entry)
        if (!entry->main && !entry->window->Released() && !entry->window->TryClose()) return;
}

}  // namespace frame
