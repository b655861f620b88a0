/*
 * Calibrates one current output at two points, with one class serving three outputs that differ in
 * their object numbers. Next starts by reading point 1; its answer enters step 1 and starts a loop
 * that reads the binary, copies it to the calibration function, writes that and reads again. Next
 * then writes the current, and the accepted write leads to point 2 and finally to step 3. The loop
 * has no timer: each answer in OnRequestFinished starts the next exchange, and stopCalFunction_ is
 * the request to end it.
 */
#include "tolvane/methods/Calib_Curr_out.h"

#include "platform/core/Variant.h"
#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/methods/MethodCompletions.h"
#include "tolvane/methods/MethodRuntime.h"
#include "tolvane/methods/WizardForm.h"
#include "tolvane/widgets/ctlVelProgBar.h"

namespace tolvane {
namespace {

using platform::Variant;

constexpr const char* kCurrentUnit = "Current_Unit";
constexpr uint8_t kAmperes = 180;
constexpr int16_t kHourglass = 11;
constexpr int16_t kDefaultPointer = 0;
// The values index kRoleDefs and are the role numbers that Member() and Group() take, so the
// table's rows must keep this order.
enum Role { kPoint1, kPoint2, kBinary1, kBinary2, kFunction, kRoles };
// Object creation order: point-1 current, point-1 binary, calibration function, point-2 current, point-2
// binary.
constexpr int kDefinitionOrder[] = {kPoint1, kBinary1, kFunction, kPoint2, kBinary2};

struct RoleDef {
    int numberOffset;
    const char* suffix;
    uint8_t sub;
};
constexpr RoleDef kRoleDefs[kRoles] = {{0, "_28_calibration_point_1_current", 29},
                                       {1, "_28_calibration_point_2_current", 29},
                                       {2, "_28_calibration_point_1_binary", 29},
                                       {3, "_28_calibration_point_2_binary", 29},
                                       {4, "_4_cal_function", 5}};

std::string ObjectTag(const CurrentOutputObjects& output, int role)
{
    // For output A, role kPoint2 gives 23557 + 1 and so "p23558_28_calibration_point_2_current";
    // kFunction gives "p23561_4_cal_function".
    return "p" + std::to_string(output.firstObject + kRoleDefs[role].numberOffset) + kRoleDefs[role].suffix;
}

const platform::FormTable& PageForm(const CurrentOutputObjects& output)
{
    const auto param = [&](int index, const char* panel, int role) {
        return WizardForm::PanelParam(index, panel, 2160,
                                      ObjectTag(output, role) + "/" + ObjectTag(output, role),
                                      {{"ValueUpperCase", Variant(true)},
                                       {"LabelWidth", Variant(int16_t{-55})},
                                       {"UnitWidth", Variant(int16_t{30})}});
    };
    // One form per page name, built on first use, since the parameter tags differ between the
    // outputs. The returned reference stays valid when another output is added, because a std::map
    // does not move its entries.
    static std::map<std::string, platform::FormTable> forms;
    auto [it, added] = forms.try_emplace(output.page);
    if (added)
        it->second = WizardForm::Make(
            {"lblStartCalibration", "lblcalibrate4mA", "lblcalibrate20mA", "lblStopCalibration"}, 3,
            {param(0, "picStep2", kPoint1), param(1, "picStep3", kPoint2)});
    return it->second;
}

MethodPageOptions Options()
{
    MethodPageOptions options;
    options.states = {{0, {false, true, false}},
                      {1, {false, true, true}},
                      {2, {true, true, true}},
                      {3, {false, true, false}}};
    options.panels = 4;
    return options;
}

// The currents follow the current unit; the binaries and the calibration function are plain numbers.
std::vector<PageObject> CalibrationObjects(const CurrentOutputObjects& output)
{
    std::vector<PageObject> objects;
    for (int role : kDefinitionOrder) {
        const bool current = role == kPoint1 || role == kPoint2;
        PageMember member{
            .name = ObjectTag(output, role), .valueType = 3, .initial = Variant(0), .userLevel = 0};
        if (current) {
            member.valueType = 8;
            // In amperes: 0.004 is the 4 mA point and 0.02 the 20 mA point.
            member.initial = Variant(role == kPoint1 ? 0.004 : 0.02);
            member.controlType = ctltText;
            member.initUnit = kAmperes;
            member.texts = true;
            member.unitElement = kCurrentUnit;
        }
        // The object and its one member share a name, so the full key is the tag, "/" and the tag
        // again, as Member() builds it.
        objects.push_back({.tag = ObjectTag(output, role) + "/",
                           .number = output.firstObject + kRoleDefs[role].numberOffset,
                           .sub = kRoleDefs[role].sub,
                           .texts = true,
                           .members = {std::move(member)}});
    }
    return objects;
}

}  // namespace

// Each output uses five consecutive numbers from the last value on; the three blocks start 256
// apart.
const CurrentOutputObjects Calib_Curr_out::kOutputA{"Calib_Curr_out_A", "Tolvane.Calib_Curr_out_A",
                                                    "{3B5C0E61-7A2D-4F18-9E40-51C6A2D8B701}", 23557};
const CurrentOutputObjects Calib_Curr_out::kOutputB{"Calib_Curr_out_B", "Tolvane.Calib_Curr_out_B",
                                                    "{3B5C0E61-7A2D-4F18-9E40-51C6A2D8B702}", 23813};
const CurrentOutputObjects Calib_Curr_out::kOutputC{"Calib_Curr_out_C", "Tolvane.Calib_Curr_out_C",
                                                    "{3B5C0E61-7A2D-4F18-9E40-51C6A2D8B703}", 24069};

// The base is initialised from the parameter because output_ is not bound yet at that point. Only
// a reference is kept, so the description must outlive the page.
Calib_Curr_out::Calib_Curr_out(const CurrentOutputObjects& output)
    : MethodPage(output.page, PageForm(output), Options()),
      output_(output),
      kept_(Changes()),
      objects_(CalibrationObjects(output))
{
    Move(0, 0, 6990, 5685);
}

std::string Calib_Curr_out::Group(int role) const
{
    return ObjectTag(output_, role) + "/";
}

std::string Calib_Curr_out::Member(int role) const
{
    return Group(role) + ObjectTag(output_, role);
}

// The elements exist before the parameter controls are bound to them.
bool Calib_Curr_out::Init(const std::string& invokeId, const std::string& functionCall,
                          std::shared_ptr<fdt::IDtm> dtm)
{
    const auto main = std::dynamic_pointer_cast<DTMMain>(dtm);
    const auto context = main ? main->DTMContext() : nullptr;
    if (context) objects_.Define(*context);
    const bool result = MethodPage::Init(invokeId, functionCall, std::move(dtm));
    // The elements were defined before the base Init, so a failure has to take them out again.
    if (!result) CleanUpElements();
    return result;
}

void Calib_Curr_out::CleanUpElements()
{
    if (runtime::DTMContext* context = Context()) objects_.Remove(*context);
}

void Calib_Curr_out::InitMethod()
{
    runtime::DTMContext& context = *Context();
    for (MethodExchange* exchange : {&readCurrent_, &writeCurrent_, &readBinary_, &calFunction_})
        exchange->Init(context);
}

void Calib_Curr_out::ExitMethod()
{
    // Settles a cancel that still waits for answers before the exchanges are released.
    if (runtime::DTMContext* context = Context()) kept_.FinishCancel(*context);
    for (MethodExchange* exchange : {&readCurrent_, &writeCurrent_, &readBinary_, &calFunction_})
        exchange->Release();
}

int Calib_Curr_out::StepPoint() const
{
    // State 1 gives 0, state 2 gives 1, and states 0 and 3 give -1; callers must rule out -1
    // before using it as an index.
    return MethodState() == 1 ? 0 : MethodState() == 2 ? 1 : -1;
}

void Calib_Curr_out::OnStepButton(int16_t button)
{
    const int16_t step = MethodState();
    if (button == 0) {
        if (step > 0) ChangeState(static_cast<int16_t>(step - 1));
    } else if (button == 1) {
        // Steps 3 and 0 are handled first because StepPoint() is -1 there and would index far
        // outside pointRead_.
        if (step == 3) {
            ChangeState(0);
        } else if (step == 0) {
            // The answers of a cancelled run no longer count.
            if (kept_.Cancelling()) Completions()->NewRun();
            stopCalFunction_ = false;
            // Without this reset, a point read in an earlier run would count as read, and Next
            // would write it without asking the device.
            pointRead_ = {};
            kept_.Take(*Context());
            ReadCalibrationCurrent();
        } else if (!pointRead_[static_cast<size_t>(StepPoint())]) {
            ReadCalibrationCurrent();  // the read that failed, tried again
        } else {
            // Set before the write, so that the loop ends at its next binary answer instead of
            // writing the calibration function again.
            stopCalFunction_ = true;
            WriteCalibrationCurrent();
        }
    } else if (button == 2) {
        Cancel();
    }
}

// Nothing is sent to the device. The exchanges under way end without effect on the wizard, which
// stays at its start; once their answers are in, what the method itself changed goes back, but for
// what the device has taken (an edit made elsewhere stays).
void Calib_Curr_out::Cancel()
{
    ChangeState(0);
    stopCalFunction_ = true;
    SetMousePointer(kDefaultPointer);
    kept_.Cancel(*Context(), Completions()->Outstanding());
}

void Calib_Curr_out::CancelledAnswer(const std::string& invokeId, const platform::Variant& extra)
{
    // The state is already 0 here, so the point comes from writing_ and not from the step.
    // Accepted writes are exempted before Answered(), which may put the data set back. Reads need
    // no exemption.
    if (writeCurrent_.Owns(invokeId) && !writeCurrent_.Refused(extra)) {
        KeepWritten(writing_);
    } else if (calFunction_.Owns(invokeId) && !calFunction_.Refused(extra)) {
        KeepWritten(kFunction);
    }
    kept_.Answered(*Context(), !Completions()->Outstanding());
}

void Calib_Curr_out::KeepWritten(int role)
{
    kept_.KeepWritten(*Context(), {Member(role)});
}

bool Calib_Curr_out::Run(MethodExchange& exchange, int role, bool write, ExchangeOptions options)
{
    return exchange.Run(*Context(), {{Group(role), write}}, options, PageName() + "-cmdNext_Click",
                        Completions());
}

bool Calib_Curr_out::ReadCalibrationCurrent()
{
    // State 0 reads point 1. The other callers want point 2: CurrentWritten() while still in state
    // 1, and the retry in state 2.
    if (!Run(readCurrent_, MethodState() == 0 ? kPoint1 : kPoint2, false, {true, true})) return false;
    StepBar()->SetCmdNextEnabled(false);
    SetMousePointer(kHourglass);
    return true;
}

void Calib_Curr_out::WriteCalibrationCurrent()
{
    SetRetryCount(0);
    // Remembered for the answer, because Cancel can set the state to 0 before it arrives.
    writing_ = MethodState() == 1 ? kPoint1 : kPoint2;
    // No answer will follow a write that did not start, so the retry count is put back here.
    if (!Run(writeCurrent_, writing_, true, {true, true})) return SetRetryCount(3);
    StepBar()->SetCmdNextEnabled(false);
    StepBar()->SetCmdBackEnabled(false);
    SetMousePointer(kHourglass);
}

void Calib_Curr_out::ReadCalibrationBinary()
{
    // The point is chosen anew in each round, so after a step change the loop goes on with the
    // binary of the new point.
    Run(readBinary_, MethodState() == 1 ? kBinary1 : kBinary2, false, {true, false});
}

void Calib_Curr_out::WriteCalFunction()
{
    Run(calFunction_, kFunction, true, {true, false});
}

std::vector<std::string> Calib_Curr_out::WrittenObjects() const
{
    // The binaries are missing because they are only read.
    return {Group(kPoint1), Group(kPoint2), Group(kFunction)};
}

void Calib_Curr_out::OnRequestFinished(const std::string& invokeId, const platform::Variant& extra)
{
    // Must come first: after a cancel no answer may move the wizard or start another exchange.
    if (kept_.Cancelling()) return CancelledAnswer(invokeId, extra);
    if (readCurrent_.Owns(invokeId)) {
        if (readCurrent_.Refused(extra)) return Refused(MethodState(), readCurrent_, extra);
        CurrentRead();
    } else if (writeCurrent_.Owns(invokeId)) {
        SetRetryCount(3);
        if (writeCurrent_.Refused(extra)) return Refused(MethodState(), writeCurrent_, extra);
        KeepWritten(writing_);
        CurrentWritten();
    } else if (readBinary_.Owns(invokeId)) {
        if (readBinary_.Refused(extra)) return KeepAliveRefused(readBinary_, extra);
        // An accepted answer goes on to the next half of the loop: BinaryRead() writes the
        // function, and the function's answer reads the binary again. In states 0 and 3 a function
        // answer is not followed up, which ends the loop.
        BinaryRead();
    } else if (calFunction_.Owns(invokeId) && StepPoint() >= 0) {
        if (calFunction_.Refused(extra)) return KeepAliveRefused(calFunction_, extra);
        KeepWritten(kFunction);
        ReadCalibrationBinary();
    }
}

// The keep-alive ends at its first refusal; one that was to end anyway (a write under way) ends quietly.
void Calib_Curr_out::KeepAliveRefused(const MethodExchange& exchange, const platform::Variant& extra)
{
    // Reads and clears the flag in one step, so an end that was asked for shows no error.
    if (std::exchange(stopCalFunction_, false)) return;
    Refused(MethodState(), exchange, extra);
}

// The step's buttons come back so the user can try again, step back or cancel; nothing more is sent.
void Calib_Curr_out::Refused(int16_t step, const MethodExchange& exchange, const platform::Variant& extra)
{
    stopCalFunction_ = false;
    SetMousePointer(kDefaultPointer);
    // A start read that failed: the method ends where it began.
    if (step == 0) kept_.Restore(*Context());
    exchange.ShowRefusal(*Context(), extra);
    StepBar()->SetCmdNextEnabled(true);
    // Back is offered in step 2 alone; step 1 has no earlier point to return to.
    StepBar()->SetCmdBackEnabled(step == 2);
}

void Calib_Curr_out::CurrentRead()
{
    if (MethodState() == 0) {
        ChangeState(1);
        // The base can leave the state at 0. StepPoint() is then -1, so no point is marked as read
        // and the loop below does not start.
        if (MethodState() == 0) kept_.Restore(*Context());  // the method did not start
    }
    // From here on, Next writes this point instead of repeating its read.
    if (const int point = StepPoint(); point >= 0) pointRead_[static_cast<size_t>(point)] = true;
    StepBar()->SetCmdBackEnabled(MethodState() == 2);
    StepBar()->SetCmdNextEnabled(true);
    SetMousePointer(kDefaultPointer);
    if (StepPoint() >= 0) ReadCalibrationBinary();
}

// Step 2 shows at once, but its Next and Back wait for point 2's read: Next writes what it read.
void Calib_Curr_out::CurrentWritten()
{
    const int16_t step = MethodState();
    // After point 1 the next read is started before the step changes; after point 2 there is
    // nothing to read and the state just goes from 2 to 3. If the read cannot start, step 2 still
    // opens with its usual buttons, and Next repeats the read as long as point 2 has not been
    // read.
    const bool reading = step == 1 && ReadCalibrationCurrent();
    ChangeState(static_cast<int16_t>(step + 1));
    if (!reading) return;
    StepBar()->SetCmdNextEnabled(false);
    StepBar()->SetCmdBackEnabled(false);
}

void Calib_Curr_out::BinaryRead()
{
    runtime::DTMContext& context = *Context();
    if (const int point = StepPoint(); point >= 0) {
        const auto binary = context.Parameters().Item(Member(point == 0 ? kBinary1 : kBinary2));
        // The binary just read becomes the value the next function write sends: an answer of 1000
        // is written back as 1000. Only the transient value changes.
        context.Parameters().Item(Member(kFunction))->LetTransientValue(binary->GetTransientValue());
    }
    SetMousePointer(kDefaultPointer);
    // The regular end of the loop. Clearing the flag lets CurrentRead() start a new loop for the
    // next point.
    if (std::exchange(stopCalFunction_, false)) return;
    WriteCalFunction();
}

}  // namespace tolvane
