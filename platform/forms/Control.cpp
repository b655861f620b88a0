#include "platform/forms/Control.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextDocumentFragment>
#include <unordered_map>

#include "platform/core/Services.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/UserControl.h"

namespace platform {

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

private:
    void Drop(QObject* object) { map_.erase(object); }

    std::unordered_map<QObject*, Control*> map_;
    bool rewriting_ = false;
};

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
