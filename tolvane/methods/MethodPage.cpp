/*
 * Carries a method page from binding to release around the steps that a derived page supplies. A
 * step-bar click passes the checks in StepButton and reaches OnStepButton through RunStep; an
 * answer goes through completions_ and the dispatcher and reaches OnRequestFinished through
 * RunStep too, so changes_ covers both. The method state governs the rest: release is refused
 * while it is not 0, and state 0 with no answer awaited counts as the method's end. ExitControls
 * and Terminate both finish through EndMethod, which drops awaited answers before it gives back
 * lists and settings.
 */
#include "tolvane/methods/MethodPage.h"
#include "tolvane/pagehost/PageHelpers.h"

#include <QWidget>

#include "paramix/ctlParamSite.h"
#include "platform/forms/ProgressBar.h"
#include "platform/forms/TextBox.h"
#include "runtime/DTMContext.h"
#include "runtime/fdt/IFdtContainer.h"
#include "tolvane/datamodel/ElementRuntime.h"
#include "tolvane/datamodel/LanguageHelpers.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/dtm/TraceFile.h"
#include "tolvane/methods/MethodCompletions.h"
#include "tolvane/methods/MethodPresentation.h"
#include "tolvane/methods/MethodRuntime.h"
#include "tolvane/pagehost/ProjectHelpers.h"
#include "tolvane/pagehost/clsParamLink.h"
#include "tolvane/widgets/ctlVelProgBar.h"

