/*
 * Reads the cols or rows list of a frameset and rewrites single entries of it as text. A list is
 * split at commas, one entry is replaced, and the parts are joined again, so the other entries
 * keep their wording. Numbers are parsed only to judge or report sizes. The functions keep no
 * state, and a position outside the list returns it unchanged.
 */
#include "wayfell/frame/FrameSizes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/core/VbString.h"

namespace wayfell::FrameSizes {

namespace {

std::vector<std::string> Entries(std::string_view list)
{
    // Callers rely on an empty list having no entries, whatever Split would return for empty text.
    if (list.empty()) return {};
    return platform::Split(list, ",");
}

}  // namespace

double NumericValue(std::string_view entry)
{
    size_t i = 0;
    while (i < entry.size() && (entry[i] == ' ' || entry[i] == '\t')) ++i;
    const size_t start = i;
    if (i < entry.size() && (entry[i] == '+' || entry[i] == '-')) ++i;
    while (i < entry.size() && (std::isdigit(static_cast<unsigned char>(entry[i])) || entry[i] == '.')) ++i;
    // Only sign, digits and dots reach strtod, so "1e3" gives 1, and "*" leaves an empty text that
    // gives 0.
    const std::string number(entry.substr(start, i - start));
    char* end = nullptr;
    const double v = std::strtod(number.c_str(), &end);
    return end == number.c_str() ? 0.0 : v;
}

int16_t ToInt16(double value)
{
    const double r = std::nearbyint(value);  // the default rounding mode sends halves to even
    // The clamp must precede the cast, because converting an out-of-range double is undefined;
    // 40000 becomes 32767.
    return static_cast<int16_t>(std::clamp(r, -32768.0, 32767.0));
}

FrameSetSizes GetFrameSetSizes(const platform::HtmlElement& frameset)
{
    FrameSetSizes sizes;
    std::string list = frameset.GetAttribute("cols");
    sizes.where = fsdCols;
    if (list.empty()) {
        list = frameset.GetAttribute("rows");
        sizes.where = fsdRows;
    }
    // A fresh result is returned because where already says rows; this one says fsdUnknown.
    if (list.empty()) return {};
    sizes.entries = Entries(list);
    for (const auto& e : sizes.entries) sizes.values.push_back(NumericValue(e));
    return sizes;
}

const char* ListName(fsdFrameSetData where)
{
    return where == fsdCols ? "cols" : "rows";
}

int GetChildPosition(const platform::HtmlElement& parent, const platform::HtmlElement& element)
{
    const std::string id = element.Id();
    const auto& children = parent.Children();
    for (size_t i = 0; i < children.size(); ++i) {
        // Without an id only the element itself is its position.
        if (id.empty() ? children[i].get() == &element : children[i]->Id() == id) return static_cast<int>(i);
    }
    return -1;
}

std::string FormatSizeEntry(std::string_view oldEntry, int16_t size)
{
    std::string text = std::to_string(size);
    if (oldEntry.empty()) return text;
    const auto percent = oldEntry.find('%');
    const auto star = oldEntry.find('*');
    // With size 45, "30%" becomes "45%", but a bare "*" becomes "45", since its star is the first
    // character.
    if (percent != std::string_view::npos && percent > 0)
        text += '%';
    else if (star != std::string_view::npos && star > 0)
        text += '*';
    return text;
}

std::string ReplaceSizeEntryText(std::string_view list, int position, std::string_view entry)
{
    auto entries = Entries(list);
    if (entries.empty() || position < 0 || position >= static_cast<int>(entries.size()))
        return std::string(list);
    entries[static_cast<size_t>(position)] = std::string(entry);
    return platform::Join(entries, ",");
}

std::string ReplaceSizeEntry(std::string_view list, int position, int16_t size)
{
    const auto entries = Entries(list);
    if (position < 0 || position >= static_cast<int>(entries.size())) return std::string(list);
    return ReplaceSizeEntryText(list, position,
                                FormatSizeEntry(entries[static_cast<size_t>(position)], size));
}

bool EntryShows(std::string_view entry)
{
    // A bare star has the numeric value 0 and needs its own test; "2*" passes by its number, "0*"
    // fails.
    return platform::Trim(entry) == "*" || NumericValue(entry) > 0;
}

bool AllEntriesZero(std::string_view list)
{
    const auto entries = Entries(list);
    // none_of is true for no entries, so an empty list must be excluded; "0,0%" gives true, "0,*"
    // false.
    return !entries.empty() &&
           std::none_of(entries.begin(), entries.end(), [](const auto& e) { return EntryShows(e); });
}

}  // namespace wayfell::FrameSizes
