#pragma once
// A VB-style run-time error (number, source, description): thrown by a routine that raises it, caught
// by one that traps it.
#include <stdexcept>
#include <string>

namespace platform {

enum VbErrorNumber : int {
    vbErrInvalidProcedureCall = 5,
    vbErrOverflow = 6,
    vbErrOutOfMemory = 7,
    vbErrSubscriptOutOfRange = 9,
    vbErrDivisionByZero = 11,
    vbErrTypeMismatch = 13,
    vbErrFileNotFound = 53,
    vbErrObjectRequired = 424,
    vbErrObjectNotSet = 91,
    vbErrInvalidUseOfNull = 94,
    vbErrInvalidArgument = 5,
};

class VbError : public std::runtime_error {
public:
    VbError(int number, std::string source, std::string description)
        : std::runtime_error(description),
          number_(number),
          source_(std::move(source)),
          description_(std::move(description))
    {
    }

    int Number() const { return number_; }
    const std::string& Source() const { return source_; }
    const std::string& Description() const { return description_; }

    // The standard VB texts of the common error numbers.
    static std::string StandardText(int number);
    // An error with the standard text of its number.
    static VbError Standard(int number, const std::string& source = {});
    // Err.Raise with the standard text: throws.
    [[noreturn]] static void Raise(int number, const std::string& source = {});

private:
    int number_;
    std::string source_;
    std::string description_;
};

}  // namespace platform
