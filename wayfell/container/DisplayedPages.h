#pragma once
// The pages a navigation container shows, in the order they were added, keyed by tree node key, with
// each page's size as it was right after the host initialised it (keyed by the page's control name).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Control.h"

namespace wayfell {

class DisplayedPages {
public:
    struct Entry {
        std::string key;
        std::shared_ptr<platform::Control> page;
    };

    const std::vector<Entry>& Entries() const { return entries_; }
    size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }

    void Add(const std::string& key, std::shared_ptr<platform::Control> page);
    void Store(const std::string& name, platform::Twips width, platform::Twips height);
    // Drops the entry at `index` and the sizes stored under its page's name.
    void RemoveAt(size_t index);

    // 0 when nothing is stored under the name.
    platform::Twips StoredWidth(const std::string& name) const;
    platform::Twips StoredHeight(const std::string& name) const;
    platform::Twips LargestStoredWidth() const;

private:
    std::vector<Entry> entries_;
    std::map<std::string, platform::Twips> widths_;
    std::map<std::string, platform::Twips> heights_;
};

}  // namespace wayfell
