#pragma once
// A linear scale: TickNumber + 4 equally spaced ticks between LowRange and HighRange (red end ticks,
// thick black ticks next to them), the range values with their unit at the ends, and a marker line with
// a value label for ActualValue; a value outside the range is drawn at the nearer end, in red.
// Drawn from line and label child controls; vertical (high value at the top) for Orientation 0,
// horizontal (low value at the left) otherwise.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/forms/UserControl.h"

namespace platform {
class Label;
class Line;
}  // namespace platform

namespace tolvane {

class ctlVelScale : public platform::UserControl {
public:
    ctlVelScale();
    static std::shared_ptr<platform::Control> Create() { return std::make_shared<ctlVelScale>(); }

    int16_t TickLength() const { return tickLength_; }
    void SetTickLength(int16_t value);
    const std::string& Unit() const { return unit_; }
    // Shown at the next redraw.
    void SetUnit(const std::string& value) { unit_ = value; }
    float LowRange() const { return lowRange_; }
    void SetLowRange(float value);
    float HighRange() const { return highRange_; }
    void SetHighRange(float value);
    float ActualValue() const { return actualValue_; }
    // Redraws the marker only. With LowRange equal to HighRange raises VbError 11 (division by zero)
    // after the value label took its text.
    void SetActualValue(float value);
    // Reading it adjusts the tick lines and redraws the scale.
    int16_t TickNumber();
    // A negative number raises VbError 380 and changes nothing.
    void SetTickNumber(int16_t value);
    int16_t Orientation() const { return orientation_; }
    void SetOrientation(int16_t value);
    platform::OleColor BackClr() const;
    void SetBackClr(platform::OleColor value);

    // --- for tests ---
    int TickLineCount() const { return tickLineCount_; }
    platform::Line& TickLine(int index) const;
    platform::Line& ValueLine() const;
    platform::Label& Label(const char* name) const;

protected:
    const platform::FormTable& Form() const override;
    void InitProperties() override;
    void ReadProperties(const platform::PropertyBag& bag) override;
    void WriteProperties(platform::PropertyBag& bag) override;
    void Resize() override;

private:
    void SetTickLineCount();
    void DrawScale();
    void DrawTicks();
    void DrawValue();
    void Redraw();
    std::string RangeCaption(float value) const;

    std::string unit_;
    float lowRange_ = 0;
    float highRange_ = 100;
    float actualValue_ = 0;
    int16_t tickLength_ = 15;
    int16_t tickNumber_ = 10;
    int16_t orientation_ = 0;
    int tickLineCount_ = 0;
};

}  // namespace tolvane
