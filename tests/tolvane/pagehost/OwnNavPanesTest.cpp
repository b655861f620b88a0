// The DTM's own navigation panes, the status window and the info pane: their texts, tool tips and
// pictures, registration with the browser of their frameset, and the drawings they and the
// navigation use at 100 % and 200 %.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"
#include "platform/forms/SvgPicture.h"
#include "tests/tolvane/pagehost/NavPaneTestSupport.h"
#include "tolvane/pagehost/ctlNavInfo.h"
#include "tolvane/pagehost/ctlNavStatusWindow.h"
#include "wayfell/frame/IPrivateNorvaneFrame.h"
#include "tests/support/TestTmp.h"

namespace tolvane::navtest {
namespace {

// Holds the two panes without a browser or a DTM object, so they have no frame around them. Tests
// that need a frameset use OwnNavPanesInFramesetTest.
class OwnNavPanesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window->Create(nullptr);
        info->Create(nullptr);
    }
    void TearDown() override
    {
        window->Unload();
        info->Unload();
    }

    // Declared before the panes, so the services exist when these are created and outlast them.
    platform::FakeServices services;
    std::shared_ptr<ctlNavStatusWindow> window = std::make_shared<ctlNavStatusWindow>();
    std::shared_ptr<ctlNavInfo> info = std::make_shared<ctlNavInfo>();
};

TEST_F(OwnNavPanesTest, NewPanesShowTheirDesignTextsAsTextAndToolTip)
{
    EXPECT_EQ(window->ConnectStateLabel(), "OnlineState");
    EXPECT_EQ(window->lblOnlineState().ToolTipText(), "OnlineState");
    EXPECT_EQ(window->DataStateLabel(), "DataState");
    EXPECT_EQ(window->lblDataState().ToolTipText(), "DataState");
    EXPECT_EQ(window->Width(), 3150);
    EXPECT_EQ(window->Height(), 570);
    EXPECT_EQ(info->lblInfo().Caption(), "Info");
    EXPECT_EQ(info->lblInfo().ToolTipText(), "Info");
    EXPECT_TRUE(window->ToolTipsEnabled());
    EXPECT_TRUE(info->ToolTipsEnabled());
    for (const char* key : {"cscConnected", "cscDisconnected"}) {
        const auto& picture = window->IconListImages().Item(key).Picture;
        EXPECT_FALSE(picture.isNull()) << key;
        // Measured in device-independent units, so the check holds whatever pixel ratio the
        // pictures were loaded for.
        EXPECT_EQ(picture.deviceIndependentSize().toSize(), QSize(52, 13)) << key;
    }
}

TEST_F(OwnNavPanesTest, DisabledToolTipsTakeEffectWhenATextIsSetAgain)
{
    window->SetConnectStateLabelToolTip("Connection");
    // Switching off does not touch the labels yet, so "Connection" is still there. Setting the
    // other tool tip then applies the switch to both labels and empties them, while the property
    // keeps "Data" as its text.
    window->SetToolTipsEnabled(false);
    EXPECT_EQ(window->lblOnlineState().ToolTipText(), "Connection");
    window->SetDataStateLabelToolTip("Data");
    EXPECT_EQ(window->lblOnlineState().ToolTipText(), "");
    EXPECT_EQ(window->lblDataState().ToolTipText(), "");
    EXPECT_EQ(window->DataStateLabelToolTip(), "Data");

    // The same text again changes nothing, not even with tool tips back on.
    window->SetToolTipsEnabled(true);
    window->SetDataStateLabelToolTip("Data");
    EXPECT_EQ(window->lblDataState().ToolTipText(), "");

    // The info pane behaves differently from the status window: its label takes the new tool tip
    // although tool tips are off.
    info->SetToolTipsEnabled(false);
    info->SetInfoToolTip("Node");
    EXPECT_EQ(info->lblInfo().ToolTipText(), "Node");
}

TEST_F(OwnNavPanesTest, ThePictureShownAgainIsKept)
{
    const QPixmap connected = window->IconListImages().Item("cscConnected").Picture;
    window->SetConnectStatePicture(connected);
    EXPECT_EQ(window->ConnectStatePicture().cacheKey(), connected.cacheKey());
    // Hands the pane its own picture back, which must neither clear nor replace it.
    window->SetConnectStatePicture(window->ConnectStatePicture());
    EXPECT_EQ(window->ConnectStatePicture().cacheKey(), connected.cacheKey());
}

