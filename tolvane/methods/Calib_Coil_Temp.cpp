/*
 * Runs a wizard that collects a coil temperature and a coil resistance and sends both to the
 * device. Next() acts on the current state, 0 to 5; device traffic is answered later, so the step
 * that follows a read or a write is entered in OnRequestFinished, not where the exchange is
 * started. The values in between live as transient values in the context's parameter collection.
 * kept_ takes the data set before the first read and puts it back after a cancel or a failed
 * start, except for values the device has accepted.
 */
#include "tolvane/methods/Calib_Coil_Temp.h"

#include "platform/core/VbConv.h"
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

constexpr const char* kPage = "Calib_Coil_Temp";
// The temperature, the default temperature and the unit selection all name this element, so the
// three stay tied to one unit.
constexpr const char* kUnitElement = "p42214_32_einheitxtemperatur/p42214_32_einheitxtemperatur";
constexpr int16_t kHourglass = 11;
constexpr int16_t kDefaultPointer = 0;
constexpr uint8_t kKelvin = 35;
constexpr uint8_t kOhm = 37;
constexpr platform::Twips kPanelRowWidth = 5655;

// The table is built on the first call and shared by later pages, so nothing in it may depend on
// one instance. A panel's number is one above its state: Start() reads the list of picStep1 in
// state 0, Next() the list of picStep3 in state 2.
const platform::FormTable& PageForm()
{
    using platform::ControlKind;
    // The lists span the panel like the progress bar, so that their longest choice shows whole.
    const auto list = [](int index, const char* panel, const char* tag) {
        platform::FormRow row = WizardForm::PanelParam(index, panel, 2160, tag,
                                                       {{"ControlType", Variant(3)},
                                                        {"LabelWidth", Variant(int16_t{-40})},
                                                        {"UnitWidth", Variant(int16_t{0})}});
        row.width = kPanelRowWidth;
        return row;
    };
    static const platform::FormTable form = WizardForm::Make(
        {"lblStartCalibration", "lblentercoiltemp", "lbltempcalmode", "lblpleasewait", "lbleditandcontinue",
         "lblStopCalibration"},
        5,
        {list(0, "picStep1", Calib_Coil_Temp::kTemperatureMode),
         WizardForm::PanelParam(
             2, "picStep2", 2160, Calib_Coil_Temp::kTemperature,
             {{"LabelWidth", Variant(int16_t{-45})}, {"UnitWidth", Variant(int16_t{-10})}}),
         list(1, "picStep3", Calib_Coil_Temp::kResistanceMode),
         {ControlKind::ProgressBar, "ProgressBar1", -1, "picStep4", 240, 2160, kPanelRowWidth, 300},
         {ControlKind::TextBox,
          "Text1",
          -1,
          "picStep4",
          240,
          2640,
          1000,
          300,
          {{"Visible", Variant(false)}}}},
        {.width = 7650, .height = 7170, .stepBarTop = 4800, .stepBarWidth = 6855, .panelBackHeight = 4425});
    return form;
}

// The states listed here are the cases of Next(); a new step needs an entry here, a panel in
// PageForm() and a case there.
MethodPageOptions Options()
{
    MethodPageOptions options;
    options.states = {{0, {false, true, false}}, {1, {false, true, true}}, {2, {true, true, true}},
                      {3, {false, false, true}}, {4, {false, true, true}}, {5, {false, true, false}}};
    options.panels = 6;
    return options;
}

// The two states must agree with Next(), which enters state 3 just before it starts the
// measurement and writes from state 4. The result element is the one the stored resistance is
// copied to, so WriteCoilValues() need not know which source was chosen.
DelayedCalibrationSetup ResistanceMeasurement()
{
    DelayedCalibrationSetup setup;
    setup.pageName = kPage;
    setup.startObject = "s1114_12_fsbuerdekal/";
    setup.objectNumber = 1114;
    setup.subNumber = 13;
    setup.resultMember = "p1116_12_kalrueckgabewert";
    setup.countMember = "p1117_12_anzahlkalwerte";
    setup.resultElement = Calib_Coil_Temp::kResistance;
    setup.waitingState = 3;
    setup.resultState = 4;
    return setup;
}

// The member name: the key behind the group's "/".
std::string MemberName(const char* key)
{
    // "group/member" gives "member". Without a "/", find returns npos, npos + 1 wraps to 0 and the
    // whole key comes back.
    const std::string name = key;
    return name.substr(name.find('/') + 1);
}

// A value the user edits, in its own unit.
PageMember Edited(const char* key, const Variant& initial, std::pair<double, double> range,
                  const char* format, uint8_t unit)
{
    return {.name = MemberName(key),
            .initial = initial,
            .controlType = ctltText,
            .range = range,
            .format = format,
            .initUnit = unit,
            .texts = true};
}

