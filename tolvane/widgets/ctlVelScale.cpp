/*
 * Draws a measuring scale from line controls: a row of ticks between two range labels, and a
 * marker line with its label at the position of the actual value. Orientation 0 runs vertically
 * with the high end on top, any other value horizontally with the high end at the right. Redraw
 * first adjusts the number of tick lines and then calls DrawScale, which places the ticks before
 * the marker because DrawValue takes its coordinates from the first and last tick. The property
 * setters store a value and redraw the part it affects.
 */
#include "tolvane/widgets/ctlVelScale.h"

#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/forms/Label.h"
#include "platform/forms/Line.h"

namespace tolvane {

using platform::ControlKind;
using platform::Variant;

namespace {

constexpr int16_t kTpp = platform::TwipsPerPixel;
constexpr platform::OleColor kRed = platform::Rgb(255, 0, 0);

int16_t Whole(platform::Twips twips)
{
    return platform::CInt(Variant(twips));
}

// Half of a length: rounded to a whole twip first, then halved toward zero.
int16_t Half(platform::Twips twips)
{
    return static_cast<int16_t>(Whole(twips) / 2);
}

// Tick positions are 16-bit; one beyond that range raises VbError 6 (overflow).
int16_t Int16(int value)
{
    // Checked before the cast, which would otherwise change an out-of-range position without
    // notice.
    if (value < INT16_MIN || value > INT16_MAX) throw platform::VbError(6, "ctlVelScale", "Overflow");
    return static_cast<int16_t>(value);
}

std::string NumberText(float value)
{
    return platform::CStr(Variant(value));
}

platform::FormRow RangeLabel(const char* name)
{
    return {ControlKind::Label,
            name,
            -1,
            "",
            0,
            0,
            600,
            315,
            {{"AutoSize", true},
             {"BackStyle", 1},
             {"ForeColor", int32_t(platform::vbWindowText)},
             {"Font.Name", std::string("Arial")},
             {"Font.Size", 9.0}}};
}

}  // namespace

ctlVelScale::ctlVelScale() : UserControl("ctlVelScale") {}

const platform::FormTable& ctlVelScale::Form() const
{
    // Only tick 0 exists from the start, hidden; SetTickLineCount loads the others as members of
    // the same control array.
    static const platform::FormTable table = {
        RangeLabel("lblURV"),
        RangeLabel("lblLRV"),
        RangeLabel("lblValue"),
        {ControlKind::Line, "TickLines", 0, "", 0, 0, 0, 0, {{"Visible", false}}},
        {ControlKind::Line, "ValueLine", -1, "", 0, 0, 0, 0, {{"BorderWidth", 2}}},
    };
    return table;
}

platform::Line& ctlVelScale::TickLine(int index) const
{
    return Controls().Get<platform::Line>("TickLines", index);
}
platform::Line& ctlVelScale::ValueLine() const
{
    return Controls().Get<platform::Line>("ValueLine");
}
platform::Label& ctlVelScale::Label(const char* name) const
{
    return Controls().Get<platform::Label>(name);
}

// --- stored properties ---

void ctlVelScale::InitProperties()
{
    // Start values of a new scale, separate from the defaults in ReadProperties, which apply to
    // entries missing from a stored bag. With 3 here, seven lines are drawn.
    tickNumber_ = 3;
    orientation_ = 0;
    highRange_ = 100;
    lowRange_ = 0;
    tickLength_ = 0;
    actualValue_ = 0;
    unit_.clear();
}

void ctlVelScale::ReadProperties(const platform::PropertyBag& bag)
{
    tickNumber_ = platform::CInt(bag.ReadProperty("TickNumber", int16_t{10}));
    orientation_ = platform::CInt(bag.ReadProperty("Orientation", int16_t{0}));
    highRange_ = platform::CSng(bag.ReadProperty("HighRange", 100.0f));
    lowRange_ = platform::CSng(bag.ReadProperty("LowRange", 0.0f));
    unit_ = platform::CStr(bag.ReadProperty("Unit", std::string()));
    tickLength_ = platform::CInt(bag.ReadProperty("TickLength", int16_t{15}));
    actualValue_ = platform::CSng(bag.ReadProperty("ActualValue", 0.0f));
}

void ctlVelScale::WriteProperties(platform::PropertyBag& bag)
{
    bag.WriteProperty("TickNumber", tickNumber_, int16_t{10});
    bag.WriteProperty("Orientation", orientation_, int16_t{0});
    bag.WriteProperty("HighRange", highRange_, 100.0f);
    bag.WriteProperty("LowRange", lowRange_, 0.0f);
    bag.WriteProperty("Unit", unit_, std::string());
    bag.WriteProperty("TickLength", tickLength_, int16_t{15});
    bag.WriteProperty("ActualValue", actualValue_, 0.0f);
}

// --- properties ---

void ctlVelScale::SetTickLength(int16_t value)
{
    tickLength_ = value;
    DrawScale();
}

void ctlVelScale::SetLowRange(float value)
{
    lowRange_ = value;
    DrawScale();
    PropertyChanged("LowRange");
}

void ctlVelScale::SetHighRange(float value)
{
    highRange_ = value;
    DrawScale();
    PropertyChanged("HighRange");
}

void ctlVelScale::SetActualValue(float value)
{
    actualValue_ = value;
    // Only the marker moves, the ticks stay. DrawScale's catch does not apply on this path, so
    // with equal range ends the error reaches the caller before PropertyChanged.
    DrawValue();
    PropertyChanged("ActualValue");
}

int16_t ctlVelScale::TickNumber()
{
    // Reading the property also redraws the scale, which is why this getter is not const.
    const int16_t value = tickNumber_;
    Redraw();
    return value;
}

void ctlVelScale::SetTickNumber(int16_t value)
{
    // Refused before anything is stored, so the old number and drawing remain. Zero is allowed and
    // leaves the four outer ticks.
    if (value < 0) throw platform::VbError(380, "ctlVelScale", "Invalid property value");
    tickNumber_ = value;
    Redraw();
    PropertyChanged("TickNumber");
}

void ctlVelScale::SetOrientation(int16_t value)
{
    orientation_ = value;
    PropertyChanged("Orientation");
    DrawScale();
}

platform::OleColor ctlVelScale::BackClr() const
{
    return Label("lblLRV").BackColor();
}

void ctlVelScale::SetBackClr(platform::OleColor value)
{
    for (const char* name : {"lblLRV", "lblURV", "lblValue"}) Label(name).SetBackColor(value);
}

void ctlVelScale::Resize()
{
    Redraw();
}

void ctlVelScale::Redraw()
{
    SetTickLineCount();
    DrawScale();
}

// --- drawing ---

void ctlVelScale::SetTickLineCount()
{
    // The four extra lines are the two thick ones at each end, so TickNumber counts just the thin
    // ticks between them.
    const int wanted = tickNumber_ + 4;
    if (wanted < tickLineCount_) {
        // Going from 14 lines to 7 unloads indexes 7 to 14 and leaves 0 to 6. Both loops include
        // their upper bound and may meet an index that is already gone or already loaded, so each
        // one has its own try and an error does not stop the rest.
        for (int i = wanted; i <= tickLineCount_; ++i) {
            try {
                UnloadArrayMember("TickLines", i);
            } catch (const platform::VbError&) {
            }
        }
    } else {
        for (int i = tickLineCount_; i <= wanted; ++i) {
            try {
                LoadArrayMember("TickLines", i);
            } catch (const platform::VbError&) {
            }
        }
    }
    tickLineCount_ = wanted;
}

std::string ctlVelScale::RangeCaption(float value) const
{
    return NumberText(value) + " " + unit_;
}

void ctlVelScale::DrawScale()
{
    platform::Label& lrv = Label("lblLRV");
    platform::Label& urv = Label("lblURV");
    lrv.SetHeight(21 * kTpp);
    lrv.SetCaption(RangeCaption(lowRange_));
    urv.SetHeight(21 * kTpp);
    urv.SetCaption(RangeCaption(highRange_));
    try {
        // If the ticks fail, the marker is not drawn either, as it would be placed by outdated
        // tick positions.
        DrawTicks();
        DrawValue();
    } catch (const std::exception&) {
        // A scale that cannot be drawn stays as far as it got, without a message.
    }
}

void ctlVelScale::DrawTicks()
{
    platform::Label& lrv = Label("lblLRV");
    platform::Label& urv = Label("lblURV");
    const int n = tickNumber_ + 4;
    const auto t = Int16(tickLength_ * kTpp);
    // Reached when a stored bag holds -3, since ReadProperties does not go through the check in
    // SetTickNumber.
    if (n - 1 == 0) throw platform::VbError(11, "ctlVelScale", "Division by zero");
    int16_t x0 = 0, y0 = 0, dx = 0, dy = 0, vx = 0, vy = 0;
    if (orientation_ == 0) {
        urv.Move(0, 0);
        y0 = Whole(urv.Height());
        // Integer division drops the remainder. With height 3000, labels of 315 and 7 lines, dy is
        // 2370 / 6 = 395, and the ticks run from 315 to 2685.
        dy = Int16(Whole(Height() - lrv.Height() - urv.Height()) / (n - 1));
        vx = t;
    } else {
        lrv.Move(0, 0);
        // The row starts under the middle of the low label and ends under the middle of the high
        // one, hence half of both widths is taken off the length.
        x0 = Half(lrv.Width());
        y0 = Whole(lrv.Height());
        dx = Int16(Whole(Width() - Half(urv.Width() + lrv.Width())) / (n - 1));
        vy = t;
    }
    for (int i = 0; i < n; ++i) {
        platform::Line& tick = TickLine(i);
        tick.SetPoints(x0, y0, Int16(x0 + vx), Int16(y0 + vy));
        tick.SetVisible(true);
        // With 7 lines, 0 and 6 are red and thick, 1 and 5 black and thick, 2 to 4 black and thin.
        const bool end = i == 0 || i == n - 1;
        const bool thick = end || i == 1 || i == n - 2;
        tick.SetBorderColor(end ? kRed : platform::vbBlack);
        tick.SetBorderWidth(thick ? 2 : 1);
        x0 = Int16(x0 + dx);
        y0 = Int16(y0 + dy);
    }
    // The far label is placed from the last tick as drawn, not from the control's edge, so it
    // follows any remainder lost in the division.
    const platform::Line& last = TickLine(n - 1);
    if (orientation_ == 0)
        lrv.Move(0, last.Y1() + 2 * kTpp);
    else
        urv.Move(last.X1() - Half(urv.Width()), 0);
}

void ctlVelScale::DrawValue()
{
    platform::Label& label = Label("lblValue");
    label.SetCaption(" " + NumberText(actualValue_) + " " + unit_);
    // The caption is already updated here, so the text is current even if the marker cannot be
    // placed.
    if (highRange_ == lowRange_) throw platform::VbError(11, "ctlVelScale", "Division by zero");
    // 0 at the low end and 1 at the high end. A reversed range works too: from 100 down to 0, the
    // value 25 gives -75 / -100 = 0.75.
    const float f = (actualValue_ - lowRange_) / (highRange_ - lowRange_);
    const platform::Line& first = TickLine(0);
    const platform::Line& last = TickLine(tickLineCount_ - 1);
    platform::Line& marker = ValueLine();
    bool outside = false;
    if (orientation_ == 0) {
        // Y grows downwards, so the fraction is taken off the bottom tick. With ticks from 315 to
        // 2685, 25 of 0 to 100 gives 2685 - 0.25 * 2370 = 2092.5; 120 gives -159, which is held at
        // 315 and marked as outside.
        float y = last.Y1() - f * (last.Y1() - first.Y1());
        if (y < first.Y1()) {
            y = first.Y1();
            outside = true;
        } else if (y > last.Y1()) {
            y = last.Y1();
            outside = true;
        }
        // The marker reaches 15 pixels past the tick ends, and the label begins where it stops.
        marker.SetPoints(first.X1(), y, first.X2() + 15 * kTpp, y);
        label.Move(marker.X2(), y - Half(label.Height()));
    } else {
        float x = f * (last.X1() - first.X1()) + first.X1();
        if (x < first.X1()) {
            x = first.X1();
            outside = true;
        } else if (x > last.X1()) {
            x = last.X1();
            outside = true;
        }
        marker.SetPoints(x, first.Y1(), x, first.Y2() + 15 * kTpp);
        label.Move(x - Half(label.Width()), marker.Y2());
    }
    // A value beyond the range stays at the nearer end, and red shows that the position is not the
    // true one; the label still gives the real number.
    const platform::OleColor color = outside ? kRed : platform::vbBlack;
    marker.SetBorderColor(color);
    label.SetForeColor(color);
}

}  // namespace tolvane
