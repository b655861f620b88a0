/*
 * Writes one complete and one cut-off SVG into a temporary folder, loads them, and checks the
 * pixel size, the logical size, a colour and the VB error numbers.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/TempFolder.h"
#include "platform/core/VbError.h"
#include "platform/forms/SvgPicture.h"

using namespace platform;

TEST(SvgPicture, RendersAtTheScaleAskedAndFailsAsVb)
{
    const testsupport::TempFolder temp;
    const std::filesystem::path& folder = temp.Path();
    std::ofstream(folder / "Square.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="18" height="18">)"
        << R"(<rect x="0" y="0" width="18" height="18" fill="#ff0000"/></svg>)";
    std::ofstream(folder / "Broken.svg") << "<svg";

    const QPixmap one = LoadSvgPicture(folder / "Square.svg", {18, 18}, 1);
    EXPECT_EQ(one.size(), QSize(18, 18));
    // Scale 2 doubles the pixels to 36 by 36 while the device-independent size stays 18 by 18.
    const QPixmap two = LoadSvgPicture(folder / "Square.svg", {18, 18}, 2);
    EXPECT_EQ(two.size(), QSize(36, 36));
    EXPECT_EQ(two.deviceIndependentSize().toSize(), QSize(18, 18));
    // The last pixel of the 36 by 36 image is red only if the drawing was scaled along with the
    // canvas.
    EXPECT_EQ(two.toImage().pixelColor(35, 35), QColor(255, 0, 0));
    EXPECT_EQ(SvgPictureSize(folder / "Square.svg"), QSize(18, 18));

    auto error = [](const std::filesystem::path& p) {
        try {
            LoadSvgPicture(p, {18, 18}, 1);
        } catch (const VbError& e) {
            return e.Number();
        }
        // 0 stands for a load that threw no VbError.
        return 0;
    };
    EXPECT_EQ(error(folder / "Missing.svg"), 53);
    EXPECT_EQ(error(folder / "Broken.svg"), 481);
}
