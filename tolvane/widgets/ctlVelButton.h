#pragma once
// The flat, coloured push button of the step bar. Disabled, it is not greyed by the system: the button
// face gives way to a flat panel with a framed, grey caption, and no click is possible.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/forms/UserControl.h"

namespace platform {
class CheckBox;
class Label;
class Shape;
}  // namespace platform

namespace tolvane {

class ctlVelButton : public platform::UserControl {
public:
    ctlVelButton();
    static std::shared_ptr<platform::Control> Create() { return std::make_shared<ctlVelButton>(); }

    int16_t VelColorStyle() const { return velColorStyle_; }
    void SetVelColorStyle(int16_t value);
    // The caption of Check1 (also shown by Label1 when disabled).
    void SetCaption(const std::string& caption) override;

    platform::CheckBox& Check1() const;
    platform::Shape& Shape1() const;
    platform::Label& Label1() const;

    // Click (of Control) is raised once for each completed click of the enabled button.

protected:
    const platform::FormTable& Form() const override;
    void Initialize() override;
    void InitProperties() override;
    void ReadProperties(const platform::PropertyBag& bag) override;
    void WriteProperties(platform::PropertyBag& bag) override;
    void Resize() override;
    void EnabledChanged() override;

private:
    struct Colors {
        platform::OleColor face, pressedFace, disabledFace, frame, text, pressedText;
    };
    static Colors ColorsOf(int16_t style);
    void ApplyRestColors();
    void SetPressed(bool pressed);
    void CheckClicked();

    Colors colors_ = ColorsOf(0);
    std::vector<platform::ScopedConnection> connections_;
    int16_t velColorStyle_ = 0;
};

}  // namespace tolvane
