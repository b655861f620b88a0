/*
 * Drives the standard controls as form code would and checks both the values they report and the
 * Qt widgets that show them. Each test builds a form from a small table, fetches its controls by
 * name and changes them from code, or through the Qt widget to stand for the user. Event handlers
 * are connected after the form is built, so their counts leave out whatever the table's own
 * properties set off. Rejected values are checked by error number. The casts of Widget() depend on
 * the Qt class a control uses, so changing that class means changing the casts here.
 */
#include <gtest/gtest.h>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTreeWidget>

#include "platform/core/ClassRegistry.h"
#include "platform/core/FakeServices.h"
#include "platform/core/VbError.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"
#include "platform/forms/Line.h"
#include "platform/forms/ListView.h"
#include "platform/forms/OleColor.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/ProgressBar.h"
#include "platform/forms/RichTextBox.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"
#include "platform/forms/TreeView.h"
#include "platform/forms/UserControl.h"

using namespace platform;

namespace {

// Takes its table from the test, so one class serves all the layouts. The table is a member
// because Form() returns a reference, which has to stay valid as long as the form does.
class TestForm : public UserControl {
public:
    explicit TestForm(FormTable table) : UserControl("TestForm"), table_(std::move(table)) {}

protected:
    const FormTable& Form() const override { return table_; }

private:
    FormTable table_;
};

// Creates the form without a parent and does not show it. The caller must keep the returned
// pointer, since the control references taken from Controls() belong to this form.
std::shared_ptr<TestForm> Build(FormTable table)
{
    auto form = std::make_shared<TestForm>(std::move(table));
    form->Create(nullptr);
    return form;
}

// Runs the call and returns the number of the VbError it throws, or 0 if it throws nothing, so a
// missing error fails the comparison. Exceptions of other types pass through and fail the test by
// themselves.
template <typename F>
int ErrorOf(F&& f)
{
    try {
        f();
    } catch (const VbError& e) {
        return e.Number();
    }
    return 0;
}

}  // namespace

TEST(TimerControl, IntervalZeroNeverFiresAndEnablingARunningTimerDoesNotRestartIt)
{
    // Time moves only when the test calls Advance on this clock, so the tick counts are exact. It
    // is made before the form, whose timers run on it.
    FakeServices services;
    auto form = Build({{ControlKind::Timer, "tmrIdle"},
                       {ControlKind::Timer, "tmrRun", -1, "", 0, 0, 0, 0, {{"Interval", 1000}}}});
    auto& idle = form->Controls().Get<Timer>("tmrIdle");
    auto& run = form->Controls().Get<Timer>("tmrRun");
    int idleTicks = 0, runTicks = 0;
    idle.Tick.Connect([&] { ++idleTicks; });
    run.Tick.Connect([&] { ++runTicks; });

    EXPECT_TRUE(idle.Enabled());
    EXPECT_EQ(idle.Interval(), 0);
    // 600 + 400 reaches the interval of 1000, so the first tick falls at the end of the second
    // step. Had SetEnabled restarted the countdown, that tick would be due at 1600 and runTicks
    // would still be 0.
    services.clock->Advance(600);
    run.SetEnabled(true);  // already running: the countdown goes on
    services.clock->Advance(400);
    EXPECT_EQ(runTicks, 1);
    // One large step delivers all the ticks that fall due within it: 100000 / 1000 = 100, and with
    // the first one that makes 101.
    services.clock->Advance(100000);
    EXPECT_EQ(idleTicks, 0);
    EXPECT_EQ(runTicks, 101);

    run.SetEnabled(false);
    services.clock->Advance(5000);
    EXPECT_EQ(runTicks, 101);
    run.SetEnabled(true);  // re-enabled: a fresh interval
    // The time that passed while the timer was off does not count. The tick comes after 999 + 1
    // from the moment of enabling.
    services.clock->Advance(999);
    EXPECT_EQ(runTicks, 101);
    services.clock->Advance(1);
    EXPECT_EQ(runTicks, 102);
    EXPECT_EQ(ErrorOf([&] { run.SetInterval(-1); }), 380);
}

