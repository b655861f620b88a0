/*
 * Shows a row of panels on a widget that passes painting, clicks and tool tip requests back to its
 * StatusBar. Layout gives each visible panel a left edge and a width in twips, and Draw and
 * PanelAt both read these, so what is drawn and what is hit agree. Adding or removing a panel
 * therefore ends with Layout. Callers name a panel by key or by 1-based index, which Position
 * turns into a place in panels_.
 */
#include "platform/forms/StatusBar.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"

namespace platform {

namespace {
constexpr int kPadPx = 2;  // inside each panel, around picture and text
constexpr int kGapPx = 2;  // between panels
}  // namespace

// The widget can outlast its StatusBar, so it holds a plain pointer that Detach clears, and each
// handler tests it first.
class StatusBarWidget : public QWidget {
public:
    explicit StatusBarWidget(StatusBar& owner) : owner_(&owner) {}
    void Detach() { owner_ = nullptr; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!owner_) return;
        QPainter p(this);
        owner_->Draw(p);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // The x position is enough, since panels are told apart only by their horizontal extent.
        if (owner_ && e->button() == Qt::LeftButton) owner_->ClickAt(static_cast<int>(e->position().x()));
    }
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::ToolTip && owner_) {
            auto* help = static_cast<QHelpEvent*>(e);
            const std::string tip = owner_->ToolTipAt(help->pos().x());
            if (tip.empty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), PlainToolTip(tip), this);
            // Reported as handled even without a tip, so the request does not go on to the parent;
            // hideText above removes a tip left from a neighbouring panel.
            return true;
        }
        return QWidget::event(e);
    }

private:
    StatusBar* owner_;
};

StatusBar::StatusBar() : Control(ControlKind::StatusBar)
{
    AttachWidget(new StatusBarWidget(*this));
}

StatusBar::~StatusBar()
{
    // Cuts the link before the panels are destroyed, so a late paint or click finds no owner. The
    // cast also yields null when there is no widget.
    if (auto* w = dynamic_cast<StatusBarWidget*>(Widget())) w->Detach();
}

// A string is taken as a key, even one such as "2"; other values go through CLng as an index.
// Index 1 gives 0, while 0 and PanelCount() + 1 give -1.
int StatusBar::Position(const Variant& keyOrIndex) const
{
    if (keyOrIndex.IsString()) {
        const auto& key = *keyOrIndex.Get<std::string>();
        for (size_t i = 0; i < panels_.size(); ++i) {
            // Several panels may have an empty key, so an empty one matches none of them.
            if (!key.empty() && panels_[i]->Key() == key) return static_cast<int>(i);
        }
        return -1;
    }
    const int32_t index = CLng(keyOrIndex);
    return index >= 1 && index <= PanelCount() ? index - 1 : -1;
}

StatusBarPanel* StatusBar::FindPanel(const Variant& keyOrIndex) const
{
    const int p = Position(keyOrIndex);
    return p < 0 ? nullptr : panels_[static_cast<size_t>(p)].get();
}

// The throwing counterpart of FindPanel; the error number tells an unknown key from an index out
// of range.
StatusBarPanel& StatusBar::Panel(const Variant& keyOrIndex) const
{
    if (StatusBarPanel* panel = FindPanel(keyOrIndex)) return *panel;
    if (keyOrIndex.IsString()) throw VbError(35601, Name(), "Element not found");
    throw VbError(35600, Name(), "Index out of bounds");
}

StatusBarPanel& StatusBar::AddPanel(int index, const std::string& key)
{
    // Both checks come before the insertion, so a refused call leaves the panels as they were.
    if (!key.empty() && FindPanel(Variant(key)))
        throw VbError(35602, Name(), "Key is not unique in collection");
    if (index < 0 || index > PanelCount() + 1) throw VbError(35600, Name(), "Index out of bounds");
    // Index 0 appends, and so does PanelCount() + 1: with three panels, 4 gives place 3, the end.
    // Index 1 inserts at the front.
    const size_t at = index == 0 ? panels_.size() : static_cast<size_t>(index - 1);
    auto it = panels_.insert(panels_.begin() + static_cast<std::ptrdiff_t>(at),
                             std::make_unique<StatusBarPanel>(*this, key));
    Layout();
    // Layout leaves the vector itself alone, so the iterator is still valid. The panel has its own
    // allocation, so the reference survives later insertions and ends only when the panel is
    // removed.
    return **it;
}

void StatusBar::RemovePanel(const Variant& keyOrIndex)
{
    const int p = Position(keyOrIndex);
    if (p < 0) throw VbError(keyOrIndex.IsString() ? 35601 : 35600, Name(), "Element not found");
    panels_.erase(panels_.begin() + p);
    Layout();
}

int StatusBar::IndexOf(const StatusBarPanel& panel) const
{
    // Compared by address, so a panel of another bar gives 0, which is not a valid index.
    for (size_t i = 0; i < panels_.size(); ++i) {
        if (panels_[i].get() == &panel) return static_cast<int>(i) + 1;
    }
    return 0;
}

