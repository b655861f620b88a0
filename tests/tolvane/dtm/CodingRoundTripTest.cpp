// Every value the device is written, at the edges of its coding (both sides of each limit): a value the
// set's check takes reaches the device as the value given and is read back so, to the coding's precision;
// any other value the set refuses, naming it. The device keeps the bytes it is written.
#include <gtest/gtest.h>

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

// The edges of the coding, as a set document states them: the last value on each side of each limit
// and the first beyond it, in the element's own terms (scaled numbers in their scale).
std::vector<std::string> Edges(const clsDataElement& e)
{
    const double scale = e.ScalingFactor;
    const auto numbers = [&](std::initializer_list<double> coded) {
        std::vector<std::string> texts;
        for (const double c : coded) texts.push_back(Number(c * scale));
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
                    "-1e-50" + unit, "3.4e38" + unit,        "-3.4e38" + unit, "3.5e38" + unit};
        case 9:
            return {"0" + unit, "1e-300" + unit, "1.7e308" + unit, "-1.7e308" + unit};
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

// Read back as given, to the coding's precision.
bool SameToPrecision(const clsDataElement& e, const Variant& given, const Variant& back)
{
    if (back.IsEmpty() || back.IsNull()) return false;
    switch (e.ValueType) {
        case 8:
        case 9: {
            // A 4-byte float's precision, of the value in the device's unit: a temperature goes as kelvin.
            constexpr double kLargestOffset = 459.67;
            const double a = platform::CDbl(given), b = platform::CDbl(back);
            return std::fabs(a - b) <= std::ldexp(std::fabs(a) + kLargestOffset, -23);
        }
        case 11:
            return std::floor(given.Get<platform::DateValue>()->serial) ==
                   back.Get<platform::DateValue>()->serial;
        case 14: {
            std::string a = Trimmed(platform::CStr(given)), b = platform::CStr(back);
            if (e.bPackedCoding)
                for (std::string* s : {&a, &b})
                    std::transform(s->begin(), s->end(), s->begin(),
                                   [](unsigned char c) { return std::toupper(c); });
            return a == b;
        }
        case 1:
            return given.SameAs(back);
        default:
            return platform::CDbl(given) == platform::CDbl(back);
    }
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
    std::map<int32_t, size_t> carried, refused;  // by coded type
    std::vector<std::string> faults;
    for (const CodedElement& e : rig.Written()) {
        for (const std::string& text : Edges(*e)) {
            const Variant keptValue = e->TransientValue, keptDevice = e->DeviceValue;
            const uint8_t keptUnit = e->nUnit;
            const int32_t keptFlags = e->StatusFlags();
            const auto refusal = tolvane::DownloadCheck::DocumentValueRefusal(context, *e, text);
            const std::string unitless = text.ends_with("[]") ? text.substr(0, text.size() - 2) : text;
            const Variant given = e->GetTypedValue(Variant(unitless));
            if (refusal) {
                ++refused[CodedTypeOf(*e)];
                if (refusal->element != e->Name)
                    faults.push_back(e->Name + " " + text + ": refused, not named");
            } else if (given.IsNull()) {
                faults.push_back(e->Name + " " + text + ": taken, but no value");
            } else {
                ++carried[CodedTypeOf(*e)];
                e->TransientValue = given;
                const Variant back = rig.WrittenAndReadBack(*e);
                if (!SameToPrecision(*e, given, back))
                    faults.push_back(e->Name + " " + text + ": read back as " +
                                     (back.IsEmpty() ? std::string("nothing") : platform::CStr(back)));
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
