/*
 * Replaces one file whole through FileReplace and turns a refusal into a message. With a folder,
 * the check and the replacement go by the bare file name inside it; without one, by the path.
 */
#include "frame/app/session/WholeFile.h"

#include <filesystem>

#include "frame/app/session/FileTexts.h"

namespace frame::WholeFile {

bool Write(const FrameTexts& texts, const std::string& path, const std::string& bytes, std::string& error,
           const FileReplace::Seen* expected, const FileReplace::Folder* folder)
{
    const std::string name = std::filesystem::path(path).filename().string();
    // A link is named as one before anything is said of the file it leads to.
    if (folder)
        if (const FileReplace::Refusal refusal = folder->Check(name); refusal != FileReplace::Refusal::None) {
            error = FileTexts::NotReplaced(texts, path, refusal);
            return false;
        }
    // The assignment also clears whatever the caller left in the error; empty means the path may
    // be written.
    if (error = FileTexts::NotWritable(texts, path); !error.empty()) return false;
    const FileReplace::Refusal refusal = folder
                                             ? FileReplace::ReplaceIn(*folder, name, bytes, expected, error)
                                             : FileReplace::Replace(path, bytes, expected, error);
    // Failed keeps the reason FileReplace wrote, with the system's cause. Other refusals get their
    // text from FileTexts, even FolderBusy, for which FileReplace wrote one.
    if (refusal != FileReplace::Refusal::None && refusal != FileReplace::Refusal::Failed)
        error = FileTexts::NotReplaced(texts, path, refusal);
    return refusal == FileReplace::Refusal::None;
}

}  // namespace frame::WholeFile
