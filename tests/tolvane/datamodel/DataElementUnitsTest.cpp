#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "DataElementTestContext.h"
#include "platform/core/PropertyBag.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "tolvane/datamodel/UnitNotFollowed.h"
#include "tolvane/dtm/DTMHelpersUnits.h"

using platform::Variant;
using tolvane::clsDataElement;
using tolvane::test::ElementContext;

namespace {
constexpr uint8_t kFtPerS = 20;
constexpr uint8_t kMPerS = 21;
constexpr uint8_t kDegC = 32;
constexpr uint8_t kUnknown = 252;

struct DecimalComma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// The process runs with decimal-comma locales (the C one where one is installed) for one test.
class DecimalCommaLocale {
public:
    DecimalCommaLocale() : cxx_(std::locale::global(std::locale(std::locale::classic(), new DecimalComma)))
    {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8"})
            if (std::setlocale(LC_ALL, name)) break;
    }
    ~DecimalCommaLocale()
    {
        std::setlocale(LC_ALL, "C");
        std::locale::global(cxx_);
    }

private:
    std::locale cxx_;
};

float AsFloat(const Variant& v)
{
    const float* f = v.Get<float>();
    EXPECT_NE(f, nullptr) << "a Single was expected";
    return f ? *f : std::numeric_limits<float>::quiet_NaN();
}
}  // namespace

TEST(DataElementUnits, UnitTextBothWays)
{
    ElementContext c;
    auto e = c.Add("G/v");
    EXPECT_EQ(e->UnitString(&c.context), "");
    e->nUnit = kMPerS;
    EXPECT_EQ(e->UnitString(&c.context), "m/s");
    e->nUnit = 240;  // a code the table lacks
    EXPECT_EQ(e->UnitString(&c.context), "#240");

    // A unit of the value's quantity, by its text or its code form; no other.
    e->nUnit = kMPerS;
    e->UnitString(&c.context, "ft/s");
    EXPECT_EQ(e->nUnit, kFtPerS);
    e->UnitString(&c.context, "#" + std::to_string(kMPerS));
    EXPECT_EQ(e->nUnit, kMPerS);
    EXPECT_THROW(e->UnitString(&c.context, "#300"), platform::VbError);
    EXPECT_THROW(e->UnitString(&c.context, "#x"), platform::VbError);
    EXPECT_THROW(e->UnitString(&c.context, "furlongs"), platform::VbError);
    EXPECT_THROW(e->UnitString(&c.context, "#33"), platform::VbError);  // a temperature
    EXPECT_EQ(e->nUnit, kMPerS);
}

TEST(DataElementUnits, DisplayWithUnit)
{
    ElementContext c;
    auto e = c.Add("G/v");
    EXPECT_EQ(e->GetDisplayValue(Variant(1.5f), &c.context), "1.5");
    e->nUnit = kMPerS;
    EXPECT_EQ(e->GetDisplayValue(Variant(1.5f), &c.context), "1.5 [m/s]");
    e->ValueList("0:Zero");
    EXPECT_EQ(e->GetDisplayValue(Variant(1.0f), &c.context), " [m/s]") << "no entry: empty text and the unit";
}

TEST(DataElementUnits, InputCheckConvertsIntoTheInitialUnit)
{
    ElementContext c;
    auto e = c.Add("G/v");
    e->nInitUnit = kMPerS;
    e->SetRange(0, Variant(0.0f), Variant(10.0f));
    e->nUnit = kFtPerS;
    EXPECT_EQ(e->CalcParamErrorFlags(&c.context, Variant(30.0f)), 0) << "30 ft/s = 9.144 m/s";
    EXPECT_EQ(e->CalcParamErrorFlags(&c.context, Variant(33.0f)), 0x4000) << "33 ft/s = 10.06 m/s";

    // 252 says no size: a number in it is none of the quantity, either way.
    e->nUnit = kUnknown;
    EXPECT_EQ(e->CalcParamErrorFlags(&c.context, Variant(30.0f)), 0x2000);
    e->nUnit = kMPerS;
    e->nInitUnit = kUnknown;
    EXPECT_EQ(e->CalcParamErrorFlags(&c.context, Variant(10.0f)), 0x2000);

    e->nInitUnit = kDegC;  // no conversion between these quantities: not an acceptable number
    EXPECT_EQ(e->CalcParamErrorFlags(&c.context, Variant(1.0f)), 0x2000);
}

