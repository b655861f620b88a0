#pragma once
// Reading and rewriting the rows and cols lists of FRAMESET elements. A list has one entry per child
// element; the numeric value of an entry is the number at its start ("30%" 30, "2*" 2, "120" 120, a
// bare "*" 0).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/html/HtmlElement.h"
#include "wayfell/frame/WayfellEnums.h"

namespace wayfell::FrameSizes {

struct FrameSetSizes {
    fsdFrameSetData where = fsdUnknown;
    std::vector<std::string> entries;  // as written
    std::vector<double> values;        // numeric values
};

double NumericValue(std::string_view entry);
// Nearest 16-bit integer, halves to even.
int16_t ToInt16(double value);
// cols when it is not empty, else rows, else nothing.
FrameSetSizes GetFrameSetSizes(const platform::HtmlElement& frameset);
const char* ListName(fsdFrameSetData where);
// 0-based position of the first child with the element's id; -1 when none.
int GetChildPosition(const platform::HtmlElement& parent, const platform::HtmlElement& element);

// The size with the unit of the old entry ("%" or "*" behind its first character).
std::string FormatSizeEntry(std::string_view oldEntry, int16_t size);
// The list with the entry at the 0-based position rewritten; unchanged for an empty list or a
// position beyond its end.
std::string ReplaceSizeEntry(std::string_view list, int position, int16_t size);
std::string ReplaceSizeEntryText(std::string_view list, int position, std::string_view entry);
// The entry gives its frame room: a number above 0, or a bare "*" (one share of the rest).
bool EntryShows(std::string_view entry);
// True when nothing of the list would show: every entry is 0. A bare "*" is a share of the rest and
// shows, so it does not count as 0.
bool AllEntriesZero(std::string_view list);

}  // namespace wayfell::FrameSizes