TEST_F(OwnNavPanesTest, OutsideAFramesetThePanesStayUnregisteredAndTheFrameIsHidden)
{
    window->SetShown(true);
    info->SetShown(true);
    EXPECT_FALSE(window->FrameVisible());
    window->SetFrameVisible(true);  // no frame: nothing happens
    platform::PropertyBag bag;
    // The setting is written under this key even though the pane has no frame to read it from.
    window->Save(bag);
    EXPECT_TRUE(bag.Contains("StatusWindow.Visible"));
    window->SetShown(false);
    info->SetShown(false);
}

// A name of its own makes this a separate suite, with a DTM object built for it and dropped after
// it.
class OwnNavPanesInFramesetTest : public NavPaneFixture {};

TEST_F(OwnNavPanesInFramesetTest, ShownPanesRegisterHiddenOnesAreGone)
{
    LoadNavigation(1);
    ASSERT_TRUE(browser().Loaded());
    const auto window = platform::QueryInterface<ctlNavStatusWindow>(browser().RegLookup("StatusWindow"));
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->FrameVisible());
    // Set on the pane but read from the browser's frame, to show that the pane passes it on.
    window->SetFrameVisible(false);
    EXPECT_FALSE(browser().GetFrame("StatusWindow")->Visible());
    window->SetFrameVisible(true);

    const auto info = platform::QueryInterface<ctlNavInfo>(browser().RegLookup("Info"));
    ASSERT_TRUE(info);
    // The pointers held here keep both panes alive, so an empty lookup means that hiding took them
    // out of the register and not that they were destroyed.
    info->SetShown(false);
    window->SetShown(false);
    EXPECT_FALSE(browser().RegLookup("Info"));
    EXPECT_FALSE(browser().RegLookup("StatusWindow"));
}

// The drawings side by side at 100 % and 200 %, for a person to look at.
TEST(NavPictures, EveryDrawingLoadsAtBothScales)
{
    struct Drawing {
        std::filesystem::path file;
        QSize size;
    };
    const auto lib = TolvanePictures::LibraryFolder();
    std::vector<Drawing> drawings;
    for (const char* key : {"tviClosed", "tviOpen", "tviItem"})
        drawings.push_back({TolvanePictures::PictureFile("NavTree", key), {16, 16}});
    for (const char* key : {"cscConnected", "cscDisconnected"})
        drawings.push_back({TolvanePictures::PictureFile("StatusWindow", key), {52, 13}});
    drawings.push_back({lib / "Resources" / "DTM_device.svg", {56, 56}});
    drawings.push_back({lib / "XMLData" / "manufacturer_logo.svg", {110, 25}});

    // Large enough for both rows. At 200 % the widths add up to 636, and with the margin and six
    // gaps of 4 the row ends at 664 of 720. The tallest drawing, 56 high, ends at 60 in the first
    // row, above the second at 70, and there at 182 of 190.
    QImage sheet(720, 190, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (const qreal ratio : {1.0, 2.0}) {
        int x = 4;
        const int y = ratio > 1 ? 70 : 4;
        for (const auto& d : drawings) {
            const QPixmap picture = platform::LoadSvgPicture(d.file, d.size, ratio);
            ASSERT_FALSE(picture.isNull()) << d.file;
            // The size counts pixels: a 16 by 16 drawing must come out as 32 by 32 at ratio 2.
            EXPECT_EQ(picture.size(), d.size * ratio) << d.file;
            QImage image = picture.toImage();
            // Without this the image loaded at ratio 2 would be painted at half its pixel size,
            // and the rows would look alike.
            image.setDevicePixelRatio(1);
            painter.drawImage(x, y, image);
            x += image.width() + 4;
        }
    }
    // Painting must be finished before the sheet is saved.
    painter.end();
    EXPECT_TRUE(sheet.save(QString::fromStdString(testsupport::TestTmpFile("tolvane_navigation_pictures.png"))));
}

}  // namespace
}  // namespace tolvane::navtest
