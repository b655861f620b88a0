#include "frame/app/session/WholeFile.h"

#include "frame/app/session/FileTexts.h"

namespace frame::WholeFile {

bool Write(const FrameTexts& texts, const std::string& path, const std::string& bytes, std::string& error,
           const FileReplace::Seen* expected)
{
    if (error = FileTexts::NotWritable(texts, path); !error.empty()) return false;
    const FileReplace::Refusal refusal = FileReplace::Replace(path, bytes, expected, error);
    if (refusal != FileReplace::Refusal::None && refusal != FileReplace::Refusal::Failed)
        error = FileTexts::NotReplaced(texts, path, refusal);
    return refusal == FileReplace::Refusal::None;
}

}  // namespace frame::WholeFile
