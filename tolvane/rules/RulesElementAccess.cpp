/*
 * Converts a Variant to text, handling Empty and Null before CStr and taking byte arrays byte by
 * byte, zeros included.
 */
#include "tolvane/rules/RulesElementAccess.h"

#include "platform/core/VbConv.h"

namespace tolvane {

std::string ValueAsText(const platform::Variant& value)
{
    if (value.IsEmpty() || value.IsNull()) return {};
    if (const auto* bytes = value.Get<platform::ByteArray>())
        return std::string(bytes->data.begin(), bytes->data.end());
    return platform::CStr(value);
}

}  // namespace tolvane
