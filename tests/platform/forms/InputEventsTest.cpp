/*
 * Sends simulated keys and clicks to the Qt widgets behind the controls and checks the VB-style
 * events that come out. Handlers connected to a control record their arguments, and the key
 * handlers also change them by reference to alter what the text box receives. The last test sends
 * no input: it destroys widgets before their controls and watches the heap.
 */
#include <gtest/gtest.h>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <memory>

#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/UserControl.h"
#include "tests/support/HeapBytesInUse.h"

using namespace platform;

namespace {

class TestForm : public UserControl {
public:
    TestForm() : UserControl("TestForm") {}

protected:
    // A static table outlives the call, as the returned reference requires, and is shared by the
    // forms built here.
    const FormTable& Form() const override
    {
        static const FormTable table = {
            {ControlKind::TextBox, "txtA", -1, "", 0, 0, 1500, 300},
            {ControlKind::Label, "lblA", -1, "", 0, 600, 1500, 300, {{"Caption", "click"}}}};
        return table;
    }
};

}  // namespace

TEST(InputEvents, KeyDownAndKeyPressSeeVbCodesAndCanSwallowOrReplace)
{
    auto form = std::make_shared<TestForm>();
    form->Create(nullptr);
    auto& text = form->Controls().Get<TextBox>("txtA");
    std::vector<std::pair<int, int>> downs;
    text.KeyDown.Connect([&](int& keyCode, int& shift) {
        downs.emplace_back(keyCode, shift);
        if (keyCode == 'X') keyCode = 0;  // swallow X
    });
    text.KeyPress.Connect([&](int& ascii) {
        // 'a' is 97 and 'A' is 65, so subtracting 32 gives the capital, and the changed code is
        // what gets typed.
        if (ascii >= 'a' && ascii <= 'z') ascii -= 32;  // upper case, as a value control may do
    });
    QWidget* edit = text.Widget();
    QTest::keyClicks(edit, "ab");
    QTest::keyClick(edit, Qt::Key_X, Qt::ShiftModifier);  // the Shift key itself comes first, as in VB
    QTest::keyClick(edit, Qt::Key_F5);
    EXPECT_EQ(text.Text(), "AB");
    // Four clicks give five entries, as Shift reports itself as 16 with its mask already set.
    // Codes name keys, not characters, so "a" arrives as 'A' with no shift. X is listed because it
    // is recorded before being zeroed, and F5 (0x74) adds no text.
    EXPECT_EQ(downs, (std::vector<std::pair<int, int>>{
                         {'A', 0}, {'B', 0}, {16, vbShiftMask}, {'X', vbShiftMask}, {0x74, 0}}));
    form->Unload();
}

TEST(InputEvents, ClickOnALabelRaisesClickAndMouseEventsInTwips)
{
    auto form = std::make_shared<TestForm>();
    form->Create(nullptr);
    auto& label = form->Controls().Get<Label>("lblA");
    int clicks = 0;
    std::vector<std::tuple<int, int, Twips, Twips>> downs;
    label.Click.Connect([&] { ++clicks; });
    label.MouseDown.Connect(
        [&](int button, int shift, Twips x, Twips y) { downs.emplace_back(button, shift, x, y); });
    QTest::mouseClick(label.Widget(), Qt::LeftButton, Qt::ControlModifier, QPoint(10, 4));
    QTest::mouseClick(label.Widget(), Qt::RightButton, Qt::NoModifier, QPoint(3, 2));
    EXPECT_EQ(clicks, 1);  // only the left button clicks
    ASSERT_EQ(downs.size(), 2u);
    // At 15 twips a pixel, the point (10, 4) becomes (150, 60).
    EXPECT_EQ(downs[0], std::make_tuple(vbLeftButton, vbCtrlMask, Twips(150), Twips(60)));
    EXPECT_EQ(std::get<0>(downs[1]), vbRightButton);
    form->Unload();
}

TEST(InputEvents, ControlsWhoseWidgetsQtDeletedFirstLeaveNothingOfTheirInputWatchBehind)
{
    // A page's widgets go with their Qt parent before the controls do; the list view also watches its
    // viewport.
    const auto pageGoesWidgetsFirst = [] {
        // Resetting the parent deletes the list's widget while the ListView still exists, so the
        // control is destroyed last, with its widget already gone.
        auto parent = std::make_unique<QWidget>();
        auto list = std::make_unique<ListView>();
        list->Widget()->setParent(parent.get());
        parent.reset();
    };
    // Allocations made once and then kept, such as caches, happen here and stay out of the
    // measurement.
    for (int i = 0; i < 20; ++i) pageGoesWidgetsFirst();  // warm-up
    const size_t before = testsupport::HeapBytesInUse();
    for (int i = 0; i < 500; ++i) pageGoesWidgetsFirst();
    // 4096 bytes over 500 pages is about 8 bytes each, so even one small object kept per page
    // would fail. Adding to the earlier figure avoids an unsigned wrap if the heap has shrunk.
    EXPECT_LT(testsupport::HeapBytesInUse(), before + 4096) << "bytes kept by 500 pages";
}
