/*
 * Loads pictures from a temporary folder through LoadPicture and checks the decoded size, the
 * empty path and the error numbers of two failing loads.
 */
#include <gtest/gtest.h>
#include <QDir>
#include <QImage>
#include <filesystem>
#include <fstream>

#include "platform/core/TempFolder.h"
#include "platform/core/VbError.h"
#include "platform/forms/Picture.h"

using namespace platform;

TEST(Picture, LoadPictureReadsFilesAndFailsAsVb)
{
    const testsupport::TempFolder temp;
    const std::filesystem::path& folder = temp.Path();
    QImage image(18, 18, QImage::Format_RGB32);
    image.fill(QColor(192, 192, 192));
    const auto bmp = folder / "Blank.bmp";
    ASSERT_TRUE(image.save(QString::fromStdString(bmp.string())));
    // Exists on disk but does not decode, which sets its 481 apart from the 53 of an absent file.
    std::ofstream(folder / "NoPicture.bmp") << "not a bitmap";

    EXPECT_EQ(LoadPicture(bmp.string()).size(), QSize(18, 18));
    std::string windowsPath = bmp.string();
    std::replace(windowsPath.begin(), windowsPath.end(), '/', '\\');
    EXPECT_EQ(LoadPicture(windowsPath).size(), QSize(18, 18));
    EXPECT_TRUE(LoadPicture("").isNull());
    auto error = [](const std::string& p) {
        try {
            LoadPicture(p);
        } catch (const VbError& e) {
            return e.Number();
        }
        // 0 means that nothing was thrown, so a load that wrongly succeeds fails both comparisons
        // below.
        return 0;
    };
    EXPECT_EQ(error((folder / "Missing.bmp").string()), 53);
    EXPECT_EQ(error((folder / "NoPicture.bmp").string()), 481);
}
