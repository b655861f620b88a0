/*
 * Drives the paramix check box with synthetic Qt key and mouse events and with its own setters,
 * then checks the value, the picture shown, its back colour and the number of Click events. The
 * fixture hosts one control of 150 x 21 px and counts its clicks from construction on. Two widgets
 * take input: the control's own surface, which carries the picture, and the caption label lying on
 * it. Picture indices follow from two states: 1 is unchecked and 2 checked, and disabling adds 2
 * to either. Value writes raise Click just as a person's toggle does, so tests that write a value
 * first reset the counter.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "ParamixTestHost.h"
#include "paramix/ctlCheckBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"

using namespace platform;
using paramix::ctlCheckBox;

namespace {

class CheckBoxTest : public ::testing::Test {
protected:
    CheckBoxTest()
    {
        check->Click.Connect([this] { ++clicks; });
    }

    QWidget* Surface() const { return check->Widget(); }
    QWidget* Caption() const { return check->Controls().Get<Label>("lblCaption").Widget(); }

    // Declared before the control so that the fake services exist when the control is built and
    // are still there when it is destroyed.
    FakeServices services;
    paramix::test::HostedControl<ctlCheckBox> check{ctlCheckBox::kProgId, "chkValue", 150, 21};
    int clicks = 0;
};

TEST_F(CheckBoxTest, StartsUncheckedOnTheWindowBackground)
{
    EXPECT_EQ(check->Value(), 0);
    EXPECT_EQ(check->PictureIndex(), 1);
    EXPECT_EQ(check->PictureBackColor(), vbWindowBackground);
    // The check box and its caption have no separate identity for callers: both accessors lead
    // back to the control and its own window.
    EXPECT_EQ(&check->CheckBox(), &*check);
    EXPECT_EQ(check->hWndCaption(), check->hWnd());
}

TEST_F(CheckBoxTest, SpaceTogglesOnReleaseAndLooksPressedWhileDown)
{
    // White differs from the default window background and from the button face, so the pressed
    // look can be told from the resting colour.
    check->SetValueBackColor(vbWhite);
    QTest::keyPress(Surface(), Qt::Key_Space);
    EXPECT_EQ(check->Value(), 0);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(check->PictureBackColor(), vbButtonFace);
    QTest::keyRelease(Surface(), Qt::Key_Space);
    EXPECT_EQ(check->Value(), 1);
    EXPECT_EQ(check->PictureIndex(), 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(check->PictureBackColor(), vbWhite);
    QTest::keyClick(Surface(), Qt::Key_Space);
    EXPECT_EQ(check->Value(), 0);
    EXPECT_EQ(clicks, 2);
    // Another key goes down and up without toggling.
    QTest::keyClick(Surface(), Qt::Key_A);
    EXPECT_EQ(clicks, 2);
}

// A release toggles only after a press that this control received itself; otherwise moving the
// focus while Space is held would change the value.
TEST_F(CheckBoxTest, AKeyUpWithoutItsKeyDownDoesNotToggle)
{
    QTest::keyRelease(Surface(), Qt::Key_Space);  // Space went down in another control
    EXPECT_EQ(check->Value(), 0);
    EXPECT_EQ(clicks, 0);
}

TEST_F(CheckBoxTest, KeyHandlersSeeTheKeyFirstAndCanStopThePressedLookAndTheToggle)
{
    std::vector<std::string> log;
    // The handler gets the key code by reference. Setting it to 0 in KeyDown suppresses the
    // pressed look, but the press is still remembered, so it takes a 0 from KeyUp to stop the
    // toggle.
    check->KeyDown.Connect([&](int& keyCode, int& shift) {
        log.push_back("KeyDown " + std::to_string(keyCode));
        keyCode = 0;
    });
    check->SetValueBackColor(vbWhite);
    QTest::keyPress(Surface(), Qt::Key_Space);
    EXPECT_EQ(check->PictureBackColor(), vbWhite);  // no pressed look
    QTest::keyRelease(Surface(), Qt::Key_Space);
    EXPECT_EQ(check->Value(), 1);  // the release still toggles

    check->KeyUp.Connect([&](int& keyCode, int&) {
        log.push_back("KeyUp " + std::to_string(keyCode));
        keyCode = 0;
    });
    QTest::keyClick(Surface(), Qt::Key_Space);
    EXPECT_EQ(check->Value(), 1);
    EXPECT_EQ(clicks, 1);
    // The first stroke logs its KeyDown alone, since the KeyUp handler was connected after that
    // release. The second stroke logs both.
    EXPECT_EQ(log, (std::vector<std::string>{"KeyDown 32", "KeyDown 32", "KeyUp 32"}));
}

TEST_F(CheckBoxTest, ALeftClickOnTheCaptionOrTheBoxTogglesOnce)
{
    std::vector<int> downs;
    std::vector<int> ups;
    check->MouseDown.Connect([&](int button, int, Twips x, Twips) { downs.push_back(button); });
    check->MouseUp.Connect([&](int button, int, Twips, Twips) { ups.push_back(button); });
    // The point is in the label's own coordinates: the label starts at 19 px, so x = 5 is x = 24
    // of the control, clear of the picture.
    QTest::mouseClick(Caption(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(check->Value(), 1);
    EXPECT_EQ(clicks, 1);
    QTest::mouseClick(Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 10));  // on the picture
    EXPECT_EQ(check->Value(), 0);
    EXPECT_EQ(clicks, 2);
    // A press on the caption must reach the holder as one MouseDown of the control. A second entry
    // for the same press would mean that label and surface both reported it.
    EXPECT_EQ(downs, (std::vector<int>{vbLeftButton, vbLeftButton}));
    EXPECT_EQ(ups, (std::vector<int>{vbLeftButton, vbLeftButton}));
}

TEST_F(CheckBoxTest, RightClicksAndReleasesElsewhereDoNotToggle)
{
    QTest::mouseClick(Caption(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mousePress(Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 10));
    // QTest sends this release to the surface although x = 500 is beyond its 150 px, much as a
    // mouse grab would. The control therefore has to compare the position with its own bounds.
    QTest::mouseRelease(Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(500, 10));  // released outside
    EXPECT_EQ(check->Value(), 0);
    EXPECT_EQ(clicks, 0);
    // The next proper click still works: the release elsewhere cleared the flag.
    QTest::mouseClick(Caption(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(clicks, 1);
}

TEST_F(CheckBoxTest, ValueWritesRaiseOneClickPerChange)
{
    check->SetValue(1);
    // Writing the value already held is no change and raises no Click.
    check->SetValue(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(check->PictureIndex(), 2);
    check->SetValue(0);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(check->PictureIndex(), 1);
}

TEST_F(CheckBoxTest, DisablingShowsTheDisabledPictureWithoutClick)
{
    check->SetValue(1);
    // SetValue(1) above has raised a Click of its own, which would spoil the counts below.
    clicks = 0;
    check->SetEnabled(false);
    EXPECT_EQ(check->PictureIndex(), 4);
    // Disabling blocks the person, not the program: a value written by code still takes effect,
    // raises Click and swaps the picture from 4 to 3.
    check->SetValue(0);
    EXPECT_EQ(check->PictureIndex(), 3);
    EXPECT_EQ(clicks, 1);  // only the value write
    check->SetEnabled(true);
    EXPECT_EQ(check->PictureIndex(), 1);
    EXPECT_EQ(clicks, 1);
}

// The check box handles its mouse and keys in a hook of its own, which sees them before the form layer's
// events: disabled, it still takes nothing (the form layer's gate comes first).
TEST_F(CheckBoxTest, ADisabledCheckBoxTakesNoClickAndNoKey)
{
    std::vector<std::string> log;
    check->MouseDown.Connect([&](int, int, float, float) { log.push_back("MouseDown"); });
    check->MouseUp.Connect([&](int, int, float, float) { log.push_back("MouseUp"); });
    check->KeyDown.Connect([&](int&, int&) { log.push_back("KeyDown"); });
    check->SetEnabled(false);
    clicks = 0;
    QWidget* top = Surface()->window();
    for (QWidget* part : {Surface(), Caption()}) {
        const QPoint at = part->mapTo(top, part->rect().center());
        // Sent to the window, the click is routed by Qt from its position, as a real one is; the
        // next line addresses the part directly. Both routes have to be closed, hence the mapping
        // to window coordinates above.
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, at);
        QTest::mouseClick(part, Qt::LeftButton);
        QTest::keyClick(part, Qt::Key_Space);
    }
    EXPECT_EQ(check->Value(), 0);
    EXPECT_EQ(clicks, 0);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(log.empty()) << log.front();

    check->SetEnabled(true);
    QTest::mouseClick(Surface(), Qt::LeftButton);
    EXPECT_EQ(check->Value(), 1) << "enabled again, it toggles";
}

// Locking changes the look and not the behaviour: the picture takes the button face while clicks
// and keys go on toggling.
TEST_F(CheckBoxTest, ALockedCheckBoxStillTogglesAndStaysOnTheButtonFace)
{
    check->SetValueBackColor(vbWhite);
    check->SetLocked(true);
    EXPECT_EQ(check->PictureBackColor(), vbButtonFace);
    QTest::mouseClick(Caption(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(check->Value(), 1);
    EXPECT_EQ(clicks, 1);
    QTest::keyClick(Surface(), Qt::Key_Space);
    // After the release the pressed look must fall back to the locked colour and not to the white
    // set at the start.
    EXPECT_EQ(check->PictureBackColor(), vbButtonFace);
    // A colour set while locked is remembered and appears on unlocking, so yellow replaces the
    // white here.
    check->SetValueBackColor(vbYellow);
    EXPECT_EQ(check->PictureBackColor(), vbButtonFace);
    check->SetLocked(false);
    EXPECT_EQ(check->PictureBackColor(), vbYellow);
}

TEST_F(CheckBoxTest, CaptionIsPlacedBesideThePictureAndCutToItsWidth)
{
    // 150 x 21 px; "|" is 13 px high, so the caption row is 14 px.
    const auto& caption = check->Controls().Get<Label>("lblCaption");
    const auto& picture = check->Controls().Get<PictureBox>("pictCheckBox");
    EXPECT_EQ(picture.Top(), 4 * 15);
    EXPECT_EQ(caption.Left(), 19 * 15);
    // The row is centred: (21 - 14) / 2 = 3.5 px, at 15 twips a pixel. The half pixel is kept.
    EXPECT_EQ(caption.Top(), 3.5f * 15);
    EXPECT_EQ(caption.Height(), 14 * 15);
    // What remains right of the caption's left edge: 150 - 19 = 131 px.
    EXPECT_EQ(check->CaptionWidth(), 131);
    EXPECT_EQ(check->PictureWidth(), 13);

    check->TrimCaption("Low flow cut-off", "...");  // 96 px: fits
    EXPECT_EQ(check->Caption(), "Low flow cut-off");
    EXPECT_EQ(check->ToolTipText(), "");
    check->TrimCaption("Low flow cut-off with hysteresis", "...");  // 192 px
    // At 6 px a character, 18 letters and the three dots take 21 x 6 = 126 px. One more letter
    // would need 132 px, over the 131 available.
    EXPECT_EQ(check->Caption(), "Low flow cut-off w...");
    EXPECT_EQ(check->ToolTipText(), "Low flow cut-off with hysteresis");
    // A text that fits must also clear the tool tip left by the longer one before it.
    check->TrimCaption("Damping", "...");
    EXPECT_EQ(check->ToolTipText(), "");

    // At 10 px wide the subtraction would give 10 - 19 = -9.
    check->Move(check->Left(), check->Top(), 10 * 15, 21 * 15);
    EXPECT_EQ(check->CaptionWidth(), 0);  // never negative
}

TEST_F(CheckBoxTest, FocusDrawsARectangleAroundTheCaption)
{
    // The caption spans 19..150 x 3.5..17.5 px; the rectangle's bottom edge lies on row 18, below it.
    const auto bottomEdgePixels = [&] {
        const QImage image = Surface()->grab().toImage();
        // Row 19 lies just under the rectangle, so it gives the plain background to compare row 18
        // with.
        const QRgb background = image.pixel(100, 19);
        int marked = 0;
        // The range stays clear of the rectangle's left and right ends, so that just the bottom
        // edge is counted.
        for (int x = 22; x < 145; ++x) marked += image.pixel(x, 18) != background ? 1 : 0;
        return marked;
    };
    // Focus events are sent by hand because a real focus change depends on the window system
    // activating the test window.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(Surface(), &out);  // the shown host may have given it the focus
    EXPECT_EQ(bottomEdgePixels(), 0);
    QApplication::sendEvent(Surface(), &in);
    EXPECT_GT(bottomEdgePixels(), 30);  // a dotted line
    QApplication::sendEvent(Surface(), &out);
    EXPECT_EQ(bottomEdgePixels(), 0);
}

TEST_F(CheckBoxTest, CaptionFontColoursAndToolTipReachTheCaption)
{
    auto& caption = check->Controls().Get<Label>("lblCaption");
    FontSpec font = check->Font();
    font.bold = true;
    check->SetFont(font);
    EXPECT_TRUE(caption.Font().bold);
    EXPECT_TRUE(static_cast<const Control&>(*check).Font().bold);  // the measuring surface too
    check->SetForeColor(vbBlue);
    EXPECT_EQ(caption.ForeColor(), vbBlue);
    check->SetBackColor(vbGreen);
    EXPECT_EQ(caption.BackColor(), vbGreen);
    EXPECT_EQ(check->BackColor(), vbGreen);
    check->SetToolTipText("Switches the low flow cut-off");
    EXPECT_EQ(caption.ToolTipText(), "Switches the low flow cut-off");
    check->SetCaption("Cut-off");
    EXPECT_EQ(caption.Caption(), "Cut-off");
    EXPECT_EQ(check->Caption(), "Cut-off");
}

}  // namespace
