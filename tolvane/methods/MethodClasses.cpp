/*
 * Fills the process-wide class registry with a factory for each page identity, under its program
 * id and class id. A plain page carries its ids itself, while the current-output pages use one
 * class for three outputs, each output with its own ids.
 */
#include "platform/core/ClassRegistry.h"
#include "tolvane/methods/Calib_Coil_Temp.h"
#include "tolvane/methods/Calib_Curr_out.h"
#include "tolvane/methods/Calib_EF_electr_factor.h"
#include "tolvane/methods/Calib_Zero.h"
#include "tolvane/methods/Trim_Curr_Out.h"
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

template <class Page, class Objects>
void RegisterFamily(std::initializer_list<const Objects*> members)
{
    // The factory keeps the pointer, not a copy, so each entry must live as long as the registry
    // may use it; the entries passed below are static members.
    for (const Objects* objects : members)
        platform::ClassRegistry::Global().Register(objects->progId, *platform::Guid::Parse(objects->clsid),
                                                   [objects] { return std::make_shared<Page>(*objects); });
}

}  // namespace

void registerMethodClasses()
{
    Register<ctlExample3>();
    Register<Calib_EF_electr_factor>();
    Register<Calib_Zero>();
    Register<method_zeropoint_cal>();
    Register<Calib_Coil_Temp>();
    RegisterFamily<Calib_Curr_out, CurrentOutputObjects>(
        {&Calib_Curr_out::kOutputA, &Calib_Curr_out::kOutputB, &Calib_Curr_out::kOutputC});
    RegisterFamily<Trim_Curr_Out, TrimOutputObjects>(
        {&Trim_Curr_Out::kOutputA, &Trim_Curr_Out::kOutputB, &Trim_Curr_Out::kOutputC});
}

}  // namespace tolvane