namespace tolvane {
namespace {

PageOptions MethodPageFrame()
{
    PageOptions options;
    options.collectParameters = false;
    options.layoutAtSetUp = false;
    return options;
}

// The control and every panel it lies on are shown.
bool ShownOnPage(const platform::Control& control)
{
    // The containers count as well: a field on a step panel that ShowStepPicture has hidden is not
    // shown, whatever its own setting, so input belonging to another step does not block the
    // current one.
    for (const platform::Control* c = &control; c; c = c->Container())
        if (!c->Visible()) return false;
    return true;
}

}  // namespace

// The base class is constructed first and reads options.states before options_ takes the contents
// of the parameter. The completion handler and the retry-count accessors capture this, so they may
// only be called while the page exists.
MethodPage::MethodPage(std::string name, const platform::FormTable& form, MethodPageOptions options)
    : WithPrint(name, form, MethodPageFrame(), options.states),
      options_(std::move(options)),
      dataSetLock_(name + "-IDtmActiveXControl_PrepareToRelease"),
      completions_(std::make_shared<MethodCompletions>(
          [this](const std::string& invokeId, const platform::Variant& extra) {
              RunStep([&] { OnRequestFinished(invokeId, extra); });
          })),
      retryCount_([this] { return MethodRuntime::RetryCount(context_); },
                  [this](const int32_t& count) { MethodRuntime::SetRetryCount(context_, count); })
{
    changes_.Serve(completions_.get());
}

MethodPage::~MethodPage()
{
    // Request lists and queued deliveries can keep the completions object alive longer than the
    // page. Detaching removes the handler, which would otherwise call into a destroyed page.
    completions_->Detach();
}

ctlVelProgBar* MethodPage::StepBar() const
{
    return dynamic_cast<ctlVelProgBar*>(Controls().Find("ctlVelProgBar"));
}

// ---- IDtmActiveXControl ----

bool MethodPage::Init(const std::string& invokeId, const std::string& functionCall,
                      std::shared_ptr<fdt::IDtm> dtm)
{
    if (!WithPrint::Init(invokeId, functionCall, std::move(dtm))) return false;
    // Comes after the base Init has succeeded, so a page that failed to open holds no lock.
    if (options_.dataSetLock) dataSetLock_.Take(Dtm()->DTMContext());
    return true;
}

bool MethodPage::PrepareToRelease()
{
    // A method in process refuses before anything of the page is touched.
    if (!InvokeId().empty() && InitDone() && MethodState() != 0) {
        RefuseRelease();
        WriteTrace(PageName() + "-IDtmActiveXControl_PrepareToRelease", "ReturnValue = FALSE", Context());
        return false;
    }
    // Noted before the base release, which ends the binding. The lock is given back only after
    // that release, because GiveBack looks at the user interfaces still registered and this page
    // must no longer be among them.
    const bool wasBound = !InvokeId().empty();
    if (!WithPrint::PrepareToRelease()) return false;
    if (wasBound && options_.dataSetLock) dataSetLock_.GiveBack();
    return true;
}

void MethodPage::RefuseRelease()
{
    runtime::DTMContext* context = Context();
    if (!context) return;
    MethodRuntime::ShowMessage(*context, "err_cant_terminate_method_in_process");
    WriteTrace(PageName() + "-ExitControls", "MethodeState > 0, ReturnValue = FALSE, Method in process",
               context);
}

bool MethodPage::ExitControls()
{
    if (MethodState() != 0) {
        RefuseRelease();
        return false;
    }
    // A claim made at the start step (before the method entered a state) goes with the page.
    ResetRunningFlag();
    // Runs before CleanUpElements, so the page's request lists are released before its temporary
    // elements are removed.
    EndMethod();
    WithPrint::ExitControls();
    WriteTrace(PageName() + "-ExitControls", "MethodeState = 0, ReturnValue = TRUE", Context());
    CleanUpElements();
    return true;
}

// Whatever the method still holds goes: its exchanges, its lists and the settings it changed.
void MethodPage::EndMethod()
{
    // Comes first, so that an answer arriving while the rest is taken down finds its run over and
    // starts no further step.
    completions_->NewRun();
    ExitMethod();
    RestoreSettings();
    EndOwnWork();
}

void MethodPage::RestoreSettings()
{
    retryCount_.Restore();
}

// ---- IPrivateGUI ----

bool MethodPage::CloseGUI()
{
    // An unbound page, or one whose options do not ask the frame, takes the base class's way of
    // closing.
    if (!options_.asksFrameToClose || InvokeId().empty() || !Context()) return WithPrint::CloseGUI();
    const bool result = AskFrameToClose(*Context(), InvokeId());
    WriteTrace(PageName() + "-IPrivateGUI_CloseGUI", "CloseActiveXControlRequest was sended", Context());
    return result;
}

// ---- IPrivateGUIStyleGuide ----

void MethodPage::ChangeStyleGuideColors()
{
    if (!options_.styleGuide) return;
    if (runtime::DTMContext* context = Context()) MethodPresentation::ChangeStyleGuideColors(*context, *this);
}

void MethodPage::ChangeControlsPosition()
{
    if (options_.styleGuide) MethodPresentation::ChangeControlsPosition(*this);
}

// ---- states ----

void MethodPage::ChangeState(int16_t NewState)
{
    if (options_.traceStates && options_.states.contains(NewState))
        WriteTrace(PageName() + "-IDDMethod_ChangeState = " + std::to_string(NewState), "", nullptr);
    // The held settings go back before the step rules for state 0 are applied, so a cancelled or
    // failed method does not leave its retry count behind.
    if (NewState == 0) RestoreSettings();
    WithPrint::ChangeState(NewState);
}

void MethodPage::SetStepButtons(bool back, bool next, bool cancel)
{
    MethodPresentation::SetStepButtons(Controls(), back, next, cancel);
}

void MethodPage::ShowStepPicture(int16_t index)
{
    MethodPresentation::ShowStepPicture(Controls(), options_.panels, index);
}

void MethodPage::SetStepValue(int16_t value)
{
    MethodPresentation::SetStepValue(Controls(), value);
}

// ---- completions ----

void MethodPage::OnProcessProgress(const std::string&, int32_t, const platform::Variant&) {}

void MethodPage::OnProcessFinished(const std::string& invokeId, const platform::Variant& extra)
{
    // A completion reported to the page itself passes the same filter and queue as one reported to
    // the completions object.
    completions_->OnProcessFinished(invokeId, extra);
}

// ---- the delayed calibration's display ----

void MethodPage::ShowProgress(const CalibrationProgress& progress)
{
    auto* bar = dynamic_cast<platform::ProgressBar*>(Controls().Find("ProgressBar1"));
    if (!bar) return;
    bar->SetMin(progress.min);
    // A range of 0 to 0 (a device that announced less than a second) shows as full.
    bar->SetMax(progress.max > progress.min ? progress.max : progress.min + 1);
    // The maximum is set first because the full case reads it back: 0 to 0 becomes a bar of 0 to 1
    // standing at 1, while 0 to 30 with value 12 stands at 12.
    bar->SetValue(progress.max > progress.min ? progress.value : bar->Max());
}

void MethodPage::ShowSecondsLeft(const std::string& text)
{
    if (auto* box = dynamic_cast<platform::TextBox*>(Controls().Find("Text1"))) box->SetText(text);
}

void MethodPage::RunStep(const std::function<void()>& step)
{
    // The end is tested after the step, not before. A Next that sends a request while the state is
    // still 0 leaves an answer outstanding, so the work goes on. When that answer is handled, its
    // id has already been taken off the list, and a step that stays at 0 and sends nothing more
    // ends the method.
    changes_.Run(Context(), step);
    // Back at the start with no answer awaited, the method has ended, however it ended.
    if (MethodState() == 0 && !completions_->Outstanding()) EndOwnWork();
}

void MethodPage::EndOwnWork()
{
    if (runtime::DTMContext* context = Context()) changes_.End(*context);
}

void MethodPage::SetMousePointer(int16_t pointer)
{
    mousePointer_ = pointer;
    MethodPresentation::ShowMousePointer(Widget(), pointer);
}

// ---- set-up and page events ----

void MethodPage::LastSetUpStep()
{
    // The retry-count accessors read context_, so it is set before InitMethod or a later step can
    // use them. The changes are watched from here on too, ahead of the page's own set-up.
    context_ = Dtm()->DTMContext();
    if (runtime::DTMContext* context = Context()) changes_.Watch(*context);
    MethodPresentation::ShowStepPicture(Controls(), options_.panels, 0);
    MethodPresentation::StackStepPanels(Controls(), options_.panels);
    if (ctlVelProgBar* bar = StepBar()) bar->SetValue(0);
    InitMethod();
}

void MethodPage::Initialize()
{
    WithPrint::Initialize();
    if (ctlVelProgBar* bar = StepBar())
        stepButtons_ = bar->CmdBtnClick.Connect([this](int16_t& button) { StepButton(button); });
}

void MethodPage::StepButton(int16_t button)
{
    // Only Next is checked; Back and Cancel always get through, so a wrong entry cannot trap the
    // user in a step. Typed values are checked at each Next, the user level only when the method
    // starts from state 0. At most one of the two messages appears, since the first refusal ends
    // the test.
    if (button == 1 && (RefusesTypedValue() || (MethodState() == 0 && !MayWrite()))) return;
    // Claimed before the step runs, so that values typed in this window count as the method's own
    // and Cancel can put them back.
    changes_.Claim(WindowElements());
    RunStep([&] { OnStepButton(button); });
}

std::vector<std::string> MethodPage::WindowElements() const
{
    std::vector<std::string> names;
    for (const auto& control : Controls())
        if (auto name = Site().LinkedElementName(*control)) names.push_back(std::move(*name));
    // Controls without a linked element, such as plain labels or panels, contribute no name.
    return names;
}

void MethodPage::KeepDataSet()
{
    if (runtime::DTMContext* context = Context()) changes_.Take(*context);
}

void MethodPage::RestoreDataSet()
{
    if (runtime::DTMContext* context = Context()) changes_.Restore(*context);
}

bool MethodPage::RefusesTypedValue()
{
    runtime::DTMContext* context = Context();
    if (!context) return false;
    // Rows without a parameter link, a control or a given value are passed over, as are hidden
    // ones. The first fault ends the search: with two wrong fields the user hears of one, and of
    // the other at the next press.
    for (const ProjectHelpers::PageRow& row : ProjectHelpers::PageRows(Controls(), Site(), false)) {
        const auto link = std::dynamic_pointer_cast<clsParamLink>(row.link);
        if (!link || !row.control || !link->ValueGiven() || !ShownOnPage(*row.control)) continue;
        const std::string fault = link->InputFault();
        if (fault.empty()) continue;
        WriteTrace(PageName() + "-cmdNext_Click", "Entered value refused, nothing sent", context);
        context->MessageBox(LanguageHelpers::GetLangText(*context, "method_value_refused",
                                                         platform::Variant(ProjectHelpers::ShownLabel(*context, row)),
                                                         platform::Variant(fault)),
                            0);
        return true;
    }
    return false;
}

bool MethodPage::MayWrite()
{
    runtime::DTMContext* context = Context();
    if (!context) return true;
    const int32_t needed = MethodRuntime::LevelToWrite(*context, WrittenObjects());
    const int32_t level = ElementRuntime::UserLevelOf(context);
    // An equal level is enough: with 2 needed, level 2 starts the method and level 1 is refused.
    // Without a context there is nothing to compare, and the step goes on.
    if (level >= needed) return true;
    WriteTrace(
        PageName() + "-cmdNext_Click",
        "User level " + std::to_string(level) + " below " + std::to_string(needed) + ", method not started",
        context);
    MethodRuntime::ShowMessage(*context, "method_user_level_too_low");
    return false;
}

// A page destroyed while bound is released as the page host would release it, after its method
// has been ended: the flag, the page's lists and elements, its step bar and the data-set lock go.
void MethodPage::Terminate()
{
    if (!InvokeId().empty()) {
        try {
            EndMethod();
            ResetRunningFlag();
            // Must precede PrepareToRelease, which refuses while the state is not 0 and would then
            // leave the page bound and its data-set lock held.
            SetMethodState(0);
            PrepareToRelease();
        } catch (...) {
        }
    }
    // Reached even when the release above throws, so the base class still gets its own clean-up.
    WithPrint::Terminate();
}

}  // namespace tolvane
