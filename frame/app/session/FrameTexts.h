#pragma once
// The texts of the frame program's own window, questions and messages, from FrameDictionary.xml beside
// the libraries in the session's language; built-in English texts stand in for a missing file or key.
#include <cstdint>
#include <string>

#include "runtime/Dictionary.h"

namespace frame {

class FrameTexts {
public:
    // `languageId` is a Windows language id; another of the same primary language does as well.
    explicit FrameTexts(int32_t languageId);

    // The text of `key` with "%1" replaced by `argument`.
    std::string Text(const std::string& key, const std::string& argument = {}) const;

private:
    runtime::Dictionary dictionary_;
    bool loaded_ = false;
};

}  // namespace frame
