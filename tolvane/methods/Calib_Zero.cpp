/*
 * Takes a zero point from a delayed calibration, from 0 or from the device, and writes it once the
 * user confirms. Next and Cancel drive states 0 (choice), 1 (measuring), 2 (editing) and 3
 * (written), while completed exchanges come back through OnListFinished. The three sources work on
 * the same zero-point element, whose value stays in the page's data until WriteZeroPoint sends it.
 * The data set is kept before a source changes the element, so that Cancel can put it back.
 */
#include "tolvane/methods/Calib_Zero.h"

#include <utility>

#include "platform/core/VbConv.h"
#include "runtime/DTMContext.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/methods/CalibrationWizardForm.h"

namespace tolvane {
namespace {

using platform::Variant;

constexpr const char* kPage = "Calib_Zero";
constexpr const char* kMode = "Zero_Calib_Mode";
constexpr const char* kVelocityUnit = "p42202_32_einheitxgeschwindigkeit/p42202_32_einheitxgeschwindigkeit";
constexpr uint8_t kMetresPerSecond = 21;

// Indexes of the base's request lists; kListCount must stay last, as it is the number of lists
// created.
enum List { kWrite, kRead, kListCount };

// The width 7125 and height 6045 occur again in the constructor's Move call; change them together.
const platform::FormTable& ZeroPointForm()
{
    static const platform::FormTable form = CalibrationWizardForm(
        {.width = 7125,
         .height = 6045,
         .startLabelHeight = 2055,
         .stepBarTop = 4680,
         .stepBarWidth = 6375,
         .helpLeft = 2280,
         .parameters = {
             WizardParameter(
                 "ctlParameter1", 0, "picStep1", 2400, 3615, kMode,
                 {{"ControlType", Variant(3)}, {"LabelWidth", Variant(-40)}, {"UnitWidth", Variant(0)}}),
             WizardParameter(
                 "ctlParameter1", 1, "picStep1", 2760, 3615, Calib_Zero::kZeroPoint,
                 {{"Locked", Variant(true)}, {"LabelWidth", Variant(-40)}, {"UnitWidth", Variant(-15)}}),
             WizardParameter("ctlParameter1", 2, "picStep3", 1320, 4695, Calib_Zero::kZeroPoint,
                             {{"LabelWidth", Variant(-35)}})}});
    return form;
}

MethodPageOptions Options()
{
    MethodPageOptions options;
    options.states = {{0, {false, true, false}},
                      {1, {false, false, true}},
                      {2, {false, true, true}},
                      {3, {false, true, false}}};
    return options;
}

}  // namespace

// Holds the zero point and its velocity unit in one object. Both start from kMetresPerSecond, the
// value through initUnit and the unit member through its initial value, so the two agree before
// the first read.
std::vector<PageObject> Calib_Zero::ZeroPointObject()
{
    return {{Calib_Zero::kZeroObject,
             42401,
             33,
             false,
             true,
             {{.name = "p33131_32_externer_nullpunktgk",
               .initial = Variant(int16_t{0}),
               .controlType = 1,
               .range = std::pair{-1.0, 1.0},
               .format = "#0.00000",
               .initUnit = kMetresPerSecond,
               .texts = true,
               .unitElement = kVelocityUnit},
              {.name = "p42202_32_einheitxgeschwindigkeit",
               .valueType = 2,
               .initial = Variant(int16_t{kMetresPerSecond}),
               .position = 9,
               .controlType = 3,
               .unitElement = kVelocityUnit,
               .coupled = true}}}};
}

namespace {

// Unlike the electrode-factor set-up, this one names a fixed result unit and switches
// resultMemberFollowsUnit off, although the unit element itself can be changed.
DelayedCalibrationSetup Measurement()
{
    DelayedCalibrationSetup setup;
    setup.pageName = kPage;
    setup.startObject = "s1102_12_externer_nullpunkt_1/";
    setup.objectNumber = 1102;
    setup.subNumber = 13;
    setup.resultMember = "p1116_12_kalrueckgabewert";
    setup.countMember = "p1117_12_anzahlkalwerte";
    setup.record = "ZERO_CAL_DELAYED/";
    setup.resultElement = Calib_Zero::kZeroPoint;
    setup.unitElement = kVelocityUnit;
    setup.resultUnit = kMetresPerSecond;
    setup.resultMemberFollowsUnit = false;
    return setup;
}

}  // namespace

Calib_Zero::Calib_Zero()
    : CalibrationWizard(kPage, ZeroPointForm(), Options(), ZeroPointObject(), kListCount),
      calibration_(Measurement(), *this)
{
    Move(0, 0, 7125, 6045);
    Changes().Serve(calibration_.Process());
}

Calib_Zero::~Calib_Zero() = default;

std::shared_ptr<Calib_Zero> Calib_Zero::Make()
{
    return std::make_shared<Calib_Zero>();
}

// The first read is a plain one, so a failure here is not reported by OnListFinished.
void Calib_Zero::InitWizard()
{
    calibration_.Init(SharedContext());
    ReadZeroPoint();
}

void Calib_Zero::ExitWizard()
{
    calibration_.Release();
}

void Calib_Zero::CleanUpWizard()
{
    calibration_.RemoveElements();
}

void Calib_Zero::OnStepButton(int16_t button)
{
    if (button == 1) Next();
    if (button == 2) Cancel();
}

// Modes 0, 1 and 2 measure, reset and edit the stored value; another mode leaves state 0
// untouched. State 1 has no case, so Next does nothing during a measurement.
void Calib_Zero::Next()
{
    switch (MethodState()) {
        case 0:
            switch (platform::CLng(Value(kMode))) {
                case 0:
                    return StartMeasurement();
                case 1:
                    return ResetZeroPoint();
                case 2:
                    return EditStoredZeroPoint();
                default:
                    return;
            }
        case 2:
            return WriteZeroPoint();
        case 3:
            ChangeState(0);
            return;
        default:
            return;
    }
}

// The measurement waits in state 1 from its start on, with the running flag claimed.
void Calib_Zero::StartMeasurement()
{
    ChangeState(1);
    // If the page did not reach state 1, it leaves before a data set is kept or the device is
    // asked to measure.
    if (MethodState() != 1) return;
    KeepDataSet();
    if (!calibration_.Start()) ChangeState(0);
}

// Sets 0 in the page's data alone and opens the edit step; the device keeps its old zero point
// until WriteZeroPoint. The change is announced by hand because the value is set directly on the
// element.
void Calib_Zero::ResetZeroPoint()
{
    if (!SetRunningFlag()) return;
    KeepDataSet();
    if (runtime::DTMContext* context = Context()) {
        if (const auto zero = context->Parameters().Find(kZeroPoint)) {
            zero->LetTransientValue(Variant(int16_t{0}));
            context->Parameters().NotifyChanged(zero, "");
        }
    }
    ChangeState(2);
}

void Calib_Zero::EditStoredZeroPoint()
{
    if (!SetRunningFlag()) return;
    KeepDataSet();
    // The edit step opens without waiting for this read, so the stored value may arrive while
    // state 2 already shows. As a read-back, its failure is reported.
    ReadZeroPoint(true);
    ChangeState(2);
}

void Calib_Zero::WriteZeroPoint()
{
    // The 3 must equal the last step given to WriteFinished in OnListFinished, or the answer is
    // ignored.
    WriteAndShowLastStep(kWrite, {.label = "-cmdNext_Click", .group = kZeroObject, .write = true}, 3);
}

// Nothing has been written: what the method itself changed goes back (an edit made elsewhere
// meanwhile stays), then the device's stored zero point is read again.
void Calib_Zero::Cancel()
{
    ChangeState(0);
    DropPendingRequests();
    calibration_.Cancel();
    RestoreDataSet();
    // Comes after DropPendingRequests, so that the completion of this read is not dropped with the
    // older ones.
    ReadZeroPoint(true);
}

void Calib_Zero::ReadZeroPoint(bool readBack)
{
    const bool started =
        Request(kRead, {.label = "-cmdNext_Click", .group = kZeroObject, .stopOnError = false});
    // Stays false when the request did not start, since no completion will follow to be reported.
    readBack_ = readBack && started;
}

void Calib_Zero::OnListFinished(int list, const Variant& extra)
{
    if (list == kWrite) WriteFinished(extra, kZeroPoint, 3);
    // The list is tested before the flag is taken, so the completion of a write cannot use up a
    // pending read-back.
    if (list == kRead && std::exchange(readBack_, false) && !Exchanged(extra, kZeroPoint))
        Message("method_value_not_read_back");
}

}  // namespace tolvane