std::vector<PageObject> CoilObjects()
{
    // The figures are in kelvin: 293.15 is 20 °C, and the range 233.15 to 473.15 is -40 °C to 200
    // °C.
    PageMember temperature =
        Edited(Calib_Coil_Temp::kTemperature, Variant(293.15), {233.15, 473.15}, "#0.0", kKelvin);
    temperature.unitElement = kUnitElement;
    PageMember resistance = Edited(Calib_Coil_Temp::kResistance, Variant(60), {0.0, 300.0}, "#0.00", kOhm);
    resistance.unit = kOhm;
    const PageMember temperatureUnit{.name = MemberName(Calib_Coil_Temp::kTemperatureUnit),
                                     .valueType = 2,
                                     .initial = Variant(32),
                                     .position = 9,
                                     .controlType = ctltList,
                                     .unitElement = kUnitElement,
                                     .coupled = true};
    // Filled by the default read and then copied to the editable temperature by DefaultRead(); it
    // is not written to the device.
    const PageMember fallback{.name = MemberName(Calib_Coil_Temp::kDefault),
                              .initial = Variant(293.15),
                              .initUnit = kKelvin,
                              .unitElement = kUnitElement};
    return {{.tag = Calib_Coil_Temp::kTemperatureObject,
             .number = 42484,
             .sub = 33,
             .texts = true,
             .members = {temperature, temperatureUnit}},
            {.tag = Calib_Coil_Temp::kDefaultObject,
             .number = 42485,
             .sub = 33,
             .readOnly = true,
             .members = {fallback}},
            {.tag = Calib_Coil_Temp::kResistanceObject, .number = 33159, .sub = 33, .members = {resistance}}};
}

}  // namespace

// The base is constructed first, which is what allows Changes() in the initialisers. calibration_
// receives a page whose later members do not exist yet.
Calib_Coil_Temp::Calib_Coil_Temp()
    : MethodPage(kPage, PageForm(), Options()),
      calibration_(ResistanceMeasurement(), *this),
      kept_(Changes()),
      objects_(CoilObjects())
{
    Move(0, 0, 7650, 7170);
    Changes().Serve(calibration_.Process());
}

bool Calib_Coil_Temp::Init(const std::string& invokeId, const std::string& functionCall,
                           std::shared_ptr<fdt::IDtm> dtm)
{
    // The elements are defined before the base Init runs. With a dtm that is not a DTMMain nothing
    // is defined, and the base alone decides the result. The context is fetched first because dtm
    // is moved away below.
    const auto main = std::dynamic_pointer_cast<DTMMain>(dtm);
    const auto context = main ? main->DTMContext() : nullptr;
    if (context) objects_.Define(*context);
    const bool result = MethodPage::Init(invokeId, functionCall, std::move(dtm));
    // A failed start must not leave the elements defined above in the context.
    if (!result) CleanUpElements();
    return result;
}

void Calib_Coil_Temp::CleanUpElements()
{
    runtime::DTMContext* context = Context();
    if (!context) return;
    calibration_.RemoveElements();
    objects_.Remove(*context);
}

void Calib_Coil_Temp::InitMethod()
{
    runtime::DTMContext& context = *Context();
    for (MethodExchange* exchange : {&writeCoilValues_, &readDefault_, &readCoilTemp_})
        exchange->Init(context);
    calibration_.Init(Dtm()->DTMContext());
}

void Calib_Coil_Temp::ExitMethod()
{
    // A cancel that still waits for answers is settled while the exchanges exist; they are
    // released after it.
    if (runtime::DTMContext* context = Context()) kept_.FinishCancel(*context);
    for (MethodExchange* exchange : {&writeCoilValues_, &readDefault_, &readCoilTemp_}) exchange->Release();
    calibration_.Release();
}

// Back in step 2 only after the temperature was entered.
void Calib_Coil_Temp::ChangeState(int16_t NewState)
{
    // The base may leave the state unchanged, so MethodState() is checked again before the button
    // is touched. On the default path Back would lead from step 2 to step 1, which that path
    // skipped.
    MethodPage::ChangeState(NewState);
    if (NewState == 2 && MethodState() == 2) StepBar()->SetCmdBackEnabled(Mode(kTemperatureMode) == 0);
}

int32_t Calib_Coil_Temp::Mode(const char* key) const
{
    return platform::CLng(Context()->Parameters().Item(key)->GetTransientValue());
}

void Calib_Coil_Temp::CopyValue(const std::string& from, const std::string& to)
{
    runtime::ParameterCollection& parameters = Context()->Parameters();
    const auto target = parameters.Item(to);
    // The value is set before the notification, so whoever is notified already finds the new
    // value.
    target->LetTransientValue(parameters.Item(from)->GetTransientValue());
    parameters.NotifyChanged(target, "");
}

bool Calib_Coil_Temp::Run(MethodExchange& exchange, const std::vector<ExchangeRequest>& requests,
                          ExchangeOptions options)
{
    return exchange.Run(*Context(), requests, options, PageName() + "-cmdNext_Click", Completions());
}

void Calib_Coil_Temp::OnStepButton(int16_t button)
{
    if (button == 0) {
        ChangeState(static_cast<int16_t>(MethodState() - 1));
    } else if (button == 1) {
        Next();
    } else if (button == 2) {
        Cancel();
    }
}

