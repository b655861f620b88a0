/*
 * Runs the window that plots up to two chosen process values over time. Start settles the data
 * file, queues the reads and starts the exchange; Completed then shows a reading and restarts the
 * exchange, until Stop, a disconnect or an error leads to ToStopped. idle_ and firstReading_ carry
 * the run state through this loop, and DrawnElement ties the selection of a curve to the value it
 * draws. The layout methods start from the design table instead of the current positions, so they
 * can run again at any window size without drifting.
 */
#include "tolvane/online/measured_values.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "platform/core/IFileDialog.h"
#include "platform/core/Services.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbString.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Line.h"
#include "platform/forms/Picture.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Shape.h"
#include "runtime/ContextQuestion.h"
#include "runtime/DTMContext.h"
#include "runtime/GUIManager.h"
#include "runtime/ParameterCollection.h"
#include "runtime/RequestList.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/online/MeasuredValueFile.h"
#include "tolvane/online/MeasuredValueTrendForm.h"
#include "tolvane/online/ctlTrendChart.h"
#include "tolvane/pagehost/PageHelpers.h"
#include "tolvane/rules/GraphSelectionLists.h"

namespace tolvane {

namespace {

constexpr const char* kLabelStartStop = "-cmdStartStop_Click";
constexpr const char* kFinished = "-IPrivateProcess_OnProcessFinished";
constexpr const char* kPathElement = "PathToMeasuredValueFile";
// In this and the following arrays the position is the curve number, 0 or 1, while the control
// names count from 1.
constexpr const char* kSelection[] = {"GRAF_SELECTION_1", "GRAF_SELECTION_2"};
constexpr const char* kUnitLabel[] = {"lblUnit1", "lblUnit2"};
constexpr const char* kAutoBox[] = {"lblAuto_M1", "lblAuto_M2"};
constexpr const char* kVisibleBox[] = {"lblVisibility_M1", "lblVisibility_M2"};
constexpr platform::OleColor kCurveColour[] = {platform::vbBlack, platform::Rgb(146, 179, 252)};
constexpr int kOk = 0;
// The sum 4 + 32 + 256 of the message box flags: Yes and No buttons, the question icon and the
// second button as default, so a plain Enter declines.
constexpr int kYesNoQuestionSecond = 292;
constexpr int kExclamation = 48;
constexpr int kYes = 6;

// One selectable value: group is the tag that Start hands to AddRead, drawn is the full path of
// the element within it whose value and unit are shown. A key k stands at position k - 1.
struct Key {
    const char* group;
    const char* drawn;
};

// The selection keys 1 to 9.
constexpr Key kKeys[] = {
    {"TC_flow_velocity/", "TC_flow_velocity/observe_flow_velocity"},
    {"TC_volume_flow/", "TC_volume_flow/observe_volume_flow"},
    {"TC_mass_flow/", "TC_mass_flow/observe_mass_flow"},
    {"TC_electronic_temperature/", "TC_electronic_temperature/observe_electronic_temperature"},
    {"TC_current_output_A/", "TC_current_output_A/observe_current_output"},
    {"TC_current_output_B/", "TC_current_output_B/observe_current_output"},
    {"TC_current_output_C/", "TC_current_output_C/observe_current_output"},
    {"TC_coil_temperature/", "TC_coil_temperature/observe_coil_temperature"},
    {"TC_conductivity/", "TC_conductivity/observe_conductivity"},
};

// In a window shorter than its design the chart gives up height, down to its least, and the boxes and
// buttons below it move up by as much.
constexpr float kDesignHeight = 10170;
constexpr float kChartHeight = 5415;
constexpr float kChartLeast = 2700;
// Design rows that start at or below this height follow the chart when it gets shorter; those
// above it stay.
constexpr float kBelowChart = 6840;
// In a window narrower than its design the right margin of the boxes and the strip shrinks to a gap, then
// the value box gives up its empty room at the right (its unit column moves left and narrows a little)
// and the data-file row narrows by as much.
constexpr float kDesignWidth = 12135;
constexpr float kRightMarginGiven = 135;
constexpr float kValueBoxRight = 11640;
constexpr float kValueBoxGiven = 390;
constexpr float kUnitLeft = 10320;
constexpr float kUnitMove = 165;

// Reads a numeric property from the form's design. A property that the row does not list counts as
// 0.
double DesignValue(const platform::FormRow& row, const char* name)
{
    for (const platform::DesignProperty& p : row.properties)
        if (p.name == name) return platform::CDbl(p.value);
    return 0;
}

// Finds the design row by name and index, where -1 stands for a control outside a control array. A
// name that the form lacks throws, so a renamed control shows up at the first layout.
const platform::FormRow& DesignOf(const std::string& name, int index = -1)
{
    const platform::FormTable& form = MeasuredValueTrendForm();
    const auto row = std::find_if(form.begin(), form.end(), [&](const platform::FormRow& r) {
        return r.name == name && r.index == index;
    });
    if (row == form.end()) throw std::logic_error("trend form without " + name);
    return *row;
}

// Replaces the first occurrence only and returns the text unchanged when there is none.
std::string Replace(std::string text, const std::string& what, const std::string& with)
{
    const size_t at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

}  // namespace

// The design size: the back panel with its margins under the headline (a tree page keeps it).
measured_values::measured_values() : OnlineWindow("measured_values")
{
    // These are the values of kDesignWidth and kDesignHeight; change them together, or the layout
    // would see the window as too small or too large at its design size.
    Move(0, 0, 12135, 10170);
}

const platform::FormTable& measured_values::Form() const
{
    return MeasuredValueTrendForm();
}

platform::Control& measured_values::Ctl(const std::string& name, int index)
{
    return Controls().Get<platform::Control>(name, index);
}

ctlTrendChart& measured_values::Trend()
{
    return Controls().Get<ctlTrendChart>("Trend1");
}

void measured_values::Initialize()
{
    ConnectEvents();
}

void measured_values::ConnectEvents()
{
    Ctl("cmdStartStop").Click.Connect([this] { cmdStartStop_Click(); });
    Ctl("cmdDeleteTrend").Click.Connect([this] { cmdDeleteTrend_Click(); });
    Ctl("cmdTrendHelp").Click.Connect([this] { Ctl("ImgHelp").SetVisible(true); });
    Ctl("ImgHelp").Click.Connect([this] { Ctl("ImgHelp").SetVisible(false); });
    // Either box works out both curves anew, because the place and width of the chart depend on
    // how many are shown.
    Ctl("lblVisibility_M1").Click.Connect([this] { ApplyCurveVisibility(); });
    Ctl("lblVisibility_M2").Click.Connect([this] { ApplyCurveVisibility(); });
    Ctl("chkAddValuesToFile").Click.Connect([this] { chkAddValuesToFile_Click(); });
    Ctl("cmdSelectFile").Click.Connect([this] { cmdSelectFile_Click(); });
}

void measured_values::InitControls()
{
    InitCommon();
    runtime::DTMContext& context = *Context();
    ctlTrendChart& trend = Trend();
    trend.SetCurveShown(0, true);
    trend.SetCurveShown(1, false);
    trend.SetTimeAxisFlags(true, true);
    // The boxes must be set before ApplyCurveVisibility reads them; the window opens with the
    // first curve shown and the second hidden.
    Controls().Get<platform::CheckBox>("lblVisibility_M1").SetValue(platform::vbChecked);
    Controls().Get<platform::CheckBox>("lblVisibility_M2").SetValue(platform::vbUnchecked);
    ApplyCurveVisibility();
    for (int curve = 0; curve < 2; ++curve) {
        auto& swatch = Controls().Get<platform::Shape>("LegendColor", curve);
        swatch.SetBorderColor(kCurveColour[curve]);
        swatch.SetFillColor(kCurveColour[curve]);
        trend.SetPenColor(curve, kCurveColour[curve]);
        trend.SetCurveColor2(curve, kCurveColour[curve]);
        Ctl(kUnitLabel[curve]).SetForeColor(kCurveColour[curve]);
    }
    // Comes before SetStartCaption, which picks the start or stop text from idle_.
    idle_ = 1;
    SetStartCaption();
    firstReading_ = false;
    LoadDeviceImage();
    if (const auto path = Element(kPathElement)) {
        // Noted before chkAddValuesToFile_Click below overwrites the validity; Terminate puts this
        // value back.
        pathAtOpen_ = path;
        pathValidityAtOpen_ = path->Validity();
        // The data file switch shows or hides the path for this window only.
        path->KeepStoredValidity();
    }
    Controls().Get<platform::CheckBox>("chkAddValuesToFile").SetValue(platform::vbUnchecked);
    // Called directly, so that the path and its button match the cleared box whether or not
    // setting the value raises a click.
    chkAddValuesToFile_Click();
    Ctl("chkAddValuesToFile")
        .SetBackColor(IsPrivateStyleGuide(context) ? StyleGuideLightColor() : platform::vbButtonFace);
    VeltrumReadWriteIniFiles::SelectGraphSelectionLists(context);
    Ctl("cmdSelectFile").SetEnabled(context.PrivateDialogEnabled());
    ShowCurveUnits();
}

void measured_values::ParameterChanged(const std::shared_ptr<runtime::IPrivateDataElement>& element)
{
    OnlineWindow::ParameterChanged(element);
    if (!InvokeId().empty() && element &&
        (element->GetName() == kSelection[0] || element->GetName() == kSelection[1]))
        ShowCurveUnits();
}

void measured_values::Terminate()
{
    // The element is held weakly: if it has gone before the window, there is nothing to give back.
    if (const auto path = pathAtOpen_.lock()) path->Validity(pathValidityAtOpen_);
    pathAtOpen_.reset();
    OnlineWindow::Terminate();
}

void measured_values::ShowCurveUnits()
{
    // A curve whose selection is missing or outside 1 to 9 keeps the caption it had.
    for (int curve = 0; curve < 2; ++curve) {
        if (const auto element = DrawnElement(curve))
            Ctl(kUnitLabel[curve]).SetCaption("[" + element->UnitString(Context()) + "]");
    }
}

void measured_values::InitLanguageDependedControls(int32_t languageId)
{
    OnlineWindow::InitLanguageDependedControls(languageId);
    // 1033 is the Windows language id of US English; for other ids the German picture is loaded.
    Controls().Get<platform::PictureBox>("ImgHelp").SetPicture(
        platform::LoadPicture(ResourcePicture(languageId == 1033 ? "TrendHelpEng.jpg" : "TrendHelpGer.jpg")));
    Ctl("chkAddValuesToFile").SetToolTipText(KeyText("measured_values_chkAddValuesToFile_tooltip"));
    // The start button needs its text again in the new language, and a language change during a
    // run must keep the stop text.
    SetStartCaption();
}

void measured_values::SetStartCaption()
{
    Ctl("cmdStartStop").SetCaption(KeyText(idle_ != 0 ? "ctlDTMArchive_cmdStart" : "ctlDTMArchive_cmdStop"));
}

void measured_values::OwnColors()
{
    const platform::OleColor back = Ctl("ObserveBack").BackColor();
    Trend().SetBackColor(back);
    for (int i = 0; i < 2; ++i) {
        Ctl("Unit", i).SetBackColor(back);
        Ctl("Value", i).SetBackColor(back);
    }
}

void measured_values::PlaceControls()
{
    // The help picture lies over the device image and is shown and hidden by clicks.
    Ctl("ImgHelp").Move(Ctl("DeviceImage").Left(), Ctl("DeviceImage").Top());
    RaiseRowsBelowChart();
    NarrowRightColumn();
    // The same height that PlaceTrend uses, so switching a curve on or off in a short window does
    // not change it.
    Trend().SetHeight(kChartHeight - ShortBy());
}

platform::Twips measured_values::LeastHeight() const
{
    // 10170 - (5415 - 2700) = 7455 twips; below that ShortBy stays at its upper limit and nothing
    // moves further.
    return kDesignHeight - (kChartHeight - kChartLeast);
}

platform::Twips measured_values::LeastWidth() const
{
    // 12135 - 135 - 390 = 11610 twips, the width at which NarrowRightColumn reaches its full
    // shift.
    return kDesignWidth - kRightMarginGiven - kValueBoxGiven;
}

void measured_values::NarrowRightColumn()
{
    // The first 135 twips of lost width cost only the margin. At a width of 11800 the shift is
    // 12000 - 11800 = 200; from 12000 up it is 0.
    const platform::Twips shift =
        std::clamp(kDesignWidth - kRightMarginGiven - Width(), 0.0f, kValueBoxGiven);
    const platform::Twips boxRight = kValueBoxRight - shift;
    for (int index = 10; index <= 14; ++index) {
        auto* line = dynamic_cast<platform::Line*>(Controls().Find("Line", index));
        if (!line) continue;
        // Only ends at or beyond the new right edge are pulled onto it, so horizontal lines get
        // shorter, the right border moves as a whole and the inner lines stay.
        const auto x = [&](platform::Twips at) { return at >= boxRight ? boxRight : at; };
        const platform::FormRow& row = DesignOf("Line", index);
        // X comes from the design and Y from the control, because RaiseRowsBelowChart sets the Y
        // values; neither method undoes the other.
        line->SetPoints(x(static_cast<platform::Twips>(DesignValue(row, "X1"))), line->Y1(),
                        x(static_cast<platform::Twips>(DesignValue(row, "X2"))), line->Y2());
    }
    for (int i = 0; i < 2; ++i) {
        platform::Control& unit = Ctl("Unit", i);
        // The column moves left by 165 twips at most. With a shift of 200 it goes to 10155, and
        // the remaining 35 can only come out of its width, which the next statement limits to end
        // 4 pixels before the box edge.
        const platform::Twips left = kUnitLeft - std::min(shift, kUnitMove);
        unit.Move(left, unit.Top(), std::min(DesignOf("Unit", i).width, boxRight - PixelsToTwips(4) - left),
                  unit.Height());
    }
    const auto narrow = [&](const char* name) { Ctl(name).SetWidth(DesignOf(name).width - shift); };
    narrow("lblUnit2");
    narrow("chkAddValuesToFile");
    narrow("ctlParameter");
    Ctl("cmdSelectFile").SetLeft(DesignOf("cmdSelectFile").left - shift);
}

platform::Twips measured_values::ShortBy() const
{
    // At a height of 9000 this gives 1170, so the chart becomes 5415 - 1170 = 4245 high. A window
    // taller than the design gives 0 and the chart does not grow.
    return std::clamp(kDesignHeight - Height(), 0.0f, kChartHeight - kChartLeast);
}

void measured_values::RaiseRowsBelowChart()
{
    const platform::Twips shortBy = ShortBy();
    // Each position is the design value less the shortfall, not the current one less a step, so
    // repeated resizing adds up no error and a taller window brings the rows back.
    for (const platform::FormRow& row : MeasuredValueTrendForm()) {
        if (row.container != "ObserveBack") continue;
        platform::Control* control =
            row.index < 0 ? Controls().Find(row.name) : Controls().Find(row.name, row.index);
        if (!control) continue;
        if (auto* line = dynamic_cast<platform::Line*>(control)) {
            const auto y1 = static_cast<platform::Twips>(DesignValue(row, "Y1"));
            const auto y2 = static_cast<platform::Twips>(DesignValue(row, "Y2"));
            // Both ends must lie below the chart; a line that starts beside it is left alone.
            if (std::min(y1, y2) >= kBelowChart)
                line->SetPoints(line->X1(), y1 - shortBy, line->X2(), y2 - shortBy);
        } else if (row.top >= kBelowChart) {
            control->SetTop(row.top - shortBy);
        }
    }
    // The strip behind the buttons still reaches the panel's bottom.
    platform::Control& strip = Ctl("ShapeForButtons");
    const platform::Control& back = Ctl("ObserveBack");
    // Uses the strip's top after the loop has placed it, hence the position after the loop. A
    // panel that ends above the strip gives height 0 instead of a negative one.
    strip.SetHeight(back.Height() < strip.Top() ? 0.0f : back.Height() - strip.Top() + PixelsToTwips(1));
}

void measured_values::ApplyCurveVisibility()
{
    ctlTrendChart& trend = Trend();
    for (int curve = 0; curve < 2; ++curve) {
        const bool shown =
            Controls().Get<platform::CheckBox>(kVisibleBox[curve]).Value() == platform::vbChecked;
        trend.SetCurveShown(curve, shown);
        trend.SetCurveEnabled(curve, shown);
        Ctl("Value", curve).SetVisible(shown);
        Ctl("Unit", curve).SetVisible(shown);
        Ctl(kUnitLabel[curve]).SetVisible(shown);
    }
    // Must follow the loop, since PlaceTrend counts the curves from the flags set there.
    PlaceTrend();
}

void measured_values::PlaceTrend()
{
    ctlTrendChart& trend = Trend();
    const int shown = (trend.CurveShown(0) ? 1 : 0) + (trend.CurveShown(1) ? 1 : 0);
    trend.SetVisible(shown > 0);
    if (shown == 1) {
        const bool first =
            Controls().Get<platform::CheckBox>("lblVisibility_M1").Value() == platform::vbChecked;
        // A single curve gets a chart 9270 wide, further right for the second curve; both together
        // take 10335. With no curve the chart is hidden and keeps its last place.
        trend.Move(first ? 720 : 1780, 1320, 9270, kChartHeight - ShortBy());
    } else if (shown == 2) {
        trend.Move(720, 1320, 10335, kChartHeight - ShortBy());
    }
}

void measured_values::cmdStartStop_Click()
{
    if (idle_ == 1)
        Start();
    else
        Stop();
}

void measured_values::Start()
{
    // The data file is settled before anything is read, so that no reading waits on the question.
    SettleDataFile();
    // The requests are added only on an open connection; StartExchange is called in either case,
    // and its result decides whether the run begins.
    if (List()->OpenConnection() == 0) {
        Trend().SetRunMarker(0, -1);
        Trend().SetRunMarker(1, -1);
        const auto s1 = Element(kSelection[0]);
        const auto s2 = Element(kSelection[1]);
        // Going through the keys instead of the curves requests a group once even if both curves
        // select it: selections 2 and 2 add TC_volume_flow/ a single time.
        for (int k = 1; k <= 9; ++k) {
            const platform::Variant key(int32_t{k});
            if ((s1 && platform::VbEquals(s1->TransientValue, key)) ||
                (s2 && platform::VbEquals(s2->TransientValue, key)))
                AddRead(kKeys[k - 1].group);
        }
    }
    // Adding 1 skips the leading dash of the label. If the start fails, idle_, the caption and the
    // data file switches stay as they were, and no header is written.
    if (!StartExchange(kLabelStartStop + 1)) return;
    idle_ = 0;
    SetStartCaption();
    // Tells ShowCurveValue to centre the scale on the first value; Completed clears it after that
    // reading.
    firstReading_ = true;
    WriteDataFileHeader();
    // The file was settled for this run, so its switch and its path button stay locked until
    // ToStopped.
    Ctl("chkAddValuesToFile").SetEnabled(false);
    Ctl("cmdSelectFile").SetEnabled(false);
}

void measured_values::Stop()
{
    EndCycle();
    ToStopped(true);
}

// The common end of a run. Only Stop clears the value boxes; after an error or a disconnect the
// last reading stays readable.
void measured_values::ToStopped(bool clearValues)
{
    idle_ = 1;
    firstReading_ = false;
    SetStartCaption();
    if (clearValues)
        for (int i = 0; i < 2; ++i) {
            Ctl("Value", i).SetCaption("");
            Ctl("Unit", i).SetCaption("");
        }
    Ctl("chkAddValuesToFile").SetEnabled(true);
    Ctl("cmdSelectFile").SetEnabled(Context() && Context()->PrivateDialogEnabled());
}

std::string measured_values::CheckElementTag() const
{
    return "TC_flow_velocity/";
}

// Only leaves a trace; the controls are reset by the paths that call ToStopped.
void measured_values::Dropped(const std::string&)
{
    Trace(kFinished, "Stop button was pressed, Data Exchange Requests terminated");
}

// A disconnect the user asked for ends the run as Stop does, the last reading kept.
void measured_values::Disconnected()
{
    EndCycle();
    ToStopped(false);
}

void measured_values::Completed(const std::string& invokeId, bool good)
{
    if (!good) {
        ShowCommonText("error_during_communication");
        Trace(kFinished, invokeId + " Communication error while reading measuring values");
        EndCycle();
        ToStopped(false);
        return;
    }
    // Shown while firstReading_ still holds, and before the restart, so that this reading is drawn
    // and filed before the next is asked for.
    ShowReading();
    firstReading_ = false;
    if (!RestartExchange()) ToStopped(false);
}

// Maps the selection to its element: a selection of 3 gives TC_mass_flow/observe_mass_flow.
// Returns null for a missing selection or one outside 1 to 9, which the callers must test.
std::shared_ptr<clsDataElement> measured_values::DrawnElement(int curve) const
{
    const auto selection = Element(kSelection[curve]);
    if (!selection) return nullptr;
    for (int k = 1; k <= 9; ++k)
        if (platform::VbEquals(selection->TransientValue, platform::Variant(int32_t{k})))
            return Element(kKeys[k - 1].drawn);
    return nullptr;
}

void measured_values::ShowReading()
{
    const platform::DateParts now = platform::SplitDateSerial(platform::Services::Current().Clock().Now());
    ctlTrendChart& trend = Trend();
    // Both curves get the same time, so the points of one reading line up. It has to be set before
    // ShowCurveValue adds them.
    const double t = trend.TimeValue(now.year, now.month, now.day, now.hour, now.minute, now.second);
    trend.SetNextTime(0, t);
    trend.SetNextTime(1, t);
    ShowCurveValue(0, kUnitLabel[0]);
    ShowCurveValue(1, kUnitLabel[1]);
    // Runs after ShowCurveValue, so on the first reading a ticked auto box overrides the scale of
    // plus and minus 10.
    UpdateAutoScale(0);
    UpdateAutoScale(1);
    // Last, because the line is built from the captions that ShowCurveValue has just set.
    AppendDataFileLine();
}

void measured_values::ShowCurveValue(int curve, const std::string& unitLabel)
{
    const auto element = DrawnElement(curve);
    if (!element) return;  // a selection outside the keys names no value
    double v = 0;
    try {
        // A value that does not convert to a number adds no point and leaves the boxes as they
        // are.
        v = platform::CDbl(element->TransientValue);
    } catch (const std::exception&) {
        return;
    }
    ctlTrendChart& trend = Trend();
    trend.AddValue(curve, v);
    const std::string unit = element->UnitString(Context());
    Ctl(unitLabel).SetCaption("[" + unit + "]");
    Ctl("Value", curve).SetCaption(platform::Format(platform::Variant(v), "#0.0000"));
    Ctl("Unit", curve).SetCaption(unit);
    Ctl("Value", curve).SetForeColor(trend.PenColor(curve));
    Ctl("Unit", curve).SetForeColor(trend.PenColor(curve));
    // A first value of 12.5 gives a scale from 2.5 to 22.5. Later readings leave the scale alone
    // unless the auto box is ticked.
    if (firstReading_) {
        trend.SetScaleMax(curve, v + 10);
        trend.SetScaleMin(curve, v - 10);
    }
}

void measured_values::UpdateAutoScale(int curve)
{
    const auto element = DrawnElement(curve);
    if (!element || !platform::IsNumeric(platform::Variant(platform::CStr(element->TransientValue)))) return;
    const double v = platform::CDbl(element->TransientValue);
    auto& hi = maximum_[static_cast<size_t>(curve)];
    auto& lo = minimum_[static_cast<size_t>(curve)];
    // The extremes are followed even while the auto box is off, so ticking it takes effect with
    // the next reading. They start at 0: readings of 3, 7 and 5 give a range from 0 to 7.
    if (v > hi) hi = v;
    if (v < lo) lo = v;
    if (Controls().Get<platform::CheckBox>(kAutoBox[curve]).Value() == platform::vbChecked) {
        Trend().SetScaleMax(curve, hi);
        Trend().SetScaleMin(curve, lo);
    }
}

void measured_values::cmdDeleteTrend_Click()
{
    ctlTrendChart& trend = Trend();
    // Brackets the changes below; the matching call with false has to be reached at the end.
    trend.SetUpdating(true);
    // Starting a new run does not reset the extremes; only this button does.
    maximum_ = {};
    minimum_ = {};
    trend.ClearCurve(0);
    trend.ClearCurve(1);
    const platform::DateParts now = platform::SplitDateSerial(platform::Services::Current().Clock().Now());
    const double t = trend.TimeValue(now.year, now.month, now.day, now.hour, now.minute, now.second);
    trend.SetTimeLimits(t - 31536000.0, t + 31536000.0);
    // The visible span starts at the present time and lies within the limits set just before.
    trend.SetVisibleSpan(t, t + 120);
    trend.SetUpdating(false);
}

void measured_values::chkAddValuesToFile_Click()
{
    const bool on = DataFileOn();
    if (auto path = Element(kPathElement)) {
        // The Windows default names a file in a drive's root; the file goes to the documents instead,
        // and that path is shown and kept once the person switches the data file on.
        if (on && MeasuredValueFile::IsWindowsPath(platform::CStr(path->TransientValue)))
            path->TransientValue = platform::Variant(MeasuredValueFile::DefaultPath());
        // The validity follows the switch, and NotifyChanged is called after it and the path are
        // both set, so listeners find the final state.
        path->Validity(on);
        Ctl("cmdSelectFile").SetVisible(on);
        if (Context()) Context()->Parameters().NotifyChanged(path, "");
    }
}

void measured_values::cmdSelectFile_Click()
{
    const auto path = Element(kPathElement);
    if (!path || !Context()) return;
    platform::FileDialogOptions options;
    options.fileName = platform::CStr(path->TransientValue);
    options.filter = ".csv Files (*.csv)|*.csv|";
    options.filterIndex = 1;
    // Allows the name of a file that does not exist yet.
    options.fileMustExist = false;
    std::optional<std::string> chosen;
    try {
        chosen = platform::Services::Current().FileDialog().ShowOpen(options);
    } catch (const std::exception&) {
        return;
    }
    // Closing the dialog without a choice, like a failing dialog above, keeps the path as it was.
    if (!chosen) return;
    path->TransientValue = platform::Variant(*chosen);
    Context()->Parameters().NotifyChanged(path, "");
}

bool measured_values::DataFileOn() const
{
    return Controls().Get<platform::CheckBox>("chkAddValuesToFile").Value() == platform::vbChecked;
}

std::string measured_values::DataFilePath() const
{
    const auto path = Element(kPathElement);
    const std::string text = path ? platform::CStr(path->TransientValue) : std::string();
    // An empty path is treated like the Windows default: both give DefaultPath.
    return text.empty() || MeasuredValueFile::IsWindowsPath(text) ? MeasuredValueFile::DefaultPath() : text;
}

// Leaves dataFile_ filled only when each check has passed. In the other cases it stays empty, and
// Start goes on with a run that writes no file.
void measured_values::SettleDataFile()
{
    // Cleared first, so that an early return cannot leave the file of the previous run in use.
    dataFile_.clear();
    if (!DataFileOn()) return;
    std::string path = DataFilePath();
    std::string error;
    // Only the default path is prepared; a path the user chose is just checked.
    if (path == MeasuredValueFile::DefaultPath() && !MeasuredValueFile::PrepareDefaultPath(path, error))
        return DataFileFailed(path, error);
    if (const std::string reason = MeasuredValueFile::Unusable(path); !reason.empty())
        return DataFileFailed(path, reason);
    if (!MeasuredValueFile::MayOverwrite(path)) {
        const std::string ask = Replace(KeyText("measured_values_overwrite_file"), "%1", path);
        // An answer other than Yes turns the switch off, and the reading still starts.
        if (runtime::ContextQuestion::Ask(*Context(), "overwrite-data-file", ask, kYesNoQuestionSecond) !=
            kYes) {
            Controls().Get<platform::CheckBox>("chkAddValuesToFile").SetValue(platform::vbUnchecked);
            return;
        }
    }
    dataFile_ = path;
}

void measured_values::WriteDataFileHeader()
{
    // The switch is tested besides the path because DataFileFailed turns it off during a run while
    // dataFile_ keeps its name.
    if (!DataFileOn() || dataFile_.empty()) return;
    std::string error;
    if (!MeasuredValueFile::Write(dataFile_, MeasuredValueFile::HeaderRecords(), false, error))
        DataFileFailed(dataFile_, error);
}

void measured_values::AppendDataFileLine()
{
    if (!DataFileOn() || dataFile_.empty()) return;
    // Takes the captions as shown, so the file holds the values with the same four decimals as the
    // window.
    const std::string record = MeasuredValueFile::LineRecord(
        platform::Services::Current().Clock().Now(), Ctl("Value", 0).Caption(), Ctl("Unit", 0).Caption(),
        Ctl("Value", 1).Caption(), Ctl("Unit", 1).Caption());
    std::string error;
    if (!MeasuredValueFile::Write(dataFile_, record, true, error)) DataFileFailed(dataFile_, error);
}

// Expects a text with %1 for the path and %2 for the reason. Without a context the switch still
// goes off, but no message appears.
void measured_values::DataFileFailed(const std::string& path, const std::string& reason)
{
    // Switched off at once, so the failure is reported once and not with every reading.
    Controls().Get<platform::CheckBox>("chkAddValuesToFile").SetValue(platform::vbUnchecked);
    const std::string text =
        Replace(Replace(KeyText("measured_values_file_write_error"), "%1", path), "%2", reason);
    if (Context()) Context()->MessageBox(text, kExclamation);
}

}  // namespace tolvane
