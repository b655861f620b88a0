#include "frame/app/session/FileTexts.h"

#include "frame/app/session/FrameTexts.h"

namespace frame::FileTexts {
namespace {

const char* KeyOf(FileKind::Kind kind)
{
    switch (kind) {
        case FileKind::Kind::Regular:
            return nullptr;
        case FileKind::Kind::Missing:
            return "frame_PathMissing";
        case FileKind::Kind::Folder:
            return "frame_PathFolder";
        case FileKind::Kind::Fifo:
            return "frame_PathFifo";
        case FileKind::Kind::CharacterDevice:
            return "frame_PathCharacterDevice";
        case FileKind::Kind::BlockDevice:
            return "frame_PathBlockDevice";
        case FileKind::Kind::Socket:
            return "frame_PathSocket";
        case FileKind::Kind::Other:
            break;
    }
    return "frame_PathOther";
}

}  // namespace

std::string NotRegular(const FrameTexts& texts, const std::string& path, FileKind::Kind kind)
{
    const char* key = KeyOf(kind);
    return key ? texts.Text(key, path) : std::string();
}

std::string NotWritable(const FrameTexts& texts, const std::string& path)
{
    const FileKind::Kind kind = FileKind::Of(path);
    if (kind == FileKind::Kind::Missing) return {};
    if (kind != FileKind::Kind::Regular) return NotRegular(texts, path, kind);
    return FileKind::WriteProtected(path) ? texts.Text("frame_PathReadOnly", path) : std::string();
}

}  // namespace frame::FileTexts
