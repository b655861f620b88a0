#pragma once
// Whether a list element's value is one of the keys its value lists offer.
#include "platform/core/Variant.h"

namespace tolvane {

class clsDataElement;

// True when the element is no plain list (no list control, bit-encoded, or a list without numeric
// keys), or when the value is a key of its value list or of one of its alternative lists, which the
// fitted hardware may choose later.
bool InValueList(const clsDataElement& element, const platform::Variant& value);

}  // namespace tolvane
