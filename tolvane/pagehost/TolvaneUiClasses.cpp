/*
 * Runs the registration of each area in turn, so that one call makes the tolvane, paramix and
 * wayfell classes known.
 */
#include "tolvane/pagehost/TolvaneUiClasses.h"

#include "paramix/ParamixClasses.h"
#include "tolvane/dtm/TolvaneClasses.h"
#include "wayfell/frame/WayfellClasses.h"

namespace tolvane {

void registerUiClasses()
{
    registerClasses();
    paramix::registerClasses();
    wayfell::registerClasses();
    registerPageHostClasses();
    registerWidgetClasses();
    registerPageClasses();
    registerOnlineClasses();
    registerMethodClasses();
}

}  // namespace tolvane
