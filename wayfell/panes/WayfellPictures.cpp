/*
 * Builds picture paths below the library's own folder and turns a drawing that fails to load into
 * a null pixmap.
 */
#include "wayfell/panes/WayfellPictures.h"

#include "platform/core/LibraryFolder.h"
#include "platform/core/VbError.h"
#include "platform/forms/SvgPicture.h"

namespace wayfell::WayfellPictures {

namespace {
// Only its address is used: it lies inside this library and so tells platform::LibraryFolder which
// module is meant.
const int kLibraryAnchor = 0;
}

std::filesystem::path LibraryFolder()
{
    return platform::LibraryFolder(&kLibraryAnchor);
}

std::filesystem::path PictureFile(const std::string& group, const std::string& key)
{
    return LibraryFolder() / "Wayfell" / "Pictures" / group / (key + ".svg");
}

QPixmap Load(const std::string& group, const std::string& key, QSize size, qreal ratio)
{
    try {
        return platform::LoadSvgPicture(PictureFile(group, key), size, ratio);
    } catch (const platform::VbError&) {
        return {};
    }
}

}  // namespace wayfell::WayfellPictures