TEST(StandardControls, CheckBoxRaisesClickOnEveryValueChange)
{
    auto form = Build({{ControlKind::CheckBox, "chkA", -1, "", 0, 0, 1000, 300, {{"Caption", "A"}}}});
    auto& box = form->Controls().Get<CheckBox>("chkA");
    int clicks = 0;
    box.Click.Connect([&] { ++clicks; });
    // Setting the value it already has raises nothing, so these three calls give two clicks:
    // unchecked to checked, then checked to grayed.
    box.SetValue(vbChecked);
    box.SetValue(vbChecked);
    box.SetValue(vbGrayed);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(ErrorOf([&] { box.SetValue(3); }), 380);
    // click() takes the same path in Qt as a press of the mouse. The two user clicks bring the
    // count from 2 to 4, which also shows that the rejected value 3 raised no event.
    static_cast<QAbstractButton*>(box.Widget())->click();  // the user: grayed -> checked
    EXPECT_EQ(box.Value(), vbChecked);
    static_cast<QAbstractButton*>(box.Widget())->click();
    EXPECT_EQ(box.Value(), vbUnchecked);
    EXPECT_EQ(clicks, 4);
}

TEST(StandardControls, OptionButtonsOfOneContainerExcludeEachOther)
{
    // The first two buttons sit on the form itself and the third inside a frame, which gives two
    // separate groups.
    auto form = Build({{ControlKind::OptionButton, "optA", 0, "", 0, 0, 1000, 300},
                       {ControlKind::OptionButton, "optA", 1, "", 0, 300, 1000, 300},
                       {ControlKind::Frame, "fra", -1, "", 0, 600, 2000, 1000},
                       {ControlKind::OptionButton, "optB", -1, "fra", 100, 200, 1000, 300}});
    auto& a0 = form->Controls().Get<OptionButton>("optA", 0);
    auto& a1 = form->Controls().Get<OptionButton>("optA", 1);
    auto& b = form->Controls().Get<OptionButton>("optB");
    std::vector<std::string> clicks;
    a1.Click.Connect([&] { clicks.push_back("a1"); });
    b.Click.Connect([&] { clicks.push_back("b"); });
    a0.SetValue(true);
    b.SetValue(true);
    a1.SetValue(true);
    EXPECT_FALSE(a0.Value());
    EXPECT_TRUE(a1.Value());
    EXPECT_TRUE(b.Value());  // another container
    // Qt's own exclusive groups refuse to uncheck their checked button, so this case cannot be
    // left to them. Turning a button off raises no Click either, as the list below still ends with
    // the one "a1".
    a1.SetValue(false);      // VB allows none selected
    EXPECT_FALSE(a1.Value());
    EXPECT_EQ(clicks, (std::vector<std::string>{"b", "a1"}));
}

TEST(StandardControls, TextBoxRaisesChangeForCodeAndUser)
{
    auto form = Build(
        {{ControlKind::TextBox, "txtA", -1, "", 0, 0, 1000, 300, {{"MaxLength", 5}}},
         {ControlKind::TextBox, "txtM", -1, "", 0, 0, 1000, 900, {{"MultiLine", true}, {"Text", "a\nb"}}}});
    auto& t = form->Controls().Get<TextBox>("txtA");
    int changes = 0;
    t.Change.Connect([&] { ++changes; });
    // MaxLength cuts text set from code as well: eight characters become five. Setting "abcde"
    // again changes nothing and so raises no second Change.
    t.SetText("abcdefgh");
    EXPECT_EQ(t.Text(), "abcde");
    t.SetText("abcde");
    EXPECT_EQ(changes, 1);
    // QLineEdit::setText emits textChanged but not textEdited, so the control has to follow the
    // former for this to count as a change.
    static_cast<QLineEdit*>(t.Widget())->setText("xy");  // as typed
    EXPECT_EQ(t.Text(), "xy");
    EXPECT_EQ(changes, 2);
    t.SetSelStart(1);
    // With nothing selected, SelText inserts at the caret: "x" + "Z" + "y". The caret then stands
    // behind the new text, at 2.
    t.SetSelText("Z");
    EXPECT_EQ(t.Text(), "xZy");
    EXPECT_EQ(t.SelStart(), 2);
    auto& m = form->Controls().Get<TextBox>("txtM");
    EXPECT_TRUE(m.MultiLine());
    // MultiLine decides the widget class, a QPlainTextEdit here and a QLineEdit above. The cast is
    // valid only because the table sets the property.
    EXPECT_EQ(static_cast<QPlainTextEdit*>(m.Widget())->toPlainText(), QString("a\nb"));
    EXPECT_EQ(m.Widget()->parentWidget(), form->Widget());
}

