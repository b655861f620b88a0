#include "platform/core/ClassRegistry.h"
#include "tolvane/pagehost/TolvaneUiClasses.h"
#include "tolvane/widgets/ctlHeadline.h"
#include "tolvane/widgets/ctlOrientationArea.h"
#include "tolvane/widgets/ctlReadWrite.h"
#include "tolvane/widgets/ctlSeparator.h"

namespace tolvane {

namespace {

template <typename T>
void Register()
{
    platform::ClassRegistry::Global().Register(T::kProgId, *platform::Guid::Parse(T::kClsid),
                                               [] { return T::Make(); });
}

}  // namespace

// The step bar, its button and the scale are placed on the library's own forms only.
void registerWidgetClasses()
{
    Register<ctlOrientationArea>();
    Register<ctlSeparator>();
    Register<ctlHeadline>();
    Register<ctlReadWrite>();
}

}  // namespace tolvane
