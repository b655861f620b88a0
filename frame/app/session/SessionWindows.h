#pragma once
// The windows a session has open on its one DTM: the main user interface and the functions of the
// DTM's function list opened beside it, each in a frame window of its own with the frame's menus.
// Closing the main window releases it and then the others, the last opened first, each through its
// own close; the main one is asked first, so that a main user interface that refuses (busy) keeps
// every window open. A window that refuses says so and stays until it is closed.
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
    static constexpr int32_t kMainUserInterface = 10;

    explicit SessionWindows(FrameSession& session);
    ~SessionWindows();
    SessionWindows(const SessionWindows&) = delete;
    SessionWindows& operator=(const SessionWindows&) = delete;

    // The functions that have a user interface, read from the DTM once, with their labels.
    const std::vector<UserInterfaceFunction>& Functions();

    // The main window; nullptr when it cannot be opened (the session says why).
    FrameWindow* OpenMain(int32_t functionId = kMainUserInterface);
    // A function beside the main window; one open already is raised and given again.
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
        std::unique_ptr<FrameWindow> window;
    };

    FrameWindow* OpenWindow(int32_t functionId, bool main);
    void CloseOthers();
    void PlaceBesideMain(FrameWindow& window) const;

    FrameSession& session_;
    std::vector<Entry> windows_;  // the main one first; released ones stay until the next open
    std::vector<UserInterfaceFunction> functions_;
    bool functionsRead_ = false;
    size_t boxesBeforeRelease_ = 0;
};

}  // namespace frame