TEST(DataElementUnits, UnitConvertedValue)
{
    ElementContext c;
    auto e = c.Add("G/v");
    const runtime::HartUnitTable& units = c.model->units;
    e->nInitUnit = kMPerS;
    e->nUnit = kFtPerS;
    Variant v = e->GetUnitConvertedValue(Variant(0.3048f), &units);
    ASSERT_NE(v.Get<double>(), nullptr);
    EXPECT_NEAR(*v.Get<double>(), 1.0, 1e-6);
    EXPECT_TRUE(e->GetUnitConvertedValue(Variant("x"), &units).SameAs(Variant("x")));
    e->nUnit = kUnknown;
    EXPECT_THROW(e->GetUnitConvertedValue(Variant(2.0f), &units), platform::VbError) << "252 says no size";
}

TEST(DataElementUnits, ChangeElementUnit)
{
    using tolvane::DTMHelpers::ChangeElementUnit;
    ElementContext c;
    const runtime::HartUnitTable* units = &c.model->units;
    auto e = c.Add("G/v");
    e->nUnit = kMPerS;
    e->TransientValue = Variant(1.0);
    e->PersistentValue = Variant("2");
    ChangeElementUnit(units, *e, kMPerS);
    EXPECT_TRUE(e->TransientValue.SameAs(Variant(1.0))) << "same unit: nothing changes";

    ChangeElementUnit(units, *e, kFtPerS);
    EXPECT_TRUE(e->DeviceValue.IsEmpty()) << "an Empty value stays Empty";
    EXPECT_NEAR(AsFloat(e->TransientValue), 3.28084f, 1e-4);
    EXPECT_NEAR(AsFloat(e->PersistentValue), 6.56168f, 1e-4);
    EXPECT_EQ(e->nUnit, kFtPerS);

    e->TransientValue = Variant(std::numeric_limits<double>::quiet_NaN());
    e->PersistentValue = Variant("text");
    ChangeElementUnit(units, *e, kMPerS);
    EXPECT_TRUE(std::isnan(*e->TransientValue.Get<double>()));
    EXPECT_TRUE(e->PersistentValue.SameAs(Variant("text")));

    ChangeElementUnit(units, *e, kFtPerS);
    e->TransientValue = Variant(5.0f);
    EXPECT_THROW(ChangeElementUnit(units, *e, kUnknown), platform::VbError) << "252 holds no number";
    EXPECT_TRUE(e->TransientValue.SameAs(Variant(5.0f)));
    EXPECT_EQ(e->nUnit, kFtPerS);

    EXPECT_THROW(ChangeElementUnit(units, *e, 256), platform::VbError);
    EXPECT_THROW(ChangeElementUnit(units, *e, -1), platform::VbError);
    EXPECT_TRUE(e->TransientValue.SameAs(Variant(5.0f))) << "a bad code changes nothing";
    EXPECT_EQ(e->nUnit, kFtPerS);
}

