/*
 * Converts between a device's three date bytes, the date value held for them and the text written
 * for it. Bytes and text both pass through SerialOfDay, so the two directions agree on what a
 * calendar day is. Bytes that fail there become raw text, and RawBytes accepts such text only when
 * its bytes fail there too, which leaves each day a single spelling.
 */
#include "tolvane/datamodel/DeviceDate.h"

#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "tolvane/datamodel/DeviceBytesText.h"
#include "tolvane/datamodel/ObxCoding.h"

namespace tolvane::DeviceDate {

namespace {

// What exports before the empty text wrote for the no-date.
constexpr std::string_view kOlderNoDateText = "00:00:00";

// Reads three bytes unchecked; FromBytes tests the size before it calls this.
bool IsMarker(std::span<const uint8_t> bytes)
{
    return bytes[0] == ObxCoding::kNoDateMarker[0] && bytes[1] == ObxCoding::kNoDateMarker[1] &&
           bytes[2] == ObxCoding::kNoDateMarker[2];
}

// The serial of year-month-day when the three are a calendar day.
std::optional<double> SerialOfDay(int year, int month, int day)
{
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    const double serial = platform::DateSerialOf(year, month, day);
    const platform::DateParts p = platform::SplitDateSerial(serial);
    // 31 February passes the ranges above, but no serial splits back into those parts, so the
    // comparison turns it away.
    if (p.year != year || p.month != month || p.day != day) return std::nullopt;
    return serial;
}

// The caller makes sure that from + count lies within the text; DayParts does so by testing for 10
// characters first.
bool Digits(std::string_view text, size_t from, size_t count, int& out)
{
    out = 0;
    for (size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

// The parts of "yyyy-mm-dd", when the text has that form.
bool DayParts(std::string_view text, int& year, int& month, int& day)
{
    return text.size() == 10 && text[4] == '-' && text[7] == '-' && Digits(text, 0, 4, year) &&
           Digits(text, 5, 2, month) && Digits(text, 8, 2, day);
}

std::string_view Trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::optional<double> DayOf(std::span<const uint8_t> bytes)
{
    if (bytes.size() < 3) return std::nullopt;
    // The bytes 15, 6, 124 give 15 June 2024; one byte for the year spans 1900 to 2155.
    return SerialOfDay(bytes[2] + 1900, bytes[1], bytes[0]);
}

platform::Variant FromBytes(std::span<const uint8_t> bytes, bool marker)
{
    if (bytes.size() < 3) platform::VbError::Raise(platform::vbErrSubscriptOutOfRange, "DeviceDate");
    // Tested before the day, so that a coding with a marker gets the empty date whatever the three
    // bytes would otherwise read as.
    if (marker && IsMarker(bytes)) return platform::Variant::Date(0.0);
    if (const std::optional<double> day = DayOf(bytes)) return platform::Variant::Date(*day);
    return platform::Variant(RawText(bytes));
}

std::string RawText(std::span<const uint8_t> bytes)
{
    // Needs at least three bytes and ignores the ones after them.
    return DeviceBytesText::Of(bytes.first(3));
}

std::optional<Bytes> RawBytes(std::string_view text)
{
    std::optional<Bytes> bytes = DeviceBytesText::BytesOf(text, 3);
    // The bytes of a day are given as the day.
    if (!bytes || DayOf(*bytes)) return std::nullopt;
    return bytes;
}

bool IsNoDate(const platform::Variant& value)
{
    const auto* date = value.Get<platform::DateValue>();
    return date && date->serial == 0.0;
}

platform::Variant FromText(std::string_view text)
{
    const std::string_view t = Trimmed(text);
    if (t.empty() || t == kOlderNoDateText) return platform::Variant::Date(0.0);
    // "0x1F0269" holds 31, 2, 105, which is no day, and stays as text. "0x0F067C" holds 15 June
    // 2024, so it is refused here and then fails as a day text with a type mismatch.
    if (RawBytes(t)) return platform::Variant(std::string(t));
    int year = 0, month = 0, day = 0;
    if (!DayParts(t, year, month, day)) platform::VbError::Raise(platform::vbErrTypeMismatch);
    const std::optional<double> serial = SerialOfDay(year, month, day);
    if (!serial) platform::VbError::Raise(platform::vbErrTypeMismatch);
    // The day whose serial is the empty date's is not the no-date.
    if (*serial == 0.0 || !platform::IsDateSerialInRange(*serial))
        platform::VbError::Raise(platform::vbErrOverflow);
    return platform::Variant::Date(*serial);
}

bool IsDayText(std::string_view text)
{
    int year = 0, month = 0, day = 0;
    // Unlike FromText, this sets no limit on the serial, so a text can pass here and still raise
    // an overflow there.
    return DayParts(Trimmed(text), year, month, day) && SerialOfDay(year, month, day).has_value();
}

}  // namespace tolvane::DeviceDate
