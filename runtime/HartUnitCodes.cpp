/*
 * Holds the fixed list of HART unit codes with text, quantity and conversion figures, and gives
 * each quantity its dictionary key. An entry states how many of its unit make one reference unit
 * of the quantity, so two units of a quantity convert through that reference without a table of
 * pairs. Build assembles the list through small helpers that differ in whether a code converts and
 * whether it can hold a value, and StandardHartUnits builds it on first use and then hands out the
 * same vector. The key lookup is separate: it indexes a table by the number of the quantity, and a
 * compile-time check ties that table to the enum.
 */
#include "runtime/HartUnitCodes.h"

#include <iterator>
#include <numbers>

namespace runtime {

namespace {

using Q = UnitQuantity;

// A unit given by its size in the reference unit (1 psi = 6894.757 Pa).
HartUnit Sized(int32_t code, const char* text, Q q, double size)
{
    // The factor is units per reference unit, the inverse of the size, because Convert divides by
    // the factor of the source and multiplies by that of the target. With psi at 1 / 6894.757293,
    // 10 psi give 68947.57293 Pa, and times the bar factor 1 / 1e5 that is 0.6894757 bar. The size
    // must not be 0.
    return HartUnit{code, text, 1.0 / size, 0.0, q, {}};
}

// For a unit that holds values but converts into no other code, such as pH. Factor 1 and offset 0
// are fillers: with the quantity None a conversion to another code is refused before it reads
// them.
HartUnit Plain(int32_t code, const char* text)
{
    return HartUnit{code, text, 1.0, 0.0, Q::None, {}};
}

// A code that names no unit: a value is not held in it.
HartUnit NoUnit(int32_t code, const char* text)
{
    // The last field is holdsValue. False makes HoldsValue refuse the code, and AddUnit carries it
    // over when the code is registered again.
    return HartUnit{code, text, 1.0, 0.0, Q::None, {}, false};
}

// The three water columns are units of different size, not spellings of one: 100 inH2O are 24864
// Pa at 68 °F but 24908.9 Pa at 4 °C.
constexpr double kInH2O68 = 248.64;   // Pa, water at 68 °F
constexpr double kInH2O60 = 248.84;   // Pa, water at 60 °F
constexpr double kInH2O4C = 249.089;  // Pa, water at 4 °C
// Volumes from here on are in m³ and masses in kg, the references of their quantities. Flow and
// density entries are quotients of these constants.
constexpr double kGal = 3.785411784e-3;
constexpr double kImpGal = 4.54609e-3;
constexpr double kFt3 = 0.028316846592;
// 42 of the gallons above. Code 124, "bbl liq", is a smaller barrel of 31.5 gallons and carries
// its own figure in the table, so it must not use this constant.
constexpr double kBbl = 0.158987294928;
constexpr double kLb = 0.45359237;
// 2000 lb. The long ton below is 2240 lb, and the "t" of the table is 1000 kg.
constexpr double kShortTon = 907.18474;
constexpr double kLongTon = 1016.0469088;
// In seconds, since flows and speeds are referred to one second: 1 gal/min is 3.785411784e-3 / 60
// = 6.309e-5 m³/s.
constexpr double kMin = 60.0;
constexpr double kHour = 3600.0;
constexpr double kDay = 86400.0;
// In joules, as is the Btu below: 1 Mcal/h is 1e6 * 4.1868 / 3600 = 1163 W.
constexpr double kCal = 4.1868;
constexpr double kBtu = 1055.05585262;
// Angles are referred to the radian, so 1 rpm is 2π / 60 = 0.10472 rad/s.
constexpr double kPi = std::numbers::pi;

// Sizes within a quantity must share one reference, usually visible as the entry of size 1, such
// as Pa, m³/s or kg. Current is referred to the mA, not the ampere, and Ratio to the plain
// fraction, so 1 % is 0.01 / 1e-6 = 10000 ppm. Normal volumes have quantities of their own, which
// keeps Nm³/h from converting into m³/h. A unit added at run time has to use the same references.
std::vector<HartUnit> Build()
{
    // Temperatures are written out because Sized sets no offset. The way to kelvin is (value -
    // offset) / factor: 32 °F give (32 + 459.67) / 1.8 = 273.15 K, and the offset of °C brings
    // that to 0. Codes must be unique and within 0 to 255, as HartUnitTable uses them as map keys
    // and array indexes. They ascend with gaps, so a code is not a position in this vector.
    return {
        Sized(1, "inH2O (68 °F)", Q::Pressure, kInH2O68),
        Sized(2, "inHg (0 °C)", Q::Pressure, 3386.389),
        Sized(3, "ftH2O (68 °F)", Q::Pressure, kInH2O68 * 12),
        Sized(4, "mmH2O (68 °F)", Q::Pressure, kInH2O68 / 25.4),
        Sized(5, "mmHg (0 °C)", Q::Pressure, 133.322387),
        Sized(6, "psi", Q::Pressure, 6894.757293),
        Sized(7, "bar", Q::Pressure, 1e5),
        Sized(8, "mbar", Q::Pressure, 100),
        Sized(9, "g/cm²", Q::Pressure, 98.0665),
        Sized(10, "kg/cm²", Q::Pressure, 98066.5),
        Sized(11, "Pa", Q::Pressure, 1),
        Sized(12, "kPa", Q::Pressure, 1000),
        Sized(13, "torr", Q::Pressure, 101325.0 / 760),
        Sized(14, "atm", Q::Pressure, 101325),
        Sized(15, "ft³/min", Q::VolumeFlow, kFt3 / kMin),
        Sized(16, "gal/min", Q::VolumeFlow, kGal / kMin),
        Sized(17, "l/min", Q::VolumeFlow, 1e-3 / kMin),
        Sized(18, "ImpGal/min", Q::VolumeFlow, kImpGal / kMin),
        Sized(19, "m³/h", Q::VolumeFlow, 1 / kHour),
        Sized(20, "ft/s", Q::Velocity, 0.3048),
        Sized(21, "m/s", Q::Velocity, 1),
        Sized(22, "gal/s", Q::VolumeFlow, kGal),
        Sized(23, "Mgal/d", Q::VolumeFlow, 1e6 * kGal / kDay),
        Sized(24, "l/s", Q::VolumeFlow, 1e-3),
        Sized(25, "Ml/d", Q::VolumeFlow, 1e3 / kDay),
        Sized(26, "ft³/s", Q::VolumeFlow, kFt3),
        Sized(27, "ft³/d", Q::VolumeFlow, kFt3 / kDay),
        Sized(28, "m³/s", Q::VolumeFlow, 1),
        Sized(29, "m³/d", Q::VolumeFlow, 1 / kDay),
        Sized(30, "ImpGal/h", Q::VolumeFlow, kImpGal / kHour),
        Sized(31, "ImpGal/d", Q::VolumeFlow, kImpGal / kDay),
        HartUnit{32, "°C", 1.0, -273.15, Q::Temperature, {}},
        HartUnit{33, "°F", 1.8, -459.67, Q::Temperature, {}},
        HartUnit{34, "°R", 1.8, 0.0, Q::Temperature, {}},
        HartUnit{35, "K", 1.0, 0.0, Q::Temperature, {}},
        Sized(36, "mV", Q::Voltage, 1e-3),
        Sized(37, "Ω", Q::Resistance, 1),
        Sized(38, "Hz", Q::Frequency, 1),
        Sized(39, "mA", Q::Current, 1),
        Sized(40, "gal", Q::Volume, kGal),
        Sized(41, "l", Q::Volume, 1e-3),
        Sized(42, "ImpGal", Q::Volume, kImpGal),
        Sized(43, "m³", Q::Volume, 1),
        Sized(44, "ft", Q::Length, 0.3048),
        Sized(45, "m", Q::Length, 1),
        Sized(46, "bbl", Q::Volume, kBbl),
        Sized(47, "in", Q::Length, 0.0254),
        Sized(48, "cm", Q::Length, 0.01),
        Sized(49, "mm", Q::Length, 0.001),
        Sized(50, "min", Q::Time, kMin),
        Sized(51, "s", Q::Time, 1),
        Sized(52, "h", Q::Time, kHour),
        Sized(53, "d", Q::Time, kDay),
        Plain(54, "cSt"),
        Plain(55, "cP"),
        Plain(56, "µmho"),
        Sized(57, "%", Q::Ratio, 0.01),
        Sized(58, "V", Q::Voltage, 1),
        Plain(59, "pH"),
        Sized(60, "g", Q::Mass, 1e-3),
        Sized(61, "kg", Q::Mass, 1),
        Sized(62, "t", Q::Mass, 1000),
        Sized(63, "lb", Q::Mass, kLb),
        Sized(64, "STon", Q::Mass, kShortTon),
        Sized(65, "LTon", Q::Mass, kLongTon),
        Sized(66, "mS/cm", Q::Conductivity, 1e-3),
        Sized(67, "µS/cm", Q::Conductivity, 1e-6),
        Plain(68, "N"),
        Plain(69, "N·m"),
        Sized(70, "g/s", Q::MassFlow, 1e-3),
        Sized(71, "g/min", Q::MassFlow, 1e-3 / kMin),
        Sized(72, "g/h", Q::MassFlow, 1e-3 / kHour),
        Sized(73, "kg/s", Q::MassFlow, 1),
        Sized(74, "kg/min", Q::MassFlow, 1 / kMin),
        Sized(75, "kg/h", Q::MassFlow, 1 / kHour),
        Sized(76, "kg/d", Q::MassFlow, 1 / kDay),
        Sized(77, "t/min", Q::MassFlow, 1000 / kMin),
        Sized(78, "t/h", Q::MassFlow, 1000 / kHour),
        Sized(79, "t/d", Q::MassFlow, 1000 / kDay),
        Sized(80, "lb/s", Q::MassFlow, kLb),
        Sized(81, "lb/min", Q::MassFlow, kLb / kMin),
        Sized(82, "lb/h", Q::MassFlow, kLb / kHour),
        Sized(83, "lb/d", Q::MassFlow, kLb / kDay),
        Sized(84, "STon/min", Q::MassFlow, kShortTon / kMin),
        Sized(85, "STon/h", Q::MassFlow, kShortTon / kHour),
        Sized(86, "STon/d", Q::MassFlow, kShortTon / kDay),
        Sized(87, "LTon/h", Q::MassFlow, kLongTon / kHour),
        Sized(88, "LTon/d", Q::MassFlow, kLongTon / kDay),
        Plain(90, "SGU"),
        Sized(91, "g/cm³", Q::Density, 1000),
        Sized(92, "kg/m³", Q::Density, 1),
        Sized(93, "lb/gal", Q::Density, kLb / kGal),
        Sized(94, "lb/ft³", Q::Density, kLb / kFt3),
        Sized(95, "g/ml", Q::Density, 1000),
        Sized(96, "kg/l", Q::Density, 1000),
        Sized(97, "g/l", Q::Density, 1),
        Sized(98, "lb/in³", Q::Density, kLb / 1.6387064e-5),
        Sized(99, "STon/yd³", Q::Density, kShortTon / 0.764554857984),
        Plain(100, "°Tw"),
        Plain(101, "°Brix"),
        Plain(102, "°Bé heavy"),
        Plain(103, "°Bé light"),
        Plain(104, "°API"),
        Plain(105, "% sol/wt"),
        Plain(106, "% sol/vol"),
        Plain(107, "°Balling"),
        Plain(108, "proof/vol"),
        Plain(109, "proof/mass"),
        Sized(110, "bu", Q::Volume, 0.03523907016688),
        Sized(111, "yd³", Q::Volume, 0.764554857984),
        Sized(112, "ft³", Q::Volume, kFt3),
        Sized(113, "in³", Q::Volume, 1.6387064e-5),
        Sized(114, "in/s", Q::Velocity, 0.0254),
        Sized(115, "in/min", Q::Velocity, 0.0254 / kMin),
        Sized(116, "ft/min", Q::Velocity, 0.3048 / kMin),
        Sized(117, "°/s", Q::AngularVelocity, kPi / 180),
        Sized(118, "rev/s", Q::AngularVelocity, 2 * kPi),
        Sized(119, "rpm", Q::AngularVelocity, 2 * kPi / kMin),
        Sized(120, "m/h", Q::Velocity, 1 / kHour),
        Sized(121, "Nm³/h", Q::NormalVolumeFlow, 1 / kHour),
        Sized(122, "Nl/h", Q::NormalVolumeFlow, 1e-3 / kHour),
        Plain(123, "SCFM"),
        Sized(124, "bbl liq", Q::Volume, 0.119240471196),
        Sized(125, "oz", Q::Mass, 0.028349523125),
        Sized(126, "ft·lbf", Q::Energy, 1.3558179483),
        Sized(127, "kW", Q::Power, 1000),
        Sized(128, "kWh", Q::Energy, 3.6e6),
        Sized(129, "hp", Q::Power, 745.69987158),
        Sized(130, "ft³/h", Q::VolumeFlow, kFt3 / kHour),
        Sized(131, "m³/min", Q::VolumeFlow, 1 / kMin),
        Sized(132, "bbl/s", Q::VolumeFlow, kBbl),
        Sized(133, "bbl/min", Q::VolumeFlow, kBbl / kMin),
        Sized(134, "bbl/h", Q::VolumeFlow, kBbl / kHour),
        Sized(135, "bbl/d", Q::VolumeFlow, kBbl / kDay),
        Sized(136, "gal/h", Q::VolumeFlow, kGal / kHour),
        Sized(137, "ImpGal/s", Q::VolumeFlow, kImpGal),
        Sized(138, "l/h", Q::VolumeFlow, 1e-3 / kHour),
        Sized(139, "ppm", Q::Ratio, 1e-6),
        Sized(140, "Mcal/h", Q::Power, 1e6 * kCal / kHour),
        Sized(141, "MJ/h", Q::Power, 1e6 / kHour),
        Sized(142, "Btu/h", Q::Power, kBtu / kHour),
        Sized(143, "°", Q::Angle, kPi / 180),
        Sized(144, "rad", Q::Angle, 1),
        Sized(145, "inH2O (60 °F)", Q::Pressure, kInH2O60),
        Plain(146, "µg/l"),
        Plain(147, "µg/m³"),
        Plain(148, "% Cs"),
        Plain(149, "% vol"),
        Plain(150, "% stm qual"),
        Plain(151, "ft in16"),
        Plain(152, "ft³/lb"),
        Plain(153, "pF"),
        Plain(154, "ml/l"),
        Plain(155, "µl/l"),
        Plain(160, "% plato"),
        Plain(161, "% LEL"),
        Sized(162, "Mcal", Q::Energy, 1e6 * kCal),
        Sized(163, "kΩ", Q::Resistance, 1000),
        Sized(164, "MJ", Q::Energy, 1e6),
        Sized(165, "Btu", Q::Energy, kBtu),
        Sized(166, "Nm³", Q::NormalVolume, 1),
        Sized(167, "Nl", Q::NormalVolume, 1e-3),
        Plain(168, "SCF"),
        Sized(169, "ppb", Q::Ratio, 1e-9),
        Sized(235, "gal/d", Q::VolumeFlow, kGal / kDay),
        Sized(236, "hl", Q::Volume, 0.1),
        Sized(237, "MPa", Q::Pressure, 1e6),
        Sized(238, "inH2O (4 °C)", Q::Pressure, kInH2O4C),
        Sized(239, "mmH2O (4 °C)", Q::Pressure, kInH2O4C / 25.4),
        NoUnit(250, "not used"),
        NoUnit(251, "none"),
        NoUnit(252, "unknown"),
        NoUnit(253, "special"),
    };
}

}  // namespace

namespace {

// The lookup goes by position and reads only the key; the quantity member is there for the
// compile-time check.
struct QuantityName {
    UnitQuantity quantity;
    const char* key;  // in section "keys"; empty for the quantities no value is given in
};

// One row a quantity, in the order of UnitQuantity.
constexpr QuantityName kQuantityNames[] = {
    {Q::Unspecified, ""},
    {Q::None, ""},
    {Q::Pressure, "quantity_pressure"},
    {Q::VolumeFlow, "quantity_volume_flow"},
    {Q::NormalVolumeFlow, "quantity_normal_volume_flow"},
    {Q::StandardVolumeFlow, "quantity_standard_volume_flow"},
    {Q::Velocity, "quantity_velocity"},
    {Q::AngularVelocity, "quantity_angular_velocity"},
    {Q::Temperature, "quantity_temperature"},
    {Q::Voltage, "quantity_voltage"},
    {Q::Resistance, "quantity_resistance"},
    {Q::Frequency, "quantity_frequency"},
    {Q::Current, "quantity_current"},
    {Q::Volume, "quantity_volume"},
    {Q::NormalVolume, "quantity_normal_volume"},
    {Q::StandardVolume, "quantity_standard_volume"},
    {Q::Length, "quantity_length"},
    {Q::Time, "quantity_time"},
    {Q::Mass, "quantity_mass"},
    {Q::MassFlow, "quantity_mass_flow"},
    {Q::Density, "quantity_density"},
    {Q::Conductivity, "quantity_conductivity"},
    {Q::Ratio, "quantity_ratio"},
    {Q::Power, "quantity_power"},
    {Q::Energy, "quantity_energy"},
    {Q::Angle, "quantity_angle"},
};

// Proves that row i holds the quantity numbered i, which lets QuantityKey index the table instead
// of searching it.
constexpr bool InQuantityOrder()
{
    // With the rows of Pressure and VolumeFlow swapped, row 2 would hold number 3 and the check
    // would fail there.
    for (size_t i = 0; i < std::size(kQuantityNames); ++i)
        if (static_cast<size_t>(kQuantityNames[i].quantity) != i) return false;
    // The loop cannot notice rows missing at the end, so the count is compared with the last
    // quantity. A quantity added after Angle must take its place in this line, or the check passes
    // without a row for it.
    return static_cast<size_t>(Q::Angle) + 1 == std::size(kQuantityNames);
}
static_assert(InQuantityOrder(), "a quantity without its row, or a row out of order");

}  // namespace

const char* QuantityKey(UnitQuantity quantity)
{
    const auto row = static_cast<size_t>(quantity);
    // A number past the last row gets the empty key, the same answer as None and Unspecified. Such
    // a number can arise because AddUnit casts its integer argument straight to the enum.
    return row < std::size(kQuantityNames) ? kQuantityNames[row].key : "";
}

// HartUnitTable keeps string views into the texts of this vector, so it must stay unchanged and in
// place once handed out.
const std::vector<HartUnit>& StandardHartUnits()
{
    // Initialised on the first call; the language makes concurrent first calls wait for the one
    // build.
    static const std::vector<HartUnit> units = Build();
    return units;
}

}  // namespace runtime
