#pragma once
// A captioned separator line for page forms: the caption at the left, a line across the control drawn
// as an etched groove (LineAppearance 1) or a flat bar in LineBackColor (0). Keeps its settings in the
// form's property bag and measures its caption itself. It can be initialised and released like a nested
// user interface. The container's units are twips, so its geometry properties are the control's own.
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/UserControl.h"
#include "runtime/IPrivateGUI.h"
#include "runtime/fdt/IDtmActiveXControl.h"
#include "tolvane/widgets/NestedGui.h"

namespace platform {
class Frame;
class Label;
class Shape;
}  // namespace platform

namespace tolvane {

enum appearanceType : int32_t { ap2D = 0, ap3D = 1 };
enum alignmentType : int32_t { alTop = 0, apCenter = 1 };

class ctlSeparator : public platform::UserControl,
                     public fdt::IDtmActiveXControl,
                     public runtime::IPrivateGUI,
                     public std::enable_shared_from_this<ctlSeparator> {
public:
    static constexpr const char* kProgId = "Tolvane.ctlSeparator";
    static constexpr const char* kClsid = "{A4C0D2E7-1B58-4F39-9C6A-2E8D7F31B0C4}";

    ctlSeparator();
    ~ctlSeparator() override;
    static std::shared_ptr<platform::Control> Create() { return std::make_shared<ctlSeparator>(); }
    static platform::ComObjectPtr Make() { return std::make_shared<ctlSeparator>(); }

    // Caption: Control::Caption(); the caption width is measured again on every change.
    void SetCaption(const std::string& caption) override;
    float CaptionOffsetLeft() const { return captionOffsetLeft_; }
    void SetCaptionOffsetLeft(float value);
    float CaptionOffsetBottom() const { return captionOffsetBottom_; }
    void SetCaptionOffsetBottom(float value);
    platform::FontSpec CaptionFont() const;
    void SetCaptionFont(const platform::FontSpec& font);
    bool LineVisible() const { return lineVisible_; }
    void SetLineVisible(bool value);
    platform::OleColor LineBackColor() const;
    void SetLineBackColor(platform::OleColor value);
    appearanceType LineAppearance() const { return lineAppearance_; }
    void SetLineAppearance(appearanceType value);
    float LineTop() const { return lineTop_; }
    void SetLineTop(float value);
    float LineHeight() const { return lineHeight_; }
    void SetLineHeight(float value);
    void SetBackColor(platform::OleColor color) override;
    float CaptionWidth() const { return captionWidth_; }

    // --- IDtmActiveXControl ---
    bool Init(const std::string& invokeId, const std::string& functionCall,
              std::shared_ptr<fdt::IDtm> dtm) override;
    bool PrepareToRelease() override;
    // --- IPrivateGUI ---
    bool CloseGUI() override;
    void LockStateChanged(bool) override {}
    void ParameterChanged(const std::shared_ptr<runtime::IPrivateDataElement>&) override {}
    void ParameterSetChanged() override {}
    void ValidateParameters() override {}
    void SetLanguage(int32_t languageId) override;

    const std::string& InvokeId() const { return gui_.InvokeId(); }
    platform::Frame& frmSeparator() const;
    platform::Frame& frmHlp() const;
    platform::Label& lblTitle() const;
    platform::Shape& shpLine() const;

protected:
    const platform::FormTable& Form() const override;
    void Initialize() override;
    void InitProperties() override;
    void ReadProperties(const platform::PropertyBag& bag) override;
    void WriteProperties(platform::PropertyBag& bag) override;
    void Resize() override;
    void Terminate() override;
    void EnterFocus() override { gui_.EnterFocus(); }
    void ExitFocus() override { gui_.ExitFocus(); }
    void AmbientChanged(const std::string& propertyName) override;

private:
    void ApplyLineAppearance();
    void PlaceLine();
    void SizeBar();
    void PlaceCaptionSideways();
    void PlaceCaptionBox();
    void MeasureCaptionWidth();
    void MeasureCaptionHeight();
    void Translate();

    NestedGui gui_{"ctlSeparator"};
    float captionOffsetLeft_ = 0;
    float captionOffsetBottom_ = 0;
    float lineTop_ = 0;
    float lineHeight_ = 0;
    float captionWidth_ = 0;
    appearanceType lineAppearance_ = ap3D;
    bool lineVisible_ = true;
};

}  // namespace tolvane
