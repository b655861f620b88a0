#include "platform/forms/Control.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTextDocumentFragment>
#include <QWheelEvent>
#include <unordered_map>

#include "platform/core/FlagGuard.h"
#include "platform/core/Services.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/PassedWheel.h"
#include "platform/forms/UserControl.h"

namespace platform {

// Puts the input gate (below) on the running application.
void InstallInputGate();

// One filter for the input of every control: a map from watched widget to control keeps the
// per-control cost at one map entry.
class ControlInputFilter : public QObject {
public:
    static ControlInputFilter& Instance()
    {
        static ControlInputFilter filter;
        return filter;
    }

    void Watch(QObject* object, Control* control)
    {
        InstallInputGate();
        map_[object] = control;
        object->installEventFilter(this);
        // A part Qt deletes on its own (a page's widgets before their controls) leaves no entry behind.
        connect(object, &QObject::destroyed, this, &ControlInputFilter::Drop, Qt::UniqueConnection);
    }

    void Forget(QObject* object, const Control* control)
    {
        auto it = map_.find(object);
        if (it != map_.end() && it->second == control) map_.erase(it);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (rewriting_) return false;
        auto it = map_.find(watched);
        if (it == map_.end()) return false;
        return it->second->HandleInput(watched, event);
    }

    // Sends a replacement key event past the filter (a KeyPress handler changed KeyAscii).
    void SendUnfiltered(QObject* target, QEvent* event)
    {
        rewriting_ = true;
        QCoreApplication::sendEvent(target, event);
        rewriting_ = false;
    }

    // The control whose input `widget` is: the nearest watched widget from it outwards, within its window
    // (an open popup list is a window of its own and belongs to no control).
    Control* OwnerOf(QWidget* widget) const
    {
        for (QWidget* w = widget; w; w = w->parentWidget()) {
            if (auto it = map_.find(w); it != map_.end()) return it->second;
            if (w->isWindow()) break;
        }
        return nullptr;
    }

private:
    void Drop(QObject* object) { map_.erase(object); }

    std::unordered_map<QObject*, Control*> map_;
    bool rewriting_ = false;
};

namespace {

// What a person does with the mouse, the keys, a pen or a finger: Qt's own list of the events a disabled
// widget leaves (QWidget::event), and the shortcuts.
bool IsPersonInput(QEvent::Type type)
{
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::TabletMove:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
            return true;
        default:
            return false;
    }
}

}  // namespace

// The one place every person's input passes before anything else sees it. Installed on the application,
// it runs before the filters an object has of its own (the form layer's events, a user control's hooks, a
// parameter control's key preview) and before the widget:
// - A control that does not take input (TakesInput: not Enabled itself or in a container or user control
//   that is not) takes no click, key, shortcut or wheel, however it is drawn: nothing of it runs, and the
//   event goes on to the enclosing widget as Qt passes on what a disabled widget leaves.
// - A control that changes its value by the wheel takes the wheel only while it holds the focus; otherwise
//   the wheel goes on to what encloses it (the page's scroll area scrolls).
class InputGate : public QObject {
public:
    static InputGate& Instance()
    {
        static InputGate gate;
        return gate;
    }

    // Installs the gate on the running application (again on a new one).
    void Install()
    {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app || app == installedOn_) return;
        app->installEventFilter(this);
        installedOn_ = app;
    }

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (passing_ || !IsPersonInput(event->type()) || !receiver->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(receiver);
        Control* owner = ControlInputFilter::Instance().OwnerOf(widget);
        if (event->type() == QEvent::Wheel) {
            const bool ownerLeavesIt =
                owner && (!owner->TakesInput() || (owner->WheelChangesValue() && !owner->HoldsFocus()));
            if (!ownerLeavesIt && widget->isEnabled()) return false;
            QWidget* field = owner ? owner->Widget() : nullptr;
            const bool fromField = ownerLeavesIt && field && (field == widget || field->isAncestorOf(widget));
            PassWheelOn(fromField ? field : widget, static_cast<QWheelEvent*>(event));
            return true;
        }
        if (widget->isEnabled() && (!owner || owner->TakesInput())) return false;
        event->ignore();
        return true;
    }

