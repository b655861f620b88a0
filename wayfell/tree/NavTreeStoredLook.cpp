/*
 * Fills the struct from a property bag, with the member initialisers of one default-built instance
 * as the fallbacks.
 */
#include "wayfell/tree/NavTreeStoredLook.h"

#include "wayfell/tree/BagValues.h"

namespace wayfell {

namespace {
const NavTreeStoredLook kDefaults;
}

void NavTreeStoredLook::Read(const platform::PropertyBag& bag)
{
    using BagValues::ReadAs;
    BorderStyle = ReadAs<int16_t>(bag, "BorderStyle", kDefaults.BorderStyle);
    ForeColor = static_cast<platform::OleColor>(
        ReadAs<int32_t>(bag, "ForeColor", static_cast<int32_t>(kDefaults.ForeColor)));
    // Kept as a float but read as a whole number, so a stored 19.4 comes back as 19.
    Indent = ReadAs<int16_t>(bag, "Indent", static_cast<int16_t>(kDefaults.Indent));
    Appearance = ReadAs<int16_t>(bag, "Appearance", kDefaults.Appearance);
    OLEDropMode = ReadAs<int16_t>(bag, "OLEDropMode", kDefaults.OLEDropMode);
}

}  // namespace wayfell
