/*
 * Keeps pictures in order and finds them by key or 1-based index. Position() turns either into a
 * 0-based place, on which Find(), Item() and Remove() build, while Add() checks key and index
 * before it changes anything. The mask settings are read only while a picture is added, so a later
 * change leaves stored pictures as they are.
 */
#include "platform/forms/ImageList.h"

#include <QBitmap>

#include "platform/core/VbConv.h"

namespace platform {

ImageList::ImageList() : Control(ControlKind::ImageList) {}

void ImageList::SetImageSize(int width, int height)
{
    imageWidth_ = width;
    imageHeight_ = height;
}

ListImage& ImageList::Add(const std::string& key, const QPixmap& picture, int index)
{
    // Empty keys are exempt from the check, so many pictures may go without a key.
    if (!key.empty() && IndexOf(key) != 0) throw VbError(35602, Name(), "Key is not unique in collection");
    // With 3 pictures, index 4 still appends and 5 is refused.
    if (index < 0 || index > Count() + 1) throw VbError(35600, Name(), "Index out of bounds");
    auto image = std::make_unique<ListImage>();
    image->Key = key;
    image->Picture = picture;
    if (useMaskColor_ && !picture.isNull()) {
        // The mask goes on the stored copy; the caller's picture stays unmasked.
        image->Picture.setMask(picture.createMaskFromColor(ToQColor(maskColor_), Qt::MaskInColor));
    }
    const size_t at = index == 0 ? images_.size() : static_cast<size_t>(index - 1);
    auto it = images_.insert(images_.begin() + static_cast<std::ptrdiff_t>(at), std::move(image));
    return **it;
}

int ImageList::Position(const Variant& keyOrIndex) const
{
    // A text is always a key, even if it holds digits: "2" looks for the key "2", not the second
    // picture.
    if (keyOrIndex.IsString()) {
        const int i = IndexOf(*keyOrIndex.Get<std::string>());
        // IndexOf() gives 0 for a missing key, which becomes the -1 of this method.
        return i - 1;
    }
    if (keyOrIndex.IsEmpty()) return -1;
    const int32_t index = CLng(keyOrIndex);
    return index >= 1 && index <= Count() ? index - 1 : -1;
}

void ImageList::Remove(const Variant& keyOrIndex)
{
    const int p = Position(keyOrIndex);
    if (p < 0) throw VbError(35601, Name(), "Element not found");
    images_.erase(images_.begin() + p);
}

const ListImage* ImageList::Find(const Variant& keyOrIndex) const
{
    const int p = Position(keyOrIndex);
    return p < 0 ? nullptr : images_[static_cast<size_t>(p)].get();
}

const ListImage& ImageList::Item(const Variant& keyOrIndex) const
{
    const ListImage* image = Find(keyOrIndex);
    if (!image) throw VbError(35601, Name(), "Element not found");
    return *image;
}

int ImageList::IndexOf(const std::string& key) const
{
    for (size_t i = 0; i < images_.size(); ++i) {
        if (images_[i]->Key == key) return static_cast<int>(i) + 1;
    }
    return 0;
}

void ImageList::SetDesignProperty(const std::string& name, const Variant& value)
{
    if (name == "ImageWidth")
        imageWidth_ = CLng(value);
    else if (name == "ImageHeight")
        imageHeight_ = CLng(value);
    else if (name == "MaskColor")
        maskColor_ = static_cast<OleColor>(CLng(value));
    else if (name == "UseMaskColor")
        useMaskColor_ = CBool(value);
    else
        Control::SetDesignProperty(name, value);
}

}  // namespace platform
