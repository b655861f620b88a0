/*
 * Keeps the content widget of a scroll area as large as the viewport, its visible children and a
 * set minimum demand. Viewport resizes and events of the children, caught by an event filter, lead
 * to FitContent, which does the resizing. RoomFor works out beforehand what viewport an extent
 * would leave, without changing anything.
 */
#include "platform/forms/ScrollView.h"

#include <QChildEvent>
#include <QEvent>
#include <QScrollBar>
#include <QStyle>

#include "platform/core/FlagGuard.h"

namespace platform {

ScrollView::ScrollView(QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    // FitContent sets the content's size; a resizable widget would be sized by QScrollArea as
    // well.
    setWidgetResizable(false);
    // Only the controls on it are tab stops; the wheel and the bars still scroll it.
    setFocusPolicy(Qt::NoFocus);
    // The content is placed by FitContent; the area's own background stays the parent's.
    viewport()->setAutoFillBackground(false);
    auto* content = new QWidget;
    setWidget(content);
    // setWidget switches the background filling on, so this has to come after it.
    content->setAutoFillBackground(false);
    content->installEventFilter(this);
    SetScrollable(true);
}

void ScrollView::SetScrollable(bool scrollable)
{
    scrollable_ = scrollable;
    const Qt::ScrollBarPolicy policy = scrollable ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
    // With the bars hidden, content left scrolled away would have no bar to bring it back, so both
    // go to the origin.
    if (!scrollable) {
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(0);
    }
    FitContent();
}

void ScrollView::SetMinimumContentSize(const QSize& size)
{
    minimum_ = size;
    FitContent();
}

QSize ScrollView::ChildrenExtent() const
{
    // A null rectangle adds nothing to a union, and its right() is -1, so no visible children
    // gives 0 by 0. A child at x 10 with width 20 has right() 29 and gives 30, which counts the
    // space before it.
    QRect extent;
    for (QObject* child : widget()->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && !w->isHidden()) extent |= w->geometry();
    }
    return {std::max(0, extent.right() + 1), std::max(0, extent.bottom() + 1)};
}

QSize ScrollView::RoomFor(const QSize& extent) const
{
    const QSize whole = size();
    if (!scrollable_) return whole;
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // A bar for one direction takes room from the other. With a view of 100 by 100, bars of 15 and
    // an extent of 90 by 120, the height needs the vertical bar, the 85 left are too narrow for
    // 90, and the result is 85 by 85. The last test covers the opposite case.
    bool vertical = extent.height() > whole.height();
    const bool horizontal = extent.width() > whole.width() - (vertical ? bar : 0);
    if (horizontal && !vertical) vertical = extent.height() > whole.height() - bar;
    return {whole.width() - (vertical ? bar : 0), whole.height() - (horizontal ? bar : 0)};
}

void ScrollView::FitContent()
{
    // Resizing the content can show or hide a bar, which resizes the viewport and leads back here;
    // fitting_ ends that circle.
    if (fitting_ || !widget()) return;
    const FlagGuard guard(fitting_);
    const QSize room = viewport()->size();
    const QSize size = scrollable_ ? room.expandedTo(ChildrenExtent()).expandedTo(minimum_) : room;
    if (widget()->size() != size) widget()->resize(size);
}

bool ScrollView::viewportEvent(QEvent* event)
{
    const bool handled = QScrollArea::viewportEvent(event);
    if (event->type() == QEvent::Resize) {
        if (onViewportResized) onViewportResized(viewport()->size());
        FitContent();
    }
    return handled;
}

bool ScrollView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == widget()) {
        // Moves, resizes, shows and hides are delivered to the child itself, so each added widget
        // needs this filter too.
        if (event->type() == QEvent::ChildAdded) {
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
                child->installEventFilter(this);
        }
        if (event->type() == QEvent::ChildRemoved) FitContent();
    } else {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
                FitContent();
                break;
            default:
                break;
        }
    }
    return QScrollArea::eventFilter(watched, event);
}

}  // namespace platform
