#pragma once
// Registration of the library's creatable classes with the process's class registry.
namespace wayfell {

// Registers every class of the library under "Wayfell.<class>". Calling it again changes nothing.
void registerClasses();

}  // namespace wayfell
