/*
 * Routes hooked messages from Qt's event delivery to registered clients. AttachMessage records a
 * client in the widget's properties and installs the thread's filter at the first registration;
 * the filter turns events into Dispatch calls, which run the clients' WindowProc. A client reaches
 * the widget's normal behaviour through CallOldWindowProc, which resends the event with the filter
 * bypassed. The thread-local `current` and `bypass` tie these steps together, and DetachMessage
 * removes the filter with the last registration.
 */
#include "wayfell/frame/SubclassHelpers.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QThread>
#include <QVariant>
#include <string>

#include "platform/core/VbError.h"

namespace wayfell {

namespace {

// Wraps the weak pointer in a type of its own that a QVariant property can hold.
struct ClientRef {
    std::weak_ptr<IPrivateSubclass> ref;
};

}  // namespace

}  // namespace wayfell

// Has to stand at global scope and after the complete type, which is why the namespaces close and
// open again around it.
Q_DECLARE_METATYPE(wayfell::ClientRef)

namespace wayfell {

namespace SubclassHelpers {

namespace {

// What the dispatch on this thread is working on; not restored after a client, as in a nested
// dispatch the inner values stay.
struct Dispatching {
    int32_t message = 0;
    QWidget* window = nullptr;
    QEvent* event = nullptr;
};
thread_local Dispatching current;
// The window's own handling runs without going through the clients again.
thread_local int bypass = 0;

// Counts instead of setting a flag: when own handling nests, the end of the inner guard must not
// let the filter back in for the outer one.
class BypassGuard {
public:
    BypassGuard() { ++bypass; }
    ~BypassGuard() { --bypass; }
    BypassGuard(const BypassGuard&) = delete;
    BypassGuard& operator=(const BypassGuard&) = delete;
};

std::string Handle(const QObject* w)
{
    return std::to_string(reinterpret_cast<quintptr>(w));
}
QByteArray CountName(const QObject* w)
{
    return QByteArray::fromStdString("C" + Handle(w));
}
// For a window at address 1000 and message 15, "C1000" counts all registrations, "1000#15C" the
// clients of that message, and "1000#15#1" holds the first client.
QByteArray ClientsName(const QObject* w, int32_t m)
{
    return QByteArray::fromStdString(Handle(w) + "#" + std::to_string(m) + "C");
}
QByteArray ClientName(const QObject* w, int32_t m, int32_t i)
{
    return QByteArray::fromStdString(Handle(w) + "#" + std::to_string(m) + "#" + std::to_string(i));
}
// A property that was never set reads as an invalid QVariant, whose toInt is 0, so an unhooked
// message needs no special case.
int32_t ReadInt(const QObject* w, const QByteArray& name)
{
    return w->property(name.constData()).toInt();
}
void WriteInt(QObject* w, const QByteArray& name, int32_t value)
{
    w->setProperty(name.constData(), value);
}
void RemoveProperty(QObject* w, const QByteArray& name)
{
    // Setting an invalid QVariant is how Qt deletes a dynamic property.
    w->setProperty(name.constData(), QVariant());
}
std::shared_ptr<IPrivateSubclass> ClientAt(const QObject* w, int32_t m, int32_t i)
{
    return w->property(ClientName(w, m, i).constData()).value<ClientRef>().ref.lock();
}

// Code 13083 is 0x331B, so the error number becomes 0x8004331B, negative as an int.
[[noreturn]] void Raise(int32_t code, const char* description)
{
    throw platform::VbError(static_cast<int>(0x80040000u | static_cast<uint32_t>(code)), "Wayfell.WindowProc",
                            description);
}

intptr_t Dispatch(QWidget* w, int32_t m, intptr_t wParam, intptr_t lParam, QEvent* event);

class SubclassFilter : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* w = qobject_cast<QWidget*>(watched);
        if (bypass > 0 || !w) return false;
        // The window receiving the event exists: its counts are read without the window check.
        if (event->type() == WindowMessageEvent::EventType()) {
            auto* message = static_cast<WindowMessageEvent*>(event);
            // Without clients the event passes on to the widget itself.
            if (ReadInt(w, ClientsName(w, message->message)) <= 0) return false;
            message->result = Dispatch(w, message->message, message->wParam, message->lParam, event);
            return true;
        }
        if (event->type() != QEvent::Paint) return false;
        const bool erase = ReadInt(w, ClientsName(w, WM_ERASEBKGND)) > 0;
        const bool paint = ReadInt(w, ClientsName(w, WM_PAINT)) > 0;
        if (erase) Dispatch(w, WM_ERASEBKGND, 0, 0, event);
        if (paint) Dispatch(w, WM_PAINT, 0, 0, event);
        // True keeps the event from the widget, as the paint clients decide about its own
        // painting. With erase clients alone the widget still paints normally afterwards.
        return paint;
    }
};

// One filter per thread, since Qt requires an event filter to live in the thread of the object it
// watches.
SubclassFilter& Filter()
{
    thread_local std::unique_ptr<SubclassFilter> filter = std::make_unique<SubclassFilter>();
    return *filter;
}

void Install(QWidget* w)
{
    w->setProperty(Handle(w).c_str(), QVariant::fromValue(reinterpret_cast<quintptr>(&Filter())));
    w->installEventFilter(&Filter());
    // Destruction is taken from the signal, so there is no event to hand on and Dispatch gets
    // null.
    QObject::connect(w, &QObject::destroyed, &Filter(),
                     [](QObject* gone) { Dispatch(static_cast<QWidget*>(gone), WM_DESTROY, 0, 0, nullptr); });
}

void Uninstall(QWidget* w)
{
    w->removeEventFilter(&Filter());
    // Without this, hooking the window again would connect a second time and deliver WM_DESTROY
    // twice.
    QObject::disconnect(w, &QObject::destroyed, &Filter(), nullptr);
    RemoveProperty(w, QByteArray::fromStdString(Handle(w)));
    RemoveProperty(w, CountName(w));
}

intptr_t OwnHandling(QWidget* w, int32_t m, intptr_t wParam, intptr_t lParam)
{
    BypassGuard guard;
    // Stays ahead of the rest: at this point the widget can no longer handle or paint anything.
    if (m == WM_DESTROY) return 0;
    if (m == WM_PAINT && wParam != 0) {
        w->render(reinterpret_cast<QPaintDevice*>(wParam), QPoint(), QRegion(), QWidget::DrawChildren);
        return 0;
    }
    // The widget's own handling includes the filters it installed itself (a scroll area paints its
    // viewport through one); the bypass keeps this service's filter out.
    QObject* target = w;
    // For the message in dispatch the original event is sent again, so a paint keeps its real
    // update region; other messages get a fresh event.
    if (current.window == w && current.message == m && current.event) {
        // The event behind an erase is normally the whole paint event, so resending it would draw
        // the content too. Only the background is filled, and 1 reports it as erased.
        if (m == WM_ERASEBKGND) {
            QPainter painter(w);
            painter.fillRect(w->rect(), w->palette().window());
            return 1;
        }
        QCoreApplication::sendEvent(target, current.event);
        return current.event->type() == WindowMessageEvent::EventType()
                   ? static_cast<WindowMessageEvent*>(current.event)->result
                   : 0;
    }
    WindowMessageEvent message(m, wParam, lParam);
    QCoreApplication::sendEvent(target, &message);
    return message.result;
}

// Preprocess is asked of the first client only and postprocess of the last only; clients between
// them do not trigger own handling here. If the first wants it before and the last after, it runs
// once, before the first. The result is the last client's, unless own handling ran after it.
intptr_t Dispatch(QWidget* w, int32_t m, intptr_t wParam, intptr_t lParam, QEvent* event)
{
    // Read without the window check: a widget being destroyed has left the list of widgets already.
    const int32_t n = ReadInt(w, ClientsName(w, m));
    bool oldCalled = false;
    intptr_t result = 0;
    for (int32_t i = 1; i <= n; ++i) {
        auto client = ClientAt(w, m, i);
        // Set again for each client, because a nested dispatch in the previous one may have
        // overwritten it.
        current = {m, w, event};
        // Own handling stands in for a client that has gone, so a hooked paint still draws when
        // its only client vanished.
        if (!client) {
            result = OwnHandling(w, m, wParam, lParam);
            continue;
        }
        if (i == 1 && client->MsgResponse() == emrPreprocess && !oldCalled) {
            OwnHandling(w, m, wParam, lParam);
            oldCalled = true;
        }
        result = client->WindowProc(w, m, wParam, lParam);
        if (i == n && client->MsgResponse() == emrPostProcess && !oldCalled) {
            result = OwnHandling(w, m, wParam, lParam);
            oldCalled = true;
        }
    }
    return result;
}

}  // namespace

