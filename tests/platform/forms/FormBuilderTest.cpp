/*
 * Covers the step in which Create turns a form table into controls and Qt widgets, and its refusal
 * of tables that make no sense. Controls are created in row order, so a container has to stand
 * above the rows that name it. A faulty table ends in a VbError whose description names both the
 * form and the control. Build serves the tests whose tables are valid, while the faulty ones call
 * Create inside a try block.
 */
#include <gtest/gtest.h>

#include "platform/core/VbError.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/UserControl.h"

using namespace platform;

namespace {

// The table is a member because Form() hands out a reference to it, which has to stay valid after
// the constructor's argument is gone.
class TestForm : public UserControl {
public:
    explicit TestForm(FormTable table) : UserControl("TestForm"), table_(std::move(table)) {}

protected:
    const FormTable& Form() const override { return table_; }

private:
    FormTable table_;
};

// Creation is a separate step after construction, when Form() already resolves to TestForm and its
// table is in place.
std::shared_ptr<TestForm> Build(FormTable table)
{
    auto form = std::make_shared<TestForm>(std::move(table));
    form->Create(nullptr);
    return form;
}

// The lblName array has a gap in its indices (0, 1, 5) and members in different containers. The
// last row's sizes are not multiples of 15, so a detour through whole pixels would show up as
// changed values.
const FormTable kSample = {
    {ControlKind::Frame, "fraMain", -1, "", 120, 120, 4815, 3000, {{"Caption", "Main"}}},
    {ControlKind::Label, "lblName", 0, "fraMain", 240, 360, 1500, 255, {{"Caption", "First"}}},
    {ControlKind::Label, "lblName", 1, "fraMain", 240, 660, 1500, 255, {{"Caption", "Second"}}},
    {ControlKind::CheckBox, "chkOn", -1, "", 120, 3240, 2000, 255, {{"Value", 1}}},
    {ControlKind::Label, "lblName", 5, "", 7, 8, 1001, 13},
};

}  // namespace

TEST(FormBuilder, BuildsControlsInTableOrderWithNamesIndicesAndTwips)
{
    auto form = Build(kSample);
    const auto& controls = form->Controls();
    // Stops the test on a wrong count, because the loop below pairs controls with rows by
    // position.
    ASSERT_EQ(controls.Count(), kSample.size());
    for (size_t i = 0; i < kSample.size(); ++i) {
        const Control& c = controls.Item(i);
        const FormRow& row = kSample[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(c.Name(), row.name);
        EXPECT_EQ(c.Kind(), row.kind);
        EXPECT_EQ(c.IsArrayMember(), row.index >= 0);
        // Index() raises an error on a control outside an array, so it is read only for rows that
        // have an index.
        if (row.index >= 0) {
            EXPECT_EQ(c.Index(), row.index);
        }
        EXPECT_EQ(c.Left(), row.left);
        EXPECT_EQ(c.Top(), row.top);
        EXPECT_EQ(c.Width(), row.width);
        EXPECT_EQ(c.Height(), row.height);
        // Parent() is the form even for a label inside the frame; Container() tells them apart and
        // is null for a control placed directly on the form.
        EXPECT_EQ(c.Parent(), form.get());
    }
    EXPECT_EQ(controls.Item(1).Container(), &controls.Item(0));
    EXPECT_EQ(controls.Item(3).Container(), nullptr);
    EXPECT_EQ(controls.Get<Label>("lblName", 1).Caption(), "Second");
    EXPECT_EQ(controls.Get<CheckBox>("chkOn").Value(), vbChecked);
    // Array members come out by index, wherever the table put them.
    const auto members = controls.Array("LBLNAME");
    ASSERT_EQ(members.size(), 3u);
    // Position and index differ: the third member found carries index 5.
    EXPECT_EQ(members[2]->Index(), 5);
    // Widgets sit in their containers.
    EXPECT_EQ(controls.Item(1).Widget()->parentWidget(), controls.Item(0).Widget());
    // A null Container() corresponds to the form's own widget as the Qt parent.
    EXPECT_EQ(controls.Item(3).Widget()->parentWidget(), form->Widget());
}

TEST(FormBuilder, ReadingTheIndexOfASingleControlFailsAsInVb)
{
    auto form = Build(kSample);
    try {
        (void)form->Controls().Get<CheckBox>("chkOn").Index();
        FAIL() << "no error";
    } catch (const VbError& e) {
        // 343 is the VB error for using a single object as if it were an array; chkOn has index -1
        // in the table.
        EXPECT_EQ(e.Number(), 343);
    }
}

TEST(FormBuilder, FaultyTablesAreRefusedWithTheControlNamed)
{
    struct Case {
        const char* what;
        FormTable table;
    };
    // The control at fault is called lblA in each case, since the check below looks for that name.
    // Rows may stop early: one that ends after the name describes a single control with no
    // container or properties. In "container later" the frame does exist, but only after the label
    // that needs it. Frames and menus can both hold children, yet a menu takes no label and a
    // frame no menu.
    const std::vector<Case> cases = {
        {"duplicate name", {{ControlKind::Label, "lblA"}, {ControlKind::Label, "lblA"}}},
        {"duplicate index", {{ControlKind::Label, "lblA", 1}, {ControlKind::Label, "lblA", 1}}},
        {"array and single", {{ControlKind::Label, "lblA", 1}, {ControlKind::Label, "lblA"}}},
        {"container later", {{ControlKind::Label, "lblA", -1, "fraX"}, {ControlKind::Frame, "fraX"}}},
        {"container not a container",
         {{ControlKind::Label, "lblB"}, {ControlKind::Label, "lblA", -1, "lblB"}}},
        {"label in a menu", {{ControlKind::Menu, "mnuA"}, {ControlKind::Label, "lblA", -1, "mnuA"}}},
        {"menu in a frame", {{ControlKind::Frame, "fraA"}, {ControlKind::Menu, "lblA", -1, "fraA"}}},
        {"unknown property", {{ControlKind::Label, "lblA", -1, "", 0, 0, 10, 10, {{"Colour", 1}}}}},
        {"caption on a text box", {{ControlKind::TextBox, "lblA", -1, "", 0, 0, 10, 10, {{"Caption", "x"}}}}},
        {"user control without factory", {{ControlKind::UserControl, "lblA"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto form = std::make_shared<TestForm>(c.table);
        try {
            form->Create(nullptr);
            // A non-fatal failure, so one accepted table does not keep the later cases from
            // running.
            ADD_FAILURE() << "accepted";
        } catch (const VbError& e) {
            EXPECT_NE(e.Description().find("lblA"), std::string::npos) << e.Description();
            EXPECT_NE(e.Description().find("TestForm"), std::string::npos) << e.Description();
        }
    }
}

TEST(FormBuilder, ContainerMayBeAnArrayMember)
{
    // A container that belongs to an array is named with its index in parentheses, so "fraOut(2)"
    // is the member with index 2, not a control of that literal name.
    auto form = Build({{ControlKind::Frame, "fraOut", 2, "", 0, 0, 3000, 3000},
                       {ControlKind::Label, "lblIn", -1, "fraOut(2)", 15, 30, 600, 200}});
    auto& label = form->Controls().Get<Label>("lblIn");
    EXPECT_EQ(label.Container(), form->Controls().Find("fraOut", 2));
}
