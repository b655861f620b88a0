// The parameter link on the built data model: what a bound control shows, edits, menu items,
// help, command buttons, failed bindings and unbinding.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include <QComboBox>
#include <QTest>

#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/core/VbString.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/TextBox.h"
#include "tolvane/pagehost/ParamLinkPage.h"

namespace {

using namespace paramlinktest;
using platform::Variant;

// Constructing PageRig already binds the page's controls, so the test begins with a filled page
// and mostly reads it. The time element serves as the full example: value 120 s, limits 60 and
// 6000, and a menu built from those numbers.
TEST(ParamLink, ShowsValueUnitListsRangesAndStatusOfRealElements)
{
    PageRig rig;
    auto& time = rig.param("ctlTime");
    EXPECT_EQ(time.ControlType(), paramix::ctltText);
    EXPECT_EQ(platform::CDbl(time.Value()), 120.0);
    EXPECT_EQ(time.UnitText(), "s");
    EXPECT_EQ(time.LabelText(), "Time axis");
    EXPECT_EQ(time.ValueToolTip(), "Time range of the graphic page (-> Shift+F1)");
    EXPECT_TRUE(rig.Shows("ctlTime", "Initial"));
    EXPECT_EQ(time.StatusIconToolTip(), "Initial value");
    // Items count from 1, so a last index of 4 means four items. The assertion stops the test here
    // because the captions below are read by index.
    ASSERT_EQ(time.MenuItemsLastIndex(), 4);
    EXPECT_EQ(time.MenuItemCaption(1), "Help\tShift+F1");
    EXPECT_EQ(time.MenuItemCaption(2), "Default value: 120 [s]");
    EXPECT_EQ(time.MenuItemCaption(3), "Lower limit: 60 [s]");
    EXPECT_EQ(time.MenuItemCaption(4), "Upper limit: 6000 [s]");
    // Repeated updates rewrite the captions and add nothing.
    rig.page->Site().UpdateParameterSet();
    EXPECT_EQ(time.MenuItemsLastIndex(), 4);

    EXPECT_EQ(rig.param("ctlAddress").ControlType(), paramix::ctltList);
    // List, length and upper-case setting are compared with the element's own fields instead of
    // literals, so the test checks the transfer to the control and not the contents of the data
    // model.
    EXPECT_EQ(rig.param("ctlAddress").ValueList(), rig.element(kAddress)->ValueList());
    EXPECT_EQ(rig.param("ctlBits").ControlType(), paramix::ctltBits);
    // Value 0 with an entry one past the highest bit: eight clear bits and the extra item set.
    EXPECT_EQ(platform::Left(platform::CStr(rig.param("ctlBits").Value()), 17), "0|0|0|0|0|0|0|0|1");
    auto& tag = rig.param("ctlTag");
    EXPECT_EQ(tag.ValueMaxLength(), rig.element(kTag)->ValueTypeLength);
    EXPECT_EQ(tag.ValueUpperCase(), rig.element(kTag)->bPackedCoding);
    EXPECT_EQ(rig.param("ctlCommand").ControlType(), paramix::ctltButton);
    // A command element gets the blank picture and an empty tooltip, where a value would show its
    // state, such as "Initial value".
    EXPECT_TRUE(rig.Shows("ctlCommand", "Blank"));
    EXPECT_EQ(rig.param("ctlCommand").StatusIconToolTip(), "");
}

// Binding happens while the rig is built, so the error message is already recorded when the test
// body starts. One control that cannot be bound must not stop the binding of the rest.
TEST(ParamLink, FailedBindingIsReportedMarkedRedAndTheOthersAreBound)
{
    PageRig rig;
    const auto& calls = rig.services.messageBox->calls;
    // Exactly one message also proves that ctlNoTag, which has no link either, is passed over
    // silently instead of being reported as an error.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].prompt, std::string("Error initializing control ") + kMissing);
    // 255 is pure red here because the colour keeps its red part in the lowest byte.
    EXPECT_EQ(rig.param("ctlMissing").BackColor(), 255u);
    EXPECT_EQ(rig.page->Site().GetParamLink(rig.param("ctlMissing")), nullptr);
    EXPECT_EQ(rig.page->Site().GetParamLink(rig.param("ctlNoTag")), nullptr);
    // The count covers bound controls alone: ctlMissing and ctlNoTag have no link and must not
    // appear in it as empty entries.
    EXPECT_EQ(rig.page->Site().LinkCount(), 8u);
    EXPECT_NE(rig.link("ctlCommand"), nullptr);
    // Nothing was written to the control that failed.
    EXPECT_EQ(rig.param("ctlMissing").MenuItemsLastIndex(), 0);
}

TEST(ParamLink, OutOfRangeEditShowsTheRangeErrorAndIsNotTaken)
{
    PageRig rig;
    auto& time = rig.param("ctlTime");
    // Edits are driven by raising the control's events by hand: StartEdit opens the edit, SetText
    // stands for typing, and EndEdit closes it with a flag telling whether the text was changed.
    time.StartEdit.Raise();
    time.txtValue()->SetText("10");
    // 10 lies below the lower limit of 60, and the error bit is set by the text change itself,
    // before EndEdit. The mask 0xF000 keeps other status flags out of the comparison.
    EXPECT_EQ(rig.element(kTime)->StatusFlags() & 0xF000, 0x4000);
    EXPECT_TRUE(rig.Shows("ctlTime", "RangeErr"));
    EXPECT_EQ(time.StatusIconToolTip(), "The value is out of range, from 60 to 6000");
    // Although the edit is reported as changed, the element keeps 120 and the page gets no
    // notification, so an invalid text never reaches the data model.
    time.EndEdit.Raise(true);
    EXPECT_EQ(platform::CDbl(rig.element(kTime)->TransientValue), 120.0);
    EXPECT_EQ(rig.gui->Count(kTime), 0);
    // A valid value is taken and announced once.
    time.StartEdit.Raise();
    time.txtValue()->SetText("300");
    EXPECT_EQ(rig.element(kTime)->StatusFlags() & 0xF000, 0);
    EXPECT_TRUE(rig.Shows("ctlTime", "Changed"));
    time.EndEdit.Raise(true);
    EXPECT_EQ(platform::CDbl(rig.element(kTime)->TransientValue), 300.0);
    EXPECT_EQ(rig.gui->Count(kTime), 1);
    // The same value again is not taken.
    time.StartEdit.Raise();
    time.EndEdit.Raise(false);
    // HandleParameterChange is called directly to skip the check for a changed text. It finds 300
    // in the element already, so the notification count has to stay at 1.
    rig.link("ctlTime")->HandleParameterChange();
    EXPECT_EQ(rig.gui->Count(kTime), 1);
}

// A value the data set lacks keeps its mark ("A value is needed") through focus, leaving the field and
// a commit of the page that finds nothing typed; a value typed or chosen ends it, even the one shown.
TEST(ParamLink, AValueTheDataSetLacksKeepsItsMarkUntilTheControlGivesItOne)
{
    PageRig rig;
    auto& tag = rig.param("ctlTag");
    const auto element = rig.element(kTag);
    // The cases below keep shown.c_str(), so this string must outlive the table and must not be
    // modified while the cases run.
    const std::string shown = platform::CStr(element->InitialValue);
    using Act = std::function<void(paramix::ctlParameter&, tolvane::clsParamLink&)>;
    // Each case pairs a user action with the value it should give. The null or non-null value
    // decides all three expectations in the loop: the element's flag, the picture and the
    // resulting value.
    struct Case {
        const char* what;
        Act act;
        const char* value;  // the value given; nullptr: none, the mark stays
    };
    const Case cases[] = {
        {"focus, then the next field",
         [](auto& c, auto&) {
             c.StartEdit.Raise();
             c.EndEdit.Raise(false);
         },
         nullptr},
        {"focus, then the page's write commits",
         [](auto& c, auto& link) {
             c.StartEdit.Raise();
             // The commit arrives while the edit is open but nothing has been typed. An open edit
             // alone must not count as a value given by the user.
             link.ValidateParameter();
             c.EndEdit.Raise(false);
         },
         nullptr},
        {"a value typed",
         [](auto& c, auto&) {
             c.StartEdit.Raise();
             c.txtValue()->SetText("PUMP 7");
             // The flag comes from the control's own IsChanged instead of a fixed true, so the
             // case also covers how the control recognises an edit.
             c.EndEdit.Raise(c.IsChanged());
         },
         "PUMP 7"},
        {"the value shown typed again",
         [&](auto& c, auto&) {
             c.StartEdit.Raise();
             // The text is emptied first so that it really changes on the way back to the shown
             // value. Setting the same text directly would be no edit at all.
             c.txtValue()->SetText("");
             c.txtValue()->SetText(shown);
             c.EndEdit.Raise(c.IsChanged());
         },
         shown.c_str()},
        {"Enter on the value shown",
         [](auto& c, auto&) {
             c.StartEdit.Raise();
             // Click during an open edit stands for the Enter key. No EndEdit follows, so the
             // click alone has to give the value and end the mark.
             c.Click.Raise();
         },
         shown.c_str()},
        {"the default value chosen from the menu",
         [](auto& c, auto&) {
             // Item 2 is the default value entry. Its value equals the one shown, so the value
             // stays the same and only the mark disappears.
             int item = 2;
             c.MenuClick.Raise(item);
         },
         shown.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the initial value, marked as not held and drawn again. Without
        // this reset, the cases after "PUMP 7" would begin with that text and without the mark.
        element->TransientValue = element->InitialValue;
        element->MarkNotHeld();
        rig.page->Site().UpdateParameter(element);
        // If the mark were missing at the start, the cases that expect it to end would pass
        // without their action having done anything.
        ASSERT_TRUE(rig.Shows("ctlTag", "Needed"));
        c.act(tag, *rig.link("ctlTag"));
        EXPECT_EQ(element->FellBackOnLoad(), c.value == nullptr);
        EXPECT_EQ(rig.Shows("ctlTag", "Needed"), c.value == nullptr);
        EXPECT_EQ(platform::CStr(element->TransientValue), c.value ? c.value : shown);
    }

    // Ctrl+A and the one character shown typed over it: an edit that leaves the text as it was, and
    // leaving the field, give the value all the same.
    element->TransientValue = Variant("7");
    element->MarkNotHeld();
    rig.page->Site().UpdateParameter(element);
    // The text has to be a single character: only then does one key press over the full selection
    // leave exactly the same text.
    ASSERT_EQ(tag.txtValue()->Text(), "7");
    tag.StartEdit.Raise();
    // Real key events go to the Qt widget here, because SetText cannot reproduce an edit that
    // replaces the selected text with itself. Comparing the text before and after would show no
    // difference, yet the user did type a value.
    QTest::keyClick(tag.txtValue()->Widget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(tag.txtValue()->Widget(), Qt::Key_7);
    ASSERT_EQ(tag.txtValue()->Text(), "7");
    tag.EndEdit.Raise(tag.IsChanged());
    EXPECT_FALSE(element->FellBackOnLoad());
    EXPECT_FALSE(rig.Shows("ctlTag", "Needed"));
}

// A lacked value given its initial value, by typing it, choosing its entry or the default item, is
// the initial value again: one picture, whatever the value's type and unit; another value is a change.
TEST(ParamLink, ALackedValueGivenItsInitialValueShowsTheInitialValue)
{
    constexpr const char* kTrim =
        "p23557_32_customer_calibration_point_1/p23557_32_customer_calibration_point_1";
    constexpr const char* kMode = "p14400_32_skalierungsmode_grafik/p14400_32_skalierungsmode_grafik";
    PageRig rig({SiteRow(), HelpRow(), Param("ctlTrim", 120, kTrim), Param("ctlMode", 480, kMode)});
    // The trim point in milliamperes, the current outputs' unit, as a built data set shows it.
    rig.model->DataSetChanged(rig.context);
    // The choose action below works on the combo box, so the mode control must be a list;
    // otherwise its cases would drive the wrong widget.
    ASSERT_EQ(rig.param("ctlMode").ControlType(), paramix::ctltList);
    // Builds an action that types the given text. The pointer is captured by value, which is
    // enough because the callers pass string literals.
    const auto type = [](const char* text) {
        return [text](paramix::ctlParameter& c) {
            c.StartEdit.Raise();
            c.txtValue()->SetText("");
            c.txtValue()->SetText(text);
            c.EndEdit.Raise(c.IsChanged());
        };
    };
    const auto choose = [](int index) {
        return [index](paramix::ctlParameter& c) {
            c.StartEdit.Raise();
            // Qt emits activated for a choice made by the user, not for an index set from code, so
            // the signal is emitted by hand. Emitting it does not move the box's current index;
            // the new entry is known from the argument alone. The cast relies on the control's
            // widget being a QComboBox.
            emit static_cast<QComboBox*>(c.cboValue()->Widget())->activated(index);
            c.EndEdit.Raise(c.IsChanged());
        };
    };
    // The default item needs no StartEdit or EndEdit around it: a menu choice gives its value in
    // one step.
    const auto defaultItem = [](paramix::ctlParameter& c) {
        int item = 2;
        c.MenuClick.Raise(item);
    };
    struct Case {
        const char* control;
        const char* element;
        std::function<void(paramix::ctlParameter&)> act;
        const char* picture;
    };
    const Case cases[] = {
        {"ctlTrim", kTrim, type("4"), "Initial"},   {"ctlTrim", kTrim, defaultItem, "Initial"},
        {"ctlTrim", kTrim, type("4.5"), "Changed"}, {"ctlMode", kMode, choose(0), "Initial"},
        {"ctlMode", kMode, defaultItem, "Initial"}, {"ctlMode", kMode, choose(1), "Changed"},
    };
    // The cases change the same two elements repeatedly, so each pass first restores the lacked
    // state and confirms it before acting.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " showing " + c.picture);
        const auto element = rig.element(c.element);
        // With the persistent and device values emptied, neither can influence the picture, which
        // leaves the initial value as the one to compare with.
        element->PersistentValue = Variant();
        element->DeviceValue = Variant();
        // The initial value is taken in the unit on display, because the typed text is in that
        // unit too. For the trim point, "4" then equals the initial value and shows Initial, while
        // "4.5" differs and shows Changed.
        element->TransientValue = element->InitialValueInUnit(&rig.context);
        element->MarkNotHeld();
        rig.page->Site().UpdateParameter(element);
        ASSERT_TRUE(rig.Shows(c.control, "Needed"));
        c.act(rig.param(c.control));
        EXPECT_FALSE(element->FellBackOnLoad());
        EXPECT_TRUE(rig.Shows(c.control, c.picture));
    }
    // Confirms what the trim cases rest on: the typed 4 and 4.5 were milliamperes.
    EXPECT_EQ(rig.param("ctlTrim").UnitText(), "mA");
}

TEST(ParamLink, ValueMenuItemsSetTheValueAndNotifyOnce)
{
    PageRig rig;
    auto& time = rig.param("ctlTime");
    struct Case {
        int item;
        double value;
    };
    int expected = 0;
    // The order matters, since a value equal to the current one is not announced. Starting at 120,
    // the steps go to 60, 6000 and back to 120, so each is a real change; with item 2 first, 120
    // would meet 120.
    for (const Case c : {Case{3, 60.0}, Case{4, 6000.0}, Case{2, 120.0}}) {
        int index = c.item;
        time.MenuClick.Raise(index);
        ++expected;
        EXPECT_EQ(platform::CDbl(rig.element(kTime)->TransientValue), c.value) << c.item;
        // The count is a running total, 1, 2 and 3, so a doubled notification in any step shows up
        // at once.
        EXPECT_EQ(rig.gui->Count(kTime), expected) << c.item;
        EXPECT_EQ(platform::CDbl(time.Value()), c.value) << c.item;
    }
    EXPECT_EQ(rig.element(kTime)->StatusFlags() & 0x20, 0) << "no online bit from the menu";
}

TEST(ParamLink, ShiftF1OpensTheHelpPanelAndF1AloneDoesNothing)
{
    PageRig rig;
    // Qt regards a child widget as visible only while its window is shown, and the panel's
    // visibility is checked below.
    rig.host.show();
    auto& time = rig.param("ctlTime");
    // 112 is the key code of F1, and 1 in the second argument means Shift. Both are variables
    // because the handler can change the key: 0 afterwards means it was used up, while an
    // unchanged 112 leaves it to others.
    int key = 112, shift = 0;
    time.KeyDown.Raise(key, shift);
    EXPECT_EQ(key, 112);
    // F1 without Shift must not even ask the page for its help panel.
    EXPECT_EQ(rig.page->helpAsked, 0);
    shift = 1;
    time.KeyDown.Raise(key, shift);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(rig.page->Help().HelpText(), "The time shown across the graphic page.");
    // The panel is tied to the window of the control that asked, not just to the page.
    EXPECT_EQ(rig.page->Help().AttachedWindow(), time.hWnd());
    EXPECT_TRUE(rig.page->Help().Visible());
    // Menu item 1 shows the description when the element has no help text.
    rig.element(kTime)->Help.clear();
    int item = 1;
    time.MenuClick.Raise(item);
    EXPECT_EQ(rig.page->Help().HelpText(), "Time range of the graphic page");
    // A page without help panel shows nothing and fails nothing.
    rig.page->withHelp = false;
    time.MenuClick.Raise(item);
}

TEST(ParamLink, NoToACommandStillEvaluatesItsStatusButKeepsItsErrors)
{
    PageRig rig;
    auto& cmd = rig.param("ctlCommand");
    auto element = rig.element(kCommand);
    // A command that carries a value, as the copy commands do, with a stale input error.
    element->ValueType = tolvane::ValueTypes::Unsigned16;
    // Two kinds of error are set together so that the test can tell them apart: answering No
    // clears the input error, because the status is evaluated anyway, but leaves the communication
    // error in 0x30000.
    element->SetStatusFlag(0x30000 | tolvane::StatusBits::InputOutOfRange);
    rig.communication->Connect();
    // Work queued on the dispatcher runs only when the test says so. It is run before the click,
    // so that the link sees a connected device and asks its question.
    rig.services.dispatcher->RunAll();
    // The answer has to be scripted before the click, since the question is shown and answered
    // within it.
    rig.services.messageBox->Script(platform::vbNo);
    cmd.Click.Raise();
    EXPECT_EQ(element->StatusFlags() & 0x30000, 0x30000) << "No keeps the communication error";
    EXPECT_EQ(element->StatusFlags() & tolvane::StatusBits::InputErrorMask, 0) << "the status was evaluated";
    EXPECT_TRUE(rig.link("ctlCommand")->CommandInvokeId().empty());
}

// Connects the device and presses the command button, agreeing to its question; the command's invoke id.
std::string StartCommand(PageRig& rig)
{
    // The connection must be complete before the click, or the command is refused without a
    // question and the returned id is empty. Callers therefore assert on the id before using it.
    rig.communication->Connect();
    rig.services.dispatcher->RunAll();
    rig.services.messageBox->Script(platform::vbYes);
    rig.param("ctlCommand").Click.Raise();
    return rig.link("ctlCommand")->CommandInvokeId();
}

// The steps build on each other: refused while offline, declined with No, accepted but
// disconnected during the question, and finally run. The communication error set at the start has
// to survive the first two and is cleared in the third.
TEST(ParamLink, CommandRunsOnlyOnYesAndItsStatusIsClearedOnlyThen)
{
    PageRig rig;
    auto& cmd = rig.param("ctlCommand");
    auto element = rig.element(kCommand);
    element->SetStatusFlag(0x30000);
    // The failed binding of ctlMissing has already left a message; clearing it lets the counts
    // below start from zero.
    rig.services.messageBox->calls.clear();

    // Not connected: no question about a command that cannot be sent, only why.
    cmd.Click.Raise();
    ASSERT_EQ(rig.services.messageBox->calls.size(), 1u);
    EXPECT_EQ(rig.services.messageBox->calls[0].prompt,
              "The command cannot be executed because the device is not connected.");
    EXPECT_EQ(rig.services.messageBox->calls[0].buttons, 0);
    EXPECT_EQ(element->StatusFlags() & 0x30000, 0x30000);
    EXPECT_FALSE(cmd.Locked());

    rig.communication->Connect();
    rig.services.dispatcher->RunAll();
    rig.services.messageBox->calls.clear();
    rig.services.messageBox->Script(platform::vbNo);
    cmd.Click.Raise();
    ASSERT_EQ(rig.services.messageBox->calls.size(), 1u);
    EXPECT_EQ(rig.services.messageBox->calls[0].prompt, "Do you want to execute \"Warm start\" now?");
    // 292 is 4 + 32 + 256: Yes and No buttons, a question icon, and the second button as default,
    // so a hasty Enter answers No.
    EXPECT_EQ(rig.services.messageBox->calls[0].buttons, 292);
    EXPECT_EQ(element->StatusFlags() & 0x30000, 0x30000) << "No keeps the communication error";
    EXPECT_TRUE(rig.link("ctlCommand")->CommandInvokeId().empty());
    EXPECT_FALSE(cmd.Locked());

    // Yes after the device went away while the question was open: the error is cleared, the command
    // refused and reported.
    bool connected = true;
    // The hook runs for each message box. The exchange lets only the first one, the question,
    // disconnect the device; the refusal that follows finds false and returns at once.
    rig.services.messageBox->whileShown = [&](const platform::ScriptedMessageBox::Call&) {
        if (!std::exchange(connected, false)) return;
        rig.communication->Disconnect();
        rig.services.dispatcher->RunAll();
    };
    rig.services.messageBox->Script(platform::vbYes);
    cmd.Click.Raise();
    // The hook refers to a local variable and belongs to this step alone, so it is removed before
    // the next question is shown.
    rig.services.messageBox->whileShown = nullptr;
    EXPECT_EQ(element->StatusFlags() & 0x30000, 0);
    // Three calls since the last clearing: the question answered No, the question answered Yes,
    // and the refusal.
    ASSERT_EQ(rig.services.messageBox->calls.size(), 3u);
    EXPECT_EQ(rig.services.messageBox->calls[2].prompt,
              "The command cannot be executed because the device is not connected.");
    EXPECT_FALSE(cmd.Locked());

    // Connected: the command runs and the button stays locked until its own completion arrives.
    const std::string id = StartCommand(rig);
    ASSERT_FALSE(id.empty());
    EXPECT_TRUE(cmd.Locked());
    // Masking with psCommand allows other process states to be active at the same time.
    EXPECT_EQ(rig.processes->State() & runtime::psCommand, runtime::psCommand);
    // A completion with a foreign id must leave the button locked, since other processes can
    // finish while the command is running.
    rig.link("ctlCommand")->OnProcessFinished("other", Variant(true));
    EXPECT_TRUE(cmd.Locked());
    // The id is handed back in lower case to show that the match ignores case. The matching
    // completion unlocks the button and empties the stored id, which makes room for the next
    // command.
    rig.link("ctlCommand")->OnProcessFinished(platform::LCase(id), Variant(true));
    EXPECT_FALSE(cmd.Locked());
    EXPECT_TRUE(rig.link("ctlCommand")->CommandInvokeId().empty());
}

// What a command uses for itself goes back when it ends: the header its answer left and the status of
// that answer; the data state too, when nothing else changed meanwhile.
TEST(ParamLink, AFinishedCommandPutsBackItsHeaderAndTheStatusOfItsAnswer)
{
    PageRig rig;
    // The header element is found by appending "header" to the command's name.
    const auto header = rig.element(std::string(kCommand) + "header");
    const auto status = rig.element("DevState");
    // Both values are copied before the command starts, because the command itself may already
    // write to these elements.
    const Variant headerWas = header->TransientValue, statusWas = status->TransientValue;
    const std::string id = StartCommand(rig);
    ASSERT_FALSE(id.empty());
    // The answer, as the transaction leaves it.
    header->TransientValue = Variant::Bytes({0x80, 0x00, 0x00, 0x01, 0x00});
    status->TransientValue = Variant(int16_t{88});
    rig.context.Parameters().NotifyChanged(header, "");
    rig.context.Parameters().NotifyChanged(status, "");
    // Restoring is part of handling the completion, so the two elements can be compared directly
    // after this call.
    rig.link("ctlCommand")->OnProcessFinished(id, Variant(true));
    EXPECT_TRUE(header->TransientValue.SameAs(headerWas));
    EXPECT_TRUE(status->TransientValue.SameAs(statusWas));
}

// A page whose notification handler fails.
class FailingGui : public runtime::IPrivateGUI {
public:
    bool CloseGUI() override { return true; }
    void LockStateChanged(bool) override {}
    void ParameterChanged(const std::shared_ptr<runtime::IPrivateDataElement>&) override
    {
        // Only this handler fails; the others do nothing. The number 5 and the text "refused" must
        // turn up again in the message shown to the user.
        throw platform::VbError(5, "page", "refused");
    }
    void ParameterSetChanged() override {}
    void ValidateParameters() override {}
    void SetLanguage(int32_t) override {}
};

TEST(ParamLink, NotificationDepthIsRestoredWhenTheNotificationFails)
{
    PageRig rig;
    auto failing = std::make_shared<FailingGui>();
    // The failing page is registered under a key of its own, so that it can be removed again
    // before the second half of the test.
    rig.context.GUIManager().RegisterGUI("{failing}", failing, false);
    auto& time = rig.param("ctlTime");
    rig.services.messageBox->calls.clear();
    time.StartEdit.Raise();
    time.txtValue()->SetText("200");
    // Taking 200 notifies the registered pages, and the handler throws. The error has to end in a
    // message box and must not escape from Raise.
    time.EndEdit.Raise(true);
    ASSERT_EQ(rig.services.messageBox->calls.size(), 1u);
    EXPECT_EQ(rig.services.messageBox->calls[0].prompt, "Internal Error at PostEditParameter\r\n#5: refused");
    // The depth is counted up around a notification and must return to 0 on the error path too.
    // The commit of the next pending edit, tested below, depends on it.
    EXPECT_EQ(rig.link("ctlTime")->NotifyDepth(), 0);
    // ValidateParameter still commits a pending edit afterwards.
    rig.context.GUIManager().UnregisterGUI("{failing}");
    time.StartEdit.Raise();
    time.txtValue()->SetText("400");
    // No EndEdit is raised for 400, so ValidateControls has to find the open edit and commit it by
    // itself.
    rig.page->Site().ValidateControls();
    EXPECT_EQ(platform::CDbl(rig.element(kTime)->TransientValue), 400.0);
}

TEST(ParamLink, DynamicValuesAlternateTheirTwoPictures)
{
    PageRig rig;
    // Flag 0x2 is what makes the link treat the value as dynamic. Each update then switches to the
    // other picture.
    rig.element(kMean)->SetStatusFlag(0x2);
    rig.page->Site().UpdateParameter(rig.element(kMean));
    EXPECT_TRUE(rig.Shows("ctlMean", "Dynamic1"));
    rig.page->Site().UpdateParameter(rig.element(kMean));
    EXPECT_TRUE(rig.Shows("ctlMean", "Dynamic2"));
    // The third update shows a true alternation; two updates alone could not tell it from a single
    // step to a final picture.
    rig.page->Site().UpdateParameter(rig.element(kMean));
    EXPECT_TRUE(rig.Shows("ctlMean", "Dynamic1"));
}

TEST(ParamLink, LowUserLevelLocksTheControlAndItsValueItemsButNotHelp)
{
    PageRig rig;
    rig.context.UserInfo().SetUserLevel(0);
    rig.page->Site().UpdateParameter(rig.element(kTime));
    auto& time = rig.param("ctlTime");
    EXPECT_TRUE(time.Locked());
    EXPECT_TRUE(rig.Shows("ctlTime", "Locked"));
    EXPECT_TRUE(time.MenuItemEnabled(1));
    // Item 1 is the help and stays usable for a user who may not edit. The items from 2 on set a
    // value, so they must be disabled along with the control.
    for (int i = 2; i <= time.MenuItemsLastIndex(); ++i) EXPECT_FALSE(time.MenuItemEnabled(i)) << i;
    rig.context.UserInfo().SetUserLevel(2);
    // The control is updated after each change of the user level, and this second update must lift
    // the lock again.
    rig.page->Site().UpdateParameter(rig.element(kTime));
    EXPECT_FALSE(time.Locked());
}

TEST(ParamLink, ElementNotInUseIsHiddenOrGreyByTheOption)
{
    PageRig rig;
    auto e = rig.element(kSpan);
    e->ParamOptional(true);
    e->InUse(false);
    // With the option off, an unused optional element disappears. With it on, the same element
    // comes back, greyed and with its own picture.
    rig.Options().VisibleOptionalParameters(false);
    rig.page->Site().UpdateParameter(e);
    EXPECT_FALSE(rig.param("ctlSpan").Visible());
    rig.Options().VisibleOptionalParameters(true);
    rig.page->Site().UpdateParameter(e);
    EXPECT_TRUE(rig.param("ctlSpan").Visible());
    // The high bit marks a system colour instead of an RGB value; index 0x11 is the system's
    // colour for greyed text.
    EXPECT_EQ(rig.param("ctlSpan").ForeColor(), 0x80000011u);
    EXPECT_TRUE(rig.Shows("ctlSpan", "OptionalParam"));
}

TEST(ParamLink, ToolTipsStayWhenTheOptionIsOff)
{
    PageRig rig;
    rig.Options().DisplayParameterToolTips(false);
    rig.element(kTime)->SetStatusFlag(0x8);
    rig.page->Site().UpdateParameter(rig.element(kTime));
    EXPECT_TRUE(rig.Shows("ctlTime", "Needed"));
    // Flag 0x8 changes the picture to Needed, but the tooltip is still the one set at binding.
    // With the option off, an update leaves the old text in place and does not clear it.
    EXPECT_EQ(rig.param("ctlTime").StatusIconToolTip(), "Initial value");
}

TEST(ParamLink, ExitControlsUnbindsEveryControl)
{
    PageRig rig;
    // The colour is noted before the element is made optional and unused. That update greys the
    // control, so unbinding has something to restore.
    const auto colour = rig.param("ctlTime").ForeColor();
    rig.element(kTime)->ParamOptional(true);
    rig.element(kTime)->InUse(false);
    rig.page->Site().UpdateParameter(rig.element(kTime));
    // The link is held here because the page gives up its list in ExitControls, and the link's own
    // pointers are checked afterwards.
    auto timeLink = rig.link("ctlTime");
    rig.page->Site().ExitControls();
    EXPECT_FALSE(rig.page->Site().HasLinkList());
    for (const char* name :
         {"ctlTime", "ctlMean", "ctlSpan", "ctlAddress", "ctlTag", "ctlBits", "ctlCommand"})
        EXPECT_EQ(rig.param(name).MenuItemsLastIndex(), 0) << name;
    EXPECT_EQ(rig.param("ctlTime").ForeColor(), colour);
    // The link outlives the unbinding through this test's pointer, so it must have let go of both
    // the element and the control.
    EXPECT_EQ(timeLink->DataElement(), nullptr);
    EXPECT_EQ(timeLink->ParameterCtl(), nullptr);
}

TEST(ParamLink, NewLinksCarryIndexAndOnlineModeAndExpandTheTag)
{
    PageRig rig;
    auto templ = std::make_shared<tolvane::clsParamLink>();
    templ->Index = 3;
    templ->bOnlineMode = true;
    // GetNewParamLink returns a more general pointer, so the cast is needed to reach Index and the
    // other fields.
    auto made = std::dynamic_pointer_cast<tolvane::clsParamLink>(templ->GetNewParamLink());
    EXPECT_EQ(made->Index, 3);
    EXPECT_TRUE(made->bOnlineMode);
    // Only the settings pass to the new link; it starts unbound and gets its element in InitLink.
    EXPECT_EQ(made->DataElement(), nullptr);
    // The link's index replaces %d, while the 0 before it is plain text: index 3 gives
    // "Cmd48_Byte03". The tag must be set before InitLink, which looks up the element by it.
    rig.param("ctlNoTag").SetParameterTag("Cmd48_Byte0%d");
    made->InitLink(rig.context, rig.page->Ptr("ctlNoTag"), rig.page->Site().ImageListFDT(), "");
    EXPECT_EQ(made->DataElement()->GetName(), "Cmd48_Byte03");
    // This link was made outside the page's list, so the test has to end the binding itself.
    made->TerminateLink();
}

}  // namespace
