#pragma once
// The frame's menus on a window of the session: Device with Connect and Disconnect, which go to the
// DTM through its communication channel, and Functions, the DTM's user-interface functions, each
// opened beside the main window.
namespace frame {

class FrameSession;
class FrameWindow;
class SessionWindows;

void AddSessionMenus(FrameWindow& window, SessionWindows& windows, FrameSession& session);

}  // namespace frame
