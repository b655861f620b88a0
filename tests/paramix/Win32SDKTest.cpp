/*
 * Tests helpers that give Qt widgets the behaviour of Win32 windows: style bits, posted key
 * strokes, rectangles, client sizes, child windows and list text backgrounds. Each test builds its
 * own widgets and shares no state with the others. Several also pass a null window, for which the
 * helpers tried do nothing or return 0, false or null. Key strokes are only queued when posted, so
 * the test that reads them delivers them itself.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <vector>

#include "paramix/PostedKeyEvent.h"
#include "paramix/Win32SDK.h"
#include "platform/core/FakeServices.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/TextBox.h"

using namespace paramix;
using namespace paramix::Win32SDK;

namespace {

// A copy of what a posted key event carried, since Qt deletes a posted event once it is delivered.
struct Posted {
    QEvent::Type type;
    int keyCode;
    uint32_t keyData;
    int qtKey;
};

// Overrides event(), which sees an event before QWidget hands it to a special handler. The cast
// lets only posted key events into the record, so others sent to the widget do not change the
// count.
class KeyRecorder : public QWidget {
public:
    std::vector<Posted> keys;

protected:
    bool event(QEvent* e) override
    {
        if (auto* pk = dynamic_cast<PostedKeyEvent*>(e))
            keys.push_back({e->type(), pk->KeyCode(), pk->KeyData(), pk->key()});
        return QWidget::event(e);
    }
};

TEST(Win32SDK, UpperCaseStyleUsesTheComboBitOnACombo)
{
    platform::FakeServices services;
    platform::ComboBox combo;
    platform::TextBox text;
    SetUpperCaseStyle(combo, true);
    SetUpperCaseStyle(text, true);
    // Masking with both bits and comparing with one shows two things at once: the right bit is set
    // and the other kind's bit is not.
    EXPECT_EQ(GetWindowStyle(combo.Widget()) & (CBS_UPPERCASE | ES_UPPERCASE), CBS_UPPERCASE);
    EXPECT_EQ(GetWindowStyle(text.Widget()) & (CBS_UPPERCASE | ES_UPPERCASE), ES_UPPERCASE);

    // The style acts: typed letters become capitals, in the model too.
    QTest::keyClicks(text.Widget(), "ab1");
    EXPECT_EQ(text.Text(), "AB1");
    // The keys go to the combo's line edit, which is the widget that takes typed text.
    QTest::keyClicks(static_cast<QComboBox*>(combo.Widget())->lineEdit(), "xy");
    EXPECT_EQ(combo.Text(), "XY");
    // A text the program sets keeps its case; typing on changes only what is typed.
    text.SetText("m³/h");
    EXPECT_EQ(text.Text(), "m³/h");
    QTest::keyClicks(text.Widget(), "x");
    EXPECT_EQ(text.Text(), "m³/hX");

    SetUpperCaseStyle(text, false);
    SetUpperCaseStyle(combo, false);
    EXPECT_EQ(GetWindowStyle(text.Widget()) & ES_UPPERCASE, 0u);
    EXPECT_EQ(GetWindowStyle(combo.Widget()) & CBS_UPPERCASE, 0u);
    // Clearing the style changes only later typing: the new "c" stays small and the "X" typed
    // before stays a capital.
    QTest::keyClicks(text.Widget(), "c");
    EXPECT_EQ(text.Text(), "m³/hXc");
}

// The second argument holds the bits to set, the third those to clear. After the first call the
// low half is 0x0F00; the second adds 0x0001 and removes 0x0300, which leaves 0x0C01. The mask
// 0xFFFF keeps out the high half, where bits such as WS_VISIBLE lie.
TEST(Win32SDK, StyleBitsAreSetThenClearedAndNeedAWindow)
{
    QWidget w;
    SetWindowStyleBits(&w, 0x0F00, 0);
    SetWindowStyleBits(&w, 0x0001, 0x0300);
    EXPECT_EQ(GetWindowStyle(&w) & 0xFFFF, 0x0C01u);
    SetWindowStyleBits(nullptr, 0x0001, 0);  // no window: nothing
    EXPECT_EQ(GetWindowStyle(nullptr), 0u);
}

// Qt's isVisible() is false as soon as a parent is hidden, while the style bit speaks of the
// window alone. The child was never hidden itself, so its bit is set although it is not on the
// screen.
TEST(Win32SDK, VisibleStyleIsTheWindowsOwnBit)
{
    QWidget parent;
    QWidget child(&parent);
    QWidget hiddenChild(&parent);
    hiddenChild.hide();
    parent.hide();
    EXPECT_TRUE(IsWindowVisibleStyle(&child));  // parent hidden, own bit set
    EXPECT_FALSE(child.isVisible());
    EXPECT_FALSE(IsWindowVisibleStyle(&hiddenChild));
    EXPECT_FALSE(IsWindowVisibleStyle(nullptr));
    SetWindowStyleBits(&child, 0, WS_VISIBLE);
    EXPECT_FALSE(IsWindowVisibleStyle(&child));
}

// Two strokes to the target make four events and the one to null adds none. A key down carries the
// data 0, a key up has the two top bits set, and both carry the same code.
TEST(Win32SDK, PostKeyStrokePostsKeyDownThenKeyUpWithTheSameCode)
{
    KeyRecorder target;
    PostKeyStroke(&target, 13);
    PostKeyStroke(&target, 32767);     // a code Qt has no key for still arrives
    PostKeyStroke(nullptr, 13);        // no window: nothing
    EXPECT_TRUE(target.keys.empty());  // posted, not sent
    // Delivers what is queued for this widget without running an event loop. The count is asserted
    // next because the lines after it index the vector.
    QApplication::sendPostedEvents(&target);
    ASSERT_EQ(target.keys.size(), 4u);
    EXPECT_EQ(target.keys[0].type, QEvent::KeyPress);
    EXPECT_EQ(target.keys[0].keyCode, 13);
    EXPECT_EQ(target.keys[0].keyData, 0u);
    EXPECT_EQ(target.keys[0].qtKey, Qt::Key_Return);
    EXPECT_EQ(target.keys[1].type, QEvent::KeyRelease);
    EXPECT_EQ(target.keys[1].keyCode, 13);
    EXPECT_EQ(target.keys[1].keyData, 0xC0000000u);
    EXPECT_EQ(target.keys[2].keyCode, 32767);
    EXPECT_EQ(target.keys[2].type, QEvent::KeyPress);
    EXPECT_EQ(target.keys[3].keyCode, 32767);
    EXPECT_EQ(target.keys[3].type, QEvent::KeyRelease);
}

// The offsets of nested windows add up: the item lies at 40 + 10 = 50 and 30 + 20 = 50 in the top
// window. The reference may also be the inner window: seen from the item, the panel starts at -10,
// -20.
TEST(Win32SDK, RectanglesAreReadInTheReferenceWindowsClientCoordinates)
{
    QWidget top;
    top.resize(300, 200);
    QWidget panel(&top);
    QWidget item(&panel);
    EXPECT_TRUE(MoveWindowTo(&panel, 40, 30, 200, 100));
    EXPECT_TRUE(MoveWindowTo(&item, 10, 20, 30, 40));
    int left = -1, topY = -1, width = -1, height = -1;
    ASSERT_TRUE(GetWindowRectIn(&item, &top, left, topY, width, height));
    EXPECT_EQ(std::vector<int>({left, topY, width, height}), std::vector<int>({50, 50, 30, 40}));
    ASSERT_TRUE(GetWindowRectIn(&panel, &item, left, topY, width, height));
    EXPECT_EQ(std::vector<int>({left, topY, width, height}), std::vector<int>({-10, -20, 200, 100}));
    EXPECT_FALSE(GetWindowRectIn(nullptr, &top, left, topY, width, height));
    EXPECT_FALSE(MoveWindowTo(nullptr, 0, 0, 1, 1));
}

// The width of a list's frame depends on the Qt style, so the test sets bounds instead of exact
// numbers: some frame, but less than 20 pixels across. A plain widget has no frame and gives its
// full size.
TEST(Win32SDK, ClientSizeOfAListIsInsideItsFrameAlsoBeforeItIsShown)
{
    QWidget top;
    QListWidget list(&top);
    list.setGeometry(0, 0, 120, 80);
    int width = 0, height = 0;
    ASSERT_TRUE(GetClientSize(&list, width, height));
    EXPECT_LT(width, 120);
    EXPECT_GT(width, 100);
    EXPECT_LT(height, 80);
    QWidget plain;
    plain.resize(33, 22);
    ASSERT_TRUE(GetClientSize(&plain, width, height));
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(33, 22));
    EXPECT_FALSE(GetClientSize(nullptr, width, height));
}

TEST(Win32SDK, FirstChildWindowOfAComboIsItsEditField)
{
    QComboBox combo;
    combo.setEditable(true);
    combo.addItem("a");
    // The call makes sure that the popup exists, so the search has something it must pass over.
    combo.view();  // the popup is a window of its own, not a child window
    EXPECT_EQ(GetFirstChildWindow(&combo), combo.lineEdit());
    QLabel label;
    EXPECT_EQ(GetFirstChildWindow(&label), nullptr);
    EXPECT_EQ(GetFirstChildWindow(nullptr), nullptr);
}

TEST(Win32SDK, ListTextBackgroundBecomesTransparentOnListViewsOnly)
{
    QListWidget list;
    auto* item = new QListWidgetItem("bit 0", &list);
    item->setBackground(Qt::red);
    EXPECT_TRUE(SetListTextBackTransparent(&list));
    EXPECT_TRUE(IsListTextBackTransparent(&list));
    // The item's own brush must go too, or it would still be painted behind the text. The list
    // owns the item, so the test does not delete it.
    EXPECT_FALSE(item->data(Qt::BackgroundRole).isValid());
    QLabel label;
    EXPECT_FALSE(SetListTextBackTransparent(&label));
    EXPECT_FALSE(SetListTextBackTransparent(nullptr));
}

}  // namespace
