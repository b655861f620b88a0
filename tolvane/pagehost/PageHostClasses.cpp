/*
 * Enters the page-host controls in the global class registry, each with its ProgID, its class id
 * and a factory that makes the object on request.
 */
#include "platform/core/ClassRegistry.h"
#include "platform/core/Guid.h"
#include "tolvane/pagehost/TolvaneUiClasses.h"
#include "tolvane/pagehost/ctlMonitor.h"
#include "tolvane/pagehost/ctlNavGUIControlsMan.h"
#include "tolvane/pagehost/ctlNavInfo.h"
#include "tolvane/pagehost/ctlNavStatusWindow.h"
#include "tolvane/pagehost/ctlNavigContainer.h"
#include "tolvane/pagehost/ctlStyleGuide.h"

namespace tolvane {

namespace {

template <typename T>
void Register()
{
    // The parse result is dereferenced at once, so kClsid has to be a well-formed GUID.
    platform::ClassRegistry::Global().Register(T::kProgId, *platform::Guid::Parse(T::kClsid),
                                               [] { return std::make_shared<T>(); });
}

}  // namespace

void registerPageHostClasses()
{
    Register<ctlNavStatusWindow>();
    Register<ctlNavInfo>();
    Register<ctlStyleGuide>();
    Register<ctlNavigContainer>();
    Register<ctlNavGUIControlsMan>();
    // ctlMonitor is built by its own Make(), so the template with its make_shared factory does not
    // fit.
    platform::ClassRegistry::Global().Register(
        ctlMonitor::kProgId, *platform::Guid::Parse(ctlMonitor::kClsid), [] { return ctlMonitor::Make(); });
}

}  // namespace tolvane
