#pragma once
// Reads well-formed XHTML pages and framesets into documents and loads the pages of their frames.
// Only local files inside the data folder load: another URL scheme, a path leading outside the
// folder, a missing file, a page that is not well-formed or a frame that would load one of its own
// ancestors loads nothing and is reported; the rest of the frameset still loads. A page whose frames
// would bring the load above kMaxFrames frames in all (more than any window can show) is refused too.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "platform/html/HtmlWindow.h"

namespace platform {

class HtmlLoader {
public:
    using Reporter = std::function<void(const std::string&)>;
    static constexpr size_t kMaxFrames = 256;

    HtmlLoader(std::filesystem::path dataFolder, Reporter reporter);

    // The file a URL or frame src names (relative to `baseFolder`); nullopt, reported, when refused.
    std::optional<std::filesystem::path> Resolve(const std::string& url,
                                                 const std::filesystem::path& baseFolder) const;
    // Loads the file into `window` and the frames' pages into their windows. A page that cannot be
    // read leaves the window with an empty document of that URL.
    void Load(const std::shared_ptr<HtmlWindow>& window, const std::filesystem::path& file);

private:
    std::shared_ptr<HtmlElement> Convert(const pugi::xml_node& node,
                                         const std::shared_ptr<HtmlDocument>& document);
    void LoadFrames(const std::shared_ptr<HtmlWindow>& window, const std::filesystem::path& folder);
    bool LoadsAncestor(const std::shared_ptr<HtmlWindow>& window, const std::filesystem::path& file) const;

    std::filesystem::path dataFolder_;
    Reporter report_;
    size_t frames_ = 0;  // frames of the pages loaded so far
};

}  // namespace platform
