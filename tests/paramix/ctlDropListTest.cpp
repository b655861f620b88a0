#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "ParamixTestHost.h"
#include "paramix/Win32SDK.h"
#include "paramix/ctlDropList.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/TextBox.h"
#include "tests/support/PersonWheel.h"

using namespace platform;
using paramix::ctlDropList;

namespace {

class DropListTest : public ::testing::Test {
protected:
    // Fills the combo as the parameter control does, then cuts the list.
    void Fill(const std::vector<std::pair<int32_t, std::string>>& items)
    {
        ComboBox& combo = list->Combo();
        combo.Clear();
        for (const auto& [data, text] : items) {
            combo.AddItem(text);
            combo.SetItemData(combo.ListCount() - 1, data);
        }
        list->TrimDropList("...");
    }
    ComboBox& Full() const { return list->Controls().Get<ComboBox>("cboList"); }
    TextBox& Overlay() const { return list->Overlay(); }
    QLineEdit* OverlayEdit() const { return static_cast<QLineEdit*>(Overlay().Widget()); }
    QWidget* EditField() const { return paramix::Win32SDK::GetFirstChildWindow(list->Combo().Widget()); }
    void Type(const QString& keys)
    {
        QTest::keyClicks(OverlayEdit(), keys);
        QApplication::processEvents();
    }

