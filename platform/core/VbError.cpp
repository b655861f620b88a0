/*
 * Maps VB run-time error numbers to their fixed English messages and builds or throws the matching
 * exception. Raise throws what Standard builds, and Standard takes its description from
 * StandardText, so both routes give a number the same wording. Nothing here keeps state between
 * calls.
 */
#include "platform/core/VbError.h"

namespace platform {

// Plain lookup that does not fail: a number with no case of its own, such as 1000, falls through
// to the generic text at the end.
std::string VbError::StandardText(int number)
{
    switch (number) {
        case 3:
            return "Return without GoSub";
        case 5:
            return "Invalid procedure call or argument";
        case 6:
            return "Overflow";
        case 7:
            return "Out of memory";
        case 9:
            return "Subscript out of range";
        case 10:
            return "This array is fixed or temporarily locked";
        case 11:
            return "Division by zero";
        case 13:
            return "Type mismatch";
        case 28:
            return "Out of stack space";
        case 52:
            return "Bad file name or number";
        case 53:
            return "File not found";
        case 54:
            return "Bad file mode";
        case 55:
            return "File already open";
        case 57:
            return "Device I/O error";
        case 58:
            return "File already exists";
        case 61:
            return "Disk full";
        case 62:
            return "Input past end of file";
        case 67:
            return "Too many files";
        case 68:
            return "Device unavailable";
        case 70:
            return "Permission denied";
        case 71:
            return "Disk not ready";
        case 75:
            return "Path/File access error";
        case 76:
            return "Path not found";
        case 91:
            return "Object variable or With block variable not set";
        case 92:
            return "For loop not initialized";
        case 94:
            return "Invalid use of Null";
        case 424:
            return "Object required";
        case 429:
            return "ActiveX component can't create object";
        case 438:
            return "Object doesn't support this property or method";
        case 440:
            return "Automation error";
        case 449:
            return "Argument not optional";
        case 457:
            return "This key is already associated with an element of this collection";
        default:
            return "Application-defined or object-defined error";
    }
}

// Builds the error without throwing it, so a caller can keep or inspect it first. An unlisted
// number is stored unchanged; just its description becomes the generic one.
VbError VbError::Standard(int number, const std::string& source)
{
    return VbError(number, source, StandardText(number));
}

void VbError::Raise(int number, const std::string& source)
{
    // Standard hands the description to the std::runtime_error base as well, so a handler that
    // catches std::exception reads the same message through what().
    throw Standard(number, source);
}

}  // namespace platform
