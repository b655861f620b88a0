/*
 * Drives a tree control with window messages and links the control's item handles to the
 * platform's Node objects. Handles are not stored: GetNodeItemHandle finds one by retracing the
 * node's sibling positions from the root, so both trees must have the same order.
 */
#include "wayfell/frame/SubclassTreeview.h"

#include <vector>

#include "platform/forms/TreeView.h"
#include "wayfell/frame/SubclassHelpers.h"

namespace wayfell::SubclassTreeview {

intptr_t GetNextTreeItem(QWidget* hWnd, intptr_t item, int32_t flag)
{
    // The flag travels as wParam and the item as lParam, the reverse of the parameter order here.
    return SubclassHelpers::SendMessage(hWnd, TVM_GETNEXTITEM, flag, item);
}

intptr_t GetRootTreeItem(QWidget* hWnd)
{
    return GetNextTreeItem(hWnd, 0, TVGN_ROOT);
}

intptr_t GetNextSiblingTreeItem(QWidget* hWnd, intptr_t item)
{
    return GetNextTreeItem(hWnd, item, TVGN_NEXT);
}

intptr_t GetChildTreeItem(QWidget* hWnd, intptr_t item)
{
    return GetNextTreeItem(hWnd, item, TVGN_CHILD);
}

bool GetTreeItemRect(QWidget* hWnd, intptr_t item, RECT& rect, bool textOnly)
{
    // The message takes the item handle in the first field of the rectangle it fills, so `rect` is
    // both input and output.
    rect.left = static_cast<int32_t>(item);
    return SubclassHelpers::SendMessage(hWnd, TVM_GETITEMRECT, textOnly ? 1 : 0,
                                        reinterpret_cast<intptr_t>(&rect)) != 0;
}

bool SetTreeItem(QWidget* hWnd, TVITEM& item)
{
    return SubclassHelpers::SendMessage(hWnd, TVM_SETITEMA, 0, reinterpret_cast<intptr_t>(&item)) != 0;
}

int32_t StateImageBits(int32_t index)
{
    // Shifts as unsigned to stay clear of signed overflow; index 2 gives 8192.
    return static_cast<int32_t>(static_cast<uint32_t>(index) << 12);
}

bool SetTreeItemStateImage(QWidget* hWnd, intptr_t item, int32_t index)
{
    TVITEM record;
    record.mask = TVIF_STATE;
    record.hItem = item;
    record.state = static_cast<uint32_t>(StateImageBits(index));
    // Limits the change to bit 12 and above, so the lower state bits of the item stay as they are.
    record.stateMask = 0xFFFFF000u;
    return SetTreeItem(hWnd, record);
}

int16_t GetSiblingPosition(const platform::Node& node)
{
    int16_t position = 1;
    for (const platform::Node* n = node.Previous(); n; n = n->Previous()) ++position;
    return position;
}

// For the second child of the third top-level node the positions are {2, 3}: from the root two
// steps to the next sibling, down to the first child, then one more step.
intptr_t GetNodeItemHandle(QWidget* hWnd, const platform::Node& node)
{
    std::vector<int16_t> positions;  // the node's own first, its top-level ancestor's last
    for (const platform::Node* n = &node; n; n = n->Parent()) positions.push_back(GetSiblingPosition(*n));
    intptr_t item = GetRootTreeItem(hWnd);
    if (item == 0) return 0;
    for (size_t k = positions.size(); k >= 1; --k) {
        for (int16_t step = 1; step < positions[k - 1]; ++step) item = GetNextSiblingTreeItem(hWnd, item);
        if (k > 1) item = GetChildTreeItem(hWnd, item);
    }
    return item;
}

void SetNodeStateImage(QWidget* hWnd, const platform::Node& node, int32_t index)
{
    if (const intptr_t item = GetNodeItemHandle(hWnd, node)) SetTreeItemStateImage(hWnd, item, index);
}

void RemoveAllNodes(platform::TreeView& tree)
{
    while (tree.Count() > 0) {
        // Item 1 is fetched anew after each removal and may be a child, hence the climb to its
        // top-level node.
        platform::Node* root = &tree.Item(platform::Variant(int32_t{1}));
        while (root->Parent()) root = root->Parent();
        root->SetExpanded(false);
        tree.Remove(*root);
    }
}

}  // namespace wayfell::SubclassTreeview
