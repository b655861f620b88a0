#pragma once
// A named section of the dictionary ("keys", "parameters", "units", ...). It names the section only,
// so it stays valid when the dictionary is loaded again or another language is selected.
#include <string>

namespace runtime {

class DictionarySection {
public:
    DictionarySection() = default;
    explicit DictionarySection(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    bool IsNull() const { return name_.empty(); }

private:
    std::string name_;
};

}  // namespace runtime
