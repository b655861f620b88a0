/*
 * Checks that controls keep their own state apart from the Qt widgets that show it: twips,
 * visibility, colours, texts, stacking order and control arrays. Build turns a table of rows into
 * a created form, and the tests reach its controls through Controls() by position or name. They
 * change a control, then compare what it reports with what its widget holds, since the two may
 * differ on purpose, as with rounded pixels or escaped tooltips. The last test adds and removes
 * array members after the form has been created.
 */
#include <gtest/gtest.h>
#include <QLabel>

#include "platform/core/VbError.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menu.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/UserControl.h"

using namespace platform;

namespace {

// Form() returns a reference, so the form keeps the table as a member; the temporaries passed to
// Build are gone by the time a test uses the form.
class TestForm : public UserControl {
public:
    explicit TestForm(FormTable table) : UserControl("TestForm"), table_(std::move(table)) {}

protected:
    const FormTable& Form() const override { return table_; }

private:
    FormTable table_;
};

// Create is called on the finished object, because a virtual call from the base constructor would
// not reach TestForm::Form and table_ would not exist yet.
std::shared_ptr<TestForm> Build(FormTable table)
{
    auto form = std::make_shared<TestForm>(std::move(table));
    form->Create(nullptr);
    return form;
}

}  // namespace

TEST(ControlModel, ResizeKeepsTwipsExactWherePixelsRound)
{
    // The columns are kind, name, array index (-1 for a single control), container, left, top,
    // width and height in twips, then optional design properties.
    auto form = Build({{ControlKind::Label, "lblA", -1, "", 0, 0, 100, 100}});
    Control& label = form->Controls().Item(0);
    // 1001 twips is 66.73 pixels: the widget rounds, the model does not.
    label.Move(7, 22, 1001, 248);
    EXPECT_EQ(label.Left(), 7);
    EXPECT_EQ(label.Top(), 22);
    EXPECT_EQ(label.Width(), 1001);
    EXPECT_EQ(label.Height(), 248);
    // At 15 twips a pixel, left 7 rounds to 0, top 22 (1.47) to 1, width 1001 (66.73) to 67 and
    // height 248 (16.53) to 17.
    EXPECT_EQ(label.Widget()->geometry(), QRect(0, 1, 67, 17));
    // Many small steps do not drift as a pixel round trip would.
    for (int i = 0; i < 15; ++i) label.SetWidth(label.Width() + 1);
    // Read back from pixels, the width would stick: 67 pixels are 1005 twips, and 1006 rounds to
    // 67 pixels again. The model instead counts 1001 + 15 = 1016, which is 67.73 pixels and shows
    // as 68.
    EXPECT_EQ(label.Width(), 1016);
    EXPECT_EQ(label.Widget()->width(), 68);
}

TEST(ControlModel, HiddenControlInsideHiddenContainerKeepsItsOwnFlag)
{
    auto form = Build({{ControlKind::Frame, "fraA", -1, "", 0, 0, 3000, 3000},
                       {ControlKind::Label, "lblShown", -1, "fraA", 0, 0, 300, 300},
                       {ControlKind::Label, "lblHidden", -1, "fraA", 0, 0, 300, 300, {{"Visible", false}}}});
    auto& frame = form->Controls().Get<Frame>("fraA");
    auto& shown = form->Controls().Get<Label>("lblShown");
    auto& hidden = form->Controls().Get<Label>("lblHidden");
    frame.SetVisible(false);
    EXPECT_FALSE(frame.Visible());
    // Visible() gives the control's own flag, not whether it can be seen, so hiding the frame
    // changes neither label's answer.
    EXPECT_TRUE(shown.Visible());
    EXPECT_FALSE(hidden.Visible());
    frame.SetVisible(true);
    EXPECT_TRUE(shown.Visible());
    EXPECT_FALSE(hidden.Visible());
    // isHidden() reflects the widget's own state, while isVisible() would also depend on its
    // ancestors being shown.
    EXPECT_TRUE(hidden.Widget()->isHidden());
    EXPECT_FALSE(shown.Widget()->isHidden());
}

TEST(ControlModel, OleColoursMapToTheFixedPalette)
{
    struct Case {
        OleColor ole;
        QColor expected;
    };
    // Plain values hold red in the lowest byte, then green, then blue: 203 + 225 * 256 + 241 *
    // 65536 = 15851979. With the top bit set, the low part is instead the number of a system
    // colour, 0x0F for the button face.
    const Case cases[] = {
        {0x8000000F, QColor(240, 240, 240)},          // button face
        {Rgb(203, 225, 241), QColor(203, 225, 241)},  // the light style-guide colour
        {15851979, QColor(203, 225, 241)},
        {Rgb(57, 115, 188), QColor(57, 115, 188)},
        {vbWindowBackground, QColor(255, 255, 255)},
        {vbButtonText, QColor(0, 0, 0)},
        {vbGrayText, QColor(109, 109, 109)},
        {vbInfoBackground, QColor(255, 255, 225)},
        {0x000000FF, QColor(255, 0, 0)},
        {0x80000040, QColor(0, 0, 0)},  // not a system colour
        {0x01000000, QColor(0, 0, 0)},  // palette-relative values are not supported
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ole);
        EXPECT_EQ(ToQColor(c.ole), c.expected);
    }
    EXPECT_EQ(TranslateColor(0x8000000F), Rgb(240, 240, 240));
    // ToQColor paints an unknown system colour black, whereas TranslateColor returns no value, so
    // only the latter tells it from a real black.
    EXPECT_FALSE(TranslateColor(0x80000040).has_value());
    EXPECT_EQ(Rgb(203, 225, 241), 15851979u);
    EXPECT_EQ(FromQColor(QColor(57, 115, 188)), 12350265u);
}

