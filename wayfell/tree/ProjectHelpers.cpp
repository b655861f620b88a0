/*
 * Brings a tree view into line with a tree described in XML, changing nodes in place instead of
 * rebuilding the tree. The text is parsed and its keys checked first; then every node is marked
 * unused, a recursive merge updates, adds or removes nodes and marks those it keeps, and a final
 * sweep deletes what is still unmarked. The marks live in each node's tag string, so this order
 * matters. Along the way the result records whether anything changed and whether the branch under
 * a watched key was affected.
 */
#include "wayfell/tree/ProjectHelpers.h"

#include <QWidget>

#include "platform/core/Services.h"
#include "platform/core/TreeXml.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/forms/TreeView.h"
#include "wayfell/frame/NavHelpers.h"

namespace wayfell::ProjectHelpers {
namespace {

using platform::Node;
using platform::TreeView;
using platform::Variant;

// Shared by all trees: while it is false, merges leave node images alone.
bool nodesStateEnabled = false;

// A missing attribute and a text that does not convert both give the fallback, so bad XML values
// never stop a merge.
bool ReadBool(const pugi::xml_node& e, const char* name, bool fallback)
{
    const pugi::xml_attribute a = e.attribute(name);
    if (!a) return fallback;
    try {
        return platform::CBool(Variant(std::string(a.value())));
    } catch (const std::exception&) {
        return fallback;
    }
}

int16_t ReadInt(const pugi::xml_node& e, const char* name, int16_t fallback)
{
    const pugi::xml_attribute a = e.attribute(name);
    if (!a) return fallback;
    try {
        return platform::CInt(Variant(std::string(a.value())));
    } catch (const std::exception&) {
        return fallback;
    }
}

// Tags hold booleans as these words, which TagIsTrue converts back.
const char* BoolText(bool value)
{
    return value ? "True" : "False";
}

// The attributes of one tree XML element with their defaults.
struct NodeAttributes {
    explicit NodeAttributes(const pugi::xml_node& e)
        : key(e.attribute("key").value()),
          caption(e.attribute("caption").value()),
          ctl(e.attribute("ctl").value()),
          functionId(e.attribute("functionId").value()),
          showFlag(e.attribute("showFlag").value()),
          enabledFlag(e.attribute("enabledFlag").value()),
          navViewVisibleFlag(ReadInt(e, "navViewVisibleFlag", 1)),
          lockedStatus(ReadBool(e, "lockedStatus", false)),
          invisibleStatus(ReadBool(e, "invisibleStatus", false)),
          actionMode(e.attribute("actionMode").value()),
          dataSource(e.attribute("dataSource").value()),
          directMode(ReadBool(e, "directMode", false)),
          iconState(e.attribute("iconState").value()),
          navViewEnabled(ReadInt(e, "navViewEnabled", 1))
    {
    }

    // Built from an empty string, so entries a node's old tag held beyond these are dropped.
    // usedFlag is written as True here, which is what saves a merged node from Sweep.
    // invisibleStatus is left out because an invisible element never gets a node.
    std::string TagList() const
    {
        std::string tag;
        const std::pair<const char*, std::string> entries[] = {
            {"key", key},
            {"caption", caption},
            {"ctl", ctl},
            {"functionId", functionId},
            {"showFlag", showFlag},
            {"enabledFlag", enabledFlag},
            {"navViewVisibleFlag", std::to_string(navViewVisibleFlag)},
            {"lockedStatus", BoolText(lockedStatus)},
            {"usedFlag", "True"},
            {"actionMode", actionMode},
            {"dataSource", dataSource},
            {"directMode", BoolText(directMode)},
            {"iconState", iconState},
            {"navViewEnabled", std::to_string(navViewEnabled)},
        };
        for (const auto& [name, value] : entries) NavHelpers::SetTagValue(tag, name, value);
        return tag;
    }

