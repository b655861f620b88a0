// Every value the device is written, at the edges of its coding (both sides of each limit, and a
// fraction for a whole number): a value the set's check takes reaches the device as the text given and
// is read back so, to the coding's precision; any other value the set refuses, naming it with the reason.
// The device keeps the bytes it is written.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "DtmTestSupport.h"
#include "platform/core/FakeServices.h"
#include "platform/core/VbConv.h"
#include "runtime/ByteBuffer.h"
#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "runtime/TransactionRequest.h"
#include "tolvane/datamodel/ElementFlags.h"
#include "tolvane/datamodel/HartCoding.h"
#include "tolvane/datamodel/HartEnvironment.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/dtm/DownloadCheck.h"

namespace {

using platform::Variant;
using tolvane::clsDataElement;
using CodedElement = std::shared_ptr<clsDataElement>;

int32_t CodedTypeOf(const clsDataElement& e)
{
    return e.ValueTypeInDevice != 0 ? e.ValueTypeInDevice : e.ValueType;
}

std::string Number(double d)
{
    std::ostringstream out;
    out.precision(17);
    out << d;
    return out.str();
}

// The edges of the coding, as a set document states them: the last value on each side of each limit,
// the first beyond it and, for a whole number, fractions, in the element's own terms (scaled numbers in
// their scale).
std::vector<std::string> Edges(const clsDataElement& e)
{
    const double scale = e.ScalingFactor;
    const auto numbers = [&](std::initializer_list<double> coded) {
        std::vector<std::string> texts;
        for (const double c : coded) texts.push_back(Number(c * scale));
        for (const double c : {0.5, 1.5, 12.5, 13.5, -0.5}) texts.push_back(Number(c * scale));
        return texts;
    };
    const std::string unit = e.ValueType == 8 || e.ValueType == 9 ? "[]" : "";
    switch (CodedTypeOf(e)) {
        case 2: {
            uint8_t field = e.AccessMask;
            while (field != 0 && (field & 1) == 0) field >>= 1;
            return numbers({0, double(field), double(field) + 1, -1});
        }
        case 3:
            return numbers({0, 65535, 65536, -1});
        case 4:
            return numbers({0, 16777215, 16777216, -1});
        case 5:
            return numbers({-32768, 32767, -32769, 32768});
        case 6:
            return numbers({-8388608, 8388607, -8388609, 8388608});
        case 7:
            return numbers({-2147483648.0, 2147483647.0, -2147483649.0, 2147483648.0});
        case 16:
            return numbers({0, 4294967295.0, 4294967296.0, -1});
        case 8:
            return {"0" + unit,      "1.1754944e-38" + unit, "1e-40" + unit,   "1e-50" + unit,
                    "-1e-50" + unit, "3.4e38" + unit,        "-3.4e38" + unit, "3.5e38" + unit,
                    "-3.5e38" + unit, "20.03" + unit,        "3.6" + unit,     "0.1" + unit};
        case 9:
            return {"0" + unit, "1e-300" + unit, "1.7e308" + unit, "-1.7e308" + unit, "0.1" + unit};
        case 10:
            return {"0", "-1"};
        case 11:
            return {"1899-12-30", "1899-12-31", "1900-01-01", "2155-12-31",
                    "2156-01-01", "2255-06-01", "2300-01-01"};
        case 14: {
            const int32_t length = std::max(e.ValueTypeLength, 1);
            return {std::string(length, 'A'),
                    std::string(length + 1, 'A'),
                    "Aa 1",
                    "A~",
                    "A\xC3\xA4",
                    "A\xCE\xA9"};
        }
        case 1: {
            const int32_t length = std::max(e.ValueTypeLength, 1);
            return {std::string(2 * length, 'F'), std::string(2 * length + 2, 'F'), "00"};
        }
        default:
            return {};
    }
}

std::string Trimmed(std::string text)
{
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

bool IsWhole(int32_t type)
{
    return (type >= 2 && type <= 7) || type == 16;
}

// A number in the unit the device keeps it in: an object's float goes in its unit element's base unit.
double InDeviceUnit(const tolvane::HartEnvironment& env, const clsDataElement& e, double value)
{
    constexpr int16_t kObxCommand = 128;
    if (e.nInitUnit == 0 || e.HARTParamWriteCommand != kObxCommand || !env.UnitCollection) return value;
    for (const std::string& name : *env.UnitCollection) {
        const std::shared_ptr<clsDataElement> unit = env.Item(name);
        if (unit->IsInUnitDependendCollection(e.Name))
            return env.Convert(value, platform::CLng(unit->TransientValue), unit->nBaseUnit);
    }
    return value;
}

// Read back as the text given, to the coding's precision: a whole number exactly (a scaled one to its
// 4-byte scale), a float within half a last place of the 4-byte (or 8-byte) float that codes the given
// number in the device's unit, zero as zero. A 4-byte float held in another unit than the device's is
// a single twice (in its own unit when taken, in the device's when coded): within a whole last place.
bool SameToPrecision(const tolvane::HartEnvironment& env, const clsDataElement& e, const std::string& text,
                     const Variant& back)
{
    if (back.IsEmpty() || back.IsNull()) return false;
    const int32_t coded = CodedTypeOf(e);
    switch (e.ValueType) {
        case 8:
        case 9: {
            const double given = platform::Val(text);
            if (IsWhole(coded)) {
                const double steps = given / e.ScalingFactor, got = platform::CDbl(back) / e.ScalingFactor;
                return std::fabs(steps - got) <= std::ldexp(std::fabs(got), -23);
            }
            const double a = InDeviceUnit(env, e, given), b = InDeviceUnit(env, e, platform::CDbl(back));
            const bool twice = e.ValueType == 8 && coded == 8 && a != given;
            const int bits = coded == 8 ? (twice ? 23 : 24) : 52;
            // A denormal's step is fixed: 2^-149 in the device's unit, and in the unit shown, converted.
            const double slope = given != 0.0 ? std::fabs(a / given) : 1.0;
            const double denormal = coded == 8 ? std::ldexp(1.0, -149) * (1 + slope) : 0.0;
            return std::fabs(a - b) <= std::ldexp(std::fabs(a), -bits) * (1 + std::ldexp(1.0, -20)) + denormal;
        }
        case 11:
            return std::floor(platform::CDate(Variant(text)).Get<platform::DateValue>()->serial) ==
                   back.Get<platform::DateValue>()->serial;
        case 14: {
            std::string a = Trimmed(text), b = platform::CStr(back);
            if (e.bPackedCoding)
                for (std::string* s : {&a, &b})
                    std::transform(s->begin(), s->end(), s->begin(),
                                   [](unsigned char c) { return std::toupper(c); });
            return a == b;
        }
        case 1:
            return e.GetTypedValue(Variant(text)).SameAs(back);
        case 10:
            return platform::CBool(Variant(text)) == platform::CBool(back);
        default: {
            const double given = platform::Val(text), got = platform::CDbl(back);
            if (e.ScalingFactor == 1.0f) return given == got;
            return std::fabs(given - got) <= std::ldexp(std::fabs(got), -23);
        }
    }
}

// A float the project took holds the number given, to its own type's precision, in its own unit: what
// the coding makes of it in the device's unit cannot stand in for it (1e-50 °C held as 0, sent as K).
bool HeldAsGiven(const clsDataElement& e, const std::string& text)
{
    if ((e.ValueType != 8 && e.ValueType != 9) || IsWhole(CodedTypeOf(e))) return true;
    const double given = platform::Val(text), held = platform::CDbl(e.TransientValue);
    // A float holds the float nearest the number given, a denormal too.
    if (e.ValueType == 8) return static_cast<float>(given) == static_cast<float>(held);
    return std::fabs(given - held) <= std::ldexp(std::fabs(given), -52);
}

// A set document's variable that gives the element `text`.
pugi::xml_document Document(const clsDataElement& e, const std::string& text)
{
    pugi::xml_document document;
    pugi::xml_node variable = document.append_child("fdt:DtmVariable");
    variable.append_attribute("name").set_value(e.Name.c_str());
    variable.append_attribute("statusFlag").set_value("ok");
    variable.append_child("fdt:Value").append_child("fdt:Display").append_attribute("string").set_value(
        text.c_str());
    return document;
}

// The reason a refusal must give, by what the text is to the element's type: never "not a number" for a
// number, "not a whole number" for a fraction given for a whole number (unless its list names it no key).
std::string WrongReason(const clsDataElement& e, const std::string& text, const std::string& reason)
{
    const std::string number = text.ends_with("[]") ? text.substr(0, text.size() - 2) : text;
    const bool numeric = (e.ValueType >= 2 && e.ValueType <= 9) || e.ValueType == 16;
    if (!numeric || !platform::IsNumeric(Variant(number))) return {};
    if (reason.find("it is not a number") != std::string::npos) return "a number refused as no number";
    const double d = platform::Val(number);
    if (IsWhole(e.ValueType) && d != std::floor(d) && reason.find("not a whole number") == std::string::npos &&
        reason.find("no value of its list") == std::string::npos)
        return "a fraction refused for another reason";
    return {};
}

class CodingRig {
public:
    CodingRig()
    {
        ok_ = dtm_->Environment("Coding", container_) && dtm_->InitNew(tolvane::dtmtest::kDeviceType) &&
              dtm_->Config("<FDT><UserInformation userName=\"t\" userLevel=\"4\"/></FDT>");
    }
    bool Ok() const { return ok_; }
    runtime::DTMContext& Context() { return *dtm_->DTMContext(); }

    // Values a download writes and an upload reads back, each of its own.
    std::vector<CodedElement> Written()
    {
        std::vector<CodedElement> written;
        for (const auto& item : Context().Parameters().Elements()) {
            auto e = std::dynamic_pointer_cast<clsDataElement>(item);
            if (!e || e->Internal() || e->Secret() || e->Temporary() || e->ValueType == 0) continue;
            if (e->HARTParamWriteCommand <= 0 || e->WriteRequestPosition < 0) continue;
            if (e->HARTParamReadCommand < 0 || e->ReadResponsePosition < 0) continue;
            if ((e->ElementMode & tolvane::ElementMode::DeviceCommand) != 0) continue;
            written.push_back(e);
        }
        return written;
    }

    // The element's value written and read back through the device's bytes; Empty when a coding fails.
    Variant WrittenAndReadBack(clsDataElement& e)
    {
        const tolvane::HartEnvironment env = tolvane::CodingEnvironmentOf(&Context());
        runtime::TransactionRequest write;
        write.SetCommandNumber(e.HARTParamWriteCommand);
        runtime::ByteBuffer request;
        try {
            tolvane::HartCoding::EncodeElement(env, request, write, e, true);
        } catch (const std::exception&) {
            return Variant();
        }
        const std::vector<uint8_t> sent = request.Bytes();
        const size_t length = static_cast<size_t>(tolvane::HartCoding::CodedValueLength(e));
        std::vector<uint8_t> response(static_cast<size_t>(e.ReadResponsePosition), 0);
        response.insert(response.end(), sent.begin() + e.WriteRequestPosition,
                        sent.begin() + e.WriteRequestPosition + static_cast<std::ptrdiff_t>(length));
        runtime::TransactionRequest read;
        read.SetCommandNumber(e.HARTParamReadCommand);
        runtime::ByteBuffer answer(response);
        if (!tolvane::HartCoding::DecodeElement(env, answer, read, e, false)) return Variant();
        return e.DeviceValue;
    }

private:
    platform::FakeServices services_;
    tolvane::dtmtest::DtmFolder folder_{"coding_round_trip"};
    std::shared_ptr<tolvane::DTMMain> dtm_ = tolvane::DTMMain::Create();
    std::shared_ptr<tolvane::dtmtest::RecordingContainer> container_ =
        std::make_shared<tolvane::dtmtest::RecordingContainer>();
    bool ok_ = false;
};

TEST(CodingRoundTrip, EveryWrittenValueAtTheEdgesOfItsCodingIsReadBackAsGivenOrRefusedBySet)
{
    CodingRig rig;
    ASSERT_TRUE(rig.Ok());
    runtime::DTMContext& context = rig.Context();
    const tolvane::HartEnvironment env = tolvane::CodingEnvironmentOf(&context);
    std::map<int32_t, size_t> carried, refused;  // by coded type
    std::vector<std::string> faults;
    for (const CodedElement& e : rig.Written()) {
        for (const std::string& text : Edges(*e)) {
            const Variant keptValue = e->TransientValue, keptDevice = e->DeviceValue;
            const uint8_t keptUnit = e->nUnit;
            const int32_t keptFlags = e->StatusFlags();
            const auto refusal = tolvane::DownloadCheck::DocumentValueRefusal(context, *e, text);
            const std::string unitless = text.ends_with("[]") ? text.substr(0, text.size() - 2) : text;
            const pugi::xml_document document = Document(*e, text);
            if (refusal) {
                ++refused[CodedTypeOf(*e)];
                if (refusal->element != e->Name)
                    faults.push_back(e->Name + " " + text + ": refused, not named");
                if (const std::string wrong = WrongReason(*e, text, refusal->reason); !wrong.empty())
                    faults.push_back(e->Name + " " + text + ": " + wrong + ": " + refusal->reason);
                // A value the element's own check refuses is never taken; one the fitted hardware holds
                // (a rule of the data set) is refused by the document as a whole.
                const bool ownCheck = e->CheckDocumentValue(text, &context) != 0;
                if (ownCheck && (e->ReadFromDtmVariable(document.first_child(), &context) ||
                                 !e->TransientValue.SameAs(keptValue)))
                    faults.push_back(e->Name + " " + text + ": refused, but taken by the document");
            } else if (!e->ReadFromDtmVariable(document.first_child(), &context)) {
                faults.push_back(e->Name + " " + text + ": passes its check, but the document does not take it");
            } else {
                ++carried[CodedTypeOf(*e)];
                if (!HeldAsGiven(*e, unitless))
                    faults.push_back(e->Name + " " + text + ": taken as " +
                                     Number(platform::CDbl(e->TransientValue)));
                const Variant back = rig.WrittenAndReadBack(*e);
                if (!SameToPrecision(env, *e, unitless, back))
                    faults.push_back(e->Name + " " + text + ": read back as " +
                                     (back.IsEmpty()                          ? std::string("nothing")
                                      : e->ValueType == 8 || e->ValueType == 9 ? Number(platform::CDbl(back))
                                                                               : platform::CStr(back)));
            }
            e->TransientValue = keptValue;
            e->DeviceValue = keptDevice;
            e->nUnit = keptUnit;
            e->StatusFlags(keptFlags);
        }
    }
    std::ostringstream walked;
    for (const auto& [type, count] : carried) walked << " type " << type << ": " << count << " carried";
    for (const auto& [type, count] : refused) walked << " type " << type << ": " << count << " refused";
    std::ostringstream found;
    for (const std::string& f : faults) found << "\n  " << f;
    EXPECT_TRUE(faults.empty()) << walked.str() << found.str();
    for (const int32_t type : {2, 3, 8, 11, 14})
        EXPECT_GT(carried[type], 0u) << "type " << type << walked.str();
    for (const int32_t type : {2, 3, 8, 11, 14})
        EXPECT_GT(refused[type], 0u) << "type " << type << walked.str();
}

}  // namespace
