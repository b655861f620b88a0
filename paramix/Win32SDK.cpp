/*
 * Gives Qt widgets a small set of window calls in the manner of Win32: style bits, posted keys,
 * rectangles, child lookup and list text background. Style bits live in a dynamic property of the
 * widget, except visibility, which is read from and applied to the widget itself. Changing the
 * bits also adds or removes an event filter that capitalises typing. Rectangle queries first
 * settle pending resizes so that they report the current layout.
 */
#include "paramix/Win32SDK.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QResizeEvent>
#include <memory>

#include "paramix/PostedKeyEvent.h"
#include "platform/forms/Control.h"
#include "platform/forms/KeyCodes.h"

namespace paramix::Win32SDK {

namespace {

constexpr const char* kStyleProperty = "paramix.windowStyle";
constexpr const char* kTextBackProperty = "paramix.textBackTransparent";

// Turns typed letters into capitals, as the upper-case style of an edit field does. Only keys typed are
// changed: a text the program shows (a list entry, a device value) keeps its case, as in unit symbols
// the case carries meaning (m, M).
class UpperCaseTyping : public QObject {
public:
    // ApplyUpperCase finds the filter by this object name, so it serves as the mark that the edit
    // field already has one.
    static constexpr const char* kName = "paramix.upperCaseTyping";

