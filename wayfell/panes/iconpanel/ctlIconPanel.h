#pragma once
// A row of icons, each with an optional text label and its own tool tip. The control places them
// side by side and takes exactly the width of what it shows.
#include <cstdint>
#include <memory>
#include <string>

#include <QPixmap>

#include "platform/forms/UserControl.h"

namespace platform {
class Label;
class PictureBox;
}  // namespace platform

namespace wayfell {

class ctlIconPanel : public platform::UserControl {
public:
    static constexpr const char* kProgId = "Wayfell.ctlIconPanel";
    static constexpr const char* kClsid = "{059B8245-7B8C-40A2-AA90-7AB53951A9AA}";
    static constexpr const char* kIid = "{FF571570-32BC-4733-8A17-4F43F6A1ED61}";
    static constexpr const char* kEventIid = "{589BF06E-2640-470A-BDA7-AF7ACFDDAB5D}";
    // The visibility mask has one bit an icon in a signed 32-bit value.
    static constexpr int32_t kMaxIcons = 31;
    // Pixel settings above this are refused: the row's width must stay representable.
    static constexpr float kMaxPixels = 4096;

    ctlIconPanel();
    static std::shared_ptr<platform::Control> Create();
    using platform::UserControl::Create;
    static platform::ComObjectPtr Make() { return std::make_shared<ctlIconPanel>(); }

    int32_t IconsCount() const { return count_; }
    // Negative counts and counts above kMaxIcons are refused.
    void SetIconsCount(int32_t count);
    QPixmap Icon(int32_t IconIndex) const;
    void SetIcon(int32_t IconIndex, const QPixmap& picture);
    bool IconVisible(int32_t IconIndex) const;
    void SetIconVisible(int32_t IconIndex, bool visible);
    std::string Text(int32_t IconIndex) const;
    void SetText(int32_t IconIndex, const std::string& text);
    std::string ToolTip(int32_t IconIndex) const;
    void SetToolTip(int32_t IconIndex, const std::string& text);
    float IconDistance() const { return distance_; }
    // Negative, non-finite and oversized values are refused (as for TextWidth).
    void SetIconDistance(float pixels);
    int32_t IconBorderStyle() const { return borderStyle_; }
    // 0 none, 1 fixed single; other values are refused.
    void SetIconBorderStyle(int32_t style);
    bool TextAutoSize() const { return textAutoSize_; }
    void SetTextAutoSize(bool autoSize);
    float TextWidth() const { return textWidth_; }
    void SetTextWidth(float pixels);

    platform::PictureBox& pctIcon(int32_t IconIndex) const;
    platform::Label& lblText(int32_t IconIndex) const;

protected:
    const platform::FormTable& Form() const override;
    void InitProperties() override { ApplyIconStyles(); }
    void ReadProperties(const platform::PropertyBag& bag) override;
    void WriteProperties(platform::PropertyBag& bag) override;
    void Show() override { ApplyIconVisibility(0); }
    void Resize() override { LayoutIcons(); }

private:
    bool InRange(int32_t IconIndex) const { return IconIndex >= 1 && IconIndex <= count_; }
    void Announce(const std::string& name);
    void Grow(int32_t to);
    void Shrink(int32_t to);
    void ApplyIconStyles();
    void LayoutIcons();
    void ApplyIconVisibility(int32_t IconIndex);
    void ApplyOneVisibility(int32_t IconIndex);

    int32_t count_ = 1;
    float distance_ = 5;
    int32_t borderStyle_ = 1;
    bool textAutoSize_ = false;
    float textWidth_ = 50;
    int32_t mask_ = 1;
    bool reading_ = false;
};

}  // namespace wayfell