TEST(StandardControls, ComboBoxListAndSelection)
{
    auto form = Build({{ControlKind::ComboBox, "cboA", -1, "", 0, 0, 1500, 300, {{"Style", 2}}}});
    auto& c = form->Controls().Get<ComboBox>("cboA");
    int clicks = 0;
    c.Click.Connect([&] { ++clicks; });
    c.AddItem("one");
    c.AddItem("three");
    // Inserts at position 1 and pushes "three" from 1 to 2, so the item data set next belongs to
    // "three".
    c.AddItem("two", 1);
    c.SetItemData(2, 33);
    EXPECT_EQ(c.ListCount(), 3);
    EXPECT_EQ(c.List(1), "two");
    EXPECT_EQ(c.ListIndex(), -1);
    EXPECT_EQ(c.Text(), "");
    c.SetListIndex(2);
    EXPECT_EQ(c.Text(), "three");
    EXPECT_EQ(c.ItemData(2), 33);
    // With Style 2, setting the text selects the entry that matches it and raises Click like
    // SetListIndex does. Text that is not in the list is refused with 383.
    c.SetText("one");
    EXPECT_EQ(c.ListIndex(), 0);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(ErrorOf([&] { c.SetText("four"); }), 383);
    // Valid indexes are 0 to 2 here. A bad index gives 380 when selecting but 381 when reading an
    // entry.
    EXPECT_EQ(ErrorOf([&] { c.SetListIndex(3); }), 380);
    EXPECT_EQ(ErrorOf([&] { (void)c.List(7); }), 381);
    // Removes the selected entry. The selection becomes empty instead of passing to the entry that
    // moves into its place.
    c.RemoveItem(0);
    EXPECT_EQ(c.ListIndex(), -1);
    EXPECT_EQ(static_cast<QComboBox*>(c.Widget())->count(), 2);
    c.Clear();
    EXPECT_EQ(c.ListCount(), 0);
}

TEST(StandardControls, ListViewWithCheckBoxesAndSmallIcons)
{
    auto form = Build({{ControlKind::ImageList, "imlIcons"},
                       {ControlKind::ListView, "lsvBits", -1, "", 0, 0, 2000, 1500, {{"Checkboxes", true}}}});
    auto& images = form->Controls().Get<ImageList>("imlIcons");
    QPixmap red(16, 16);
    red.fill(Qt::red);
    images.Add("Locked", red);
    images.Add("Blank", red);
    auto& list = form->Controls().Get<ListView>("lsvBits");
    list.SetSmallIcons(&images);
    list.Add("Entry0", "Bit zero", Variant("Locked"));
    // Positions count from 1, so this item goes in front and Entry0 becomes number 2. The icon is
    // given by number this time, and 2 is the last of the two pictures.
    list.Add("Entry-1", "No bit", Variant(int32_t(2)), 1);
    // A Variant holding a string looks an item up by key, one holding a number by position.
    auto& entry0 = list.Item(Variant("Entry0"));
    EXPECT_EQ(entry0.Index(), 2);
    EXPECT_EQ(list.Item(Variant(int32_t(1))).Key(), "Entry-1");

    std::vector<std::string> checks;
    list.ItemCheck.Connect([&](ListItem& item) { checks.push_back(item.Key()); });
    entry0.SetChecked(true);  // code: no event
    EXPECT_TRUE(entry0.Checked());
    auto* view = static_cast<QListWidget*>(list.Widget());
    // Qt counts rows from 0, so item(0) is Entry-1. A change made on the widget raises ItemCheck,
    // while SetChecked above must not, even though both end in a ticked box.
    view->item(0)->setCheckState(Qt::Checked);  // the user
    EXPECT_TRUE(list.Item(Variant("Entry-1")).Checked());
    EXPECT_EQ(checks, std::vector<std::string>{"Entry-1"});

    EXPECT_EQ(ErrorOf([&] { list.Add("Entry0", "again"); }), 35602);
    // The unknown key is rejected before anything is changed, so the item keeps its old icon.
    EXPECT_EQ(ErrorOf([&] { entry0.SetSmallIcon(Variant("Missing")); }), 35601);
    EXPECT_EQ(entry0.SmallIcon().Get<std::string>()[0], "Locked");
    // entry0 is a reference taken before the removal and used after it, so removing one item must
    // leave the others where they are in memory and only renumber them.
    list.Remove(Variant("Entry-1"));
    EXPECT_EQ(entry0.Index(), 1);
    EXPECT_EQ(view->count(), 1);
}

