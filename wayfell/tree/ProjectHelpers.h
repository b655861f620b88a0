#pragma once
// Tree XML into the navigation tree: the key check and the merge that keeps the nodes that stay.
// Also the window helper the toolbar repaints with.
#include <set>
#include <string>
#include <string_view>

#include <pugixml.hpp>

class QWidget;

namespace platform {
class TreeView;
class Node;
}  // namespace platform

namespace wayfell::ProjectHelpers {

// Depth first in document order over the elements below `parent`: the first key met a second time,
// or the empty text. Elements without a key take no part.
std::string CollectTreeKeys(const pugi::xml_node& parent, std::set<std::string>& keys);
// True when every key below `treeview` is unique; else False after the message naming the key.
bool CheckUniqueTreeKeys(const pugi::xml_node& treeview);

// What a merge reports. The flags are only ever set; the caller clears them.
struct MergeResult {
    bool changed = false;               // a node added, removed, moved, hidden or (un)locked
    bool watchedBranchChanged = false;  // such a change at or below the watched node, or it is gone
};

// Merges a tree XML text into `tree`. False, with the tree untouched, for an empty text, a text that
// does not load (after the parse-error message) or a repeated key (after its message). Raises VbError
// when the document element is not "treeview".
bool ApplyTreeStructureXml(std::string_view text, platform::TreeView& tree, bool expandNew,
                           MergeResult& result, const std::string& watchedKey);

// The merge of one XML level below the node `parentKey` (empty: the top level).
struct MergeLevel {
    bool expandNew = false;
    const std::string& watchedKey;
    bool parentInWatchedBranch = false;
    std::string parentKey;
};
void MergeTreeStructure(platform::TreeView& tree, const pugi::xml_node& elementParent,
                        const MergeLevel& level, MergeResult& result, bool& watchedFound);

// The merge sets node images from "iconState" only while this is on; one setting for the process.
bool NodesStateEnabled();
void SetNodesStateEnabled(bool enabled);

// Repaints the whole client area of the window.
void InvalidateWindow(QWidget* window);

}  // namespace wayfell::ProjectHelpers
