/*
 * Finds state drawings by key in a folder beside the library, renders them and fills image lists
 * with them.
 */
#include "wayfell/panes/status/StatusPictures.h"

#include <filesystem>

#include "platform/core/LibraryFolder.h"
#include "platform/core/VbError.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/SvgPicture.h"

namespace wayfell::StatusPictures {

namespace {

// The address of Load tells LibraryFolder which loaded module to look for.
std::filesystem::path Folder()
{
    return platform::LibraryFolder(reinterpret_cast<const void*>(&Load)) / "Wayfell" / "Pictures" / "Status";
}

}  // namespace

// A drawing that cannot be rendered counts as missing, so callers need to handle just the empty
// picture.
QPixmap Load(const std::string& key, int sizePx)
{
    const auto file = Folder() / (key + ".svg");
    if (key.empty() || sizePx <= 0 || !std::filesystem::is_regular_file(file)) return {};
    try {
        return platform::LoadSvgPicture(file, QSize(sizePx, sizePx));
    } catch (const platform::VbError&) {
        return {};
    }
}

// The list's image width must be set beforehand, as it decides the rendering size.
void Fill(platform::ImageList& list, const std::vector<std::string>& keys, bool keyed)
{
    list.SetUseMaskColor(false);
    for (const auto& key : keys) list.Add(keyed ? key : std::string(), Load(key, list.ImageWidth()));
}

}  // namespace wayfell::StatusPictures
