// A framed label as it is drawn: the border stands on the control's own edge, at the size the form
// gives it, and the text keeps 3 blank pixels from the border on every side.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <string>

#include "platform/core/VbConv.h"
#include "platform/forms/Label.h"

namespace {

using platform::Label;
using platform::Variant;

constexpr int kRoom = 3;
constexpr int kPx = 15;  // twips a pixel

struct Drawn {
    QImage image;
    // The ink of the text, inside the border; empty when there is none.
    QRect ink;
};

bool IsBorder(QRgb pixel)
{
    return qGray(pixel) < 128;
}

Drawn Draw(Label& label)
{
    Drawn drawn{label.Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32), {}};
    const QImage& image = drawn.image;
    for (int y = 1; y < image.height() - 1; ++y)
        for (int x = 1; x < image.width() - 1; ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) drawn.ink |= QRect(x, y, 1, 1);
    return drawn;
}

// Every pixel of the control's outermost rows and columns is the border's.
std::string BorderFault(const QImage& image)
{
    for (int x = 0; x < image.width(); ++x)
        for (int y : {0, image.height() - 1})
            if (!IsBorder(image.pixel(x, y))) return "no border at " + std::to_string(x) + "," + std::to_string(y);
    for (int y = 0; y < image.height(); ++y)
        for (int x : {0, image.width() - 1})
            if (!IsBorder(image.pixel(x, y))) return "no border at " + std::to_string(x) + "," + std::to_string(y);
    return "";
}

TEST(LabelPicture, AFramedTextKeepsItsRoomInsideTheBorderOfTheSizeGiven)
{
    struct Case {
        const char* what;
        const char* caption;
        int alignment;
        bool autoSize;
        bool wordWrap;
        int widthPx;
        int heightPx;
    };
    const Case cases[] = {
        {"one line, left", "Length units apply", platform::vbLeftJustify, false, false, 240, 40},
        {"one line, right", "Length units apply", platform::vbRightJustify, false, false, 240, 40},
        {"one line, sized to its text", "Typing gjy", platform::vbLeftJustify, true, false, 40, 10},
        {"wrapped, sized to its text",
         "After the copy, read the parameters from the device again so that the DTM shows what it holds.",
         platform::vbLeftJustify, true, true, 160, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Label label;
        label.SetDesignProperty("Font.Name", Variant("Arial"));
        label.SetDesignProperty("Font.Size", Variant(9.0));
        label.SetBackColor(platform::vbWhite);
        label.SetForeColor(0);
        label.SetBorderStyle(1);
        label.SetAlignment(c.alignment);
        label.SetWordWrap(c.wordWrap);
        label.Move(0, 0, c.widthPx * kPx, c.heightPx * kPx);
        label.SetAutoSize(c.autoSize);
        label.SetCaption(c.caption);

        const Drawn drawn = Draw(label);
        const QImage& image = drawn.image;
        // The frame keeps the size the control has.
        EXPECT_EQ(image.width(), label.Width() / kPx);
        EXPECT_EQ(image.height(), label.Height() / kPx);
        if (!c.autoSize) {
            EXPECT_EQ(label.Width(), c.widthPx * kPx);
            EXPECT_EQ(label.Height(), c.heightPx * kPx);
        }
        EXPECT_EQ(BorderFault(image), "");
        ASSERT_FALSE(drawn.ink.isEmpty());
        // Blank pixels between the border (one pixel wide) and the text.
        const int left = drawn.ink.left() - 1;
        const int right = image.width() - 2 - drawn.ink.right();
        const int top = drawn.ink.top() - 1;
        const int bottom = image.height() - 2 - drawn.ink.bottom();
        EXPECT_GE(left, kRoom);
        EXPECT_GE(right, kRoom);
        EXPECT_GE(top, kRoom);
        EXPECT_GE(bottom, kRoom);
        // The aligned side holds the room alone (a glyph's own bearing adds a pixel at most).
        const int aligned = c.alignment == platform::vbRightJustify ? right : left;
        EXPECT_LE(aligned, kRoom + 1);
    }
}

}  // namespace
