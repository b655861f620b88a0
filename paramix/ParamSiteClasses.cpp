/*
 * Enters the page site and the help panel in the registry the caller passes, each with its program
 * id, class id and a factory calling Create.
 */
#include "paramix/ParamSiteClasses.h"

#include "paramix/ctlParamHelp.h"
#include "paramix/ctlParamSite.h"
#include "platform/core/ClassRegistry.h"

namespace paramix {

void registerSiteClasses(platform::ClassRegistry& registry)
{
    registry.Register(ctlParamSite::kProgId, *platform::Guid::Parse(ctlParamSite::kClsid),
                      [] { return ctlParamSite::Create(); });
    registry.Register(ctlParamHelp::kProgId, *platform::Guid::Parse(ctlParamHelp::kClsid),
                      [] { return ctlParamHelp::Create(); });
}

}  // namespace paramix
