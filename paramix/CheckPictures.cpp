/*
 * Paints small check box pictures in code, for check boxes and for bit lists. The picture
 * functions map an index to a border, inside and mark colour and a checked flag, and one shared
 * routine paints that look on the mask colour. They differ in picture size, mask colour and the
 * number of states offered.
 */
#include "paramix/CheckPictures.h"

#include <QPainter>

#include "platform/forms/OleColor.h"

namespace paramix::CheckPictures {

namespace {

struct Look {
    QColor border;
    QColor inside;  // invalid: left to the background (the mask)
    QColor mark;
    bool checked;
};

// The tick runs from (3,5) to (5,7) to (9,3) and is drawn again one pixel lower, which makes it
// two pixels thick without a wide pen.
void DrawCheckMark(QPainter& p, const QColor& color)
{
    p.setPen(color);
    // A two-pixel tick from the lower left over the bottom point to the upper right of a 13-pixel box.
    for (int dy = 0; dy < 2; ++dy) {
        p.drawLine(3, 5 + dy, 5, 7 + dy);
        p.drawLine(5, 7 + dy, 9, 3 + dy);
    }
}

// The box is 13 pixels wide whatever `size` says, so a 14-pixel picture keeps one row and column
// of mask colour at the right and bottom.
QPixmap Draw(int size, const QColor& background, const Look& look)
{
    QPixmap pixmap(size, size);
    pixmap.fill(background);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, false);  // crisp edges keep the mask colour exact
    if (look.inside.isValid()) p.fillRect(1, 1, 11, 11, look.inside);
    p.setPen(look.border);
    // A one-pixel outline of width 12 covers pixels 0 to 12, so it frames the 11 by 11 inside
    // without overlapping it.
    p.drawRect(0, 0, 12, 12);
    if (look.checked) DrawCheckMark(p, look.mark);
    return pixmap;
}

const QColor kBorder(0x80, 0x80, 0x80);
const QColor kDisabledBorder(0xA0, 0xA0, 0xA0);
const QColor kDisabledInside(0xF0, 0xF0, 0xF0);
const QColor kDisabledMark(0xA0, 0xA0, 0xA0);
const QColor kLockedBorder(0x60, 0x60, 0x60);
const QColor kLockedInside(0xD4, 0xD0, 0xC8);
const QColor kMark(0x00, 0x00, 0x00);
const QColor kLockedMark(0x40, 0x40, 0x40);

}  // namespace

// An index outside 1 to 4 gives a null pixmap, which callers can tell by isNull().
QPixmap CheckBoxPicture(int index)
{
    const QColor mask = platform::ToQColor(0xC0C0C0);
    switch (index) {
        case 1:
            return Draw(14, mask, {kBorder, QColor(), kMark, false});
        case 2:
            return Draw(14, mask, {kBorder, QColor(), kMark, true});
        case 3:
            return Draw(14, mask, {kDisabledBorder, kDisabledInside, kDisabledMark, false});
        case 4:
            return Draw(14, mask, {kDisabledBorder, kDisabledInside, kDisabledMark, true});
        default:
            return QPixmap();
    }
}

// States 5 and 6 exist only here. Like the disabled ones they fill the inside, so the background
// does not show through.
QPixmap BitListPicture(int index)
{
    const QColor mask = platform::ToQColor(platform::vbWindowBackground);
    switch (index) {
        case 1:
            return Draw(13, mask, {kBorder, QColor(), kMark, false});
        case 2:
            return Draw(13, mask, {kBorder, QColor(), kMark, true});
        case 3:
            return Draw(13, mask, {kDisabledBorder, kDisabledInside, kDisabledMark, false});
        case 4:
            return Draw(13, mask, {kDisabledBorder, kDisabledInside, kDisabledMark, true});
        case 5:
            return Draw(13, mask, {kLockedBorder, kLockedInside, kLockedMark, false});
        case 6:
            return Draw(13, mask, {kLockedBorder, kLockedInside, kLockedMark, true});
        default:
            return QPixmap();
    }
}

}  // namespace paramix::CheckPictures
