#include "platform/core/ClassRegistry.h"
#include "tolvane/pagehost/TolvaneUiClasses.h"
#include "tolvane/pagehost/ctlNavGUIControlsMan.h"
#include "tolvane/pagehost/ctlNavigContainer.h"

namespace tolvane {

void registerPageHostClasses()
{
    auto& registry = platform::ClassRegistry::Global();
    registry.Register(ctlNavigContainer::kProgId, *platform::Guid::Parse(ctlNavigContainer::kClsid),
                      [] { return ctlNavigContainer::Make(); });
    registry.Register(ctlNavGUIControlsMan::kProgId, *platform::Guid::Parse(ctlNavGUIControlsMan::kClsid),
                      [] { return std::static_pointer_cast<platform::ComObject>(ctlNavGUIControlsMan::Create()); });
}

}  // namespace tolvane