private:
    // Gives the wheel to what encloses `from`, nearest first, until one takes it (a scroll area that can
    // still scroll), as Qt passes on a wheel that a widget leaves. The wheel itself counts as taken.
    void PassWheelOn(QWidget* from, QWheelEvent* wheel)
    {
        const FlagGuard passing(passing_);
        for (QWidget* w = from; !w->isWindow() && (w = w->parentWidget()) != nullptr;) {
            if (w->isEnabled() && SendWheel(w, *wheel)) break;
        }
        wheel->accept();
    }

    QPointer<QCoreApplication> installedOn_;
    bool passing_ = false;
};

void InstallInputGate()
{
    InputGate::Instance().Install();
}

namespace {

int g_zFront = 0;
int g_zBack = 0;

Twips PosTwips(double px)
{
    return static_cast<Twips>(px * TwipsPerPixel);
}

}  // namespace

QString PlainText(const std::string& text)
{
    return QString::fromStdString(text);
}

QString PlainToolTip(const std::string& text)
{
    QString plain = QString::fromStdString(text);
    if (!Qt::mightBeRichText(plain)) return plain;
    return QStringLiteral("<p style='white-space:pre-wrap'>") + plain.toHtmlEscaped() +
           QStringLiteral("</p>");
}

QFont ToQFont(const FontSpec& font)
{
    QFont f(QString::fromStdString(font.name));
    f.setPointSizeF(font.size > 0 ? font.size : 8.25);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    return f;
}

Control::Control(ControlKind kind) : z_(++g_zFront), kind_(kind) {}

Control::~Control()
{
    auto& filter = ControlInputFilter::Instance();
    if (widget_) {
        filter.Forget(widget_, this);
        for (QObject* child : widget_->findChildren<QObject*>()) filter.Forget(child, this);
        delete widget_.data();
    }
}

std::string Control::TypeName() const
{
    return std::string(KindTypeName(kind_));
}

int Control::Index() const
{
    if (index_ < 0) throw VbError(343, name_, "Object not an array");
    return index_;
}

void Control::SetContainer(Control* container)
{
    const bool menuPair =
        container && ((container->Kind() == ControlKind::Menu) != (kind_ == ControlKind::Menu));
    if (container == this || (container && !IsContainerKind(container->Kind())) || menuPair)
        throw VbError(vbErrInvalidArgument, name_, "Invalid container for " + name_);
    container_ = container;
    if (!widget_) return;
    QWidget* area = container ? container->ChildArea() : (parent_ ? parent_->ChildArea() : nullptr);
    widget_->setParent(area);
    ApplyGeometry();
    ApplyVisible();
}

void Control::Move(Twips left, Twips top, Twips width, Twips height)
{
    if (width < 0 || height < 0) throw VbError(380, name_, "Invalid property value");
    const bool resized = width != width_ || height != height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    ApplyGeometry();
    if (resized) Resized();
}

void Control::SetVisible(bool visible)
{
    if (visible == visible_) return;
    visible_ = visible;
    ApplyVisible();
    VisibleChanged();
}

void Control::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    if (widget_) widget_->setEnabled(enabled);
    EnabledChanged();
}

bool Control::TakesInput() const
{
    for (const Control* c = this; c; c = c->container_ ? c->container_ : c->parent_) {
        if (!c->enabled_) return false;
    }
    return true;
}

bool Control::WheelChangesValue() const
{
    return qobject_cast<QComboBox*>(widget_) || qobject_cast<QAbstractSpinBox*>(widget_) ||
           qobject_cast<QAbstractSlider*>(widget_);
}

bool Control::HoldsFocus() const
{
    const Control* field = this;
    while (field->parent_ && field->parent_->IsOneField()) field = field->parent_;
    QWidget* scope = field->widget_;
    // The window's focus widget: it stays the combo while the combo's list is open as a popup.
    QWidget* focus = scope ? scope->window()->focusWidget() : nullptr;
    return focus && (focus == scope || scope->isAncestorOf(focus));
}

void Control::SetTabStop(bool tabStop)
{
    tabStop_ = tabStop;
    ApplyFocusPolicy();
}

void Control::ZOrder(int position)
{
    if (position == 0) {
        z_ = ++g_zFront;
        if (widget_) widget_->raise();
    } else {
        z_ = --g_zBack;
        if (widget_) widget_->lower();
    }
}

