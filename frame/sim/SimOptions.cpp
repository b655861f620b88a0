/*
 * Turns command-line texts into simulator settings: faults, busy counts, firmware revisions and
 * order codes. Each parser returns true and fills its outputs, or returns false with a message in
 * error that quotes the rejected text, leaving the outputs as they were. The fault and revision
 * parsers cut their text with Split, and the numeric fields pass through Number for the range
 * check.
 */
#include "frame/sim/SimOptions.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "frame/sim/SimOrderCode.h"

namespace frame::SimOptions {
namespace {

// The parts are views into text, so they are valid only as long as its characters are. Empty
// fields are kept and an empty text gives one empty part, so parts[0] exists for every input.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    // The loop runs one step past the last character to push the final part; testing the end first
    // keeps text[i] in bounds.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// The whole text must be a decimal number from 0 to high: "12x", "+5" and " 5" fail. After a
// failure value may already be overwritten, so it counts only when the result is true.
bool Number(std::string_view text, long high, long& value)
{
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size() && value >= 0 &&
           value <= high;
}

bool Kind(std::string_view text, SimFaultKind& kind)
{
    const struct {
        std::string_view name;
        SimFaultKind kind;
    } kinds[] = {{"noanswer", SimFaultKind::NoAnswer},  {"busy", SimFaultKind::Busy},
                 {"error", SimFaultKind::CommandError}, {"short", SimFaultKind::ShortResponse},
                 {"obxbusy", SimFaultKind::ObxBusy},    {"nofinish", SimFaultKind::NeverFinish}};
    for (const auto& k : kinds) {
        if (k.name == text) {
            kind = k.kind;
            return true;
        }
    }
    return false;
}

}  // namespace

bool ParseFault(std::string_view text, SimFault& fault, std::string& error)
{
    const std::vector<std::string_view> parts = Split(text, ':');
    SimFault parsed;
    if (parts.size() > 4 || !Kind(parts[0], parsed.kind)) {
        error = "fault \"" + std::string(text) +
                "\": expected noanswer, busy, error, short, obxbusy or nofinish, then "
                "optionally :COMMAND:COUNT:VALUE";
        return false;
    }
    long value = 0;
    if (parts.size() > 1 && parts[1] != "*") {
        if (!Number(parts[1], 255, value)) {
            error = "fault \"" + std::string(text) + "\": command is no number from 0 to 255 or *";
            return false;
        }
        parsed.command = static_cast<int>(value);
        // Checked only for an explicit command; with * or no command the default in SimFault
        // stays.
        if (parsed.kind == SimFaultKind::NeverFinish && parsed.command != 128) {
            error =
                "fault \"" + std::string(text) + "\": nofinish hits the calibration starts, command 128 or *";
            return false;
        }
    }
    if (parts.size() > 2) {
        if (parts[2] == "*") {
            // -1 stands for a fault without end, which is why a typed count must be at least 1.
            parsed.count = -1;
        } else if (Number(parts[2], kMaxCount, value) && value > 0) {
            parsed.count = static_cast<int>(value);
        } else {
            error = "fault \"" + std::string(text) + "\": count is no number from 1 to " +
                    std::to_string(kMaxCount) + " or *";
            return false;
        }
    }
    if (parts.size() > 3) {
        // Other kinds fail here whatever the value. "error:*:1:16" sets responseCode to 16,
        // "short:0:1:5" sets keepBytes to 5.
        const bool fits = (parsed.kind == SimFaultKind::CommandError && Number(parts[3], 255, value)) ||
                          (parsed.kind == SimFaultKind::ShortResponse && Number(parts[3], 255, value));
        if (!fits) {
            error = "fault \"" + std::string(text) +
                    "\": value is only for error (response code) and short "
                    "(bytes kept), from 0 to 255";
            return false;
        }
        if (parsed.kind == SimFaultKind::CommandError)
            parsed.responseCode = static_cast<uint8_t>(value);
        else
            parsed.keepBytes = static_cast<size_t>(value);
    }
    fault = parsed;
    return true;
}

bool ParseBusyCount(std::string_view text, int32_t& count, std::string& error)
{
    long value = 0;
    if (!Number(text, kMaxCount, value)) {
        error =
            "--sim-busy: \"" + std::string(text) + "\" is no number from 0 to " + std::to_string(kMaxCount);
        return false;
    }
    count = static_cast<int32_t>(value);
    return true;
}

bool ParseFirmwareRevision(std::string_view text, uint8_t& revision, uint8_t& subRevision, std::string& error)
{
    const std::vector<std::string_view> parts = Split(text, '.');
    long r = 0, s = 0;
    // The two fields are separate integers, not a decimal fraction: "2.10" gives 2 and 10.
    if (parts.size() != 2 || !Number(parts[0], 255, r) || !Number(parts[1], 255, s)) {
        error = "firmware revision \"" + std::string(text) + "\": expected R.S, each from 0 to 255";
        return false;
    }
    revision = static_cast<uint8_t>(r);
    subRevision = static_cast<uint8_t>(s);
    return true;
}

bool ParseOrderCode(std::string_view text, std::string& code, std::string& error)
{
    // The comparison also rejects bytes above 127, whether char is signed or not; a space is
    // accepted.
    const bool printable = std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
    if (text.size() != SimOrderCode::kLength || !printable) {
        error = "order code \"" + std::string(text) + "\": expected 10 printable ASCII characters";
        return false;
    }
    code = std::string(text);
    return true;
}

}  // namespace frame::SimOptions
