#pragma once
// A value as a person or a document gives it (a text, or a number as typed), judged before any
// conversion: what the element's typed value would lose already (12.5 for a whole number becomes 12,
// 1e-50 for a 4-byte float 0) counts against it.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Variant.h"

namespace runtime {
class DTMContext;
class HartUnitTable;
}  // namespace runtime

namespace tolvane {

class clsDataElement;

// A text given for an element, read: the value in the element's unit (Null when the text gives none),
// its input error bits (0: taken) and the unit the element holds with it.
struct GivenText {
    platform::Variant value;
    int32_t error = 0;
    uint8_t unit = 0;
    // The nearest coding of the number given, where it reads back as `value` (HartCoding::CodingOfGiven).
    std::optional<std::vector<uint8_t>> coding;
};

// The input error code of `given` for the element (0 when it takes it): a text of no value of its
// kind is no number, a number its type cannot hold is out of range, and so are a fraction for a whole
// number, a float its coding loses and a key off its list. Every way a value comes in takes this check.
int32_t CheckGivenValue(const clsDataElement& element, runtime::DTMContext* context,
                        const platform::Variant& given);

// An element that holds a device's date: its texts are calendar days "yyyy-mm-dd".
bool HoldsDate(const clsDataElement& element);

// A number with a fraction given for an element that holds whole numbers.
bool FractionForWhole(const clsDataElement& element, const platform::Variant& given);

// The ranges a number of the element must lie in, each limit in the unit the element holds its value
// in (an open limit Empty): its own, else those its type holds. None for a value that is no number.
using HeldRange = std::pair<platform::Variant, platform::Variant>;
std::vector<HeldRange> HeldRanges(const clsDataElement& element, const runtime::HartUnitTable* units);

// A number other than 0 given for a 4-byte float that lies nearer to 0 than the smallest float held
// in full (1.175494E-38): the float cannot hold it.
bool NearerZeroThanSingle(const clsDataElement& element, const platform::Variant& given);

// A number given for a float that its range and its type hold as given, but not once converted: into the
// unit the value is held in (the family's), nearer to 0 than a 4-byte float holds; or into the unit the
// device holds it in (what its write codes), nearer to 0 or beyond. The number so converted, that unit,
// and which of the two it is.
struct UnheldNumber {
    double value = 0;
    int32_t unit = 0;
    bool inDeviceUnit = false;  // else in the unit the value is held in
    bool tooSmall = false;      // else too large
};
std::optional<UnheldNumber> NotHeldOnceConverted(const clsDataElement& element, runtime::DTMContext* context,
                                                 const std::string& number, const std::string& unit);

// Why a number given for the element (its text, and the text of a unit given with it) is out of
// range, as one reason: a fraction for a whole number; else the range when it does not take the
// number; else a float nearer to 0 than a 4-byte float holds; else a float that a 4-byte float cannot
// hold once converted (NotHeldOnceConverted).
enum class OutOfRange { Range, NotWhole, NearerZeroThanSingle, NotHeldOnceConverted };
OutOfRange WhyOutOfRange(const clsDataElement& element, runtime::DTMContext* context, const std::string& number,
                         const std::string& unit);

}  // namespace tolvane
