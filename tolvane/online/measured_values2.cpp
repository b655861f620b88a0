/*
 * Reads the device's measured values, counters and current outputs in a loop that begins as soon
 * as the window's controls are set up. The first cycle fetches units and counter settings along
 * with the counters and outputs that the values already held call for. When it completes well,
 * Completed rebuilds the request list from the settings just read, and that list is then repeated
 * unchanged. firstCycle_ marks which list is in force, and a failed cycle ends the loop.
 */
#include "tolvane/online/measured_values2.h"

#include <cmath>
#include <exception>

#include "platform/core/VbConv.h"
#include "runtime/RequestList.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/online/MeasuredValueTableForm.h"
#include "tolvane/pagehost/PageHelpers.h"

namespace tolvane {

namespace {

constexpr const char* kVelocityUnit = "p42202_32_einheitxgeschwindigkeit/";
constexpr const char* kFlowVelocity = "TC_flow_velocity/";

// Units and settings, read once. kVelocityUnit has to stay in this list, as CheckElementTag names
// it for the first cycle.
constexpr const char* kFirstCycle[] = {
    kVelocityUnit,
    "p42206_32_einheitxvolumendurchfluss/",
    "p42210_32_einheitxmassendurchfluss/",
    "p42214_32_einheitxtemperatur/",
    "p42218_32_einheitxleitfaehigkeit/",
    "p42199_32_einheitxmasse/",
    "p42198_32_einheitxvolumen/",
    "p42143_32_messwert_zaehler_c/",
    "p42153_32_messwert_zaehler_d/",
    "p42154_32_messwert_zaehler_a/",
    "p43330_32_zaehler_1_auswahl/",
};

// The values repeated in each later cycle; kFlowVelocity has to stay here for the same reason.
// Counters and current outputs are added separately because they depend on settings.
constexpr const char* kEveryCycle[] = {
    kFlowVelocity,           "TC_volume_flow/",   "TC_mass_flow/",         "TC_electronic_temperature/",
    "TC_coil_temperature/",  "TC_conductivity/",  "p1081_12_lintestwert/", "p1088_12_la_fsumschsign/",
    "p1091_12_rauschpegel/", "ElektrodenspgKl2/", "ElektrodenspgKl3/",
};

constexpr const char* kMeasurandC = "p42143_32_messwert_zaehler_c/p42143_32_messwert_zaehler_c";
constexpr const char* kMeasurandD = "p42153_32_messwert_zaehler_d/p42153_32_messwert_zaehler_d";
constexpr const char* kMeasurandA = "p42154_32_messwert_zaehler_a/p42154_32_messwert_zaehler_a";
constexpr const char* kCounter1Selection = "p43330_32_zaehler_1_auswahl/p43330_32_zaehler_1_auswahl";
constexpr int32_t kVolume = 21;
constexpr int32_t kMass = 22;

}  // namespace

// The design size: the back panel with its margins under the headline (a tree page keeps it).
measured_values2::measured_values2() : OnlineWindow("measured_values2")
{
    Move(0, 0, 9375, 10650);
}

const platform::FormTable& measured_values2::Form() const
{
    return MeasuredValueTableForm();
}

void measured_values2::InitControls()
{
    InitCommon();
    LoadDeviceImage();
    AlignCounterRows();
    StartReadingValues();
}

void measured_values2::AlignCounterRows()
{
    const auto align = [this](const char* reference, std::initializer_list<const char*> others) {
        // The first tag gives the row its height and is not moved itself; the controls of the
        // other tags take its top, rounded to a whole number.
        const float top = std::round(FindControlByParameterTag(reference, Controls()).Top());
        for (const char* tag : others) FindControlByParameterTag(tag, Controls()).SetTop(top);
    };
    align("TC_Counter_B_Volume/TC_Counter_B_Volume",
          {"TC_Counter_B_Mass/TC_Counter_B_Mass", "TC_Counter_C_Volume/TC_Counter_C_Volume",
           "TC_Counter_C_Mass/TC_Counter_C_Mass"});
    align("TC_Counter_D_Volume/TC_Counter_D_Volume", {"TC_Counter_D_Mass/TC_Counter_D_Mass"});
    align("TC_Counter_A_Volume/TC_Counter_A_Volume", {"TC_Counter_A_Mass/TC_Counter_A_Mass"});
}

void measured_values2::StartReadingValues()
{
    if (List()->OpenConnection() == 0) {
        // Set before the exchange starts, so that CheckElementTag already answers for the first
        // list.
        firstCycle_ = true;
        for (const char* tag : kFirstCycle) AddRead(tag);
        AddCounterRequests();
        AddCurrentOutputRequests();
    }
    // If the exchange does not start, the first cycle is over and the flag must not linger.
    if (!StartExchange("StartReadingValues")) firstCycle_ = false;
}

// A missing element or a value that cannot be compared counts as no match, so the matching request
// is simply left out.
bool measured_values2::ValueIs(const std::string& tag, int32_t value) const
{
    const auto element = Element(tag);
    if (!element) return false;
    try {
        return platform::VbEquals(element->TransientValue, platform::Variant(value));
    } catch (const std::exception&) {
        return false;
    }
}

void measured_values2::AddCounterRequests()
{
    // A counter runs in volume or in mass: 21 requests the volume tag, 22 the mass tag, and
    // another value neither.
    const auto addByMeasurand = [this](const char* measurand, const char* volume, const char* mass) {
        if (ValueIs(measurand, kVolume))
            AddRead(volume);
        else if (ValueIs(measurand, kMass))
            AddRead(mass);
    };
    addByMeasurand(kMeasurandD, "TC_Counter_D_Volume/", "TC_Counter_D_Mass/");
    // The selection decides where the measurand of kMeasurandC applies: with 1 to counter B, and
    // counter A is read as well; with 2 to counter C, and counter A is left out. With other values
    // only counter D remains. For example, selection 2 with measurand 22 requests
    // TC_Counter_C_Mass/.
    if (ValueIs(kCounter1Selection, 1)) {
        addByMeasurand(kMeasurandC, "TC_Counter_B_Volume/", "TC_Counter_B_Mass/");
        addByMeasurand(kMeasurandA, "TC_Counter_A_Volume/", "TC_Counter_A_Mass/");
    } else if (ValueIs(kCounter1Selection, 2)) {
        addByMeasurand(kMeasurandC, "TC_Counter_C_Volume/", "TC_Counter_C_Mass/");
    }
}

void measured_values2::AddCurrentOutputRequests()
{
    // The three outputs are tested independently, so from none to all of them may be requested.
    if (ValueIs("p42096_32_hardware_a/p42096_32_hardware_a", 1)) AddRead("TC_current_output_A/");
    if (ValueIs("p42097_32_hardware_b/p42097_32_hardware_b", 1)) AddRead("TC_current_output_B/");
    if (ValueIs("p42098_32_hardware_c/p42098_32_hardware_c", 1)) AddRead("TC_current_output_C/");
}

std::string measured_values2::CheckElementTag() const
{
    // The tag must belong to the list of the running cycle, so the flag and the list have to
    // change together, as they do in Completed.
    return firstCycle_ ? kVelocityUnit : kFlowVelocity;
}

void measured_values2::Completed(const std::string& invokeId, bool good)
{
    if (!good) {
        ShowCommonText("error_during_communication");
        Trace("-IPrivateProcess_OnProcessFinished",
              invokeId + " Communication error while reading measuring values");
        EndCycle();
        return;
    }
    if (firstCycle_) {
        firstCycle_ = false;
        // Empties the list before it is rebuilt; otherwise the units would be read again each time
        // and counters chosen from older settings would remain.
        List()->ClearRequests();
        for (const char* tag : kEveryCycle) AddRead(tag);
        // Asked a second time because the measurands and the counter selection have now been read
        // and may differ from those held at the start.
        AddCounterRequests();
        AddCurrentOutputRequests();
    }
    RestartExchange();
}

void measured_values2::PlaceControls()
{
    const platform::Control& back = Controls().Get<platform::Control>("ObserveBack");
    for (int i = 0; i < 2; ++i) {
        platform::Control& separator = Controls().Get<platform::Control>("ShapeSeparator", i);
        // One pixel wider than the panel, and set again at each layout so that the separators
        // follow its width.
        separator.SetWidth(back.Width() + PixelsToTwips(1));
    }
}

}  // namespace tolvane
