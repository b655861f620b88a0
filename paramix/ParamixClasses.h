#pragma once
// Registration of the library's creatable classes with the process's class registry.
namespace paramix {

// Registers every class of the library under "Paramix.<class>". Calling it again changes nothing.
void registerClasses();

}  // namespace paramix
