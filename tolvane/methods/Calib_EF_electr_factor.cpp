/*
 * Moves the electrode-factor page through four states: 0 picks a source by mode, 1 waits for the
 * measurement, 2 offers the factor for saving and 3 follows an accepted write. Device exchanges
 * run asynchronously: a step starts a numbered request list, and OnListFinished hands its
 * completion to the handler that takes the next step. A measurement is a chain of reading the
 * actual conductivity, copying it into a writable object, writing that and then starting the
 * delayed calibration. The handlers share the device elements, the kept data set and the running
 * flag, so values have to be kept before a step changes them.
 */
#include "tolvane/methods/Calib_EF_electr_factor.h"

#include <utility>

#include "platform/core/VbConv.h"
#include "runtime/DTMContext.h"
#include "tolvane/methods/CalibrationWizardForm.h"
#include "tolvane/methods/MethodPresentation.h"

namespace tolvane {
namespace {

using platform::Variant;

constexpr const char* kPage = "Calib_EF_electr_factor";
constexpr const char* kMode = "EF_Calib_Mode";
constexpr const char* kFactorObject = "p33145_32_elektrodenfaktor/";
constexpr const char* kFactoryObject = "p33145_37_elektrodenfaktor_factory/";
constexpr const char* kFactory = "p33145_37_elektrodenfaktor_factory/p33145_37_elektrodenfaktor_factory";
constexpr const char* kActualObject = "p1105_32_aktuelle_leitfaehigkeit/";
constexpr const char* kActual = "p1105_32_aktuelle_leitfaehigkeit/p1105_32_aktuelle_leitfaehigkeit";
constexpr const char* kGivenObject = "p1105_04_aktuelle_leitfaehigkeit/";
constexpr const char* kGiven = "p1105_04_aktuelle_leitfaehigkeit/p1105_04_aktuelle_leitfaehigkeit";
constexpr const char* kLengthUnit = "Length_Unit";
constexpr uint8_t kMetres = 45;

// The enumerators are indexes into the request lists the base creates, and kListCount (5 here)
// tells it how many. A new exchange goes before kListCount and needs its own case in
// OnListFinished, whose default drops the completion.
enum List { kReadActual, kWriteActual, kReadFactory, kReadFactor, kSaveFactor, kListCount };

// The table is built on the first call and lives until the program ends, so the reference passed
// to the base does not dangle. The factor appears twice on the same element: locked in picStep1
// and without that lock in picStep3.
const platform::FormTable& ElectrodeFactorForm()
{
    static const platform::FormTable form = CalibrationWizardForm(
        {.parameters = {
             WizardParameter("ctlParameter1", 0, "picStep1", 2160, 3855, kMode,
                             {{"ControlType", Variant(3)},
                              {"LabelText", Variant("CAL_MODE")},
                              {"LabelWidth", Variant(-40)},
                              {"UnitWidth", Variant(0)}}),
             WizardParameter("ctlParameter", 22, "picStep1", 2520, 3855, Calib_EF_electr_factor::kFactor,
                             {{"Locked", Variant(true)},
                              {"LabelText", Variant("EF ELECTR FACT")},
                              {"LabelWidth", Variant(-40)},
                              {"UnitWidth", Variant(-15)},
                              {"ValueUpperCase", Variant(true)},
                              {"ValueFormat", Variant("0.0##")}}),
             WizardParameter("ctlParameter1", 2, "picStep3", 1320, 4695, Calib_EF_electr_factor::kFactor,
                             {{"LabelText", Variant("EF ELECTR FACT")}, {"LabelWidth", Variant(-35)}})}});
    return form;
}

MethodPageOptions Options()
{
    MethodPageOptions options;
    // The middle flag is false for state 1 alone, the one state of the four without a case in
    // Next; a new state needs an entry in both places.
    options.states = {{0, {false, true, false}},
                      {1, {false, false, true}},
                      {2, {false, true, true}},
                      {3, {false, true, false}}};
    return options;
}

// The device's factor and the factory factor share start value, range (0.0001 to 0.03) and unit
// element. FactoryFactorRead relies on this, as it copies the bare value across without converting
// it.
PageMember Factor(const char* name, int controlType, const char* format)
{
    return {.name = name,
            .initial = Variant(0.003),
            .controlType = controlType,
            .range = std::pair{0.0001, 0.03},
            .format = format,
            .initUnit = kMetres,
            .texts = true,
            .unitElement = kLengthUnit};
}

// The base defines these objects in Init and removes them in its clean-up. The writable
// conductivity object is kept apart because it is defined just for its write.
std::vector<PageObject> FactorObjects()
{
    return {
        {kFactorObject, 33145, 33, false, true, {Factor("p33145_32_elektrodenfaktor", 1, "#0.00000")}},
        {kFactoryObject, 33145, 37, false, true, {Factor("p33145_37_elektrodenfaktor_factory", 0, "#0.00")}},
        {kActualObject,
         1105,
         33,
         true,
         false,
         {{.name = "p1105_32_aktuelle_leitfaehigkeit",
           .initial = Variant(0.04),
           .write = false,
           .range = std::pair{0.0001, 0.9999}}}}};
}

// The conductivity the measurement starts from. The device takes it only in a writable object.
std::vector<PageObject> ConductivityObject()
{
    // The member starts at 1; ConductivityRead copies the conductivity just read over it before it
    // requests the write.
    return {{kGivenObject,
             1105,
             5,
             false,
             true,
             {{.name = "p1105_04_aktuelle_leitfaehigkeit", .initial = Variant(int16_t{1}), .read = false}}}};
}

// The result element is kFactor, the same element the edit step shows and SaveFactor writes, so a
// measured factor and a typed one are saved in the same way.
DelayedCalibrationSetup Measurement()
{
    DelayedCalibrationSetup setup;
    setup.pageName = kPage;
    setup.startObject = "s1105_12_leitfaehigkeitkal/";
    setup.objectNumber = 1105;
    setup.subNumber = 13;
    setup.resultMember = "p1116_12_kalrueckgabewert";
    setup.countMember = "p1117_12_anzahlkalwerte";
    setup.resultElement = Calib_EF_electr_factor::kFactor;
    setup.unitElement = kLengthUnit;
    return setup;
}

MethodRequest Read(const char* label, const char* group)
{
    return {.label = label, .group = group};
}

}  // namespace

Calib_EF_electr_factor::Calib_EF_electr_factor()
    : CalibrationWizard(kPage, ElectrodeFactorForm(), Options(), FactorObjects(), kListCount),
      calibration_(Measurement(), *this),
      conductivityObject_(ConductivityObject())
{
    Move(0, 0, 6975, 6000);
    Changes().Serve(calibration_.Process());
}

Calib_EF_electr_factor::~Calib_EF_electr_factor() = default;

std::shared_ptr<Calib_EF_electr_factor> Calib_EF_electr_factor::Make()
{
    return std::make_shared<Calib_EF_electr_factor>();
}

// The base calls this after it has created the request lists, so the first read can start here. It
// is a plain read: if it fails, no message comes from OnListFinished.
void Calib_EF_electr_factor::InitWizard()
{
    calibration_.Init(SharedContext());
    ReadFactor();
}

void Calib_EF_electr_factor::ExitWizard()
{
    calibration_.Release();
}

void Calib_EF_electr_factor::CleanUpWizard()
{
    RemoveDelayedCalibrationElements();
}

void Calib_EF_electr_factor::OnStepButton(int16_t button)
{
    if (button == 1) Next();
    if (button == 2) Cancel();
}

// The mode counts in state 0 alone. A mode outside 0 to 2 returns before the running flag is
// claimed or a value changes.
void Calib_EF_electr_factor::Next()
{
    switch (MethodState()) {
        case 0:
            switch (platform::CLng(Value(kMode))) {
                case 0:
                    return StartMeasurement();
                case 1:
                    return StartFromFactoryValue();
                case 2:
                    return StartManualEntry();
                default:
                    return;
            }
        case 2:
            return SaveFactor();
        case 3:
            ChangeState(0);
            return;
        default:
            return;
    }
}

// The measurement waits in state 1 from the first request on, with the running flag claimed.
void Calib_EF_electr_factor::StartMeasurement()
{
    ChangeState(1);
    // The state change may not take effect. In that case nothing has been kept or requested yet,
    // so leaving here needs no clean-up.
    if (MethodState() != 1) return;
    KeepDataSet();
    if (!Request(kReadActual, Read("-cmdReadActualConductivity", kActualObject))) MeasurementFailed(nullptr);
}

// The buttons wait for the factory value: a second Next would start the method a second time.
void Calib_EF_electr_factor::StartFromFactoryValue()
{
    if (!SetRunningFlag()) return;
    KeepDataSet();
    // The page has not left state 0, so giving the flag back is enough when the read does not
    // start. State 2 follows later, from FactoryFactorRead.
    if (!Request(kReadFactory, Read("-cmdRead_EF_default", kFactoryObject))) return ResetRunningFlag();
    MethodPresentation::SetStepButtons(Controls(), false, false, false);
}

// Needs no exchange: editing starts from the value kFactor already holds, as last read or changed.
void Calib_EF_electr_factor::StartManualEntry()
{
    if (!SetRunningFlag()) return;
    KeepDataSet();
    ChangeState(2);
}

// The 3 must match the last step OnListFinished passes to WriteFinished for kSaveFactor; with a
// different number the answer would be ignored and the page would stay in this step.
void Calib_EF_electr_factor::SaveFactor()
{
    WriteAndShowLastStep(kSaveFactor,
                         {.label = "-cmdSaveCalibrationValue", .group = kFactorObject, .write = true}, 3);
}

// The factor is never written before the last step: what the method itself changed goes back (the
// conductivity the device has taken is held by no element any more; an edit made elsewhere stays),
// then the device's factor is read again.
void Calib_EF_electr_factor::Cancel()
{
    ChangeState(0);
    // An answer still under way could otherwise carry the chain on, for example
    // ConductivityWritten starting the calibration after the user has left it.
    DropPendingRequests();
    calibration_.Cancel();
    RemoveDelayedCalibrationElements();
    RestoreDataSet();
    // This read must follow DropPendingRequests, which would drop its completion as well.
    ReadFactor(true);
}

void Calib_EF_electr_factor::ReadFactor(bool readBack)
{
    const bool started = Request(kReadFactor, Read("-cmdRead_EF", kFactorObject));
    // Set just for a read-back that has started. A plain read sets it to false, so its failure
    // stays silent.
    readBack_ = readBack && started;
}

std::vector<std::string> Calib_EF_electr_factor::WrittenObjects() const
{
    return {kFactorObject};
}

void Calib_EF_electr_factor::OnListFinished(int list, const Variant& extra)
{
    switch (list) {
        case kReadActual:
            return ConductivityRead(extra);
        case kWriteActual:
            return ConductivityWritten(extra);
        case kReadFactory:
            return FactoryFactorRead(extra);
        case kSaveFactor:
            return WriteFinished(extra, kFactor, 3);
        case kReadFactor:
            // The flag is taken first, so it is cleared on success too; with the operands swapped,
            // a successful read would leave it set.
            if (std::exchange(readBack_, false) && !Exchanged(extra, kFactor))
                Message("method_value_not_read_back");
            return;
        default:
            return;
    }
}

void Calib_EF_electr_factor::ConductivityRead(const Variant& extra)
{
    if (!Exchanged(extra, kActual)) return MeasurementFailed("error_during_communication");
    // The object must exist before Copy, which returns silently when its target is not found.
    if (runtime::DTMContext* context = Context()) conductivityObject_.Define(*context);
    Copy(kActual, kGiven);
    if (!Request(kWriteActual,
                 {.label = "-cmdWriteActualConductivity", .group = kGivenObject, .write = true}))
        MeasurementFailed(nullptr);
}

void Calib_EF_electr_factor::ConductivityWritten(const Variant& extra)
{
    // The result is taken before the object is removed: Exchanged looks the element up, and once
    // it is gone even a good write would count as failed.
    const bool written = Exchanged(extra, kGiven);
    if (runtime::DTMContext* context = Context()) conductivityObject_.Remove(*context);
    if (!written) return MeasurementFailed("error_during_communication");
    if (!calibration_.Start()) MeasurementFailed(nullptr);
}

void Calib_EF_electr_factor::FactoryFactorRead(const Variant& extra)
{
    if (!Exchanged(extra, kFactory)) {
        Message("error_during_communication");
        // StartFromFactoryValue claimed the flag while staying in state 0 and switched the step
        // buttons off, so both are undone here before the kept values go back.
        ResetRunningFlag();
        ChangeState(0);  // the start step's buttons back
        RestoreDataSet();
        return;
    }
    // This fills the element alone; the device gets the value when SaveFactor runs from state 2.
    Copy(kFactory, kFactor);
    ChangeState(2);
}

// Shared way out for the steps of the measurement chain that fail here. A null key shows no
// message but still removes the elements and returns to state 0.
void Calib_EF_electr_factor::MeasurementFailed(const char* messageKey)
{
    if (messageKey) Message(messageKey);
    RemoveDelayedCalibrationElements();
    SetMousePointer(0);
    ChangeState(0);
}

// Runs on cancel, on failure and at clean-up, whatever the chain has reached. The conductivity
// object may not be defined yet, or may already have been removed by ConductivityWritten.
void Calib_EF_electr_factor::RemoveDelayedCalibrationElements()
{
    calibration_.RemoveElements();
    if (runtime::DTMContext* context = Context()) conductivityObject_.Remove(*context);
}

}  // namespace tolvane
