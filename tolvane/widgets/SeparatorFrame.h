#pragma once
// A frame of the separator: with BorderStyle 1 an etched groove along its top edge, with 0 only its
// background. It draws no caption box of its own.
#include "platform/forms/Frame.h"

namespace tolvane {

class SeparatorFrame : public platform::Frame {
public:
    SeparatorFrame();
    static std::shared_ptr<platform::Control> Create() { return std::make_shared<SeparatorFrame>(); }
};

}  // namespace tolvane
