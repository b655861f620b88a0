#pragma once
// Form rows the measured-value windows share.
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
platform::FormRow ShapeForButtons(float top, float width, float height);
// A parameter control in the back panel.
platform::FormRow Parameter(const std::string& name, int index, float left, float top, float width,
                            float height, const std::string& tag,
                            std::vector<platform::DesignProperty> extra);

}  // namespace tolvane::OnlineFormRows
