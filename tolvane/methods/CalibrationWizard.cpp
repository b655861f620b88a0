/*
 * Ties a wizard page to its device objects and request lists. Init defines the objects before the
 * base binds the page, InitMethod creates the lists, and Request starts an exchange on one of
 * them. A completion is matched to its list by invoke id and passed to the derived page by index.
 * Writes take a second path: WriteAndShowLastStep remembers the step, and WriteFinished moves on
 * only if the page is still there.
 */
#include "tolvane/methods/CalibrationWizard.h"

#include "paramix/ctlParamSite.h"
#include "platform/core/VbConv.h"
#include "runtime/DTMContext.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/ParameterCollection.h"
#include "runtime/RequestList.h"
#include "tolvane/datamodel/ElementFlags.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/methods/MethodCompletions.h"
#include "tolvane/methods/MethodRuntime.h"
#include "tolvane/widgets/ctlVelProgBar.h"

namespace tolvane {
namespace {

constexpr int16_t kHourglass = 11;

}  // namespace

CalibrationWizard::CalibrationWizard(std::string name, const platform::FormTable& form,
                                     MethodPageOptions options, std::vector<PageObject> objects,
                                     int listCount)
    : MethodPage(std::move(name), form, std::move(options)),
      objects_(std::move(objects)),
      listCount_(listCount)
{
}

CalibrationWizard::~CalibrationWizard() = default;

// The objects exist before the site binds the controls; a page already bound defines nothing again.
bool CalibrationWizard::Init(const std::string& invokeId, const std::string& functionCall,
                             std::shared_ptr<fdt::IDtm> dtm)
{
    const auto main = std::dynamic_pointer_cast<DTMMain>(dtm);
    // A null context also marks that this call defines nothing: the DTM is of another type, the id
    // is empty or the page is already bound.
    const auto context = main && !invokeId.empty() && InvokeId().empty() ? main->DTMContext() : nullptr;
    if (context) objects_.Define(*context);
    const bool result = MethodPage::Init(invokeId, functionCall, std::move(dtm));
    // Undoes the definition just when this call made it and the page is still unbound; a page with
    // an invoke id keeps its objects.
    if (!result && context && InvokeId().empty()) objects_.Remove(*context);
    return result;
}

void CalibrationWizard::InitMethod()
{
    const auto context = SharedContext();
    // Cleared first so that a second run does not append: a list's position must equal the derived
    // page's enumerator.
    lists_.clear();
    for (int i = 0; i < listCount_; ++i) {
        lists_.push_back(std::make_unique<runtime::RequestList>());
        if (context) lists_.back()->Init(*context);
    }
    InitWizard();
}

void CalibrationWizard::ExitMethod()
{
    ExitWizard();
    for (auto& list : lists_) list->Release();
    lists_.clear();
}

void CalibrationWizard::OnRequestFinished(const std::string& invokeId, const platform::Variant& extra)
{
    for (int i = 0; i < static_cast<int>(lists_.size()); ++i) {
        if (!lists_[i]->IsOwnInvokeId(invokeId)) continue;
        SetMousePointer(0);
        // Stored before OnListFinished because Exchanged, called from there, reads it.
        lastRefused_ = !lists_[i]->LastFailures().empty();
        OnListFinished(i, extra);
        return;
    }
}

void CalibrationWizard::CleanUpElements()
{
    CleanUpWizard();
    if (runtime::DTMContext* context = Context()) objects_.Remove(*context);
}

bool CalibrationWizard::Request(int list, const MethodRequest& request)
{
    runtime::DTMContext* context = Context();
    if (!context || list < 0 || list >= static_cast<int>(lists_.size())) return false;
    if (!StartMethodRequest(*context, *lists_[list], Completions(), PageName(), request)) return false;
    // Shown after a successful start alone, since the completion is what resets the pointer; a
    // request that never started would leave the hourglass standing.
    SetMousePointer(kHourglass);
    return true;
}

// The last step shows only once the device has taken the value; until its answer the step's Next
// and Cancel wait. A write that cannot be started leaves the step as it was (the user has been told).
void CalibrationWizard::WriteAndShowLastStep(int list, const MethodRequest& request, int16_t lastStep)
{
    Site().ValidateControls();
    if (!Request(list, request)) return;
    writingStep_ = MethodState();
    pendingLastStep_ = lastStep;
    if (ctlVelProgBar* bar = StepBar()) {
        bar->SetCmdNextEnabled(false);
        bar->SetCmdCancelEnabled(false);
    }
}

// A write the device refused or did not answer is told and the step stays, with Next to try again
// and Cancel to leave.
void CalibrationWizard::WriteFinished(const platform::Variant& extra, const std::string& member,
                                      int16_t lastStep)
{
    const bool written = Exchanged(extra, member);
    // A write from state 2 towards 3 stores 2 and 3. If the page has gone to state 0 meanwhile,
    // the answer changes no state and shows no message.
    const bool waiting = pendingLastStep_ == lastStep && MethodState() == writingStep_;
    // Cleared on each answer, so a second one for the same write finds nothing waiting.
    pendingLastStep_ = -1;
    if (!waiting) return;
    if (written) return ChangeState(lastStep);
    Message("error_during_communication");
    if (ctlVelProgBar* bar = StepBar()) {
        bar->SetCmdNextEnabled(true);
        bar->SetCmdCancelEnabled(true);
    }
}

// Meant to be called while a completion is being handled: lastRefused_ belongs to the exchange
// that finished last. An element that cannot be found counts as not exchanged.
bool CalibrationWizard::Exchanged(const platform::Variant& extra, const std::string& element) const
{
    runtime::DTMContext* context = Context();
    const auto found = context ? context->Parameters().Find(element) : nullptr;
    return platform::CLng(extra) == 0 && !lastRefused_ && found &&
           (found->GetStatusFlags() & StatusBits::CommErrorMask) == 0;
}

void CalibrationWizard::Message(const char* key) const
{
    if (runtime::DTMContext* context = Context()) MethodRuntime::ShowMessage(*context, key);
}

void CalibrationWizard::DropPendingRequests()
{
    Completions()->NewRun();
    // A dropped completion does not get as far as OnRequestFinished, which normally resets the
    // pointer, so it is done here.
    SetMousePointer(0);
}

// Does nothing if either element is missing, so callers must have defined both. The value goes
// over as it stands, without unit conversion.
void CalibrationWizard::Copy(const std::string& from, const std::string& to)
{
    runtime::DTMContext* context = Context();
    if (!context) return;
    const auto source = context->Parameters().Find(from);
    const auto target = context->Parameters().Find(to);
    if (!source || !target) return;
    target->LetTransientValue(source->GetTransientValue());
    context->Parameters().NotifyChanged(target, "");
}

// Without a context or a matching element the result is an empty Variant, which callers cannot
// tell from an element holding one.
platform::Variant CalibrationWizard::Value(const std::string& name) const
{
    runtime::DTMContext* context = Context();
    const auto element = context ? context->Parameters().Find(name) : nullptr;
    return element ? element->GetTransientValue() : platform::Variant();
}

std::shared_ptr<runtime::DTMContext> CalibrationWizard::SharedContext() const
{
    return Dtm() ? Dtm()->DTMContext() : nullptr;
}

}  // namespace tolvane
