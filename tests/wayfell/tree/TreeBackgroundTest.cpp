/*
 * Tests the background painter by itself, without a tree or a window. Kind, back-scroll flag and
 * picture together decide whether it draws and whether the result stays right under scrolling; the
 * offset comes from the position of the first root node.
 */
#include "wayfell/tree/TreeBackground.h"

#include <gtest/gtest.h>
#include <QPainter>

using namespace wayfell;

namespace {

TEST(TreeBackground, ColourChannels)
{
    EXPECT_EQ(TreeBackground::ToColor16(65280), 0xFF00);
    EXPECT_EQ(TreeBackground::ToColor16(0), 0);
}

TEST(TreeBackground, WhichBackgroundsStayRightWhenScrolledAndWhichDraw)
{
    struct Case {
        int background;
        bool backScroll;
        bool picture;
        bool stable;
        bool draws;
    };
    // A tiled picture is stable only with back-scroll on, and draws only if it has a picture, as
    // the last three rows show.
    const Case cases[] = {
        {fvgNone, false, false, false, false},      {fvColor, false, false, true, true},
        {fvGrdntRectHor, false, false, true, true}, {fvGrdntRectVer, false, false, false, true},
        {fvGrdntTri, false, false, false, true},    {fvPicturedTiled, false, true, false, true},
        {fvPicturedTiled, true, true, true, true},  {fvPicturedTiled, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.background);
        TreeBackground b;
        b.SetBackground(c.background);
        b.SetBackScroll(c.backScroll);
        if (c.picture) {
            QPixmap p(8, 8);
            p.fill(Qt::white);
            b.SetPicture(p);
        }
        b.UpdateScrollStable();
        EXPECT_EQ(b.ScrollStable(), c.stable);
        EXPECT_EQ(b.Draws(), c.draws);
    }
}

TEST(TreeBackground, AnUnknownKindKeepsTheScrollStableFlag)
{
    TreeBackground b;
    b.SetBackground(fvColor);
    b.UpdateScrollStable();
    // 9 is no known kind, so the flag keeps the true it got from fvColor.
    b.SetBackground(9);
    b.UpdateScrollStable();
    EXPECT_TRUE(b.ScrollStable());
}

TEST(TreeBackground, TheTiledPictureMovesWithTheFirstRootOnlyWithBackScroll)
{
    TreeBackground b;
    b.SetBackScroll(true);
    b.TrackFirstRoot(QRect(20, 2, 50, 16));
    b.TrackFirstRoot(QRect(5, -30, 50, 16));  // scrolled right and down
    // Across, the offset is the first left edge less the present one, 20 - 5 = 15. Down, it is 30,
    // the negated top of -30, and not the difference of 32 from the first top.
    EXPECT_EQ(b.ScrollOffset(), QPoint(15, 30));
    b.SetBackScroll(false);
    b.TrackFirstRoot(QRect(5, -30, 50, 16));
    EXPECT_EQ(b.ScrollOffset(), QPoint(0, 0));
}

TEST(TreeBackground, TilesStartAtTheScrolledOffset)
{
    QPixmap tile(2, 1);
    tile.fill(Qt::black);
    {
        // The inner block ends this painter before the tile is used.
        QPainter p(&tile);
        p.setPen(Qt::white);
        p.drawPoint(1, 0);
    }
    TreeBackground b;
    b.SetBackground(fvPicturedTiled);
    b.SetPicture(tile);
    QImage out(4, 1, QImage::Format_RGB32);
    QPainter painter(&out);
    b.Paint(painter, out.size(), out.rect());
    painter.end();
    EXPECT_EQ(out.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(out.pixelColor(1, 0), QColor(Qt::white));
    // Pixel 2 is where the two pixel wide tile starts again.
    EXPECT_EQ(out.pixelColor(2, 0), QColor(Qt::black));
}

}  // namespace
