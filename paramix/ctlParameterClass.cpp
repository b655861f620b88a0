/*
 * Ties the parameter control's ProgID and class ID to a factory, so that a class registry can
 * create it.
 */
#include "paramix/ctlParameterClass.h"

#include "paramix/ctlParameter.h"
#include "platform/core/ClassRegistry.h"

namespace paramix {

void registerParameterControl(platform::ClassRegistry& registry)
{
    registry.Register(ctlParameter::kProgId, *platform::Guid::Parse(ctlParameter::kClsid),
                      [] { return ctlParameter::Create(); });
}

}  // namespace paramix
