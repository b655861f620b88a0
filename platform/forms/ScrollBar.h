#pragma once
// A horizontal or vertical scroll bar with VB's Integer Min, Max (Max may lie below Min), Value,
// SmallChange and LargeChange. Change is raised when Value changes (code, arrows, release of the
// thumb), Scroll while the thumb is dragged.
#include "platform/forms/Control.h"

namespace platform {

class ScrollBar : public Control {
public:
    explicit ScrollBar(ControlKind kind = ControlKind::HScrollBar);

    int Min() const { return min_; }
    void SetMin(int min);
    int Max() const { return max_; }
    void SetMax(int max);
    int Value() const { return value_; }
    void SetValue(int value);  // outside Min..Max: VbError 380
    int SmallChange() const { return smallChange_; }
    void SetSmallChange(int change);
    int LargeChange() const { return largeChange_; }
    void SetLargeChange(int change);

    void SetDesignProperty(const std::string& name, const Variant& value) override;

    Event<> Change;
    Event<> Scroll;

private:
    void ApplyRange();
    void WidgetMoved(int position);

    int min_ = 0;
    int max_ = 32767;
    int value_ = 0;
    int smallChange_ = 1;
    int largeChange_ = 1;
    bool updating_ = false;
};

}  // namespace platform
