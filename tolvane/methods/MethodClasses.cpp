#include "platform/core/ClassRegistry.h"
#include "tolvane/methods/ctlExample3.h"
#include "tolvane/pagehost/TolvaneUiClasses.h"

namespace tolvane {

void registerMethodClasses()
{
    platform::ClassRegistry::Global().Register(ctlExample3::kProgId,
                                               *platform::Guid::Parse(ctlExample3::kClsid),
                                               [] { return ctlExample3::Make(); });
}

}  // namespace tolvane