TEST(DataElementUnits, UnitElementConvertsItsDependents)
{
    ElementContext c;
    auto unit = c.Add("G/unit", 2, 1);
    unit->IsUnit(true);
    auto speed = c.Add("G/speed");
    speed->nUnit = kMPerS;
    speed->TransientValue = Variant(1.0f);
    speed->DeviceValue = Variant(2.0f);
    auto unknown = c.Add("G/unknown");
    unknown->nUnit = kUnknown;
    unknown->TransientValue = Variant(7.0f);
    unit->AddUnitDependedParameter("G/speed");
    unit->AddUnitDependedParameter("G/missing");
    unit->AddUnitDependedParameter("G/unknown");

    unit->TransientValue = Variant(uint8_t{kFtPerS});
    unit->UpdateUnitDependedParameter(&c.context);
    EXPECT_NEAR(AsFloat(speed->TransientValue), 3.28084f, 1e-4);
    EXPECT_NEAR(AsFloat(speed->DeviceValue), 6.56168f, 1e-4);
    EXPECT_EQ(speed->nUnit, kFtPerS);
    // 252 says no size: a value in it does not follow, and no value moves into it.
    EXPECT_TRUE(unknown->TransientValue.SameAs(Variant(7.0f)));
    EXPECT_EQ(unknown->nUnit, kUnknown);
    EXPECT_EQ(c.model->changed, (std::vector<std::string>{"G/speed"}));

    c.model->changed.clear();
    unit->TransientValue = Variant(uint8_t{kUnknown});
    unit->UpdateUnitDependedParameter(&c.context);
    EXPECT_NEAR(AsFloat(speed->TransientValue), 3.28084f, 1e-4);
    EXPECT_EQ(speed->nUnit, kFtPerS);
    EXPECT_EQ(c.model->changed, (std::vector<std::string>{"G/unknown"}));
}

// A family moves whole: when one value cannot be given in the new unit, none is converted or announced
// and the unit goes back to the one the family stands in. A whole set that changed converts every value
// that can follow; one that cannot (beyond the new unit, or of another quantity: a damaged project)
// takes the unit with its initial value, so that no member stands in a unit of its own.
TEST(DataElementUnits, AUnitPassThatOneValueCannotFollowConvertsNone)
{
    ElementContext c;
    auto unit = c.Add("U", 2, 1);
    unit->IsUnit(true);
    std::vector<std::shared_ptr<clsDataElement>> family;
    for (const char* name : {"S", "T", "S2", "S3"}) {
        auto e = c.Add(name);
        e->nUnit = kMPerS;
        e->nInitUnit = kMPerS;
        e->InitialValue = Variant(0.5f);
        e->TransientValue = Variant(1.0f);
        e->PersistentValue = Variant(2.0f);
        unit->AddUnitDependedParameter(name);
        family.push_back(e);
    }
    auto temperature = family[1];
    temperature->nUnit = kDegC;  // a damaged project: stored in a unit of another quantity
    family.erase(family.begin() + 1);
    family[1]->PersistentValue = Variant(std::numeric_limits<float>::max());  // beyond a float in ft/s
    const auto unchanged = [&](const std::string& what) {
        for (const auto& e : family) {
            EXPECT_EQ(e->nUnit, kMPerS) << what << " " << e->Name;
            EXPECT_TRUE(e->TransientValue.SameAs(Variant(1.0f))) << what << " " << e->Name;
        }
    };

    unit->TransientValue = Variant(uint8_t{kFtPerS});
    EXPECT_THROW(unit->UpdateUnitDependedParameter(&c.context), tolvane::UnitNotFollowed);
    EXPECT_TRUE(unit->TransientValue.SameAs(Variant(uint8_t{kMPerS})));
    unchanged("refused");
    EXPECT_EQ(temperature->nUnit, kDegC);
    EXPECT_TRUE(c.model->changed.empty());

    unit->TransientValue = Variant(uint8_t{kFtPerS});
    unit->UpdateUnitDependedParameter(&c.context, clsDataElement::UnitPass::EachThatCan);
    for (const auto& e : {family[0], family[2]}) {
        EXPECT_EQ(e->nUnit, kFtPerS) << e->Name;
        EXPECT_NEAR(AsFloat(e->TransientValue), 3.28084f, 1e-4) << e->Name;
    }
    EXPECT_EQ(family[1]->nUnit, kFtPerS) << "the value that cannot follow takes the unit";
    EXPECT_NEAR(AsFloat(family[1]->TransientValue), 0.5f * 3.28084f, 1e-4) << "with its initial value";
    EXPECT_TRUE(family[1]->PersistentValue.IsEmpty());
    EXPECT_EQ(temperature->nUnit, kFtPerS) << "a value of another quantity too";
    EXPECT_NEAR(AsFloat(temperature->TransientValue), 0.5f * 3.28084f, 1e-4);
    EXPECT_EQ(c.model->changed, (std::vector<std::string>{"S", "T", "S2", "S3"}));

    c.model->changed.clear();
    unit->TransientValue = Variant(uint8_t{kMPerS});
    unit->UpdateUnitDependedParameter(&c.context);
    for (const auto& e : family) EXPECT_EQ(e->nUnit, kMPerS) << e->Name;
    EXPECT_NEAR(AsFloat(family[0]->TransientValue), 1.0f, 1e-6);
    EXPECT_EQ(c.model->changed, (std::vector<std::string>{"S", "T", "S2", "S3"})) << "each announced";
}

