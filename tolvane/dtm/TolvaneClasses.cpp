/*
 * Registers DTMMain with a factory; kClsid must be a well-formed GUID, because the parse result is
 * dereferenced directly.
 */
#include "tolvane/dtm/TolvaneClasses.h"

#include "platform/core/ClassRegistry.h"
#include "tolvane/dtm/DTMMain.h"

namespace tolvane {

void registerClasses()
{
    platform::ClassRegistry::Global().Register(DTMMain::kProgId, *platform::Guid::Parse(DTMMain::kClsid),
                                               [] { return DTMMain::Create(); });
}

}  // namespace tolvane