// Nothing is sent to the device. A write under way at Cancel is answered first: the values the
// device has taken stay as it holds them; whatever else the method itself changed goes back.
void Calib_Coil_Temp::Cancel()
{
    // The measurement is stopped before the state goes back to 0. Whether writes are still
    // outstanding is passed on, because the data set can be put back only once their answers are
    // known.
    calibration_.Cancel();
    ChangeState(0);
    SetMousePointer(kDefaultPointer);
    kept_.Cancel(*Context(), Completions()->Outstanding());
}

void Calib_Coil_Temp::Next()
{
    switch (MethodState()) {
        case 0:
            Start();
            break;
        case 1:
            ChangeState(2);
            break;
        case 2:
            // Mode 0 measures, mode 1 takes the stored value and skips state 3. Any other number
            // leaves the wizard in state 2.
            if (Mode(kResistanceMode) == 0) {
                ChangeState(3);
                calibration_.Start();
            } else if (Mode(kResistanceMode) == 1) {
                CopyValue(kStoredResistance, kResistance);
                ChangeState(4);
            }
            break;
        case 3:
            ChangeState(4);
            break;
        case 4:
            WriteCoilValues();
            break;
        case 5:
            ChangeState(0);
            break;
        default:
            break;
    }
}

// The data set is kept before the first read.
void Calib_Coil_Temp::Start()
{
    // An unknown mode returns before the data set is taken or a run is replaced, so such a click
    // changes nothing.
    const int32_t mode = Mode(kTemperatureMode);
    if (mode != 0 && mode != 1) return;
    // The answers of a cancelled run no longer count.
    if (kept_.Cancelling()) Completions()->NewRun();
    // This has to come after NewRun(), and before the read puts device values into the parameters.
    kept_.Take(*Context());
    if (mode == 0)
        ReadCoilTemperature();
    else
        ReadDefaultCoilTemperature();
}

void Calib_Coil_Temp::ReadCoilTemperature()
{
    // The state stays 0 here; OnRequestFinished moves to step 1 when the answer is in.
    Run(readCoilTemp_, {{kTemperatureObject, false}}, {true, false});
}

void Calib_Coil_Temp::ReadDefaultCoilTemperature()
{
    Run(readDefault_, {{kDefaultObject, false}}, {true, false});
}

void Calib_Coil_Temp::WriteCoilValues()
{
    // If the exchange does not start, Next stays usable and the pointer is left alone. Once it
    // runs, Next is disabled so that a second click cannot start the same write again.
    if (!Run(writeCoilValues_, {{kResistanceObject, true}, {kTemperatureObject, true}}, {true, true})) return;
    StepBar()->SetCmdNextEnabled(false);
    SetMousePointer(kHourglass);
}

// An exchange the device refused or did not answer is told and the step stays: Next tries again.
void Calib_Coil_Temp::OnRequestFinished(const std::string& invokeId, const platform::Variant& extra)
{
    MethodExchange* exchange = readCoilTemp_.Owns(invokeId)      ? &readCoilTemp_
                               : readDefault_.Owns(invokeId)     ? &readDefault_
                               : writeCoilValues_.Owns(invokeId) ? &writeCoilValues_
                                                                 : nullptr;
    if (!exchange) return;
    runtime::DTMContext& context = *Context();
    const bool refused = exchange->Refused(extra);
    // Done before the check for a cancel: a write accepted after Cancel must also be exempt from
    // the restore, or the data set would disagree with the device.
    if (exchange == &writeCoilValues_ && !refused)
        kept_.KeepWritten(context, {kResistance, kTemperature, kTemperatureUnit});
    // During a cancel an answer only counts towards the restore and no step changes. The flag is
    // true once nothing is outstanding.
    if (kept_.Cancelling()) return kept_.Answered(context, !Completions()->Outstanding());
    SetMousePointer(kDefaultPointer);
    if (refused) {
        exchange->ShowRefusal(context, extra);
        // WriteCoilValues() disabled Next, so a refused write must enable it again for the retry.
        StepBar()->SetCmdNextEnabled(true);
        // A read of the start step that failed: the method ends where it began.
        if (MethodState() == 0) kept_.Restore(context);
        return;
    }
    if (exchange == &readCoilTemp_)
        ChangeState(1);
    else if (exchange == &readDefault_)
        DefaultRead();
    else
        ChangeState(5);
    if (MethodState() == 0) kept_.Restore(context);  // the method did not start
}

// The default path skips step 1 but holds the running flag all the same, from step 2 on.
void Calib_Coil_Temp::DefaultRead()
{
    // With a default of 293.15 the editable temperature becomes 293.15 and the state goes from 0
    // to 2. If the running flag is not granted, the state stays 0 and the caller's Restore undoes
    // this copy.
    CopyValue(kDefault, kTemperature);
    SetMousePointer(kDefaultPointer);
    // An answer that arrives when the wizard has already left state 0 must not move it back to
    // step 2.
    if (MethodState() != 0 || !SetRunningFlag()) return;
    ChangeState(2);
}

}  // namespace tolvane
