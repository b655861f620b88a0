#include "frame/app/session/FileTexts.h"

#include <utility>

#include "frame/app/session/FrameTexts.h"

namespace frame::FileTexts {
namespace {

const char* KeyOf(FileKind::Kind kind)
{
    using Kind = FileKind::Kind;
    static constexpr std::pair<Kind, const char*> kKeys[] = {
        {Kind::Missing, "frame_PathMissing"},
        {Kind::Folder, "frame_PathFolder"},
        {Kind::Fifo, "frame_PathFifo"},
        {Kind::CharacterDevice, "frame_PathCharacterDevice"},
        {Kind::BlockDevice, "frame_PathBlockDevice"},
        {Kind::Socket, "frame_PathSocket"},
    };
    for (const auto& [known, key] : kKeys)
        if (known == kind) return key;
    return "frame_PathOther";
}

}  // namespace

std::string NotRegular(const FrameTexts& texts, const std::string& path, FileKind::Kind kind)
{
    return kind == FileKind::Kind::Regular ? std::string() : texts.Text(KeyOf(kind), path);
}

std::string NotWritable(const FrameTexts& texts, const std::string& path)
{
    const FileKind::Kind kind = FileKind::Of(path);
    if (kind == FileKind::Kind::Missing) return {};
    if (kind != FileKind::Kind::Regular) return NotRegular(texts, path, kind);
    if (FileKind::WriteProtected(path)) return texts.Text("frame_PathReadOnly", path);
    return NotKeepable(texts, path, FileReplace::Keepable(path));
}

std::string NotKeepable(const FrameTexts& texts, const std::string& path, FileReplace::Refusal refusal)
{
    switch (refusal) {
        case FileReplace::Refusal::SeveralLinks:
            return texts.Text("frame_PathLinks", path);
        case FileReplace::Refusal::OtherOwner:
            return texts.Text("frame_PathOwner", path);
        default:
            return {};
    }
}

}  // namespace frame::FileTexts