TEST(StandardControls, TreeViewModelKeepsCollectionOrderAndRenumbers)
{
    auto form = Build({{ControlKind::TreeView, "tvwNav", -1, "", 0, 0, 3000, 3000}});
    auto& tree = form->Controls().Get<TreeView>("tvwNav");
    Node& root = tree.Add("root", "Device");
    Node& setup = tree.Add(&root, tvwChild, "setup", "Setup");
    Node& info = tree.Add(&root, tvwChild, "info", "Info");
    // tvwPrevious places the new node beside setup and in front of it, not below it. The children
    // of root are then first, setup, info.
    Node& first = tree.Add(&setup, tvwPrevious, "first", "First");
    tree.Add(&setup, tvwChild, "units", "Units");
    EXPECT_EQ(tree.Count(), 5);
    EXPECT_EQ(root.Child(), &first);
    EXPECT_EQ(first.Next(), &setup);
    EXPECT_EQ(setup.Next(), &info);
    EXPECT_EQ(info.Previous(), &setup);
    EXPECT_EQ(setup.Children(), 1);
    EXPECT_EQ(first.Index(), 4);  // collection order is the order of adding
    EXPECT_EQ(ErrorOf([&] { tree.Add("setup", "dup"); }), 35602);

    tree.SetSelectedItem(&setup);
    // Takes units along with setup, so 5 nodes become 3, and the selection is cleared because it
    // pointed at a removed node. The reference setup must not be used after this line. The indexes
    // close up in order of adding: root 1, info 2, first 3.
    tree.Remove(setup);  // with its child
    EXPECT_EQ(tree.Count(), 3);
    EXPECT_EQ(tree.SelectedItem(), nullptr);
    EXPECT_EQ(info.Index(), 2);
    EXPECT_EQ(first.Index(), 3);
    EXPECT_EQ(first.Next(), &info);
    EXPECT_EQ(tree.Find(Variant("units")), nullptr);
    // info has no children, so there is nothing to open, yet the node still has to remember the
    // flag.
    info.SetExpanded(true);
    EXPECT_TRUE(info.Expanded());
}

TEST(StandardControls, ProgressBarKeepsSingleValues)
{
    auto form = Build({{ControlKind::ProgressBar, "prg", -1, "", 0, 0, 2000, 300, {{"Max", 7.5f}}}});
    auto& bar = form->Controls().Get<ProgressBar>("prg");
    bar.SetValue(2.5f);
    EXPECT_FLOAT_EQ(bar.Value(), 2.5f);
    EXPECT_FLOAT_EQ(bar.Max(), 7.5f);
    // QProgressBar holds whole numbers, so the share of the range is scaled to 10000 steps: 2.5 /
    // 7.5 * 10000 = 3333 after dropping the fraction. The control's own value stays 2.5.
    EXPECT_EQ(static_cast<QProgressBar*>(bar.Widget())->value(), 3333);
    EXPECT_EQ(ErrorOf([&] { bar.SetValue(7.6f); }), 380);
    EXPECT_EQ(ErrorOf([&] { bar.SetMax(0); }), 380);
}

