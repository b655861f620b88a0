/*
 * Turns a group and a key into a path beside the library and renders the drawing there; a load
 * that fails with VbError yields a null pixmap, so callers test for that instead of catching.
 */
#include "tolvane/widgets/TolvanePictures.h"

#include "platform/core/LibraryFolder.h"
#include "platform/core/VbError.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/SvgPicture.h"

namespace tolvane::TolvanePictures {

namespace {
// Only its address is used, as a mark inside this library from which the folder is found.
const int kLibraryAnchor = 0;
}

std::filesystem::path LibraryFolder()
{
    return platform::LibraryFolder(&kLibraryAnchor);
}

std::filesystem::path PictureFile(const std::string& group, const std::string& key)
{
    return LibraryFolder() / "Tolvane" / "Pictures" / group / (key + ".svg");
}

QPixmap Load(const std::string& group, const std::string& key, QSize size, qreal ratio)
{
    try {
        return platform::LoadSvgPicture(PictureFile(group, key), size, ratio);
    } catch (const platform::VbError&) {
        return {};
    }
}

void AddToImageList(platform::ImageList& list, const std::string& group,
                    std::initializer_list<const char*> keys)
{
    const QSize size(list.ImageWidth(), list.ImageHeight());
    for (const char* key : keys) list.Add(key, Load(group, key, size));
}

std::filesystem::path PictureOrDrawing(const std::filesystem::path& file)
{
    // With the error code a failing check does not throw but counts as "not there".
    std::error_code error;
    if (std::filesystem::exists(file, error)) return file;
    std::filesystem::path drawing = file;
    // "logo.bmp" becomes "logo.svg"; its existence is not checked.
    drawing.replace_extension(".svg");
    return drawing;
}

}  // namespace tolvane::TolvanePictures
