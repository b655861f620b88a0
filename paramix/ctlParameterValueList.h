#pragma once
// Value lists of the parameter control: items "number:text" joined by "|".
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class ListItem;
}

namespace paramix {

struct ValueListItem {
    int32_t number = 0;
    std::string text;  // everything after the first ":"
};

// The valid items in order; an item without ":" or whose number does not convert is skipped.
std::vector<ValueListItem> ParseValueList(const std::string& list);

// The number of a bit-list entry: its key after "Entry". Raises the conversion error of a bad key.
int32_t EntryNumber(const platform::ListItem& entry);

}  // namespace paramix