// Each value of an element is converted before one is stored: a value that its single cannot keep in
// the new unit leaves the element as it was, and is the one ValueNotInUnit names.
TEST(DataElementUnits, ChangeElementUnitMovesAnElementWholeOrNotAtAll)
{
    using tolvane::DTMHelpers::ChangeElementUnit;
    using tolvane::DTMHelpers::ValueNotInUnit;
    constexpr float kMax = std::numeric_limits<float>::max();
    constexpr float kMin = std::numeric_limits<float>::denorm_min();
    struct Case {
        uint8_t from, to;
        float value;
        bool named;  // by ValueNotInUnit
        bool moves;
    };
    const Case cases[] = {
        {kMPerS, kFtPerS, kMax, true, false},    // grows beyond every float
        {kFtPerS, kMPerS, kMax, false, true},    // shrinks
        {kFtPerS, kMPerS, kMin, true, false},    // shrinks to 0
        {kFtPerS, kMPerS, std::numeric_limits<float>::min(), false, true},  // shrinks to a denormal
        {kMPerS, kFtPerS, kMin, false, true},    // grows
        {kFtPerS, kMPerS, 0.0f, false, true},    // zero stays zero
        {kMPerS, kDegC, 1.0f, false, false},     // another quantity: no value of it can be given
        {kMPerS, kUnknown, kMax, false, false},  // 252 says no size: nothing converts into it
    };
    ElementContext c;
    const runtime::HartUnitTable* units = &c.model->units;
    auto e = c.Add("G/v");
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.from) + " -> " + std::to_string(k.to) + " of " + std::to_string(k.value));
        e->nUnit = k.from;
        e->DeviceValue = Variant(1.0f);
        e->TransientValue = Variant(k.value);
        e->PersistentValue = Variant(1.0f);
        EXPECT_EQ(ValueNotInUnit(units, *e, k.to), k.named ? &e->TransientValue : nullptr);
        EXPECT_EQ(tolvane::DTMHelpers::UnitsConvert(units, k.from, k.to), k.to != kDegC && k.to != kUnknown);
        if (k.moves) {
            ChangeElementUnit(units, *e, k.to);
            EXPECT_EQ(e->nUnit, k.to);
        } else {
            EXPECT_THROW(ChangeElementUnit(units, *e, k.to), platform::VbError);
            EXPECT_EQ(e->nUnit, k.from);
            EXPECT_TRUE(e->DeviceValue.SameAs(Variant(1.0f)));
            EXPECT_TRUE(e->TransientValue.SameAs(Variant(k.value)));
        }
    }
}

TEST(DataElementUnits, ValueListOfAUnitElementGetsUnitTexts)
{
    ElementContext c;
    auto unit = c.Add("U", 2, 1);
    unit->IsUnit(true);
    unit->ValueList("20:|21:|240:|7:own text|x:");
    unit->ReplaceValueListEntries(&c.context);
    EXPECT_EQ(unit->ValueList(), "20:ft/s|21:m/s|240:|7:own text|x:");
}

