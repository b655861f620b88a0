/*
 * Draws a strip of buttons by hand on one Qt widget and turns mouse actions on it into button
 * events. ButtonRects computes the layout afresh from the button list, and both painting and hit
 * testing use it, so what is drawn and what answers a click agree. A release goes through ButtonAt
 * to PressButton or PressDropDown, and a drop-down goes on to ShowMenu and ChooseMenu. Button
 * indexes are 1-based, with 0 for none, and hot_ remembers the one under the mouse.
 */
#include "platform/forms/ToolBar.h"

#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWidget>

#include "platform/core/VbError.h"
#include "platform/forms/ImageList.h"

namespace platform {

namespace {

constexpr int kSeparatorWidth = 8;
constexpr int kArrowWidth = 12;
constexpr int kPadX = 7;
constexpr int kPadY = 6;

class ToolBarWidget : public QWidget {
public:
    // Without tracking Qt sends moves only while a button is held, and the hot button would not
    // follow the mouse.
    explicit ToolBarWidget(ToolBar& owner) : owner_(owner) { setMouseTracking(true); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        owner_.PaintStrip(p);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        owner_.SetHotButton(owner_.ButtonAt(e->position().toPoint()));
    }
    void leaveEvent(QEvent*) override { owner_.SetHotButton(0); }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton) return;
        const QPoint at = e->position().toPoint();
        const int index = owner_.ButtonAt(at);
        if (index == 0) return;
        const ToolBarButton& button = owner_.Button(index);
        const QRect r = owner_.ButtonRects()[static_cast<size_t>(index - 1)];
        // With 16-pixel pictures a first drop-down button spans x 1 to 35, so clicks from 23 on
        // open the menu and those before it press the button.
        if (button.Style() == tbrDropdown && at.x() >= r.right() - kArrowWidth)
            owner_.PressDropDown(index);
        else
            owner_.PressButton(index);
    }
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(e);
            const int index = owner_.ButtonAt(help->pos());
            const std::string tip = index ? owner_.Button(index).ToolTipText() : std::string();
            if (tip.empty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), PlainToolTip(tip), this);
            return true;
        }
        return QWidget::event(e);
    }

private:
    ToolBar& owner_;
};

}  // namespace

ToolBar::ToolBar() : Control(ControlKind::ToolBar)
{
    AttachWidget(new ToolBarWidget(*this));
}

ToolBarButton& ToolBar::AddButton(const std::string& key, int style, const std::string& image)
{
    // Empty keys may repeat; such buttons are told apart by index.
    if (!key.empty() && IndexOf(key) != 0) throw VbError(35602, Name(), "Key is not unique in collection");
    // Each button lives in its own allocation, so references handed out stay valid when the vector
    // grows.
    buttons_.push_back(std::make_shared<ToolBarButton>(key, style, image, [this] { Repaint(); }));
    Repaint();
    return *buttons_.back();
}

std::shared_ptr<ToolBarButton> ToolBar::ButtonObject(int index) const
{
    if (index < 1 || index > ButtonCount()) throw VbError(35600, Name(), "Index out of bounds");
    return buttons_[static_cast<size_t>(index - 1)];
}

ToolBarButton& ToolBar::Button(int index) const
{
    return *ButtonObject(index);
}

ToolBarButton& ToolBar::Button(const std::string& key) const
{
    const int index = IndexOf(key);
    if (index == 0) throw VbError(35601, Name(), "Element not found");
    return Button(index);
}

int ToolBar::IndexOf(const std::string& key) const
{
    for (size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i]->Key() == key) return static_cast<int>(i) + 1;
    }
    return 0;
}

void ToolBar::SetImages(ImageList* list)
{
    images_ = list;
    Repaint();
}

void ToolBar::SetHotImages(ImageList* list)
{
    hotImages_ = list;
    Repaint();
}

void ToolBar::SetDisabledImages(ImageList* list)
{
    disabledImages_ = list;
    Repaint();
}

