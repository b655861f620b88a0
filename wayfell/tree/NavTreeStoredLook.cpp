#include "wayfell/tree/NavTreeStoredLook.h"

#include "wayfell/tree/BagValues.h"

namespace wayfell {

using platform::Variant;

namespace {
const NavTreeStoredLook kDefaults;
}

void NavTreeStoredLook::Read(const platform::PropertyBag& bag)
{
    using BagValues::ReadAs;
    BorderStyle = ReadAs<int16_t>(bag, "BorderStyle", kDefaults.BorderStyle);
    ForeColor = static_cast<platform::OleColor>(
        ReadAs<int32_t>(bag, "ForeColor", static_cast<int32_t>(kDefaults.ForeColor)));
    Indent = ReadAs<int16_t>(bag, "Indent", static_cast<int16_t>(kDefaults.Indent));
    Appearance = ReadAs<int16_t>(bag, "Appearance", kDefaults.Appearance);
    OLEDropMode = ReadAs<int16_t>(bag, "OLEDropMode", kDefaults.OLEDropMode);
}

void NavTreeStoredLook::Write(platform::PropertyBag& bag) const
{
    bag.WriteProperty("BorderStyle", Variant(BorderStyle), Variant(kDefaults.BorderStyle));
    bag.WriteProperty("ForeColor", Variant(static_cast<int32_t>(ForeColor)),
                      Variant(static_cast<int32_t>(kDefaults.ForeColor)));
    bag.WriteProperty("Indent", Variant(static_cast<int16_t>(Indent)),
                      Variant(static_cast<int16_t>(kDefaults.Indent)));
    bag.WriteProperty("Appearance", Variant(Appearance), Variant(kDefaults.Appearance));
    bag.WriteProperty("OLEDropMode", Variant(OLEDropMode), Variant(kDefaults.OLEDropMode));
}

}  // namespace wayfell