TEST(DataElementUnits, FdtFloatWithUnitUnderADecimalCommaLocale)
{
    ElementContext c;
    auto e = c.Add("G/flow");
    e->nInitUnit = kMPerS;
    e->nUnit = kMPerS;
    e->SetRange(0, Variant(0.0f), Variant(20.0f));
    e->TransientValue = Variant(12.5f);

    DecimalCommaLocale comma;
    pugi::xml_document doc;
    pugi::xml_node node = doc.append_child("fdt:DtmVariable");
    node.append_attribute("name") = "flow";
    ASSERT_TRUE(e->WriteToDtmVariable(node, &c.context));
    pugi::xml_attribute text = node.child("fdt:Value").child("fdt:Display").attribute("string");
    EXPECT_STREQ(text.as_string(), "12.5[m/s]");
    EXPECT_TRUE(e->GetTypedValue(Variant("12.5")).SameAs(Variant(12.5f)));

    auto back = c.Add("G2/flow");
    back->nInitUnit = kMPerS;
    back->SetRange(0, Variant(0.0f), Variant(20.0f));
    ASSERT_TRUE(back->ReadFromDtmVariable(node, &c.context));
    EXPECT_TRUE(back->TransientValue.SameAs(Variant(12.5f)));
    EXPECT_EQ(back->nUnit, kMPerS);

    text = "40[ft/s]";  // 12.19 m/s: inside the range, taken in the element's unit
    ASSERT_TRUE(back->ReadFromDtmVariable(node, &c.context));
    EXPECT_TRUE(back->TransientValue.SameAs(Variant(static_cast<float>(40.0 * 0.3048))));
    EXPECT_EQ(back->nUnit, kMPerS);

    for (const char* refused : {"70[m/s]", "70[ft/s]", "1[parsec]", "1[°C]"}) {
        text = refused;  // beyond the range, in either unit; a unit the table does not know or of another quantity
        EXPECT_FALSE(back->ReadFromDtmVariable(node, &c.context)) << refused;
        EXPECT_TRUE(back->TransientValue.SameAs(Variant(static_cast<float>(40.0 * 0.3048)))) << refused;
        EXPECT_EQ(back->nUnit, kMPerS) << refused;
    }
}

namespace {

// The free units (user units): code, quantity and a standard unit of that quantity.
struct FreeUnit {
    uint8_t code;
    runtime::UnitQuantity quantity;
    uint8_t standard;
};
constexpr FreeUnit kFreeUnits[] = {{245, runtime::UnitQuantity::VolumeFlow, 19},
                                   {247, runtime::UnitQuantity::MassFlow, 75},
                                   {242, runtime::UnitQuantity::Volume, 41},
                                   {244, runtime::UnitQuantity::Mass, 61}};

// Texts a free unit may be given: every text of the unit table, every code form with and without
// leading zeros, brackets, blanks, no text, "#" alone, other characters, seven characters (the most
// the device holds).
std::vector<std::string> FreeUnitTexts(const runtime::HartUnitTable& units)
{
    std::vector<std::string> texts = {
        "",     " ",    "  ",   "#",    "#x", "##24", "# 24",    "#24 ",    " #24", "#-1",   "#+24", "#24.0",
        "#256", "#999", "#1e1", "[]",   "[",  "]",    "x[l/s",   "[x",      "l/s]", "[l/s]", "a]b",  " l/s",
        "l/s ", "L/S",  "µl/s", "m³/h", "Ω",  "hl/s", "1234567", "abc\tde", "x\ny", "é"};
    for (int32_t code = 0; code <= 256; ++code) {
        const std::string digits = std::to_string(code);
        texts.push_back("#" + digits);
        texts.push_back("#0" + digits);
        texts.push_back("#00" + digits);
        if (const std::string text = units.UnitText(code); !text.empty()) texts.push_back(text);
    }
    return texts;
}

}  // namespace

