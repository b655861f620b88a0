#pragma once
// Tree routines the navigation tree shares: a node's place among its siblings and emptying a tree.
#include <cstdint>

namespace platform {
class Node;
class TreeView;
}  // namespace platform

namespace wayfell::SubclassTreeview {

// 1-based: the nodes reached by following Previous from the node, itself included.
int16_t GetSiblingPosition(const platform::Node& node);
// Removes every node, a collapsed root (with its subtree) at a time.
void RemoveAllNodes(platform::TreeView& tree);

}  // namespace wayfell::SubclassTreeview