    explicit UpperCaseTyping(QLineEdit* edit) : QObject(edit)
    {
        setObjectName(kName);
        edit->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const QString upper = key->text().toUpper();
        // Ends the recursion: the replacement sent below passes through this filter again, now
        // with equal texts, and goes on to the field. Keys without text, such as those from
        // PostKeyStroke, pass here too and keep their event type.
        if (upper == key->text()) return false;
        QKeyEvent typed(QEvent::KeyPress, key->key(), key->modifiers(), key->nativeScanCode(),
                        key->nativeVirtualKey(), key->nativeModifiers(), upper, key->isAutoRepeat(),
                        static_cast<quint16>(key->count()));
        QCoreApplication::sendEvent(watched, &typed);
        // Swallows the original, so typing "m" enters only "M".
        return true;
    }
};

uint32_t StoredStyle(QWidget* window)
{
    return window->property(kStyleProperty).toUInt();
}

// Safe to repeat with the same style, since the filter is added only when absent and deleted only
// when present. Combo boxes and edit fields use different bits, and a combo box without an edit
// part is left alone.
void ApplyUpperCase(QWidget* window, uint32_t style)
{
    QLineEdit* edit = nullptr;
    bool upper = false;
    if (auto* combo = qobject_cast<QComboBox*>(window)) {
        edit = combo->lineEdit();
        upper = (style & CBS_UPPERCASE) != 0;
    } else if ((edit = qobject_cast<QLineEdit*>(window))) {
        upper = (style & ES_UPPERCASE) != 0;
    }
    if (!edit) return;
    QObject* ours = edit->findChild<QObject*>(UpperCaseTyping::kName, Qt::FindDirectChildrenOnly);
    if (upper && !ours) {
        new UpperCaseTyping(edit);  // owned by the edit field
    } else if (!upper && ours) {
        delete ours;
    }
}

// Geometry of a widget that was never shown is settled only by its first resize event; readers of
// rectangles must not see the stale layout of its parts.
void SettleGeometry(QWidget* window)
{
    for (QWidget* w = window; w; w = w->parentWidget()) {
        if (!w->testAttribute(Qt::WA_PendingResizeEvent)) continue;
        w->ensurePolished();
        QResizeEvent resize(w->size(), QSize());
        QCoreApplication::sendEvent(w, &resize);
        // Without this the next query would send the same resize again.
        w->setAttribute(Qt::WA_PendingResizeEvent, false);
    }
}

}  // namespace

// isHidden() reports the widget's own state, so a widget can count as visible while its parent is
// hidden.
uint32_t GetWindowStyle(QWidget* window)
{
    if (!window) return 0;
    return (StoredStyle(window) & ~WS_VISIBLE) | (window->isHidden() ? 0 : WS_VISIBLE);
}

// A bit given in both masks ends up cleared. Visibility is touched only when its bit really
// changes, and it is left out of the stored value so that the two cannot disagree.
void SetWindowStyleBits(QWidget* window, uint32_t bitsToSet, uint32_t bitsToClear)
{
    if (!window) return;
    const uint32_t old = GetWindowStyle(window);
    const uint32_t style = (old | bitsToSet) & ~bitsToClear;
    window->setProperty(kStyleProperty, QVariant::fromValue(style & ~WS_VISIBLE));
    if ((style & WS_VISIBLE) != (old & WS_VISIBLE)) window->setVisible((style & WS_VISIBLE) != 0);
    ApplyUpperCase(window, style);
}

void SetUpperCaseStyle(platform::Control& control, bool on)
{
    const uint32_t bit = control.Kind() == platform::ControlKind::ComboBox ? CBS_UPPERCASE : ES_UPPERCASE;
    SetWindowStyleBits(control.Widget(), on ? bit : 0, on ? 0 : bit);
}

void PostKeyStroke(QWidget* window, int16_t keyCode, Qt::KeyboardModifiers modifiers)
{
    if (!window) return;
    int qtKey = platform::QtKeyFromVb(keyCode);
    // The receiver can still read the original code from the event's KeyCode().
    if (qtKey == 0) qtKey = Qt::Key_unknown;
    auto down = std::make_unique<PostedKeyEvent>(QEvent::KeyPress, qtKey, modifiers, keyCode, 0u);
    auto up = std::make_unique<PostedKeyEvent>(QEvent::KeyRelease, qtKey, modifiers, keyCode, KeyUpData);
    // The event queue takes ownership of posted events.
    QCoreApplication::postEvent(window, down.release());
    // Events of equal priority are delivered in posting order, so the press arrives before the
    // release, both after this call has returned to the event loop.
    QCoreApplication::postEvent(window, up.release());
}

// Goes through screen coordinates, so the two widgets need not be related: a window at (110, 60)
// on screen and a reference at (100, 50) give (10, 10). Without a reference the result is the
// screen position. On false the outputs are untouched.
bool GetWindowRectIn(QWidget* window, QWidget* reference, int& left, int& top, int& width, int& height)
{
    if (!window) return false;
    SettleGeometry(window);
    const QPoint global = window->mapToGlobal(QPoint(0, 0));
    const QPoint at = reference ? reference->mapFromGlobal(global) : global;
    left = at.x();
    top = at.y();
    width = window->width();
    height = window->height();
    return true;
}

// Position is relative to the parent widget; negative sizes become 0.
bool MoveWindowTo(QWidget* window, int left, int top, int width, int height)
{
    if (!window) return false;
    window->setGeometry(left, top, std::max(0, width), std::max(0, height));
    window->update();
    return true;
}

bool GetClientSize(QWidget* window, int& width, int& height)
{
    if (!window) return false;
    SettleGeometry(window);
    QSize size = window->size();
    // A scroll area is also a QFrame, so it has to be tested first; otherwise the size would
    // include the space its scroll bars take.
    if (auto* view = qobject_cast<QAbstractScrollArea*>(window))
        size = view->viewport()->size();
    else if (auto* frame = qobject_cast<QFrame*>(window))
        size = frame->contentsRect().size();
    width = size.width();
    height = size.height();
    return true;
}

bool IsWindowVisibleStyle(QWidget* window)
{
    return window && !window->isHidden();
}

// The order of children() changes when a child widget is raised or lowered, so the answer may
// change too. Dialogs and other top-level children are skipped.
QWidget* GetFirstChildWindow(QWidget* window)
{
    if (!window) return nullptr;
    for (QObject* child : window->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && !w->isWindow()) return w;
    }
    return nullptr;
}

bool SetListTextBackTransparent(QWidget* listView)
{
    auto* view = qobject_cast<QAbstractItemView*>(listView);
    if (!view) return false;
    view->setProperty(kTextBackProperty, true);
    if (auto* list = qobject_cast<QListWidget*>(view)) {
        // An empty value drops each item's own background. This reaches only items present now;
        // those added later keep whatever background they are given.
        for (int i = 0; i < list->count(); ++i) list->item(i)->setData(Qt::BackgroundRole, QVariant());
    }
    view->viewport()->update();
    return true;
}

bool IsListTextBackTransparent(QWidget* listView)
{
    return listView && listView->property(kTextBackProperty).toBool();
}

}  // namespace paramix::Win32SDK
