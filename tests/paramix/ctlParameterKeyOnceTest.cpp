// One key stroke in any part of the parameter control raises its key events once, also where a part
// (the drop list's overlay) forwards its keys to the control on its own.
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
#include "platform/forms/ListView.h"
#include "platform/forms/TextBox.h"

using namespace platform;
using paramix::ctlParameter;

namespace {

// Logs the key events and the Click of one control, one stroke at a time, so that a key reported
// twice shows up as an extra line.
class KeyOnceTest : public paramix::test::ParameterControlTest {
protected:
    // Makes a control of the given type with its key events and Click logged. The bit list gets a
    // height of 80 pixels instead of 21, as it shows several entries.
    ctlParameter& Logged(int type)
    {
        auto& c = Make(300, type == paramix::ctltBits ? 80 : 21);
        c.SetControlType(type);
        c.KeyDown.Connect([this](int& k, int& s) {
            log.push_back("KeyDown " + std::to_string(k) + "," + std::to_string(s));
        });
        c.KeyUp.Connect([this](int& k, int&) { log.push_back("KeyUp " + std::to_string(k)); });
        c.KeyPress.Connect([this](int& a) { log.push_back("KeyPress " + std::to_string(a)); });
        c.Click.Connect([this] { log.push_back("Click"); });
        return c;
    }

    // The widget a user types into for the control's value.
    static QWidget* TypedInto(const ctlParameter& c)
    {
        // The drop list is asked for first: its typing goes to the overlay, so returning the
        // widget of the value control itself would miss the forwarding under test.
        if (auto* list = dynamic_cast<paramix::ctlDropList*>(c.ValueControl()))
            return list->Overlay().Widget();
        if (auto* bits = c.lstValue()) return bits->Widget();
        return c.ValueControl() ? c.ValueControl()->Widget() : c.Widget();
    }

    // Strikes the key and lets posted keys arrive.
    void Strike(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Cleared for each stroke, so the log describes the latest one alone. Posted keys are
        // delivered before the return, because a second report of the same key could arrive that
        // way.
        log.clear();
        QTest::keyClick(w, key, modifiers);
        QApplication::processEvents();
    }

