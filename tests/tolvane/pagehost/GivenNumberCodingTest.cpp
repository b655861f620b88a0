// A number given goes to the device rounded once: converted from the unit it is given in and rounded to the
// device's 4-byte float once, the same in a page's field and in a parameter document; a number that states
// the value held keeps the device's bytes. The expected bytes are worked out here from the units' sizes in
// long double, apart from the program's own conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/core/VbConv.h"
#include "platform/forms/TextBox.h"
#include "runtime/ByteBuffer.h"
#include "runtime/HartUnitTable.h"
#include "runtime/TransactionRequest.h"
#include "tests/support/TextBytes.h"
#include "tolvane/datamodel/ElementFlags.h"
#include "tolvane/datamodel/HartCoding.h"
#include "tolvane/datamodel/HartEnvironment.h"
#include "tolvane/datamodel/ObxCoding.h"
#include "tolvane/datamodel/clsDataModel.h"
#include "tolvane/dtm/DownloadCheck.h"
#include "tolvane/pagehost/ParamLinkPage.h"

namespace givennumbercoding {
namespace {

using namespace paramlinktest;
using platform::Variant;
using Bytes = std::vector<uint8_t>;

constexpr const char* kFlowUnit = "p42206_32_einheitxvolumendurchfluss/p42206_32_einheitxvolumendurchfluss";
constexpr const char* kLimit = "s42460_32_grenzwert_a_volumendurchfluss/p43025_32_schwelle_volumendurchf_a";

platform::FormTable Form()
{
    return {SiteRow(), HelpRow(), Param("ctlLimit", 120, kLimit), Param("ctlFlowUnit", 480, kFlowUnit)};
}

struct Rig : PageRig {
    Rig() : PageRig(Form()) {}

    const runtime::HartUnitTable& Units() { return model->HartUnits(); }

    // The bytes a download's write request carries for the element.
    Bytes Sent(tolvane::clsDataElement& e)
    {
        const tolvane::HartEnvironment env = tolvane::CodingEnvironmentOf(&context);
        runtime::TransactionRequest write;
        write.SetCommandNumber(e.HARTParamWriteCommand);
        runtime::ByteBuffer request;
        EXPECT_TRUE(tolvane::HartCoding::EncodeElement(env, request, write, e, true));
        const Bytes all = request.Bytes();
        const auto at = static_cast<size_t>(e.WriteRequestPosition);
        if (all.size() < at + 4) return {};
        return Bytes(all.begin() + static_cast<long>(at), all.begin() + static_cast<long>(at + 4));
    }

    // The element as an upload leaves it: the device's bytes, and the value they give in the family's unit.
    void Held(tolvane::clsDataElement& e, const Bytes& device)
    {
        e.Coding(device);
        e.TransientValue = tolvane::HartCoding::ValueOfCoding(&Units(), e, device, e.nUnit);
        e.ClearStatusFlag(tolvane::StatusBits::InputErrorMask);
        page->Site().UpdateParameter(Element(e.Name));
    }

    // Gives the text by a parameter document, as `set` does; false when it is refused.
    bool Set(tolvane::clsDataElement& e, const std::string& text)
    {
        if (tolvane::DownloadCheck::DocumentValueRefusal(context, e, text)) return false;
        pugi::xml_document document;
        pugi::xml_node variable = document.append_child("fdt:DtmVariable");
        variable.append_attribute("name").set_value(e.Name.c_str());
        variable.append_attribute("statusFlag").set_value("ok");
        variable.append_child("fdt:Value")
            .append_child("fdt:Display")
            .append_attribute("string")
            .set_value(text.c_str());
        return e.ReadFromDtmVariable(variable, &context);
    }

