#include "platform/core/ClassRegistry.h"
#include "tolvane/methods/Calib_EF_electr_factor.h"
#include "tolvane/methods/Calib_Zero.h"
#include "tolvane/methods/ctlExample3.h"
#include "tolvane/methods/method_zeropoint_cal.h"
#include "tolvane/pagehost/TolvaneUiClasses.h"

namespace tolvane {
namespace {

template <class Page>
void Register()
{
    platform::ClassRegistry::Global().Register(Page::kProgId, *platform::Guid::Parse(Page::kClsid),
                                               [] { return Page::Make(); });
}

}  // namespace

void registerMethodClasses()
{
    Register<ctlExample3>();
    Register<Calib_EF_electr_factor>();
    Register<Calib_Zero>();
    Register<method_zeropoint_cal>();
}

}  // namespace tolvane
