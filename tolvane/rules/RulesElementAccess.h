#pragma once
// Element look-up and value text for the order-code procedures.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Variant.h"

namespace runtime {
class ParameterCollection;
}

namespace tolvane {

class clsDataElement;

// The data element of that tag; a tag the data set does not hold raises the collection's VbError,
// an entry that is no data element a type mismatch.
std::shared_ptr<clsDataElement> DataElementItem(runtime::ParameterCollection& parameters,
                                                std::string_view tag);

// A value as text: Empty and Null give "", a byte array its characters, anything else its CStr.
std::string ValueAsText(const platform::Variant& value);

}  // namespace tolvane
