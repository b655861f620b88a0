/*
 * Runs the order-code detection as a wizard of ten states, where Next leads from the choice in
 * state 1 through a device read, a typed code or a chain of questions to the code in state 8 and
 * the comparison in state 9. Next and Cancel arrive in OnStepButton; ChangeState moves the state
 * and does the work tied to entering it. The old code is noted and KeepDataSet called before a way
 * changes the data set, so that RestoreDataSet can undo it on Cancel, a failed read or a forced
 * end. A non-empty awaitedRead_ marks a running read, which holds back the step buttons and
 * decides which completions count.
 */
#include "tolvane/online/device_detect.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "paramix/ctlParamHelp.h"
#include "platform/core/Services.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbString.h"
#include "platform/forms/Image.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/Picture.h"
#include "platform/forms/ProgressBar.h"
#include "platform/forms/TextBox.h"
#include "runtime/DTMContext.h"
#include "runtime/GUIManager.h"
#include "runtime/ParameterCollection.h"
#include "runtime/RequestList.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMState.h"
#include "tolvane/dtm/LangSupp.h"
#include "tolvane/dtm/TraceFile.h"
#include "tolvane/dtm/clsDTMOptions.h"
#include "tolvane/methods/MethodPresentation.h"
#include "tolvane/online/ClosingUp.h"
#include "tolvane/online/DeviceDetectForm.h"
#include "tolvane/online/OrderCodeEntry.h"
#include "tolvane/pagehost/PageHelpers.h"
#include "tolvane/pagehost/ProjectHelpers.h"
#include "tolvane/rules/CNumberMapping.h"
#include "tolvane/rules/DeviceDetectStep.h"
#include "tolvane/widgets/ctlReadWrite.h"
#include "tolvane/widgets/ctlVelProgBar.h"

