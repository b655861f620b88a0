#pragma once
// What a container tells the controls on it (VB's Ambient object).
#include <cstdint>
#include <string>

#include "platform/core/ITextMeasure.h"
#include "platform/forms/OleColor.h"

namespace platform {

struct AmbientProperties {
    bool UserMode = true;  // run time, not a designer
    int32_t LocaleID = 1033;
    OleColor BackColor = vbButtonFace;
    OleColor ForeColor = vbButtonText;
    FontSpec Font;
    std::string DisplayName;
};

}  // namespace platform
