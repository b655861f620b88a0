#include "platform/core/ClassRegistry.h"
#include "tolvane/pagehost/TolvaneUiClasses.h"
#include "tolvane/widgets/ctlReadWrite.h"

namespace tolvane {

void registerWidgetClasses()
{
    platform::ClassRegistry::Global().Register(ctlReadWrite::kProgId,
                                               *platform::Guid::Parse(ctlReadWrite::kClsid),
                                               [] { return ctlReadWrite::Make(); });
}

}  // namespace tolvane
