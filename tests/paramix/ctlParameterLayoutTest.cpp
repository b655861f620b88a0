/*
 * Pins the pixel layout of a ctlParameter: where the label, the icons, the value control and the
 * unit land for a given size, label style and set of widths, and how captions are cut when they do
 * not fit. LayoutTest gets a control from Make, often by way of TextControl, changes a property
 * and reads the children back with PlaceOf. The places are checked right after a setter returns,
 * so a setter has to bring the layout up to date itself. The text widths in the examples work out
 * at 4 px a character.
 */
#include <gtest/gtest.h>

#include "ParameterControlFixture.h"
#include "paramix/ctlCheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TextBox.h"

using namespace platform;
using paramix::ctlParameter;
using paramix::test::Icon;
using paramix::test::PlaceOf;

namespace {

void ExpectPlace(const Control& c, float left, float top, float width, float height)
{
    const auto p = PlaceOf(c);
    EXPECT_FLOAT_EQ(p.left, left) << c.Name();
    EXPECT_FLOAT_EQ(p.top, top) << c.Name();
    EXPECT_FLOAT_EQ(p.width, width) << c.Name();
    EXPECT_FLOAT_EQ(p.height, height) << c.Name();
}

class LayoutTest : public paramix::test::ParameterControlTest {
protected:
    // Leaves the label and unit widths at their defaults, -30 and -20. Negative widths count as
    // percentages, so in 300 px they give 90 and 60, the figures behind the expected places below.
    ctlParameter& TextControl(int width, int height, int labelStyle)
    {
        auto& c = Make(width, height);
        c.SetStatusIcon(Icon(18, 18));
        c.SetLabelStyle(labelStyle);
        c.SetControlType(paramix::ctltText);
        c.SetLabelText("Flow");
        c.SetUnitText("m3/h");
        return c;
    }
};

TEST_F(LayoutTest, OneRowWithTheLabelLeftOfTheValue)
{
    auto& c = TextControl(300, 21, paramix::ctlsLeftAdjust);
    // The row adds up from the left: label 0 to 90, gap 4, icon 94 to 112, gap 4, value 116 to
    // 236, gap 4, unit 240 to 300. Children lower than the row are centred in it, so the 14 px
    // label starts at (21 - 14) / 2 = 3.5.
    ExpectPlace(c.lblLabel(), 0, 3.5f, 90, 14);
    EXPECT_FLOAT_EQ(PlaceOf(c.imgStatus()).left, 94);
    EXPECT_FLOAT_EQ(PlaceOf(c.imgStatus()).top, 1.5f);
    ExpectPlace(*c.txtValue(), 116, 0, 120, 21);
    ExpectPlace(c.lblUnit(), 240, 3.5f, 60, 14);
    EXPECT_TRUE(c.lblLabel().Visible());
    EXPECT_TRUE(c.lblUnit().Visible());
    EXPECT_TRUE(c.imgStatus().Visible());
    EXPECT_EQ(c.lblLabel().Alignment(), vbLeftJustify);
}

TEST_F(LayoutTest, TwoRowsWithTheLabelAbove)
{
    auto& c = TextControl(300, 40, paramix::ctlsTopLeftAdjust);
    // The label takes the whole first row, and the value row gets the rest, 40 - 15 = 25 px. The
    // icon then sits at 15 + (25 - 18) / 2 = 18.5 and the unit at 15 + (25 - 14) / 2 = 20.5.
    ExpectPlace(c.lblLabel(), 0, 0, 300, 14);
    EXPECT_FLOAT_EQ(PlaceOf(c.imgStatus()).left, 0);
    EXPECT_FLOAT_EQ(PlaceOf(c.imgStatus()).top, 18.5f);
    ExpectPlace(*c.txtValue(), 22, 15, 214, 25);
    ExpectPlace(c.lblUnit(), 240, 20.5f, 60, 14);
}

TEST_F(LayoutTest, RightAdjustedLabelOnlyChangesTheAlignment)
{
    auto& c = TextControl(300, 21, paramix::ctlsRightAdjust);
    ExpectPlace(c.lblLabel(), 0, 3.5f, 90, 14);
    EXPECT_EQ(c.lblLabel().Alignment(), vbRightJustify);
}

TEST_F(LayoutTest, LabelWidthZeroHidesTheLabelAndTheIconStartsTheRow)
{
    auto& c = TextControl(300, 21, paramix::ctlsLeftAdjust);
    // Zero means no label at all: its 90 px and the gap after it go to the value, which grows from
    // 120 to 214 px.
    c.SetLabelWidth(0);
    EXPECT_FALSE(c.lblLabel().Visible());
    EXPECT_FLOAT_EQ(PlaceOf(c.imgStatus()).left, 0);
    // Status icon room: one gap only; the value follows the icon after one gap.
    ExpectPlace(*c.txtValue(), 22, 0, 300 - 22 - 60 - 4, 21);
}

TEST_F(LayoutTest, UnitWidthZeroHidesTheUnitAndTheGapBeforeIt)
{
    auto& c = TextControl(300, 21, paramix::ctlsLeftAdjust);
    c.SetUnitWidth(0);
    EXPECT_FALSE(c.lblUnit().Visible());
    ExpectPlace(*c.txtValue(), 116, 0, 184, 21);
}

TEST_F(LayoutTest, StatusIconAtTheEnd)
{
    auto& c = TextControl(300, 21, paramix::ctlsLeftAdjust);
    c.SetStatusIconAlignment(paramix::ctiaAtEnd);
    // W = 300 - 22 - 90 - 60 = 128; the value is indented by one gap.
    ExpectPlace(*c.txtValue(), 94, 0, 120, 21);
    // The value ends at 214, so the unit runs from 218 to 278 and the icon fills the last 18 px
    // from 282.
    ExpectPlace(c.lblUnit(), 218, 3.5f, 60, 14);
    EXPECT_FLOAT_EQ(PlaceOf(c.imgStatus()).left, 282);
}

TEST_F(LayoutTest, InterspaceGivesTheGap)
{
    struct Case {
        int interspace;
        float gap;
    };
    // Steps 1 to 3 double the gap, and 7 lies outside them and gives none. For step 3 the icon
    // starts at 90 + 16 = 106 and the value at 90 + 18 + 32 = 140.
    for (const Case k : {Case{0, 0}, Case{1, 4}, Case{2, 8}, Case{3, 16}, Case{7, 0}}) {
        auto& c = TextControl(300, 21, paramix::ctlsLeftAdjust);
        c.SetInterspace(k.interspace);
        EXPECT_FLOAT_EQ(PlaceOf(*c.txtValue()).left, 90 + 18 + 2 * k.gap) << k.interspace;
        EXPECT_FLOAT_EQ(PlaceOf(c.imgStatus()).left, 90 + k.gap) << k.interspace;
    }
}

TEST_F(LayoutTest, CheckBoxShowsTheLabelAsItsCaptionAndHidesTheLabel)
{
    auto& c = Make(300, 21);
    c.SetStatusIcon(Icon(18, 18));
    // The text is set before the type, so the new check box has to pick up a label text that is
    // already stored.
    c.SetLabelText("Low flow cut-off");
    c.SetControlType(paramix::ctltCheck);
    EXPECT_FALSE(c.lblLabel().Visible());
    ASSERT_NE(c.chkValue(), nullptr);
    ExpectPlace(*c.ValueControl(), 22, 0, 300 - 22 - 60 - 4, 21);
    EXPECT_EQ(c.chkValue()->Caption(), "Low flow cut-off");
}

TEST_F(LayoutTest, CheckBoxCaptionIsCutToItsWidth)
{
    auto& c = Make(120, 21);
    c.SetUnitWidth(0);
    c.SetStatusIconVisible(false);
    c.SetControlType(paramix::ctltCheck);
    const std::string longText(60, 'x');
    // Without unit and icon the caption can get 120 px at most, while 60 characters need 240.
    c.SetLabelText(longText);
    EXPECT_LT(c.chkValue()->Caption().size(), longText.size());
    EXPECT_TRUE(c.chkValue()->Caption().ends_with("..."));
    EXPECT_EQ(c.chkValue()->ToolTipText(), longText);
}

TEST_F(LayoutTest, ButtonCaptionIsCutToTheButtonWidthLessTen)
{
    auto& c = Make(80, 21);
    c.SetUnitWidth(0);
    c.SetStatusIconVisible(false);
    c.SetControlType(paramix::ctltButton);
    c.SetValueToolTip("Starts the function");
    c.SetLabelText("Reset");
    EXPECT_EQ(c.cmdValue()->Caption(), "Reset");
    EXPECT_EQ(c.cmdValue()->ToolTipText(), "");  // whatever the value tool tip said
    c.SetLabelText("Reset all counters now");    // 88 px in 80 - 10
    // 14 letters and three dots take 17 * 4 = 68 of the 70 px; one more letter would need 72.
    EXPECT_EQ(c.cmdValue()->Caption(), "Reset all coun...");
    EXPECT_EQ(c.cmdValue()->ToolTipText(), "Reset all counters now");
}

TEST_F(LayoutTest, BitListWithTheLabelAboveKeepsTheIconOnTheLabelRow)
{
    auto& c = Make(300, 60);
    c.SetStatusIcon(Icon(18, 18));
    c.SetLabelStyle(paramix::ctlsTopLeftAdjust);
    c.SetControlType(paramix::ctltBits);
    ExpectPlace(c.lblLabel(), 0, 0, 300 - 18 - 4, 14);
    EXPECT_FLOAT_EQ(PlaceOf(c.imgStatus()).left, 282);
    EXPECT_FLOAT_EQ(PlaceOf(c.imgStatus()).top, 0);
    c.SetStatusIconVisible(false);
    // The label row keeps the icon's room even when the icon is hidden, so the label does not
    // change its width as the icon comes and goes.
    EXPECT_FLOAT_EQ(PlaceOf(c.lblLabel()).width, 300 - 18 - 4);
    EXPECT_FALSE(c.imgStatus().Visible());
}

TEST_F(LayoutTest, LabelToolTipIsTheValueToolTipUnlessTheLabelIsCut)
{
    auto& c = TextControl(300, 21, paramix::ctlsLeftAdjust);
    c.SetValueToolTip("Volume flow");
    c.SetLabelText("Flow rate");  // the label takes the value's tool tip when it is laid out
    EXPECT_EQ(c.lblLabel().ToolTipText(), "Volume flow");
    const std::string longLabel(40, 'a');  // 160 px in 90
    // A cut label needs the tool tip for its own full text, which therefore displaces the value's
    // tool tip.
    c.SetLabelText(longLabel);
    EXPECT_EQ(c.lblLabel().ToolTipText(), longLabel);
    EXPECT_TRUE(c.lblLabel().Caption().ends_with("..."));
}

// The right value of a two-value row: a label 3 px wide shows no fragment of its first letter, only
// the tool tip keeps the text; a unit as narrow does the same.
TEST_F(LayoutTest, ALabelNarrowerThanItsFirstLetterShowsNothingOfIt)
{
    auto& c = TextControl(300, 21, paramix::ctlsLeftAdjust);
    c.SetLabelText("Y range (span)");
    c.SetLabelWidth(3);
    EXPECT_TRUE(c.lblLabel().Visible());
    EXPECT_FLOAT_EQ(PlaceOf(c.lblLabel()).width, 3);
    EXPECT_EQ(c.lblLabel().Caption(), "");
    EXPECT_EQ(c.lblLabel().ToolTipText(), "Y range (span)");
    c.SetUnitWidth(3);
    EXPECT_EQ(c.lblUnit().Caption(), "");
    EXPECT_EQ(c.lblUnit().ToolTipText(), "m3/h");
    // Room for the first letter (4 px) shows it.
    c.SetLabelWidth(4);
    // Three dots alone would need 12 px, so the letter stands without them.
    EXPECT_EQ(c.lblLabel().Caption(), "Y");
}

TEST_F(LayoutTest, NarrowControlGivesTheValueNoNegativeWidth)
{
    auto& c = TextControl(300, 21, paramix::ctlsLeftAdjust);
    c.SetLabelWidth(200);
    c.SetUnitWidth(150);
    // 200 + 150 already exceeds the 300 px, so the width left over is negative and is held at 0.
    EXPECT_EQ(c.txtValue()->Width(), 0);
}

TEST_F(LayoutTest, ValueIconStartsTheRow)
{
    auto& c = TextControl(300, 21, paramix::ctlsLeftAdjust);
    c.SetValueIcon(Icon(16, 16, Qt::blue));
    c.SetValueIconVisible(true);
    EXPECT_TRUE(c.imgValue().Visible());
    // (21 - 16) / 2 = 2.5 centres the icon. Its 16 px and one gap move the label to 20 and the
    // value from 116 to 136.
    ExpectPlace(c.imgValue(), 0, 2.5f, 16, 16);
    EXPECT_FLOAT_EQ(PlaceOf(c.lblLabel()).left, 20);
    // W = 300 - 26 - 20 - 90 - 60 = 104, less the gap before the unit.
    ExpectPlace(*c.txtValue(), 20 + 90 + 26, 0, 100, 21);
}

}  // namespace
