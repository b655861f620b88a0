// The separator (its line appearances, caption box, stored properties and texts) and the logo headline
// of the function windows, with pictures for a person.
#include "platform/core/PropertyBag.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/Shape.h"
#include "tests/tolvane/pagehost/PageTestSupport.h"
#include "tests/tolvane/widgets/WidgetFixture.h"
#include "tolvane/pagehost/TranslateControls.h"
#include "tolvane/widgets/ctlHeadline.h"
#include "tolvane/widgets/ctlSeparator.h"

namespace tolvane::widgettest {
namespace {

// Checks the separator through its child controls: the flat bar, the groove, and the box that
// holds the caption label. The fixture makes a separator on the host and sizes it to 6000 by 390
// twips; tests then change properties and read the children back. Expected caption widths count 90
// twips a character plus a margin of 60. One test stores a separator and reads it into a second
// one, and another lets a page create its own from a form table. The headline's logo is tested at
// the end with a fixture of its own.
class Separator : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        separator = Make<ctlSeparator>();
        separator->platform::UserControl::Move(0, 0, 6000, 390);
    }
    void TearDown() override
    {
        separator->Unload();
        separator.reset();
        WidgetFixture::TearDown();
    }
    std::shared_ptr<ctlSeparator> separator;
};

TEST_F(Separator, ANewSeparatorShowsTheGrooveUnderItsCaption)
{
    EXPECT_EQ(separator->Caption(), "Caption");
    EXPECT_EQ(separator->LineAppearance(), ap3D);
    EXPECT_TRUE(separator->frmSeparator().Visible());
    EXPECT_FALSE(separator->shpLine().Visible());
    // While the groove is shown, the line height reported is that of the groove frame.
    EXPECT_EQ(separator->LineHeight(), separator->frmSeparator().Height());
    // The groove runs 30 twips past both edges of the control: from -30 to 6030 on a width of
    // 6000.
    EXPECT_EQ(separator->frmSeparator().Left(), -30);
    EXPECT_EQ(separator->frmSeparator().Width(), 6060);
    EXPECT_EQ(separator->shpLine().Width(), 6015);
    // 7 characters of 90 twips, and the 60-twip margin.
    EXPECT_EQ(separator->CaptionWidth(), 7 * 90 + 60);
    EXPECT_EQ(separator->frmHlp().Width(), 7 * 90 + 60);
}

TEST_F(Separator, TheAppearanceChoosesBarGrooveOrNeither)
{
    // Height and colour are set while the groove is still showing; the bar must have taken them by
    // the time it appears.
    separator->SetLineHeight(75);
    separator->SetLineBackColor(platform::Rgb(57, 115, 188));
    separator->SetLineAppearance(ap2D);
    EXPECT_TRUE(separator->shpLine().Visible());
    EXPECT_FALSE(separator->frmSeparator().Visible());
    EXPECT_EQ(separator->shpLine().Height(), 75);
    EXPECT_EQ(separator->shpLine().FillColor(), platform::Rgb(57, 115, 188));

    separator->SetLineAppearance(ap3D);
    EXPECT_FALSE(separator->shpLine().Visible());
    EXPECT_TRUE(separator->frmSeparator().Visible());
    // The 75 twips belonged to the bar; back on the groove, the frame's height is reported again.
    EXPECT_EQ(separator->LineHeight(), separator->frmSeparator().Height());

    // A value that is neither ap2D nor ap3D is accepted and hides both lines.
    separator->SetLineAppearance(static_cast<appearanceType>(2));
    EXPECT_FALSE(separator->shpLine().Visible());
    EXPECT_FALSE(separator->frmSeparator().Visible());
}

TEST_F(Separator, TheCaptionBoxSitsOnItsBottomOffsetAndGrowsWithTheCaption)
{
    separator->SetCaptionOffsetBottom(300);
    // The offset gives the bottom edge of the box measured from the top of the control, so the top
    // is the offset less the box height.
    EXPECT_EQ(separator->frmHlp().Top(), 300 - separator->frmHlp().Height());

    separator->SetCaption("A longer caption");
    // The box reaches from its left edge to the end of the label, so the label's left offset is
    // added to 16 * 90 + 60 = 1500.
    EXPECT_EQ(separator->frmHlp().Width(), separator->lblTitle().Left() + 16 * 90 + 60);
    EXPECT_EQ(separator->lblTitle().Width(), 16 * 90 + 60);

    separator->SetCaption("");
    // An empty caption leaves the 60-twip margin; with the offset of -100 the box would come to
    // -40 twips, and it must stop at 0.
    separator->SetCaptionOffsetLeft(-100);
    EXPECT_EQ(separator->CaptionWidth(), 60);
    EXPECT_EQ(separator->frmHlp().Width(), 0);
}

