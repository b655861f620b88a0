/*
 * Splits, reads and rewrites "key:text" lists. SplitEntries produces the entries the other
 * functions work on, and JoinEntries builds a list from their raw texts alone, so a changed entry
 * must have its raw text updated too.
 */
#include "tolvane/datamodel/ValueListText.h"

#include <cmath>

#include "platform/core/VbConv.h"

namespace tolvane::ValueListText {

std::vector<Entry> SplitEntries(const std::string& list)
{
    // An empty list still gives one entry, empty and without a colon; a trailing "|" gives an
    // empty last one.
    std::vector<Entry> entries;
    size_t start = 0;
    while (true) {
        size_t bar = list.find('|', start);
        Entry e;
        e.raw = list.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        // Only the first colon separates: "3:a:b" has the key "3" and the text "a:b".
        size_t colon = e.raw.find(':');
        if (colon != std::string::npos) {
            e.hasColon = true;
            e.keyText = e.raw.substr(0, colon);
            e.text = e.raw.substr(colon + 1);
        }
        entries.push_back(std::move(e));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return entries;
}

int64_t KeyOf(const Entry& entry)
{
    platform::Variant key(entry.keyText);
    if (entry.keyText.empty() || !platform::IsNumeric(key)) return -1;
    double d = platform::CDbl(key);
    if (!std::isfinite(d)) return -1;
    // A fractional key is rounded, a half to the even neighbour: "2.5" gives 2 and "3.5" gives 4.
    return static_cast<int64_t>(platform::RoundHalfEven(d));
}

std::string JoinEntries(const std::vector<Entry>& entries)
{
    std::string out;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i) out += '|';
        out += entries[i].raw;
    }
    return out;
}

std::string GetListEntry(const std::string& list, int64_t index, bool bitEncoded)
{
    if (!bitEncoded) {
        // The first entry with the key wins; without a match the text is empty.
        for (const Entry& e : SplitEntries(list))
            if (e.hasColon && KeyOf(e) == index) return e.text;
        return {};
    }
    std::string out;
    const uint32_t bits = static_cast<uint32_t>(index);
    for (const Entry& e : SplitEntries(list)) {
        if (!e.hasColon) continue;
        int64_t k = KeyOf(e);
        // Keys are bit numbers here, and a shift is defined only for 0 to 31. Index 5 with
        // "0:A|1:B|2:C" gives "[x] A, [ ] B, [x] C".
        if (k < 0 || k > 31) continue;
        if (!out.empty()) out += ", ";
        out += ((bits >> k) & 1u) ? "[x] " : "[ ] ";
        out += e.text;
    }
    return out;
}

std::string SetListEntry(const std::string& list, int32_t key, const std::string& text)
{
    // Without this case the append below would start the new list with a "|".
    if (list.empty()) return std::to_string(key) + ":" + text;
    std::vector<Entry> entries = SplitEntries(list);
    for (Entry& e : entries) {
        if (e.hasColon && KeyOf(e) == key) {
            e.text = text;
            // JoinEntries reads only the raw text; the key stays as it was written.
            e.raw = e.keyText + ":" + text;
            return JoinEntries(entries);
        }
    }
    return list + "|" + std::to_string(key) + ":" + text;
}

}  // namespace tolvane::ValueListText
