#include "platform/core/ClassRegistry.h"
#include "tolvane/pagehost/TolvaneUiClasses.h"
#include "tolvane/pages/samples/ctlExample1.h"
#include "tolvane/pages/samples/ctlExample2.h"
#include "tolvane/pages/samples/ctlSimulation.h"
#include "tolvane/pages/service/Password.h"
#include "tolvane/pages/service/einheiten.h"
#include "tolvane/pages/service/service_parameters.h"
#include "tolvane/pages/service/sonderfunktionen.h"

namespace tolvane {

namespace {

template <typename T>
void Register()
{
    platform::ClassRegistry::Global().Register(T::kProgId, *platform::Guid::Parse(T::kClsid),
                                               [] { return T::Make(); });
}

}  // namespace

void registerPageClasses()
{
    Register<ctlExample1>();
    Register<ctlExample2>();
    Register<ctlSimulation>();
    // Units, special functions, service parameters and service access
    Register<einheiten>();
    Register<sonderfunktionen>();
    Register<service_parameters>();
    Register<Password>();
}

}  // namespace tolvane
