#pragma once
// The windows a session has open on its one DTM: the main user interface and the functions of the
// DTM's function list opened beside it, each in a frame window of its own with the frame's menus.
// Only the main window owns the project: its close asks the session's save question. Closing it
// releases it and then the others, the last opened first, each through its own close; the main one
// is asked first, so that a main user interface that refuses (busy) keeps every window open. A window
// that refuses says so, once, and stays until it is closed. Each window's close hooks are set once,
// when it is made, before its user interface runs.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/host/UserInterfaceFunctions.h"

namespace frame {

class FrameSession;
class FrameWindow;

class SessionWindows {
public:
    explicit SessionWindows(FrameSession& session);
    ~SessionWindows();
    SessionWindows(const SessionWindows&) = delete;
    SessionWindows& operator=(const SessionWindows&) = delete;

    // The functions that have a user interface, read from the DTM once, with their labels.
    const std::vector<UserInterfaceFunction>& Functions();

    // The main window; nullptr when it cannot be opened (the session says why).
    FrameWindow* OpenMain(int32_t functionId = kMainUserInterface);
    // A function beside the main window; one open already is raised and given again. The main
    // user interface's function is the main window's.
    FrameWindow* OpenFunction(int32_t functionId);

    FrameWindow* Main() const;
    FrameWindow* Find(int32_t functionId) const;
    FrameWindow* FindInvoke(const std::string& invokeId) const;
    // The windows not released yet, the main one first.
    std::vector<FrameWindow*> Open() const;

    // Closes every window as the main window's close does; True when all are released.
    bool CloseAll();

private:
    struct Entry {
        int32_t functionId = 0;
        bool main = false;
        std::unique_ptr<FrameWindow> window;
    };

    FrameWindow* OpenWindow(int32_t functionId, bool main);
    void SetHooks(FrameWindow& window, bool main);
    void TellCloseRefused();
    void CloseOthers();
    void PlaceBesideMain(FrameWindow& window) const;
    static void Raise(FrameWindow& window);

    FrameSession& session_;
    std::vector<Entry> windows_;  // in the order opened; released ones stay until the next open
    std::vector<UserInterfaceFunction> functions_;
    bool functionsRead_ = false;
};

}  // namespace frame
