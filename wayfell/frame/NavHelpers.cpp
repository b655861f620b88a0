/*
 * Finds, reads and writes entries in a tag list held as one string. The public functions share
 * FindBytes, which works in byte offsets; FindTagEntry alone converts these to character positions
 * for its callers.
 */
#include "wayfell/frame/NavHelpers.h"

#include <algorithm>

#include "platform/core/VbString.h"

namespace wayfell::NavHelpers {

namespace {

struct ByteSpan {
    size_t valueStart = 0;
    size_t valueEnd = 0;
};

// In "a<TAB>1<CR>ab<TAB>2<CR>" the name "ab" is found behind the CR at byte 3, so the entry starts
// at 4 and the value spans 7 up to 8. A last entry without a CR runs to the end of the list.
std::optional<ByteSpan> FindBytes(std::string_view list, std::string_view name, size_t* entryStart = nullptr)
{
    const std::string head = std::string(name) + kTab;
    if (list.size() < head.size()) return std::nullopt;
    size_t start = 0;
    if (!list.starts_with(head)) {
        const size_t at = list.find(kCr + head);
        if (at == std::string_view::npos) return std::nullopt;
        start = at + 1;
    }
    if (entryStart) *entryStart = start;
    const size_t valueStart = start + head.size();
    const size_t cr = list.find(kCr, valueStart);
    return ByteSpan{valueStart, cr == std::string_view::npos ? list.size() : cr};
}

int32_t Chars(std::string_view bytes)
{
    return platform::Len(bytes);
}

}  // namespace

std::optional<TagEntryPosition> FindTagEntry(std::string_view tagList, std::string_view name)
{
    size_t entryStart = 0;
    const auto span = FindBytes(tagList, name, &entryStart);
    if (!span) return std::nullopt;
    // A position is the character count of the text before it plus 1, as byte offsets drift once a
    // multi-byte character precedes.
    return TagEntryPosition{Chars(tagList.substr(0, entryStart)) + 1,
                            Chars(tagList.substr(0, span->valueStart)) + 1,
                            Chars(tagList.substr(span->valueStart, span->valueEnd - span->valueStart))};
}

std::optional<std::string> GetTagValue(std::string_view tagList, std::string_view name)
{
    const auto span = FindBytes(tagList, name);
    if (!span) return std::nullopt;
    return std::string(tagList.substr(span->valueStart, span->valueEnd - span->valueStart));
}

void SetTagValue(std::string& tagList, std::string_view name, std::string_view value)
{
    if (name.find(kTab) != std::string_view::npos || name.find(kCr) != std::string_view::npos) return;
    // Copied before the list changes, so `value` may be a view into tagList itself.
    std::string clean(value);
    std::replace(clean.begin(), clean.end(), kCr, ' ');
    if (const auto span = FindBytes(tagList, name)) {
        tagList.replace(span->valueStart, span->valueEnd - span->valueStart, clean);
        return;
    }
    // Relies on the list being empty or ending in CR; behind an unclosed value the new name could
    // not be found again.
    tagList += std::string(name) + kTab + clean + kCr;
}

}  // namespace wayfell::NavHelpers