TEST(StandardControls, ScrollBarRaisesChangeAndAllowsAReversedRange)
{
    auto form = Build({{ControlKind::VScrollBar,
                        "vsb",
                        -1,
                        "",
                        0,
                        0,
                        255,
                        2000,
                        {{"Min", 10}, {"Max", -10}, {"LargeChange", 5}}}});
    auto& bar = form->Controls().Get<ScrollBar>("vsb");
    int changes = 0;
    bar.Change.Connect([&] { ++changes; });
    EXPECT_EQ(bar.Value(), 10);  // clamped into the range when Max came
    bar.SetValue(-10);
    bar.SetValue(-10);
    EXPECT_EQ(changes, 1);
    // With Min 10 and Max -10 the valid values run from -10 to 10, whichever end is the larger, so
    // 11 is refused. A Max of 40000 is refused for itself, whatever the other end is.
    EXPECT_EQ(ErrorOf([&] { bar.SetValue(11); }), 380);
    EXPECT_EQ(ErrorOf([&] { bar.SetMax(40000); }), 380);
}

TEST(StandardControls, RichTextLogKeepsTextColoursAndCrLf)
{
    auto form = Build({{ControlKind::RichTextBox, "rtfLog", -1, "", 0, 0, 3000, 2000}});
    auto& log = form->Controls().Get<RichTextBox>("rtfLog");
    // Moves to the end first, because SelText replaces whatever is selected at the current place.
    // The colour has to be set before the text it is meant for.
    auto append = [&](const std::string& line, OleColor color) {
        log.SetSelStart(log.Length());
        log.SetSelColor(color);
        log.SetSelText(line + "\r\n");
    };
    append("<b>first</b>", vbRed);
    append("second", vbBlue);
    EXPECT_EQ(log.Text(), "<b>first</b>\r\nsecond\r\n");
    // CR and LF count as two characters: 12 + 2 for the first line and 6 + 2 for the second make
    // 22. The second line therefore starts at 14.
    EXPECT_EQ(log.Length(), 22);
    log.SetSelStart(14);
    log.SetSelLength(6);
    EXPECT_EQ(log.SelText(), "second");
    EXPECT_EQ(log.SelColor(), vbBlue);
    log.SetSelStart(0);
    log.SetSelLength(14);
    log.SetSelText("");  // cut the first line
    EXPECT_EQ(log.Text(), "second\r\n");
    log.SetSelLength(1);
    EXPECT_EQ(log.SelColor(), vbBlue);
    // The widget has a single line break where the model has CR LF, so the same text is 8
    // characters in the model and 7 in the widget.
    EXPECT_EQ(static_cast<QPlainTextEdit*>(log.Widget())->toPlainText(), QString("second\n"));
}

