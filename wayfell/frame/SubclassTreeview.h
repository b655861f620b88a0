#pragma once
// Tree-view item routines over the messages of the tree control's window (its drawing area): items
// are the control's item handles, 0 for none. A window that is gone answers 0 or False.
#include <cstdint>

#include "wayfell/frame/WindowMessages.h"

class QWidget;

namespace platform {
class Node;
class TreeView;
}  // namespace platform

namespace wayfell::SubclassTreeview {

// TVM_GETNEXTITEM with the relation flag (TVGN_*) and the item.
intptr_t GetNextTreeItem(QWidget* hWnd, intptr_t item, int32_t flag);
intptr_t GetRootTreeItem(QWidget* hWnd);
intptr_t GetNextSiblingTreeItem(QWidget* hWnd, intptr_t item);
intptr_t GetChildTreeItem(QWidget* hWnd, intptr_t item);
// TVM_GETITEMRECT: the item's text part (textOnly) or whole line in client pixels; False when the
// item is hidden under a collapsed parent or is no item of the window.
bool GetTreeItemRect(QWidget* hWnd, intptr_t item, RECT& rect, bool textOnly);
// TVM_SETITEMA; True when the control took the record.
bool SetTreeItem(QWidget* hWnd, TVITEM& item);
// The state bits of a state picture: index × 4096.
int32_t StateImageBits(int32_t index);
// Sets the item's state picture; index 0 clears it.
bool SetTreeItemStateImage(QWidget* hWnd, intptr_t item, int32_t index);

// 1-based: the nodes reached by following Previous from the node, itself included.
int16_t GetSiblingPosition(const platform::Node& node);
// The item that shows the node, found by its sibling positions from the root item down; 0 when the
// window has no root item.
intptr_t GetNodeItemHandle(QWidget* hWnd, const platform::Node& node);
void SetNodeStateImage(QWidget* hWnd, const platform::Node& node, int32_t index);
// Removes every node, a collapsed root (with its subtree) at a time.
void RemoveAllNodes(platform::TreeView& tree);

}  // namespace wayfell::SubclassTreeview