void Control::SetBackColor(OleColor color)
{
    backColor_ = color;
    ApplyColors();
}

void Control::SetForeColor(OleColor color)
{
    foreColor_ = color;
    ApplyColors();
}

void Control::SetCaption(const std::string& caption)
{
    if (!HasCaption(kind_)) throw VbError(438, name_, "Object doesn't support this property or method");
    caption_ = caption;
    ApplyCaption();
}

void Control::SetToolTipText(const std::string& text)
{
    toolTipText_ = text;
    if (widget_) widget_->setToolTip(PlainToolTip(text));
}

void Control::SetFont(const FontSpec& font)
{
    font_ = font;
    if (widget_) widget_->setFont(ToQFont(font));
}

void Control::SetFocus()
{
    if (widget_) widget_->setFocus(Qt::OtherFocusReason);
}

void Control::Refresh()
{
    if (widget_) widget_->update();
}

Twips Control::TextWidth(const std::string& text) const
{
    return static_cast<Twips>(Services::Current().TextMeasure().TextWidth(text, font_));
}

Twips Control::TextHeight(const std::string& text) const
{
    return static_cast<Twips>(Services::Current().TextMeasure().TextHeight(text, font_));
}

void Control::SetDesignProperty(const std::string& name, const Variant& value)
{
    if (name == "Caption") {
        SetCaption(CStr(value));
    } else if (name == "Visible") {
        SetVisible(CBool(value));
    } else if (name == "Enabled") {
        SetEnabled(CBool(value));
    } else if (name == "TabStop") {
        SetTabStop(CBool(value));
    } else if (name == "BackColor") {
        SetBackColor(static_cast<OleColor>(CLng(value)));
    } else if (name == "ForeColor") {
        SetForeColor(static_cast<OleColor>(CLng(value)));
    } else if (name == "ToolTipText") {
        SetToolTipText(CStr(value));
    } else if (name == "Tag") {
        SetTag(CStr(value));
    } else if (name.starts_with("Font.")) {
        FontSpec f = font_;
        const std::string member = name.substr(5);
        if (member == "Name")
            f.name = CStr(value);
        else if (member == "Size")
            f.size = CDbl(value);
        else if (member == "Bold")
            f.bold = CBool(value);
        else if (member == "Italic")
            f.italic = CBool(value);
        else if (member == "Underline")
            f.underline = CBool(value);
        else
            throw VbError(438, name_, "Unknown property " + name + " of " + name_);
        SetFont(f);
    } else {
        throw VbError(438, name_, "Unknown property " + name + " of " + name_);
    }
}

void Control::AttachWidget(QWidget* widget)
{
    widget_ = widget;
    ControlInputFilter::Instance().Watch(widget, this);
    widget->setFont(ToQFont(font_));
    ApplyFocusPolicy();
    ApplyColors();
    ApplyCaption();
    ApplyGeometry();
}

void Control::ReplaceWidget(QWidget* widget)
{
    QWidget* parent = widget_ ? widget_->parentWidget() : nullptr;
    if (widget_) {
        ControlInputFilter::Instance().Forget(widget_, this);
        delete widget_.data();
    }
    widget->setParent(parent);
    AttachWidget(widget);
    widget->setEnabled(enabled_);
    widget->setToolTip(PlainToolTip(toolTipText_));
    ApplyVisible();
}

void Control::WatchInput(QObject* part)
{
    ControlInputFilter::Instance().Watch(part, this);
    // A wheel never takes the focus: the person puts it there (a wheel over a drop list must not give the
    // drop list the focus and with it the rest of the wheel).
    if (auto* w = qobject_cast<QWidget*>(part); w && (w->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
        w->setFocusPolicy(Qt::StrongFocus);
}

void Control::ApplyColors()
{
    if (!widget_) return;
    QPalette p = widget_->palette();
    const QColor back = ToQColor(backColor_);
    const QColor fore = ToQColor(foreColor_);
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::Button, back);
    // A disabled control draws its text in the grey text colour, whatever its own fore colour.
    const QColor grey = ToQColor(vbGrayText);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        p.setColor(QPalette::Active, role, fore);
        p.setColor(QPalette::Inactive, role, fore);
        p.setColor(QPalette::Disabled, role, grey);
    }
    widget_->setPalette(p);
}

