#pragma once
// The seven order-code tables of the device type: hardware platform, slots A to D and the two
// counter selections. Each builder fills an empty table with its rows, first row first.
namespace tolvane {
class clsIOConfigTables;
}

namespace tolvane::VeltrumIOConfigTableHelpers {

void FillHardwarePlatformTable(clsIOConfigTables& table);
void FillHardwareATable(clsIOConfigTables& table);
void FillHardwareBTable(clsIOConfigTables& table);
void FillHardwareCTable(clsIOConfigTables& table);
void FillHardwareDTable(clsIOConfigTables& table);
void FillCounter1SelectionTable(clsIOConfigTables& table);
void FillCounter2SelectionTable(clsIOConfigTables& table);

}  // namespace tolvane::VeltrumIOConfigTableHelpers
