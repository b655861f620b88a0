#include "tolvane/widgets/TolvanePictures.h"

#include "platform/core/LibraryFolder.h"
#include "platform/core/VbError.h"
#include "platform/forms/SvgPicture.h"

namespace tolvane::TolvanePictures {

namespace {
const int kLibraryAnchor = 0;
}

std::filesystem::path PictureFile(const std::string& group, const std::string& key)
{
    return platform::LibraryFolder(&kLibraryAnchor) / "Tolvane" / "Pictures" / group / (key + ".svg");
}

QPixmap Load(const std::string& group, const std::string& key, QSize size, qreal ratio)
{
    try {
        return platform::LoadSvgPicture(PictureFile(group, key), size, ratio);
    } catch (const platform::VbError&) {
        return {};
    }
}

}  // namespace tolvane::TolvanePictures
