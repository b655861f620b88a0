#include "wayfell/frame/WayfellClasses.h"

#include "platform/core/ClassRegistry.h"
#include "wayfell/container/ctlNavigation.h"
#include "wayfell/frame/clsNavComponents.h"
#include "wayfell/frame/ctlNavBrowser.h"
#include "wayfell/tree/ctlNavTree.h"

namespace wayfell {

namespace {

template <typename T>
void Register()
{
    platform::ClassRegistry::Global().Register(T::kProgId, *platform::Guid::Parse(T::kClsid),
                                               [] { return T::Make(); });
}

}  // namespace

void registerClasses()
{
    Register<ctlNavBrowser>();
    Register<clsNavComponents>();
    Register<ctlNavigation>();
    Register<ctlNavTree>();
}

}  // namespace wayfell
