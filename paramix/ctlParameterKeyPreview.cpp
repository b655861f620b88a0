#include "paramix/ctlParameterKeyPreview.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include "paramix/PostedKeyEvent.h"
#include "paramix/ctlParameter.h"
#include "platform/forms/KeyCodes.h"

namespace paramix {

namespace {

constexpr int kButtonKey = 32767;

// The VB key code of a key event; a posted key carries codes Qt has no key for (32767).
int KeyCodeOf(const QKeyEvent& ke)
{
    if (const auto* posted = dynamic_cast<const PostedKeyEvent*>(&ke)) return posted->KeyCode();
    return platform::VbKeyCode(ke.key());
}

bool IsAncestor(const QObject* ancestor, const QObject* object)
{
    for (const QObject* o = object ? object->parent() : nullptr; o; o = o->parent()) {
        if (o == ancestor) return true;
    }
    return false;
}

}  // namespace

void ctlParameterKeyPreview::WatchTree(QWidget* root)
{
    if (!root) return;
    root->removeEventFilter(this);
    root->installEventFilter(this);
    for (QWidget* child : root->findChildren<QWidget*>()) {
        child->removeEventFilter(this);
        child->installEventFilter(this);
    }
}

bool ctlParameterKeyPreview::ForwardedByDropList(const QObject* watched, const QKeyEvent& ke) const
{
    // The drop list posts each key of its overlay to the control; the preview has already seen that key
    // in the overlay itself, before the drop list, and raised its events there (KeyPress included, which
    // the posted stroke lacks). Only the push button's own key comes this way alone.
    const auto* posted = dynamic_cast<const PostedKeyEvent*>(&ke);
    return posted && posted->KeyCode() != kButtonKey && owner_.dropList_ && watched == owner_.Widget();
}

bool ctlParameterKeyPreview::SeenBefore(QObject* watched, const QEvent* event)
{
    // A key the focused part ignores travels on to its parents, which are watched as well.
    const auto* ke = static_cast<const QKeyEvent*>(event);
    const bool seen =
        event == lastEvent_ && ke->timestamp() == lastTimestamp_ && IsAncestor(watched, lastWatched_);
    lastEvent_ = event;
    lastWatched_ = watched;
    lastTimestamp_ = ke->timestamp();
    return seen;
}

bool ctlParameterKeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (resending_) return false;
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return owner_.BlocksInput(watched, event, 0);
    auto* ke = static_cast<QKeyEvent*>(event);
    if (ForwardedByDropList(watched, *ke)) return true;
    if (SeenBefore(watched, event)) return false;
    int keyCode = KeyCodeOf(*ke);
    int shift = platform::VbShift(ke->modifiers());
    if (event->type() == QEvent::KeyRelease) {
        if (keyCode == 0) return false;
        owner_.PreviewKeyUp(keyCode, shift);
        return keyCode == 0;
    }
    // A key stopped on its way down (Enter, a client's KeyCode 0) still raises KeyPress for its
    // character, as a VB control does; only then is the key kept from the value control.
    bool stopped = false;
    if (keyCode != 0) {
        const int original = keyCode;
        owner_.PreviewKeyDown(keyCode, shift);
        stopped = keyCode == 0 || owner_.BlocksInput(watched, event, original);
    }
    const QString text = ke->text();
    if (text.size() != 1 || text[0].unicode() >= 256) return stopped;
    int ascii = text[0].unicode();
    const int originalAscii = ascii;
    owner_.PreviewKeyPress(ascii);
    if (stopped || ascii == 0) return true;
    if (ascii == originalAscii) return false;
    QKeyEvent copy(ke->type(), ke->key(), ke->modifiers(),
                   QString(QChar(static_cast<char16_t>(ascii & 0xFF))), ke->isAutoRepeat(),
                   static_cast<quint16>(ke->count()));
    resending_ = true;
    QCoreApplication::sendEvent(watched, &copy);
    resending_ = false;
    return true;
}

}  // namespace paramix
