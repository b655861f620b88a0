#pragma once
// The order-code check before an upload (bUpload True) or a download: the device's order code just
// read against the data set's.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace runtime {
class DTMContext;
}

namespace tolvane::VeltrumIOConfigTableHelpers {

// The data set's order code, which the rules split into its positions.
inline constexpr std::string_view kDataSetCNumber = "TC_C_Number_Detected/C_NUMBER_DETECTED";

// An order code the check can compare: exactly 10 characters, each a letter or a digit.
bool IsReadableCNumber(std::string_view code);

// The data set's order code as the project stores it when the load could not take it as a text (a number,
// a flag, no value): no order code at all, quoted as it stands. None when the element holds its own.
std::optional<std::string> DataSetCNumberOfOtherKind(runtime::DTMContext& Context);
// The data set's order code as a message quotes it: the stored line of another kind, else the code held.
std::string DataSetCNumberText(runtime::DTMContext& Context);

// A text the data set's order code can hold: readable (IsReadableCNumber), and passing the check of its
// element, whose characters are those of the device's texts (capital letters, no small ones).
bool IsDataSetCNumber(runtime::DTMContext& Context, const std::string& code);
// The data set's order code is none: stored as another kind, or a text IsDataSetCNumber refuses.
bool DataSetCNumberFails(runtime::DTMContext& Context);

// Which of the two order codes is none the check can compare, the data set's first. An upload replaces
// the data set's with the device's, so it asks only for the device's.
enum class UnreadableCNumber { None, DataSet, Device };
UnreadableCNumber FindUnreadableCNumber(runtime::DTMContext& Context, bool upload = false);

// True when the transfer may start. Asks the user when a download's codes do not fit; warns and
// refuses when the device's sensor and electronics option cannot be transferred.
bool CheckCNumbersForDownload(runtime::DTMContext& Context, bool& bUpload);

// Characters of two order codes at position 6, 8, 9 or 10 that fit each other: equal, or in the same
// class of that position (exact, case-sensitive). Other positions: equal characters only.
bool IsCNumberCompatible(int16_t Position, std::string_view First, std::string_view Second);

// The device's character at position 6 is none of "6", "E" and "N".
bool IsSensorElectronicOptionAccepted(std::string_view Character);

}  // namespace tolvane::VeltrumIOConfigTableHelpers
