#pragma once
// The bit-list value control of the parameter control: one list entry per bit of a bit-coded value,
// keyed "Entry" and the bit number (a negative number marks the entry for "no bit set"), each with a
// check picture chosen by its checked state, the list's enabled state and the lock of the no-bit entry.
// The pictures follow the list's font after UpdateImages.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/forms/UserControl.h"

namespace platform {
class ImageList;
class ListItem;
class ListView;
class PictureBox;
}  // namespace platform

namespace paramix {

class ctlBitList : public platform::UserControl {
public:
    static constexpr const char* kProgId = "Paramix.ctlBitList";
    static constexpr const char* kClsid = "{69A13BA4-5241-4330-A9D4-544C96987BF6}";
    // Bit positions beyond this come from no device value; a list text naming one is refused.
    static constexpr int32_t kMaxBitPosition = 255;
    static std::shared_ptr<platform::Control> Make();

    ctlBitList();
    ~ctlBitList() override;

    platform::ListView& List() const;
    platform::OleColor ValueBackColor() const;
    void SetValueBackColor(platform::OleColor color);
    int32_t SetSmallIcon(bool bchecked, bool LockThisIcon = false) const;
    void SetEntryNoBitsSetIsLocked(bool locked);
    bool EntryNoBitsSetIsLocked() const { return entryNoBitsSetIsLocked_; }
    void UpdateIcons();
    void UpdateImages();

    // The number of an entry: its key after the first five characters ("Entry5" -> 5). Raises
    // VbError 13 when that is no number.
    static int32_t EntryNumber(const std::string& key);
    // Adds the entry for `number` with the key "Entry<number>", unchecked, at the end. Raises VbError 380
    // for a bit position above kMaxBitPosition, 35602 for a number already present.
    platform::ListItem& AddEntry(int32_t number, const std::string& text);
    // The width in pixels of the list's single column, kept at the list's client width.
    int ColumnWidth() const { return *columnWidth_; }

protected:
    const platform::FormTable& Form() const override;
    void Initialize() override;
    void Resize() override;
    void Show() override;
    void EnabledChanged() override;

private:
    platform::ImageList& SourceImages() const;
    platform::ImageList& ShownImages() const;
    platform::PictureBox& Surface() const;
    void SizeColumn();
    void SetColumnWidth(int width);

    std::shared_ptr<int> columnWidth_ = std::make_shared<int>(0);
    bool entryNoBitsSetIsLocked_ = false;
    bool shownEnabled_ = true;
};

}  // namespace paramix
