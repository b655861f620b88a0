// Pictures of the toolbar and the headline in the test folder, at 100 % and 200 %, for a person to
// look at. Nothing here compares pixels.
#include <gtest/gtest.h>

#include "platform/forms/Image.h"
#include "platform/forms/ToolBar.h"
#include "tests/wayfell/panes/PaneFixture.h"
#include "wayfell/panes/WayfellPictures.h"

namespace wayfell::test {
namespace {

// Brings the toolbar and the headline into chosen states and saves each state as a PNG for both
// scales. SetUp loads the panes, the helpers fill them, and the tests change one state at a time
// on the same pane. A scale has to go both to LoadPicturesFor and to the saving call, or the
// button pictures do not match the rendered size. States set inside a scale loop are taken back at
// its end, because the next round uses the same toolbar. A test fails only if a pane is missing or
// a file cannot be written.
class PanePictureTest : public PaneFixture {
protected:
    void SetUp() override
    {
        PaneFixture::SetUp();
        LoadPanes();
        // A fatal failure in SetUp keeps the test body from running, so the helpers can use both
        // panes without checking them.
        ASSERT_TRUE(toolbar());
        ASSERT_TRUE(headline());
    }
    // Every picture of the three lists again, drawn for the given scale.
    void LoadPicturesFor(qreal scale)
    {
        // One picture slot: a button number and whether the picture is for the pressed state.
        struct Put {
            int32_t number;
            int pressed;
        };
        // Buttons 1, 11 and 12 have a second picture for the pressed state, the other six only
        // one. That makes 12 slots, and with the three lists 36 pictures for each scale.
        const Put puts[] = {{1, 0}, {1, 1}, {11, 0}, {11, 1}, {12, 0}, {12, 1},
                            {3, 0}, {4, 0}, {6, 0},  {7, 0},  {9, 0},  {10, 0}};
        for (const Put& p : puts) {
            // The same key is used for all three lists; only the folder tells normal, hot and
            // disabled apart.
            const std::string key = ctlToolbar::ImageKeyFor(p.number, p.pressed);
            toolbar()->SetButtonImage(p.number, p.pressed,
                                      WayfellPictures::Load("Toolbar/Normal", key, {18, 18}, scale));
            toolbar()->SetButtonHotImage(p.number, p.pressed,
                                         WayfellPictures::Load("Toolbar/Hot", key, {18, 18}, scale));
            toolbar()->SetButtonDisabledImage(
                p.number, p.pressed, WayfellPictures::Load("Toolbar/Disabled", key, {18, 18}, scale));
        }
    }
    void SaveToolbar(const std::string& name, qreal scale)
    {
        SavePicture(toolbar()->StdToolbar().Widget(), name, scale);
    }
    void ShowAllButtons()
    {
        for (int n = 1; n <= 12; ++n) {
            // ButtonIndexOf gives 0 for a number without a button, and Buttons() must not be asked
            // for those. Number 8 is skipped as well and keeps the visibility it had.
            if (ctlToolbar::ButtonIndexOf(n) != 0 && n != 8)
                toolbar()->Buttons(static_cast<StdToolbarButtonConstants>(n))->SetVisible(true);
        }
    }
    // Everything except the background is the same on each call, so two pictures of the headline
    // differ only by the colour passed in.
    void FillHeadline(platform::OleColor back)
    {
        auto h = headline();
        h->SetBackColor(back);
        for (int i = 1; i <= 4; ++i) h->SetDeviceStateVisible(static_cast<StateSymbolConstants>(i), true);
        h->SetTextColumnWidth(2200);
        h->SetDeviceTypeNameLabel("Device type:");
        h->SetDeviceTypeName("Corvex EMF 4000");
        h->SetDescriptionLabel("Description:");
        h->SetDescription("Main line flow meter at the inlet of the treatment plant, basin 2");
        h->SetPVLabel("Primary value:");
        h->SetPV("123.456 m3/h");
        h->SetDeviceVersionLabel("Version:");
        h->SetDeviceVersion("HW 2.01 / SW 3.14");
        h->SetDeviceVendorNameLabel("Vendor:");
        h->SetDeviceVendorName("Flow vendor");
        h->SetParam6Label("Tag:");
        h->SetParam6("FT-2041");
        // Two states are set at once. Combining the enum values gives an integer, hence the cast
        // back.
        h->SetDeviceState(static_cast<DeviceStateConstants>(dscOk | dscFuncTest));
        h->SetCompanyIconVisible(true);
        // The layout calls come last, so they work on the final texts, symbols and column width.
        h->ArrangeColumns();
        h->SymmetricInView();
    }
};

TEST_F(PanePictureTest, ToolbarNormalHotAndDisabled)
{
    ShowAllButtons();
    toolbar()->SetBackColor(platform::vbButtonFace);
    ShowPages({static_cast<ReadWriteSaveLoadFunction>(3)});
    statusBar()->SetConnectState(cscValidConnected);
    for (qreal scale : {1.0, 2.0}) {
        // The pictures are loaded again in every round, because those of the round before were
        // drawn for another scale.
        LoadPicturesFor(scale);
        // Comparing exactly is fine here, since the scale is one of the two literals in the loop
        // and never a computed value.
        const std::string pct = scale == 1.0 ? "100" : "200";
        // Zero means that no button is hot, as button indexes start at 1.
        toolbar()->StdToolbar().SetHotButton(0);
        SaveToolbar("wayfell_toolbar_normal_" + pct + ".png", scale);
        // The index is looked up by the button's key, so the test does not depend on the button's
        // position in the strip.
        toolbar()->StdToolbar().SetHotButton(toolbar()->StdToolbar().IndexOf("btRead"));
        SaveToolbar("wayfell_toolbar_hot_read_" + pct + ".png", scale);
        toolbar()->StdToolbar().SetHotButton(0);
        toolbar()->SetReadWriteButtonsLocked(true);
        SaveToolbar("wayfell_toolbar_disabled_readwrite_" + pct + ".png", scale);
        // Without unlocking, the normal and hot pictures of the second scale would show the read
        // and write buttons disabled.
        toolbar()->SetReadWriteButtonsLocked(false);
    }
}

// The host's background colour shows on the button face only, over the strip's own drawing.
TEST_F(PanePictureTest, ToolbarInTheHostsColour)
{
    ShowAllButtons();
    ShowPages({static_cast<ReadWriteSaveLoadFunction>(3)});
    statusBar()->SetConnectState(cscValidConnected);
    // Set once before the loop, since neither loading pictures nor changing the hot button touches
    // the background.
    toolbar()->SetBackColor(platform::vbWhite);
    for (qreal scale : {1.0, 2.0}) {
        LoadPicturesFor(scale);
        const std::string pct = scale == 1.0 ? "100" : "200";
        toolbar()->StdToolbar().SetHotButton(toolbar()->StdToolbar().IndexOf("btWrite"));
        SaveToolbar("wayfell_toolbar_white_hot_write_" + pct + ".png", scale);
        toolbar()->StdToolbar().SetHotButton(0);
        toolbar()->SetReadWriteButtonsLocked(true);
        SaveToolbar("wayfell_toolbar_white_disabled_readwrite_" + pct + ".png", scale);
        toolbar()->SetReadWriteButtonsLocked(false);
    }
}

TEST_F(PanePictureTest, HeadlineInBothStyles)
{
    FillHeadline(platform::vbWhite);
    SavePicture(headline()->Widget(), "wayfell_headline_maker_style.png");
    SavePicture(headline()->Widget(), "wayfell_headline_maker_style_200.png", 2.0);
    // Fills the same headline a second time; every value is set again, so nothing has to be
    // cleared in between.
    FillHeadline(platform::vbButtonFace);
    SavePicture(headline()->Widget(), "wayfell_headline_fdt_style.png");
    SavePicture(headline()->Widget(), "wayfell_headline_fdt_style_200.png", 2.0);
}

}  // namespace
}  // namespace wayfell::test
