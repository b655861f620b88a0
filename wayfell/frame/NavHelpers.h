#pragma once
// The node Tag list: the attributes of a tree node's XML element as name<TAB>value<CR> entries.
// Names compare exactly; an entry is found at the start of the list or behind a CR, so a name never
// matches the end of a longer one. When a name stands twice, the first entry counts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wayfell::NavHelpers {

inline constexpr char kTab = '\t';
inline constexpr char kCr = '\r';

struct TagEntryPosition {
    int32_t entryStart = 0;  // 1-based, in characters
    int32_t valueStart = 0;
    int32_t valueLength = 0;
};

std::optional<TagEntryPosition> FindTagEntry(std::string_view tagList, std::string_view name);
// nullopt when the entry is absent (callers treat it as the empty text).
std::optional<std::string> GetTagValue(std::string_view tagList, std::string_view name);
// Overwrites the first entry of that name or appends one. A name holding TAB or CR cannot be kept
// and changes nothing; a CR in the value becomes a blank so that the list stays readable.
void SetTagValue(std::string& tagList, std::string_view name, std::string_view value);

}  // namespace wayfell::NavHelpers
