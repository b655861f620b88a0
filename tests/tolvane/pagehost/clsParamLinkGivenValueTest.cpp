// What a page's field takes: a typed value is checked as it was typed, before its conversion to the
// element's type, and a unit chosen in a unit list is taken only when every value that follows it can
// be given in it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <pugixml.hpp>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/PropertyBag.h"
#include "platform/core/VbConv.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/TextBox.h"
#include "tolvane/dtm/DownloadCheck.h"
#include "tolvane/pagehost/ParamLinkPage.h"
#include "tolvane/rules/UserUnits.h"

namespace {

using namespace paramlinktest;
using platform::Variant;

constexpr const char* kFlowUnit = "p42206_32_einheitxvolumendurchfluss/p42206_32_einheitxvolumendurchfluss";
constexpr const char* kUpper =
    "s42409_32_messbereich_a_volumendurchfluss/p42204_32_100xxwert_volumendurchfluss_a";
constexpr const char* kAssembly = "p14007_32_hart_final_assembly_nr/p14007_32_hart_final_assembly_nr";
constexpr uint8_t kCubicMetresPerHour = 19;
constexpr uint8_t kLitresPerSecond = 24;

platform::FormTable GivenValueForm()
{
    return {SiteRow(),
            HelpRow(),
            Param("ctlTime", 120, kTime),
            Param("ctlUpper", 480, kUpper),
            Param("ctlAssembly", 840, kAssembly),
            Param("ctlFlowUnit", 1200, kFlowUnit)};
}

// What a save would store of the element: its value entry.
Variant Saved(tolvane::clsDataElement& element, runtime::DTMContext& context)
{
    platform::PropertyBag bag;
    EXPECT_TRUE(element.WriteToPropBag(bag, &context));
    return bag.ReadProperty(element.Name, Variant());
}

void Type(paramix::ctlParameter& control, const std::string& text)
{
    control.StartEdit.Raise();
    control.txtValue()->SetText("");
    control.txtValue()->SetText(text);
    control.EndEdit.Raise(control.IsChanged());
}

TEST(ParamLinkGivenValue, ATypedValueIsCheckedAsTypedAndNotTakenWhenItFails)
{
    PageRig rig(GivenValueForm());
    struct Case {
        const char* control;
        const char* element;
        const char* text;
        const char* why;
    };
    const Case cases[] = {
        {"ctlUpper", kUpper, "1e-50", "a float below the smallest one becomes 0"},
        {"ctlUpper", kUpper, "-7e-46", "a float below half the smallest one becomes 0"},
        {"ctlUpper", kUpper, "1e39", "beyond every float"},
        {"ctlUpper", kUpper, "-3.5e38", "beyond every float, negative"},
        {"ctlAssembly", kAssembly, "12.5", "a fraction for a whole number"},
        {"ctlAssembly", kAssembly, "0.5", "a fraction that would become 0"},
        {"ctlAssembly", kAssembly, "16777216", "beyond the whole number's range"},
        {"ctlTime", kTime, "59.5", "below the range"},
        {"ctlTime", kTime, "6000.001", "above the range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " \"" + c.text + "\": " + c.why);
        auto& control = rig.param(c.control);
        const auto element = rig.element(c.element);
        const Variant kept = element->TransientValue;
        const int announced = rig.gui->Count(c.element);

        control.StartEdit.Raise();
        control.txtValue()->SetText("");
        control.txtValue()->SetText(c.text);
        EXPECT_NE(element->StatusFlags() & tolvane::StatusBits::InputErrorMask, 0);
        EXPECT_TRUE(rig.Shows(c.control, "RangeErr") || rig.Shows(c.control, "InputErr"));
        EXPECT_FALSE(rig.link(c.control)->InputFault().empty());
        control.EndEdit.Raise(control.IsChanged());

        EXPECT_TRUE(element->TransientValue.SameAs(kept)) << platform::CStr(element->TransientValue);
        EXPECT_EQ(rig.gui->Count(c.element), announced);
        EXPECT_TRUE(Saved(*element, rig.context).SameAs(kept));
        // The page's write takes nothing of it either.
        rig.page->Site().ValidateControls();
        EXPECT_TRUE(element->TransientValue.SameAs(kept));
        rig.page->Site().UpdateParameter(element);
    }

    // A value that passes is taken as typed.
    Type(rig.param("ctlAssembly"), "12");
    EXPECT_EQ(platform::CDbl(rig.element(kAssembly)->TransientValue), 12.0);
    Type(rig.param("ctlUpper"), "2.5");
    EXPECT_EQ(platform::CSng(rig.element(kUpper)->TransientValue), 2.5f);
}

// A number nearer to 0 than a 4-byte float holds is refused for that, on the page (its mark and the
// Save box's reason) and by set alike, never as out of a range it lies in; a text is read straight to
// the float nearest to it, and a fraction for a whole number is judged on its digits.
TEST(ParamLinkGivenValue, ARefusalNamesWhatFailsAndATextIsReadToTheNearestValueOfItsType)
{
    PageRig rig(GivenValueForm());
    const std::string nearZero =
        platform::CStr(rig.context.Dictionary().GetText("keys", "paramicon_NearerZeroThanSingle", "text"));
    const std::string notWhole =
        platform::CStr(rig.context.Dictionary().GetText("keys", "paramicon_NotWhole", "text"));
    const std::string nines = "0." + std::string(9998, '9');
    struct Case {
        const char* control;
        const char* element;
        std::string text;
        const std::string& page;
        const char* set;
    };
    const Case cases[] = {
        {"ctlUpper", kUpper, "1e-50", nearZero, "nearer to 0 than a 4-byte float can hold"},
        {"ctlUpper", kUpper, "7e-46", nearZero, "nearer to 0 than a 4-byte float can hold"},
        {"ctlUpper", kUpper, "-1e-46", nearZero, "nearer to 0 than a 4-byte float can hold"},
        {"ctlAssembly", kAssembly, nines, notWhole, "it is not a whole number"},
        {"ctlAssembly", kAssembly, "12.00000000000000000001", notWhole, "it is not a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 30));
        const auto element = rig.element(c.element);
        const Variant kept = element->TransientValue;
        auto& field = rig.param(c.control);
        field.StartEdit.Raise();
        field.txtValue()->SetText("");
        field.txtValue()->SetText(c.text);
        EXPECT_EQ(rig.link(c.control)->InputFault(), c.page);
        EXPECT_EQ(field.StatusIconToolTip(), c.page);
        field.EndEdit.Raise(field.IsChanged());
        EXPECT_TRUE(element->TransientValue.SameAs(kept));
        const auto refusal = tolvane::DownloadCheck::DocumentValueRefusal(rig.context, *element, c.text);
        ASSERT_TRUE(refusal);
        EXPECT_NE(refusal->reason.find(c.set), std::string::npos) << refusal->reason;
        EXPECT_EQ(refusal->reason.find("out of range"), std::string::npos) << refusal->reason;
        element->ClearStatusFlag(tolvane::StatusBits::InputErrorMask);
        rig.page->Site().UpdateParameter(element);
    }
    // Past 17 digits: the float nearest to the text, not the float of the double nearest to it.
    Type(rig.param("ctlUpper"), "1.00000005960464477539063");
    EXPECT_EQ(platform::CSng(rig.element(kUpper)->TransientValue), std::nextafter(1.0f, 2.0f));
    Type(rig.param("ctlUpper"), "2.00000011920928955078126");
    EXPECT_EQ(platform::CSng(rig.element(kUpper)->TransientValue), std::nextafter(2.0f, 3.0f));
    // A denormal is held, as the float nearest to the text.
    Type(rig.param("ctlUpper"), "1e-40");
    EXPECT_EQ(platform::CSng(rig.element(kUpper)->TransientValue), 1e-40f);
}

// The index of the list entry that stands for `code`.
int EntryOf(paramix::ctlParameter& control, int32_t code)
{
    for (int i = 0; i < control.cboValue()->ListCount(); ++i)
        if (control.cboValue()->ItemData(i) == code) return i;
    ADD_FAILURE() << "no entry for " << code;
    return -1;
}

void Choose(paramix::ctlParameter& control, int32_t code)
{
    control.StartEdit.Raise();
    emit static_cast<QComboBox*>(control.cboValue()->Widget())->activated(EntryOf(control, code));
    control.EndEdit.Raise(control.IsChanged());
}

TEST(ParamLinkGivenValue, AUnitAValueCannotFollowIsRefusedWithABoxAndTheUnitStays)
{
    PageRig rig(GivenValueForm());
    rig.model->DataSetChanged(rig.context);
    auto& unitList = rig.param("ctlFlowUnit");
    const auto unit = rig.element(kFlowUnit);
    const auto upper = rig.element(kUpper);
    ASSERT_EQ(unitList.ControlType(), paramix::ctltList);
    Choose(unitList, kLitresPerSecond);
    ASSERT_EQ(platform::CLng(unit->TransientValue), kLitresPerSecond);
    ASSERT_EQ(upper->nUnit, kLitresPerSecond);

    // 1e38 l/s is 3.6e38 m³/h: beyond every float.
    Type(rig.param("ctlUpper"), "1e38");
    ASSERT_EQ(platform::CSng(upper->TransientValue), 1e38f);
    std::map<std::string, std::pair<Variant, int>> before;
    for (const std::string& name : unit->UnitDependentNames())
        if (const auto member = rig.element(name)) before[name] = {member->TransientValue, member->nUnit};
    rig.services.messageBox->calls.clear();

    Choose(unitList, kCubicMetresPerHour);
    ASSERT_EQ(rig.services.messageBox->calls.size(), 1u);
    const std::string& said = rig.services.messageBox->calls[0].prompt;
    EXPECT_NE(said.find("was not taken"), std::string::npos) << said;
    EXPECT_NE(said.find("1E+38 [l/s]"), std::string::npos) << said;
    EXPECT_EQ(platform::CLng(unit->TransientValue), kLitresPerSecond);
    EXPECT_EQ(unitList.cboValue()->ItemData(unitList.cboValue()->ListIndex()), kLitresPerSecond)
        << "the list shows the unit kept";
    for (const auto& [name, kept] : before) {
        const auto member = rig.element(name);
        EXPECT_TRUE(member->TransientValue.SameAs(kept.first)) << name;
        EXPECT_EQ(member->nUnit, kept.second) << name;
    }

    // A unit every value can be given in is taken and the values follow it.
    Type(rig.param("ctlUpper"), "150");
    rig.services.messageBox->calls.clear();
    Choose(unitList, kCubicMetresPerHour);
    EXPECT_TRUE(rig.services.messageBox->calls.empty());
    EXPECT_EQ(platform::CLng(unit->TransientValue), kCubicMetresPerHour);
    EXPECT_EQ(upper->nUnit, kCubicMetresPerHour);
    EXPECT_NEAR(platform::CDbl(upper->TransientValue), 540.0, 1e-3);
}

// --- Number texts: every way in reads a text as one number as a whole, or not at all ---

// What a text states, read by the test's own means: the text without blanks around it must be one
// number of the form given (the decimal sign of where it comes from, an "e" exponent), nothing else.
struct Stated {
    enum Kind { None, Number, Beyond } kind = None;
    double value = 0.0;
    float single = 0.0f;    // the float nearest to the number, read from the digits by the C library
    bool fraction = false;  // a digit other than 0 stands after the point, the exponent applied
};

// Whether the plain digits of a number text (no blanks, "." point, "e" exponent) have a fraction: the
// point moved by the exponent, any digit but 0 after it.
bool HasFractionDigits(const std::string& text)
{
    const size_t e = text.find_first_of("eE");
    std::string mantissa = text.substr(0, e);
    const long exponent = e == std::string::npos ? 0 : std::strtol(text.c_str() + e + 1, nullptr, 10);
    if (!mantissa.empty() && (mantissa[0] == '-' || mantissa[0] == '+')) mantissa.erase(0, 1);
    size_t point = mantissa.find('.');
    if (point == std::string::npos)
        point = mantissa.size();
    else
        mantissa.erase(point, 1);
    const long moved = static_cast<long>(point) + exponent;
    for (long i = std::max(moved, 0L); i < static_cast<long>(mantissa.size()); ++i)
        if (mantissa[i] != '0') return true;
    return false;
}

Stated StatedBy(std::string text, char decimal)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.erase(0, 1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    const char other = decimal == '.' ? ',' : '.';
    if (text.empty() || text.find(other) != std::string::npos) return {};
    for (char& c : text) {
        if (!std::strchr("0123456789+-.,eE", c)) return {};
        if (c == decimal) c = '.';
    }
    // from_chars takes no plus sign, and neither an exponent without digits nor NaN or infinity here.
    if (text[0] == '+' && text.size() > 1 &&
        (std::isdigit(static_cast<unsigned char>(text[1])) || text[1] == '.'))
        text.erase(0, 1);
    double d = 0.0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), d, std::chars_format::general);
    if (end != text.data() + text.size()) return {};
    if (ec == std::errc::result_out_of_range) return {Stated::Beyond, 0.0};
    if (ec != std::errc() || !std::isfinite(d)) return {};
    return {Stated::Number, d, std::strtof(text.c_str(), nullptr), HasFractionDigits(text)};
}

