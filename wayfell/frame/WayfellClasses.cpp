/*
 * Enters the library's six creatable classes in the process-wide class registry, pairing the
 * program id and parsed class id of a class with a factory that calls its Make.
 */
#include "wayfell/frame/WayfellClasses.h"

#include "platform/core/ClassRegistry.h"
#include "wayfell/container/ctlNavigation.h"
#include "wayfell/frame/clsNavComponents.h"
#include "wayfell/frame/ctlNavBrowser.h"
#include "wayfell/panes/headline/ctlHeadline.h"
#include "wayfell/panes/toolbar/ctlToolbar.h"
#include "wayfell/tree/ctlNavTree.h"

namespace wayfell {

namespace {

template <typename T>
void Register()
{
    // The parse result is dereferenced unchecked, so kClsid must be well-formed GUID text.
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
    Register<ctlToolbar>();
    Register<ctlHeadline>();
}

}  // namespace wayfell
