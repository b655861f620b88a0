#pragma once
// Value text for the order-code procedures.
#include <string>

#include "platform/core/Variant.h"

namespace tolvane {

// A value as text: Empty and Null give "", a byte array its characters, anything else its CStr.
std::string ValueAsText(const platform::Variant& value);

}  // namespace tolvane
