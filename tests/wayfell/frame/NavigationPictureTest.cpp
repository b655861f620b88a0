// Pictures of the two test framesets with their stand-in panes, and of the private one with its tree
// hidden, in the test folder for a person to look at. Nothing here compares pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>

#include "tests/wayfell/frame/NavBrowserFixture.h"

namespace wayfell::test {
namespace {

class NavigationPictureTest : public NavBrowserFixture {
protected:
    void Save(const std::string& name)
    {
        const char* tmp = std::getenv("CORVEX_TEST_TMP");
        const auto folder =
            std::filesystem::path(tmp ? tmp : std::filesystem::temp_directory_path().string());
        std::filesystem::create_directories(folder);
        const QImage image = host->Widget()->grab().toImage();
        EXPECT_TRUE(image.save(QString::fromStdString((folder / name).string()))) << name;
    }
};

TEST_F(NavigationPictureTest, BothFramesetsAndAHiddenTree)
{
    RequirePrivateStyle();
    Load(Frames() / "NavPrivate.htm");
    ASSERT_EQ(host->loadedSeen.size(), 1u);
    Save("wayfell_nav_private.png");
    browser().GetFrame("NavTree")->SetVisible(false);
    Save("wayfell_nav_private_tree_hidden.png");
    browser().GetFrame("NavTree")->SetVisible(true);

    browser().SetRequiredNavControls(7000, {platform::Variant(int32_t{1}), platform::Variant(int32_t{2})});
    host->answerPrepared = true;
    Load(Frames() / "NavFDT.htm");
    ASSERT_EQ(host->loadedSeen.size(), 2u);
    Save("wayfell_nav_fdt.png");
}

}  // namespace
}  // namespace wayfell::test