    std::vector<std::string> log;
};

TEST_F(KeyOnceTest, OneStrokeRaisesEachKeyEventOnceInEveryValueControl)
{
    using Log = std::vector<std::string>;
    for (const int type :
         {paramix::ctltText, paramix::ctltList, paramix::ctltCheck, paramix::ctltBits, paramix::ctltButton}) {
        auto& c = Logged(type);
        // These two types need entries to work on; the others have no list.
        if (type == paramix::ctltList || type == paramix::ctltBits) c.SetValueList("0:Off|1:On");
        QWidget* w = TypedInto(c);
        ASSERT_NE(w, nullptr) << "type " << type;
        Strike(w, Qt::Key_F5);
        // F5 produces no character, so there is no KeyPress between KeyDown and KeyUp.
        EXPECT_EQ(log, (Log{"KeyDown 116,0", "KeyUp 116"})) << "type " << type;
        Strike(w, Qt::Key_A);
        // KeyDown and KeyUp carry the key code, 65 for the A key, while KeyPress carries the
        // character typed, 97 for a small a.
        EXPECT_EQ(log, (Log{"KeyDown 65,0", "KeyPress 97", "KeyUp 65"})) << "type " << type;
        Strike(w, Qt::Key_F1, Qt::ShiftModifier);  // the Shift key itself comes and goes around it
        // The events of the Shift key are in the log too, so F1 is counted instead of comparing
        // the whole log. The 1 after the comma is the Shift state.
        EXPECT_EQ(std::count(log.begin(), log.end(), "KeyDown 112,1"), 1) << "type " << type;
        EXPECT_EQ(std::count(log.begin(), log.end(), "KeyUp 112"), 1) << "type " << type;
    }
}

TEST_F(KeyOnceTest, EnterAndShiftF10InTheDropListActOnce)
{
    auto& c = Logged(paramix::ctltList);
    c.SetValueList("0:Off|1:On");
    c.SetValue(int32_t{1});
    QWidget* overlay = TypedInto(c);
    Strike(overlay, Qt::Key_Return);
    // Enter is swallowed on its way down: no Click, and the value control never sees it.
    EXPECT_EQ(log, (std::vector<std::string>{"KeyDown 13,0", "KeyPress 13", "KeyUp 13"}));
    c.AddMenuItem("Help");
    Strike(overlay, Qt::Key_F10, Qt::ShiftModifier);
    // The overlay forwards its keys on its own, so the stroke could reach the control by two ways;
    // the menu must still open just once.
    EXPECT_EQ(menus->shown.size(), 1u);
}

TEST_F(KeyOnceTest, EnterEscapeAndBackspaceRaiseKeyPressInEveryValueControl)
{
    using Log = std::vector<std::string>;
    struct Case {
        int type;
        Log enter;  // with the Click of Enter where the control type has one
    };
    // For the check box and the button the Click comes between KeyDown and KeyPress, so it is
    // raised while the key is on its way down. The other three types report the keys without a
    // Click.
    const Case cases[] = {
        {paramix::ctltText, {"KeyDown 13,0", "KeyPress 13", "KeyUp 13"}},
        {paramix::ctltList, {"KeyDown 13,0", "KeyPress 13", "KeyUp 13"}},
        {paramix::ctltBits, {"KeyDown 13,0", "KeyPress 13", "KeyUp 13"}},
        {paramix::ctltCheck, {"KeyDown 13,0", "Click", "KeyPress 13", "KeyUp 13"}},
        {paramix::ctltButton, {"KeyDown 13,0", "Click", "KeyPress 13", "KeyUp 13"}},
    };
    for (const Case& c : cases) {
        auto& control = Logged(c.type);
        if (c.type == paramix::ctltList || c.type == paramix::ctltBits) control.SetValueList("0:Off|1:On");
        QWidget* w = TypedInto(control);
        Strike(w, Qt::Key_Return);
        EXPECT_EQ(log, c.enter) << "type " << c.type;
        Strike(w, Qt::Key_Escape);
        // Escape gives character 27 and Backspace 8. Both are control characters, and the client
        // must be told of them like any letter.
        EXPECT_EQ(std::count(log.begin(), log.end(), "KeyPress 27"), 1) << "type " << c.type;
        Strike(w, Qt::Key_Backspace);
        EXPECT_EQ(std::count(log.begin(), log.end(), "KeyPress 8"), 1) << "type " << c.type;
    }
}

TEST_F(KeyOnceTest, DigitsTypedIntoAFreeEntryLandOnce)
{
    auto& c = Logged(paramix::ctltList);
    c.SetValueList("0:Off|-1:User value");
    c.cboValue()->SetListIndex(1);  // the free entry opens the overlay for a number
    auto& list = dynamic_cast<paramix::ctlDropList&>(*c.ValueControl());
    // A locked overlay would take no digits, so the test stops here instead of failing later with
    // a misleading text.
    ASSERT_FALSE(list.OverlayLocked());
    // Removes what choosing the entry put there, so the final text consists of the typed digits
    // alone.
    list.Overlay().SetText("");
    Strike(list.Overlay().Widget(), Qt::Key_4);
    Strike(list.Overlay().Widget(), Qt::Key_2);
    EXPECT_EQ(list.Overlay().Text(), "42");
    // The inner combo box has to follow the overlay's text, as both show the same entry.
    EXPECT_EQ(c.cboValue()->Text(), "42");
    // Strike() clears the log each time, so these are the events of the digit 2 alone, whose key
    // code and character are both 50.
    EXPECT_EQ(log, (std::vector<std::string>{"KeyDown 50,0", "KeyPress 50", "KeyUp 50"}));
}

TEST_F(KeyOnceTest, ACharacterChangedByTheClientReachesTheOverlay)
{
    auto& c = Logged(paramix::ctltList);
    c.SetValueList("0:Off|-1:User value");
    c.cboValue()->SetListIndex(1);
    auto& list = dynamic_cast<paramix::ctlDropList&>(*c.ValueControl());
    list.Overlay().SetText("");
    // The code is passed by reference, so the character left by the handler is the one to be
    // inserted: typing 1, comma, 5 gives "1.5".
    c.KeyPress.Connect([](int& ascii) {
        if (ascii == ',') ascii = '.';  // a decimal comma typed becomes the point
    });
    Strike(list.Overlay().Widget(), Qt::Key_1);
    Strike(list.Overlay().Widget(), Qt::Key_Comma);
    Strike(list.Overlay().Widget(), Qt::Key_5);
    EXPECT_EQ(list.Overlay().Text(), "1.5");
}

}  // namespace

// The upper-case style turns the typed letter into a capital without a second stroke reaching the
// control.
TEST_F(KeyOnceTest, AnUpperCaseFieldTakesOneStrokeOnce)
{
    for (const int type : {paramix::ctltText, paramix::ctltList}) {
        auto& c = Logged(type);
        if (type == paramix::ctltList) c.SetValueList("0:Off|1:On");
        c.SetValueUpperCase(true);
        // For the list the key goes to the combo box's own line edit and not to the overlay that
        // TypedInto() would choose.
        QWidget* w = type == paramix::ctltList
                         ? static_cast<QWidget*>(static_cast<QComboBox*>(c.cboValue()->Widget())->lineEdit())
                         : TypedInto(c);
        // A QComboBox has a line edit only when it is editable; otherwise the pointer is null and
        // the stroke below would have no target.
        ASSERT_NE(w, nullptr) << "type " << type;
        Strike(w, Qt::Key_A);
        EXPECT_EQ(std::count(log.begin(), log.end(), "KeyDown 65,0"), 1) << "type " << type;
        EXPECT_EQ(std::count(log.begin(), log.end(), "KeyUp 65"), 1) << "type " << type;
        // Counts any KeyPress whatever its code, so the test does not fix whether the client sees
        // the small letter or the capital.
        EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                [](const std::string& l) { return l.starts_with("KeyPress"); }),
                  1)
            << "type " << type;
    }
}
