#pragma once
// Window subclassing over Qt event filters: a component hooks single messages of a widget, one
// registration per message, and one shared filter hands each hooked message to the registered
// clients in the order of registration. The bookkeeping lives in the widget's own properties, keyed
// by the window handle (the widget's address in decimal) and the message number; clients are held
// weakly, so a client that goes without detaching is skipped, never called.
//   Paint events arrive as WM_ERASEBKGND and then WM_PAINT; the widget's destruction as WM_DESTROY;
//   other messages through SendMessage. The old window procedure is the widget's own event handling.
#include <QWidget>
#include <cstdint>
#include <memory>

#include "wayfell/frame/IPrivateSubclass.h"
#include "wayfell/frame/WindowMessages.h"

namespace wayfell::SubclassHelpers {

// Error codes; the error number is 0x80040000 or the code, the source "Wayfell.WindowProc".
inline constexpr int32_t kCantSubclass = 13081;
inline constexpr int32_t kMessageHandled = 13082;
inline constexpr int32_t kInvalidWindow = 13083;
inline constexpr int32_t kExternalWindow = 13084;

// Registers the client for one message of the window. Raises VbError for a window that does not
// exist (13083), belongs to another thread (13084), or a client already registered for the message
// (13082; nothing is counted then).
void AttachMessage(const std::shared_ptr<IPrivateSubclass>& client, QWidget* hWnd, int32_t message);
// Removes the client's registration; a client or window that was never registered changes nothing.
void DetachMessage(const IPrivateSubclass* client, QWidget* hWnd, int32_t message);
// The message being dispatched on this thread (left as the latest dispatch set it).
int32_t CurrentMessage();
// The window's own handling of the message being dispatched. For WM_PAINT a non-zero wParam is a
// QPaintDevice* into which the widget renders itself.
intptr_t CallOldWindowProc(QWidget* hWnd, int32_t message, intptr_t wParam, intptr_t lParam);
// The update rectangle of the paint being dispatched to the window (what BeginPaint gives); the
// whole client area outside a paint.
QRect UpdateRect(const QWidget* hWnd);
// Sends a message through the window's clients (and its own handling); 0 for a window that is gone.
intptr_t SendMessage(QWidget* hWnd, int32_t message, intptr_t wParam, intptr_t lParam);
bool IsOwnProcessWindow(QWidget* hWnd);
bool IsWindow(const QWidget* hWnd);

// Registrations on the window: over all messages, and for one message (the window properties).
int32_t RegistrationCount(const QWidget* hWnd);
int32_t ClientCount(const QWidget* hWnd, int32_t message);

}  // namespace wayfell::SubclassHelpers