// Removing lines from the log's start edits the shown document in place; it is not drawn anew. A cut
// through a CR LF pair keeps model and widget alike.
TEST(StandardControls, RichTextLogTrimsItsStartWithoutRedrawing)
{
    auto form = Build({{ControlKind::RichTextBox, "rtfLog", -1, "", 0, 0, 3000, 2000}});
    auto& log = form->Controls().Get<RichTextBox>("rtfLog");
    auto* edit = static_cast<QPlainTextEdit*>(log.Widget());
    const OleColor colors[] = {vbRed, vbBlue, vbBlack};
    for (int i = 0; i < 30; ++i) {
        log.SetSelStart(log.Length());
        log.SetSelColor(colors[i % 3]);
        log.SetSelText("line " + std::to_string(i) + "\r\n");
    }
    int removed = 0;
    int added = 0;
    // Connected after the 30 lines are written, so it counts only what the cut does. Drawing the
    // text anew would report the whole document as removed and added.
    QObject::connect(edit->document(), &QTextDocument::contentsChange, [&](int, int gone, int come) {
        removed += gone;
        added += come;
    });
    const std::string firstTwo = "line 0\r\nline 1\r\n";
    log.SetSelStart(0);
    log.SetSelLength(static_cast<int>(firstTwo.size()));
    log.SetSelText("");
    // The cut is 16 characters long in the model, but each of the two lines is 6 characters and
    // one break in the widget, which makes 14.
    EXPECT_EQ(removed, 14) << "only the two lines left the document";
    EXPECT_EQ(added, 0);
    EXPECT_EQ(edit->toPlainText().left(14), QString("line 2\nline 3\n"));
    QTextCursor first(edit->document());
    first.setPosition(1);
    EXPECT_EQ(first.charFormat().foreground().color(), ToQColor(vbBlack)) << "the colours stay";
    EXPECT_EQ(edit->toPlainText(), QString::fromStdString(log.Text()).replace("\r\n", "\n"));

    struct {
        int start, length;
    } const cuts[] = {{0, 6}, {1, 3}, {0, 7}, {5, 1}, {0, 8}};  // {1, 3} parts a CR from its LF
    for (const auto& cut : cuts) {
        SCOPED_TRACE(std::to_string(cut.start) + "+" + std::to_string(cut.length));
        log.SetSelStart(cut.start);
        log.SetSelLength(cut.length);
        log.SetSelText("");
        // The pairs are replaced first, or each would turn into two breaks. A CR left alone by a
        // cut also counts as one line break in the widget.
        QString model = QString::fromStdString(log.Text()).replace("\r\n", "\n").replace('\r', '\n');
        EXPECT_EQ(edit->toPlainText(), model);
    }
}

