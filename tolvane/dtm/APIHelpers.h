#pragma once
// Class identifiers and GUIDs: the DTM's ActiveX GUID and the invoke ids of requests and user
// interfaces. The wrappers report failure by their result and never throw.
#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Guid.h"

namespace tolvane::APIHelpers {

// True when the ProgID (any letter case) is registered; `clsid` gets its class id, or the null GUID.
bool ProgIdToClsid(const std::string& progId, platform::Guid& clsid,
                   const platform::ClassRegistry& registry = platform::ClassRegistry::Global());

// True when a new random GUID was made into `guid`.
bool CreateGuid(platform::Guid& guid);

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hex digits.
std::string GuidToString(const platform::Guid& guid);

// A new GUID text: 38 characters with braces, 36 without; the empty text when no GUID could be made.
std::string NewGuidString(bool keepBraces);

}  // namespace tolvane::APIHelpers
