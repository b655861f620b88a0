/*
 * Registers four controls with the global class registry through one template, then passes the
 * same registry on for the site classes.
 */
#include "paramix/ParamixClasses.h"

#include "paramix/ctlBitList.h"
#include "paramix/ctlCheckBox.h"
#include "paramix/ctlDropList.h"
#include "paramix/ParamSiteClasses.h"
#include "paramix/ctlParameter.h"
#include "platform/core/ClassRegistry.h"

namespace paramix {

namespace {

// T must supply kProgId, a static Make and a kClsid that parses, as the result is dereferenced.
template <typename T>
void Register()
{
    platform::ClassRegistry::Global().Register(T::kProgId, *platform::Guid::Parse(T::kClsid),
                                               [] { return T::Make(); });
}

}  // namespace

void registerClasses()
{
    Register<ctlDropList>();
    Register<ctlBitList>();
    Register<ctlCheckBox>();
    Register<ctlParameter>();
    registerSiteClasses(platform::ClassRegistry::Global());
}

}  // namespace paramix
