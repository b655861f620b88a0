#pragma once
// A progress bar with VB's Single Min, Max and Value. A Value outside Min..Max raises VbError 380.
#include "platform/forms/Control.h"

namespace platform {

class ProgressBar : public Control {
public:
    ProgressBar();

    float Min() const { return min_; }
    void SetMin(float min);
    float Max() const { return max_; }
    void SetMax(float max);
    float Value() const { return value_; }
    void SetValue(float value);

    void SetDesignProperty(const std::string& name, const Variant& value) override;

private:
    void Show();

    float min_ = 0;
    float max_ = 100;
    float value_ = 0;
};

}  // namespace platform
