#include "tolvane/online/DIAGNOSIS.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Services.h"
#include "platform/core/VbConv.h"
#include "platform/forms/Image.h"
#include "platform/forms/Picture.h"
#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "runtime/RequestList.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/TraceFile.h"
#include "tolvane/methods/MethodPresentation.h"
#include "tolvane/online/ClosingUp.h"
#include "tolvane/online/DiagnosisForm.h"
#include "tolvane/pagehost/PageHelpers.h"
#include "tolvane/widgets/ctlVelProgBar.h"

namespace tolvane {
namespace {

using DiagnosisModules::Protocol;

constexpr int16_t kPanels = 9;
constexpr int16_t kHourglass = 11;
constexpr int16_t kBack = 0;
constexpr int16_t kNext = 1;
constexpr int16_t kCancel = 2;
constexpr const char* kReadProcedure = "cmdNext_Click";
// The reset commands of the step before the last (the wizard's own buttons), with the elements their
// answers fill.
constexpr const char* kResetCommands[] = {"ERRORRESET/", "CC038"};
constexpr float kDesignWidth = 11535;
constexpr float kDesignHeight = 8880;

// The design geometry of a control of the form.
const platform::FormRow& DesignOf(const std::string& name, int index = -1)
{
    const platform::FormTable& form = DiagnosisForm();
    const auto row = std::find_if(form.begin(), form.end(), [&](const platform::FormRow& r) {
        return r.name == name && r.index == index;
    });
    if (row == form.end()) throw std::logic_error("diagnosis form without " + name);
    return *row;
}

float BottomOf(const platform::FormRow& row)
{
    return row.top + row.height;
}

// Step 2's two lower lists stand lower than those of the other steps; in a short window they close up to
// the others' places, as far as the content panel needs it.
constexpr float kStep2Lift = 180;

bool ClosesUp(const platform::FormRow& row)
{
    return row.container == "picStep2" && row.name == "ctlParameter" && (row.index == 3 || row.index == 4);
}

// The lowest bottom of a control on a step panel, step 2's lists closed up by `lift`.
float StepRowsBottom(float lift)
{
    float bottom = 0;
    for (const platform::FormRow& row : DiagnosisForm()) {
        if (row.container.rfind("picStep", 0) != 0) continue;
        const float top = DesignOf(row.container).top + row.top - (ClosesUp(row) ? lift : 0);
        bottom = std::max(bottom, top + row.height);
    }
    return bottom;
}

// Where the frame is shorter than its least height: the logo band, the room around the title and above
// the step panels, then up to kBarRoom of the room around the step bar.
const std::vector<ClosingUp::Band> kBands = {
    {0, 435, 315}, {435, 675, 180}, {930, 1245, 180}, {1245, 1320, 60}};
constexpr float kBarRoom = 120;

struct Buttons {
    bool back, next, cancel;
};

constexpr Buttons kStepButtons[DIAGNOSIS::kLastStep + 1] = {
    {false, true, false}, {false, true, true}, {true, true, true},  {true, true, true},   {true, true, true},
    {true, true, true},   {true, true, true},  {false, true, true}, {false, true, false},
};

}  // namespace

DIAGNOSIS::DIAGNOSIS() : OnlineWizard("diagnosis")
{
    // The design size: a container that shows the window as a page lays it out at this size.
    Move(0, 0, kDesignWidth, kDesignHeight);
    changes_.Serve(this);
}

DIAGNOSIS::~DIAGNOSIS() = default;

const platform::FormTable& DIAGNOSIS::Form() const
{
    return DiagnosisForm();
}

void DIAGNOSIS::InitWizard()
{
    InitCommon();
    ShowStepPicture(0);
    MethodPresentation::StackStepPanels(Controls(), kPanels);
    SetStepValue(0);
}

void DIAGNOSIS::ExitWizard()
{
    readTimer_.reset();
    if (ExchangeAwaited() && Context()) StopReadUnderWay();
    RemoveIdentElements();
}

// ---- states ----

void DIAGNOSIS::ChangeState(int16_t NewState)
{
    if (NewState < 0 || NewState > kLastStep) {
        SetMethodState(NewState);
        return;
    }
    WriteTrace(WindowName() + "-IDDMethod_ChangeState = " + std::to_string(NewState), "", nullptr);
    const int16_t state = MethodState();
    if (NewState == 0) {
        ResetRunningFlag();
        if (runtime::DTMContext* context = Context()) changes_.End(*context);
    }
    // The way in from idle claims the flag; a claim this window holds already is kept.
    const bool claims = (NewState == 1 && state <= 1) || (NewState == 2 && state == 0);
    if (claims && !HoldsRunningFlag() && !SetRunningFlag()) {
        SetMethodState(0);
        return;
    }
    const Buttons& b = kStepButtons[NewState];
    SetStepButtons(b.back, b.next, b.cancel);
    ShowStepPicture(NewState);
    SetStepValue(NewState);
    SetMethodState(NewState);
}

void DIAGNOSIS::ShowStepPicture(int16_t step)
{
    MethodPresentation::ShowStepPicture(Controls(), kPanels, step);
}

void DIAGNOSIS::OnStepButton(int16_t button)
{
    const int16_t state = MethodState();
    switch (button) {
        case kNext:
            if (state == kLastStep)
                ChangeState(0);
            else if (state > 0)
                ChangeState(static_cast<int16_t>(state + 1));
            else
                cmdNext_Click();
            break;
        case kBack:
            if (state == 0) break;
            // Over OBX the read leads straight to the second step; the first one was never shown.
            if (state == 2 && readProtocol_ == Protocol::Obx)
                ChangeState(0);
            else
                ChangeState(static_cast<int16_t>(state - 1));
            break;
        case kCancel:
            RestoreDataSet();
            ChangeState(0);
            RemoveIdentElements();
            break;
        default:
            break;
    }
}

// ---- the read ----

Protocol DIAGNOSIS::ChosenProtocol() const
{
    try {
        const auto choice = Element("ReadOverOBXOrHART");
        return choice && platform::CLng(choice->TransientValue) != 0 ? Protocol::Obx : Protocol::Hart;
    } catch (const std::exception&) {
        return Protocol::Hart;
    }
}

void DIAGNOSIS::cmdNext_Click()
{
    runtime::DTMContext* context = Context();
    if (!context || ExchangeAwaited()) return;
    // A choice still in the list control counts: it is taken before the protocol is read.
    ValidateParameters();
    readProtocol_ = ChosenProtocol();
    changes_.Take(*context);
    changes_.Claim({std::begin(kResetCommands), std::end(kResetCommands)});
    SetIdentText("");
    // The list keeps the requests of the last read; this read asks only for its own.
    List()->ClearRequests();
    if (List()->OpenConnection() == 0) {
        DiagnosisModules::Define(context->Parameters(), readProtocol_);
        for (const std::string& tag : DiagnosisModules::ReadTags(readProtocol_)) AddRead(tag);
        Trace(std::string("-") + kReadProcedure, "OpenConnection succeeded");
    }
    if (!StartExchange(kReadProcedure)) {
        RemoveIdentElements();
        RestoreDataSet();
        return;
    }
    if (ctlVelProgBar* bar = StepBar()) bar->SetCmdNextEnabled(false);
    SetMousePointer(kHourglass);
    ArmReadTimer();
}

void DIAGNOSIS::ArmReadTimer()
{
    if (!readTimer_) {
        readTimer_ = platform::Services::Current().Timers().CreateTimer();
        timerTick_ = readTimer_->Timer.Connect([this] { ReadTimedOut(); });
    }
    readTimer_->SetEnabled(false);
    readTimer_->SetInterval(kReadTimeoutMs);
    readTimer_->SetEnabled(true);
}

void DIAGNOSIS::EndRead()
{
    if (readTimer_) readTimer_->SetEnabled(false);
    SetMousePointer(0);
    if (ctlVelProgBar* bar = StepBar()) bar->SetCmdNextEnabled(true);
}

void DIAGNOSIS::ReadTimedOut()
{
    if (readTimer_) readTimer_->SetEnabled(false);
    if (!ExchangeAwaited() || !Context()) return;
    StopReadUnderWay();
    EndRead();
    Trace(std::string("-") + kReadProcedure, "no completion within the time allowed");
    ShowCommonText("error_during_communication");
}

void DIAGNOSIS::StopReadUnderWay()
{
    EndCycle();
    // Stops the exchange itself: nothing of it reaches the window or the device any more.
    List()->Release();
    List()->Init(*Context());
    RemoveIdentElements();
    RestoreDataSet();
}

void DIAGNOSIS::RestoreDataSet()
{
    if (runtime::DTMContext* context = Context()) changes_.Restore(*context);
}

std::string DIAGNOSIS::CheckElementTag() const
{
    return readProtocol_ == Protocol::Obx ? "CC048_Over_OBX/" : "CC048/";
}

void DIAGNOSIS::Completed(const std::string& invokeId, bool good)
{
    if (readTimer_) readTimer_->SetEnabled(false);
    if (!good) {
        // Nothing of the device stands in the steps: the user is told and may start again.
        RemoveIdentElements();
        RestoreDataSet();
        EndRead();
        Trace("-IPrivateProcess_OnProcessFinished", invokeId + " Communication error while reading");
        ShowCommonText("error_during_communication");
        return;
    }
    const Protocol protocol = readProtocol_;
    ChangeState(protocol == Protocol::Hart ? 1 : 2);
    ShowIdentStructures(protocol);
    if (runtime::DTMContext* context = Context()) DiagnosisModules::Remove(context->Parameters(), protocol);
    // Refused (another method runs): the wizard did not start and keeps nothing of the read.
    if (MethodState() == 0) RestoreDataSet();
    EndRead();
}

void DIAGNOSIS::ShowIdentStructures(Protocol protocol)
{
    if (runtime::DTMContext* context = Context())
        SetIdentText(DiagnosisModules::IdentityText(context->Parameters(), protocol,
                                                    KeyText("diagnosis_lblIdentStructures")));
}

void DIAGNOSIS::SetIdentText(const std::string& text)
{
    if (platform::Control* label = Controls().Find("lblIdentStructures")) label->SetCaption(text);
}

void DIAGNOSIS::RemoveIdentElements()
{
    runtime::DTMContext* context = Context();
    if (!context) return;
    DiagnosisModules::Remove(context->Parameters(), Protocol::Hart);
    DiagnosisModules::Remove(context->Parameters(), Protocol::Obx);
}

// ---- look ----

void DIAGNOSIS::OwnColors()
{
    runtime::DTMContext* context = Context();
    if (!context) return;
    MethodPresentation::ChangeStyleGuideColors(*context, *this);
    const auto style = Element("UsedStyleGuide");
    bool makersStyle = false;
    try {
        makersStyle = style && platform::CLng(style->TransientValue) == 1;
    } catch (const std::exception&) {
    }
    try {
        const QPixmap picture =
            platform::LoadPicture(ResourcePicture(makersStyle ? "diagnosis.jpg" : "diagnosis2.jpg"));
        if (!picture.isNull()) Controls().Get<platform::Image>("DeviceImage").SetPicture(picture);
    } catch (const std::exception&) {
    }
}

void DIAGNOSIS::ChangeControlsPosition()
{
    platform::Control* headline = Controls().Find("ctlHeadline1");
    platform::Control* background = Controls().Find("ShapeBackground");
    if (!headline || !background) return;
    headline->Move(0, headline->Top(), Width(), PixelsToTwips(21));
    background->Move(PixelsToTwips(8), PixelsToTwips(29), std::max(6400.0f, Width() - PixelsToTwips(16)),
                     std::max(0.0f, Height() - PixelsToTwips(37)));
    for (int i = 0; i < 2; ++i) {
        if (platform::Control* shape = Controls().Find("Shape", i))
            shape->Move(background->Left(), shape->Top(), background->Width(), shape->Height());
    }
}

void DIAGNOSIS::Resize()
{
    ChangeControlsPosition();
    KeepStepBarInView();
}

platform::Twips DIAGNOSIS::LeastHeight() const
{
    // The picture need not fill its box: down to the picture's bottom, the steps' lists whole.
    const platform::FormRow& image = DesignOf("DeviceImage");
    float pictureBottom = BottomOf(image);
    const auto* picture = dynamic_cast<const platform::Image*>(Controls().Find("DeviceImage"));
    if (picture && !picture->Stretch() && !picture->Picture().isNull()) {
        const auto height = static_cast<int>(std::ceil(picture->Picture().deviceIndependentSize().height()));
        pictureBottom = std::min(pictureBottom, image.top + platform::PxToTwips(height));
    }
    const float contentBottom = std::max(pictureBottom, StepRowsBottom(kStep2Lift));
    return kDesignHeight - (BottomOf(DesignOf("Shape", 1)) - contentBottom);
}

platform::Twips DIAGNOSIS::ClosedUpHeight() const
{
    return LeastHeight() - ClosingUp::Most(kBands) - kBarRoom;
}

void DIAGNOSIS::KeepStepBarInView()
{
    // Taller than its design, the content panel grows and the step bar stays at the bottom.
    const float shortBy = std::min(kDesignHeight - Height(), kDesignHeight - LeastHeight());
    // Shorter than its least height, it closes up: the bands above its content first, then the room
    // around the step bar.
    const ClosingUp closing(kBands, LeastHeight() - Height());
    const float barRoom = std::clamp(LeastHeight() - Height() - closing.Given(), 0.0f, kBarRoom);
    closing.Place(DiagnosisForm(), Controls(), [](const platform::FormRow& row) { return row.top; });
    if (platform::Control* background = Controls().Find("ShapeBackground"))
        background->SetHeight(std::max(0.0f, Height() - PixelsToTwips(8) - background->Top()));
    if (ctlVelProgBar* bar = StepBar())
        bar->SetTop(closing.At(DesignOf("ctlVelProgBar").top - shortBy) - barRoom / 2);
    platform::Control* content = Controls().Find("Shape", 1);
    if (!content) return;
    const float designBottom = BottomOf(DesignOf("Shape", 1)) - shortBy;
    content->SetHeight(closing.At(designBottom) - content->Top());
    const float bottom = content->Top() + content->Height();
    const float lift = std::clamp(StepRowsBottom(0) - designBottom, 0.0f, kStep2Lift);
    for (const platform::FormRow& row : DiagnosisForm())
        if (ClosesUp(row))
            if (platform::Control* list = Controls().Find(row.name, row.index)) list->SetTop(row.top - lift);
    // The picture's box ends with the content panel; the picture itself lies above.
    if (platform::Control* image = Controls().Find("DeviceImage"))
        image->SetHeight(std::min(DesignOf("DeviceImage").height, bottom - image->Top()));
    for (int number = 1; number <= kPanels; ++number) {
        const std::string name = "picStep" + std::to_string(number);
        const platform::FormRow& design = DesignOf(name);
        if (platform::Control* panel = Controls().Find(name))
            panel->SetHeight(std::min(design.height, bottom - panel->Top()));
    }
}

// A window that goes without its release (during a read) stops the read, takes its temporary elements
// along and leaves the data set as the read found it.
void DIAGNOSIS::Terminate()
{
    readTimer_.reset();
    if (ExchangeAwaited() && Context()) StopReadUnderWay();
    RemoveIdentElements();
    OnlineWizard::Terminate();
}

}  // namespace tolvane
