#include "wayfell/frame/SubclassTreeview.h"

#include "platform/forms/TreeView.h"

namespace wayfell::SubclassTreeview {

int16_t GetSiblingPosition(const platform::Node& node)
{
    int16_t position = 1;
    for (const platform::Node* n = node.Previous(); n; n = n->Previous()) ++position;
    return position;
}

void RemoveAllNodes(platform::TreeView& tree)
{
    while (tree.Count() > 0) {
        platform::Node* root = tree.Nodes().front();
        while (root->Parent()) root = root->Parent();
        root->SetExpanded(false);
        tree.Remove(*root);
    }
}

}  // namespace wayfell::SubclassTreeview
