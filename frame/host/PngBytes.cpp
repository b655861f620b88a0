/*
 * Encodes an image as PNG in memory and replaces the caller's string only after success, so a
 * failure leaves it unchanged.
 */
#include "frame/host/PngBytes.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace frame {

bool PngBytes(const QImage& image, std::string& png)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return false;
    png.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
    return true;
}

}  // namespace frame
