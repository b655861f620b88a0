/*
 * Measures text by splitting it into lines and applying Qt's font metrics, then converts pixels to
 * twips.
 */
#include "platform/forms/QtTextMeasure.h"

#include <QFontMetrics>
#include <QRegularExpression>

#include "platform/forms/Control.h"

namespace platform {

TextExtent QtTextMeasure::Measure(const std::string& text, const FontSpec& font) const
{
    const QFontMetrics fm(ToQFont(font));
    // CR LF stands first in the pattern so that it counts as one break, not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    const QStringList lines = QString::fromStdString(text).split(lineBreak);
    int width = 0;
    for (const QString& line : lines) width = std::max(width, fm.horizontalAdvance(line));
    TextExtent e;
    e.width = width * TwipsPerPixel;
    // Empty parts are kept, so an empty text is one line high and a text ending in a break counts
    // the empty line after it.
    e.height = static_cast<int>(lines.size()) * fm.height() * TwipsPerPixel;
    return e;
}

}  // namespace platform