    std::string key, caption, ctl, functionId, showFlag, enabledFlag;
    int16_t navViewVisibleFlag;
    bool lockedStatus, invisibleStatus;
    std::string actionMode, dataSource;
    bool directMode;
    std::string iconState;
    int16_t navViewEnabled;
};

// An absent entry or one that does not convert counts as false.
bool TagIsTrue(const Node& node, const char* name)
{
    const auto value = NavHelpers::GetTagValue(node.Tag(), name);
    if (!value) return false;
    try {
        return platform::CBool(Variant(*value));
    } catch (const std::exception&) {
        return false;
    }
}

// Looks only above the node, never at the node itself, and compares the key stored in each tag.
bool HasAncestorKey(const Node& node, const std::string& key)
{
    for (const Node* p = node.Parent(); p; p = p->Parent()) {
        if (NavHelpers::GetTagValue(p->Tag(), "key").value_or("") == key) return true;
    }
    return false;
}

// Sets flags only; no number is kept.
void Count(MergeResult& result, bool inBranch)
{
    result.changed = true;
    if (inBranch) result.watchedBranchChanged = true;
}

void SetStateImage(Node& node, const std::string& iconState)
{
    try {
        node.SetImage(iconState.empty() ? Variant() : Variant(iconState));
    } catch (const std::exception&) {
        // an image key the image list does not have leaves the node's image
    }
}

// A sibling to insert before takes precedence; without one the node goes under the parent, or to
// the top level when there is no parent either.
Node* AddNode(TreeView& tree, Node* parent, Node* before, const NodeAttributes& a)
{
    if (before) return &tree.Add(before, platform::tvwPrevious, a.key, a.caption);
    if (parent) return &tree.Add(parent, platform::tvwChild, a.key, a.caption);
    return &tree.Add(a.key, a.caption);
}

// Removes the nodes the merge did not mark as used, counting each as a change.
void Sweep(TreeView& tree, MergeResult& result, const std::string& watchedKey)
{
    // Positions start at 1. After a removal the index stays put, because the following node moves
    // into the freed position, and Count is read again since a node's children go with it.
    int i = 1;
    while (i <= tree.Count()) {
        Node& node = tree.Item(Variant(i));
        if (TagIsTrue(node, "usedFlag")) {
            ++i;
            continue;
        }
        result.changed = true;
        // The ancestors have to be read before Remove, while the node still exists.
        if (!watchedKey.empty() && HasAncestorKey(node, watchedKey)) result.watchedBranchChanged = true;
        tree.Remove(node);
    }
}

}  // namespace

bool NodesStateEnabled()
{
    return nodesStateEnabled;
}

void SetNodesStateEnabled(bool enabled)
{
    nodesStateEnabled = enabled;
}

// Returns the first key met twice, or an empty string when there is none. One set serves all
// levels, so a key may not recur even in different branches. Elements without a key are skipped
// with their subtree, just as the merge skips them.
std::string CollectTreeKeys(const pugi::xml_node& parent, std::set<std::string>& keys)
{
    for (const pugi::xml_node e : parent.children()) {
        if (e.type() != pugi::node_element) continue;
        const std::string key = e.attribute("key").value();
        if (key.empty()) continue;
        if (!keys.insert(key).second) return key;
        std::string repeated = CollectTreeKeys(e, keys);
        if (!repeated.empty()) return repeated;
    }
    return {};
}

bool CheckUniqueTreeKeys(const pugi::xml_node& treeview)
{
    std::set<std::string> keys;
    const std::string repeated = CollectTreeKeys(treeview, keys);
    if (repeated.empty()) return true;
    platform::Services::Current().MessageBox().Show("Wayfell: XMLTreeView - key is not unique: " + repeated,
                                                    platform::vbOKOnly);
    return false;
}

// Merges one level of elements into the children of one node and recurses for the levels below.
// insertBefore is the sibling that should follow the next new node: with children A and C and
// elements A, B, C, it points at C after A, so B lands between them.
void MergeTreeStructure(TreeView& tree, const pugi::xml_node& elementParent, const MergeLevel& level,
                        MergeResult& result, bool& watchedFound)
{
    Node* parent = level.parentKey.empty() ? nullptr : tree.Find(Variant(level.parentKey));
    Node* insertBefore = nullptr;
    if (parent)
        insertBefore = parent->Child();
    else if (level.parentKey.empty() && !tree.Roots().empty())
        insertBefore = tree.Roots().front();

    for (const pugi::xml_node e : elementParent.children()) {
        if (e.type() != pugi::node_element) continue;
        const NodeAttributes a(e);
        if (a.key.empty()) continue;  // no key to find or add the node by: skipped with its subtree
        Node* existing = tree.Find(Variant(a.key));
        // True for the watched node and everything beneath it, the latter through the flag handed
        // down by the recursion.
        const bool inBranch =
            !level.watchedKey.empty() && (level.parentInWatchedBranch || a.key == level.watchedKey);
        if (existing && a.key == level.watchedKey) watchedFound = true;

        // A node sitting under another parent is removed and then added anew here, so it does not
        // keep its expanded state.
        if (existing && (existing->Parent() != parent || a.invisibleStatus)) {
            Count(result, inBranch);
            // insertBefore may be the very node about to be removed, so it moves on to the next
            // sibling first.
            if (existing->Parent() == parent) insertBefore = existing->Next();
            tree.Remove(*existing);
            existing = nullptr;
        }
        // Must run before SetTag below overwrites the old lockedStatus. A changed caption or icon
        // is applied but not counted as a change.
        if (existing && TagIsTrue(*existing, "lockedStatus") != a.lockedStatus) Count(result, inBranch);
        if (a.invisibleStatus) continue;

        Node* node = existing;
        if (node) {
            node->SetText(a.caption);
        } else {
            Count(result, inBranch);
            node = AddNode(tree, parent, insertBefore, a);
            node->SetExpanded(level.expandNew);
        }
        if (NodesStateEnabled()) SetStateImage(*node, a.iconState);
        insertBefore = node->Next();
        node->SetTag(a.TagList());
        // Children the node still has in the tree stay unmarked here and fall to Sweep.
        if (!e.first_child()) continue;
        MergeTreeStructure(tree, e, {level.expandNew, level.watchedKey, inBranch, a.key}, result,
                           watchedFound);
        // The nested merge may have moved the insertion point away (and freed it): look both nodes up
        // again and go on before whatever follows this node now.
        if (!level.parentKey.empty()) {
            parent = tree.Find(Variant(level.parentKey));
            // Without the parent there is nowhere left to put this level's remaining elements.
            if (!parent) return;
        }
        node = tree.Find(Variant(a.key));
        // Null makes the next new node go in at the end of this level.
        insertBefore = node && node->Parent() == parent ? node->Next() : nullptr;
    }
}

// Returns false with the tree untouched when the text is empty, does not parse or repeats a key; a
// root element other than treeview throws.
bool ApplyTreeStructureXml(std::string_view text, TreeView& tree, bool expandNew, MergeResult& result,
                           const std::string& watchedKey)
{
    if (text.empty()) return false;
    pugi::xml_document doc;
    platform::TreeXml::XmlLoadState state;
    if (!platform::TreeXml::LoadXmlText(doc, text, state)) {
        platform::Services::Current().MessageBox().Show(platform::TreeXml::XmlParseErrorText(&state),
                                                        platform::vbOKOnly);
        return false;
    }
    const pugi::xml_node treeview = doc.document_element();
    if (std::string_view(treeview.name()) != "treeview")
        throw platform::VbError(91, "Wayfell.ApplyTreeStructureXml",
                                "Object variable or With block variable not set");
    if (!CheckUniqueTreeKeys(treeview)) return false;

    // Clears the marks of the previous merge, which left True on every node it kept.
    for (Node* node : tree.Nodes()) {
        std::string tag = node->Tag();
        NavHelpers::SetTagValue(tag, "usedFlag", "False");
        node->SetTag(tag);
    }
    bool watchedFound = false;
    MergeTreeStructure(tree, treeview, {expandNew, watchedKey, false, {}}, result, watchedFound);
    // The watched node was not both in the tree and in the XML, so its branch counts as changed.
    // An empty watchedKey matches no element and ends here too.
    if (!watchedFound) result.watchedBranchChanged = true;
    Sweep(tree, result, watchedKey);
    return true;
}

// Only schedules a repaint, which Qt carries out once control returns to the event loop.
void InvalidateWindow(QWidget* window)
{
    if (window) window->update();
}

}  // namespace wayfell::ProjectHelpers