// The texts: random strings over the characters numbers are made of and others, numbers with one
// slip, every form the export writes, not-a-number and infinity spellings and other locales' forms.
std::vector<std::string> NumberCorpus(unsigned seed, size_t randomCount)
{
    std::mt19937 random(seed);
    const auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
    const std::vector<std::string> pieces = {"0", "1", "5", "9",  "7", "+",  "-",        ".", ",",
                                             "e", "E", " ", "\t", "a", "O",  "x",        "#", "[",
                                             "]", "I", "N", "F",  "D", "&H", "m\u00b3/h"};
    std::vector<std::string> texts;
    for (size_t i = 0; i < randomCount; ++i) {
        std::string t;
        for (size_t n = 1 + pick(8); n > 0; --n) t += pieces[pick(pieces.size())];
        texts.push_back(t);
    }
    // Numbers as a person or a document writes them, half of them with one slip.
    for (size_t i = 0; i < randomCount; ++i) {
        std::string t = pick(4) == 0 ? "-" : pick(8) == 0 ? "+" : "";
        for (size_t n = pick(7); n > 0; --n) t += static_cast<char>('0' + pick(10));
        if (pick(2)) t += ".";
        for (size_t n = pick(5); n > 0; --n) t += static_cast<char>('0' + pick(10));
        if (pick(3) == 0)
            t += std::string(pick(2) ? "E" : "e") + (pick(2) ? "-" : "+") + std::to_string(pick(60));
        if (pick(2)) {
            const size_t at = pick(t.size() + 1);
            const std::string slip = pieces[pick(pieces.size())];
            switch (pick(3)) {
                case 0:
                    t.insert(at, slip);
                    break;
                case 1:
                    if (at < t.size()) t.erase(at, 1);
                    break;
                default:
                    if (at < t.size()) t.replace(at, 1, slip);
            }
        }
        if (pick(6) == 0) t = " " + t + " ";
        texts.push_back(t);
    }
    // Every form the export writes: floats of every magnitude, as their round-trip text.
    for (size_t i = 0; i < randomCount / 4; ++i) {
        const auto bits = static_cast<uint32_t>(random());
        float f = 0;
        std::memcpy(&f, &bits, sizeof f);
        if (std::isfinite(f)) texts.push_back(platform::CStrRoundTrip(Variant(f)));
    }
    for (const char* t : {"nan",
                          "NaN",
                          "-nan",
                          "NAN",
                          "nan(0x1)",
                          "inf",
                          "-inf",
                          "+inf",
                          "INF",
                          "Infinity",
                          "-Infinity",
                          "infinity",
                          "1.#QNAN",
                          "-1.#QNAN",
                          "1.#INF",
                          "-1.#INF",
                          "1.#IND",
                          "-1.#IND",
                          "1.#SNAN",
                          "1e999",
                          "-1e999",
                          "1e-999",
                          "0e999",
                          "0x1p3",
                          "&H10",
                          "&O17",
                          "1D2",
                          "1d-2",
                          "1,500.0",
                          "1.234,5",
                          "1.000",
                          "12,5",
                          "12,",
                          ",5",
                          "1 000",
                          "1'000",
                          "54O.0",
                          "abc.def",
                          "1.2.3",
                          "12abc",
                          "12.5",
                          "0.5",
                          "3.5e38",
                          "1e39",
                          "-3.5e38",
                          "1e-50",
                          "1E+38",
                          "16777215",
                          "16777216",
                          "16777215.5",
                          "",
                          " ",
                          "+",
                          "-",
                          ".",
                          "e5",
                          "5e",
                          "5e+",
                          "--5",
                          "+-5",
                          "0x10",
                          "\u221e",
                          "1.00000005960464477539063",
                          "16777217.0000000000000001",
                          "2.00000011920928955078126",
                          "1e-40",
                          "-1.17549435e-38",
                          "1.1754942e-38"})
        texts.push_back(t);
    // Just above the midpoint of two floats: a double in between lands on the midpoint.
    for (size_t i = 0; i < randomCount / 10; ++i) {
        const auto bits = static_cast<uint32_t>(random()) & 0x3FFFFFFFu;
        float low = 0;
        std::memcpy(&low, &bits, sizeof low);
        const double middle = (static_cast<double>(low) + std::nextafter(low, INFINITY)) / 2;
        char exact[1200];
        std::snprintf(exact, sizeof exact, "%.1100f", middle);
        std::string text(exact);
        text.erase(text.find_last_not_of('0') + 1);
        texts.push_back(text + "00000000000000000001");
    }
    texts.push_back("0." + std::string(40, '9'));
    texts.push_back("12." + std::string(40, '0') + "1");
    return texts;
}

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// The reasons a refusal may give for a text that states `stated` to an element.
bool RightReason(const Stated& stated, bool whole, const std::string& said, const char* notANumber,
                 const char* outOfRange, const char* notWhole)
{
    switch (stated.kind) {
        case Stated::None:
            return Contains(said, notANumber);
        case Stated::Beyond:
            return Contains(said, outOfRange);
        default:
            if (whole && stated.fraction) return Contains(said, notWhole);
            if (!whole && stated.value != 0 && std::fabs(stated.value) < std::numeric_limits<float>::min())
                return Contains(said, "nearer to 0 than a 4-byte float can hold");
            return Contains(said, outOfRange);
    }
}

