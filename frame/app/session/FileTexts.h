#pragma once
// What the session says about a path it cannot use as a file, in the session's texts.
#include <chrono>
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
// Why a project at `path` could not be saved, told before anything is written: the file may not be
// written, its name is longer than its folder allows, or the folder its temporary file goes to (beside
// the file its links lead to) is missing or may not be written. Empty when it can; nothing is created or
// changed.
std::string NotSavable(const FrameTexts& texts, const std::string& path);
// A span in seconds as the texts give it: "10", "0.05".
std::string Seconds(std::chrono::milliseconds span);
// "PATH has N bytes ..." for a regular file larger than FileKind::kLargestRead; empty otherwise.
std::string TooLarge(const FrameTexts& texts, const std::string& path);
// Why a save would not keep the file's links or its owner and group; empty for None.
std::string NotKeepable(const FrameTexts& texts, const std::string& path, FileReplace::Refusal refusal);
// Why FileReplace left the file as it was: NotKeepable, another program changed it since it was read,
// it would be larger than any file is read, another run kept its folder's lock too long, or in a folder its
// name is a link or no regular file. Empty for None and Failed (FileReplace names the cause itself).
std::string NotReplaced(const FrameTexts& texts, const std::string& path, FileReplace::Refusal refusal);

}  // namespace frame::FileTexts