void Control::ApplyGeometry()
{
    if (!widget_) return;
    const int x = TwipsToPx(left_);
    const int y = TwipsToPx(top_);
    widget_->setGeometry(x, y, std::max(0, TwipsToPx(left_ + width_) - x),
                         std::max(0, TwipsToPx(top_ + height_) - y));
}

void Control::ApplyVisible()
{
    // A widget without a parent would become a window of its own: the host decides about those.
    if (widget_ && widget_->parentWidget()) widget_->setVisible(visible_);
}

void Control::ApplyFocusPolicy()
{
    if (!widget_) return;
    // Never Qt::WheelFocus: a wheel over a control does not give it the focus (see InputGate).
    if (!CanFocus())
        widget_->setFocusPolicy(Qt::NoFocus);
    else
        widget_->setFocusPolicy(tabStop_ ? Qt::StrongFocus : Qt::ClickFocus);
}

bool Control::ClickOnMouseUp() const
{
    switch (kind_) {
        case ControlKind::Label:
        case ControlKind::Image:
        case ControlKind::PictureBox:
        case ControlKind::Frame:
        case ControlKind::TextBox:
        case ControlKind::ListView:
        case ControlKind::TreeView:
        case ControlKind::UserControl:
            return true;
        default:
            return false;
    }
}

bool Control::CanFocus() const
{
    switch (kind_) {
        case ControlKind::Label:
        case ControlKind::Image:
        case ControlKind::Shape:
        case ControlKind::Line:
        case ControlKind::Frame:
        case ControlKind::ProgressBar:
        case ControlKind::Menu:
        case ControlKind::Timer:
        case ControlKind::ImageList:
        case ControlKind::StatusBar:
            return false;
        default:
            return true;
    }
}

bool Control::HandleInput(QObject* watched, QEvent* event)
{
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* ke = static_cast<QKeyEvent*>(event);
            int keyCode = VbKeyCode(ke->key());
            int shift = VbShift(ke->modifiers());
            if (keyCode != 0) {
                KeyDown.Raise(keyCode, shift);
                if (keyCode == 0) return true;
            }
            const QString text = ke->text();
            if (text.size() == 1 && text[0].unicode() < 256 && KeyPress.HandlerCount() > 0) {
                int ascii = text[0].unicode();
                const int original = ascii;
                KeyPress.Raise(ascii);
                if (ascii == 0) return true;
                if (ascii != original) {
                    const QString replaced(QChar(static_cast<char16_t>(ascii & 0xFF)));
                    QKeyEvent copy(ke->type(), ke->key(), ke->modifiers(), replaced, ke->isAutoRepeat(),
                                   ke->count());
                    ControlInputFilter::Instance().SendUnfiltered(watched, &copy);
                    return true;
                }
            }
            return false;
        }
        case QEvent::KeyRelease: {
            auto* ke = static_cast<QKeyEvent*>(event);
            int keyCode = VbKeyCode(ke->key());
            int shift = VbShift(ke->modifiers());
            if (keyCode == 0) return false;
            KeyUp.Raise(keyCode, shift);
            return keyCode == 0;
        }
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(event);
            MouseDown.Raise(VbButton(me->button()), VbShift(me->modifiers()), PosTwips(me->position().x()),
                            PosTwips(me->position().y()));
            return false;
        }
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(event);
            const bool inside = static_cast<QWidget*>(watched)->rect().contains(me->position().toPoint());
            const bool click = me->button() == Qt::LeftButton && inside && ClickOnMouseUp();
            MouseUp.Raise(VbButton(me->button()), VbShift(me->modifiers()), PosTwips(me->position().x()),
                          PosTwips(me->position().y()));
            if (click) Click.Raise();
            return false;
        }
        case QEvent::MouseButtonDblClick:
            DblClick.Raise();
            return false;
        case QEvent::FocusIn:
            GotFocus.Raise();
            return false;
        case QEvent::FocusOut:
            LostFocus.Raise();
            return false;
        default:
            return false;
    }
}

}  // namespace platform
