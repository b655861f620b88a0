#include "tolvane/datamodel/DeviceDate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "HartTestElements.h"
#include "platform/core/NumberLocale.h"
#include "platform/core/VbConv.h"
#include "runtime/ByteBuffer.h"
#include "runtime/TransactionRequest.h"
#include "tolvane/datamodel/ElementFlags.h"
#include "tolvane/datamodel/GivenValue.h"
#include "tolvane/datamodel/HartCoding.h"
#include "tolvane/datamodel/HartEnvironment.h"

using namespace tolvane;
using platform::Variant;

namespace {

using DateBytes = std::vector<uint8_t>;

// The device's date as the data set has it: object coding, read and written at position 5.
std::shared_ptr<clsDataElement> DeviceDateElement()
{
    auto e = tolvane::testing::MakeObxMember("date", 11, 8, 5);
    e->TransientValue = Variant::Date(platform::DateSerialOf(2025, 1, 1));
    return e;
}

// The serial of a calendar day, counted apart from the code under test; none for no day.
std::optional<double> CalendarSerial(int year, int month, int day)
{
    using namespace std::chrono;
    const year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                             std::chrono::day{static_cast<unsigned>(day)}};
    if (month < 1 || day < 1 || !ymd.ok()) return std::nullopt;
    const year_month_day epoch{std::chrono::year{1899}, December, std::chrono::day{30}};
    return static_cast<double>((sys_days{ymd} - sys_days{epoch}).count());
}

std::string DateDayText(int year, int month, int day)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

std::string DateHexOf(const DateBytes& bytes)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%02X%02X%02X", bytes[0], bytes[1], bytes[2]);
    return text;
}

DateBytes DateWritten(clsDataElement& e)
{
    runtime::TransactionRequest t;
    t.SetCommandNumber(128);
    runtime::ByteBuffer buffer;
    EXPECT_TRUE(HartCoding::EncodeElement(HartEnvironment{}, buffer, t, e, true));
    const std::vector<uint8_t> all = buffer.Bytes();
    return DateBytes(all.begin() + 5, all.end());
}

void DateRead(clsDataElement& e, const DateBytes& bytes)
{
    std::vector<uint8_t> response(5, 0);
    response.insert(response.end(), bytes.begin(), bytes.end());
    runtime::TransactionRequest t;
    t.SetCommandNumber(128);
    runtime::ByteBuffer buffer(response);
    ASSERT_TRUE(HartCoding::DecodeElement(HartEnvironment{}, buffer, t, e, false));
}

}  // namespace

// Every text given for the device's date (a document or a page) is a calendar day of the years the
// coding carries, the no-date, or refused: a day of other years as out of range (1899-12-30, the empty
// date's serial, too), anything else as no date.
TEST(DeviceDateText, AGeneratedDateTextIsADayOfTheCodingsYearsOrRefused)
{
    auto e = DeviceDateElement();
    int taken = 0, outOfRange = 0, noDate = 0;
    auto expect = [&](int year, int month, int day) {
        const std::string text = DateDayText(year, month, day);
        SCOPED_TRACE(text);
        const std::optional<double> serial = CalendarSerial(year, month, day);
        const int32_t error = CheckGivenValue(*e, nullptr, Variant(text));
        if (serial && year >= 1900 && year <= 2155) {
            ++taken;
            ASSERT_EQ(error, 0);
            const Variant typed = e->GetTypedValue(Variant(text));
            ASSERT_NE(typed.Get<platform::DateValue>(), nullptr);
            EXPECT_EQ(typed.Get<platform::DateValue>()->serial, *serial);
        } else if (serial) {
            ++outOfRange;
            EXPECT_EQ(error, StatusBits::InputOutOfRange);
        } else {
            ++noDate;
            EXPECT_EQ(error, StatusBits::InputNotANumber);
        }
    };
    // Every day and month, and the ends of each, for the years around each end and the leap rules.
    for (const int year : {1899, 1900, 1901, 1904, 2000, 2023, 2024, 2100, 2154, 2155, 2156})
        for (int month = 0; month <= 13; ++month)
            for (int day = 0; day <= 32; ++day) expect(year, month, day);
    for (int year = 1899; year <= 2156; ++year)
        for (const int month : {0, 2, 12, 13})
            for (const int day : {0, 1, 29, 31, 32}) expect(year, month, day);
    EXPECT_GT(taken, 3000);
    EXPECT_GT(outOfRange, 700);
    EXPECT_GT(noDate, 4000);
}

