#pragma once
// VB TextWidth/TextHeight with Qt's font metrics: the widest line and the height of all lines, in
// twips.
#include "platform/core/ITextMeasure.h"

namespace platform {

class QtTextMeasure : public ITextMeasure {
public:
    TextExtent Measure(const std::string& text, const FontSpec& font) const override;
};

}  // namespace platform
