/*
 * Paints the branch area left of each row and passes the widget's events on to the owning
 * TreeView. Painting asks the owner for the row's Node, draws that node's own column, then climbs
 * the parent chain one column further left per ancestor. A window message is answered on the spot
 * through the event's result field, and a key press that moves the current item raises the owner's
 * NodeClick.
 */
#include "platform/forms/TreeViewWidget.h"

#include <QKeyEvent>
#include <QPainter>

#include "platform/forms/TreeView.h"
#include "platform/forms/WindowMessage.h"

namespace platform {

namespace {

const QColor kLineColour(128, 128, 128);
const QColor kMarkColour(64, 64, 64);
constexpr int kButtonHalf = 4;

QPen DottedPen()
{
    // Width 0 makes a cosmetic pen, one pixel wide whatever the painter's transform.
    QPen pen(kLineColour, 0);
    pen.setDashPattern({1.0, 1.0});
    return pen;
}

}  // namespace

TreeViewWidget::TreeViewWidget(TreeView& owner) : owner_(owner)
{
    setHeaderHidden(true);
    setColumnCount(1);
    // Every row is as high as the first: no row is measured again when a large tree lays out.
    setUniformRowHeights(true);
}

// `rect` holds one indentation column per level left of the node; the node's own is the rightmost.
void TreeViewWidget::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    const Node* node = owner_.NodeOf(itemFromIndex(index));
    const int indent = indentation();
    if (!node || indent <= 0 || rect.width() < indent) return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    // QRect::right() is left + width - 1, hence the + 1: a rect from 0, 60 wide, with an indent of
    // 20 gives a column starting at 40.
    QRect column(rect.right() + 1 - indent, rect.top(), indent, rect.height());
    DrawOwnColumn(*painter, column, *node, isExpanded(index));
    if (owner_.HasLines()) {
        painter->setPen(DottedPen());
        // An ancestor's line runs on past this row while the ancestor has a sibling below it.
        for (const Node* a = node->Parent(); a; a = a->Parent()) {
            column.translate(-indent, 0);
            if (column.left() < rect.left()) break;
            if (a->Next())
                painter->drawLine(column.center().x(), column.top(), column.center().x(), column.bottom());
        }
    }
    painter->restore();
}

void TreeViewWidget::DrawOwnColumn(QPainter& painter, const QRect& column, const Node& node,
                                   bool expanded) const
{
    const int x = column.center().x();
    const int y = column.center().y();
    if (owner_.HasLines()) {
        painter.setPen(DottedPen());
        painter.drawLine(x, y, column.right(), y);
        // The first root has nothing above it, so its line starts at the row's centre; a last
        // sibling's line ends there.
        const int top = node.Previous() || node.Parent() ? column.top() : y;
        const int bottom = node.Next() ? column.bottom() : y;
        painter.drawLine(x, top, x, bottom);
    }
    if (owner_.HasButtons() && node.Children() > 0) {
        // A one-pixel outline covers one pixel more than the rectangle's size, so 8 draws 9
        // pixels, from x - 4 to x + 4, with the mark exactly in the middle.
        const QRect box(x - kButtonHalf, y - kButtonHalf, 2 * kButtonHalf, 2 * kButtonHalf);
        painter.setPen(QPen(kLineColour, 0));
        painter.setBrush(palette().base());
        painter.drawRect(box);
        painter.setPen(QPen(kMarkColour, 0));
        painter.drawLine(x - kButtonHalf + 2, y, x + kButtonHalf - 2, y);
        // The upright stroke makes the minus a plus.
        if (!expanded) painter.drawLine(x, y - kButtonHalf + 2, x, y + kButtonHalf - 2);
    } else if (node.StateImage() == 1) {
        // The custom expand button: a small triangle pointing right while closed, down while open.
        const QPolygon mark = expanded
                                  ? QPolygon({QPoint(x - 4, y - 2), QPoint(x + 4, y - 2), QPoint(x, y + 2)})
                                  : QPolygon({QPoint(x - 2, y - 4), QPoint(x - 2, y + 4), QPoint(x + 2, y)});
        painter.setPen(Qt::NoPen);
        painter.setBrush(kMarkColour);
        painter.drawPolygon(mark);
    }
}

bool TreeViewWidget::viewportEvent(QEvent* event)
{
    if (event->type() == WindowMessageEvent::EventType()) {
        auto* message = static_cast<WindowMessageEvent*>(event);
        // The sender reads result after delivery, so it must be set before returning; true keeps
        // Qt from handling the event further.
        message->result = owner_.WindowMessage(message->message, message->wParam, message->lParam);
        return true;
    }
    return QTreeWidget::viewportEvent(event);
}

void TreeViewWidget::keyPressEvent(QKeyEvent* event)
{
    // The old item is only compared by address once the base class has handled the key. Keys that
    // leave the current item alone raise no click.
    const QTreeWidgetItem* before = currentItem();
    QTreeWidget::keyPressEvent(event);
    QTreeWidgetItem* now = currentItem();
    if (!now || now == before) return;
    if (Node* node = owner_.NodeOf(now)) owner_.NodeClick.Raise(*node);
}

}  // namespace platform
