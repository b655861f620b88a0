/*
 * Checks a value against the numeric keys of an element's value lists. InValueList first lets
 * through each element the check does not concern, then requires a whole number, then searches the
 * current list and the alternative lists. Splitting and key parsing come from ValueListText, so
 * keys are read here as they are for display.
 */
#include "tolvane/datamodel/ValueListCheck.h"

#include <cmath>
#include <string>

#include "platform/core/VbConv.h"
#include "tolvane/datamodel/ValueListText.h"
#include "tolvane/datamodel/clsDataElement.h"

namespace tolvane {
namespace {

bool ListHoldsKey(const std::string& list, int64_t key)
{
    for (const ValueListText::Entry& e : ValueListText::SplitEntries(list))
        if (e.hasColon && ValueListText::KeyOf(e) == key) return true;
    return false;
}

bool HasNumericKeys(const std::string& list)
{
    // KeyOf gives -1 for a key that is no number, so 0 is the lowest key that counts.
    for (const ValueListText::Entry& e : ValueListText::SplitEntries(list))
        if (e.hasColon && ValueListText::KeyOf(e) >= 0) return true;
    return false;
}

// The lists of "n:{list}" entries, as SelectValueList reads them.
bool AlternativeListsHoldKey(const std::string& lists, int64_t key)
{
    // In "1:{0:Off|1:On}" the search starts after ":{" and ends before "}", leaving "0:Off|1:On".
    // Without a closing brace the rest of the text is taken.
    const std::string separator = ":{";
    for (size_t at = lists.find(separator); at != std::string::npos;
         at = lists.find(separator, at + separator.size())) {
        const size_t begin = at + separator.size();
        const size_t end = lists.find('}', begin);
        if (ListHoldsKey(lists.substr(begin, end == std::string::npos ? end : end - begin), key)) return true;
    }
    return false;
}

}  // namespace

bool InValueList(const clsDataElement& element, const platform::Variant& value)
{
    if (element.ControlType() != ctltList || element.bBitEncoding || !HasNumericKeys(element.ValueList()))
        return true;
    if (!platform::IsNumeric(value)) return false;
    const double number = platform::CDbl(value);
    // A key is whole: 2.0 can match key 2, while 2.5 is refused instead of rounded.
    if (!std::isfinite(number) || number != std::floor(number)) return false;
    const auto key = static_cast<int64_t>(number);
    return ListHoldsKey(element.ValueList(), key) || AlternativeListsHoldKey(element.ValueLists(), key);
}

}  // namespace tolvane