    // Types the text into the element's field and leaves it; false when the field refuses it.
    bool Type(const std::string& text)
    {
        auto& field = param("ctlLimit");
        field.StartEdit.Raise();
        field.txtValue()->SetText("");
        field.txtValue()->SetText(text);
        field.EndEdit.Raise(field.IsChanged());
        return (element(kLimit)->StatusFlags() & tolvane::StatusBits::InputErrorMask) == 0;
    }
};

// The float nearest to `number` given in unit `from`, in unit `to`, from the units' sizes in long double.
float Nearest(const runtime::HartUnitTable& units, long double number, int32_t from, int32_t to)
{
    const runtime::HartUnit* a = units.Find(from);
    const runtime::HartUnit* b = units.Find(to);
    const long double reference = (number - static_cast<long double>(a->offset)) / a->factor;
    return static_cast<float>(reference * b->factor + static_cast<long double>(b->offset));
}

// Numbers of up to ten digits over twelve decades, and the ones found by hand.
std::vector<std::string> Numbers()
{
    std::vector<std::string> numbers = {
        "355.555556", "0.0123456789", "0.987654321", "0.21725359", "142652.90",
        "0.15",       "1e-40",        "2e-45",       "0.1",        "12"};
    std::mt19937 random(131);
    std::uniform_int_distribution<int> digits(1, 10), decade(-7, 5);
    std::uniform_int_distribution<long long> mantissa(1, 9999999999LL);
    for (int i = 0; i < 300; ++i) {
        const int count = digits(random);
        long long m = mantissa(random);
        while (m >= 10 && std::to_string(m).size() > static_cast<size_t>(count)) m /= 10;
        numbers.push_back(std::to_string(m) + "e" + std::to_string(decade(random)));
    }
    return numbers;
}

// Every number in every unit of the family's list, given to a page's field and by a document: the device
// gets the float nearest to the number in its own unit, whatever unit it was given in.
TEST(GivenNumberCoding, ANumberGivenIsRoundedOnceFromTheUnitItIsGivenIn)
{
    Rig rig;
    const auto e = rig.element(kLimit);
    ASSERT_TRUE(tolvane::HartCoding::KeepsCoding(*e));
    const runtime::HartUnitTable& units = rig.Units();
    std::vector<int32_t> given;
    for (const int32_t code : units.UnitsOfValue(e->nInitUnit))
        if (code != e->nInitUnit && units.Find(code)->factor > 0 &&
            rig.element(kFlowUnit)->ValueList().find(std::to_string(code) + ":") != std::string::npos)
            given.push_back(code);
    given.push_back(e->nInitUnit);
    ASSERT_GT(given.size(), 5u);
    const Bytes start = tolvane::ObxCoding::EncodeSingle(0.5f);
    size_t taken = 0, refused = 0;
    std::string faults;
    for (const std::string& number : Numbers()) {
        for (const int32_t unit : given) {
            const std::string text = number + "[" + units.WrittenUnit(unit) + "]";
            const Bytes expected =
                tolvane::ObxCoding::EncodeSingle(Nearest(units, std::stold(number), unit, e->nInitUnit));
            rig.Held(*e, start);
            const bool bySet = rig.Set(*e, text);
            const Bytes set = rig.Sent(*e);
            rig.Held(*e, start);
            const bool byPage = rig.Type(text);
            const Bytes typed = rig.Sent(*e);
            if (bySet != byPage) faults += "\n  " + text + ": set and the page disagree on taking it";
            if (!bySet) {
                ++refused;
                continue;
            }
            ++taken;
            if (set != expected)
                faults += "\n  " + text + ": set sends " + testsupport::SpacedHex(set) + ", not " +
                          testsupport::SpacedHex(expected);
            if (typed != expected)
                faults += "\n  " + text + ": the page sends " + testsupport::SpacedHex(typed) + ", not " +
                          testsupport::SpacedHex(expected);
        }
    }
    EXPECT_EQ(faults, "") << taken << " taken, " << refused << " refused";
    EXPECT_GT(taken, 1000u);
}

// The device's value shown in the family's unit and given again, as shown, with a trailing zero or in the
// device's own unit, keeps the device's bytes at both doors, though another float of the device's unit may
// lie nearer to the text. The next float of the family's unit is a new number, rounded once.
TEST(GivenNumberCoding, TheNumberShownForTheValueHeldKeepsTheDevicesBytes)
{
    Rig rig;
    const auto e = rig.element(kLimit);
    const runtime::HartUnitTable& units = rig.Units();
    std::mt19937 random(4);
    std::uniform_real_distribution<float> exponent(-6.0f, 2.0f);
    std::vector<float> device = {0.15f, 0.1f, 0.0009f, 1e-40f, 3.3333334f};
    for (int i = 0; i < 60; ++i) device.push_back(std::pow(10.0f, exponent(random)));
    std::string faults;
    size_t kept = 0;
    for (const int32_t family : {19, 17, 26, 24, int32_t{e->nInitUnit}}) {
        e->nUnit = static_cast<uint8_t>(family);
        for (const float v : device) {
            const Bytes bytes = tolvane::ObxCoding::EncodeSingle(v);
            rig.Held(*e, bytes);
            // A device's value that fails its check is named, not taken back (another test's matter).
            if (e->CalcParamErrorFlags(&rig.context, e->TransientValue) != 0) continue;
            const std::string shown = platform::CStrRoundTrip(e->TransientValue);
            const std::string own =
                platform::CStrRoundTrip(Variant(v)) + "[" + units.WrittenUnit(e->nInitUnit) + "]";
            const bool plain = shown.find('.') != std::string::npos && shown.find('E') == std::string::npos;
            for (const std::string& text : {shown, shown + (plain ? "0" : ""), own}) {
                rig.Held(*e, bytes);
                if (!rig.Set(*e, text)) {
                    faults += "\n  " + text + ": refused";
                    continue;
                }
                const Bytes set = rig.Sent(*e);
                rig.Held(*e, bytes);
                rig.Type(text);
                const Bytes typed = rig.Sent(*e);
                if (set != bytes || typed != bytes)
                    faults += "\n  " + text + " [#" + std::to_string(family) + "] over " +
                              testsupport::SpacedHex(bytes) + ": set " + testsupport::SpacedHex(set) +
                              ", page " + testsupport::SpacedHex(typed);
                ++kept;
            }
            // The next float up of the unit shown.
            rig.Held(*e, bytes);
            const float next = std::nextafter(platform::CSng(e->TransientValue), 1e30f);
            const std::string other = platform::CStrRoundTrip(Variant(next));
            const Bytes expected =
                tolvane::ObxCoding::EncodeSingle(Nearest(units, std::stold(other), family, e->nInitUnit));
            if (rig.Set(*e, other) && rig.Sent(*e) != expected)
                faults += "\n  " + other + " [#" + std::to_string(family) + "]: set sends " +
                          testsupport::SpacedHex(rig.Sent(*e)) + ", not " + testsupport::SpacedHex(expected);
        }
    }
    e->nUnit = 19;
    EXPECT_EQ(faults, "") << kept << " kept";
}

// A range's edge is taken in every unit of the family, as the float that unit gives it (its largest in
// m³/s shown in m³/h, or given so), and goes to the device as the edge itself; a device's value one float
// past the edge, held and failing its check, is replaced by the edge when the number shown is given again
// (by a document, or typed with its unit). A refusal names the edge by the digits that read back as it.
TEST(GivenNumberCoding, ARangesEdgeIsTakenInEveryUnitAndSentAsTheEdge)
{
    Rig rig;
    const auto e = rig.element(kLimit);
    const runtime::HartUnitTable& units = rig.Units();
    const float edge = 0.9999f;
    e->SetRange(0, Variant(0.0f), Variant(edge));
    const Bytes edgeBytes = tolvane::ObxCoding::EncodeSingle(edge);
    const Bytes past = tolvane::ObxCoding::EncodeSingle(std::nextafter(edge, 2.0f));
    std::string faults;
    size_t edges = 0;
    for (const int32_t family : {19, 17, 26, 24, 130, int32_t{e->nInitUnit}}) {
        e->nUnit = static_cast<uint8_t>(family);
        rig.Held(*e, edgeBytes);
        const std::string shown = platform::CStrRoundTrip(e->TransientValue);
        const std::string inDevice = "0.9999[" + units.WrittenUnit(e->nInitUnit) + "]";
        for (const std::string& text : {shown, shown + "[" + units.WrittenUnit(family) + "]", inDevice}) {
            for (const Bytes& before : {edgeBytes, past, tolvane::ObxCoding::EncodeSingle(0.5f)}) {
                ++edges;
                rig.Held(*e, before);
                const bool set = rig.Set(*e, text);
                const Bytes bySet = rig.Sent(*e);
                rig.Held(*e, before);
                // The field's own text typed again over a value held is no entry: the page judges it as held.
                const bool again = text == shown && before == past;
                const bool typed = again || rig.Type(text);
                const Bytes byPage = again ? edgeBytes : rig.Sent(*e);
                if (!set || !typed || bySet != edgeBytes || byPage != edgeBytes)
                    faults += "\n  " + text + " [#" + std::to_string(family) + "] over " +
                              testsupport::SpacedHex(before) +
                              (set ? ": set sends " + testsupport::SpacedHex(bySet) : ": set refuses it") +
                              (typed ? ", the page sends " + testsupport::SpacedHex(byPage)
                                     : ", the page refuses it");
            }
        }
        // The device's float past the edge, as the export states it, is refused, naming the edge as taken.
        rig.Held(*e, past);
        const std::string beyond = tolvane::HartCoding::CodingText(&units, *e).value_or("none");
        rig.Held(*e, edgeBytes);
        const auto refusal = tolvane::DownloadCheck::DocumentValueRefusal(rig.context, *e, beyond);
        if (!refusal)
            faults += "\n  " + beyond + " [#" + std::to_string(family) + "]: taken past the edge " + shown;
        else if (refusal->reason.find("to " + shown + " (in") == std::string::npos)
            faults += "\n  " + beyond + " [#" + std::to_string(family) + "]: " + refusal->reason;
    }
    e->nUnit = 19;
    EXPECT_EQ(faults, "") << edges << " edges given";
}

}  // namespace
}  // namespace givennumbercoding