TEST(StandardControls, CheckBoxAlignmentPutsTheBoxRightOfItsCaption)
{
    auto form = Build({{ControlKind::CheckBox, "chkLeft", -1, "", 0, 0, 2535, 255, {{"Caption", "Calls"}}},
                       {ControlKind::CheckBox,
                        "chkRight",
                        -1,
                        "",
                        0,
                        300,
                        2535,
                        255,
                        {{"Caption", "Calls"}, {"Alignment", 1}}}});
    auto& left = form->Controls().Get<CheckBox>("chkLeft");
    auto& right = form->Controls().Get<CheckBox>("chkRight");
    EXPECT_EQ(left.Alignment(), 0);
    EXPECT_EQ(right.Alignment(), 1);
    EXPECT_EQ(left.Widget()->layoutDirection(), Qt::LeftToRight);
    // The box is moved to the right by reversing the widget's layout direction, so that is what
    // shows the alignment.
    EXPECT_EQ(right.Widget()->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(ErrorOf([&] { right.SetAlignment(2); }), 380);
    right.SetAlignment(0);
    EXPECT_EQ(right.Widget()->layoutDirection(), Qt::LeftToRight);
}

TEST(StandardControls, LineSpansItsPoints)
{
    auto form = Build({{ControlKind::Line,
                        "lin",
                        -1,
                        "",
                        0,
                        0,
                        0,
                        0,
                        {{"X1", 3000}, {"Y1", 150}, {"X2", 150}, {"Y2", 150}}}});
    auto& line = form->Controls().Get<Line>("lin");
    // Left is the smaller of the two X values and Width their distance: 3000 - 150 = 2850. X1 is
    // the right end here.
    EXPECT_EQ(line.Left(), 150);
    EXPECT_EQ(line.Width(), 2850);
    EXPECT_EQ(line.Height(), 0);
    // The new extent runs from 300 to 300 + 1500 = 1800. X1 was the right end before the move and
    // stays so.
    line.Move(300, 300, 1500, 0);
    EXPECT_EQ(line.X1(), 1800);  // keeps its direction
    EXPECT_EQ(line.X2(), 300);
}

TEST(StandardControls, TreeViewShowsPicturesOnlyInPictureStyles)
{
    auto form = Build({{ControlKind::ImageList, "iml"},
                       {ControlKind::TreeView, "tvw", -1, "", 0, 0, 3000, 3000, {{"Style", 6}}}});
    auto& images = form->Controls().Get<ImageList>("iml");
    QPixmap p(16, 16);
    p.fill(Qt::green);
    images.Add("open", p);
    auto& tree = form->Controls().Get<TreeView>("tvw");
    tree.SetImageList(&images);
    // A null relative puts the node at the top level, where topLevelItem(0) finds it.
    Node& n = tree.Add(nullptr, tvwLast, "a", "A", Variant("open"));
    auto* item = static_cast<QTreeWidget*>(tree.Widget())->topLevelItem(0);
    EXPECT_TRUE(item->icon(0).isNull());
    // Style 6 keeps the picture in the node but does not show it, and changing to 7 has to bring
    // it out on nodes that already exist. The same item pointer is read before and after, so the
    // items must not be rebuilt.
    tree.SetStyle(7);
    EXPECT_FALSE(item->icon(0).isNull());
    EXPECT_EQ(n.Image().Get<std::string>()[0], "open");
    EXPECT_EQ(ErrorOf([&] { n.SetImage(Variant("closed")); }), 35601);
}

TEST(StandardControls, ControlsAddedByProgIdComeOnlyFromTheRegistry)
{
    auto form = Build({});
    ClassRegistry::Global().Register("FormsTest.Label",
                                     Guid::Parse("{7B0E2B51-1C55-4D0C-9E61-3F1A4C0D2A11}").value(),
                                     [] { return std::make_shared<Label>(); });
    // The name is registered with capitals and asked for without them, so the lookup must ignore
    // case.
    Control& added = form->AddControl("formstest.label", "lblAdded");
    EXPECT_EQ(added.Kind(), ControlKind::Label);
    EXPECT_EQ(form->Controls().Find("lblAdded"), &added);
    // An unknown name must fail before the control is entered, leaving nothing behind under
    // lblNone.
    EXPECT_EQ(ErrorOf([&] { form->AddControl("FormsTest.Missing", "lblNone"); }), 711);
    EXPECT_EQ(form->Controls().Find("lblNone"), nullptr);
    // The registry is shared by the whole process, so the entry is taken out again to keep it from
    // reaching other tests.
    ClassRegistry::Global().Unregister("FormsTest.Label");
}

TEST(StandardControls, ADisabledControlDrawsItsTextGreyWhateverItsForeColour)
{
    auto form = Build({
        {ControlKind::CommandButton, "cmdA", -1, "", 0, 0, 1500, 400, {{"Caption", "Start"}}},
        {ControlKind::CheckBox, "chkA", -1, "", 0, 500, 1500, 300, {{"Caption", "A"}}},
        {ControlKind::OptionButton, "optA", -1, "", 0, 900, 1500, 300, {{"Caption", "B"}}},
        {ControlKind::Label, "lblA", -1, "", 0, 1300, 1500, 300, {{"Caption", "C"}}},
    });
    const QColor grey = ToQColor(vbGrayText);
    for (const char* name : {"cmdA", "chkA", "optA", "lblA"}) {
        SCOPED_TRACE(name);
        auto& control = form->Controls().Get<Control>(name);
        control.SetForeColor(0x00800000);  // navy
        control.SetEnabled(false);
        const QPalette p = control.Widget()->palette();
        // Qt widgets draw their text with different palette roles, a label with WindowText and a
        // push button with ButtonText, so all three are checked. The chosen colour must stay in
        // the Active group, ready for when the control is enabled again.
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
            EXPECT_EQ(p.color(QPalette::Active, role), ToQColor(0x00800000));
            EXPECT_EQ(p.color(QPalette::Disabled, role), grey);
        }
    }
    // What the person sees: the disabled button is not drawn as the enabled one.
    auto& button = form->Controls().Get<Control>("cmdA");
    // Taken while the button is still disabled by the loop above; the enabled picture is grabbed
    // only after SetEnabled(true).
    const QImage disabled = button.Widget()->grab().toImage();
    button.SetEnabled(true);
    EXPECT_NE(button.Widget()->grab().toImage(), disabled);
}