// The value the element holds is the number stated, as its type holds it.
bool HoldsStated(const tolvane::clsDataElement& e, const Stated& stated)
{
    if (e.ValueType == tolvane::ValueTypes::Float) return platform::CSng(e.TransientValue) == stated.single;
    return platform::CDbl(e.TransientValue) == stated.value;
}

// A set document's variable that gives the element `text`.
pugi::xml_document DocumentGiving(const std::string& name, const std::string& text)
{
    pugi::xml_document document;
    pugi::xml_node variable = document.append_child("DtmVariable");
    variable.append_attribute("name").set_value(name.c_str());
    variable.append_attribute("statusFlag").set_value("ok");
    variable.append_child("fdt:Value")
        .append_child("fdt:Display")
        .append_attribute("string")
        .set_value(text.c_str());
    return document;
}

// The number part of the text a document carries, and its unit (nullopt: no brackets).
std::pair<std::string, std::optional<std::string>> NumberAndUnit(const std::string& text)
{
    const size_t open = text.rfind('[');
    if (!text.ends_with("]") || open == std::string::npos) return {text, std::nullopt};
    return {text.substr(0, open), text.substr(open + 1, text.size() - open - 2)};
}

TEST(ParamLinkGivenValue, EveryTextIsRefusedOrTakenAsTheNumberItStatesOnThePageAndBySet)
{
    PageRig rig(GivenValueForm());
    const std::vector<std::string> corpus = NumberCorpus(20261216u, 500);
    const std::vector<std::pair<const char*, const char*>> entries = {{"ctlUpper", kUpper},
                                                                      {"ctlAssembly", kAssembly}};
    std::vector<std::string> faults;
    std::map<std::string, size_t> walked;
    const auto fault = [&](const std::string& way, const std::string& text, const std::string& what) {
        if (faults.size() < 40) faults.push_back(way + " \"" + text + "\": " + what);
    };

    for (const auto& [control, name] : entries) {
        const auto element = rig.element(name);
        const bool whole = element->ValueType != tolvane::ValueTypes::Float;
        const std::string unit = element->UnitString(&rig.context);
        auto& field = rig.param(control);
        const auto link = rig.link(control);
        const Variant kept = element->TransientValue;
        const auto putBack = [&] {
            element->TransientValue = kept;
            element->ClearStatusFlag(tolvane::StatusBits::InputErrorMask);
            rig.page->Site().UpdateParameter(element);
        };

        for (const std::string& text : corpus) {
            const Stated stated = StatedBy(text, '.');
            // A text that names a unit is read with it, on the page as by set.
            const bool namesUnit = NumberAndUnit(text).second.has_value();
            const bool setTakes = !tolvane::DownloadCheck::DocumentValueRefusal(rig.context, *element, text);
            // The page: what its own check says while the text is in the field, and what it takes.
            field.StartEdit.Raise();
            field.txtValue()->SetText("");
            field.txtValue()->SetText(text);
            const std::string said = link->InputFault();
            field.EndEdit.Raise(field.IsChanged());
            const bool taken = said.empty();
            ++walked[std::string("page ") + (taken ? "taken" : "refused")];
            if (namesUnit && taken != setTakes)
                fault(control, text,
                      taken ? "taken by the page, refused by set" : "refused by the page: " + said);
            else if (namesUnit)
                ;
            else if (taken && stated.kind != Stated::Number)
                fault(control, text, "taken by the page, but no number");
            else if (taken && !HoldsStated(*element, stated))
                fault(control, text, "taken by the page as " + platform::CStr(element->TransientValue));
            else if (!taken && !element->TransientValue.SameAs(kept))
                fault(control, text, "refused by the page (" + said + "), yet the value changed");
            else if (!taken && !RightReason(stated, whole, said, "The value is not a number",
                                            "The value is out of range", "The value is not a whole number"))
                fault(control, text, "refused by the page for the wrong reason: " + said);
            else if (!taken && field.StatusIconToolTip() != said)
                fault(control, text, "the mark says otherwise: " + field.StatusIconToolTip());
            if (!element->TransientValue.SameAs(kept)) putBack();
            element->ClearStatusFlag(tolvane::StatusBits::InputErrorMask);
            // Set: the document's value as its element entry takes it, with and without a unit.
            for (const std::string& given : {text, whole ? text : text + "[" + unit + "]"}) {
                const auto [number, unitText] = NumberAndUnit(given);
                const Stated byDocument = StatedBy(number, '.');
                // Another unit is judged by the unit's own rules; what it takes is still a number.
                const bool ownUnit = whole ? !unitText : unitText && (unitText->empty() || *unitText == unit);
                const auto refusal =
                    tolvane::DownloadCheck::DocumentValueRefusal(rig.context, *element, given);
                const pugi::xml_document document = DocumentGiving(name, given);
                if (refusal) {
                    ++walked["set refused"];
                    if (element->ReadFromDtmVariable(document.first_child(), &rig.context) ||
                        !element->TransientValue.SameAs(kept))
                        fault("set", given, "refused, yet taken");
                    else if (ownUnit && !RightReason(byDocument, whole, refusal->reason, "it is not a number",
                                                     "it is out of range", "it is not a whole number"))
                        fault("set", given, "refused for the wrong reason: " + refusal->reason);
                } else if (byDocument.kind != Stated::Number) {
                    fault("set", given, "passes its check, but no number");
                } else if (!element->ReadFromDtmVariable(document.first_child(), &rig.context)) {
                    fault("set", given, "passes its check, but not taken");
                } else {
                    ++walked["set taken"];
                    if (ownUnit && !HoldsStated(*element, byDocument))
                        fault("set", given, "taken as " + platform::CStr(element->TransientValue));
                    // Exported, it reads back as the same value.
                    pugi::xml_document out;
                    pugi::xml_node variable = out.append_child("DtmVariable");
                    element->WriteToDtmVariable(variable, &rig.context);
                    const std::string exported =
                        NumberAndUnit(
                            variable.child("fdt:Value").child("fdt:Display").attribute("string").value())
                            .first;
                    const Stated back = StatedBy(exported, '.');
                    if (back.kind != Stated::Number || !HoldsStated(*element, back))
                        fault("set", given, "exported as \"" + exported + "\"");
                }
                element->TransientValue = kept;
                element->ClearStatusFlag(tolvane::StatusBits::InputErrorMask);
            }
        }
    }
    std::ostringstream counts;
    for (const auto& [what, n] : walked) counts << " " << what << ": " << n;
    std::ostringstream found;
    for (const std::string& f : faults) found << "\n  " << f;
    EXPECT_TRUE(faults.empty()) << corpus.size() << " texts;" << counts.str() << found.str();
    EXPECT_GT(walked["page taken"], 100u) << counts.str();
    EXPECT_GT(walked["set taken"], 100u) << counts.str();
}