Twips StatusBar::ContentWidth(const StatusBarPanel& panel) const
{
    // Padding on both sides and once more behind a picture: a picture 16 pixels wide gives 4 + 18
    // = 22 pixels, before the text is added.
    int px = 2 * kPadPx;
    if (!panel.Picture().isNull()) px += panel.Picture().width() + kPadPx;
    Twips width = PxToTwips(px);
    if (!panel.Text().empty()) width += TextWidth(panel.Text());
    return width;
}

void StatusBar::Layout()
{
    if (layingOut_) return;
    layingOut_ = true;
    // The first pass settles and sums all widths but those of the springs, whose share depends on
    // that sum. On a bar of 6000 twips with 2000 taken, two springs get 2000 each. Hidden panels
    // take no room.
    Twips fixed = 0;
    int springs = 0;
    for (const auto& p : panels_) {
        if (!p->Visible()) continue;
        if (p->AutoSize() == sbrSpring)
            ++springs;
        else if (p->AutoSize() == sbrContents)
            p->width_ = std::max(p->MinWidth(), ContentWidth(*p));
        if (p->AutoSize() != sbrSpring) fixed += p->width_;
    }
    // If the other panels need more than the bar has, the springs fall back to their MinWidth and
    // the row runs past the edge.
    const Twips leftOver = std::max<Twips>(0, Width() - fixed);
    Twips x = 0;
    for (const auto& p : panels_) {
        if (!p->Visible()) continue;
        // springs is at least 1 here, because the first pass counted this same panel.
        if (p->AutoSize() == sbrSpring)
            p->width_ = std::max(p->MinWidth(), leftOver / static_cast<Twips>(springs));
        p->left_ = x;
        x += p->width_;
    }
    layingOut_ = false;
    if (Widget()) Widget()->update();
}

StatusBarPanel* StatusBar::PanelAt(Twips x) const
{
    for (const auto& p : panels_) {
        // The left edge belongs to the panel and the right edge to the next one, so neighbours
        // never both match. The gap that Draw leaves counts to the panel before it.
        if (p->Visible() && x >= p->Left() && x < p->Left() + p->Width()) return p.get();
    }
    return nullptr;
}

void StatusBar::ClickAt(int xPixels)
{
    if (StatusBarPanel* panel = PanelAt(PxToTwips(xPixels))) PanelClick.Raise(*panel);
}

std::string StatusBar::ToolTipAt(int xPixels) const
{
    const StatusBarPanel* panel = PanelAt(PxToTwips(xPixels));
    return panel ? panel->ToolTipText() : std::string();
}

void StatusBar::Draw(QPainter& painter) const
{
    const QRect all = Widget()->rect();
    painter.fillRect(all, ToQColor(BackColor()));
    for (const auto& p : panels_) {
        if (!p->Visible()) continue;
        const int left = TwipsToPx(p->Left());
        // Converting the edge rather than the width keeps rounding errors from adding up along the
        // row.
        const int right = TwipsToPx(p->Left() + p->Width()) - kGapPx;
        const QRect r(left, 1, std::max(0, right - left), all.height() - 2);
        if (p->Bevel() != sbrNoBevel) {
            const QColor dark = ToQColor(vbButtonShadow);
            const QColor light = ToQColor(vb3DHighlight);
            const bool inset = p->Bevel() == sbrInset;
            // Light seems to fall from the upper left: a raised panel is light at top and left, an
            // inset one dark there.
            painter.setPen(inset ? dark : light);
            painter.drawLine(r.topLeft(), r.topRight());
            painter.drawLine(r.topLeft(), r.bottomLeft());
            painter.setPen(inset ? light : dark);
            painter.drawLine(r.bottomLeft(), r.bottomRight());
            painter.drawLine(r.topRight(), r.bottomRight());
        }
        // Long text is cut at the panel's edge; without save and restore the clip would still
        // apply to the next panel's bevel.
        painter.save();
        painter.setClipRect(r.adjusted(1, 1, -1, -1));
        int x = r.left() + kPadPx;
        if (!p->Picture().isNull()) {
            const QPixmap& pic = p->Picture();
            // A pixmap's size counts device pixels, so a height of 32 at ratio 2 takes 16 units
            // when drawn.
            const int h = static_cast<int>(pic.height() / pic.devicePixelRatio());
            painter.drawPixmap(x, r.top() + (r.height() - h) / 2, pic);
            x += static_cast<int>(pic.width() / pic.devicePixelRatio()) + kPadPx;
        }
        if (!p->Text().empty()) {
            painter.setPen(ToQColor(ForeColor()));
            painter.setFont(ToQFont(Font()));
            painter.drawText(QRect(x, r.top(), r.right() - x, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
                             PlainText(p->Text()));
        }
        painter.restore();
    }
}

void StatusBar::ApplyColors()
{
    if (Widget()) Widget()->update();
}

}  // namespace platform
