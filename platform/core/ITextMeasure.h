#pragma once
// Text extent for a font (VB TextWidth/TextHeight), in twips (15 twips a pixel).
#include <string>

namespace platform {

struct FontSpec {
    std::string name = "MS Sans Serif";
    double size = 8.25;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;

    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

struct TextExtent {
    int width = 0;   // twips: the widest line
    int height = 0;  // twips: all lines ("\n" or "\r\n" separated)
};

class ITextMeasure {
public:
    virtual ~ITextMeasure() = default;
    virtual TextExtent Measure(const std::string& text, const FontSpec& font) const = 0;
    int TextWidth(const std::string& text, const FontSpec& font) const { return Measure(text, font).width; }
    int TextHeight(const std::string& text, const FontSpec& font) const { return Measure(text, font).height; }
};

}  // namespace platform