// A page in German numbers reads the decimal comma and nothing else: "12.5" is no number there.
TEST(ParamLinkGivenValue, ADecimalCommaPageReadsEveryTextInItsOwnForm)
{
    PageRig rig(GivenValueForm());
    platform::AmbientProperties german;
    german.LocaleID = 1031;
    rig.page->SetHostAmbient(german);
    auto& field = rig.param("ctlUpper");
    const auto link = rig.link("ctlUpper");
    const auto element = rig.element(kUpper);
    const Variant kept = element->TransientValue;
    std::vector<std::string> faults;
    size_t taken = 0;
    for (const std::string& text : NumberCorpus(7u, 300)) {
        const Stated stated = StatedBy(text, ',');
        field.StartEdit.Raise();
        field.txtValue()->SetText("");
        field.txtValue()->SetText(text);
        const std::string said = link->InputFault();
        field.EndEdit.Raise(field.IsChanged());
        // A text that names a unit is read with it (as set reads it), not as a number alone.
        if (NumberAndUnit(text).second) {
        } else if (said.empty()) {
            ++taken;
            if (stated.kind != Stated::Number || !HoldsStated(*element, stated))
                faults.push_back(text + ": taken as " + platform::CStr(element->TransientValue));
        } else if (!element->TransientValue.SameAs(kept) ||
                   !RightReason(stated, false, said, "The value is not a number", "The value is out of range",
                                "")) {
            faults.push_back(text + ": refused: " + said);
        }
        element->TransientValue = kept;
        element->ClearStatusFlag(tolvane::StatusBits::InputErrorMask);
        rig.page->Site().UpdateParameter(element);
    }
    std::ostringstream found;
    for (const std::string& f : faults) found << "\n  " << f;
    EXPECT_TRUE(faults.empty()) << found.str();
    EXPECT_GT(taken, 50u);
}