// Other forms of a day, a time alone, a day with a time: refused as no date. The no-date is no text, or
// the text exports before it wrote for it ("00:00:00"); a device's own bytes come back only in the
// export's form of them.
TEST(DeviceDateText, OnlyTheExportsFormsAreTaken)
{
    auto e = DeviceDateElement();
    const double day = platform::DateSerialOf(2025, 2, 12);
    std::vector<std::string> refused = {"00:00",
                                        "0:00",
                                        "12:00",
                                        "0:00:00",
                                        "23:59:59",
                                        "24:00",
                                        "00:00:00x",
                                        "2025-02-12 00:00:00",
                                        "2025-02-12T00:00",
                                        "2025-02-12 18:00:00",
                                        "2025-2-12",
                                        "2025-02-1",
                                        "25-02-12",
                                        "20250212",
                                        "12-02-2025",
                                        "45700",
                                        "0",
                                        "-1",
                                        "2025-02-12x",
                                        "x2025-02-12",
                                        "0x1f027d",
                                        "0x1F027",
                                        "1F027D",
                                        "0x0C017D",
                                        "0xFAFAFA",
                                        "0x1F027D00",
                                        "0X1F027D",
                                        "+2025-02-12",
                                        "2025--02-12"};
    for (const char separator : std::string("/._ :T+,"))
        refused.push_back("2025" + std::string(1, separator) + "02" + std::string(1, separator) + "12");
    for (const std::string& text : refused) {
        SCOPED_TRACE(text);
        EXPECT_NE(CheckGivenValue(*e, nullptr, Variant(text)), 0);
    }
    const struct {
        const char* given;
        Variant typed;
    } taken[] = {
        {"2025-02-12", Variant::Date(day)}, {" 2025-02-12 ", Variant::Date(day)}, {"", Variant::Date(0.0)},
        {"  ", Variant::Date(0.0)},         {" 00:00:00 ", Variant::Date(0.0)},
    };
    for (const auto& c : taken) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(CheckGivenValue(*e, nullptr, Variant(c.given)), 0);
        EXPECT_TRUE(e->GetTypedValue(Variant(c.given)).SameAs(c.typed));
    }
}

