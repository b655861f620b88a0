/*
 * Keeps the ordered page entries in step with two size maps that are keyed by control name, not by
 * node key. Adding a page records no size; Store does that separately, and removing an entry
 * clears both.
 */
#include "wayfell/container/DisplayedPages.h"

#include <algorithm>

namespace wayfell {

namespace {

platform::Twips Lookup(const std::map<std::string, platform::Twips>& sizes, const std::string& name)
{
    // find, unlike operator[], adds no entry for a name that is merely asked about.
    const auto it = sizes.find(name);
    return it == sizes.end() ? 0 : it->second;
}

}  // namespace

void DisplayedPages::Add(const std::string& key, std::shared_ptr<platform::Control> page)
{
    entries_.push_back({key, std::move(page)});
}

void DisplayedPages::Store(const std::string& name, platform::Twips width, platform::Twips height)
{
    widths_[name] = width;
    heights_[name] = height;
}

void DisplayedPages::RemoveAt(size_t index)
{
    if (index >= entries_.size()) return;
    if (const auto& page = entries_[index].page) {
        widths_.erase(page->Name());
        heights_.erase(page->Name());
    }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

platform::Twips DisplayedPages::StoredWidth(const std::string& name) const
{
    return Lookup(widths_, name);
}

platform::Twips DisplayedPages::StoredHeight(const std::string& name) const
{
    return Lookup(heights_, name);
}

platform::Twips DisplayedPages::LargestStoredWidth() const
{
    // Starting at 0 gives 0 when nothing is stored.
    platform::Twips largest = 0;
    for (const auto& [name, width] : widths_) largest = std::max(largest, width);
    return largest;
}

}  // namespace wayfell
