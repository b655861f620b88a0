#pragma once
// The Help and Print buttons of the navigation toolbar, for the main user interface: opening the
// DTM's documentation file, filling the print menu with the printable functions and asking the frame
// to print the device, the pages shown or one function.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Control;
}

namespace runtime {
class DTMContext;
}

namespace wayfell {
class IPrivateStdToolbar;
}

namespace tolvane {

// Help opens the documentation file named in the dictionary; Print fills the print menu of the
// toolbar (none: the function list is still read and checked). Other buttons are ignored.
void HandleToolbarClick(runtime::DTMContext& context, wayfell::IPrivateStdToolbar* toolbar, int32_t Index);

// Opens the file the dictionary names for the documentation ("DTMFunctions", "func_doc", "path"),
// below the library's folder. A name that is empty or names no file, and a file the desktop does not
// open, are reported with its name; false then.
bool OpenDocumentation(runtime::DTMContext& context);

// Asks the frame to print: Key "All" the whole device (501), "Current" the elements of the displayed
// pages (502), "ID" followed by a function id that function. False when the key names no function or
// the frame refuses the request.
bool SendPrintRequest(runtime::DTMContext& context,
                      const std::vector<std::shared_ptr<platform::Control>>& displayed,
                      const std::string& Key);

}  // namespace tolvane
