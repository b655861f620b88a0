/*
 * Shows the zero-point calibration as a small page with a single instruction label, whose text
 * changes with the state. InitWizard fills the selection, enters state 0 and asks for the zero
 * object; Next stays disabled until OnListFinished reports the end of that read. Start leaves
 * state 0 and keeps the data set, which Cancel later restores. ChangeState ties the base class's
 * state to the text and to the two input controls, and SetLanguage refreshes both texts and list.
 */
#include "tolvane/methods/method_zeropoint_cal.h"

#include <string>

#include "platform/core/VbConv.h"
#include "platform/forms/ComboBox.h"
#include "runtime/DTMContext.h"
#include "runtime/Dictionary.h"
#include "tolvane/methods/Calib_Zero.h"
#include "tolvane/pages/common/PageRows.h"
#include "tolvane/widgets/ctlVelProgBar.h"

namespace tolvane {
namespace {

using platform::ControlKind;
using platform::Variant;

constexpr const char* kPage = "method_zeropoint_cal";
constexpr int16_t kLastState = 4;

std::vector<platform::DesignProperty> Arial()
{
    return {{"Font.Name", Variant("Arial")}, {"Font.Size", Variant(9.75f)}};
}

std::vector<platform::DesignProperty> White(std::vector<platform::DesignProperty> properties)
{
    properties.push_back({"BackColor", Variant(int32_t{0xFFFFFF})});
    return properties;
}

const platform::FormTable& SimpleZeroPointForm()
{
    static const platform::FormTable form = [] {
        platform::FormTable rows{
            {ControlKind::Label, "lblInstructions", -1, "", 120, 120, 6855, 495, White(Arial())},
            PageRows::Help("ctlParamHelp1", 2760, 120, 2415, 495),
            {ControlKind::ComboBox, "cbSelection", -1, "", 120, 720, 1815, 360, Arial()},
            {ControlKind::TextBox, "txtChangedValue", -1, "", 2160, 720, 3135, 360, Arial()},
            PageRows::Param(-1, 120, 1200, 6855, Calib_Zero::kZeroPoint,
                            {{"LabelText", Variant("Label")}, {"UnitText", Variant("Unit")}}),
            {ControlKind::Shape,
             "ShapeBackground",
             -1,
             "",
             120,
             1680,
             6855,
             540,
             {{"BackStyle", Variant(int16_t{1})},
              {"BorderStyle", Variant(int16_t{0})},
              {"BackColor", Variant(int32_t{0xF1E1CB})}}},
            {ControlKind::UserControl,
             "ctlVelProgBar",
             -1,
             "",
             240,
             1800,
             6615,
             315,
             {{"VelColorStyle", Variant(int16_t{1})}},
             &ctlVelProgBar::Create},
            PageRows::Site("ctlParamSite1")};
        // The parameter row is reached by its position, the fifth in the table. A row inserted
        // before it would shift the name and height onto the wrong control.
        rows[4].name = "ctlParameter1";
        rows[4].height = 375;
        return rows;
    }();
    return form;
}

MethodPageOptions Options()
{
    MethodPageOptions options;
    options.states = {{0, {false, true, false}},
                      {1, {false, true, true}},
                      {2, {false, true, true}},
                      {3, {false, false, true}},
                      {4, {false, true, false}}};
    // There are no step panels, because ShowStepText swaps the text of one label instead.
    options.panels = 0;
    options.dataSetLock = false;
    options.asksFrameToClose = false;
    options.styleGuide = false;
    options.traceStates = false;
    return options;
}

}  // namespace

// The page shows the stored zero point, so it keeps the zero-point object as the wizard does.
method_zeropoint_cal::method_zeropoint_cal()
    : CalibrationWizard(kPage, SimpleZeroPointForm(), Options(), Calib_Zero::ZeroPointObject(), 1)
{
    SetBackColor(0xFFFFFF);
    Move(0, 0, 7125, 2325);
}

method_zeropoint_cal::~method_zeropoint_cal() = default;

std::shared_ptr<method_zeropoint_cal> method_zeropoint_cal::Make()
{
    return std::make_shared<method_zeropoint_cal>();
}

// State 0 has Next enabled in the table, so it is entered before the read is sent; the other way
// round it would undo the disabling in SendReadCmd.
void method_zeropoint_cal::InitWizard()
{
    FillSelection();
    ChangeState(0);
    SendReadCmd(Calib_Zero::kZeroObject);
}

// The list and the label hold texts already looked up, so both are fetched again in the new
// language. Refilling also puts the selection back on its first entry.
void method_zeropoint_cal::SetLanguage(int32_t languageId)
{
    CalibrationWizard::SetLanguage(languageId);
    FillSelection();
    ShowStepText(MethodState());
}

void method_zeropoint_cal::ChangeState(int16_t NewState)
{
    CalibrationWizard::ChangeState(NewState);
    // The base class may not take the new state. If a change from 0 to 1 is refused, MethodState
    // is still 0 and the label keeps the text of state 0.
    if (MethodState() == NewState) ShowStepText(NewState);
}

// State 3, for example, shows zero_calib_msg_3 and hides both inputs; the selection appears in
// state 1 and the text box in state 2. A state outside 0 to 4 has no text and changes nothing.
void method_zeropoint_cal::ShowStepText(int16_t state)
{
    if (state < 0 || state > kLastState) return;
    if (auto* label = Controls().Find("lblInstructions"))
        label->SetCaption(KeyText("zero_calib_msg_" + std::to_string(state)));
    if (auto* selection = Controls().Find("cbSelection")) selection->SetVisible(state == 1);
    if (auto* text = Controls().Find("txtChangedValue")) text->SetVisible(state == 2);
}

void method_zeropoint_cal::FillSelection()
{
    auto* selection = dynamic_cast<platform::ComboBox*>(Controls().Find("cbSelection"));
    if (!selection) return;
    // Clearing first keeps a refill after a language change from appending three more entries.
    selection->Clear();
    for (int i = 0; i < 3; ++i)
        selection->AddItem(KeyText("zero_calib_combobox_listindex_" + std::to_string(i)));
    selection->SetListIndex(0);
}

// Without a context the result is an empty string, so callers need no check of their own.
std::string method_zeropoint_cal::KeyText(const std::string& key) const
{
    runtime::DTMContext* context = Context();
    return context ? platform::CStr(context->Dictionary().GetText("keys", key, "text")) : std::string();
}

void method_zeropoint_cal::OnStepButton(int16_t button)
{
    const int16_t state = MethodState();
    switch (button) {
        case 0:
            if (state != 0) ChangeState(static_cast<int16_t>(state - 1));
            return;
        case 1:
            if (state == kLastState)
                ChangeState(0);
            else if (state == 0)
                Start();
            else if (state > kLastState)
                ChangeState(static_cast<int16_t>(state + 1));
            return;
        case 2:
            // The page returns to state 0 before the kept data set is put back.
            ChangeState(0);
            RestoreDataSet();
            return;
        default:
            return;
    }
}

// The zero point stays editable while the method runs; Cancel puts back what the method changed.
void method_zeropoint_cal::Start()
{
    ChangeState(1);
    // The data set is kept only if state 1 was really reached; a refused start leaves nothing to
    // restore.
    if (MethodState() == 1) KeepDataSet();
}

void method_zeropoint_cal::SendReadCmd(const std::string& key)
{
    // Next is disabled only when the request was accepted. Otherwise no completion could be
    // counted on to enable it again.
    if (Request(0, {.label = "-SendReadCmd", .group = key}) && StepBar()) StepBar()->SetCmdNextEnabled(false);
}

// Neither the request number nor the result is looked at, so Next is enabled whatever they hold.
void method_zeropoint_cal::OnListFinished(int, const Variant&)
{
    if (StepBar()) StepBar()->SetCmdNextEnabled(true);
}

}  // namespace tolvane