    FakeServices services;
    paramix::test::HostedControl<ctlDropList> list{ctlDropList::kProgId, "cboValue", 120, 21};
};

TEST_F(DropListTest, OverlayLiesOnTheEditFieldOfTheCombo)
{
    const ComboBox& combo = list->Combo();
    EXPECT_EQ(combo.Left(), 0);
    EXPECT_EQ(combo.Width(), 120 * 15);
    EXPECT_EQ(combo.Top(), (21 * 15 - combo.Height()) / 2);
    int left = 0, top = 0, width = 0, height = 0;
    ASSERT_TRUE(paramix::Win32SDK::GetWindowRectIn(EditField(), list->Widget(), left, top, width, height));
    EXPECT_GT(width, 0);
    EXPECT_EQ(Overlay().Left(), left * 15);
    EXPECT_EQ(Overlay().Top(), top * 15);
    EXPECT_EQ(Overlay().Width(), width * 15);
    EXPECT_EQ(Overlay().Height(), height * 15);
    EXPECT_TRUE(list->OverlayLocked());
    EXPECT_TRUE(Overlay().Locked());
}

TEST_F(DropListTest, TextsThatFitStayWholeAndTheOverlayTakesTheCombosToolTip)
{
    list->Combo().SetToolTipText("Damping of the display");
    Fill({{0, "Off"}, {1, "On"}});
    EXPECT_EQ(list->Combo().List(0), "Off");
    EXPECT_EQ(list->Combo().List(1), "On");
    list->Combo().SetListIndex(1);
    list->TrimValueText("...");
    EXPECT_EQ(Overlay().Text(), "On");
    EXPECT_EQ(Overlay().ToolTipText(), "Damping of the display");
    EXPECT_EQ(list->Combo().ItemData(1), 1);
}

TEST_F(DropListTest, LongTextsAreCutInTheListAndInTheOverlayWithTheFullTextKept)
{
    const std::string longText = "Temperature of the electronics";  // 180 px
    Fill({{0, "Off"}, {7, longText}});
    const ComboBox& combo = list->Combo();
    // The list is 120 - 4 px wide: 19 characters of 6 px with the trim string.
    EXPECT_EQ(combo.List(1), "Temperature of t...");
    EXPECT_EQ(combo.ItemData(1), 7);
    EXPECT_EQ(Full().List(1), longText);
    EXPECT_EQ(Full().ItemData(1), 7);

    list->Combo().SetListIndex(1);
    EXPECT_EQ(Full().ListIndex(), 1);
    list->TrimValueText("~");
    int width = 0, height = 0;
    ASSERT_TRUE(paramix::Win32SDK::GetClientSize(EditField(), width, height));
    const int chars = width / 6 - 1;
    EXPECT_EQ(Overlay().Text(), longText.substr(0, static_cast<size_t>(chars)) + "~");
    EXPECT_EQ(Overlay().ToolTipText(), longText);
    EXPECT_EQ(OverlayEdit()->text().toStdString(), Overlay().Text());

    // A second cut takes the texts already cut as the full texts.
    list->TrimDropList("...");
    EXPECT_EQ(Full().List(1), "Temperature of t...");
    EXPECT_EQ(combo.ListIndex(), 1);
}

TEST_F(DropListTest, FreeEntryUnlocksTheOverlayForANumber)
{
    Fill({{-1, "User value"}, {0, "Off"}, {1, "On"}});
    ComboBox& combo = list->Combo();
    combo.SetListIndex(0);
    EXPECT_FALSE(list->OverlayLocked());
    EXPECT_FALSE(Overlay().Locked());
    EXPECT_EQ(Overlay().Text(), "0");
    EXPECT_EQ(combo.Text(), "0");

    Type("\b42");
    EXPECT_EQ(Overlay().Text(), "42");
    EXPECT_EQ(combo.Text(), "42");
    EXPECT_EQ(Full().Text(), "42");

    Type("ab");  // letters change nothing else
    EXPECT_EQ(Overlay().Text(), "42ab");
    EXPECT_EQ(combo.Text(), "42");

    combo.SetListIndex(2);  // a normal entry locks again
    EXPECT_TRUE(list->OverlayLocked());
    EXPECT_EQ(Overlay().Text(), "On");
    EXPECT_EQ(combo.Text(), "On");
    Type("7");  // a locked overlay takes no typing
    EXPECT_EQ(Overlay().Text(), "On");

    combo.SetListIndex(0);  // the free entry again shows the number typed last
    EXPECT_EQ(Overlay().Text(), "42");
    EXPECT_EQ(combo.Text(), "42");
    list->TrimValueText("...");
    EXPECT_EQ(Overlay().ToolTipText(), "");  // an open overlay has no tool tip of its own
}

TEST_F(DropListTest, ClearingTheSelectionUnlocksAndAValueSetByTheCallerIsShown)
{
    Fill({{0, "Off"}, {1, "On"}});
    ComboBox& combo = list->Combo();
    combo.SetListIndex(1);
    EXPECT_TRUE(list->OverlayLocked());
    // As the parameter control shows a value that is in no entry: no selection, the value as text.
    combo.SetListIndex(-1);
    EXPECT_FALSE(list->OverlayLocked());
    EXPECT_EQ(Overlay().Text(), "0");
    combo.SetText("5");
    EXPECT_EQ(Overlay().Text(), "5");  // shown, not the "0" of the unlocking
    EXPECT_EQ(combo.Text(), "5");
    combo.SetListIndex(0);
    EXPECT_EQ(Overlay().Text(), "Off");
    combo.SetListIndex(-1);
    EXPECT_EQ(Overlay().Text(), "5");
}

TEST_F(DropListTest, OneKeyStrokeInTheOverlayReachesTheHolderOnce)
{
    std::vector<std::pair<int, int>> downs;
    std::vector<int> ups;
    // The Shift key's own stroke is left out: Qt reports its modifier state in its own way.
    list.host->KeyDown.Connect([&](int& keyCode, int& shift) {
        if (keyCode != 16) downs.emplace_back(keyCode, shift);
    });
    list.host->KeyUp.Connect([&](int& keyCode, int&) {
        if (keyCode != 16) ups.push_back(keyCode);
    });
    Fill({{-1, "User value"}, {0, "Off"}});

    QTest::keyClick(OverlayEdit(), Qt::Key_Return);
    QTest::keyClick(OverlayEdit(), Qt::Key_F1, Qt::ShiftModifier);
    QApplication::processEvents();
    // Each once, F1 with Shift held (the parameter control's help key).
    EXPECT_EQ(downs, (std::vector<std::pair<int, int>>{{13, 0}, {0x70, 1}}));
    EXPECT_EQ(ups, (std::vector<int>{13, 0x70}));

    // In an open overlay the characters still arrive, and each key still reaches the holder once.
    list->Combo().SetListIndex(0);
    downs.clear();
    Type("\b3");
    EXPECT_EQ(Overlay().Text(), "3");
    EXPECT_EQ(downs, (std::vector<std::pair<int, int>>{{8, 0}, {'3', 0}}));
    // A key without a character does nothing in the overlay.
    QTest::keyClick(OverlayEdit(), Qt::Key_Home);
    Type("1");
    EXPECT_EQ(Overlay().Text(), "31");
}

TEST_F(DropListTest, OnlyAChoiceMadeInTheListTakesTheFocus)
{
    auto elsewhere = std::make_shared<TextBox>();
    list.host->AddControl(elsewhere, "txtElsewhere", -1);
    Fill({{0, "Off"}, {1, "On"}});
    QWidget* window = list.host->Widget()->window();

    elsewhere->SetFocus();
    list->Combo().SetListIndex(1);  // the caller shows a value
    EXPECT_EQ(window->focusWidget(), elsewhere->Widget());

    list->Combo().SetFocus();  // the user works in the list
    list->Combo().SetListIndex(0);
    EXPECT_EQ(window->focusWidget(), OverlayEdit());
    EXPECT_EQ(OverlayEdit()->selectedText(), "Off");
}

// The drop list is one field for the person: without the focus in it the wheel over its text or its arrow
// leaves the choice; with the focus in its text (where a choice puts it) or in the combo it changes it.
TEST_F(DropListTest, TheWheelChangesTheChoiceOnlyWithTheFocusInTheDropList)
{
    auto elsewhere = std::make_shared<TextBox>();
    list.host->AddControl(elsewhere, "txtElsewhere", -1);
    elsewhere->Move(0, PxToTwips(35), PxToTwips(60), PxToTwips(20));
    Fill({{0, "Off"}, {1, "On"}, {2, "Auto"}});
    list->Combo().SetListIndex(1);
    QWidget* top = list.host->Widget()->window();
    QApplication::setActiveWindow(top);
    const QPoint text = OverlayEdit()->mapTo(top, OverlayEdit()->rect().center());
    QWidget* combo = list->Combo().Widget();
    const QPoint arrow = combo->mapTo(top, QPoint(combo->width() - 6, combo->height() / 2));
    ASSERT_EQ(top->childAt(text), OverlayEdit());

    elsewhere->SetFocus();
    for (const QPoint& at : {text, arrow}) {
        testsupport::WheelAt(top, at);
        testsupport::WheelAt(top, at, +120);
        testsupport::WheelAt(top, at);
    }
    EXPECT_EQ(list->Combo().ListIndex(), 1);
    EXPECT_EQ(top->focusWidget(), elsewhere->Widget()) << "the wheel took the focus";

    list->Combo().SetFocus();
    testsupport::WheelAt(top, arrow);
    EXPECT_EQ(list->Combo().ListIndex(), 2);
    EXPECT_EQ(top->focusWidget(), OverlayEdit()) << "a choice puts the focus in the text";
    testsupport::WheelAt(top, text, +120);
    EXPECT_EQ(list->Combo().ListIndex(), 1);
    EXPECT_EQ(Overlay().Text(), "On");
}

TEST_F(DropListTest, ColoursAndFontReachTheParts)
{
    list->SetValueBackColor(vbInfoBackground);
    EXPECT_EQ(list->ValueBackColor(), vbInfoBackground);
    EXPECT_EQ(Overlay().BackColor(), vbInfoBackground);
    list->SetBackColor(vbYellow);
    EXPECT_EQ(list->BackColor(), vbYellow);
    EXPECT_EQ(list->Combo().BackColor(), vbInfoBackground);
    FontSpec font = list->Font();
    font.size = 10;
    list->SetFont(font);
    EXPECT_EQ(list->Combo().Font().size, 10);
    EXPECT_EQ(Full().Font().size, 10);
    EXPECT_EQ(Overlay().Font().size, 10);
    EXPECT_EQ(list->Font().size, 10);
}

}  // namespace

// In unit symbols the letter case is meaning (m milli, M mega): the upper-case style of the value
// control changes typed letters only, never an entry of the list, whether the caller or the user
// chooses it.
TEST_F(DropListTest, TheUpperCaseStyleLeavesTheListsEntriesAsTheyAre)
{
    paramix::Win32SDK::SetUpperCaseStyle(list->Combo(), true);
    Fill({{0, "m³/h"}, {1, "m³/min"}, {2, "kg/s"}});
    list->Combo().SetListIndex(0);
    EXPECT_EQ(Overlay().Text(), "m³/h");
    list->Combo().SetFocus();
    for (int index : {1, 2}) {
        list->Combo().SetListIndex(index);
        EXPECT_EQ(list->Combo().Text(), list->Combo().List(index));
        EXPECT_EQ(Overlay().Text(), list->Combo().List(index));
    }
    auto* edit = static_cast<QComboBox*>(list->Combo().Widget())->lineEdit();
    ASSERT_NE(edit, nullptr);
    edit->clear();
    QTest::keyClicks(edit, "any");
    EXPECT_EQ(list->Combo().Text(), "ANY");
}
