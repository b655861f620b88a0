#pragma once
// An image list: pictures found by key or by 1-based index. No window.
#include <QPixmap>
#include <memory>
#include <vector>

#include "platform/forms/Control.h"

namespace platform {

struct ListImage {
    std::string Key;
    QPixmap Picture;
};

class ImageList : public Control {
public:
    ImageList();

    // Adds a picture at 1-based `index` (0: at the end). With UseMaskColor, pixels of MaskColor become
    // transparent. Raises VbError 35602 for a key already present.
    ListImage& Add(const std::string& key, const QPixmap& picture, int index = 0);
    void Remove(const Variant& keyOrIndex);
    void Clear() { images_.clear(); }
    int Count() const { return static_cast<int>(images_.size()); }
    // By key (a text) or 1-based index (a number); VbError 35601 when there is none.
    const ListImage& Item(const Variant& keyOrIndex) const;
    const ListImage* Find(const Variant& keyOrIndex) const;
    int IndexOf(const std::string& key) const;  // 1-based, 0 when missing

    int ImageWidth() const { return imageWidth_; }
    int ImageHeight() const { return imageHeight_; }
    void SetImageSize(int width, int height);
    OleColor MaskColor() const { return maskColor_; }
    void SetMaskColor(OleColor color) { maskColor_ = color; }
    bool UseMaskColor() const { return useMaskColor_; }
    void SetUseMaskColor(bool use) { useMaskColor_ = use; }

    void SetDesignProperty(const std::string& name, const Variant& value) override;

private:
    int Position(const Variant& keyOrIndex) const;  // 0-based, -1 when missing

    std::vector<std::unique_ptr<ListImage>> images_;
    OleColor maskColor_ = 0xC0C0C0;
    int imageWidth_ = 16;
    int imageHeight_ = 16;
    bool useMaskColor_ = true;
};

}  // namespace platform
