#pragma once
// Hiding the navigation nodes that do not apply to the device in hand: the pages of modules that are
// not fitted, of counter and HART settings not chosen, the service pages until the service access code
// is entered and some pages for users of a low level. Runs only while Resources/DTM.ini [TreeView]
// HideNonActiveTreeElements, upper-cased, is "TRUE"; otherwise only the service pages are hidden
// (without the service access code), so that no setting of DTM.ini opens them.
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace runtime {
class DTMContext;
}

namespace tolvane {

// Reads the switch on every call; changes the document in place.
void PruneTreeByHardware(runtime::DTMContext& context, pugi::xml_document& tree);
// The rules alone, whatever the switch says.
void PruneTree(runtime::DTMContext& context, pugi::xml_document& tree);
// Hides the service nodes unless the service access code has been entered.
void HideServiceNodesWithoutCode(runtime::DTMContext& context, pugi::xml_document& tree);
bool TreePruningSwitchedOn();

// Why the rules hide a node of the tree, or a node above it.
enum class NodeHiddenBy { Nothing, Hardware, ServiceCode, UserLevel };
// The first reason that applies to the node with `key` of `tree` (the stored tree) or to a node above it.
NodeHiddenBy WhyNodeHidden(runtime::DTMContext& context, const pugi::xml_document& tree,
                           std::string_view key);

// Sets invisibleStatus of each node found by key to true, in the order given; unknown keys are passed over.
void SetNodesInvisible(const std::vector<std::string_view>& keys, pugi::xml_document& tree);

// Whether the entered code equals the service access code of DTM.ini ([TreeView] ServiceAccessCode).
// Without a configured code no entry grants access.
bool ServiceAccessGranted(const std::string& entered);

}  // namespace tolvane
