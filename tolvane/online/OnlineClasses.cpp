/*
 * Enters the online windows in the global class registry, one Register call per class, pairing its
 * ProgID and class id with a factory.
 */
#include "platform/core/ClassRegistry.h"
#include "tolvane/online/DIAGNOSIS.h"
#include "tolvane/online/device_detect.h"
#include "tolvane/online/measured_values.h"
#include "tolvane/online/measured_values2.h"
#include "tolvane/online/simulation.h"
#include "tolvane/pagehost/TolvaneUiClasses.h"

namespace tolvane {

namespace {

template <typename T>
void Register()
{
    // kClsid must be text Guid::Parse accepts, since its result is dereferenced.
    platform::ClassRegistry::Global().Register(T::kProgId, *platform::Guid::Parse(T::kClsid),
                                               [] { return T::Make(); });
}

}  // namespace

void registerOnlineClasses()
{
    Register<measured_values>();
    Register<measured_values2>();
    Register<DIAGNOSIS>();
    Register<simulation>();
    Register<device_detect>();
}

}  // namespace tolvane
