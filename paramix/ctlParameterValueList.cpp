/*
 * Reads the numbers out of value list texts and bit-list keys; both functions convert with CLng,
 * but the list parser drops an item that fails while EntryNumber lets the error out.
 */
#include "paramix/ctlParameterValueList.h"

#include <algorithm>

#include "platform/core/VbConv.h"
#include "platform/forms/ListView.h"

namespace paramix {

std::vector<ValueListItem> ParseValueList(const std::string& list)
{
    std::vector<ValueListItem> items;
    if (list.empty()) return items;
    size_t start = 0;
    while (true) {
        const size_t end = list.find('|', start);
        const std::string item =
            list.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Only the first colon separates: "2:a:b" gives 2 with "a:b".
        const size_t colon = item.find(':');
        if (colon != std::string::npos) {
            try {
                items.push_back(
                    {platform::CLng(platform::Variant(item.substr(0, colon))), item.substr(colon + 1)});
            } catch (const platform::VbError&) {
            }
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return items;
}

int32_t EntryNumber(const platform::ListItem& entry)
{
    const std::string& key = entry.Key();
    // The limit keeps substr from throwing std::out_of_range for a key shorter than five
    // characters. "Entry12" gives 12.
    return platform::CLng(platform::Variant(key.substr(std::min<size_t>(5, key.size()))));
}

}  // namespace paramix
