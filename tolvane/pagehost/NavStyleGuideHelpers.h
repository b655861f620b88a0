#pragma once
// Small services of the page host: the style guide in force, the function id of a tree node and the
// page object behind a displayed control.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/ComObject.h"

namespace runtime {
class DTMContext;
}

namespace platform {
class Control;
}

namespace tolvane::NavStyleGuideHelpers {

// The value of "UsedStyleGuide" (1 the private style guide); 0 without a context or element.
int32_t GetUsedStyleGuide(runtime::DTMContext* context);
// The functionId of the current tree's node with that key; -1 when there is none or it is no number.
int32_t GetFunctionIdByNodeKey(runtime::DTMContext* context, const std::string& nodeKey);
// The page object of a displayed control (the control itself here).
platform::ComObjectPtr ObjectFromVariant(const std::shared_ptr<platform::Control>& control);

}  // namespace tolvane::NavStyleGuideHelpers
