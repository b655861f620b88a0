#pragma once
// Registration of the DTM library's creatable classes with the process's class registry.
namespace tolvane {

// Registers DTMMain under "Tolvane.DTMMain". Calling it again changes nothing.
void registerClasses();

}  // namespace tolvane
