#include "tolvane/pagehost/TolvaneUiClasses.h"

#include "platform/core/ClassRegistry.h"
#include "platform/core/Guid.h"
#include "tolvane/pagehost/ctlMonitor.h"

namespace tolvane {

void registerPageHostClasses()
{
    platform::ClassRegistry::Global().Register(
        ctlMonitor::kProgId, *platform::Guid::Parse(ctlMonitor::kClsid), [] { return ctlMonitor::Make(); });
}

}  // namespace tolvane
