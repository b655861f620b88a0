// Value lists, alternative value lists and generated list entries of the data element.
#include "platform/core/VbConv.h"
#include "tolvane/datamodel/ElementRuntime.h"
#include "tolvane/datamodel/ValueListText.h"
#include "tolvane/datamodel/clsDataElement.h"

namespace tolvane {

using platform::Variant;

// Keeps the element's current value list, a text of key and text entries, and swaps it for one of
// several alternatives held together in a second text. Selecting an alternative cuts its list out,
// stores it through the plain setter, fills in the generated entries and only then records the
// index. That order matters because the plain setter resets the selection to -1, meaning that the
// list was not chosen from the alternatives.
void clsDataElement::ValueList(const std::string& value)
{
    m_ValueList = value;
    m_SelectedList = -1;
}

void clsDataElement::ValueLists(DTMContext* context, const std::string& value)
{
    m_ValueLists = value;
    // A selection already made is applied again, so the current list comes from the new text; if
    // the index no longer occurs there, the old list and selection stay.
    if (m_SelectedList >= 0) SelectValueList(m_SelectedList, context);
}

// Edits the current list only: the alternatives keep their text, so selecting again discards the
// change.
void clsDataElement::SetStringToValueList(int32_t aIndex, const std::string& New_String)
{
    m_ValueList = ValueListText::SetListEntry(m_ValueList, aIndex, New_String);
}

void clsDataElement::SetStringToKeyList(int32_t aIndex, const std::string& New_String)
{
    KeyList = ValueListText::SetListEntry(KeyList, aIndex, New_String);
}

std::string clsDataElement::GetStringFromValueList(int32_t aIndex) const
{
    return ValueListText::GetListEntry(m_ValueList, aIndex, bBitEncoding);
}

std::string clsDataElement::GetStringFromKeyList(int32_t aIndex) const
{
    return ValueListText::GetListEntry(KeyList, aIndex, bBitEncoding);
}

// Looked up without bit encoding even where the element's value and key lists use it.
std::string clsDataElement::GetStringFromCmdErrList(int32_t aIndex) const
{
    return ValueListText::GetListEntry(CmdErrList, aIndex, false);
}

namespace {
// The key one above the value's highest bit: the bit list's entry for "no bit set".
std::optional<int32_t> NoneKeyOf(ElementValueType type, int32_t length)
{
    switch (type) {
        case ValueTypes::ByteString:
            // A string of 2 bytes gives 16.
            return length * 8;
        case ValueTypes::CodeByte:
            return 8;
        case ValueTypes::Unsigned16:
        case ValueTypes::Signed16:
            return 16;
        case ValueTypes::Unsigned24:
        case ValueTypes::Signed24:
        case ValueTypes::Signed32:
            return 32;
        default:
            return std::nullopt;
    }
}
}  // namespace

void clsDataElement::ReplaceValueListEntries(DTMContext* context)
{
    if (m_ValueList.empty()) return;
    std::vector<ValueListText::Entry> entries = ValueListText::SplitEntries(m_ValueList);
    const std::optional<int32_t> noneKey = NoneKeyOf(ValueType, ValueTypeLength);
    const runtime::HartUnitTable* units = m_IsUnit ? ElementRuntime::HartUnitsOf(context) : nullptr;
    for (auto& e : entries) {
        if (!e.hasColon) continue;
        // For a CodeByte, "none:OK" becomes "8:OK"; a type without such a key keeps the word.
        if (e.keyText == "none" && noneKey) {
            e.keyText = std::to_string(*noneKey);
            e.raw = e.keyText + ":" + e.text;
        }
        // Only an empty text is filled from the unit table, so a text the list gives itself wins.
        if (units && e.text.empty() && ValueListText::KeyOf(e) >= 0) {
            e.text = ElementRuntime::UnitText(*units, static_cast<int>(ValueListText::KeyOf(e)));
            e.raw = e.keyText + ":" + e.text;
        }
    }
    m_ValueList = ValueListText::JoinEntries(entries);
}

void clsDataElement::SelectValueList(int32_t Index, DTMContext* context)
{
    std::vector<std::string> parts;
    const std::string separator = ":{";
    for (size_t start = 0;;) {
        size_t at = m_ValueLists.find(separator, start);
        parts.push_back(m_ValueLists.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + separator.size();
    }
    // Each part ends with the key of the list that opens the next part. "1:{0:Off}2:{0:On}" splits
    // into "1", "0:Off}2" and "0:On}", so index 2 matches at the second part and takes "0:On". The
    // last part has no list after it and is not tried as a key.
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        const std::string& part = parts[i];
        size_t close = part.find('}');
        const std::string keyText = close == std::string::npos ? part : part.substr(close + 1);
        if (platform::CLng(Variant(keyText)) != Index) continue;
        const std::string& next = parts[i + 1];
        size_t end = next.find('}');
        // Raised before anything is stored, so a list without its closing brace leaves the current
        // list and selection as they were.
        if (end == std::string::npos)
            platform::VbError::Raise(platform::vbErrInvalidProcedureCall, "SelectValueList");
        ValueList(next.substr(0, end));
        ReplaceValueListEntries(context);
        m_SelectedList = Index;
        return;
    }
}

}  // namespace tolvane
