#pragma once
// Tags the rule tests find in the full data set by their leading number or by their pattern.
#include <regex>
#include <string>
#include <vector>

#include "tolvane/rules/RulesTestSupport.h"

namespace tolvane::rules_test {

// The member tag ("x/x") whose group begins with that leading number and an underscore.
inline std::string TagOf(const std::string& number)
{
    for (const auto& name : CatalogueNames()) {
        if (name.rfind(number + "_", 0) == 0 && name.back() != '/' &&
            name.find("/header") == std::string::npos)
            return name;
    }
    ADD_FAILURE() << "no tag for " << number;
    return number;
}

// Range and limit members of terminal t ('a' to 'd') with the measured-value code each belongs to.
struct TerminalElement {
    std::string Tag;
    int Code;
};

inline std::vector<TerminalElement> TerminalElements(char t)
{
    const std::regex pattern(std::string("^s[0-9]+_32_(messbereich|grenzwert)_[a-z_]*/p[0-9]+_32_") +
                             "(0xxwert|100xxwert|schwelle|hysterese)_([a-z]+)_" + t + "$");
    const std::pair<const char*, int> codes[] = {{"geschw", 20}, {"volumen", 21}, {"masse", 22},
                                                 {"spulen", 23}, {"leitf", 24},   {"diagnose", 25}};
    std::vector<TerminalElement> out;
    std::smatch m;
    for (const auto& name : CatalogueNames()) {
        if (!std::regex_match(name, m, pattern)) continue;
        int code = 0;
        for (const auto& [prefix, c] : codes)
            if (m[3].str().rfind(prefix, 0) == 0) code = c;
        out.push_back({name, code});
    }
    return out;
}

}  // namespace tolvane::rules_test
