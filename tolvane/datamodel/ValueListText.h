#pragma once
// The text form of value lists, key lists and command-error lists: entries "key:text" joined by "|".
#include <cstdint>
#include <string>
#include <vector>

namespace tolvane::ValueListText {

struct Entry {
    std::string raw;  // the entry as written
    bool hasColon = false;
    std::string keyText;  // before the first ":"
    std::string text;     // after the first ":"
};

std::vector<Entry> SplitEntries(const std::string& list);
// Decimal key of an entry; -1 when the key part is not a number.
int64_t KeyOf(const Entry& entry);
std::string JoinEntries(const std::vector<Entry>& entries);

// Text for `index`; bit-encoded lists list every bit entry with "[x] " or "[ ] ", joined by ", ".
std::string GetListEntry(const std::string& list, int64_t index, bool bitEncoded);
// Replaces the text of the entry with that key, or appends a new entry.
std::string SetListEntry(const std::string& list, int32_t key, const std::string& text);

}  // namespace tolvane::ValueListText
