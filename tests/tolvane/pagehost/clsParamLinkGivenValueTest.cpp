// What a page's field takes: a typed value is checked as it was typed, before its conversion to the
// element's type, and a unit chosen in a unit list is taken only when every value that follows it can
// be given in it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <map>
#include <string>
#include <utility>

#include "platform/core/PropertyBag.h"
#include "platform/core/VbConv.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/TextBox.h"
#include "tolvane/pagehost/ParamLinkPage.h"

namespace {

using namespace paramlinktest;
using platform::Variant;

constexpr const char* kFlowUnit = "p42206_32_einheitxvolumendurchfluss/p42206_32_einheitxvolumendurchfluss";
constexpr const char* kUpper =
    "s42409_32_messbereich_a_volumendurchfluss/p42204_32_100xxwert_volumendurchfluss_a";
constexpr const char* kAssembly = "p14007_32_hart_final_assembly_nr/p14007_32_hart_final_assembly_nr";
constexpr uint8_t kCubicMetresPerHour = 19;
constexpr uint8_t kLitresPerSecond = 24;

platform::FormTable GivenValueForm()
{
    return {SiteRow(),
            HelpRow(),
            Param("ctlTime", 120, kTime),
            Param("ctlUpper", 480, kUpper),
            Param("ctlAssembly", 840, kAssembly),
            Param("ctlFlowUnit", 1200, kFlowUnit)};
}

// What a save would store of the element: its value entry.
Variant Saved(tolvane::clsDataElement& element, runtime::DTMContext& context)
{
    platform::PropertyBag bag;
    EXPECT_TRUE(element.WriteToPropBag(bag, &context));
    return bag.ReadProperty(element.Name, Variant());
}

void Type(paramix::ctlParameter& control, const std::string& text)
{
    control.StartEdit.Raise();
    control.txtValue()->SetText("");
    control.txtValue()->SetText(text);
    control.EndEdit.Raise(control.IsChanged());
}

TEST(ParamLinkGivenValue, ATypedValueIsCheckedAsTypedAndNotTakenWhenItFails)
{
    PageRig rig(GivenValueForm());
    struct Case {
        const char* control;
        const char* element;
        const char* text;
        const char* why;
    };
    const Case cases[] = {
        {"ctlUpper", kUpper, "1e-50", "a float below the smallest one becomes 0"},
        {"ctlUpper", kUpper, "-1e-45", "a float below the smallest normal one loses its value"},
        {"ctlUpper", kUpper, "1e39", "beyond every float"},
        {"ctlUpper", kUpper, "-3.5e38", "beyond every float, negative"},
        {"ctlAssembly", kAssembly, "12.5", "a fraction for a whole number"},
        {"ctlAssembly", kAssembly, "0.5", "a fraction that would become 0"},
        {"ctlAssembly", kAssembly, "16777216", "beyond the whole number's range"},
        {"ctlTime", kTime, "59.5", "below the range"},
        {"ctlTime", kTime, "6000.001", "above the range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " \"" + c.text + "\": " + c.why);
        auto& control = rig.param(c.control);
        const auto element = rig.element(c.element);
        const Variant kept = element->TransientValue;
        const int announced = rig.gui->Count(c.element);

        control.StartEdit.Raise();
        control.txtValue()->SetText("");
        control.txtValue()->SetText(c.text);
        EXPECT_NE(element->StatusFlags() & tolvane::StatusBits::InputErrorMask, 0);
        EXPECT_TRUE(rig.Shows(c.control, "RangeErr") || rig.Shows(c.control, "InputErr"));
        EXPECT_FALSE(rig.link(c.control)->InputFault().empty());
        control.EndEdit.Raise(control.IsChanged());

        EXPECT_TRUE(element->TransientValue.SameAs(kept)) << platform::CStr(element->TransientValue);
        EXPECT_EQ(rig.gui->Count(c.element), announced);
        EXPECT_TRUE(Saved(*element, rig.context).SameAs(kept));
        // The page's write takes nothing of it either.
        rig.page->Site().ValidateControls();
        EXPECT_TRUE(element->TransientValue.SameAs(kept));
        rig.page->Site().UpdateParameter(element);
    }

    // A value that passes is taken as typed.
    Type(rig.param("ctlAssembly"), "12");
    EXPECT_EQ(platform::CDbl(rig.element(kAssembly)->TransientValue), 12.0);
    Type(rig.param("ctlUpper"), "2.5");
    EXPECT_EQ(platform::CSng(rig.element(kUpper)->TransientValue), 2.5f);
}

// The index of the list entry that stands for `code`.
int EntryOf(paramix::ctlParameter& control, int32_t code)
{
    for (int i = 0; i < control.cboValue()->ListCount(); ++i)
        if (control.cboValue()->ItemData(i) == code) return i;
    ADD_FAILURE() << "no entry for " << code;
    return -1;
}

void Choose(paramix::ctlParameter& control, int32_t code)
{
    control.StartEdit.Raise();
    emit static_cast<QComboBox*>(control.cboValue()->Widget())->activated(EntryOf(control, code));
    control.EndEdit.Raise(control.IsChanged());
}

TEST(ParamLinkGivenValue, AUnitAValueCannotFollowIsRefusedWithABoxAndTheUnitStays)
{
    PageRig rig(GivenValueForm());
    rig.model->DataSetChanged(rig.context);
    auto& unitList = rig.param("ctlFlowUnit");
    const auto unit = rig.element(kFlowUnit);
    const auto upper = rig.element(kUpper);
    ASSERT_EQ(unitList.ControlType(), paramix::ctltList);
    Choose(unitList, kLitresPerSecond);
    ASSERT_EQ(platform::CLng(unit->TransientValue), kLitresPerSecond);
    ASSERT_EQ(upper->nUnit, kLitresPerSecond);

    // 1e38 l/s is 3.6e38 m³/h: beyond every float.
    Type(rig.param("ctlUpper"), "1e38");
    ASSERT_EQ(platform::CSng(upper->TransientValue), 1e38f);
    std::map<std::string, std::pair<Variant, int>> before;
    for (const std::string& name : unit->UnitDependentNames())
        if (const auto member = rig.element(name)) before[name] = {member->TransientValue, member->nUnit};
    rig.services.messageBox->calls.clear();

    Choose(unitList, kCubicMetresPerHour);
    ASSERT_EQ(rig.services.messageBox->calls.size(), 1u);
    const std::string& said = rig.services.messageBox->calls[0].prompt;
    EXPECT_NE(said.find("was not taken"), std::string::npos) << said;
    EXPECT_NE(said.find("1E+38 [l/s]"), std::string::npos) << said;
    EXPECT_EQ(platform::CLng(unit->TransientValue), kLitresPerSecond);
    EXPECT_EQ(unitList.cboValue()->ItemData(unitList.cboValue()->ListIndex()), kLitresPerSecond)
        << "the list shows the unit kept";
    for (const auto& [name, kept] : before) {
        const auto member = rig.element(name);
        EXPECT_TRUE(member->TransientValue.SameAs(kept.first)) << name;
        EXPECT_EQ(member->nUnit, kept.second) << name;
    }

    // A unit every value can be given in is taken and the values follow it.
    Type(rig.param("ctlUpper"), "150");
    rig.services.messageBox->calls.clear();
    Choose(unitList, kCubicMetresPerHour);
    EXPECT_TRUE(rig.services.messageBox->calls.empty());
    EXPECT_EQ(platform::CLng(unit->TransientValue), kCubicMetresPerHour);
    EXPECT_EQ(upper->nUnit, kCubicMetresPerHour);
    EXPECT_NEAR(platform::CDbl(upper->TransientValue), 540.0, 1e-3);
}

}  // namespace