// A device's own bytes of no calendar day are taken back only as the export wrote the bytes the element
// holds (no change): as a new value they would write a day that is no day, so every other "0x" text is
// no date, whatever the element holds (a day, the no-date, other bytes or those bytes).
TEST(DeviceDateText, TheTextOfDeviceBytesIsTakenOnlyAsTheBytesHeld)
{
    const std::vector<DateBytes> own = {{31, 2, 125}, {0, 0, 0}, {255, 255, 255}, {250, 1, 1}, {250, 0, 250}};
    std::vector<DateBytes> patterns = own;
    patterns.push_back({12, 1, 125});     // a calendar day's bytes
    patterns.push_back({250, 250, 250});  // the no-date marker
    const auto lower = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    std::vector<std::string> texts;
    for (const DateBytes& bytes : patterns) {
        const std::string hex = DateHexOf(bytes);
        texts.insert(texts.end(), {hex, lower(hex), "0X" + hex.substr(2), " " + hex + " ", hex.substr(0, 7),
                                   hex + "0", hex + "00", hex.substr(2)});
    }
    texts.insert(texts.end(), {"0x", "0x0", "0xGGGGGG", "0x-1F027"});
    std::sort(texts.begin(), texts.end());
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());

    std::vector<std::pair<std::string, Variant>> holdings = {
        {"a day", Variant::Date(platform::DateSerialOf(2025, 1, 1))}, {"the no-date", Variant::Date(0.0)}};
    for (const DateBytes& bytes : own) holdings.emplace_back(DateHexOf(bytes), Variant(DateHexOf(bytes)));
    int taken = 0;
    for (const auto& [what, held] : holdings) {
        for (const std::string& text : texts) {
            SCOPED_TRACE(what + " given \"" + text + "\"");
            auto e = DeviceDateElement();
            e->TransientValue = held;
            const int32_t error = CheckGivenValue(*e, nullptr, Variant(text));
            // Blanks around a text are no part of it.
            const bool same =
                held.IsString() && (text == platform::CStr(held) || text == " " + platform::CStr(held) + " ");
            if (same) {
                ++taken;
                EXPECT_EQ(error, 0);
                EXPECT_TRUE(e->GetTypedValue(Variant(text)).SameAs(held));
                EXPECT_EQ(DateHexOf(DateWritten(*e)), platform::CStr(held))
                    << "the bytes go back as they came";
            } else {
                EXPECT_EQ(error, StatusBits::InputNotANumber);
            }
        }
    }
    EXPECT_EQ(taken, 2 * static_cast<int>(own.size()));
}

// Every class of the device's date bytes: a calendar day is read as that day, the no-date marker as the
// empty date, anything else as the bytes' own text; each passes its check, shows as the export writes
// it, reads back from that text as the same value, and is written back as the same bytes.
TEST(DeviceDateBytes, EveryPatternIsHeldAsTheDeviceHasItAndWrittenBack)
{
    std::vector<DateBytes> patterns = {
        {250, 250, 250}, {0, 0, 0}, {255, 255, 255}, {250, 0, 250}, {29, 2, 0}};
    for (const int day : {0, 1, 15, 28, 29, 30, 31, 32, 250, 255})
        for (const int month : {0, 1, 2, 4, 12, 13, 250, 255})
            for (const int year : {0, 1, 99, 100, 124, 125, 250, 255})
                patterns.push_back(
                    {static_cast<uint8_t>(day), static_cast<uint8_t>(month), static_cast<uint8_t>(year)});
    int days = 0, own = 0;
    for (const DateBytes& bytes : patterns) {
        SCOPED_TRACE(DateHexOf(bytes));
        auto e = DeviceDateElement();
        DateRead(*e, bytes);
        const Variant held = e->TransientValue;
        const std::optional<double> serial = CalendarSerial(bytes[2] + 1900, bytes[1], bytes[0]);
        const std::string shown = e->GetDisplayValue(held, nullptr, platform::NumberLocale{});
        if (bytes == DateBytes{250, 250, 250}) {
            EXPECT_TRUE(held.SameAs(Variant::Date(0.0)));
            EXPECT_EQ(shown, "");
        } else if (serial) {
            ++days;
            ASSERT_NE(held.Get<platform::DateValue>(), nullptr);
            EXPECT_EQ(held.Get<platform::DateValue>()->serial, *serial);
            EXPECT_EQ(shown, DateDayText(bytes[2] + 1900, bytes[1], bytes[0]));
        } else {
            ++own;
            EXPECT_EQ(shown, DateHexOf(bytes));
        }
        EXPECT_EQ(e->CalcParamErrorFlags(nullptr, held), 0);
        EXPECT_EQ(DateWritten(*e), bytes);
        // Given back as shown: the same value, the same bytes.
        ASSERT_EQ(CheckGivenValue(*e, nullptr, Variant(shown)), 0);
        e->TransientValue = e->GetTypedValue(Variant(shown));
        EXPECT_TRUE(e->TransientValue.SameAs(held));
        EXPECT_EQ(DateWritten(*e), bytes);
    }
    EXPECT_GT(days, 50);
    EXPECT_GT(own, 400);
}
