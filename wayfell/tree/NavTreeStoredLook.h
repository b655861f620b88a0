#pragma once
// Drawing properties of the navigation tree that it reads from its frameset's parameters and keeps
// without drawing by them: border style, fore colour, indent, the control's appearance and its drop
// mode. The tree's stored properties never carry them.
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

    // Each from the bag, its default where the bag has none or holds no number.
    void Read(const platform::PropertyBag& bag);
};

}  // namespace wayfell
