#include "platform/core/ClassRegistry.h"
#include "tolvane/methods/Calib_Coil_Temp.h"
#include "tolvane/methods/Calib_Curr_out.h"
#include "tolvane/methods/Trim_Curr_Out.h"
#include "tolvane/methods/ctlExample3.h"
#include "tolvane/pagehost/TolvaneUiClasses.h"

namespace tolvane {
namespace {

template <class Page, class Objects>
void RegisterFamily(std::initializer_list<const Objects*> members)
{
    for (const Objects* objects : members)
        platform::ClassRegistry::Global().Register(objects->progId, *platform::Guid::Parse(objects->clsid),
                                                   [objects] { return std::make_shared<Page>(*objects); });
}

}  // namespace

void registerMethodClasses()
{
    platform::ClassRegistry::Global().Register(ctlExample3::kProgId,
                                               *platform::Guid::Parse(ctlExample3::kClsid),
                                               [] { return ctlExample3::Make(); });
    platform::ClassRegistry::Global().Register(Calib_Coil_Temp::kProgId,
                                               *platform::Guid::Parse(Calib_Coil_Temp::kClsid),
                                               [] { return Calib_Coil_Temp::Make(); });
    RegisterFamily<Calib_Curr_out, CurrentOutputObjects>(
        {&Calib_Curr_out::kOutputA, &Calib_Curr_out::kOutputB, &Calib_Curr_out::kOutputC});
    RegisterFamily<Trim_Curr_Out, TrimOutputObjects>(
        {&Trim_Curr_Out::kOutputA, &Trim_Curr_Out::kOutputB, &Trim_Curr_Out::kOutputC});
}

}  // namespace tolvane
