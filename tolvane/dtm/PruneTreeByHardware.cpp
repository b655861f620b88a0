#include "tolvane/dtm/PruneTreeByHardware.h"

#include <utility>

#include "platform/core/VbString.h"
#include "tolvane/dtm/DTMInformation.h"
#include "tolvane/dtm/VeltrumReadWriteIniFiles.h"

namespace tolvane {
namespace {

TreePruner& Pruner()
{
    static TreePruner pruner;
    return pruner;
}

}  // namespace

bool TreePruningSwitchedOn()
{
    const std::string value =
        VeltrumReadWriteIniFiles::ReadIniString(DtmIniPath(), "TreeView", "HideNonActiveTreeElements");
    return platform::UCase(value) == "TRUE";
}

const TreePruner* ActiveTreePruner()
{
    if (!TreePruningSwitchedOn()) return nullptr;
    const TreePruner& pruner = Pruner();
    return pruner ? &pruner : nullptr;
}

void PruneTreeByHardware(runtime::DTMContext& context, pugi::xml_document& tree)
{
    if (const TreePruner* pruner = ActiveTreePruner()) (*pruner)(context, tree);
}

void SetTreePruner(TreePruner pruner)
{
    Pruner() = std::move(pruner);
}

}  // namespace tolvane
