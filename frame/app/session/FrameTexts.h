#pragma once
// The texts of the frame program's own window, questions and messages, from FrameDictionary.xml beside
// the libraries in the session's language; the English texts built into the library from that file
// stand in for a file that is missing or damaged and for a key it lacks.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/Dictionary.h"

namespace frame {

class FrameTexts {
public:
    // `languageId` is a Windows language id; another of the same primary language does as well. An
    // empty `file`: FrameDictionary.xml beside the library.
    explicit FrameTexts(int32_t languageId, std::filesystem::path file = {});

    // The text of `key` with "%1" replaced by `argument`; the key itself when no text has it.
    std::string Text(const std::string& key, const std::string& argument = {}) const;
    // The text of `key` with "%1", "%2", ... replaced by the arguments in turn.
    std::string Text(const std::string& key, const std::vector<std::string>& arguments) const;
    // The names a message lists: at most ten, then how many more.
    std::string List(const std::vector<std::string>& names) const;
    // Why the file did not load, naming it; empty when it did.
    const std::string& LoadProblem() const { return problem_; }

private:
    runtime::Dictionary dictionary_;
    std::string problem_;
};

}  // namespace frame
