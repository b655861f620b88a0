#pragma once
// One engineering unit of the HART unit table.
#include <cstdint>
#include <string>

namespace runtime {

// Units of one quantity convert into each other through the quantity's reference unit.
enum class UnitQuantity : int32_t {
    Unspecified = 0,   // added without a quantity: converts with no other unit
    None,              // a code without conversion (not used, none, unknown, special, scales)
    Pressure,          // reference Pa
    VolumeFlow,        // m³/s
    NormalVolumeFlow,  // Nm³/s
    StandardVolumeFlow,
    Velocity,         // m/s
    AngularVelocity,  // rad/s
    Temperature,      // K
    Voltage,          // V
    Resistance,       // ohm
    Frequency,        // Hz
    Current,          // mA
    Volume,           // m³
    NormalVolume,     // Nm³
    StandardVolume,
    Length,        // m
    Time,          // s
    Mass,          // kg
    MassFlow,      // kg/s
    Density,       // kg/m³
    Conductivity,  // S/cm
    Ratio,         // 1
    Power,         // W
    Energy,        // J
    Angle,         // rad
};

struct HartUnit {
    int32_t code = 0;
    std::string text;
    // Value in this unit = value in the quantity's reference unit * factor + offset.
    double factor = 1.0;
    double offset = 0.0;
    UnitQuantity quantity = UnitQuantity::Unspecified;
    std::string helpKey;
    // False for the codes that name no unit (not used, none, unknown, special): no value is held in them.
    bool holdsValue = true;
};

// The dictionary key of a quantity's name in section "keys" ("quantity_volume_flow"); empty for the
// quantities no value is given in (Unspecified, None).
const char* QuantityKey(UnitQuantity quantity);

}  // namespace runtime
