#include "runtime/HartUnitCodes.h"

#include <numbers>

namespace runtime {

namespace {

using Q = UnitQuantity;

// A unit given by its size in the reference unit (1 psi = 6894.757 Pa).
HartUnit Sized(int32_t code, const char* text, Q q, double size)
{
    return HartUnit{code, text, 1.0 / size, 0.0, q, {}};
}

HartUnit Plain(int32_t code, const char* text)
{
    return HartUnit{code, text, 1.0, 0.0, Q::None, {}};
}

constexpr double kInH2O68 = 248.64;   // Pa, water at 68 °F
constexpr double kInH2O60 = 248.84;   // Pa, water at 60 °F
constexpr double kInH2O4C = 249.089;  // Pa, water at 4 °C
constexpr double kGal = 3.785411784e-3;
constexpr double kImpGal = 4.54609e-3;
constexpr double kFt3 = 0.028316846592;
constexpr double kBbl = 0.158987294928;
constexpr double kLb = 0.45359237;
constexpr double kShortTon = 907.18474;
constexpr double kLongTon = 1016.0469088;
constexpr double kMin = 60.0;
constexpr double kHour = 3600.0;
constexpr double kDay = 86400.0;
constexpr double kCal = 4.1868;
constexpr double kBtu = 1055.05585262;
constexpr double kPi = std::numbers::pi;

std::vector<HartUnit> Build()
{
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
        Plain(250, "not used"),
        Plain(251, "none"),
        Plain(252, "unknown"),
        Plain(253, "special"),
    };
}

}  // namespace

const char* QuantityKey(UnitQuantity quantity)
{
    switch (quantity) {
        case Q::Pressure:
            return "quantity_pressure";
        case Q::VolumeFlow:
            return "quantity_volume_flow";
        case Q::NormalVolumeFlow:
            return "quantity_normal_volume_flow";
        case Q::StandardVolumeFlow:
            return "quantity_standard_volume_flow";
        case Q::Velocity:
            return "quantity_velocity";
        case Q::AngularVelocity:
            return "quantity_angular_velocity";
        case Q::Temperature:
            return "quantity_temperature";
        case Q::Voltage:
            return "quantity_voltage";
        case Q::Resistance:
            return "quantity_resistance";
        case Q::Frequency:
            return "quantity_frequency";
        case Q::Current:
            return "quantity_current";
        case Q::Volume:
            return "quantity_volume";
        case Q::NormalVolume:
            return "quantity_normal_volume";
        case Q::StandardVolume:
            return "quantity_standard_volume";
        case Q::Length:
            return "quantity_length";
        case Q::Time:
            return "quantity_time";
        case Q::Mass:
            return "quantity_mass";
        case Q::MassFlow:
            return "quantity_mass_flow";
        case Q::Density:
            return "quantity_density";
        case Q::Conductivity:
            return "quantity_conductivity";
        case Q::Ratio:
            return "quantity_ratio";
        case Q::Power:
            return "quantity_power";
        case Q::Energy:
            return "quantity_energy";
        case Q::Angle:
            return "quantity_angle";
        case Q::Unspecified:
        case Q::None:
            break;
    }
    return "";
}

const std::vector<HartUnit>& StandardHartUnits()
{
    static const std::vector<HartUnit> units = Build();
    return units;
}

}  // namespace runtime