TEST(ControlModel, ColoursStayAsSetAndReachTheWidget)
{
    // The design property is a signed 32-bit integer, in which a system colour is negative;
    // BackColor() gives the same bits back unsigned.
    auto form =
        Build({{ControlKind::Label, "lblA", -1, "", 0, 0, 100, 100, {{"BackColor", int32_t(0x8000000F)}}}});
    Control& label = form->Controls().Item(0);
    // The system code is kept as set and not replaced by the RGB value it stands for.
    EXPECT_EQ(label.BackColor(), 0x8000000Fu);
    label.SetBackColor(Rgb(203, 225, 241));
    EXPECT_EQ(label.BackColor(), 15851979u);
    EXPECT_EQ(label.Widget()->palette().color(QPalette::Window), QColor(203, 225, 241));
}

TEST(ControlModel, TextsAreShownAsPlainText)
{
    auto form = Build({{ControlKind::Label, "lblA", -1, "", 0, 0, 100, 100},
                       {ControlKind::CommandButton, "cmdA", -1, "", 0, 0, 100, 100}});
    auto& label = form->Controls().Get<Label>("lblA");
    label.SetCaption("<b>bold</b> & co");
    label.SetToolTipText("<i>x</i> < y");
    auto* qlabel = static_cast<QLabel*>(label.Widget());
    // QLabel's default format guesses from the text and would render the tags as bold.
    EXPECT_EQ(qlabel->textFormat(), Qt::PlainText);
    EXPECT_EQ(qlabel->text(), QString("<b>bold</b> & co"));
    EXPECT_EQ(label.ToolTipText(), "<i>x</i> < y");
    // A Qt tooltip has no plain-text setting and guesses too, so markup is escaped on the widget
    // while ToolTipText() still returns the original. Text without markup goes through unchanged.
    EXPECT_TRUE(label.Widget()->toolTip().contains("&lt;i&gt;x&lt;/i&gt;"));
    label.SetToolTipText("plain");
    EXPECT_EQ(label.Widget()->toolTip(), QString("plain"));
}

TEST(ControlModel, LogicalFlagsAndZOrder)
{
    auto form = Build({{ControlKind::CommandButton, "cmdA", -1, "", 0, 0, 100, 100},
                       {ControlKind::CommandButton, "cmdB", -1, "", 0, 0, 100, 100, {{"TabStop", false}}}});
    auto& a = form->Controls().Get<CommandButton>("cmdA");
    auto& b = form->Controls().Get<CommandButton>("cmdB");
    EXPECT_GT(b.ZPosition(), a.ZPosition());  // later rows lie above
    // ZOrder(0) brings a control to the front and ZOrder(1) sends it to the back; a higher
    // ZPosition is nearer the front.
    a.ZOrder(0);
    EXPECT_GT(a.ZPosition(), b.ZPosition());
    a.ZOrder(1);
    EXPECT_LT(a.ZPosition(), b.ZPosition());
    EXPECT_FALSE(b.TabStop());
    // Without a tab stop the control is skipped by the Tab key but can still take focus from a
    // click.
    EXPECT_EQ(b.Widget()->focusPolicy(), Qt::ClickFocus);
    a.SetEnabled(false);
    EXPECT_FALSE(a.Enabled());
    EXPECT_FALSE(a.Widget()->isEnabled());
}

TEST(ControlModel, ArrayMembersLoadedAtRunTimeCopyTheLowestMember)
{
    auto form = Build(
        {{ControlKind::Menu, "mnuContext", -1, "", 0, 0, 0, 0, {{"Visible", false}}},
         {ControlKind::Menu, "mnuItem", 0, "mnuContext", 0, 0, 0, 0, {{"Caption", "-"}}},
         {ControlKind::Label, "lblRow", 0, "", 100, 200, 300, 400, {{"Caption", "row"}, {"Tag", "t"}}}});
    Control& item = form->LoadArrayMember("mnuItem", 1);
    EXPECT_EQ(item.Container(), form->Controls().Find("mnuContext"));
    EXPECT_EQ(item.Caption(), "-");
    // The loaded menu item is visible from the start, unlike the label member below, and its
    // hidden parent menu does not alter its flag.
    EXPECT_TRUE(item.Visible());
    // Indices may leave gaps: 3 is loaded while only 0 exists, and the new member takes its values
    // from 0.
    Control& row = form->LoadArrayMember("lblRow", 3);
    EXPECT_EQ(row.Caption(), "row");
    EXPECT_EQ(row.Tag(), "t");
    EXPECT_EQ(row.Width(), 300);
    EXPECT_FALSE(row.Visible());  // new members start invisible
    // Three rows from the table plus the two members just loaded.
    EXPECT_EQ(form->Controls().Count(), 5u);
    // ADD_FAILURE records the failure without throwing, so a call that raises nothing is reported
    // and the remaining checks still run.
    auto expectError = [](int number, auto&& f) {
        try {
            f();
            ADD_FAILURE() << "no error " << number;
        } catch (const VbError& e) {
            EXPECT_EQ(e.Number(), number);
        }
    };
    // 360 means the index is already loaded, 340 that there is no such array, and 362 that the
    // member came from the table and so cannot be unloaded.
    expectError(360, [&] { form->LoadArrayMember("lblRow", 3); });
    expectError(340, [&] { form->LoadArrayMember("lblNone", 1); });
    expectError(362, [&] { form->UnloadArrayMember("lblRow", 0); });
    form->UnloadArrayMember("lblRow", 3);
    EXPECT_EQ(form->Controls().Find("lblRow", 3), nullptr);
}