TEST_F(Separator, StoredPropertiesLeaveOutDefaultsAndReadBack)
{
    platform::PropertyBag bag;
    separator->Save(bag);
    EXPECT_FALSE(bag.Contains("BackColor"));
    EXPECT_FALSE(bag.Contains("LineHeight"));
    // The caption is stored even with its initial text, unlike the colour and the line height.
    EXPECT_TRUE(bag.Contains("Caption"));
    EXPECT_NE(bag.ReadBag("CaptionFont"), nullptr);

    separator->SetCaption("Outputs");
    separator->SetLineAppearance(ap2D);
    separator->SetLineVisible(false);
    separator->SetLineTop(120);
    separator->SetCaptionFont({"Arial", 9, true, false, false});
    // The same bag is saved into again, so the caption stored above has to be replaced by the new
    // one.
    separator->Save(bag);
    auto copy = std::make_shared<ctlSeparator>();
    // The copy takes its state from the bag alone, so each equal value below has been through both
    // writing and reading.
    copy->platform::UserControl::Create(&host, &bag);
    EXPECT_EQ(copy->Caption(), "Outputs");
    EXPECT_EQ(copy->LineAppearance(), ap2D);
    EXPECT_FALSE(copy->LineVisible());
    EXPECT_EQ(copy->LineTop(), 120);
    EXPECT_EQ(copy->shpLine().Top(), 120);
    EXPECT_EQ(copy->CaptionFont().name, "Arial");
    EXPECT_TRUE(copy->CaptionFont().bold);
    // The colour was not changed and so left out of the bag; the copy has to fall back to the
    // default.
    EXPECT_EQ(copy->BackColor(), platform::vbButtonFace);
    // TearDown unloads the fixture's separator, not this copy.
    copy->Unload();
}

TEST_F(Separator, ReleaseOfASeparatorNeverInitialisedAgreesAndTraces)
{
    // No Init has been called on this separator, and release must still be granted.
    EXPECT_TRUE(separator->PrepareToRelease());
    EXPECT_NE(Trace().find("ctlSeparator-IDtmActiveXControl_PrepareToRelease: ReturnValue = TRUE"),
              std::string::npos);
}

TEST_F(Separator, APageTranslatesItsSeparatorsCaptionAndTheBoxFollows)
{
    // The entry's key is the prefix handed to TranslateControls followed by the control's name.
    // Without a loaded dictionary the checks below would mean nothing, hence the assertion.
    ASSERT_TRUE(Context().Dictionary().LoadText(R"XML(<dictionary defaultLanguage="en">
  <language name="en" id="9" caption="English"><section name="keys">
    <entry key="page_ctlSeparator1" text="Outputs and inputs"/>
  </section></language></dictionary>)XML"));
    // A page with a single control; the last field is the factory through which the page makes the
    // separator.
    auto page = std::make_shared<pagetest::TestPage>(platform::FormTable{{platform::ControlKind::UserControl,
                                                                          "ctlSeparator1",
                                                                          -1,
                                                                          "",
                                                                          0,
                                                                          0,
                                                                          6000,
                                                                          390,
                                                                          {},
                                                                          &ctlSeparator::Create}});
    page->Create(&host);
    // Comes after Create, when the page has its controls.
    TranslateControls(Context(), "page_", page->Controls());
    auto& translated = page->Controls().Get<ctlSeparator>("ctlSeparator1");
    EXPECT_EQ(translated.Caption(), "Outputs and inputs");
    // Both the property and the label must have the text, and the width must follow: 18 characters
    // give 1680 twips.
    EXPECT_EQ(translated.lblTitle().Caption(), "Outputs and inputs");
    EXPECT_EQ(translated.CaptionWidth(), 18 * 90 + 60);
    page->Unload();
}

TEST_F(Separator, PicturesForAPerson)
{
    // The caption, colour and offsets stay the same for both pictures, so they differ in the line
    // alone.
    separator->SetCaption("Current output A");
    separator->SetBackColor(platform::vbWhite);
    separator->SetCaptionOffsetLeft(120);
    separator->SetCaptionOffsetBottom(240);
    separator->SetLineTop(180);
    SavePicture(separator->Widget(), "separator_groove.png");
    separator->SetLineAppearance(ap2D);
    separator->SetLineBackColor(platform::Rgb(57, 115, 188));
    separator->SetLineHeight(45);
    SavePicture(separator->Widget(), "separator_bar.png");
}

// Adds nothing to the base but a suite name; the test makes and unloads its own headline.
class LogoHeadline : public WidgetFixture {};

TEST_F(LogoHeadline, TheLogoSitsAtTheRightEndWithATenTwipMargin)
{
    auto headline = Make<ctlHeadline>();
    headline->platform::UserControl::Move(0, 0, 6210, 945);
    EXPECT_EQ(headline->imgLogo().Width(), 1650);
    // 6210 - 1650 - 10 = 4550: control width less logo width less margin.
    EXPECT_EQ(headline->imgLogo().Left(), 4550);
    EXPECT_EQ(headline->imgLogo().ToolTipText(), "");
    EXPECT_EQ(headline->BackColor(), platform::vbWhite);
    headline->SetTitle(platform::Variant(std::string("Style guide")));
    // A title must not push the logo from its place.
    EXPECT_EQ(headline->imgLogo().Left(), 4550);

    headline->platform::UserControl::Move(0, 0, 9000, 315);
    // After the resize the logo follows the right edge, to 7340 twips.
    EXPECT_EQ(headline->imgLogo().Left(), 9000 - 1650 - 10);
    SavePicture(headline->Widget(), "logo_headline.png");
    SavePicture(headline->Widget(), "logo_headline@2x.png", 2.0);
    headline->Unload();
}

}  // namespace
}  // namespace tolvane::widgettest
