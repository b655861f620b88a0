// The data element's FDT parameter node (DtmVariable) and documentation node (DocumentVariable).
#include <cmath>
#include <cstring>

#include "platform/core/VbConv.h"
#include "runtime/DTMContext.h"
#include "runtime/HartUnitTable.h"
#include "tolvane/datamodel/DeviceDate.h"
#include "tolvane/datamodel/ElementRuntime.h"
#include "tolvane/datamodel/GivenValue.h"
#include "tolvane/datamodel/HartCoding.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/ConvStr.h"
#include "tolvane/dtm/DTMHelpers.h"
#include "tolvane/dtm/DTMHelpersUnits.h"

namespace tolvane {

using platform::Variant;

namespace {

constexpr const char* kMaskedDisplay = "****";

void SetAttribute(pugi::xml_node node, const char* name, const std::string& value)
{
    pugi::xml_attribute a = node.attribute(name);
    if (!a) a = node.append_attribute(name);
    a.set_value(value.c_str());
}

// "ok" only for a valid value the data set holds that passes its check: a lacked value, or one a download
// refuses, is "invalid" in every document.
const char* StatusText(const clsDataElement& e)
{
    const bool failsCheck = (e.StatusFlags() & StatusBits::InputErrorMask) != 0;
    return e.Validity() && !e.FellBackOnLoad() && !failsCheck ? "ok" : "invalid";
}

// The value as the "string" attribute carries it; floats always with "." as decimal point and with the
// digits that read back as the same float.
std::string ValueText(const Variant& value)
{
    if (value.IsEmpty() || value.IsNull()) return {};
    if (value.IsByteArray()) return ConvStr::BytesToHex(value);
    // The empty date is the device's no-date: no text, which a document gives back as it.
    if (DeviceDate::IsNoDate(value)) return {};
    // −0 is a number of its own, with bytes of its own.
    if (platform::IsNumeric(value) && (value.Get<float>() || value.Get<double>()) && platform::CDbl(value) == 0.0 &&
        std::signbit(platform::CDbl(value)))
        return "-0";
    return platform::CStrRoundTrip(value);
}

bool EndsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool IsFloatType(ElementValueType t)
{
    return t == ValueTypes::Float || t == ValueTypes::Double;
}

// The export's own text of a value no number is (not-a-number, infinity), as the element holds it: set
// back, it leaves the value as it stands. Any other such text is no number.
bool OwnTextOfNoNumber(const clsDataElement& e, const std::string& text, runtime::DTMContext* context)
{
    if (!IsFloatType(e.ValueType) || !DTMHelpers::IsInvalidFloat(e.TransientValue)) return false;
    return text == ValueText(e.TransientValue) + "[" + e.WrittenUnit(context) + "]";
}

}  // namespace

// A byte string is whole bytes of hexadecimal text, no more than the coding carries.
bool clsDataElement::FitsByteCoding(const std::string& text) const
{
    if (ValueType != ValueTypes::ByteString) return true;
    if (text.size() % 2 != 0) return false;
    return ValueTypeLength <= 0 || text.size() / 2 <= static_cast<size_t>(ValueTypeLength);
}

Variant clsDataElement::DocumentValue(const std::string& text, DTMContext* context, int32_t& error)
{
    error = 0;
    m_GivenCoding.reset();
    std::string valueText = text;
    std::string unitText;
    // A text keeps its brackets as characters; every other value reads a trailing "[unit]" as the unit
    // it is given in. Empty brackets stand for "no unit given", not for a unit of that text.
    if (ValueType != ValueTypes::Text && ValueType != ValueTypes::ByteString)
        SplitGivenUnit(text, valueText, unitText);
    const bool unitGiven = !unitText.empty();
    // Only a float is written with a unit: a unit given to any other value is what fails.
    if (unitGiven && !IsFloatType(ValueType)) {
        error = StatusBits::InputUnitForNoUnit;
        return Variant::Null();
    }
    if (!FitsByteCoding(valueText)) {
        error = valueText.size() % 2 == 0 ? StatusBits::InputTextTooLong : StatusBits::InputNotANumber;
        return Variant::Null();
    }
    const uint8_t ownUnit = nUnit;
    uint8_t givenUnit = ownUnit;
    if (unitGiven) {
        const GivenUnit named = ReadGivenUnit(context, unitText);
        if (!named.code) {
            error = named.error;
            return Variant::Null();
        }
        givenUnit = *named.code;
    }
    const runtime::HartUnitTable* units = ElementRuntime::HartUnitsOf(context);
    // A number is taken only in a unit that states its size, and only into one: the unit given and the one
    // it will be held in.
    if (NumberDependsOnUnit() && units &&
        (!TakesNumberIn(context, givenUnit) || (ownUnit != 0 && !TakesNumberIn(context, ownUnit)))) {
        error = StatusBits::InputUnitNotDefined;
        return Variant::Null();
    }
    nUnit = givenUnit;
    // The value held given again is judged as its coding gives it. Where the device's coding fails its range
    // (one float step past it), the number is judged as given: a range's edge is taken, and goes as its own
    // coding, not the device's.
    bool heldCodingRefused = false;
    const auto judged = [&](const auto& check) {
        int32_t found = check();
        if (found == StatusBits::InputOutOfRange && m_Coding) {
            std::optional<std::vector<uint8_t>> kept = std::move(m_Coding);
            m_Coding.reset();
            try {
                found = check();
            } catch (...) {
                m_Coding = std::move(kept);
                throw;
            }
            m_Coding = std::move(kept);
            heldCodingRefused = found == 0;
            if (!heldCodingRefused) found = StatusBits::InputOutOfRange;
        }
        return found;
    };
    error = judged([&] { return CheckGivenValue(*this, context, Variant(valueText)); });
    const Variant given = GetTypedValue(Variant(valueText));
    // The number as given, rounded once to its nearest coding: the download sends what the person gave. The
    // value held given again keeps the coding it has.
    const auto coded = [&](const Variant& typed) {
        m_GivenCoding.reset();
        if (error != 0 || typed.IsNull()) return typed;
        if (!heldCodingRefused && nUnit == ownUnit && HartCoding::IsHeldValue(*this, typed) &&
            HartCoding::CodingHolds(units, *this))
            return typed;
        try {
            const Variant number = GetTypedValue(Variant(valueText), ValueTypes::Double);
            if (platform::IsNumeric(number))
                m_GivenCoding = HartCoding::CodingOfGiven(units, *this, platform::CDbl(number), givenUnit);
        } catch (const std::exception&) {
        }
        return typed;
    };
    // An element that holds no unit yet takes the one the text names.
    if (givenUnit == ownUnit || ownUnit == 0) return coded(given);
    // The value stands in the element's unit (its family's): a number given in another unit of its
    // quantity is taken converted into it, as it will be stored, or refused when that unit cannot hold it.
    nUnit = ownUnit;
    if (error != 0 || given.IsNull()) return given;
    const std::optional<Variant> converted = DTMHelpers::ValueInUnit(
        units, *this, GetTypedValue(Variant(valueText), ValueTypes::Double), givenUnit, ownUnit);
    if (!converted) {
        error = StatusBits::InputOutOfRange;
        return Variant::Null();
    }
    Variant typed = GetTypedValue(*converted);
    // Given in another unit, the value taken is the one the coding of the number given reads as: what the
    // device will hold (0.9999 m³/s in l/s is the float 0.9999 m³/s gives, not the float of 999.9).
    try {
        const Variant number = GetTypedValue(Variant(valueText), ValueTypes::Double);
        if (platform::IsNumeric(number))
            if (const auto coding = HartCoding::CodingOfGiven(units, *this, platform::CDbl(number), givenUnit))
                if (const std::optional<Variant> shown = HartCoding::CodingShownIn(units, *this, *coding, nUnit))
                    typed = *shown;
    } catch (const std::exception&) {
    }
    error = judged([&] { return CalcParamErrorFlags(context, typed); });
    return coded(typed);
}

GivenText clsDataElement::ReadGivenText(const std::string& text, DTMContext* context)
{
    const uint8_t unit = nUnit;
    GivenText given;
    try {
        given.value = DocumentValue(text, context, given.error);
        if (given.value.IsNull() && given.error == 0) given.error = StatusBits::InputNotANumber;
    } catch (const platform::VbError&) {
        given.value = Variant::Null();
        given.error = StatusBits::InputNotANumber;
    }
    given.unit = nUnit;
    given.coding = m_GivenCoding;
    nUnit = unit;
    return given;
}

int32_t clsDataElement::CheckDocumentValue(const std::string& text, DTMContext* context)
{
    if (m_Secret || m_Internal || OwnTextOfNoNumber(*this, text, context)) return 0;
    return ReadGivenText(text, context).error;
}

bool clsDataElement::ReadFromDtmVariable(pugi::xml_node node, DTMContext* context)
{
    std::string n = node.attribute("name").as_string();
    if (Name.size() > n.size()) n = "/" + n;
    if (!EndsWith(Name, n)) return false;
    if (m_Secret) {
        // Never set from a document; an empty value (as written by WriteToDtmVariable) is no request.
        return node.child("fdt:Value").child("fdt:Display").attribute("string").as_string()[0] == '\0';
    }
    if (m_Internal) {
        // Never set from a document; the exported header of the same object is no request.
        const std::string text = node.child("fdt:Value").child("fdt:Display").attribute("string").as_string();
        try {
            return text.size() % 2 == 0 && AddressesDefinedObject(ConvStr::HexToBytes(text));
        } catch (const platform::VbError&) {
            return false;
        }
    }

    // A refused value leaves the element as it was.
    const std::string oldDescription = Description;
    const uint8_t oldUnit = nUnit;
    auto refuse = [&] {
        Description = oldDescription;
        nUnit = oldUnit;
        return false;
    };

    if (pugi::xml_attribute d = node.attribute("descriptor")) Description = d.as_string();
    // The export's own not-a-number or infinity gives no value: the element keeps it, and its status.
    if (OwnTextOfNoNumber(*this, node.child("fdt:Value").child("fdt:Display").attribute("string").as_string(),
                          context))
        return true;
    // A value the data set lacks goes out as "invalid" (WriteToDtmVariable): a document that states it
    // so gives no value, and the element keeps its mark and its validity. Any other value a document
    // states is given, whatever it is.
    const std::string status = node.attribute("statusFlag").as_string();
    const bool statedLacked = status == "invalid" && FellBackOnLoad();
    // So goes out a value the project alone marks as not in the device: stated so with the value it
    // holds, the mark stays; another value is the person's, held and written with its object as any other.
    const bool notValid = context ? NotValidWithObject(context->Parameters()) : NotValidByProject();
    bool statedNotValid = status == "invalid" && notValid;

    bool taken = false;
    pugi::xml_attribute text = node.child("fdt:Value").child("fdt:Display").attribute("string");
    if (text) {
        int32_t error = 0;
        Variant typed;
        try {
            typed = DocumentValue(text.as_string(), context, error);
        } catch (const platform::VbError&) {
            return refuse();
        }
        if (error != 0) return refuse();
        if (!typed.IsNull()) {
            if (!(typed.SameAs(TransientValue) && nUnit == oldUnit)) {
                if (context) EndNotValidMark(context->Parameters());
                else if (notValid) EndNotValidByProject();
                statedNotValid = notValid;
            }
            // A new value is sent as the nearest coding of the number given; the value held given again
            // keeps the coding it has (the device's), unless that coding fails the check the number passes.
            if (m_GivenCoding) Coding(m_GivenCoding);
            TransientValue = typed;
            ClearStatusFlag(StatusBits::InputErrorMask);
            if (!statedLacked) MarkHeld();
            taken = true;
        }
    }

    if (status == "ok")
        Validity(true);
    else if (status == "invalid" && !statedLacked && !statedNotValid)
        Validity(false);
    return taken;
}

bool clsDataElement::WriteToDtmVariable(pugi::xml_node node, DTMContext* context)
{
    SetAttribute(node, "descriptor", Description);
    pugi::xml_node value = node.append_child("fdt:Value");
    SetAttribute(value, "readAccess", HARTParamReadCommand >= 0 ? "true" : "false");
    SetAttribute(value, "writeAccess", DocumentSetsValue(context) ? "true" : "false");
    pugi::xml_node display = value.append_child("fdt:Display");
    // A secret is written like its initial empty text, so the variable keeps the shape of all others.
    std::string text;
    if (!m_Secret) {
        // A number the device holds in another unit is stated by the text that codes back to its bytes.
        const std::optional<std::string> coded = HartCoding::CodingText(ElementRuntime::HartUnitsOf(context), *this);
        text = coded ? *coded : ValueText(TransientValue);
    }
    if (IsFloatType(ValueType)) text += "[" + WrittenUnit(context) + "]";
    SetAttribute(display, "string", text);
    // A value whose object the project marks as not in the device goes out with it: a download leaves both.
    const bool objectNotValid = context && NotValidWithObject(context->Parameters());
    SetAttribute(node, "statusFlag", objectNotValid ? "invalid" : StatusText(*this));
    return true;
}

namespace {

struct NodeId {
    long a = 0;
    std::optional<long> b;
};

long ParseWhole(const std::string& digits)
{
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
        platform::VbError::Raise(platform::vbErrTypeMismatch, "SortDocumentVariable");
    return std::stol(digits);
}

NodeId ParseNodeId(const std::string& id)
{
    if (id.empty() || id[0] != 'N')
        platform::VbError::Raise(platform::vbErrTypeMismatch, "SortDocumentVariable");
    NodeId out;
    size_t dot = id.find('.');
    out.a = ParseWhole(id.substr(1, dot == std::string::npos ? std::string::npos : dot - 1));
    if (dot != std::string::npos) out.b = ParseWhole(id.substr(dot + 1));
    return out;
}

pugi::xml_node DocumentElement(const pugi::xml_node& node)
{
    for (pugi::xml_node c : node.root().children())
        if (c.type() == pugi::node_element) return c;
    return {};
}

}  // namespace

void clsDataElement::SortDocumentVariable(pugi::xml_node& node) const
{
    const int32_t key = TempSortOrder != 0 ? TempSortOrder : SortOrder;
    if (key <= 0) return;

    pugi::xml_node stop;
    long n = 0;
    for (pugi::xml_node v : DocumentElement(node).child("DocumentVariables").children("DocumentVariable")) {
        pugi::xml_attribute id = v.attribute("fdt:nodeId");
        if (!id) {
            stop = v;
            break;
        }
        const NodeId parsed = ParseNodeId(id.as_string());
        if (parsed.b) n = *parsed.b;
        if (parsed.a == key) ++n;
        if (parsed.a > key) {
            stop = v;
            break;
        }
    }
    std::string id = "N" + std::to_string(key);
    if (n > 0) id += "." + std::to_string(n);
    if (!stop) {
        // The node is not in the list of documentation nodes: it is numbered where it stands.
        SetAttribute(node, "fdt:nodeId", id);
        return;
    }
    pugi::xml_node clone = stop.parent().insert_copy_before(node, stop);
    SetAttribute(clone, "fdt:nodeId", id);
    node.parent().remove_child(node);
    node = clone;
}

bool clsDataElement::WriteToDocVariable(pugi::xml_node node, DTMContext* context)
{
    SortDocumentVariable(node);
    SetAttribute(node, "fdt:name", Label);
    SetAttribute(node, "fdt:descriptor", Description);
    std::string display;
    if (m_Masked)
        display = kMaskedDisplay;
    else if (!m_Secret)
        display = GetDisplayValue(TransientValue, context);
    SetAttribute(node, "fdt:display", display);
    SetAttribute(node, "fdt:statusFlag", StatusText(*this));
    return true;
}

}  // namespace tolvane
