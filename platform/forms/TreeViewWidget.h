#pragma once
// The widget of a TreeView: draws the tree lines, plus/minus buttons and state pictures its style
// asks for left of each node, and answers the tree-view messages sent to its drawing area.
#include <QTreeWidget>

namespace platform {

class Node;
class TreeView;

class TreeViewWidget : public QTreeWidget {
public:
    explicit TreeViewWidget(TreeView& owner);

protected:
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;
    bool viewportEvent(QEvent* event) override;
    // A node the keyboard moves the selection to is clicked, as on the common control.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void DrawOwnColumn(QPainter& painter, const QRect& column, const Node& node, bool expanded) const;

    TreeView& owner_;
};

}  // namespace platform
