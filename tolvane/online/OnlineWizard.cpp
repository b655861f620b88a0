/*
 * Adds to OnlineWindow what a step-by-step method window needs. During Init it hands the DTM on to
 * the nested controls that can be initialised themselves, then runs the wizard's own set-up.
 * Release goes the other way and is refused while a method runs. A running flag is claimed and
 * released through the DTM's context, and step bar clicks go to OnStepButton.
 */
#include "tolvane/online/OnlineWizard.h"

#include "runtime/DTMContext.h"
#include "runtime/fdt/IDtmActiveXControl.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/methods/MethodPresentation.h"
#include "tolvane/widgets/ctlVelProgBar.h"

namespace tolvane {
namespace {

constexpr const char* kInit = "-IDtmActiveXControl_Init";
constexpr const char* kRelease = "-IDtmActiveXControl_PrepareToRelease";

}  // namespace

OnlineWizard::OnlineWizard(std::string name) : OnlineWindow(std::move(name)) {}

OnlineWizard::~OnlineWizard() = default;

ctlVelProgBar* OnlineWizard::StepBar() const
{
    return dynamic_cast<ctlVelProgBar*>(Controls().Find("ctlVelProgBar"));
}

bool OnlineWizard::Init(const std::string& invokeId, const std::string& functionCall,
                        std::shared_ptr<fdt::IDtm> dtm)
{
    // The base keeps its DTM private and calls InitControls without arguments, so DTM and function
    // call are parked here for the nested controls. dtm_ is dropped again after Init.
    dtm_ = dtm;
    functionCall_ = functionCall;
    if (const auto main = std::dynamic_pointer_cast<DTMMain>(dtm)) context_ = main->DTMContext();
    const bool result = OnlineWindow::Init(invokeId, functionCall, std::move(dtm));
    if (!result) {
        // A failed Init keeps nothing: the step bar lets go of the DTM as well.
        ReleaseNestedControls();
        nested_.clear();
    }
    dtm_.reset();
    // The base sets the invoke id before the set-up runs, so a release request can arrive
    // half-way; PrepareToRelease refuses it until this is set.
    initDone_ = true;
    Trace(kInit, "ErrMark");
    return result;
}

void OnlineWizard::InitControls()
{
    int n = 1;
    nested_.clear();
    for (const auto& control : Controls()) {
        auto* nested = dynamic_cast<fdt::IDtmActiveXControl*>(control.get());
        if (!nested) continue;
        nested_.push_back(control);
        // Under invoke id "7" the nested controls get "7.1$", "7.2$" and so on; controls without
        // the interface use up no number. The "$" marks them as not top level.
        nested->Init(InvokeId() + "." + std::to_string(n++) + "$", functionCall_, dtm_);
    }
    InitWizard();
}

// Stops at the first control that refuses, when those before it have already been asked. nested_
// stays as it is, so a later attempt starts from the beginning.
bool OnlineWizard::ReleaseNestedControls()
{
    for (const auto& control : nested_) {
        auto* nested = dynamic_cast<fdt::IDtmActiveXControl*>(control.get());
        if (nested && !nested->PrepareToRelease()) return false;
    }
    return true;
}

bool OnlineWizard::PrepareToRelease()
{
    if (InvokeId().empty()) return OnlineWindow::PrepareToRelease();
    if (!initDone_) return false;
    try {
        // Checked before anything is released, so a refused request leaves the running method its
        // controls and DTM.
        if (IsMethodRunning()) {
            ShowCommonText("err_cant_terminate_method_in_process");
            Trace("-ExitControls", "MethodeState > 0, ReturnValue = FALSE, Method in process");
            Trace(kRelease, "ReturnValue = FALSE");
            return false;
        }
        if (!ReleaseNestedControls()) return false;
        ExitWizard();
        Trace("-ExitControls", "MethodeState = 0, ReturnValue = TRUE");
    } catch (const std::exception& e) {
        Trace(kRelease, e.what());
        return false;
    }
    // Comes last, because the base clears the invoke id and lets go of the DTM.
    return OnlineWindow::PrepareToRelease();
}

// Needs both a context that is still alive and a window that is still bound; otherwise the flag is
// not claimed and false comes back.
bool OnlineWizard::SetRunningFlag()
{
    const auto context = context_.lock();
    return context && Context() && flag_.Claim(context);
}

void OnlineWizard::ResetRunningFlag()
{
    // In state 0 the flag is left alone.
    if (MethodState() > 0) flag_.Release();
}

void OnlineWizard::SetStepButtons(bool back, bool next, bool cancel)
{
    MethodPresentation::SetStepButtons(Controls(), back, next, cancel);
}

void OnlineWizard::SetStepValue(int16_t value)
{
    MethodPresentation::SetStepValue(Controls(), value);
}

void OnlineWizard::SetMousePointer(int16_t pointer)
{
    mousePointer_ = pointer;
    MethodPresentation::ShowMousePointer(Widget(), pointer);
}

void OnlineWizard::Initialize()
{
    OnlineWindow::Initialize();
    // A form without a step bar simply gets no connection.
    if (ctlVelProgBar* bar = StepBar())
        stepButtons_ = bar->CmdBtnClick.Connect([this](int16_t& button) { OnStepButton(button); });
}

// A window destroyed while bound gives the flag back and lets its step bar go with it.
void OnlineWizard::Terminate()
{
    flag_.Release();
    flag_.SetState(0);
    if (!InvokeId().empty()) {
        try {
            // Must run before the base Terminate clears the invoke id. Exceptions are swallowed so
            // that the base clean-up still happens.
            ReleaseNestedControls();
        } catch (...) {
        }
    }
    OnlineWindow::Terminate();
}

}  // namespace tolvane