// An index out of range, a separator, or a hidden or disabled button counts as none. Mouse moves
// come in a stream, so only a real change repaints.
void ToolBar::SetHotButton(int index)
{
    if (index < 0 || index > ButtonCount()) index = 0;
    if (index != 0) {
        const ToolBarButton& b = Button(index);
        if (b.IsSeparator() || !b.Visible() || !b.Enabled()) index = 0;
    }
    if (index == hot_) return;
    hot_ = index;
    Repaint();
}

void ToolBar::PressButton(int index)
{
    if (!Enabled() || index < 1 || index > ButtonCount()) return;
    ToolBarButton& b = Button(index);
    if (b.IsSeparator() || !b.Visible() || !b.Enabled()) return;
    // The shared pointer keeps the button alive while handlers run, even if one takes it off the
    // bar.
    auto keep = ButtonObject(index);
    ButtonClick.Raise(*keep);
}

void ToolBar::PressDropDown(int index)
{
    if (!Enabled() || index < 1 || index > ButtonCount()) return;
    auto keep = ButtonObject(index);
    if (keep->Style() != tbrDropdown || !keep->Visible() || !keep->Enabled()) return;
    // Raised before the menu is looked at, so a handler can still fill it.
    ButtonDropDown.Raise(*keep);
    ShowMenu(index);
}

void ToolBar::ShowMenu(int index)
{
    auto keep = ButtonObject(index);
    if (keep->MenuCount() == 0) return;
    // A set chooser_ replaces the pop-up menu; either way an empty result means nothing was
    // picked.
    const std::optional<std::string> key = chooser_ ? chooser_(Widget(), *keep) : PopupMenu(index);
    if (key) ChooseMenu(index, *key);
}

std::optional<std::string> ToolBar::PopupMenu(int index) const
{
    if (!Widget() || !Widget()->isVisible()) return std::nullopt;
    const ToolBarButton& button = Button(index);
    QMenu menu(Widget());
    for (const auto& entry : button.Menus()) {
        if (!entry->Visible) continue;
        QAction* action = menu.addAction(PlainText(entry->Text));
        action->setEnabled(entry->Enabled);
        // The key travels with the action, since captions may be alike.
        action->setData(QString::fromStdString(entry->Key));
    }
    const QRect r = ButtonRects()[static_cast<size_t>(index - 1)];
    // Blocks until the menu closes and gives null when it is dismissed.
    QAction* chosen = menu.exec(Widget()->mapToGlobal(r.bottomLeft()));
    if (!chosen) return std::nullopt;
    return chosen->data().toString().toStdString();
}

void ToolBar::ChooseMenu(int index, const std::string& key)
{
    auto keep = ButtonObject(index);
    ToolBarButtonMenu* entry = keep->FindMenu(key);
    // Checked again because the key may come from chooser_, which is not held to the entries the
    // pop-up menu offers.
    if (!entry || !entry->Visible || !entry->Enabled) return;
    ButtonMenuClick.Raise(*entry, *keep);
}

QSize ToolBar::PictureSize() const
{
    if (images_) return {images_->ImageWidth(), images_->ImageHeight()};
    return {16, 16};
}

// Gives one rectangle per button, with an empty one for a hidden button so that positions match
// buttons_. With 16 by 16 pictures a plain button is 23 by 22, a separator 8 wide and a drop-down
// 35; plain, separator, plain start at x 1, 24 and 32.
std::vector<QRect> ToolBar::ButtonRects() const
{
    const QSize picture = PictureSize();
    const int height = picture.height() + kPadY;
    std::vector<QRect> rects;
    int x = 1;
    for (const auto& b : buttons_) {
        if (!b->Visible()) {
            rects.emplace_back();
            continue;
        }
        int width = picture.width() + kPadX;
        if (b->IsSeparator()) width = kSeparatorWidth;
        if (b->Style() == tbrDropdown) width += kArrowWidth;
        rects.emplace_back(x, 1, width, height);
        x += width;
    }
    return rects;
}

