/*
 * Converts pictures and fonts to and from property bag entries: a picture becomes PNG bytes, a
 * font a nested bag. Both writers remove the key when there is nothing to keep, and the readers
 * turn a missing key back into a null pixmap or the default font. A font therefore survives only
 * if reader and writer get the same default.
 */
#include "paramix/ctlParameterBagValues.h"

#include <QBuffer>

#include "platform/core/VbConv.h"

namespace paramix {

using platform::Variant;

QPixmap ReadPicture(const platform::PropertyBag& bag, const char* key)
{
    QPixmap picture;
    const Variant v = bag.ReadProperty(key);
    // A missing entry, another type, an empty array or bytes that are not a valid PNG all leave
    // the pixmap null.
    if (const auto* bytes = v.Get<platform::ByteArray>(); bytes && !bytes->data.empty())
        picture.loadFromData(bytes->data.data(), static_cast<uint>(bytes->data.size()), "PNG");
    return picture;
}

void WritePicture(platform::PropertyBag& bag, const char* key, const QPixmap& picture)
{
    if (picture.isNull()) {
        // Removed and not just skipped, because the bag may still hold a picture from an earlier
        // write.
        bag.Remove(key);
        return;
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    bag.WriteProperty(key, Variant::Bytes(std::vector<uint8_t>(png.begin(), png.end())));
}

platform::FontSpec ReadFont(const platform::PropertyBag& bag, const char* key,
                            const platform::FontSpec& defaultFont)
{
    const platform::PropertyBag* nested = bag.ReadBag(key);
    if (!nested) return defaultFont;
    // Each field falls back on its own: a nested bag holding only Size 12 gives the default font
    // at size 12.
    platform::FontSpec font;
    font.name = platform::CStr(nested->ReadProperty("Name", Variant(defaultFont.name)));
    font.size = platform::CDbl(nested->ReadProperty("Size", Variant(defaultFont.size)));
    font.bold = platform::CBool(nested->ReadProperty("Bold", Variant(defaultFont.bold)));
    font.italic = platform::CBool(nested->ReadProperty("Italic", Variant(defaultFont.italic)));
    font.underline = platform::CBool(nested->ReadProperty("Underline", Variant(defaultFont.underline)));
    return font;
}

void WriteFont(platform::PropertyBag& bag, const char* key, const platform::FontSpec& font,
               const platform::FontSpec& defaultFont)
{
    const bool same = font.name == defaultFont.name && font.size == defaultFont.size &&
                      font.bold == defaultFont.bold && font.italic == defaultFont.italic &&
                      font.underline == defaultFont.underline;
    if (same) {
        bag.Remove(key);
        return;
    }
    platform::PropertyBag nested;
    nested.WriteProperty("Name", font.name);
    nested.WriteProperty("Size", font.size);
    nested.WriteProperty("Bold", font.bold);
    nested.WriteProperty("Italic", font.italic);
    nested.WriteProperty("Underline", font.underline);
    bag.WriteBag(key, nested);
}

}  // namespace paramix
