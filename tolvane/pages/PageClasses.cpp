#include "platform/core/ClassRegistry.h"
#include "tolvane/pagehost/TolvaneUiClasses.h"
#include "tolvane/pages/samples/ctlExample1.h"
#include "tolvane/pages/samples/ctlExample2.h"
#include "tolvane/pages/samples/ctlSimulation.h"
#include "tolvane/pages/setup/corvex.h"
#include "tolvane/pages/setup/filter_prozesseingang.h"
#include "tolvane/pages/setup/hardware.h"
#include "tolvane/pages/setup/hart.h"
#include "tolvane/pages/setup/information.h"
#include "tolvane/pages/setup/kalibrierung.h"
#include "tolvane/pages/setup/no_contents.h"
#include "tolvane/pages/setup/quick_setup.h"
#include "tolvane/pages/setup/selbsttest.h"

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
    Register<corvex>();
    Register<quick_setup>();
    Register<no_contents>();
    Register<kalibrierung>();
    Register<filter_prozesseingang>();
    Register<selbsttest>();
    Register<information>();
    Register<hardware>();
    Register<hart>();
}

}  // namespace tolvane
