// The contact sheet of a headless session: the grid, the pictures in their cells, the captions, and
// the pictures that could not be taken shown with their reason.
#include <gtest/gtest.h>

#include <QImage>
#include <QRgb>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "frame/app/session/ContactSheet.h"
#include "frame/app/session/FrameTexts.h"
#include "frame/app/session/SessionScreens.h"
#include "frame/app/session/SessionShot.h"
#include "tests/runtime/TempFolder.h"
#include "tests/support/TestTmp.h"

namespace {

using frame::ContactSheet;
using frame::SessionShot;

// True when the area holds a pixel far darker than the sheet's background: drawn text.
bool HasDarkPixels(const QImage& image, const QRect& area)
{
    // QRect's bottom() and right() are the last row and column inside the area, not one past them,
    // so both loops run up to and including them.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100) return true;
    return false;
}

// Each test gets a fixture of its own, so the pictures it paints go into its own folder and the
// same file names can be used again in another test.
class ContactSheetTest : public ::testing::Test {
protected:
    std::string Picture(const char* name, Qt::GlobalColor colour, int width = 1024, int height = 720) const
    {
        // A picture of one flat colour stored as PNG, which is lossless, so the tests can compare
        // exact pixel values after the sheet has read and scaled it.
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        const std::string path = (folder.Path() / name).string();
        // A failed save marks the test as failed but does not stop it; the path is returned all
        // the same.
        EXPECT_TRUE(image.save(QString::fromStdString(path), "PNG"));
        return path;
    }
    // Written beside the other pictures of the tests, for a person to look at.
    static void KeepForAPerson(const QImage& image, const char* name)
    {
        // The result of the save is not checked: a picture that could not be kept for viewing does
        // not fail the test.
        image.save(QString::fromStdString(testsupport::TestTmpFile(name)));
    }
    // The centre belongs to the picture even when its proportions leave empty strips at the sides
    // of the cell.
    static QRgb Centre(const QImage& image, const QRect& area) { return image.pixel(area.center()); }

