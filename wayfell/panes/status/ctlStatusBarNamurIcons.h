#pragma once
// The four NAMUR state symbols of the status bar, each a picture box showing the enabled or the
// disabled drawing of its symbol. Indexes run 1 to 4 (StateSymbolConstants); others raise error 9.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/forms/UserControl.h"

namespace platform {
class ImageList;
class PictureBox;
}  // namespace platform

namespace wayfell {

class ctlStatusBarNamurIcons : public platform::UserControl {
public:
    static constexpr const char* kProgId = "Wayfell.ctlStatusBarNamurIcons";
    static constexpr const char* kClsid = "{A1D28A30-0F6A-4786-98F2-8ED8F853F51D}";
    static constexpr const char* kIid = "{992619DE-A396-41E6-B78B-B0FD01387904}";
    static constexpr const char* kEventIid = "{9C1C7026-010F-47CA-915F-11AD01FA2A91}";

    ctlStatusBarNamurIcons();
    static std::shared_ptr<platform::Control> Create();
    using platform::UserControl::Create;
    static platform::ComObjectPtr Make() { return std::make_shared<ctlStatusBarNamurIcons>(); }

    std::string IconToolTipText(int32_t Index) const;
    void SetIconToolTipText(int32_t Index, const std::string& text);
    bool IconVisible(int32_t Index) const;
    void SetIconVisible(int32_t Index, bool visible);
    bool IconEnable(int32_t Index) const;
    void SetIconEnable(int32_t Index, bool enable);
    // Twips; the boxes keep a 5-twip gap.
    float GroupWidth() const;
    void SetGroupWidth(float width);
    float GroupHeight() const;
    void SetGroupHeight(float height);

    platform::PictureBox& picNamur(int32_t Index) const;

protected:
    const platform::FormTable& Form() const override;
    void Initialize() override;
    void Terminate() override;

private:
    platform::ImageList& List(bool enabled) const;
    static size_t Slot(int32_t Index);

    std::array<platform::PictureBox*, 4> boxes_{};
    std::array<bool, 4> enabled_{};
};

}  // namespace wayfell