bool IsWindow(const QWidget* hWnd)
{
    // The pointer is only compared with the live widgets, never dereferenced, so a stale handle
    // gives false.
    return hWnd && QApplication::allWidgets().contains(const_cast<QWidget*>(hWnd));
}

bool IsOwnProcessWindow(QWidget* hWnd)
{
    // The order matters: thread() may be called only once the widget is known to exist.
    return IsWindow(hWnd) && hWnd->thread() == QThread::currentThread();
}

int32_t RegistrationCount(const QWidget* hWnd)
{
    return IsWindow(hWnd) ? ReadInt(hWnd, CountName(hWnd)) : 0;
}

int32_t ClientCount(const QWidget* hWnd, int32_t message)
{
    return IsWindow(hWnd) ? ReadInt(hWnd, ClientsName(hWnd, message)) : 0;
}

void AttachMessage(const std::shared_ptr<IPrivateSubclass>& client, QWidget* hWnd, int32_t message)
{
    if (!IsWindow(hWnd)) Raise(kInvalidWindow, "Invalid window");
    if (!IsOwnProcessWindow(hWnd)) Raise(kExternalWindow, "Can't modify external window");
    // The checks come before the first write, so a refused registration leaves the counts as they
    // were.
    const int32_t n = ClientCount(hWnd, message);
    for (int32_t i = 1; i <= n; ++i) {
        if (ClientAt(hWnd, message, i) == client)
            Raise(kMessageHandled, "Message already handled by another class");
    }
    const int32_t registrations = RegistrationCount(hWnd);
    // The count runs over all messages, so a client hooking two messages installs the filter once
    // and counts 2.
    if (registrations == 0) Install(hWnd);
    WriteInt(hWnd, CountName(hWnd), registrations + 1);
    WriteInt(hWnd, ClientsName(hWnd, message), n + 1);
    hWnd->setProperty(ClientName(hWnd, message, n + 1).constData(), QVariant::fromValue(ClientRef{client}));
}