    runtime::test::TempFolder folder{"contact_sheet_test"};
};

TEST_F(ContactSheetTest, PicturesFillTheGridRowByRowWithTheirCaptions)
{
    // The last field is the reason for a failure; empty together with a picture's path, it stands
    // for a picture that was taken.
    const std::vector<SessionShot> shots = {
        {"node Node0", "Corvex", Picture("red.png", Qt::red), ""},
        {"node Node21", "Calibration", Picture("blue.png", Qt::blue), ""},
        // A tall picture keeps its proportions inside the cell.
        {"function 40", "Trend", Picture("green.png", Qt::green, 200, 800), ""},
    };
    // With two columns the third shot, index 2, opens the second row, under index 0.
    const ContactSheet sheet(2);
    const QImage image = sheet.Compose(shots);
    ASSERT_FALSE(image.isNull());
    // right() is the last column inside the cell, so 1 is added before the margin: a cell ending
    // at column 99 takes up 100 columns. Index 1 ends the widest row, and the caption of index 2
    // is the lowest thing on the sheet.
    EXPECT_EQ(image.width(), sheet.Thumbnail(1).right() + 1 + ContactSheet::kMargin);
    EXPECT_EQ(image.height(), sheet.CaptionArea(2).bottom() + 1 + ContactSheet::kMargin);
    EXPECT_EQ(sheet.Thumbnail(2).left(), sheet.Thumbnail(0).left());
    EXPECT_GT(sheet.Thumbnail(2).top(), sheet.CaptionArea(0).bottom());

    EXPECT_EQ(Centre(image, sheet.Thumbnail(0)), QColor(Qt::red).rgb());
    EXPECT_EQ(Centre(image, sheet.Thumbnail(1)), QColor(Qt::blue).rgb());
    EXPECT_EQ(Centre(image, sheet.Thumbnail(2)), QColor(Qt::green).rgb());
    const QRect tall = sheet.Thumbnail(2);
    // Fitted by height, the 200 by 800 picture is only a quarter as wide as it is high, so the
    // background shows at the cell's left edge. A stretched picture would be green here.
    EXPECT_EQ(image.pixel(tall.left() + 2, tall.center().y()), ContactSheet::kBackground.rgb());
    for (size_t i = 0; i < shots.size(); ++i) EXPECT_TRUE(HasDarkPixels(image, sheet.CaptionArea(i))) << i;
}

TEST_F(ContactSheetTest, AFailedPictureIsAColouredBoxWithItsReason)
{
    const std::vector<SessionShot> shots = {
        {"function 60", "Simulation", "", "no user interface registered (Tolvane.simulation)"},
        {"node Node21", "Calibration", "", "the node cannot be selected"},
        // Written but unreadable: shown as failed although nobody said so.
        {"node Node22", "Filter", (folder.Path() / "missing.png").string(), ""},
        // Written, but the page reported a fault: the picture with the reason over it.
        {"node Node23", "Self test", Picture("white.png", Qt::white), "the page reports: not created"},
    };
    const ContactSheet sheet(4);
    const QImage image = sheet.Compose(shots);
    KeepForAPerson(image, "contact-sheet-failures.png");
    for (size_t i : {0u, 1u, 2u}) {
        const QRect box = sheet.Thumbnail(i);
        // Three pixels in from the corner the box's fill is expected, clear of the reason's text.
        EXPECT_EQ(image.pixel(box.left() + 3, box.top() + 3), ContactSheet::kFailed.rgb()) << i;
    }
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(HasDarkPixels(image, sheet.Thumbnail(i))) << i;
    const QRect reported = sheet.Thumbnail(3);
    // A reported fault does not hide the picture: it still shows at the top of the cell, and only
    // the bottom carries the failure colour behind the reason.
    EXPECT_EQ(image.pixel(reported.left() + 3, reported.top() + 3), QColor(Qt::white).rgb());
    EXPECT_EQ(image.pixel(reported.left() + 3, reported.bottom() - 3), ContactSheet::kFailed.rgb());

    // The parent folder was never made, so the sheet cannot be written; the error has to carry the
    // path so that the user sees which one failed.
    std::string error;
    EXPECT_FALSE(sheet.Write(shots, (folder.Path() / "no-such-folder" / "sheet.png").string(),
                             frame::FrameTexts(0x0409), error));
    EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;
}

TEST(SessionScreensReport, NamesEveryPictureNotTakenWithItsReason)
{
    // The test writes no picture files: the count of 1 of 3 comes from the shots' own fields.
    const std::vector<SessionShot> shots = {
        {"node Node0", "Corvex", "s/screens/node_Node0.png", ""},
        {"node Node21", "Calibration", "", "the node cannot be selected"},
        {"function 60", "Simulation", "", "no user interface registered (Tolvane.simulation)"},
    };
    std::ostringstream out;
    frame::SessionScreens::Report(out, shots, "s", "");
    // The whole text is compared, so spacing and order count too: the totals first, then the
    // failures in the order of the shots.
    EXPECT_EQ(
        out.str(),
        "  screenshots:   1 of 3 in s/screens\n"
        "  contact sheet: s/contact_sheet.png\n"
        "  FAILED:        node Node21 (Calibration): the node cannot be selected\n"
        "  FAILED:        function 60 (Simulation): no user interface registered (Tolvane.simulation)\n");
    // The last argument is the sheet's own error; when given, it is reported as a failure even
    // with no shots at all.
    std::ostringstream noSheet;
    frame::SessionScreens::Report(noSheet, {}, "s", "cannot write s/contact_sheet.png");
    EXPECT_NE(noSheet.str().find("FAILED:        cannot write s/contact_sheet.png"), std::string::npos)
        << noSheet.str();
}

}  // namespace