// Whatever text a free unit has, a value in it is written so that it reads back in it, and the text
// itself names in a document what it names in a stored ".Unit" line.
TEST(DataElementUnits, AFreeUnitOfAnyTextIsWrittenSoThatItReadsBackAsItself)
{
    ElementContext c;
    runtime::HartUnitTable& units = c.model->units;
    for (const FreeUnit& u : kFreeUnits)
        units.AddUnit(u.code, 10, 0, static_cast<int32_t>(u.quantity), "free", "");
    auto e = c.Add("G/flow");
    auto back = c.Add("G2/flow");
    auto stored = c.Add("G3/flow");
    int walked = 0;
    for (const FreeUnit& u : kFreeUnits) {
        for (const std::string& text : FreeUnitTexts(units)) {
            SCOPED_TRACE("free unit " + std::to_string(u.code) + " text \"" + text + "\"");
            units.AddUnit(u.code, 2.0, 0, 0, text, "");
            e->nInitUnit = u.standard;
            e->nUnit = u.code;
            e->TransientValue = Variant(0.3f);
            pugi::xml_document doc;
            pugi::xml_node node = doc.append_child("DtmVariable");
            node.append_attribute("name") = "flow";
            ASSERT_TRUE(e->WriteToDtmVariable(node, &c.context));
            // Through the document's own text form: saved and parsed again.
            std::ostringstream saved;
            doc.save(saved);
            pugi::xml_document parsed;
            ASSERT_TRUE(parsed.load_string(saved.str().c_str()));
            const std::string written =
                parsed.first_child().child("fdt:Value").child("fdt:Display").attribute("string").as_string();
            back->nInitUnit = u.standard;
            // The family stands in the free unit: a text read as any other unit would convert the number.
            back->nUnit = u.code;
            back->TransientValue = Variant(1.0f);
            ASSERT_TRUE(back->ReadFromDtmVariable(parsed.first_child(), &c.context)) << written;
            EXPECT_EQ(back->nUnit, u.code) << written;
            EXPECT_TRUE(back->TransientValue.SameAs(Variant(0.3f))) << written;

            // One reading of the text: a document's "[text]" and a stored ".Unit" text name the same.
            platform::PropertyBag bag;
            stored->nInitUnit = u.standard;
            bag.WriteProperty("G3/flow", Variant(1.0f));
            bag.WriteProperty("G3/flow.Unit", Variant(text));
            ASSERT_TRUE(stored->ReadFromPropBag(bag, &c.context));
            const bool blank = text.find_first_not_of(' ') == std::string::npos;
            const std::optional<uint8_t> named = blank ? std::nullopt : e->ReadGivenUnit(&c.context, text).code;
            if (!named) {
                EXPECT_TRUE(stored->FellBackOnLoad());
            } else if (units.SameQuantity(*named, u.standard)) {
                EXPECT_FALSE(stored->FellBackOnLoad());
                EXPECT_EQ(stored->nUnit, *named);
            }
            ++walked;
        }
    }
    EXPECT_GT(walked, 4 * 900);
}

