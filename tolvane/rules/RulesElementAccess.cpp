#include "tolvane/rules/RulesElementAccess.h"

#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/clsDataElement.h"

namespace tolvane {

std::shared_ptr<clsDataElement> DataElementItem(runtime::ParameterCollection& parameters,
                                                std::string_view tag)
{
    const std::string name(tag);
    auto element = std::dynamic_pointer_cast<clsDataElement>(parameters.Item(name));
    if (!element)
        throw platform::VbError(platform::vbErrTypeMismatch, "VeltrumIOConfigTableHelpers",
                                "\"" + name + "\" is no data element");
    return element;
}

std::string ValueAsText(const platform::Variant& value)
{
    if (value.IsEmpty() || value.IsNull()) return {};
    if (const auto* bytes = value.Get<platform::ByteArray>())
        return std::string(bytes->data.begin(), bytes->data.end());
    return platform::CStr(value);
}

}  // namespace tolvane
