#pragma once
// A device's date: its three bytes (day, month, year - 1900) and the texts that stand for it. A date is
// given as a calendar day "yyyy-mm-dd"; the device's no-date marker is the empty date, written as no
// text. Bytes that give no calendar day are the device's own: they are held as the text "0x" and their
// six hexadecimal digits, which reads back only as exactly those bytes.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Variant.h"

namespace tolvane::DeviceDate {

using Bytes = std::vector<uint8_t>;

// The serial of the calendar day the bytes give; none for bytes that give no day (31 February, day 0).
std::optional<double> DayOf(std::span<const uint8_t> bytes);

// The value of a device's date bytes: the day, the empty date for the no-date marker where the coding
// has one, or else the bytes' own text.
platform::Variant FromBytes(std::span<const uint8_t> bytes, bool marker);

// The text of bytes that give no calendar day, and the bytes of such a text (none for any other text).
std::string RawText(std::span<const uint8_t> bytes);
std::optional<Bytes> RawBytes(std::string_view text);

// The empty date: the device's no-date.
bool IsNoDate(const platform::Variant& value);

// The value a text gives a date: the empty date for no text (and for the text older exports wrote for
// it), a calendar day, or the text of a device's own bytes. Any other text raises a type mismatch, a
// calendar day that is no serial the date holds apart from the no-date an overflow.
platform::Variant FromText(std::string_view text);

// A text "yyyy-mm-dd" of a calendar day, whatever its year.
bool IsDayText(std::string_view text);

}  // namespace tolvane::DeviceDate