// A value no number is (not-a-number, infinity): the project's own export of it set back leaves it as it
// stands, and no other spelling of it is taken.
TEST(ParamLinkGivenValue, TheExportOfNoNumberSetBackLeavesItAndNoOtherSpellingIsTaken)
{
    PageRig rig(GivenValueForm());
    const auto element = rig.element(kUpper);
    const std::string unit = "[" + element->UnitString(&rig.context) + "]";
    for (const float held : {std::nanf(""), INFINITY, -INFINITY}) {
        element->TransientValue = Variant(held);
        pugi::xml_document out;
        pugi::xml_node variable = out.append_child("DtmVariable");
        variable.append_attribute("name").set_value(kUpper);
        element->WriteToDtmVariable(variable, &rig.context);
        const std::string exported =
            variable.child("fdt:Value").child("fdt:Display").attribute("string").value();
        SCOPED_TRACE(exported);
        const int32_t flags = element->StatusFlags();
        const bool validity = element->Validity();
        EXPECT_FALSE(tolvane::DownloadCheck::DocumentValueRefusal(rig.context, *element, exported));
        EXPECT_TRUE(element->ReadFromDtmVariable(variable, &rig.context));
        EXPECT_TRUE(element->TransientValue.SameAs(Variant(held)));
        EXPECT_EQ(element->StatusFlags(), flags);
        EXPECT_EQ(element->Validity(), validity);
        for (const char* other :
             {"nan", "inf", "-inf", "Infinity", "1.#QNAN", "1.#INF", "-1.#INF", "1.#IND"}) {
            const std::string given = other + unit;
            if (given == exported) continue;
            const auto refusal = tolvane::DownloadCheck::DocumentValueRefusal(rig.context, *element, given);
            ASSERT_TRUE(refusal) << given;
            EXPECT_TRUE(Contains(refusal->reason, "it is not a number")) << refusal->reason;
            EXPECT_FALSE(
                element->ReadFromDtmVariable(DocumentGiving(kUpper, given).first_child(), &rig.context))
                << given;
            EXPECT_TRUE(element->TransientValue.SameAs(Variant(held))) << given;
        }
    }
    // A value that is a number takes no such text either.
    element->TransientValue = Variant(540.0f);
    for (const char* other : {"1.#QNAN", "1.#INF", "nan"})
        EXPECT_TRUE(tolvane::DownloadCheck::DocumentValueRefusal(rig.context, *element, other + unit))
            << other;
}

