/*
 * Drives a calibration through a chain of asynchronous exchanges: Start sends the start request,
 * StartFinished judges the returned header, and Accepted sets the deadline and sends the first
 * poll. Each poll answered as running sends the next, until Done copies the result or OnTimer
 * gives up. Completions and timer ticks enter through the host's RunStep, and phase_ decides
 * whether they still count. Init must come before Start, because it creates the two request lists
 * and stores the context, which is held weakly and looked up again at each use.
 */
#include "tolvane/methods/DelayedCalibration.h"
#include "tolvane/pagehost/KeptDataSetState.h"

#include <algorithm>

#include "platform/core/Services.h"
#include "platform/core/VbConv.h"
#include "runtime/DTMContext.h"
#include "runtime/ExchangeRefusal.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/ParameterCollection.h"
#include "runtime/RequestList.h"
#include "tolvane/datamodel/ElementFlags.h"
#include "tolvane/dtm/TraceFile.h"
#include "tolvane/methods/DelayedCalibrationElements.h"
#include "tolvane/methods/MethodCompletions.h"
#include "tolvane/methods/MethodRuntime.h"

namespace tolvane {
namespace {

namespace Elements = DelayedCalibrationElements;

constexpr const char* kStartLabel = "-cmdStartCalibration_Click";
constexpr const char* kPollLabel = "-Poll_for_Delayed_Response";
constexpr int kTimerMs = 1000;
constexpr int kPollPauseMs = 200;
constexpr int16_t kHourglass = 11;
constexpr int16_t kDefaultPointer = 0;
constexpr int32_t kControlByte = 3;
constexpr int32_t kAcceptedMask = 0xC1;
constexpr int32_t kBusy = 0x84;

// Nothing is started on the device unless a method of the page is in process and holds the
// DTM-wide running flag.
bool MethodClaimed(runtime::DTMContext& context, int16_t methodState)
{
    // A missing flag counts as not claimed, the same as a flag that is false.
    const auto flag = context.Parameters().Find("IsMethodRunning");
    return methodState > 0 && flag && platform::CBool(flag->GetTransientValue());
}

bool Running(int32_t status)
{
    return status == 128 || status == 160;
}
bool Finished(int32_t status)
{
    return status == 64 || status == 96;
}

std::string SecondsText(float seconds)
{
    return platform::CStr(platform::Variant(seconds));
}

int32_t ControlByte(const platform::Variant& header)
{
    const auto* bytes = header.Get<platform::ByteArray>();
    // A value that is no byte array, or has fewer than four bytes, gives -1, which the caller's
    // mask test rejects: -1 & 0xC1 is 0xC1, not 1.
    if (!bytes || bytes->data.size() <= static_cast<size_t>(kControlByte)) return -1;
    return bytes->data[kControlByte];
}

}  // namespace

DelayedCalibration::DelayedCalibration(DelayedCalibrationSetup setup, IDelayedCalibrationHost& host)
    : setup_(std::move(setup)),
      host_(host),
      completions_(std::make_shared<MethodCompletions>(
          [this](const std::string& invokeId, const platform::Variant& extra) {
              host_.RunStep([&] { OnFinished(invokeId, extra); });
          })),
      timer_(platform::Services::Current().Timers().CreateTimer()),
      lock_([this] { return MethodRuntime::LockState(context_); },
            [this](const bool& locked) { MethodRuntime::SetLockState(context_, locked); })
{
    timer_->SetInterval(0);
    timerEvent_ = timer_->Timer.Connect([this] { host_.RunStep([this] { OnTimer(); }); });
}

DelayedCalibration::~DelayedCalibration()
{
    // The completions object is shared with the exchanges and may outlive this one, while its
    // callback captures `this`; it is therefore detached before anything else is torn down.
    completions_->Detach();
    try {
        Release();
    } catch (...) {
        // A runtime that is going away has nothing left to release.
    }
}

const runtime::IPrivateProcess* DelayedCalibration::Process() const
{
    return completions_.get();
}

void DelayedCalibration::Init(const std::shared_ptr<runtime::DTMContext>& context)
{
    // The old lists are released while they still exist, before a new context replaces them. With
    // a null context the object stays without a usable context, and Start returns false.
    Release();
    context_ = context;
    if (!context) return;
    startList_ = std::make_unique<runtime::RequestList>();
    startList_->Init(*context);
    pollList_ = std::make_unique<runtime::RequestList>();
    pollList_->Init(*context);
}

void DelayedCalibration::Release()
{
    StopWaiting();
    phase_ = Phase::Idle;
    if (startList_) startList_->Release();
    if (pollList_) pollList_->Release();
}

void DelayedCalibration::DefineElements()
{
    if (const auto context = context_.lock()) {
        const KeptDataSetState unchanged(*context);
        Elements::Define(*context, setup_);
    }
}

void DelayedCalibration::RemoveElements()
{
    if (const auto context = context_.lock()) Elements::Remove(*context, setup_);
}

bool DelayedCalibration::Start()
{
    const auto context = context_.lock();
    if (!context || !startList_ || !MethodClaimed(*context, host_.MethodState())) return false;
    // Idle and TimedOut both allow a new start; a second call during a run changes nothing.
    if (phase_ == Phase::Starting || phase_ == Phase::Waiting) return false;
    StopWaiting();
    // Fresh elements: nothing of an earlier run can pass for this run's answer.
    RemoveElements();
    DefineElements();
    if (startList_->OpenConnection() == 0) {
        Trace(kStartLabel, "OpenConnection succeeded");
        startList_->ClearRequests();
        startList_->AddRequest(context->Parameters().Item(setup_.startObject), false);
    }
    if (!Execute(*startList_, true, kStartLabel)) {
        // Execute has already shown the message and removed the elements, so just the phase and
        // the host's notice are left to do.
        phase_ = Phase::Idle;
        host_.CalibrationFailed();
        return false;
    }
    phase_ = Phase::Starting;
    return true;
}

void DelayedCalibration::Cancel()
{
    StopWaiting();
    RemoveElements();
    host_.SetMousePointer(kDefaultPointer);
    phase_ = Phase::Idle;
}

void DelayedCalibration::Poll()
{
    const auto context = context_.lock();
    if (!context || !pollList_) return;
    if (pollList_->OpenConnection() != 0) {
        Trace(kPollLabel, "OpenConnection failed");
    } else {
        pollList_->ClearRequests();
        if (const auto record = context->Parameters().Find(setup_.record))
            pollList_->AddRequest(record, false);
    }
    // The result is not looked at: when the request cannot be sent, the phase stays Waiting, no
    // further poll follows, and the timer ends the wait at the deadline.
    Execute(*pollList_, false, kPollLabel);
}

bool DelayedCalibration::Execute(runtime::RequestList& list, bool startOptions, const std::string& label)
{
    // Zero means the exchange was taken on. `startOptions` fills both option arguments, true for
    // the start and false for polls.
    if (list.ExecuteDataExchangeRequests(completions_, startOptions, startOptions) != 0) {
        Message("error_during_connection");
        Trace(label, "ExecuteDataExchangeRequests failed");
        RemoveElements();
        return false;
    }
    Trace(label, "ExecuteDataExchangeRequests succeeded");
    // The invoke id is known once the list has been executed, so it is registered here and not
    // before.
    completions_->Expect(list.LastInvokeId());
    host_.SetMousePointer(kHourglass);
    return true;
}

void DelayedCalibration::OnFinished(const std::string& invokeId, const platform::Variant& extra)
{
    // Both lists report to the same completions object; the invoke id tells which of them the
    // answer belongs to.
    if (startList_ && startList_->IsOwnInvokeId(invokeId))
        StartFinished(extra);
    else if (pollList_ && pollList_->IsOwnInvokeId(invokeId))
        PollFinished(extra);
}

void DelayedCalibration::StartFinished(const platform::Variant& extra)
{
    // An answer that comes in after Cancel, Release or a failure finds another phase and is
    // dropped.
    if (phase_ != Phase::Starting) return;
    const std::string header = setup_.startObject + "header";
    // A start the exchange did not get through leaves the header as it was: no answer to judge.
    if (platform::CLng(extra) != 0) return Failed("error_during_connection");
    // The data model takes no busy answer into the header; the exchange names it.
    const int32_t control = Answered(extra, header) ? ControlByte(Value(header)) : StartBusy() ? kBusy : -1;
    // Accepted means bit 0 set with bits 6 and 7 clear: 0x01 & 0xC1 is 1, while busy 0x84 & 0xC1
    // is 0x80 and 0x41 stays 0x41.
    if ((control & kAcceptedMask) == 1) return Accepted();
    // Busy: the user may try again from the start step.
    Failed(control == kBusy ? "device_busy" : "calibration_failed");
}

void DelayedCalibration::Accepted()
{
    // The delay is read from the start object's answer, so it has to be fetched while those
    // elements exist.
    seconds_ = CalibrationDeadline::DelaySeconds(Value(setup_.startObject + Elements::kDelayTime));
    deadline_ = CalibrationDeadline::ComputeDeadline(seconds_);
    timer_->SetInterval(kTimerMs);
    timer_->SetEnabled(true);
    const float left = CalibrationDeadline::SecondsLeft(deadline_);
    progress_ = {0, static_cast<float>(seconds_), 0};
    // The bar shows the time elapsed, never below zero: with a delay of 30 and 29 seconds left it
    // starts at 1.
    Show(seconds_ - left > 0 ? seconds_ - left : 0, left);
    lock_.Set(true);
    // The phase is set before the first poll, since PollFinished ignores answers in any other
    // phase.
    phase_ = Phase::Waiting;
    host_.ChangeState(setup_.waitingState);
    Poll();
}

void DelayedCalibration::PollFinished(const platform::Variant& extra)
{
    if (phase_ != Phase::Waiting) return;
    // Only an answered read tells the state; after a failed one the record is asked again.
    const std::string status = setup_.record + Elements::kStatus;
    // An unanswered read is treated as 128, a running code, so it leads to another poll instead of
    // ending the calibration.
    const int32_t code = Answered(extra, status) ? platform::CLng(Value(status)) : 128;
    // A code in neither group sends no further poll; the wait then lasts until the timer reports
    // the time-out.
    if (Running(code))
        ShowRunning();
    else if (Finished(code))
        Done();
}

void DelayedCalibration::ShowRunning()
{
    const float left = CalibrationDeadline::SecondsLeft(deadline_);
    // One second of grace: at -0.5 seconds left polling goes on with 0 shown, at -1 it stops and
    // OnTimer takes over.
    if (left + 1 <= 0) return;  // the time-out reports
    float shown = CalibrationDeadline::SecondsLeft(deadline_);
    if (shown <= 0) shown = 0;
    // With a delay of 30 and 12 seconds left the bar stands at 18. Should the time left fall
    // outside 0 to 30, the bar keeps its last value.
    const bool inRange = progress_.min <= shown && shown <= progress_.max;
    Show(inRange ? seconds_ - shown : progress_.value, shown);
    Poll();
    platform::Services::Current().Sleep().Sleep(kPollPauseMs);
}

void DelayedCalibration::Done()
{
    const auto context = context_.lock();
    // The timer goes off first, so no time-out can be reported while the result is handed over.
    timer_->SetEnabled(false);
    timer_->SetInterval(0);
    Show(progress_.max, 0);
    if (context) {
        runtime::ParameterCollection& parameters = context->Parameters();
        // The result and the count are copied out of the record now because RemoveElements below
        // deletes it.
        const auto result = parameters.Item(setup_.resultElement);
        result->LetTransientValue(Value(setup_.record + Elements::kResult));
        parameters.NotifyChanged(result, "");
        const auto count = parameters.Item(setup_.startObject + setup_.countMember);
        count->LetTransientValue(Value(setup_.record + Elements::kValueCount));
        parameters.NotifyChanged(count, "");
    }
    host_.SetMousePointer(kDefaultPointer);
    // The phase is Idle before the host changes state, so a host that asks during the change sees
    // a finished run. The elements are removed after that change and still exist while it runs.
    phase_ = Phase::Idle;
    host_.ChangeState(setup_.resultState);
    RemoveElements();
    lock_.Restore();
}

void DelayedCalibration::OnTimer()
{
    if (phase_ != Phase::Waiting) return;
    // The limit matches ShowRunning: nothing happens until more than one second past the deadline.
    if (CalibrationDeadline::SecondsLeft(deadline_) + 1 >= 0) return;
    StopWaiting();
    timer_->SetInterval(kTimerMs);
    host_.SetMousePointer(kDefaultPointer);
    Show(0, 0);
    Message("calibration_failed");
    // TimedOut stays apart from Idle for those who read CurrentPhase. The temporary elements are
    // left in place here; the next Start or Cancel removes them.
    phase_ = Phase::TimedOut;
    host_.CalibrationFailed();
}

void DelayedCalibration::Failed(const std::string& messageKey)
{
    // Waiting ends and the lock is restored before the message is shown, and the host is told
    // last, when the phase is already Idle.
    StopWaiting();
    host_.SetMousePointer(kDefaultPointer);
    Message(messageKey);
    RemoveElements();
    phase_ = Phase::Idle;
    host_.CalibrationFailed();
}

void DelayedCalibration::StopWaiting()
{
    // Shared by Start, Cancel, Release, the time-out and Failed, so it also runs when nothing is
    // waiting. The new run separates later completions from those of the exchanges before it.
    completions_->NewRun();
    timer_->SetEnabled(false);
    timer_->SetInterval(0);
    lock_.Restore();
}

void DelayedCalibration::Show(float value, float secondsLeft)
{
    progress_.value = value;
    host_.ShowProgress(progress_);
    host_.ShowSecondsLeft(SecondsText(secondsLeft));
}

bool DelayedCalibration::StartBusy() const
{
    if (!startList_) return false;
    const auto& failures = startList_->LastFailures();
    // One busy answer among the failures of the last start is enough.
    return std::any_of(failures.begin(), failures.end(), runtime::IsBusyAnswer);
}

bool DelayedCalibration::Answered(const platform::Variant& extra, const std::string& name) const
{
    // Two conditions must hold: the exchange reported 0, and the element exists without a
    // communication error flag. The second catches an exchange that went through without this
    // element being read properly.
    if (platform::CLng(extra) != 0) return false;
    const auto context = context_.lock();
    const auto element = context ? context->Parameters().Find(name) : nullptr;
    return element && (element->GetStatusFlags() & StatusBits::CommErrorMask) == 0;
}

platform::Variant DelayedCalibration::Value(const std::string& name) const
{
    const auto context = context_.lock();
    const auto element = context ? context->Parameters().Find(name) : nullptr;
    // A missing element gives an empty Variant, which ControlByte, for one, turns into -1.
    return element ? element->GetTransientValue() : platform::Variant();
}

void DelayedCalibration::Trace(const std::string& label, const std::string& text) const
{
    WriteTrace(setup_.pageName + label, text, context_.lock().get());
}

void DelayedCalibration::Message(const std::string& key) const
{
    if (const auto context = context_.lock()) MethodRuntime::ShowMessage(*context, key);
}

}  // namespace tolvane
