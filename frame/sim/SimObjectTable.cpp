#include "frame/sim/SimObjectTable.h"

#include <vector>

#include "frame/sim/SimObjectTableParts.h"

namespace frame {
namespace {

constexpr SimAccess RO = SimAccess::ReadOnly;
constexpr SimAccess RW = SimAccess::ReadWrite;

// Objects outside the parameter set: identity, status and the objects of the calibration methods
// and the module diagnosis. One line per object: number, sub-number, data size, access, factory
// contents (numbers least significant byte first).
constexpr SimObjectDef kOwnObjects[] = {
    // HART identity kept in the device's own objects
    {14004, 33, 8, RW, "t:FT-101"},        // HART tag, one byte a character
    {14006, 33, 16, RW, "t:CORVEX FLOW"},  // HART descriptor
    {14008, 33, 3, RW, "01 01 7D"},        // HART date: day, month, year - 1900
    {14007, 33, 3, RW, "00 00 00"},        // final assembly number
    {32765, 29, 13, RO, ""},               // additional device status (kept live by the device)

    // Calibration values
    {42401, 33, 5, RW, "00 00 00 00 15"},  // zero point: 0, its velocity unit: 21 (m/s)
    {33145, 33, 4, RW, "A6 9B 44 3B"},     // electrode factor: 0.003
    {33145, 37, 4, RW, "A6 9B 44 3B"},     // factory electrode factor: 0.003
    {1105, 33, 4, RO, "CD CC 4C 3D"},      // actual conductivity, measured (S/m; kept live): 0.05
    {1105, 5, 4, RW, "CD CC 4C 3D"},       // actual conductivity, for the calibration: 0.05
    {42484, 33, 5, RW, "33 93 92 43 20"},  // coil temperature for the calibration: 293.15 K, unit 32
    {42485, 33, 4, RO, "33 93 92 43"},     // default coil temperature: 293.15 K
    {33159, 33, 4, RW, "00 00 70 42"},     // present coil resistance: 60 ohm

    // Current-output calibration of outputs A, B and C: the current measured at point 1 and 2
    // (A), the DAC code of each point, and the calibration function that holds the output at a code
    {23557, 29, 4, RW, "6F 12 83 3B"},  // A point 1: 0.004
    {23558, 29, 4, RW, "0A D7 A3 3C"},  // A point 2: 0.02
    {23559, 29, 2, RO, "A0 0F"},        // A point 1 code: 4000
    {23560, 29, 2, RO, "20 4E"},        // A point 2 code: 20000
    {23561, 5, 2, RW, ""},              // A calibration function
    {23813, 29, 4, RW, "6F 12 83 3B"},  // B
    {23814, 29, 4, RW, "0A D7 A3 3C"},
    {23815, 29, 2, RO, "A0 0F"},
    {23816, 29, 2, RO, "20 4E"},
    {23817, 5, 2, RW, ""},
    {24069, 29, 4, RW, "6F 12 83 3B"},  // C
    {24070, 29, 4, RW, "0A D7 A3 3C"},
    {24071, 29, 2, RO, "A0 0F"},
    {24072, 29, 2, RO, "20 4E"},
    {24073, 5, 2, RW, ""},

    // Delayed-calibration starts: a read starts the calibration (see SimCalibrations)
    {1105, 13, 6, RO, ""},  // electrode factor
    {1102, 13, 6, RO, ""},  // zero point
    {1114, 13, 6, RO, ""},  // coil resistance

    // Identity structures of the modules: serial (4 bytes), letter, number, version (3 bytes),
    // letter, two dates (year in 2 bytes, month, day); numbers least significant byte first
    {1279, 29, 30, RO, "39 30 00 00 41 01 02 01 00 41 E9 07 03 0F E9 07 04 01"},
    {1278, 29, 30, RO, "3A 30 00 00 41 01 01 04 00 42 E9 07 03 0F E9 07 04 01"},
    {1277, 29, 30, RO, "3B 30 00 00 41 01 01 00 02 41 E9 07 03 10 E9 07 04 02"},
    {1276, 29, 30, RO, "3C 30 00 00 41 02 01 00 00 41 E9 07 03 10 E9 07 04 02"},
    {15232, 29, 30, RO, "3D 30 00 00 42 01 03 00 01 41 E9 07 05 14 E9 07 06 01"},
    {32421, 29, 30, RO, "3E 30 00 00 42 01 01 01 00 41 E9 07 05 14 E9 07 06 01"},
    {32640, 29, 30, RO, "3F 30 00 00 42 01 02 02 00 41 E9 07 05 14 E9 07 06 01"},
    {32641, 29, 30, RO, "40 30 00 00 43 01 01 00 00 41 E9 07 02 03 E9 07 02 10"},
    {23554, 29, 30, RO, "41 30 00 00 43 01 01 02 00 41 E9 07 02 03 E9 07 02 10"},
    {23810, 29, 30, RO, "42 30 00 00 43 01 01 02 00 41 E9 07 02 03 E9 07 02 10"},
    {24066, 29, 30, RO, "43 30 00 00 43 01 01 02 00 41 E9 07 02 03 E9 07 02 10"},
    {4992, 29, 30, RO, "44 30 00 00 44 01 01 00 00 41 E9 07 01 1C E9 07 02 0B"},
};

}  // namespace

std::span<const SimObjectDef> SimObjectTable()
{
    static const std::vector<SimObjectDef> table = [] {
        std::vector<SimObjectDef> all(std::begin(kOwnObjects), std::end(kOwnObjects));
        for (std::span<const SimObjectDef> part : {SimParameterObjects1(), SimParameterObjects2()})
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }();
    return table;
}

}  // namespace frame
