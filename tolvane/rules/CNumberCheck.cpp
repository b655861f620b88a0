/*
 * Decides whether a transfer may start by comparing the device's order code with the data set's.
 * CheckCNumbersForDownload first has both codes tested for readability, then compares single
 * characters by position, and ends in a plain yes, a question to the user or a refusal with a
 * message. An upload skips the comparison and looks only at the device's option character. The
 * data set's code needs extra care, because the project may have stored it as something other than
 * a text.
 */
#include "tolvane/rules/CNumberCheck.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <span>
#include <string>

#include "platform/core/IMessageBox.h"
#include "platform/core/PropertyBag.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbString.h"
#include "runtime/ContextQuestion.h"
#include "runtime/DTMContext.h"
#include "runtime/Dictionary.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/ElementFlags.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMHelpers.h"
#include "tolvane/rules/RuleRun.h"
#include "tolvane/rules/RulesElementAccess.h"

namespace tolvane::VeltrumIOConfigTableHelpers {

namespace {

using Classes = std::span<const std::string_view>;

constexpr std::string_view kDeviceCNumber = "TC_C_Number_Detected_For_Downl_Req/C_NUMBER_DETECTED";
constexpr const char* kCrLf = "\r\n";

// Each text lists the characters of one class.
constexpr std::string_view kPosition6Classes[] = {"123458ABCDGHKLM", "6EN"};
// 2 fits 3, and 4 fits C, but 3 against 4 crosses the classes. A character in neither text, such
// as 1, fits only itself.
constexpr std::string_view kPosition8Classes[] = {"23", "456789ABC"};
// Used for positions 9 and 10 alike: C fits F, while B against C does not fit.
constexpr std::string_view kPosition9Classes[] = {"12", "AB", "CDEF", "GHIJKL"};

// The length test comes first because a[0] on an empty view would be undefined; an empty or longer
// text is in no class.
bool InSameClass(Classes classes, std::string_view a, std::string_view b)
{
    if (a.size() != 1 || b.size() != 1) return false;
    for (std::string_view members : classes) {
        if (members.find(a[0]) != std::string_view::npos && members.find(b[0]) != std::string_view::npos)
            return true;
    }
    return false;
}

std::string KeyText(runtime::DTMContext& context, const std::string& key)
{
    return ValueAsText(context.Dictionary().GetText("keys", key, "text"));
}

std::string DeviceTag(runtime::DTMContext& context)
{
    return ValueAsText(VeltrumDataModel_2::RuleElement(context.Parameters(), "~/Tag")->TransientValue);
}

void ShowOptionMessage(runtime::DTMContext& context)
{
    const std::string title = DeviceTag(context);
    const std::string part1 = KeyText(context, "error_cnumbers_Sensor_Electronic_Option_part1");
    const std::string part2 = KeyText(context, "error_cnumbers_Sensor_Electronic_Option_part2");
    const std::string part3 = KeyText(context, "error_cnumbers_Sensor_Electronic_Option_part3");
    const std::string prompt = part1 + kCrLf + part2 + kCrLf + kCrLf + part3;
    context.MessageBox(prompt, platform::vbExclamation | platform::vbOKOnly, title);
}

// Only Yes lets the download go on. The second button, No, is preset, so confirming without
// reading does not accept the mismatch.
bool AskFitQuestion(runtime::DTMContext& context, const std::string& dataSetCode,
                    const std::string& deviceCode)
{
    const std::string title = DeviceTag(context);
    std::string parts[6];
    // The text keys count from 1 and the array from 0, so the DATASET placeholder is replaced in
    // part 2 and DEVICE in part 3.
    for (int i = 0; i < 6; ++i)
        parts[i] = KeyText(context, "error_cnumbers_does_not_fit_part" + std::to_string(i + 1));
    parts[1] = platform::Replace(parts[1], "DATASET", dataSetCode);
    parts[2] = platform::Replace(parts[2], "DEVICE", deviceCode);
    const std::string prompt = parts[0] + kCrLf + kCrLf + parts[1] + kCrLf + parts[2] + kCrLf + kCrLf +
                               parts[3] + kCrLf + parts[4] + kCrLf + kCrLf + parts[5];
    const int answer = runtime::ContextQuestion::Ask(
        context, "hardware-mismatch", prompt,
        platform::vbYesNo | platform::vbExclamation | platform::vbDefaultButton2, title);
    return answer == platform::vbYes;
}

std::string CodeOf(runtime::ParameterCollection& parameters, std::string_view name)
{
    return ValueAsText(VeltrumDataModel_2::RuleElement(parameters, name)->TransientValue);
}

// Positions count from 1, as in VB's Mid: position 6 of "ABCDEFGHIJ" gives "F".
std::string CharAt(const std::string& code, int32_t position)
{
    return platform::Mid(code, position, 1);
}

}  // namespace

bool IsCNumberCompatible(int16_t Position, std::string_view First, std::string_view Second)
{
    // Equal characters fit at any position, even when no class lists them.
    if (First == Second) return true;
    switch (Position) {
        case 6:
            return InSameClass(kPosition6Classes, First, Second);
        case 8:
            return InSameClass(kPosition8Classes, First, Second);
        case 9:
        case 10:
            return InSameClass(kPosition9Classes, First, Second);
        default:
            return false;
    }
}

bool IsSensorElectronicOptionAccepted(std::string_view Character)
{
    return Character != "6" && Character != "E" && Character != "N";
}

bool IsReadableCNumber(std::string_view code)
{
    constexpr size_t kLength = 10;
    // Explicit ASCII ranges keep the result independent of the locale, so an umlaut is refused.
    const auto letterOrDigit = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    };
    return code.size() == kLength && std::all_of(code.begin(), code.end(), letterOrDigit);
}

