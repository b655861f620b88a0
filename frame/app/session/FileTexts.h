#pragma once
// What the session says about a path it cannot use as a file, in the session's texts.
#include <string>

#include "frame/host/FileKind.h"
#include "frame/host/FileReplace.h"

namespace frame {
class FrameTexts;
}

namespace frame::FileTexts {

// "PATH is a folder, not a regular file" and the like; empty for a regular file.
std::string NotRegular(const FrameTexts& texts, const std::string& path, FileKind::Kind kind);
// Why `path` may not be written: something else than a regular file, write-protected, or a file whose
// links, owner or group a save could not keep. Empty when it may (a file not there yet included).
std::string NotWritable(const FrameTexts& texts, const std::string& path);
// Why a save would not keep the file's links or its owner and group; empty for None.
std::string NotKeepable(const FrameTexts& texts, const std::string& path, FileReplace::Refusal refusal);

}  // namespace frame::FileTexts
