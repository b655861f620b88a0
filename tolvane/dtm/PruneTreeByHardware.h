#pragma once
// Hiding the navigation nodes that do not apply to the device in hand. Runs only while
// Resources/DTM.ini [TreeView] HideNonActiveTreeElements, upper-cased, is "TRUE"; otherwise the
// document is left as it is. The page host installs the rules themselves (SetTreePruner); until it
// does, a switched-on pruning changes nothing either.
#include <functional>

#include <pugixml.hpp>

namespace runtime {
class DTMContext;
}

namespace tolvane {

using TreePruner = std::function<void(runtime::DTMContext& context, pugi::xml_document& tree)>;

void PruneTreeByHardware(runtime::DTMContext& context, pugi::xml_document& tree);
// The rules PruneTreeByHardware would run now, or nullptr when it would leave the tree as it is.
const TreePruner* ActiveTreePruner();

// The rules to run when pruning is switched on; an empty function removes them.
void SetTreePruner(TreePruner pruner);
bool TreePruningSwitchedOn();

}  // namespace tolvane
