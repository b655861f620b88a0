#pragma once
// The units the data model adds to the published table, each listed once: its own units and the user
// units, whose factor and text the person gives. Each converts only within its quantity; a user unit keeps
// its quantity whatever factor and text it is given.
#include <cstdint>
#include <span>
#include <string_view>

#include "runtime/HartUnit.h"

namespace runtime {
class HartUnitTable;
}

namespace tolvane {

struct AddedUnit {
    int16_t code;
    runtime::UnitQuantity quantity;
    double factor;          // a user unit's until the person gives one
    std::string_view text;  // likewise
    std::string_view helpKey;
    // A user unit's elements: the one that selects its quantity's unit, with the standard codes it offers
    // beside it (the first is the interim code), and the ones that hold its factor and text. Empty for the
    // DTM's own units.
    std::string_view unitElement = {};
    std::span<const int16_t> standardCodes = {};
    std::string_view factorElement = {};
    std::string_view textElement = {};

    constexpr bool IsUserUnit() const { return !unitElement.empty(); }
};

namespace StandardUnitCodes {
inline constexpr int16_t kVolumeFlow[] = {24, 17, 138, 28, 131, 19, 26, 15, 130, 22, 16, 136, 137, 18, 30};
inline constexpr int16_t kMassFlow[] = {70, 71, 72, 73, 74, 75, 77, 78, 80, 81, 82, 84, 85, 87};
inline constexpr int16_t kVolume[] = {241, 41, 236, 43, 113, 112, 111, 40, 42};
inline constexpr int16_t kMass[] = {240, 60, 61, 62, 125, 63, 64, 65};
inline constexpr int16_t kDensity[] = {92, 96, 94, 93};
}  // namespace StandardUnitCodes

inline constexpr AddedUnit kAddedUnits[] = {
    {240, runtime::UnitQuantity::Mass, 1000000, "mg", "miligrams_help"},
    {241, runtime::UnitQuantity::Volume, 1000000, "ml", "mililiters_help"},
    {243, runtime::UnitQuantity::Conductivity, 100, "S/m", "siemens_per_meter_help"},
    {249, runtime::UnitQuantity::Time, 1000, "ms", "milliseconds_help"},
    {180, runtime::UnitQuantity::Current, 0.001, "A", "Amperes_help"},
    {245, runtime::UnitQuantity::VolumeFlow, 10, "hl/s", "volume_flow_help",
     "p42206_32_einheitxvolumendurchfluss/p42206_32_einheitxvolumendurchfluss",
     StandardUnitCodes::kVolumeFlow,
     "p32389_32_user_unit_factor_volumenfluss/p32389_32_user_unit_factor_volumenfluss",
     "p32391_32_user_unit_text_volumenfluss/p32391_32_user_unit_text_volumenfluss"},
    {247, runtime::UnitQuantity::MassFlow, 1, "kg/s", "mass_flow_help",
     "p42210_32_einheitxmassendurchfluss/p42210_32_einheitxmassendurchfluss", StandardUnitCodes::kMassFlow,
     "p32397_32_user_unit_faktor_massefluss/p32397_32_user_unit_faktor_massefluss",
     "p32399_32_user_unit_text_massefluss/p32399_32_user_unit_text_massefluss"},
    {242, runtime::UnitQuantity::Volume, 10, "hl", "volume_help",
     "p42198_32_einheitxvolumen/p42198_32_einheitxvolumen", StandardUnitCodes::kVolume,
     "p32381_32_user_unit_factor_volume/p32381_32_user_unit_factor_volume",
     "p32383_32_user_unit_text_volume/p32383_32_user_unit_text_volume"},
    {244, runtime::UnitQuantity::Mass, 1, "kg", "mass_help",
     "p42199_32_einheitxmasse/p42199_32_einheitxmasse", StandardUnitCodes::kMass,
     "p32385_32_user_unit_factor_mass/p32385_32_user_unit_factor_mass",
     "p32387_32_user_unit_text_mass/p32387_32_user_unit_text_mass"},
    {248, runtime::UnitQuantity::Density, 1, "kg/m\u00b3", "density_help",
     "p42197_32_einheitxdichte/p42197_32_einheitxdichte", StandardUnitCodes::kDensity,
     "p32401_32_user_unit_faktor_dichte/p32401_32_user_unit_faktor_dichte",
     "p32403_32_user_unit_text_dichte/p32403_32_user_unit_text_dichte"},
};

// Adds each unit of kAddedUnits to `units` with its quantity, factor, text and help key.
void AddDataModelUnits(runtime::HartUnitTable& units);

}  // namespace tolvane