// Separators and disabled buttons are found too; the callers sort them out.
int ToolBar::ButtonAt(const QPoint& pixel) const
{
    const auto rects = ButtonRects();
    for (size_t i = 0; i < rects.size(); ++i) {
        if (!rects[i].isEmpty() && rects[i].contains(pixel)) return static_cast<int>(i) + 1;
    }
    return 0;
}

void ToolBar::PaintStrip(QPainter& painter) const
{
    if (Widget()) painter.fillRect(Widget()->rect(), ToQColor(BackColor()));
    const auto rects = ButtonRects();
    for (size_t i = 0; i < rects.size(); ++i) {
        if (rects[i].isEmpty()) continue;
        PaintButton(painter, *buttons_[i], rects[i], hot_ == static_cast<int>(i) + 1);
    }
}

void ToolBar::PaintButton(QPainter& painter, const ToolBarButton& b, const QRect& r, bool hot) const
{
    painter.save();
    if (b.IsSeparator()) {
        // A dark line with a light one beside it looks like a groove.
        const int x = r.center().x();
        painter.setPen(ToQColor(vbButtonShadow));
        painter.drawLine(x, r.top() + 2, x, r.bottom() - 2);
        painter.setPen(ToQColor(vb3DHighlight));
        painter.drawLine(x + 1, r.top() + 2, x + 1, r.bottom() - 2);
        painter.restore();
        return;
    }
    const bool enabled = b.Enabled() && Enabled();
    const bool pressed = b.Value() == tbrPressed;
    // drawRect with a one-pixel pen reaches one pixel past the width and height, so the face is
    // made smaller to stay inside.
    const QRect face = r.adjusted(0, 0, -1, -1);
    if (pressed) {
        painter.fillRect(face, ToQColor(vb3DLight).lighter(104));
        painter.setPen(ToQColor(vbButtonShadow));
        painter.drawRect(face);
    } else if (hot && enabled) {
        painter.setPen(ToQColor(vbButtonShadow));
        painter.drawRect(face);
    }
    // Disabled wins over hot, and a state without a list of its own uses the normal one.
    const ImageList* list = !enabled ? disabledImages_ : hot ? hotImages_ : images_;
    if (!list) list = images_;
    const ListImage* image = list && !b.Image().empty() ? list->Find(Variant(b.Image())) : nullptr;
    const QSize picture = PictureSize();
    const int pictureLeft = r.left() + kPadX / 2 + (pressed ? 1 : 0);
    const int pictureTop = r.top() + kPadY / 2 + (pressed ? 1 : 0);
    if (image && !image->Picture.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(QRect(QPoint(pictureLeft, pictureTop), picture), image->Picture);
    }
    if (b.Style() == tbrDropdown) {
        // For the button spanning 1 to 35 the arrow is centred on x 27 and the divider below
        // stands at 23, where mouseReleaseEvent starts to open the menu.
        const int ax = r.right() - kArrowWidth / 2 - 2;
        const int ay = r.center().y();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(enabled ? ToQColor(vbButtonText) : ToQColor(vbGrayText));
        const QPointF arrow[3] = {{ax - 3.0, ay - 1.5}, {ax + 3.0, ay - 1.5}, {ax + 0.0, ay + 1.5}};
        painter.drawPolygon(arrow, 3);
        if (hot && enabled) {
            painter.setPen(ToQColor(vbButtonShadow));
            const int sx = r.right() - kArrowWidth;
            painter.drawLine(sx, r.top(), sx, r.bottom() - 1);
        }
    }
    painter.restore();
}

void ToolBar::Repaint()
{
    if (Widget()) Widget()->update();
}

void ToolBar::ApplyColors()
{
    Control::ApplyColors();
    // The strip is painted from BackColor by hand, so new colours show only after a repaint.
    Repaint();
}

}  // namespace platform
