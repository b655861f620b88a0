#pragma once
// The toolbar and the headline in a shown navigation with a stand-in container and status bar (or
// style-guide status bar); the browser's toolbar events and the pages' calls go to one log.
#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/wayfell/frame/NavBrowserFixture.h"
#include "tests/wayfell/panes/PaneStandInContainer.h"
#include "tests/wayfell/panes/StandInSGStatusBar.h"
#include "tests/wayfell/panes/StandInStatusBar.h"
#include "wayfell/panes/headline/ctlHeadline.h"
#include "wayfell/panes/toolbar/ctlToolbar.h"

namespace wayfell::test {

// SetUp loads nothing itself, so a test can choose its frameset or prepare the browser first. A
// derived fixture with its own SetUp has to call this one before LoadPanes.
class PaneFixture : public NavBrowserFixture {
protected:
    void SetUp() override
    {
        NavBrowserFixture::SetUp();
        PaneStandInContainer::RegisterClass();
        StandInStatusBar::RegisterClass();
        StandInSGStatusBar::RegisterClass();
        connections.emplace_back(browser().ClickToolbar.Connect([this](StdToolbarButtonConstants i) {
            log.push_back("ClickToolbar(" + std::to_string(i) + ")");
        }));
        connections.emplace_back(browser().ClickPrintMenu.Connect(
            [this](const std::string& key) { log.push_back("ClickPrintMenu(" + key + ")"); }));
    }
    void TearDown() override
    {
        // Goes first, so that events raised while the base class tears down no longer reach the
        // log.
        connections.clear();
        NavBrowserFixture::TearDown();
    }
    void LoadPanes(const char* frameset = "Panes.htm")
    {
        using platform::Variant;
        // The status bar is not on this list, so a completed load does not prove that statusBar()
        // has one to return.
        browser().SetRequiredNavControls(7000,
                                         {Variant(std::string("HeadLine")), Variant(std::string("ToolBar")),
                                          Variant(std::string("NavigationContainer"))});
        Load(Frames() / frameset);
    }

    std::shared_ptr<ctlToolbar> toolbar() const
    {
        return platform::QueryInterface<ctlToolbar>(browser().NavToolbar());
    }
    std::shared_ptr<ctlHeadline> headline() const
    {
        return platform::QueryInterface<ctlHeadline>(browser().NavHeadline());
    }
    std::shared_ptr<PaneStandInContainer> container() const
    {
        return platform::QueryInterface<PaneStandInContainer>(browser().NavContainer());
    }
    std::shared_ptr<StandInStatusBar> statusBar() const
    {
        return platform::QueryInterface<StandInStatusBar>(browser().NavStatusBar());
    }
    void ShowPages(std::initializer_list<ReadWriteSaveLoadFunction> options)
    {
        // Replaces the pages of an earlier call, and the numbering starts again: two options give
        // "page1" and "page2". The container is used without a check, so LoadPanes must have
        // succeeded before.
        container()->pages.clear();
        int n = 0;
        for (auto o : options) {
            container()->pages.push_back(std::make_shared<StandInPage>("page" + std::to_string(++n), o, log));
        }
    }

    static std::filesystem::path TestTmp()
    {
        // The variable is optional; without it the system's temporary folder is used. A folder
        // that already exists is no error.
        const char* tmp = std::getenv("CORVEX_TEST_TMP");
        auto folder = std::filesystem::path(tmp ? tmp : std::filesystem::temp_directory_path().string());
        std::filesystem::create_directories(folder);
        return folder;
    }
    // The control's window rendered at a display scale, for a person to look at.
    static void SavePicture(QWidget* widget, const std::string& name, qreal scale = 1.0)
    {
        // The image grows with the scale while the pixel ratio keeps the drawing units: a widget
        // of 300 by 40 at scale 2.0 gives 600 by 80 pixels and is still drawn as 300 by 40.
        QImage image(widget->size() * scale, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        // A new QImage has undefined contents, so parts the widget does not paint would show
        // random pixels.
        image.fill(Qt::white);
        widget->render(&image);
        EXPECT_TRUE(image.save(QString::fromStdString((TestTmp() / name).string()))) << name;
    }

    // Declared before the connections, so it is destroyed after them and outlives the handlers
    // that write to it.
    std::vector<std::string> log;
    std::vector<platform::ScopedConnection> connections;
};

}  // namespace wayfell::test
