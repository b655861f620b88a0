#pragma once
// Form rows the online function windows share.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms/FormTable.h"

namespace tolvane::OnlineFormRows {

platform::FormRow Headline(float width, float height);
platform::FormRow ObserveBack(float top, float width, float height);
platform::FormRow DeviceImage();
platform::FormRow Heading(const std::string& name, float top, float width, float height, double fontSize);
platform::FormRow ParamSite();
platform::FormRow ParamHelp(float left, float top);
// The step bar of a wizard, steps 0 to `maxValue`.
platform::FormRow StepBar(float left, float top, float width, int16_t maxValue);
platform::FormRow ShapeForButtons(float top, float width, float height);
// A parameter control in the back panel.
platform::FormRow Parameter(const std::string& name, int index, float left, float top, float width,
                            float height, const std::string& tag,
                            std::vector<platform::DesignProperty> extra);

}  // namespace tolvane::OnlineFormRows