// A text typed on a page is read as `set` reads it, by the same reader: a unit typed with the value is
// taken (converted into the unit the value stands in) or refused for the same reason, and so is every
// other text. Page and set take the same value or give the same reason.
TEST(ParamLinkGivenValue, APageTakesWhatSetTakesAndRefusesItForTheSameReason)
{
    PageRig rig(GivenValueForm());
    const auto upper = rig.element(kUpper);
    upper->nUnit = kCubicMetresPerHour;
    upper->TransientValue = Variant(100.0f);
    rig.page->Site().UpdateParameter(upper);
    ASSERT_EQ(upper->UnitString(&rig.context), "m\u00b3/h");
    const struct {
        const char* control;
        const char* element;
        const char* typed;
        double taken;               // the value both take (when `why` is none)
        const char* why = nullptr;  // a part of the reason both give
    } cases[] = {
        {"ctlUpper", kUpper, "360[m\u00b3/h]", 360.0},
        {"ctlUpper", kUpper, "100[l/s]", 360.0},
        {"ctlUpper", kUpper, "12.5[#24]", 45.0},
        {"ctlUpper", kUpper, "360", 360.0},
        {"ctlUpper", kUpper, "360[]", 360.0},
        {"ctlUpper", kUpper, "200[ms]", 0, "the unit \"ms\" is not a unit of"},
        {"ctlUpper", kUpper, "5[m3/h]", 0, "the unit \"m3/h\" is not known"},
        {"ctlUpper", kUpper, "5[#300]", 0, "the unit \"#300\" is not known"},
        {"ctlUpper", kUpper, "1e38[l/s]", 0, "out of range"},
        {"ctlUpper", kUpper, "1e-50", 0, "nearer to 0 than a 4-byte float can hold"},
        {"ctlUpper", kUpper, "1e-50[l/s]", 0, "nearer to 0 than a 4-byte float can hold"},
        // A number the range and the float hold, but not once converted to the unit the device holds it in.
        {"ctlUpper", kUpper, "1e-42", 0,
         "once converted to m\u00b3/s, the unit the device holds it in, it is 2.777778E-46: nearer to 0 "
         "than a 4-byte float can hold"},
        {"ctlUpper", kUpper, "1e-42[m\u00b3/h]", 0,
         "once converted to m\u00b3/s, the unit the device holds it in"},
        {"ctlUpper", kUpper, "abc[m\u00b3/h]", 0, "not a number"},
        {"ctlUpper", kUpper, "[m\u00b3/h]", 0, "not a number"},
        {"ctlAssembly", kAssembly, "5[s]", 0,
         "the value has no unit, so it cannot be given in the unit \"s\""},
        {"ctlAssembly", kAssembly, "12.5", 0, "not a whole number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto element = rig.element(c.element);
        const Variant kept = element->TransientValue;
        const uint8_t keptUnit = element->nUnit;
        auto& field = rig.param(c.control);
        field.StartEdit.Raise();
        field.txtValue()->SetText("");
        field.txtValue()->SetText(c.typed);
        const std::string page = rig.link(c.control)->InputFault();
        field.EndEdit.Raise(field.IsChanged());
        const Variant byPage = element->TransientValue;
        EXPECT_EQ(element->nUnit, keptUnit);
        element->TransientValue = kept;
        element->ClearStatusFlag(tolvane::StatusBits::InputErrorMask);
        rig.page->Site().UpdateParameter(element);

        const auto refusal = tolvane::DownloadCheck::DocumentValueRefusal(rig.context, *element, c.typed);
        if (c.why) {
            EXPECT_NE(page.find(c.why), std::string::npos) << page;
            EXPECT_EQ(field.StatusIconToolTip(), page);
            ASSERT_TRUE(refusal);
            EXPECT_NE(refusal->reason.find(c.why), std::string::npos) << refusal->reason;
            EXPECT_TRUE(byPage.SameAs(kept)) << platform::CStr(byPage);
            continue;
        }
        EXPECT_EQ(page, "");
        EXPECT_FALSE(refusal) << refusal->reason;
        EXPECT_NEAR(platform::CDbl(byPage), c.taken, 1e-3);
        ASSERT_TRUE(
            element->ReadFromDtmVariable(DocumentGiving(c.element, c.typed).first_child(), &rig.context));
        EXPECT_TRUE(element->TransientValue.SameAs(byPage)) << platform::CStr(element->TransientValue);
        EXPECT_EQ(element->nUnit, keptUnit);
        element->TransientValue = kept;
        rig.page->Site().UpdateParameter(element);
    }
}

// A page reads a unit against the units its value can be given in, as `set` does: with the free unit of volume
// flow named "l/s" at another size than l/s, "[l/s]" leaves the unit open and the code forms name each;
// once the project lacks the free unit's factor, no number is taken in it or into it. The reason is the
// same on the page and by set, and the value stays.
TEST(ParamLinkGivenValue, APageLeavesAnOpenUnitTextAndAnUndefinedUnitAsSetDoes)
{
    PageRig rig(GivenValueForm());
    const auto& q = tolvane::VeltrumDataModel_2::UserUnitQuantities()[0];
    const auto text = rig.element(std::string(q.TextElement));
    const auto factor = rig.element(std::string(q.FactorElement));
    const auto unit = rig.element(kFlowUnit);
    text->TransientValue = Variant("l/s");
    factor->TransientValue = Variant(2.0f);
    rig.context.Parameters().NotifyChanged(text, "");
    unit->TransientValue = Variant(int16_t{q.UserCode});
    rig.context.Parameters().NotifyChanged(unit, "");
    const auto upper = rig.element(kUpper);
    ASSERT_EQ(upper->nUnit, q.UserCode);
    upper->TransientValue = Variant(0.5f);
    rig.page->Site().UpdateParameter(upper);
    const struct {
        const char* typed;
        const char* why;  // none: taken
        bool undefined = false;
    } cases[] = {
        {"1[l/s]", "the unit \"l/s\" names more than one unit of volume flow: give it as [#24] or [#245]"},
        {"1[#24]", nullptr},
        {"1[#245]", nullptr},
        {"0.7", "the factor of the unit #245 \"l/s\", so a value in that unit states no size", true},
        {"1[m\u00b3/h]", "the factor of the unit #245 \"l/s\", so a value in that unit states no size", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        if (c.undefined) factor->MarkNotHeld();
        const Variant kept = upper->TransientValue;
        auto& field = rig.param("ctlUpper");
        field.StartEdit.Raise();
        field.txtValue()->SetText("");
        field.txtValue()->SetText(c.typed);
        const std::string page = rig.link("ctlUpper")->InputFault();
        field.EndEdit.Raise(field.IsChanged());
        const auto refusal = tolvane::DownloadCheck::DocumentValueRefusal(rig.context, *upper, c.typed);
        if (c.why) {
            EXPECT_NE(page.find(c.why), std::string::npos) << page;
            ASSERT_TRUE(refusal);
            EXPECT_NE(refusal->reason.find(c.why), std::string::npos) << refusal->reason;
            EXPECT_TRUE(upper->TransientValue.SameAs(kept)) << platform::CStr(upper->TransientValue);
        } else {
            EXPECT_EQ(page, "");
            EXPECT_FALSE(refusal) << refusal->reason;
            EXPECT_FALSE(upper->TransientValue.SameAs(kept));
        }
        EXPECT_EQ(upper->nUnit, q.UserCode);
        upper->TransientValue = kept;
        upper->ClearStatusFlag(tolvane::StatusBits::InputErrorMask);
        rig.page->Site().UpdateParameter(upper);
    }
}

// The device's date on a page: its no-date shows as no text and its own bytes as their text, as the export
// writes them; a typed date is taken or refused as `set` takes or refuses it.
TEST(ParamLinkGivenValue, ADateFieldShowsWhatTheExportWritesAndTakesAndRefusesAsSetDoes)
{
    constexpr const char* kDate = "p14008_32_hart_date/p14008_32_hart_date";
    PageRig rig({SiteRow(), HelpRow(), Param("ctlDate", 120, kDate)});
    auto& field = rig.param("ctlDate");
    const auto link = rig.link("ctlDate");
    const auto element = rig.element(kDate);
    const Variant day = Variant::Date(platform::DateSerialOf(2025, 1, 12));
    const struct {
        Variant held;
        const char* shown;
    } shown[] = {{Variant::Date(0.0), ""}, {Variant("0x1F027D"), "0x1F027D"}, {day, "2025-01-12"}};
    for (const auto& c : shown) {
        SCOPED_TRACE(c.shown);
        element->TransientValue = c.held;
        rig.page->Site().UpdateParameter(element);
        EXPECT_EQ(field.txtValue()->Text(), c.shown);
    }

    // A date refused says why as set does: no calendar day "yyyy-mm-dd", or no day its coding holds.
    const auto text = [&](const char* key) {
        return platform::CStr(rig.context.Dictionary().GetText("keys", key, "text"));
    };
    const std::string noDay = text("paramicon_NotADate"), outside = text("paramicon_DateOutOfRange");
    ASSERT_FALSE(noDay.empty());
    ASSERT_FALSE(outside.empty());
    struct Why {
        const std::string& page;
        const char* set;
    };
    const Why notADay{noDay, "it is not a date (year-month-day)"};
    const Why notHeld{outside, "the date is not within 1900-01-01 to 2155-12-31"};
    const struct {
        const char* typed;
        Variant taken;  // Null: refused, for the reason `why`
        const Why* why = nullptr;
    } typed[] = {
        {"", Variant::Date(0.0)},
        {"00:00:00", Variant::Date(0.0)},  // what exports wrote for the no-date before the empty text
        {"1900-01-01", Variant::Date(platform::DateSerialOf(1900, 1, 1))},
        {"2155-12-31", Variant::Date(platform::DateSerialOf(2155, 12, 31))},
        {"0x1F027D", Variant::Null(), &notADay},  // device bytes the element does not hold
        {"00:00", Variant::Null(), &notADay},
        {"0:00", Variant::Null(), &notADay},
        {"12:00", Variant::Null(), &notADay},
        {"1899-12-30", Variant::Null(), &notHeld},
        {"1899-12-29", Variant::Null(), &notHeld},
        {"2156-01-01", Variant::Null(), &notHeld},
        {"2025-02-31", Variant::Null(), &notADay},
        {"16.12.2026", Variant::Null(), &notADay},
        {"2025-02-12 00:00:00", Variant::Null(), &notADay},
        {"0x0C017D", Variant::Null(), &notADay},
        {"0xFAFAFA", Variant::Null(), &notADay},
    };
    for (const auto& c : typed) {
        SCOPED_TRACE(c.typed);
        element->TransientValue = day;
        element->ClearStatusFlag(tolvane::StatusBits::InputErrorMask);
        rig.page->Site().UpdateParameter(element);
        Type(field, c.typed);
        const bool byPage = link->InputFault().empty();
        const auto refusal = tolvane::DownloadCheck::DocumentValueRefusal(rig.context, *element, c.typed);
        EXPECT_EQ(byPage, !c.taken.IsNull()) << link->InputFault();
        EXPECT_EQ(!refusal, byPage);
        EXPECT_TRUE(element->TransientValue.SameAs(c.taken.IsNull() ? day : c.taken))
            << platform::CStr(element->TransientValue);
        if (!c.why || !refusal) continue;
        EXPECT_EQ(link->InputFault(), c.why->page);
        EXPECT_EQ(field.StatusIconToolTip(), c.why->page);
        EXPECT_NE(refusal->reason.find(c.why->set), std::string::npos) << refusal->reason;
    }
}

// A device's text held as its bytes shows whole in its field, as the export writes it; typed again it is
// no change, other bytes typed are refused as set refuses them, and a text typed over it is taken.
TEST(ParamLinkGivenValue, ATextOfDeviceBytesShowsWholeAndOnlyItselfTypedAgainIsTaken)
{
    constexpr const char* kFreeText =
        "p32391_32_user_unit_text_volumenfluss/p32391_32_user_unit_text_volumenfluss";
    PageRig rig({SiteRow(), HelpRow(), Param("ctlTag", 120, kTag), Param("ctlFree", 480, kFreeText)});
    const struct {
        const char* control;
        const char* element;
        const char* held;   // the text of the device's bytes
        const char* other;  // the text of other bytes
        const char* plain;  // a text the element takes
    } cases[] = {
        {"ctlTag", kTag, "0x46540031303120FF", "0x0000000000000000", "FT-102"},
        {"ctlFree", kFreeText, "0x6C2F7300000000", "0x006C2F73202020", "l/min"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        auto& field = rig.param(c.control);
        const auto link = rig.link(c.control);
        const auto element = rig.element(c.element);
        element->TransientValue = Variant(c.held);
        rig.page->Site().UpdateParameter(element);
        EXPECT_EQ(field.txtValue()->Text(), c.held);
        const int announced = rig.gui->Count(c.element);

        Type(field, c.held);
        EXPECT_TRUE(link->InputFault().empty()) << link->InputFault();
        EXPECT_TRUE(element->TransientValue.SameAs(Variant(c.held)));
        EXPECT_EQ(rig.gui->Count(c.element), announced);

        Type(field, c.other);
        EXPECT_FALSE(link->InputFault().empty());
        EXPECT_TRUE(element->TransientValue.SameAs(Variant(c.held)));
        const auto refusal = tolvane::DownloadCheck::DocumentValueRefusal(rig.context, *element, c.other);
        ASSERT_TRUE(refusal);
        EXPECT_NE(refusal->reason.find("it holds a character that is not allowed"), std::string::npos)
            << refusal->reason;
        element->ClearStatusFlag(tolvane::StatusBits::InputErrorMask);
        rig.page->Site().UpdateParameter(element);

        Type(field, c.plain);
        EXPECT_TRUE(link->InputFault().empty()) << link->InputFault();
        EXPECT_TRUE(element->TransientValue.SameAs(Variant(c.plain)));
        EXPECT_EQ(field.ValueMaxLength(), element->ValueTypeLength);
    }
}

}  // namespace