namespace tolvane {

namespace {

namespace mapping = VeltrumIOConfigTableHelpers;

// The part before the slash is also the first entry of kReadGroups, so a device read brings the
// code itself along with the hardware groups.
constexpr const char* kCode = "TC_C_Number_Detected/C_NUMBER_DETECTED";

// The groups the read fetches, in this order.
constexpr const char* kReadGroups[] = {
    "TC_C_Number_Detected/",        "p39100_32_hardware_platform/", "p42070_32_hardware_detekt_a/",
    "p42060_32_hardware_detekt_b/", "p42080_32_hardware_detekt_c/", "p42050_32_hardware_detekt_d/",
    "p42096_32_hardware_a/",        "p42097_32_hardware_b/",        "p42098_32_hardware_c/",
    "p42099_32_hardware_d/",        "p43330_32_zaehler_1_auswahl/",
};

// ApplyOrderCode runs these in the order listed, each with the context and the code element. A
// mapping for a further hardware element only has to be added here.
constexpr bool (*kMappings[])(runtime::DTMContext&, const mapping::CNumberElement&) = {
    mapping::Mapping_CNr_To_HardwarePlattform,  mapping::Mapping_CNr_To_HardwareA,
    mapping::Mapping_CNr_To_HardwareB,          mapping::Mapping_CNr_To_HardwareC,
    mapping::Mapping_CNr_To_HardwareD,          mapping::Mapping_CNr_To_Counter1_Selection,
    mapping::Mapping_CNr_To_Counter2_Selection,
};

// The question states follow from these numbers: question n is shown in state n + 1, so six
// questions take states 2 to 7 and the code state must be 8. Another question moves kCodeState and
// kLastState as well.
constexpr int16_t kQuestions = 6;
constexpr int16_t kFirstQuestionState = 2;
constexpr int16_t kCodeState = 8;
constexpr int16_t kLastState = 9;
// Eleven steps of 10 fill the bar to 110, one for each entry of kReadGroups. A further group needs
// a higher maximum to keep that proportion.
constexpr float kProgressStep = 10;
constexpr float kProgressMax = 110;
// An OLE colour holds its bytes as blue, green, red from the top, so red is the lowest byte.
constexpr platform::OleColor kRed = 0x0000FF;

// The flags stand for back, next and cancel. State 0 offers Next alone, states 1 to 9 add Cancel,
// and no state offers Back.
std::map<int16_t, StepButtons> StateButtons()
{
    std::map<int16_t, StepButtons> states{{0, {false, true, false}}};
    for (int16_t state = 1; state <= kLastState; ++state) states[state] = {false, true, true};
    return states;
}

// Below the lowest control of the step panels, between the content panel and the step bar, and below
// the step bar down to the background's edge.
constexpr float kBelowContent = 60;
constexpr float kContentToBar = 105;
constexpr float kBelowBar = 45;
// Where the frame is shorter than its least height: the logo band and the room around the introduction
// and above the step panels.
const std::vector<ClosingUp::Band> kBands = {
    {0, 435, 315}, {435, 600, 120}, {1455, 1725, 180}, {1725, 2040, 195}};

std::string QuestionTag(int16_t number)
{
    // Question 3 gives device_detect_cb_Question3. The same tag finds both the data element and
    // the control bound to it.
    return "device_detect_cb_Question" + std::to_string(number);
}

}  // namespace

device_detect::device_detect() : OnlineWizard("device_detect"), steps_(StateButtons())
{
    // The design size; a container that shows the window as its page keeps it.
    Move(0, 0, 10230, 9375);
    changes_.Serve(this);
}

device_detect::~device_detect()
{
    // DropReadList empties the pointer, so this acts only when neither ExitWizard nor Terminate
    // has run.
    if (readList_) readList_->Release();
}

// The table also holds the design positions from which KeepStepBarAtBottom places the controls.
const platform::FormTable& device_detect::Form() const
{
    return DeviceDetectForm();
}

std::string device_detect::CheckElementTag() const
{
    return kCode;
}

// ---- opening and closing ----

void device_detect::InitWizard()
{
    // Everything below needs the context, which is dereferenced without a check; the wizard must
    // have one before this is called.
    InitCommon();
    runtime::DTMContext& context = *Context();
    if (auto* rw = dynamic_cast<ctlReadWrite*>(Controls().Find("ctlReadWrite1"))) {
        rw->Init(context);
        const DTMState* state = DTMStateOf(context);
        rw->SetAutoConnect(state && state->DTMOptions && state->DTMOptions->AutoConnect());
    }
    readList_ = std::make_unique<runtime::RequestList>();
    readList_->Init(context);
    // The lock state is taken over before the buttons are applied at the end, so a data set that
    // is already locked starts with all step buttons off.
    locked_ = context.GUIManager().IsLocked();
    LoadDeviceImage();
    ShowStepPicture(0);
    MethodPresentation::StackStepPanels(Controls(), 4);
    SetStepValue(0);
    Controls().Get<platform::Control>("ctlParamHelp1").ZOrder(0);
    AlignQuestionControls();
    ShowEntryField(false, false);
    ApplyStepButtons();
}

// The read is stopped before its list is dropped, because StopRead needs the list to clear the
// requests and close the connection. Unlike Terminate, nothing is put back here.
void device_detect::ExitWizard()
{
    StopRead();
    if (auto* rw = dynamic_cast<ctlReadWrite*>(Controls().Find("ctlReadWrite1")); rw && rw->IsInitialized())
        rw->ExitControl();
    DropReadList();
}

// Released by force (the frame went) while a detection ran: the read stops, the claim goes back and
// the data set keeps what it held before the detection.
void device_detect::Terminate()
{
    StopRead();
    // From state 2 on the wizard may have changed the data set. A running read is covered too,
    // since it waits in state 8. The base class ends last, as the restore still needs the context.
    if (MethodState() >= kFirstQuestionState) RestoreDataSet();
    DropReadList();
    OnlineWizard::Terminate();
}

void device_detect::DropReadList()
{
    if (readList_) readList_->Release();
    readList_.reset();
}

void device_detect::Initialize()
{
    OnlineWizard::Initialize();
    // The read needs neither field nor warning, the typed code needs both, and the questions show
    // the warning alone.
    Controls().Get<platform::Control>("lblOption1").Click.Connect([this] { ShowEntryField(false, false); });
    Controls().Get<platform::Control>("lblOption2").Click.Connect([this] { ShowEntryField(true, true); });
    Controls().Get<platform::Control>("lblOption3").Click.Connect([this] { ShowEntryField(false, true); });
    auto& entry = Controls().Get<platform::TextBox>("txtEnteredCNumber");
    entry.LostFocus.Connect([&entry] { entry.SetText(platform::UCase(entry.Text())); });
}

// ---- language, colours and layout ----

void device_detect::InitLanguageDependedControls(int32_t languageId)
{
    OnlineWizard::InitLanguageDependedControls(languageId);
    if (auto* rw = dynamic_cast<ctlReadWrite*>(Controls().Find("ctlReadWrite1"))) rw->SetLanguage(languageId);
    LoadElectronicImage(languageId);
}

void device_detect::LoadElectronicImage(int32_t languageId)
{
    // Primary language 7 is German whatever the region: 1031 and 2055 both have 7 in their low ten
    // bits. Every other language gets the English picture.
    const char* file =
        LangSupp::PrimaryLangId(languageId) == 7 ? "Electronics_ger.gif" : "Electronics_eng.gif";
    try {
        Controls()
            .Get<platform::Image>("ElectronicImage")
            .SetPicture(platform::LoadPicture(ResourcePicture(file)));
    } catch (const std::exception&) {
    }
}

void device_detect::OwnColors()
{
    if (runtime::DTMContext* context = Context()) MethodPresentation::ChangeStyleGuideColors(*context, *this);
}

void device_detect::ChangeControlsPosition()
{
    const float width = Width();
    const float height = Height();
    platform::Control& headline = Controls().Get<platform::Control>("ctlHeadline1");
    headline.Move(0, headline.Top(), width, PixelsToTwips(21));
    platform::Control& back = Controls().Get<platform::Control>("ShapeBackground");
    // The margins are 8 pixels left, right and below, under a top of 29: hence 16 off the width
    // and 29 + 8 = 37 off the height. The width stops shrinking at 6400 twips, the height at zero.
    back.Move(PixelsToTwips(8), PixelsToTwips(29), std::max(6400.0f, width - PixelsToTwips(16)),
              std::max(0.0f, height - PixelsToTwips(37)));
    for (int index : {0, 1}) {
        platform::Control& shape = Controls().Get<platform::Control>("Shape", index);
        shape.Move(back.Left(), shape.Top(), back.Width(), shape.Height());
    }
}

void device_detect::Resize()
{
    // A resize without the controls in place has nothing to lay out, and ChangeControlsPosition
    // fetches this control without testing for it.
    if (!Controls().Find("ShapeBackground")) return;
    ChangeControlsPosition();
    KeepStepBarAtBottom();
}

platform::Twips device_detect::LeastHeight() const
{
    // This adds up the same distances that KeepStepBarAtBottom takes off again from the bottom. At
    // exactly this height the bar's top lies 60 + 105 = 165 below the lowest step control, so the
    // content panel ends 60 below it.
    return DeviceDetectStepContentBottom() + kBelowContent + kContentToBar +
           DeviceDetectDesign("ctlVelProgBar").height + kBelowBar + PixelsToTwips(8);
}

platform::Twips device_detect::ClosedUpHeight() const
{
    return LeastHeight() - ClosingUp::Most(kBands);
}

void device_detect::KeepStepBarAtBottom()
{
    // The second argument is the height the window lacks. What the bands give up lowers the height
    // laid out for; a window smaller still is laid out at that lower limit and does not squeeze
    // the controls further.
    const ClosingUp closing(kBands, LeastHeight() - Height());
    const float height = std::max(Height(), LeastHeight() - closing.Given());
    // The step panels lie stacked at the first one's place.
    const float panelTop = DeviceDetectDesign("picStep1").top;
    closing.Place(DeviceDetectForm(), Controls(), [&](const platform::FormRow& row) {
        return row.name.rfind("picStep", 0) == 0 ? panelTop : row.top;
    });
    if (platform::Control* background = Controls().Find("ShapeBackground"))
        background->SetHeight(std::max(0.0f, height - PixelsToTwips(8) - background->Top()));
    ctlVelProgBar* bar = StepBar();
    platform::Control* content = Controls().Find("Shape", 1);
    if (!bar || !content) return;
    // The order matters: the bar is placed from the bottom edge, the content panel is stretched to
    // 105 above the bar, and the step panels are then fitted into the content panel.
    bar->SetTop(height - PixelsToTwips(8) - kBelowBar - bar->Height());
    content->SetHeight(bar->Top() - kContentToBar - content->Top());
    const float bottom = content->Top() + content->Height();
    for (int number = 1; number <= 4; ++number) {
        const std::string name = "picStep" + std::to_string(number);
        // A step panel never grows beyond its design height and is cut where the content panel
        // ends.
        if (platform::Control* panel = Controls().Find(name))
            panel->SetHeight(std::min(DeviceDetectDesign(name).height, bottom - panel->Top()));
    }
}

// ---- lock and read/write ----

void device_detect::LockStateChanged(bool bLockState)
{
    OnlineWizard::LockStateChanged(bLockState);
    if (auto* rw = dynamic_cast<ctlReadWrite*>(Controls().Find("ctlReadWrite1")); rw && rw->IsInitialized())
        rw->EnableControl(!bLockState);
    // The new lock state must be stored before ApplyStepButtons, which reads it.
    locked_ = bLockState;
    ApplyStepButtons();
}

wayfell::ReadWriteSaveLoadFunction device_detect::ReadWriteSaveLoadOption()
{
    // The values combine as bit flags, so the result has to be cast back to the enumeration.
    return static_cast<wayfell::ReadWriteSaveLoadFunction>(wayfell::frwRead | wayfell::frwWrite);
}

bool device_detect::ReadParameter()
{
    auto* rw = dynamic_cast<ctlReadWrite*>(Controls().Find("ctlReadWrite1"));
    return rw && rw->ReadParameter();
}

bool device_detect::WriteParameter()
{
    auto* rw = dynamic_cast<ctlReadWrite*>(Controls().Find("ctlReadWrite1"));
    return rw && rw->WriteParameter();
}

// ---- states ----

void device_detect::ChangeState(int16_t NewState)
{
    // Every change of state passes here. A number outside 0 to 9 is only recorded and touches no
    // panel or button; a change that steps_ refuses has no further effect.
    WriteTrace("device_detect-IDDMethod_ChangeState = " + std::to_string(NewState), "", nullptr);
    if (NewState < 0 || NewState > kLastState) {
        SetMethodState(NewState);
        return;
    }
    if (!steps_.ChangeState(NewState, *this)) return;
    // Back at the start the record of own changes is closed. A restore therefore has to come
    // before the change to state 0, as it does on Cancel.
    if (NewState == 0 && Context()) changes_.End(*Context());
    // Only the question chain still has its code outside the data set at this point. A typed code
    // was already set by ApplyEntry, and a read delivers code and hardware values together.
    if (NewState == kCodeState && Selected("lblOption3")) {
        SetCode(builtCNumber_);
        ApplyOrderCode();
    }
    if (NewState == kLastState) ShowCodes();
}

void device_detect::SetStepButtons(bool back, bool next, bool cancel)
{
    // The wish of the state is kept apart from what is shown, so the right buttons come back once
    // the lock or the read ends.
    buttons_ = {back, next, cancel};
    ApplyStepButtons();
}

void device_detect::ApplyStepButtons()
{
    const bool usable = !locked_ && !Reading();
    // The call names the base class because this class's own SetStepButtons would call back into
    // ApplyStepButtons without end.
    OnlineWizard::SetStepButtons(usable && buttons_.back, usable && buttons_.next, usable && buttons_.cancel);
}

void device_detect::ShowStepPicture(int16_t index)
{
    // State 1 shows the choice, 2 to 7 the questions, 8 the code, 9 the comparison.
    int16_t panel = 0;
    if (index == 1)
        panel = 1;
    else if (index >= kFirstQuestionState && index < kCodeState)
        panel = 3;
    else if (index == kCodeState)
        panel = 2;
    else if (index == kLastState)
        panel = 4;
    // The helper counts panels from zero, so state 8 with panel 2 passes 1, and state 0 passes -1
    // as it has no panel. In the question states the shared panel 3 then needs its question
    // chosen: state 4 shows question 3.
    MethodPresentation::ShowStepPicture(Controls(), 4, static_cast<int16_t>(panel - 1));
    if (panel == 3) ShowQuestion(static_cast<int16_t>(index - 1));
}

void device_detect::ShowQuestion(int16_t number)
{
    runtime::DTMContext* context = Context();
    if (!context) return;
    // All six are set on each call, so the question shown before is switched off together with
    // switching on the new one. Each element is announced after its change so that what is bound
    // to it can follow.
    for (int16_t q = 1; q <= kQuestions; ++q) {
        const auto element = Element(QuestionTag(q));
        if (!element) continue;
        element->Validity(q == number);
        context->Parameters().NotifyChanged(element, "");
    }
}

void device_detect::AlignQuestionControls()
{
    // Only one question is valid at a time, so all of them can share the place of the first.
    // Question 1 itself is not moved.
    const float top = std::round(FindControlByParameterTag(QuestionTag(1), Controls()).Top());
    for (int16_t q = 2; q <= kQuestions; ++q)
        FindControlByParameterTag(QuestionTag(q), Controls()).SetTop(top);
}

void device_detect::ShowEntryField(bool bEntryVisible, bool bWarningVisible)
{
    Controls().Get<platform::Control>("txtEnteredCNumber").SetVisible(bEntryVisible);
    platform::Control& warning = Controls().Get<platform::Control>("lblWarning");
    warning.SetForeColor(kRed);
    warning.SetVisible(bWarningVisible);
}

void device_detect::ShowCodes()
{
    const std::string newCode = CodeValue();
    Controls().Get<platform::TextBox>("txtNewCNumber").SetText(newCode);
    Controls().Get<platform::TextBox>("txtOldCNumber").SetText(oldCNumber_);
    // The hint to check the hardware appears when the codes differ, which includes the case of no
    // previous code.
    Controls().Get<platform::Control>("lblWarningCheckHardware").SetVisible(newCode != oldCNumber_);
}

// ---- step-bar buttons ----

void device_detect::OnStepButton(int16_t button)
{
    // The state is read once, before any branch changes it, so one press makes one step. Button 1
    // is Next and 2 is Cancel; other numbers do nothing.
    const int16_t state = MethodState();
    if (button == 1) {
        // What a step changes is the wizard's own, put back by a restore.
        changes_.Run(Context(), [&] {
            if (state == kLastState)
                ChangeState(0);
            else if (state == 1)
                cmdNext_Click();
            else if (state >= kFirstQuestionState && state < kCodeState) {
                runtime::DTMContext* context = Context();
                // The next state is whatever the step returns, not simply the following number.
                // The step runs before ChangeState, so builtCNumber_ is up to date when state 8
                // copies it into the data set.
                if (context) ChangeState(mapping::DeviceDetectStep(*context, state, builtCNumber_));
            } else {
                ChangeState(static_cast<int16_t>(state + 1));
            }
        });
    } else if (button == 2) {
        // In states 0 and 1 nothing of the wizard's stands in the data set, so Cancel only goes
        // back to the start.
        if (state >= kFirstQuestionState) RestoreDataSet();
        ChangeState(0);
    }
}

void device_detect::cmdNext_Click()
{
    // The previous code must be noted before any of the three ways overwrites it; the comparison
    // in state 9 depends on it. With no option selected, the wizard stays in state 1.
    oldCNumber_ = CodeValue();
    if (Selected("lblOption1")) {
        KeepDataSet();
        ReadFromDevice();
    } else if (Selected("lblOption2")) {
        ApplyEntry();
    } else if (Selected("lblOption3")) {
        KeepDataSet();
        // A code left from an earlier run through the questions would otherwise be carried into
        // this one.
        builtCNumber_.clear();
        ChangeState(kFirstQuestionState);
    }
}

void device_detect::ApplyEntry()
{
    auto& entry = Controls().Get<platform::TextBox>("txtEnteredCNumber");
    // The text is put in capitals here as well, so the check does not depend on the field having
    // lost the focus first.
    const std::string code = platform::UCase(entry.Text());
    const OrderCodeEntry::Problem problem = OrderCodeEntry::Check(code);
    if (problem != OrderCodeEntry::Problem::None) {
        // Nothing is applied; the entry stays for correction.
        ShowKeyMessage(OrderCodeEntry::MessageKey(problem), code);
        return;
    }
    entry.SetText(code);
    // The data set is kept only once the entry has passed the check and before SetCode changes it.
    // The hardware elements are derived before state 8 shows the result.
    KeepDataSet();
    SetCode(code);
    ApplyOrderCode();
    ChangeState(kCodeState);
}

// ---- the read ----

void device_detect::ReadFromDevice()
{
    if (!readList_) return;
    // Each read queues its own requests: left queued, the next read would fetch everything twice.
    readList_->ClearRequests();
    if (readList_->OpenConnection() == 0) {
        runtime::DTMContext& context = *Context();
        for (const char* tag : kReadGroups)
            if (const auto element = context.Parameters().Find(tag)) readList_->AddRequest(element, false);
        Trace("-cmdNext_Click", "OpenConnection succeeded");
    }
    // A connection that did not open leaves the list empty, as do groups that are not found. Both
    // count as not connected and take the error path below, which stays in state 1.
    // shared_from_this requires that the wizard is owned by a shared_ptr, as Make provides.
    const int32_t result = readList_->RequestCount() > 0
                               ? readList_->ExecuteDataExchangeRequests(shared_from_this(), true, true)
                               : int32_t{runtime::rleNotConnected};
    if (result != 0) {
        readList_->ClearRequests();
        readList_->CloseConnection();
        ShowCommonText("error_during_connection");
        Trace("-cmdNext_Click", "ExecuteDataExchangeRequests failed");
        return;
    }
    // From here on Reading() is true. The id is set before the change to state 8, so the buttons
    // of that state stay off until the read ends.
    awaitedRead_ = readList_->LastInvokeId();
    Trace("-cmdNext_Click", "ExecuteDataExchangeRequests succeeded");
    ChangeState(kCodeState);
    ShowProgress(true);
    ApplyStepButtons();
    readTimer_ = platform::Services::Current().Timers().CreateTimer();
    readTimer_->Timer.Connect([this] { ReadTimedOut(); });
    readTimer_->SetInterval(kReadTimeoutMs);
    readTimer_->SetEnabled(true);
}

void device_detect::OnProcessProgress(const std::string& invokeId, int32_t, const platform::Variant&)
{
    // Only progress of the awaited read moves the bar, with the ids compared regardless of case.
    // The reported percentage is not used: each notice adds 10, up to 110.
    if (!Reading() || platform::LCase(invokeId) != platform::LCase(awaitedRead_)) return;
    auto& bar = Controls().Get<platform::ProgressBar>("ProgBar");
    bar.SetValue(std::min(kProgressMax, bar.Value() + kProgressStep));
}

void device_detect::OnProcessFinished(const std::string& invokeId, const platform::Variant& extra)
{
    if (readList_ && readList_->IsOwnInvokeId(invokeId)) {
        // A completion of a read given up already changes nothing.
        if (!Reading() || platform::LCase(invokeId) != platform::LCase(awaitedRead_)) return;
        // A read the device refused or did not answer counts, whatever the status of the code alone.
        if (IsBadCompletion(extra) || !readList_->LastFailures().empty())
            ReadFailed();
        else
            ReadFinished();
        return;
    }
    OnlineWizard::OnProcessFinished(invokeId, extra);
}

// The values read stand in the data set; their status flags show on the controls.
void device_detect::ReadFinished()
{
    // StopRead comes first because ApplyStepButtons keeps the buttons off while a read is awaited.
    // The wizard is already in state 8, so no change of state is needed.
    StopRead();
    ShowProgress(false);
    ApplyStepButtons();
}

// A read that did not all come through leaves nothing of itself: back to the choice of the way.
void device_detect::ReadFailed()
{
    Trace("-cmdNext_Click", "Communication error while reading the order code");
    // The message comes last, when the wizard is already back in state 1 with the data set
    // restored.
    StopRead();
    GiveUpRead();
    ShowCommonText("error_during_communication");
}

void device_detect::ReadTimedOut()
{
    // A timer event after the read has ended must not undo its result.
    if (!Reading()) return;
    Trace("-cmdNext_Click", "No answer within " + std::to_string(kReadTimeoutMs) + " ms");
    StopRead();
    // The exchange still under way goes with its list; a fresh list serves the next read.
    DropReadList();
    // Without a new list ReadFromDevice would return at once, and the user could not try the read
    // again.
    readList_ = std::make_unique<runtime::RequestList>();
    if (runtime::DTMContext* context = Context()) readList_->Init(*context);
    GiveUpRead();
    ShowKeyMessage("device_detect_no_answer");
}

void device_detect::GiveUpRead()
{
    ShowProgress(false);
    // The values go back before state 1 offers the choice again, so the next attempt notes the
    // original code as the previous one.
    RestoreDataSet();
    ChangeState(1);
}

void device_detect::StopRead()
{
    // The timer goes even if no read is awaited. Clearing awaitedRead_ before the list is touched
    // makes a completion that arrives during the closing count as given up, and a second call ends
    // early.
    readTimer_.reset();
    if (awaitedRead_.empty()) return;
    awaitedRead_.clear();
    if (!readList_) return;
    readList_->ClearRequests();
    readList_->CloseConnection();
}

void device_detect::ShowProgress(bool visible)
{
    Controls().Get<platform::Control>("lblDetectionProgress").SetVisible(visible);
    auto& bar = Controls().Get<platform::ProgressBar>("ProgBar");
    bar.SetVisible(visible);
    bar.SetValue(0);
}

// ---- the data set ----

std::string device_detect::CodeValue() const
{
    const auto element = Element(kCode);
    if (!element) return {};
    const platform::Variant value = element->TransientValue;
    // A missing element, Null and Empty all give an empty text, so callers can compare codes
    // without telling these cases apart.
    return value.IsNull() || value.IsEmpty() ? std::string() : platform::CStr(value);
}

void device_detect::SetCode(const std::string& code)
{
    runtime::DTMContext* context = Context();
    const auto element = Element(kCode);
    if (!context || !element) return;
    element->TransientValue = platform::Variant(code);
    // Writing the value alone informs nobody; the notice lets the controls bound to the code
    // follow. The hardware elements are not touched here, so callers run ApplyOrderCode
    // afterwards.
    context->Parameters().NotifyChanged(element, "");
}

void device_detect::ApplyOrderCode()
{
    runtime::DTMContext* context = Context();
    const auto element = Element(kCode);
    if (!context) return;
    // Each mapping reports its own failure in the trace; all of them run.
    for (const auto map : kMappings) map(*context, element);
}

void device_detect::KeepDataSet()
{
    runtime::DTMContext* context = Context();
    if (!context) return;
    // The state is taken before fields are claimed and before the caller changes anything; a value
    // changed earlier could not be put back.
    changes_.Take(*context);
    // The wizard's own fields: the person changes them in its window.
    std::vector<std::string> questions;
    for (int16_t q = 1; q <= kQuestions; ++q) questions.push_back(QuestionTag(q));
    std::vector<std::string> fields = questions;
    fields.push_back(kCode);
    // Seven fields are claimed, the six questions and the code, but only the questions are marked
    // as the wizard's own means. The detected code is the result and is meant to outlast the
    // wizard.
    changes_.Claim(fields);
    // The questions (the one shown, the answers) are the wizard's means: they go back at its end.
    changes_.UsesForItself(questions);
}

void device_detect::RestoreDataSet()
{
    if (runtime::DTMContext* context = Context()) changes_.Restore(*context);
}

// ---- helpers ----

bool device_detect::Selected(const char* option) const
{
    const auto* button = dynamic_cast<const platform::OptionButton*>(Controls().Find(option));
    // An option that is missing or is no option button counts as not selected.
    return button && button->Value();
}

void device_detect::ShowKeyMessage(const std::string& key, const std::string& detail)
{
    runtime::DTMContext* context = Context();
    if (!context) return;
    // The detail takes the place of %1, such as the rejected code in an entry message; a text
    // without %1 is shown as it is.
    context->MessageBox(platform::Replace(KeyText(key), "%1", detail), 0);
}

}  // namespace tolvane
