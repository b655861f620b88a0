/*
 * Pins how the properties of ctlParameter are stored, announced, saved and loaded, and how they
 * reach the child that shows the value. PropertiesTest makes a control with Make, writes through
 * the setters and reads back both the property and the child, such as txtValue or cboValue.
 * Notifications are gathered in the shared member notified, which Watch has to connect before the
 * write under test. Loading is checked by three routes: a PropertyBag given to Create, one given
 * to Make, and a form table on a page.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ParameterControlFixture.h"
#include "paramix/ctlDropList.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

using namespace platform;
using paramix::ctlParameter;
using paramix::test::Icon;
using paramix::test::PlaceOf;

namespace {

class PropertiesTest : public paramix::test::ParameterControlTest {
protected:
    // Counts the container notifications by property name.
    std::vector<std::string> Watch(ctlParameter& c)
    {
        // Clearing lets one test watch several controls in turn. The copy returned below is still
        // empty, so the tests read the member instead. A second call for the same control would
        // connect a second handler and record its notifications twice.
        notified.clear();
        c.PropertyChangedNotify.Connect([this](const std::string& name) { notified.push_back(name); });
        return notified;
    }
    std::vector<std::string> notified;
};

// Pairs a property, under the name that PropertyChangedNotify reports, with two writers. The
// writer again reads the property at the moment it runs, so it still writes the stored value after
// other has changed it.
struct PropertyWrite {
    const char* name;
    std::function<void(ctlParameter&)> again;  // writes the stored value
    std::function<void(ctlParameter&)> other;  // writes another value
};

TEST_F(PropertiesTest, WritingTheStoredValueDoesNothingAndAnotherValueNotifiesOnce)
{
    const QPixmap icon = Icon(18, 18);
    // The value written by other must differ from what a new text control holds, or no
    // notification comes: LabelWidth 80 against the default -30, for example, or ControlType 3
    // against ctltText.
    const std::vector<PropertyWrite> writes = {
        {"ParameterTag", [](auto& c) { c.SetParameterTag(c.ParameterTag()); },
         [](auto& c) { c.SetParameterTag("G/x"); }},
        {"BackColor", [](auto& c) { c.SetBackColor(c.BackColor()); }, [](auto& c) { c.SetBackColor(vbRed); }},
        {"ForeColor", [](auto& c) { c.SetForeColor(c.ForeColor()); },
         [](auto& c) { c.SetForeColor(vbBlue); }},
        {"Font", [](auto& c) { c.SetFont(FontSpec(c.Font())); },
         [](auto& c) {
             // Starting from the stored font makes bold the only difference, so the comparison has
             // to look at the attributes and not just at the font's name and size.
             FontSpec f = c.Font();
             f.bold = true;
             c.SetFont(f);
         }},
        {"LabelText", [](auto& c) { c.SetLabelText(c.LabelText()); },
         [](auto& c) { c.SetLabelText("Flow"); }},
        {"UnitText", [](auto& c) { c.SetUnitText(c.UnitText()); }, [](auto& c) { c.SetUnitText("m3/h"); }},
        {"LabelWidth", [](auto& c) { c.SetLabelWidth(c.LabelWidth()); },
         [](auto& c) { c.SetLabelWidth(80); }},
        {"LabelStyle", [](auto& c) { c.SetLabelStyle(c.LabelStyle()); }, [](auto& c) { c.SetLabelStyle(2); }},
        {"UnitWidth", [](auto& c) { c.SetUnitWidth(c.UnitWidth()); }, [](auto& c) { c.SetUnitWidth(30); }},
        {"StatusIconVisible", [](auto& c) { c.SetStatusIconVisible(c.StatusIconVisible()); },
         [](auto& c) { c.SetStatusIconVisible(false); }},
        {"StatusIconAlignment", [](auto& c) { c.SetStatusIconAlignment(c.StatusIconAlignment()); },
         [](auto& c) { c.SetStatusIconAlignment(0); }},
        {"Interspace", [](auto& c) { c.SetInterspace(c.Interspace()); }, [](auto& c) { c.SetInterspace(3); }},
        {"ValueIconVisible", [](auto& c) { c.SetValueIconVisible(c.ValueIconVisible()); },
         [](auto& c) { c.SetValueIconVisible(true); }},
        {"Enabled", [](auto& c) { c.SetEnabled(c.Enabled()); }, [](auto& c) { c.SetEnabled(false); }},
        {"Locked", [](auto& c) { c.SetLocked(c.Locked()); }, [](auto& c) { c.SetLocked(true); }},
        {"ValueForeColor", [](auto& c) { c.SetValueForeColor(c.ValueForeColor()); },
         [](auto& c) { c.SetValueForeColor(vbGreen); }},
        {"ValueUpperCase", [](auto& c) { c.SetValueUpperCase(c.ValueUpperCase()); },
         [](auto& c) { c.SetValueUpperCase(true); }},
        {"ValueMaxLength", [](auto& c) { c.SetValueMaxLength(c.ValueMaxLength()); },
         [](auto& c) { c.SetValueMaxLength(8); }},
        {"ValueFormat", [](auto& c) { c.SetValueFormat(c.ValueFormat()); },
         [](auto& c) { c.SetValueFormat("0.0"); }},
        {"ValueList", [](auto& c) { c.SetValueList(c.ValueList()); },
         [](auto& c) { c.SetValueList("0:Off|1:On"); }},
        {"ValuePassword", [](auto& c) { c.SetValuePassword(c.ValuePassword()); },
         [](auto& c) { c.SetValuePassword(true); }},
        {"ValueToolTip", [](auto& c) { c.SetValueToolTip(c.ValueToolTip()); },
         [](auto& c) { c.SetValueToolTip("tip"); }},
        {"StatusIconToolTip", [](auto& c) { c.SetStatusIconToolTip(c.StatusIconToolTip()); },
         [](auto& c) { c.SetStatusIconToolTip("Changed"); }},
        {"StatusIcon", [](auto& c) { c.SetStatusIcon(c.StatusIcon()); },
         [icon](auto& c) { c.SetStatusIcon(icon); }},
        {"ValueIcon", [](auto& c) { c.SetValueIcon(c.ValueIcon()); },
         [icon](auto& c) { c.SetValueIcon(icon); }},
        {"ControlType", [](auto& c) { c.SetControlType(c.ControlType()); },
         [](auto& c) { c.SetControlType(3); }},
        {"TrimString", [](auto& c) { c.SetTrimString(c.TrimString()); },
         [](auto& c) { c.SetTrimString(">"); }},
        {"EntryNoBitsSetIsLocked", [](auto& c) { c.SetEntryNoBitsSetIsLocked(c.EntryNoBitsSetIsLocked()); },
         [](auto& c) { c.SetEntryNoBitsSetIsLocked(false); }},
        {"ValueBackColor", [](auto& c) { c.SetValueBackColor(c.ValueBackColor()); },
         [](auto& c) { c.SetValueBackColor(vbYellow); }},
    };
    for (const auto& w : writes) {
        // A fresh control for each row keeps one write from affecting the next. The type is set
        // before Watch connects, so that its own notification is not recorded.
        auto& c = Make();
        c.SetControlType(paramix::ctltText);
        int locks = 0;
        c.LockChanged.Connect([&locks](bool) { ++locks; });
        Watch(c);
        w.again(c);
        EXPECT_TRUE(notified.empty()) << w.name;
        w.other(c);
        // Comparing the whole list checks two things at once: the write is announced exactly once,
        // and no other property is announced with it, not even when ControlType replaces the
        // child.
        EXPECT_EQ(notified, std::vector<std::string>{w.name}) << w.name;
        notified.clear();
        w.again(c);
        EXPECT_TRUE(notified.empty()) << w.name << " written again";
        // LockChanged is a signal of its own beside the notification: only the write to Locked
        // raises it, and the two writes of the stored value add nothing.
        EXPECT_EQ(locks, std::string(w.name) == "Locked" ? 1 : 0) << w.name;
    }
}

TEST_F(PropertiesTest, ValueMaxLengthIsClampedAndComparedBeforeClamping)
{
    auto& c = Make();
    c.SetControlType(paramix::ctltText);
    Watch(c);
    c.SetValueMaxLength(70000);
    EXPECT_EQ(c.ValueMaxLength(), 65535);
    EXPECT_EQ(c.txtValue()->MaxLength(), 65535);
    c.SetValueMaxLength(70000);  // differs from the stored 65535: applied again
    EXPECT_EQ(c.ValueMaxLength(), 65535);
    // Both writes of 70000 notify, although the second leaves 65535 in place, because the raw
    // argument is what gets compared with the stored value.
    EXPECT_EQ(notified.size(), 2u);
    // The lower bound is 0, and the text box receives the clamped number, not the -1.
    c.SetValueMaxLength(-1);
    EXPECT_EQ(c.ValueMaxLength(), 0);
    EXPECT_EQ(c.txtValue()->MaxLength(), 0);
}

TEST_F(PropertiesTest, ToolTipLineBreaksBecomeBlanks)
{
    auto& c = Make();
    c.SetControlType(paramix::ctltText);
    c.SetValueToolTip("Volume\r\nflow");
    EXPECT_EQ(c.ValueToolTip(), "Volume flow");
    EXPECT_EQ(c.txtValue()->ToolTipText(), "Volume flow");
    // Carriage return plus line feed counts as one break and gives one blank. In the reverse order
    // the two characters are no pair, so each becomes a blank of its own.
    c.SetValueToolTip("Volume\n\rflow");
    EXPECT_EQ(c.ValueToolTip(), "Volume  flow");
}

TEST_F(PropertiesTest, NewControlTakesTheAmbientColoursAndHasNoValueControl)
{
    auto& c = Make();
    EXPECT_EQ(c.BackColor(), vbButtonFace);
    EXPECT_EQ(c.ForeColor(), vbButtonText);
    EXPECT_EQ(c.ValueBackColor(), vbWindowBackground);
    EXPECT_EQ(c.ControlType(), paramix::ctltNone);
    EXPECT_EQ(c.ValueControl(), nullptr);
    EXPECT_EQ(c.TrimString(), "...");
    // Negative widths are percentages of the control's width: in 300 px, -30 gives the label 90 px
    // and -20 gives the unit 60.
    EXPECT_EQ(c.LabelWidth(), -30);
    EXPECT_EQ(c.UnitWidth(), -20);
    EXPECT_TRUE(c.EntryNoBitsSetIsLocked());
    EXPECT_FALSE(c.PropertiesChanged());
    PropertyBag bag;
    c.Save(bag);
    // Save leaves out properties that still hold their defaults, so an untouched control writes
    // nothing. A changed default would therefore also change what an old bag without that key
    // loads as.
    EXPECT_TRUE(bag.Empty()) << bag.ToXml();
}

TEST_F(PropertiesTest, PropertyBagRoundTripInLowerCaseKeys)
{
    auto& c = Make();
    c.SetParameterTag("G/flow");
    c.SetLabelText("Flow");
    c.SetUnitText("m3/h");
    c.SetLabelWidth(80);
    c.SetControlType(paramix::ctltList);
    c.SetValueList("0:Off|1:On");
    c.SetLocked(true);
    c.SetValueToolTip("tip");
    c.SetStatusIcon(Icon(18, 18));
    c.SetStatusIconToolTip("Changed");
    PropertyBag saved;
    c.Save(saved);
    PropertyBag lower;  // the device pages store the keys in lower case
    for (const auto& name : saved.Names()) {
        std::string key = name;
        // The cast to unsigned char is needed because std::tower is undefined for a negative char,
        // which a byte above 127 can be.
        for (char& ch : key) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // A nested bag has to be copied as a bag; ReadBag returns null for a plain property, which
        // then goes through ReadProperty.
        if (const PropertyBag* nested = saved.ReadBag(name))
            lower.WriteBag(key, *nested);
        else
            lower.WriteProperty(key, saved.ReadProperty(name));
    }
    auto copy = std::make_shared<ctlParameter>();
    int locks = 0;
    // Connected before Create, so that a LockChanged raised while the stored Locked = true is
    // loaded would be counted. Loading has to stay silent.
    copy->LockChanged.Connect([&locks](bool) { ++locks; });
    copy->Move(0, 0, PxToTwips(300), PxToTwips(21));
    copy->Create(nullptr, &lower);
    EXPECT_EQ(locks, 0);
    EXPECT_EQ(copy->ParameterTag(), "G/flow");
    EXPECT_EQ(copy->LabelText(), "Flow");
    EXPECT_EQ(copy->LabelWidth(), 80);
    EXPECT_EQ(copy->ControlType(), paramix::ctltList);
    ASSERT_NE(copy->cboValue(), nullptr);
    EXPECT_EQ(copy->cboValue()->ListCount(), 2);
    EXPECT_TRUE(copy->Locked());
    EXPECT_EQ(copy->StatusIconToolTip(), "Changed");
    EXPECT_EQ(copy->StatusIcon().size(), QSize(18, 18));
    PropertyBag again;
    copy->Save(again);
    // The control loaded from lower-case keys saves under the same names as the first one, so the
    // spelling of the keys it read does not leak into what it writes.
    EXPECT_EQ(again.Names(), saved.Names());
    // This control was made here and not by Make, so the test unloads it itself.
    copy->Unload();
}

TEST_F(PropertiesTest, LoadedControlWithoutColoursGetsTheSystemColours)
{
    PropertyBag bag;
    // The bag holds the type alone, so the colours checked below must come from the defaults and
    // not from stored values.
    bag.WriteProperty("ControlType", int32_t{1});
    auto& c = Make(300, 21, &bag);
    EXPECT_EQ(c.BackColor(), vbButtonFace);
    EXPECT_EQ(c.ForeColor(), vbButtonText);
    EXPECT_EQ(c.ValueForeColor(), vbButtonText);
    ASSERT_NE(c.txtValue(), nullptr);
}

TEST_F(PropertiesTest, UnknownControlTypeIsStoredWithoutValueControl)
{
    auto& c = Make();
    c.SetControlType(paramix::ctltText);
    c.SetValue(int32_t{5});
    // 7 matches no control type. The number is kept as it is, the text box goes away, and the
    // value 5 survives because the control holds it apart from its child.
    c.SetControlType(7);
    EXPECT_EQ(c.ControlType(), 7);
    EXPECT_EQ(c.ValueControl(), nullptr);
    EXPECT_TRUE(c.Value().SameAs(Variant(int32_t{5})));
}

TEST_F(PropertiesTest, ChangingTheControlTypeConfiguresTheNewChildAtOnce)
{
    auto& c = Make();
    c.SetControlType(paramix::ctltText);
    c.SetValueList("0:Off|1:On");
    c.SetValueToolTip("Mode");
    c.SetLocked(true);
    c.SetValue(int32_t{1});
    c.SetControlType(paramix::ctltList);
    ASSERT_NE(c.cboValue(), nullptr);
    // The old child has to leave the collection, or a lookup by name would still find a text box
    // that no longer shows the value.
    EXPECT_EQ(c.Controls().Find("txtValue"), nullptr);
    EXPECT_EQ(c.cboValue()->ListCount(), 2);
    EXPECT_EQ(c.cboValue()->ToolTipText(), "Mode");
    EXPECT_EQ(c.cboValue()->ListIndex(), -1);  // no value shown until the next write
    // Writing the number that is already stored still reaches the child, so SetValue must not skip
    // equal values.
    c.SetValue(int32_t{1});
    EXPECT_EQ(c.cboValue()->ListIndex(), 1);
}

TEST_F(PropertiesTest, LockedBackColours)
{
    struct Case {
        int type;
        bool backChanges;
    };
    auto& c = Make();
    c.SetControlType(paramix::ctltText);
    c.SetLocked(true);
    EXPECT_EQ(c.txtValue()->BackColor(), vbButtonFace);
    // Unlocking restores ValueBackColor, which is vbWindowBackground by default, so the lock
    // colour must not overwrite the stored property.
    c.SetLocked(false);
    EXPECT_EQ(c.txtValue()->BackColor(), vbWindowBackground);
    c.SetControlType(paramix::ctltList);
    c.SetLocked(true);
    // The list shows the same lock colour, but through the ValueBackColor of ctlDropList.
    EXPECT_EQ(dynamic_cast<paramix::ctlDropList&>(*c.ValueControl()).ValueBackColor(), vbButtonFace);
}

TEST_F(PropertiesTest, ButtonIsDisabledWhileLocked)
{
    auto& c = Make();
    c.SetControlType(paramix::ctltButton);
    EXPECT_TRUE(c.cmdValue()->Enabled());
    c.SetLocked(true);
    EXPECT_FALSE(c.cmdValue()->Enabled());
    // The button is enabled only when the control is enabled and not locked. Unlocking a disabled
    // control therefore leaves the button off, and it comes back once both conditions hold,
    // whichever changes last.
    c.SetEnabled(false);
    c.SetLocked(false);
    EXPECT_FALSE(c.cmdValue()->Enabled());
    c.SetEnabled(true);
    EXPECT_TRUE(c.cmdValue()->Enabled());
}

TEST_F(PropertiesTest, CreatedByProgId)
{
    auto obj = ClassRegistry::Global().CreateAs<ctlParameter>("paramix.ctlparameter");
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->TypeName(), "ctlParameter");
    // Creation by id has to give an object that also serves as IParameterControl, for callers that
    // know only the interface.
    EXPECT_NE(dynamic_cast<IParameterControl*>(obj.get()), nullptr);
}

}  // namespace

namespace {

// A page whose only child comes from a form table, which is the route on which
// ctlParameter::Create and the property list of a table entry are used.
class PageWithParameters : public UserControl {
public:
    PageWithParameters() : UserControl("pgeTest") {}

protected:
    const FormTable& Form() const override
    {
        // Static because Form returns a reference, which has to stay valid after the call. The
        // sizes are in twips, 15 to the pixel here: 4500 by 315 makes a control of 300 by 21 px.
        static const FormTable table = {
            {ControlKind::UserControl,
             "ctlParameter1",
             0,
             "",
             120,
             120,
             4500,
             315,
             {{"parametertag", "G/flow"},
              {"labeltext", "Flow"},
              {"controltype", int32_t{1}},
              {"locked", true}},
             &ctlParameter::Create},
        };
        return table;
    }
};

TEST_F(PropertiesTest, PlacedByAFormTableWithLowerCaseKeys)
{
    auto page = std::make_shared<PageWithParameters>();
    page->Move(0, 0, 6000, 1000);
    page->Create(nullptr);
    auto& c = page->Controls().Get<ctlParameter>("ctlParameter1", 0);
    EXPECT_EQ(c.ParameterTag(), "G/flow");
    EXPECT_EQ(c.LabelText(), "Flow");
    ASSERT_NE(c.txtValue(), nullptr);
    // The lock came in with the table's properties and has to reach the text box, whichever of
    // type and lock is applied first.
    EXPECT_TRUE(c.txtValue()->Locked());
    EXPECT_EQ(c.Width(), 4500);
    EXPECT_FLOAT_EQ(PlaceOf(c.lblLabel()).width, 90);  // 30 % of 300 pixels
    page->Unload();
}

}  // namespace
