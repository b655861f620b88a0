#pragma once
// Stored properties of the navigation tree that it keeps without drawing by them: border style,
// fore colour, indent, the control's appearance and its drop mode.
#include <cstdint>

#include "platform/core/PropertyBag.h"
#include "platform/forms/OleColor.h"

namespace wayfell {

struct NavTreeStoredLook {
    int16_t BorderStyle = 1;
    platform::OleColor ForeColor = platform::vbWindowText;
    float Indent = 19;
    int16_t Appearance = 1;
    int16_t OLEDropMode = 0;

    // Each from the bag, its default where the bag has none; a value equal to its default is not written.
    void Read(const platform::PropertyBag& bag);
    void Write(platform::PropertyBag& bag) const;
};

}  // namespace wayfell
