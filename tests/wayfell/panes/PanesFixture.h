#pragma once
// The test frameset of the status panes: the real status bar (or style-guide status bar), extension
// and action area beside stand-ins for the container and the toolbar.
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/wayfell/frame/NavBrowserFixture.h"
#include "tests/wayfell/panes/PaneStandIns.h"
#include "wayfell/panes/actionarea/ctlActionArea.h"
#include "wayfell/panes/status/ctlStatusBar.h"
#include "wayfell/panes/status/ctlStatusBarExtension.h"

namespace wayfell::test {

class PanesFixture : public NavBrowserFixture {
public:
    // A picture of a widget in the test folder, for a person to look at.
    static void SavePicture(QWidget* widget, const std::string& name)
    {
        // The variable chooses the folder; without it the pictures go to the system's temporary
        // folder. An existing folder is no error for create_directories, so repeated calls work.
        const char* tmp = std::getenv("CORVEX_TEST_TMP");
        const auto folder =
            std::filesystem::path(tmp ? tmp : std::filesystem::temp_directory_path().string());
        std::filesystem::create_directories(folder);
        const QImage image = widget->grab().toImage();
        EXPECT_TRUE(image.save(QString::fromStdString((folder / name).string()))) << name;
    }

protected:
    void SetUp() override
    {
        NavBrowserFixture::SetUp();
        RegisterStandIn<ContainerStandIn>();
        RegisterStandIn<ToolbarStandIn>();
    }
    void LoadPanes(const std::string& frameset = "NavPanes.htm")
    {
        using platform::Variant;
        // Set before Load, so that the list is known while the frames come up. The status bar is
        // not on it.
        browser().SetRequiredNavControls(
            7000, {Variant(std::string("ToolBar")), Variant(std::string("NavigationContainer")),
                   Variant(std::string("StatusbarExtension")), Variant(std::string("ActionArea"))});
        Load(Frames() / "Panes" / frameset);
        // A failed ASSERT_TRUE leaves only this function, not the calling test, which therefore
        // still has to check the pane pointers it uses.
        ASSERT_TRUE(browser().Loaded());
    }

    template <typename T>
    std::shared_ptr<T> Pane(const std::string& category) const
    {
        return std::dynamic_pointer_cast<T>(browser().RegLookup(category));
    }
    std::shared_ptr<ctlStatusBar> statusBar() const { return Pane<ctlStatusBar>("Statusbar"); }
    std::shared_ptr<ctlStatusBarExtension> extension() const
    {
        return Pane<ctlStatusBarExtension>("StatusbarExtension");
    }
    std::shared_ptr<ContainerStandIn> container() const
    {
        return Pane<ContainerStandIn>("NavigationContainer");
    }
    std::shared_ptr<ToolbarStandIn> toolbar() const { return Pane<ToolbarStandIn>("ToolBar"); }
    std::shared_ptr<ctlActionArea> actionArea() const { return Pane<ctlActionArea>("ActionArea"); }
};

}  // namespace wayfell::test