// A free unit named like a published unit of another size leaves that text open: neither unit is guessed,
// "#" and digits name one, and the value stays as it was.
TEST(DataElementUnits, AFreeUnitNamedLikeAPublishedUnitLeavesTheTextOpen)
{
    ElementContext c;
    c.model->units.AddUnit(245, 10, 0, static_cast<int32_t>(runtime::UnitQuantity::VolumeFlow), "l/s", "");
    auto e = c.Add("G/flow");
    e->nInitUnit = 19;
    e->nUnit = 245;
    struct Case {
        const char* text;
        std::optional<uint8_t> code;
        int32_t error;
    };
    using tolvane::StatusBits::InputUnitAmbiguous;
    using tolvane::StatusBits::InputUnitOtherQuantity;
    using tolvane::StatusBits::InputUnitUnknown;
    for (const Case& k :
         {Case{"l/s", std::nullopt, InputUnitAmbiguous}, Case{"#24", 24, 0}, Case{"#00024", 24, 0},
          Case{"#245", 245, 0}, Case{"m³/h", 19, 0}, Case{"#0", std::nullopt, InputUnitOtherQuantity},
          Case{"s", std::nullopt, InputUnitOtherQuantity}, Case{"#256", std::nullopt, InputUnitUnknown},
          Case{"#", std::nullopt, InputUnitUnknown}}) {
        const auto given = e->ReadGivenUnit(&c.context, k.text);
        EXPECT_EQ(given.code, k.code) << k.text;
        EXPECT_EQ(given.error, k.error) << k.text;
    }
    EXPECT_EQ(e->WrittenUnit(&c.context), "#245");
    EXPECT_EQ(e->UnitString(&c.context), "l/s");  // shown as the device holds it
    const auto given = [&](const char* text) {
        pugi::xml_document doc;
        pugi::xml_node node = doc.append_child("DtmVariable");
        node.append_attribute("name") = "flow";
        node.append_child("fdt:Value").append_child("fdt:Display").append_attribute("string") = text;
        return e->ReadFromDtmVariable(node, &c.context);
    };
    e->TransientValue = Variant(5.0f);
    EXPECT_FALSE(given("1[l/s]"));
    EXPECT_EQ(e->nUnit, 245);
    EXPECT_FLOAT_EQ(platform::CSng(e->TransientValue), 5.0f);
    // 1 l/s is a hundredth of the free unit of factor 10 (10 per m³/s).
    ASSERT_TRUE(given("1[#24]"));
    EXPECT_EQ(e->nUnit, 245);
    EXPECT_FLOAT_EQ(platform::CSng(e->TransientValue), 0.01f);
}

TEST(DataElementUnits, PropertyBagUnitAsText)
{
    ElementContext c;
    auto e = c.Add("p");
    e->nInitUnit = kMPerS;
    platform::PropertyBag bag;
    bag.WriteProperty("p", Variant(1.0f));
    bag.WriteProperty("p.Unit", Variant("ft/s"));
    ASSERT_TRUE(e->ReadFromPropBag(bag, &c.context));
    EXPECT_EQ(e->nUnit, kFtPerS);
    EXPECT_FALSE(e->FellBackOnLoad());
    // A text that names no unit leaves the number without its unit: lacked, in the initial unit.
    for (const char* text : {"", "   ", "furlongs"}) {
        bag.WriteProperty("p.Unit", Variant(text));
        ASSERT_TRUE(e->ReadFromPropBag(bag, &c.context));
        EXPECT_EQ(e->nUnit, kMPerS) << text;
        EXPECT_TRUE(e->FellBackOnLoad()) << text;
    }
}

TEST(DataElementUnits, AValueTheProjectLacksIsTheInitialValueInTheStoredUnit)
{
    ElementContext c;
    auto e = c.Add("p");
    e->nInitUnit = kMPerS;
    e->InitialValue = Variant(1.0f);
    platform::PropertyBag bag;
    bag.WriteProperty("p.Unit", Variant(kFtPerS));
    ASSERT_TRUE(e->ReadFromPropBag(bag, &c.context));
    EXPECT_TRUE(e->FellBackOnLoad());
    EXPECT_EQ(e->nUnit, kFtPerS);
    ASSERT_TRUE(e->TransientValue.Get<float>());
    EXPECT_NEAR(*e->TransientValue.Get<float>(), 3.28084f, 1e-4f);

    ASSERT_TRUE(e->ReadFromPropBag(bag, nullptr));
    EXPECT_EQ(e->nUnit, kMPerS) << "without a unit table the value keeps the unit it is stated in";
    EXPECT_TRUE(e->TransientValue.SameAs(Variant(1.0f)));
}
