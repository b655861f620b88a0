/*
 * Looks class ids up in a registry and makes GUID texts; NewGuidString builds on CreateGuid, which
 * turns an exception into a false result.
 */
#include "tolvane/dtm/APIHelpers.h"

#include <exception>

namespace tolvane::APIHelpers {

bool ProgIdToClsid(const std::string& progId, platform::Guid& clsid, const platform::ClassRegistry& registry)
{
    const auto found = registry.ClsidFromProgId(progId);
    // A miss overwrites what the caller held in clsid, so an earlier id does not survive a failed
    // lookup.
    clsid = found.value_or(platform::Guid{});
    return found.has_value();
}

bool CreateGuid(platform::Guid& guid)
{
    try {
        guid = platform::Guid::NewRandom();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string GuidToString(const platform::Guid& guid)
{
    return guid.ToString();
}

std::string NewGuidString(bool keepBraces)
{
    platform::Guid guid;
    if (!CreateGuid(guid)) return {};
    std::string text = GuidToString(guid);
    if (!keepBraces && text.size() >= 2 && text.front() == '{' && text.back() == '}')
        return text.substr(1, text.size() - 2);
    return text;
}

}  // namespace tolvane::APIHelpers
