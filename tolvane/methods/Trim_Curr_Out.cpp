#include "tolvane/methods/Trim_Curr_Out.h"

#include "platform/core/VbConv.h"
#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/ElementRuntime.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/methods/MethodCompletions.h"
#include "tolvane/methods/MethodPresentation.h"
#include "tolvane/methods/MethodRuntime.h"
#include "tolvane/methods/WizardForm.h"
#include "tolvane/widgets/ctlVelProgBar.h"

namespace tolvane {
namespace {

using platform::Variant;

constexpr int16_t kHourglass = 11;
constexpr int16_t kDefaultPointer = 0;
constexpr int16_t kPanels = 4;
constexpr float kLowCurrent = 4.0f;
constexpr float kHighCurrent = 20.0f;
// The preparation: the points are read, the defaults written and the device warm-started; no step
// of its own shows.
constexpr int16_t kPreparing = 4;

void DisableSteps(ctlVelProgBar& bar)
{
    bar.SetCmdBackEnabled(false);
    bar.SetCmdNextEnabled(false);
    bar.SetCmdCancelEnabled(false);
}

std::string MemberOf(const std::string& group)
{
    return group + group.substr(0, group.size() - 1);
}

const platform::FormTable& PageForm(const TrimOutputObjects& output)
{
    const auto param = [](int index, const char* panel, const char* group) {
        return WizardForm::PanelParam(index, panel, 2160, MemberOf(group),
                                      {{"ValueFormat", Variant("0.0##")},
                                       {"ValueUpperCase", Variant(true)},
                                       {"LabelWidth", Variant(int16_t{-40})},
                                       {"UnitWidth", Variant(int16_t{-10})}});
    };
    static std::map<std::string, platform::FormTable> forms;
    auto [it, added] = forms.try_emplace(output.page);
    if (added)
        it->second = WizardForm::Make(
            {"lblStartCalibration", "lblcalibrate4mA", "lblcalibrate20mA", "lblStopCalibration"}, 3,
            {param(0, "picStep2", output.point1), param(1, "picStep3", output.point2)});
    return it->second;
}

MethodPageOptions Options()
{
    MethodPageOptions options;
    options.states = {{0, {false, true, false}},
                      {1, {false, true, true}},
                      {2, {true, true, true}},
                      {3, {false, true, false}}};
    options.panels = kPanels;
    return options;
}

}  // namespace

const TrimOutputObjects Trim_Curr_Out::kOutputA{"Trim_Curr_Out_A",
                                                "Tolvane.Trim_Curr_Out_A",
                                                "{8E2F4A17-C3B9-4D05-A6E1-2F7B90C4D511}",
                                                "p5140_16_stromausgang_a_test_harware/",
                                                "p23557_32_customer_calibration_point_1/",
                                                "p23558_32_customer_calibration_point_2/"};
const TrimOutputObjects Trim_Curr_Out::kOutputB{"Trim_Curr_Out_B",
                                                "Tolvane.Trim_Curr_Out_B",
                                                "{8E2F4A17-C3B9-4D05-A6E1-2F7B90C4D512}",
                                                "p5396_16_stromausgang_b_test_harware/",
                                                "p23813_32_customer_calibration_point_1/",
                                                "p23814_32_customer_calibration_point_2/"};
const TrimOutputObjects Trim_Curr_Out::kOutputC{"Trim_Curr_Out_C",
                                                "Tolvane.Trim_Curr_Out_C",
                                                "{8E2F4A17-C3B9-4D05-A6E1-2F7B90C4D513}",
                                                "p9236_16_stromausgang_c_test_harware/",
                                                "p24069_32_customer_calibration_point_1/",
                                                "p24070_32_customer_calibration_point_2/"};

Trim_Curr_Out::Trim_Curr_Out(const TrimOutputObjects& output)
    : MethodPage(output.page, PageForm(output), Options()), output_(output)
{
    Move(0, 0, 6990, 5685);
    // The test current is the trim's own means: what it put into the test object goes back at its end.
    Changes().UsesForItself({output_.testObject});
}

std::shared_ptr<clsDataElement> Trim_Curr_Out::Element(const std::string& group) const
{
    return std::dynamic_pointer_cast<clsDataElement>(Context()->Parameters().Item(MemberOf(group)));
}

void Trim_Curr_Out::InitMethod()
{
    runtime::DTMContext& context = *Context();
    for (MethodExchange* exchange : {&readPoints_, &testCurrent_, &customerPoints_, &warmStart_})
        exchange->Init(context);
}

void Trim_Curr_Out::ExitMethod()
{
    for (MethodExchange* exchange : {&readPoints_, &testCurrent_, &customerPoints_, &warmStart_})
        exchange->Release();
}

bool Trim_Curr_Out::Run(MethodExchange& exchange, const std::vector<ExchangeRequest>& requests,
                        ExchangeOptions options)
{
    return exchange.Run(*Context(), requests, options, PageName() + "-cmdNext_Click", Completions());
}

std::vector<std::string> Trim_Curr_Out::WrittenObjects() const
{
    return {output_.testObject, output_.point1, output_.point2, kWarmStart};
}

void Trim_Curr_Out::OnStepButton(int16_t button)
{
    const int16_t step = MethodState();
    if (button == 0) {
        if (step == 2 && hold_ != Hold::Refused) {
            // A write under way goes on and the next one holds 4.0 again; Next waits for it.
            ChangeState(1);
            if (!Completions()->Outstanding()) return HoldTestCurrent();
            hold_ = Hold::Pending;
            StepBar()->SetCmdNextEnabled(false);
        }
    } else if (button == 1) {
        if (step == 0) {
            StartTrim();
        } else if (step == kPreparing) {
            // A preparation whose write failed: the defaults are written again.
            WriteCustomerPoints();
        } else if ((step == 1 || step == 2) && hold_ == Hold::Refused) {
            HoldTestCurrent();
        } else if ((step == 1 || step == 2) && hold_ == Hold::Held) {
            // The test-current chain ends here: its completions no longer start writes.
            Completions()->NewRun();
            testCurrent_.Close();
            if (step == 1) {
                ChangeState(2);
                HoldTestCurrent();
            } else {
                WriteCustomerPoints();
            }
        } else if (step == 3) {
            ChangeState(0);
        }
    } else if (button == 2 && step > 0 && !restoring_) {
        Cancel();
    }
}

// The method is in process (the flag claimed, the page not closing) before anything is read or
// written; the points the device holds are kept first, never the data set's copies.
void Trim_Curr_Out::StartTrim()
{
    if (!SetRunningFlag()) return;
    KeepDataSet();
    ChangeState(kPreparing);
    if (!Run(readPoints_, {{output_.point1, false}, {output_.point2, false}}, {true, true})) {
        ChangeState(0);
        return;
    }
    DisableSteps(*StepBar());
    SetMousePointer(kHourglass);
}

void Trim_Curr_Out::PointsRead(const platform::Variant& extra)
{
    runtime::DTMContext& context = *Context();
    SetMousePointer(kDefaultPointer);
    if (readPoints_.Refused(extra)) {
        // Nothing has been written: the trim ends where it began.
        RestoreDataSet();
        readPoints_.ShowRefusal(context, extra);
        ChangeState(0);
        return;
    }
    const auto units = ElementRuntime::HartUnitsOf(context.Parameters());
    float* saved[] = {&savedPoint1_, &savedPoint2_};
    int i = 0;
    for (const char* group : {output_.point1, output_.point2}) {
        const auto member = Element(group);
        *saved[i++] = platform::CSng(member->TransientValue);
        member->TransientValue = member->GetUnitConvertedValue(member->InitialValue, units);
        context.Parameters().NotifyChanged(member, "");
    }
    WriteCustomerPoints();
}

float Trim_Curr_Out::StepCurrent() const
{
    return MethodState() == 2 ? kHighCurrent : kLowCurrent;
}

void Trim_Curr_Out::HoldTestCurrent()
{
    Completions()->NewRun();
    testCurrent_.Close();
    hold_ = Hold::Pending;
    StepBar()->SetCmdBackEnabled(false);
    StepBar()->SetCmdNextEnabled(false);
    WriteTestCurrent(StepCurrent());
}

// A write that cannot be started is told; Next tries the hold again.
void Trim_Curr_Out::WriteTestCurrent(float value)
{
    Element(output_.testObject)->TransientValue = Variant(value);
    holding_ = value;
    if (Run(testCurrent_, {{output_.testObject, true}}, {false, false})) return;
    hold_ = Hold::Refused;
    StepBar()->SetCmdBackEnabled(false);
    StepBar()->SetCmdNextEnabled(true);
}

// While the test current is refused the step offers only to hold it again (Next) or Cancel.
void Trim_Curr_Out::TestCurrentFinished(const platform::Variant& extra)
{
    SetMousePointer(kDefaultPointer);
    if (testCurrent_.Refused(extra)) {
        hold_ = Hold::Refused;
        StepBar()->SetCmdBackEnabled(false);
        StepBar()->SetCmdNextEnabled(true);
        return testCurrent_.ShowRefusal(*Context(), extra);
    }
    if (MethodState() == 0) ChangeState(1);
    if (MethodState() != 1 && MethodState() != 2) return;
    if (hold_ == Hold::Pending && holding_ == StepCurrent()) {
        hold_ = Hold::Held;
        StepBar()->SetCmdBackEnabled(MethodState() == 2);
        StepBar()->SetCmdNextEnabled(true);
    }
    WriteTestCurrent(StepCurrent());
}

// The warm start that follows the points is built with them: nothing goes out unless all can.
void Trim_Curr_Out::WriteCustomerPoints()
{
    if (!MethodExchange::AllBuild(*Context(),
                                  {{output_.point1, true}, {output_.point2, true}, {kWarmStart, true}}) ||
        !Run(customerPoints_, {{output_.point1, true}, {output_.point2, true}}, {true, true}))
        return WriteFailed(nullptr, {});
    writing_ = true;
    DisableSteps(*StepBar());
    SetMousePointer(kHourglass);
}

void Trim_Curr_Out::SendWarmStart()
{
    SetRetryCount(0);
    if (!Run(warmStart_, {{kWarmStart, true}}, {true, true})) WriteFailed(nullptr, {});
}

// The kept points go back to the device, which warm-starts; the method stays in process (the
// running flag held, the page not closing) until the warm start has completed.
void Trim_Curr_Out::Cancel()
{
    if (writing_) {
        cancelPending_ = true;
        DisableSteps(*StepBar());
        SetMousePointer(kHourglass);
        return;
    }
    Completions()->NewRun();
    testCurrent_.Close();
    restoring_ = true;
    runtime::DTMContext& context = *Context();
    for (const auto& [group, value] :
         {std::pair{output_.point1, savedPoint1_}, {output_.point2, savedPoint2_}}) {
        const auto member = Element(group);
        member->TransientValue = Variant(value);
        context.Parameters().NotifyChanged(member, "");
    }
    MethodPresentation::ShowStepPicture(Controls(), kPanels, 0);
    WriteCustomerPoints();
}

// A write of the points or a warm start that failed, was refused or was not answered (`refused`, told
// why; none when the user has been told already). A restore stays in process with Cancel to try again;
// any other write keeps its step with Next to try again and Cancel to restore.
void Trim_Curr_Out::WriteFailed(const MethodExchange* refused, const platform::Variant& extra)
{
    writing_ = false;
    SetRetryCount(3);
    SetMousePointer(kDefaultPointer);
    runtime::DTMContext& context = *Context();
    if (std::exchange(restoring_, false)) {
        cancelPending_ = false;
        MethodRuntime::ShowMessage(context, "trim_points_not_restored");
        DisableSteps(*StepBar());
        StepBar()->SetCmdCancelEnabled(true);
        return;
    }
    if (refused) refused->ShowRefusal(context, extra);
    if (std::exchange(cancelPending_, false)) return Cancel();
    StepBar()->SetCmdBackEnabled(MethodState() == 2);
    StepBar()->SetCmdNextEnabled(true);
    StepBar()->SetCmdCancelEnabled(true);
}

void Trim_Curr_Out::OnRequestFinished(const std::string& invokeId, const platform::Variant& extra)
{
    if (readPoints_.Owns(invokeId)) {
        PointsRead(extra);
    } else if (testCurrent_.Owns(invokeId)) {
        TestCurrentFinished(extra);
    } else if (customerPoints_.Owns(invokeId)) {
        if (customerPoints_.Refused(extra)) return WriteFailed(&customerPoints_, extra);
        SendWarmStart();
    } else if (warmStart_.Owns(invokeId)) {
        if (warmStart_.Refused(extra)) return WriteFailed(&warmStart_, extra);
        WarmStarted();
    }
}

void Trim_Curr_Out::WarmStarted()
{
    writing_ = false;
    SetRetryCount(3);
    SetMousePointer(kDefaultPointer);
    if (std::exchange(cancelPending_, false)) return Cancel();
    if (std::exchange(restoring_, false)) {
        // The device has its points back: what the trim changed in the data set goes back too.
        RestoreDataSet();
        return ChangeState(0);
    }
    switch (MethodState()) {
        case kPreparing:
            ChangeState(1);
            if (MethodState() == 1) HoldTestCurrent();
            break;
        case 1:
            ChangeState(2);
            HoldTestCurrent();
            break;
        case 2:
            ChangeState(3);
            break;
        default:
            break;
    }
}

}  // namespace tolvane