std::optional<std::string> DataSetCNumberOfOtherKind(runtime::DTMContext& Context)
{
    const auto e =
        std::dynamic_pointer_cast<clsDataElement>(Context.Parameters().Find(std::string(kDataSetCNumber)));
    const platform::PropertyBag* lines = e ? e->LackedLines() : nullptr;
    // The null test on lines also covers a missing element, so e->Name is reached only when e is
    // set.
    if (!lines || !lines->Contains(e->Name)) return std::nullopt;
    const platform::Variant stored = lines->ReadProperty(e->Name);
    // A stored text is not of another kind, even when it is no valid order code; IsDataSetCNumber
    // judges that.
    if (stored.IsString()) return std::nullopt;
    return DTMHelpers::MessageText(stored);
}

std::string DataSetCNumberText(runtime::DTMContext& Context)
{
    // value_or evaluates its argument first, so the element is read even when a stored line is
    // quoted instead.
    return DataSetCNumberOfOtherKind(Context).value_or(CodeOf(Context.Parameters(), kDataSetCNumber));
}

bool IsDataSetCNumber(runtime::DTMContext& Context, const std::string& code)
{
    if (!IsReadableCNumber(code)) return false;
    const auto e =
        std::dynamic_pointer_cast<clsDataElement>(Context.Parameters().Find(std::string(kDataSetCNumber)));
    try {
        // Without the element, readability alone decides. Otherwise only input error flags count,
        // and an exception from the check is taken as a refusal.
        return !e ||
               (e->CalcParamErrorFlags(&Context, platform::Variant(code)) & StatusBits::InputErrorMask) == 0;
    } catch (const std::exception&) {
        return false;
    }
}

bool DataSetCNumberFails(runtime::DTMContext& Context)
{
    // The stored kind is asked first, since the element's own value says nothing about a line that
    // could not be loaded.
    return DataSetCNumberOfOtherKind(Context) ||
           !IsDataSetCNumber(Context, CodeOf(Context.Parameters(), kDataSetCNumber));
}

UnreadableCNumber FindUnreadableCNumber(runtime::DTMContext& Context, bool upload)
{
    if (!upload && DataSetCNumberFails(Context)) return UnreadableCNumber::DataSet;
    if (!IsReadableCNumber(CodeOf(Context.Parameters(), kDeviceCNumber))) return UnreadableCNumber::Device;
    return UnreadableCNumber::None;
}

bool CheckCNumbersForDownload(runtime::DTMContext& Context, bool& bUpload)
{
    // Refuses without a message; a caller can learn which code is at fault from
    // FindUnreadableCNumber. Past this point both codes compared have 10 characters, or on an
    // upload at least the device's, so CharAt finds positions 6 to 10.
    if (FindUnreadableCNumber(Context, bUpload) != UnreadableCNumber::None) return false;
    runtime::ParameterCollection& parameters = Context.Parameters();
    const std::string deviceCode = CodeOf(parameters, kDeviceCNumber);
    const std::string dataSetCode = CodeOf(parameters, kDataSetCNumber);

    const bool optionAccepted = IsSensorElectronicOptionAccepted(CharAt(deviceCode, 6));
    if (bUpload) {
        if (optionAccepted) return true;
        ShowOptionMessage(Context);
        return false;
    }

    bool allFit = true;
    // The loop has no early exit, so the order of positions does not affect the result.
    for (int16_t position : {6, 10, 9, 8}) {
        if (!IsCNumberCompatible(position, CharAt(deviceCode, position), CharAt(dataSetCode, position)))
            allFit = false;
    }
    if (allFit) return true;
    // The user may override a mismatch only while the device's option is accepted; with 6, E or N
    // at position 6 the download is refused without a question.
    if (optionAccepted) return AskFitQuestion(Context, dataSetCode, deviceCode);
    ShowOptionMessage(Context);
    return false;
}

}  // namespace tolvane::VeltrumIOConfigTableHelpers
