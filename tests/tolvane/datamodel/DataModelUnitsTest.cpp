/*
 * Compares the unit table, after the data model has added its units, with a hand-written list of
 * expected rows. The test walks the codes from 0 to 255, looks each one up in the list and asks
 * the table for the same code. Both answers are turned into one line of text and compared, so
 * text, quantity and value holding are checked together. Codes without a row are checked too,
 * which means that a unit added to the table without a row here fails the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "runtime/HartUnitTable.h"
#include "tolvane/datamodel/AddedUnits.h"

// Named apart: test sources are compiled several to a unit.
namespace data_model_unit_rows {

using Q = runtime::UnitQuantity;

// One expected unit. The code is the key and has to be unique, while texts may repeat: 236 and 242
// are both "hl", 61 and 244 both "kg".
struct Row {
    int32_t code;
    const char* text;
    Q quantity;
    // Independent of the quantity: pH (59) has Q::None and still holds a value. Rows that leave
    // this out get true.
    bool holdsValue = true;
};

// Gives the last column of rows 250 to 253 a readable name; a bare false there would not say what
// it denies.
constexpr bool kNoValue = false;

// Every code of the DTM's unit table, as the published codes and the data model's added units give it. A
// code not listed is not known.
const Row kRows[] = {
    {1, "inH2O (68 °F)", Q::Pressure},
    {2, "inHg (0 °C)", Q::Pressure},
    {3, "ftH2O (68 °F)", Q::Pressure},
    {4, "mmH2O (68 °F)", Q::Pressure},
    {5, "mmHg (0 °C)", Q::Pressure},
    {6, "psi", Q::Pressure},
    {7, "bar", Q::Pressure},
    {8, "mbar", Q::Pressure},
    {9, "g/cm²", Q::Pressure},
    {10, "kg/cm²", Q::Pressure},
    {11, "Pa", Q::Pressure},
    {12, "kPa", Q::Pressure},
    {13, "torr", Q::Pressure},
    {14, "atm", Q::Pressure},
    {15, "ft³/min", Q::VolumeFlow},
    {16, "gal/min", Q::VolumeFlow},
    {17, "l/min", Q::VolumeFlow},
    {18, "ImpGal/min", Q::VolumeFlow},
    {19, "m³/h", Q::VolumeFlow},
    {20, "ft/s", Q::Velocity},
    {21, "m/s", Q::Velocity},
    {22, "gal/s", Q::VolumeFlow},
    {23, "Mgal/d", Q::VolumeFlow},
    {24, "l/s", Q::VolumeFlow},
    {25, "Ml/d", Q::VolumeFlow},
    {26, "ft³/s", Q::VolumeFlow},
    {27, "ft³/d", Q::VolumeFlow},
    {28, "m³/s", Q::VolumeFlow},
    {29, "m³/d", Q::VolumeFlow},
    {30, "ImpGal/h", Q::VolumeFlow},
    {31, "ImpGal/d", Q::VolumeFlow},
    {32, "°C", Q::Temperature},
    {33, "°F", Q::Temperature},
    {34, "°R", Q::Temperature},
    {35, "K", Q::Temperature},
    {36, "mV", Q::Voltage},
    {37, "Ω", Q::Resistance},
    {38, "Hz", Q::Frequency},
    {39, "mA", Q::Current},
    {40, "gal", Q::Volume},
    {41, "l", Q::Volume},
    {42, "ImpGal", Q::Volume},
    {43, "m³", Q::Volume},
    {44, "ft", Q::Length},
    {45, "m", Q::Length},
    {46, "bbl", Q::Volume},
    {47, "in", Q::Length},
    {48, "cm", Q::Length},
    {49, "mm", Q::Length},
    {50, "min", Q::Time},
    {51, "s", Q::Time},
    {52, "h", Q::Time},
    {53, "d", Q::Time},
    {54, "cSt", Q::None},
    {55, "cP", Q::None},
    {56, "µmho", Q::None},
    {57, "%", Q::Ratio},
    {58, "V", Q::Voltage},
    {59, "pH", Q::None},
    {60, "g", Q::Mass},
    {61, "kg", Q::Mass},
    {62, "t", Q::Mass},
    {63, "lb", Q::Mass},
    {64, "STon", Q::Mass},
    {65, "LTon", Q::Mass},
    {66, "mS/cm", Q::Conductivity},
    {67, "µS/cm", Q::Conductivity},
    {68, "N", Q::None},
    {69, "N·m", Q::None},
    {70, "g/s", Q::MassFlow},
    {71, "g/min", Q::MassFlow},
    {72, "g/h", Q::MassFlow},
    {73, "kg/s", Q::MassFlow},
    {74, "kg/min", Q::MassFlow},
    {75, "kg/h", Q::MassFlow},
    {76, "kg/d", Q::MassFlow},
    {77, "t/min", Q::MassFlow},
    {78, "t/h", Q::MassFlow},
    {79, "t/d", Q::MassFlow},
    {80, "lb/s", Q::MassFlow},
    {81, "lb/min", Q::MassFlow},
    {82, "lb/h", Q::MassFlow},
    {83, "lb/d", Q::MassFlow},
    {84, "STon/min", Q::MassFlow},
    {85, "STon/h", Q::MassFlow},
    {86, "STon/d", Q::MassFlow},
    {87, "LTon/h", Q::MassFlow},
    {88, "LTon/d", Q::MassFlow},
    {90, "SGU", Q::None},
    {91, "g/cm³", Q::Density},
    {92, "kg/m³", Q::Density},
    {93, "lb/gal", Q::Density},
    {94, "lb/ft³", Q::Density},
    {95, "g/ml", Q::Density},
    {96, "kg/l", Q::Density},
    {97, "g/l", Q::Density},
    {98, "lb/in³", Q::Density},
    {99, "STon/yd³", Q::Density},
    {100, "°Tw", Q::None},
    {101, "°Brix", Q::None},
    {102, "°Bé heavy", Q::None},
    {103, "°Bé light", Q::None},
    {104, "°API", Q::None},
    {105, "% sol/wt", Q::None},
    {106, "% sol/vol", Q::None},
    {107, "°Balling", Q::None},
    {108, "proof/vol", Q::None},
    {109, "proof/mass", Q::None},
    {110, "bu", Q::Volume},
    {111, "yd³", Q::Volume},
    {112, "ft³", Q::Volume},
    {113, "in³", Q::Volume},
    {114, "in/s", Q::Velocity},
    {115, "in/min", Q::Velocity},
    {116, "ft/min", Q::Velocity},
    {117, "°/s", Q::AngularVelocity},
    {118, "rev/s", Q::AngularVelocity},
    {119, "rpm", Q::AngularVelocity},
    {120, "m/h", Q::Velocity},
    {121, "Nm³/h", Q::NormalVolumeFlow},
    {122, "Nl/h", Q::NormalVolumeFlow},
    {123, "SCFM", Q::None},
    {124, "bbl liq", Q::Volume},
    {125, "oz", Q::Mass},
    {126, "ft·lbf", Q::Energy},
    {127, "kW", Q::Power},
    {128, "kWh", Q::Energy},
    {129, "hp", Q::Power},
    {130, "ft³/h", Q::VolumeFlow},
    {131, "m³/min", Q::VolumeFlow},
    {132, "bbl/s", Q::VolumeFlow},
    {133, "bbl/min", Q::VolumeFlow},
    {134, "bbl/h", Q::VolumeFlow},
    {135, "bbl/d", Q::VolumeFlow},
    {136, "gal/h", Q::VolumeFlow},
    {137, "ImpGal/s", Q::VolumeFlow},
    {138, "l/h", Q::VolumeFlow},
    {139, "ppm", Q::Ratio},
    {140, "Mcal/h", Q::Power},
    {141, "MJ/h", Q::Power},
    {142, "Btu/h", Q::Power},
    {143, "°", Q::Angle},
    {144, "rad", Q::Angle},
    {145, "inH2O (60 °F)", Q::Pressure},
    {146, "µg/l", Q::None},
    {147, "µg/m³", Q::None},
    {148, "% Cs", Q::None},
    {149, "% vol", Q::None},
    {150, "% stm qual", Q::None},
    {151, "ft in16", Q::None},
    {152, "ft³/lb", Q::None},
    {153, "pF", Q::None},
    {154, "ml/l", Q::None},
    {155, "µl/l", Q::None},
    {160, "% plato", Q::None},
    {161, "% LEL", Q::None},
    {162, "Mcal", Q::Energy},
    {163, "kΩ", Q::Resistance},
    {164, "MJ", Q::Energy},
    {165, "Btu", Q::Energy},
    {166, "Nm³", Q::NormalVolume},
    {167, "Nl", Q::NormalVolume},
    {168, "SCF", Q::None},
    {169, "ppb", Q::Ratio},
    {180, "A", Q::Current},
    {235, "gal/d", Q::VolumeFlow},
    {236, "hl", Q::Volume},
    {237, "MPa", Q::Pressure},
    {238, "inH2O (4 °C)", Q::Pressure},
    {239, "mmH2O (4 °C)", Q::Pressure},
    {240, "mg", Q::Mass},
    {241, "ml", Q::Volume},
    {242, "hl", Q::Volume},
    {243, "S/m", Q::Conductivity},
    {244, "kg", Q::Mass},
    {245, "hl/s", Q::VolumeFlow},
    {247, "kg/s", Q::MassFlow},
    {248, "kg/m³", Q::Density},
    {249, "ms", Q::Time},
    {250, "not used", Q::None, kNoValue},
    {251, "none", Q::None, kNoValue},
    {252, "unknown", Q::None, kNoValue},
    {253, "special", Q::None, kNoValue},
};

// Builds the line that is compared and printed on a failure. Code 251 with text "none", Q::None
// and no value gives: 251 "none" no quantity, holds none, provided that Q::None has no key.
std::string Described(int32_t code, const std::string& text, Q quantity, bool holdsValue)
{
    const std::string key = runtime::QuantityKey(quantity);
    // A quantity is named by its key. An empty key is split in two, so that Q::None does not read
    // the same as another quantity that merely lacks a key.
    const std::string named = !key.empty() ? key : quantity == Q::None ? "no quantity" : "unspecified";
    return std::to_string(code) + " \"" + text + "\" " + named +
           (holdsValue ? ", holds a value" : ", holds none");
}

}  // namespace data_model_unit_rows

TEST(DataModelUnits, EveryCodeHasTheListedTextQuantityAndHolding)
{
    using namespace data_model_unit_rows;
    runtime::HartUnitTable units;
    // Has to run before the first query, since the expected rows include the units added here.
    tolvane::AddDataModelUnits(units);
    // The upper end is included. The counter is wider than a byte because a uint8_t could never
    // exceed 255 and the loop would not end.
    for (int32_t code = 0; code <= 255; ++code) {
        // A linear search, so the rows need no order. With a duplicate code only the first row
        // would be compared and the second would go unnoticed.
        const Row* row =
            std::find_if(std::begin(kRows), std::end(kRows), [&](const Row& r) { return r.code == code; });
        // When nothing is found, row points past the array and must not be dereferenced; the flag
        // guards the use of it below.
        const bool listed = row != std::end(kRows);
        // Checked in both directions: a listed code must be known, and a gap such as 0, 89 or 246
        // must not be. EXPECT lets the loop go on, so one run reports every differing code.
        EXPECT_EQ(units.IsKnown(code), listed) << code;
        // Only the chosen branch is evaluated, which keeps the past-the-end row untouched. For an
        // unlisted code the table still has to answer, with an empty text, Q::None and no value
        // held.
        const std::string expected = listed ? Described(code, row->text, row->quantity, row->holdsValue)
                                            : Described(code, "", Q::None, false);
        // Both sides go through the same function, so a difference can only come from the table's
        // answers, and the message shows the whole row at once.
        EXPECT_EQ(Described(code, units.UnitText(code), units.QuantityOf(code), units.HoldsValue(code)),
                  expected);
    }
}
