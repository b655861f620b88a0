/*
 * Drives the parameter control through its inner parts and checks which events it raises to its
 * client. Each test gets a control of one type from Recorded(), which writes the events to a
 * shared log, then types, clicks or raises an inner part's event and compares the log. Setting a
 * value through the control must stay silent, while a change made in the inner part counts as the
 * user's, and a locked control raises no Change or Click. The menu tests rely on the fixture's
 * menu recorder, and those where a key is posted must call Deliver() before they look at the log.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "ParameterControlFixture.h"
#include "paramix/ctlCheckBox.h"
#include "paramix/ctlDropList.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Menu.h"
#include "platform/forms/TextBox.h"

using namespace platform;
using paramix::ctlParameter;

namespace {

class EventsTest : public paramix::test::ParameterControlTest {
protected:
    // Makes a control of the given type and logs its events. A test may call it repeatedly; all
    // the controls then write to the same log.
    ctlParameter& Recorded(int type, int widthPx = 300, int heightPx = 21)
    {
        auto& c = Make(widthPx, heightPx);
        // The type is set before the handlers are connected, so nothing raised by the switch gets
        // into the log.
        c.SetControlType(type);
        c.Change.Connect([this] { log.push_back("Change"); });
        c.Click.Connect([this] { log.push_back("Click"); });
        // Key code and shift state are logged as they arrive here, which is before handlers that a
        // test connects later can change them.
        c.KeyDown.Connect([this](int& k, int& s) {
            log.push_back("KeyDown " + std::to_string(k) + "," + std::to_string(s));
        });
        c.KeyUp.Connect([this](int& k, int&) { log.push_back("KeyUp " + std::to_string(k)); });
        c.MenuClick.Connect([this](int& i) { log.push_back("MenuClick " + std::to_string(i)); });
        c.StatusIconClick.Connect([this] { log.push_back("StatusIconClick"); });
        c.ValueIconClick.Connect([this] { log.push_back("ValueIconClick"); });
        return c;
    }
    // The events other than the key events.
    std::vector<std::string> NonKeyEvents() const
    {
        // A stroke may bring further key events, such as those of a modifier key. Leaving them out
        // lets a test compare the remaining events exactly.
        std::vector<std::string> out;
        for (const auto& e : log) {
            if (!e.starts_with("Key")) out.push_back(e);
        }
        return out;
    }
    // A posted event arrives when the event loop runs, so without this call the effects of posted
    // keys are not yet in the log.
    static void Deliver() { QApplication::processEvents(); }

    std::vector<std::string> log;
};

TEST_F(EventsTest, TextChangesRaiseChangeUnlessLockedOrUpdating)
{
    auto& c = Recorded(paramix::ctltText);
    // A value set by the client is no edit by the user, so it raises no Change.
    c.SetValue(Variant("abc"));
    EXPECT_TRUE(log.empty());
    QTest::keyClicks(c.txtValue()->Widget(), "x");
    EXPECT_EQ(NonKeyEvents(), std::vector<std::string>{"Change"});
    // Typed over with itself: the text stays, yet the person typed.
    log.clear();
    c.SetValue(Variant("x"));
    // Ctrl+A selects the whole text, so the X typed next replaces it. The single Change expected
    // comes from the X; selecting raises none.
    QTest::keyClick(c.txtValue()->Widget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(c.txtValue()->Widget(), Qt::Key_X);
    EXPECT_EQ(c.txtValue()->Text(), "x");
    EXPECT_EQ(NonKeyEvents(), std::vector<std::string>{"Change"});
    log.clear();
    c.SetLocked(true);
    c.txtValue()->SetText("typed while locked");
    EXPECT_TRUE(NonKeyEvents().empty());
}

TEST_F(EventsTest, DropListChoiceRaisesClickUnlessLockedOrUpdating)
{
    auto& c = Recorded(paramix::ctltList);
    // Entries are separated by bars, each with its value before the colon and its caption after
    // it. Value 1 is thus the entry On, at list index 1.
    c.SetValueList("0:Off|1:On");
    c.SetValue(int32_t{1});
    EXPECT_TRUE(log.empty());
    // Moving the inner list counts as the user's choice, unlike SetValue on the control, which was
    // silent above.
    c.cboValue()->SetListIndex(0);
    EXPECT_EQ(NonKeyEvents(), std::vector<std::string>{"Click"});
    // The entry shown, chosen again from the list, is a choice.
    log.clear();
    // Qt emits activated also when the current entry is chosen again, a case in which the index
    // does not change. Listening for index changes alone would miss this choice.
    emit static_cast<QComboBox*>(c.cboValue()->Widget())->activated(0);
    EXPECT_EQ(NonKeyEvents(), std::vector<std::string>{"Click"});
    EXPECT_EQ(c.cboValue()->ListIndex(), 0);
    log.clear();
    c.SetLocked(true);
    c.cboValue()->SetListIndex(1);
    EXPECT_TRUE(NonKeyEvents().empty());
}

TEST_F(EventsTest, LockedDropListTakesNoMouseChoice)
{
    auto& c = Recorded(paramix::ctltList);
    c.SetValueList("0:Off|1:On");
    c.SetValue(int32_t{1});
    c.SetLocked(true);
    QTest::mouseClick(c.cboValue()->Widget(), Qt::LeftButton);
    // Key Up would move from entry 1 to entry 0 if the locked list still took input.
    QTest::keyClick(c.cboValue()->Widget(), Qt::Key_Up);
    EXPECT_EQ(c.cboValue()->ListIndex(), 1);
}

TEST_F(EventsTest, CheckBoxClickIsUndoneWhileLocked)
{
    auto& c = Recorded(paramix::ctltCheck);
    c.SetValue(int32_t{0});
    EXPECT_TRUE(log.empty());
    c.chkValue()->SetValue(1);  // the user's toggle
    EXPECT_EQ(NonKeyEvents(), std::vector<std::string>{"Click"});
    log.clear();
    c.SetLocked(true);
    // The box itself accepts the change to 0; the locked control then sets it back to 1, and this
    // resetting must not be reported as a Click either.
    c.chkValue()->SetValue(0);
    EXPECT_EQ(c.chkValue()->Value(), 1);
    EXPECT_TRUE(NonKeyEvents().empty());
}

TEST_F(EventsTest, BitListEntryClickTogglesAndRaisesChange)
{
    auto& c = Recorded(paramix::ctltBits, 300, 80);
    // The value has one part per bit, in list order, so "0|0" covers A and B. The entry with value
    // -1 has no part in it.
    c.SetValueList("0:A|1:B|-1:None");
    c.SetValue(Variant("0|0"));
    // The keys count from 0, so Entry1 is B, whose tick later turns the value into "0|1".
    ListItem& b = c.lstValue()->Item(Variant("Entry1"));
    // Raised directly instead of by a mouse click. The list item does not tick itself here; the
    // control does it in its handler.
    c.lstValue()->ItemClick.Raise(b);
    EXPECT_TRUE(b.Checked());
    EXPECT_EQ(NonKeyEvents(), std::vector<std::string>{"Change"});
    EXPECT_TRUE(c.Value().SameAs(Variant("0|1")));
    log.clear();
    c.SetLocked(true);
    c.lstValue()->ItemClick.Raise(b);
    EXPECT_TRUE(b.Checked());
    EXPECT_TRUE(NonKeyEvents().empty());
}

TEST_F(EventsTest, NavigationKeysAndRightClicksToggleNoEntry)
{
    auto& c = Recorded(paramix::ctltBits, 300, 80);
    c.SetValueList("0:A|1:B");
    c.SetValue(Variant("0|0"));
    ListItem& a = c.lstValue()->Item(Variant("Entry0"));
    // Code 40 is the Down arrow. Moving through the list by key also brings an ItemClick, which
    // must not tick the entry it lands on. Key events take their arguments by reference, hence the
    // variables.
    int down = 40;
    int shift = 0;
    c.lstValue()->Control::KeyDown.Raise(down, shift);
    c.lstValue()->ItemClick.Raise(a);
    EXPECT_FALSE(a.Checked());
    int up = 40;
    c.lstValue()->Control::KeyUp.Raise(up, shift);
    // The arrow key was released just before, so from here on the pressed right button alone keeps
    // the entry from being ticked.
    c.lstValue()->Control::MouseDown.Raise(vbRightButton, 0, 0, 0);
    c.lstValue()->ItemClick.Raise(a);
    EXPECT_FALSE(a.Checked());
    c.AddMenuItem("Help");
    // Releasing the right button shows the menu, which needs the item added above, and ends the
    // blocking: the next ItemClick ticks the entry.
    c.lstValue()->Control::MouseUp.Raise(vbRightButton, 0, 0, 0);
    EXPECT_EQ(menus->shown.size(), 1u);
    c.lstValue()->ItemClick.Raise(a);
    EXPECT_TRUE(a.Checked());
}

TEST_F(EventsTest, EnterIsSwallowedByTextListAndBitsButClicksCheckBoxAndButton)
{
    struct Case {
        int type;
        bool click;
    };
    for (const Case k :
         {Case{paramix::ctltText, false}, Case{paramix::ctltList, false}, Case{paramix::ctltBits, false},
          Case{paramix::ctltCheck, true}, Case{paramix::ctltButton, true}, Case{paramix::ctltNone, true}}) {
        log.clear();
        auto& c = Recorded(k.type);
        // The type ctltNone has no value control, so the key goes to the parameter control's own
        // widget.
        QTest::keyClick(c.ValueControl() ? c.ValueControl()->Widget() : c.Widget(), Qt::Key_Return);
        std::vector<std::string> expected = {"KeyDown 13,0"};
        if (k.click) expected.push_back("Click");
        // Compares just the start of the log, because key events may follow. The min keeps the
        // range inside the log when it is shorter than expected, so the test then fails instead of
        // reading past the end.
        EXPECT_EQ(std::vector<std::string>(log.begin(),
                                           log.begin() + std::min<size_t>(log.size(), expected.size())),
                  expected)
            << "type " << k.type;
        EXPECT_EQ(NonKeyEvents().size(), k.click ? 1u : 0u) << "type " << k.type;
        log.clear();
        c.SetLocked(true);
        QTest::keyClick(c.ValueControl() ? c.ValueControl()->Widget() : c.Widget(), Qt::Key_Return);
        EXPECT_TRUE(NonKeyEvents().empty()) << "locked type " << k.type;
    }
}

TEST_F(EventsTest, ButtonClickArrivesThroughThePostedKey)
{
    auto& c = Recorded(paramix::ctltButton);
    c.cmdValue()->Control::Click.Raise();
    // The client's Click comes later through a posted key, so the client's handler does not run
    // while the button is still in its own click.
    EXPECT_TRUE(log.empty());  // not inside the button's own click
    Deliver();
    EXPECT_EQ(log, std::vector<std::string>{"Click"});  // the posted key raises no KeyDown or KeyUp
    log.clear();
    c.SetLocked(true);
    c.cmdValue()->Control::Click.Raise();
    // Lets a posted key arrive, if there was one, so that the empty log really proves that the
    // locked button did nothing.
    Deliver();
    EXPECT_TRUE(log.empty());
}

TEST_F(EventsTest, KeysTypedInTheDropListReachTheControlAndEnterClicksNothing)
{
    auto& c = Recorded(paramix::ctltList);
    c.SetValueList("0:Off|1:On");
    c.SetValue(int32_t{1});
    auto& list = dynamic_cast<paramix::ctlDropList&>(*c.ValueControl());
    // The overlay is the part of the drop list that gets the typing, and it passes its keys on to
    // the parameter control.
    QTest::keyClick(list.Overlay().Widget(), Qt::Key_Return);
    Deliver();
    EXPECT_GE(std::count(log.begin(), log.end(), "KeyDown 13,0"), 1);
    EXPECT_TRUE(NonKeyEvents().empty());
    log.clear();
    QTest::keyClick(list.Overlay().Widget(), Qt::Key_F10, Qt::ShiftModifier);
    Deliver();
    // The menu holds just its placeholder here, and that is not enough to show it.
    EXPECT_TRUE(menus->shown.empty());  // no items yet
    c.AddMenuItem("Help");
    QTest::keyClick(list.Overlay().Widget(), Qt::Key_F10, Qt::ShiftModifier);
    Deliver();
    EXPECT_FALSE(menus->shown.empty());
}

TEST_F(EventsTest, KeyDownHandlerStopsTheKey)
{
    auto& c = Recorded(paramix::ctltText);
    c.KeyDown.Connect([](int& keyCode, int& shift) {
        // The code is passed by reference. Setting it to 0 consumes the key, so the inner text box
        // never gets it; F2 is left alone and arrives.
        if (keyCode == 112 && shift == vbShiftMask) keyCode = 0;  // Shift+F1: help
    });
    int innerKeys = 0;
    c.txtValue()->Control::KeyDown.Connect([&innerKeys](int& keyCode, int&) {
        if (keyCode == 112 || keyCode == 113) ++innerKeys;  // not the Shift key itself
    });
    QTest::keyClick(c.txtValue()->Widget(), Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(innerKeys, 0);
    QTest::keyClick(c.txtValue()->Widget(), Qt::Key_F2);
    EXPECT_EQ(innerKeys, 1);
}

TEST_F(EventsTest, KeyPressOfEnterIsCancelled)
{
    auto& c = Make();
    int seen = -1;
    c.KeyPress.Connect([&seen](int& ascii) { seen = ascii; });
    int ascii = 13;
    // The client's handler first sees the 13, then the control sets the code to 0, so Enter is
    // reported but not processed further.
    c.PreviewKeyPress(ascii);
    EXPECT_EQ(seen, 13);
    EXPECT_EQ(ascii, 0);
}

TEST_F(EventsTest, MenuItemsAreIndexedFromOne)
{
    auto& c = Recorded(paramix::ctltText);
    // The menu starts with a placeholder at index 0. It is counted, so one item means that the
    // client has added none and the last index is 0.
    EXPECT_EQ(c.MenuItemsCount(), 1);
    EXPECT_EQ(c.MenuItemsLastIndex(), 0);
    EXPECT_EQ(c.AddMenuItem("Help"), 1);
    EXPECT_EQ(c.AddMenuItem("Initial value"), 2);
    EXPECT_EQ(c.MenuItemsCount(), 3);
    // The placeholder hides as soon as there is a real item and shows again after
    // RemoveMenuItems().
    EXPECT_FALSE(c.MenuItemVisible(0));
    EXPECT_EQ(c.AddMenuItem("Range"), 3);
    c.SetMenuItemChecked(3, true);
    c.SetMenuItemEnabled(2, false);
    // The later items move down by one and take their state along: the disabled item 2 becomes 1
    // and the checked item 3 becomes 2. An index kept by the client is out of date after this.
    c.RemoveMenuItem(1);
    EXPECT_EQ(c.MenuItemsCount(), 3);
    EXPECT_EQ(c.MenuItemCaption(1), "Initial value");
    EXPECT_FALSE(c.MenuItemEnabled(1));
    EXPECT_EQ(c.MenuItemCaption(2), "Range");
    EXPECT_TRUE(c.MenuItemChecked(2));
    EXPECT_FALSE(c.MenuItemVisible(0));
    EXPECT_THROW(c.MenuItemCaption(3), VbError);
    EXPECT_THROW(c.RemoveMenuItem(0), VbError);  // the placeholder stays what it is
    EXPECT_THROW(c.RemoveMenuItem(3), VbError);  // no item 3: the last item is kept
    EXPECT_EQ(c.MenuItemsCount(), 3);
    EXPECT_EQ(c.MenuItemCaption(2), "Range");
    c.RemoveMenuItems();
    EXPECT_EQ(c.MenuItemsCount(), 1);
    EXPECT_TRUE(c.MenuItemVisible(0));
    int shift = vbShiftMask;
    // Code 121 is F10, which together with Shift asks for the menu.
    int key = 121;
    c.PreviewKeyDown(key, shift);
    EXPECT_TRUE(menus->shown.empty());  // only the placeholder: nothing is shown
}

TEST_F(EventsTest, ShiftF10PopsTheMenuUpInsideTheControl)
{
    auto& c = Recorded(paramix::ctltText, 300, 20);
    QTest::keyClick(c.txtValue()->Widget(), Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(menus->shown.empty());
    c.AddMenuItem("Help");
    c.AddMenuItem("Initial value");
    // Scripts the menu's answer for the next time it is shown. The list shown counts from 0 and
    // the control's items from 1, so choice 1 is "Initial value" and arrives as MenuClick 2.
    menus->Script(1);
    QTest::keyClick(c.txtValue()->Widget(), Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_EQ(menus->shown.size(), 1u);
    EXPECT_EQ(menus->shown[0], (std::vector<std::string>{"Help", "Initial value"}));
    // For a control of 300 by 20 pixels, 100 is a third of the width and 13 is two thirds of the
    // height without the fraction.
    EXPECT_EQ(c.LastMenuPosition(), QPoint(100, 13));
    EXPECT_EQ(NonKeyEvents(), std::vector<std::string>{"MenuClick 2"});
}

TEST_F(EventsTest, RightClickShowsTheMenuExceptOnTheTextBox)
{
    auto& c = Recorded(paramix::ctltText);
    c.AddMenuItem("Help");
    c.txtValue()->Control::MouseDown.Raise(vbRightButton, 0, 0, 0);
    c.txtValue()->Control::MouseUp.Raise(vbRightButton, 0, 0, 0);
    EXPECT_TRUE(menus->shown.empty());
    // The label shows the menu for the same pair of events that did nothing on the text box.
    c.lblLabel().Control::MouseDown.Raise(vbRightButton, 0, 0, 0);
    c.lblLabel().Control::MouseUp.Raise(vbRightButton, 0, 0, 0);
    EXPECT_EQ(menus->shown.size(), 1u);
    c.imgValue().Control::MouseUp.Raise(vbRightButton, 0, 0, 0);  // no down seen: nothing
    EXPECT_EQ(menus->shown.size(), 1u);
}

TEST_F(EventsTest, IconClicks)
{
    auto& c = Recorded(paramix::ctltText);
    // The icons are inner image controls; the parameter control turns the click of each into an
    // event of its own.
    c.imgStatus().Control::Click.Raise();
    c.imgValue().Control::Click.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"StatusIconClick", "ValueIconClick"}));
}

TEST_F(EventsTest, FocusRaisesStartEditAndEndEditWithIsChanged)
{
    // This test makes its own host because it needs a second control that can take the focus away.
    auto host = std::make_shared<UserControl>("Host");
    host->Move(0, 0, PxToTwips(400), PxToTwips(100));
    host->Create(nullptr);
    auto& c = dynamic_cast<ctlParameter&>(host->AddControl(ctlParameter::kProgId, "ctlParameter1"));
    auto& other = static_cast<TextBox&>(host->AddControl(std::make_shared<TextBox>(), "txtOther", -1));
    c.Move(0, 0, PxToTwips(300), PxToTwips(21));
    other.Move(0, PxToTwips(40), PxToTwips(100), PxToTwips(21));
    c.SetControlType(paramix::ctltText);
    c.SetValue(Variant("a"));
    std::vector<std::string> edits;
    c.StartEdit.Connect([&edits] { edits.push_back("StartEdit"); });
    c.EndEdit.Connect(
        [&edits](bool changed) { edits.push_back(changed ? "EndEdit True" : "EndEdit False"); });
    // Qt gives the keyboard focus to a widget in a visible, active window, so the host is shown
    // and activated before SetFocus.
    host->SetShown(true);
    host->Widget()->show();
    QApplication::setActiveWindow(host->Widget());
    c.txtValue()->SetFocus();
    Deliver();
    // Changing the text between gaining and losing the focus is what makes EndEdit report True.
    c.txtValue()->SetText("b");
    other.SetFocus();
    Deliver();
    EXPECT_EQ(edits, (std::vector<std::string>{"StartEdit", "EndEdit True"}));
    // The host was made here and not by the fixture, so the test unloads it itself.
    host->Unload();
}

}  // namespace
