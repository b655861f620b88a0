#pragma once
// A file of the session written whole: the device memory, the parameter XML, the pictures. It is
// replaced as the project is (FileReplace), or left as it was with the reason in the session's words.
#include <string>

#include "frame/host/FileReplace.h"

namespace frame {
class FrameTexts;
}

namespace frame::WholeFile {

// Writes `bytes` into `path`. A path that may not be written (FileTexts::NotWritable), a file that
// another program changed since `expected` was read, or a write the file system refuses (a full disk)
// leaves the file as it was: false with the reason, naming the file. With `folder`, `path` is a name in
// it (FileReplace::ReplaceIn): a link under that name is refused.
bool Write(const FrameTexts& texts, const std::string& path, const std::string& bytes, std::string& error,
           const FileReplace::Seen* expected = nullptr, const FileReplace::Folder* folder = nullptr);

}  // namespace frame::WholeFile