void DetachMessage(const IPrivateSubclass* client, QWidget* hWnd, int32_t message)
{
    if (!IsWindow(hWnd)) return;
    const int32_t n = ClientCount(hWnd, message);
    int32_t found = 0;
    for (int32_t i = 1; i <= n && !found; ++i) {
        const auto ref = hWnd->property(ClientName(hWnd, message, i).constData()).value<ClientRef>().ref;
        // A client has to detach while a shared_ptr still owns it; in its destructor the weak
        // reference no longer locks and does not match. A null `client` matches the first slot
        // whose client has gone.
        if (auto c = ref.lock(); c.get() == client || (!c && !client)) found = i;
    }
    if (!found) return;
    // Keeps the slots gapless and in order: with three clients and the first leaving, 2 moves to
    // 1, 3 to 2, and slot 3 is removed.
    for (int32_t j = found + 1; j <= n; ++j) {
        hWnd->setProperty(ClientName(hWnd, message, j - 1).constData(),
                          hWnd->property(ClientName(hWnd, message, j).constData()));
    }
    RemoveProperty(hWnd, ClientName(hWnd, message, n));
    if (n == 1)
        RemoveProperty(hWnd, ClientsName(hWnd, message));
    else
        WriteInt(hWnd, ClientsName(hWnd, message), n - 1);
    const int32_t registrations = RegistrationCount(hWnd);
    if (registrations <= 1)
        Uninstall(hWnd);
    else
        WriteInt(hWnd, CountName(hWnd), registrations - 1);
}

int32_t CurrentMessage()
{
    return current.message;
}

intptr_t CallOldWindowProc(QWidget* hWnd, int32_t message, intptr_t wParam, intptr_t lParam)
{
    return IsWindow(hWnd) ? OwnHandling(hWnd, message, wParam, lParam) : 0;
}

QRect UpdateRect(const QWidget* hWnd)
{
    if (!hWnd) return {};
    // The type test makes the cast valid, as only a paint event carries an update rectangle.
    if (current.window == hWnd && current.event && current.event->type() == QEvent::Paint)
        return static_cast<QPaintEvent*>(current.event)->rect() & hWnd->rect();
    return hWnd->rect();
}

intptr_t SendMessage(QWidget* hWnd, int32_t message, intptr_t wParam, intptr_t lParam)
{
    if (!IsWindow(hWnd)) return 0;
    WindowMessageEvent event(message, wParam, lParam);
    // sendEvent returns after delivery, so the event can live on the stack and its result is ready
    // to read.
    QCoreApplication::sendEvent(hWnd, &event);
    return event.result;
}

}  // namespace SubclassHelpers
}  // namespace wayfell
