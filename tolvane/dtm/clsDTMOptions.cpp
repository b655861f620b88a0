/*
 * Fills the option members from the DTMOptions section when the object is constructed. Both
 * constructors end in the same reader, which walks the section line by line and overwrites a
 * member when its key turns up. Options that are not mentioned, or a file that does not load, keep
 * the defaults set in the class.
 */
#include "tolvane/dtm/clsDTMOptions.h"

#include <string>
#include <vector>

#include "platform/core/IniFile.h"
#include "platform/core/VbString.h"
#include "tolvane/dtm/DTMInformation.h"

namespace tolvane {
namespace {

// An option that starts on is switched off by NO in any letter case; an empty value or a typing
// error leaves it on.
bool NotNo(const std::string& value)
{
    return platform::UCase(platform::Trim(value)) != "NO";
}

// The opposite rule for an option that starts off: nothing but YES switches it on.
bool IsYes(const std::string& value)
{
    return platform::UCase(platform::Trim(value)) == "YES";
}

}  // namespace

clsDTMOptions::clsDTMOptions() : clsDTMOptions(DtmIniPath()) {}

clsDTMOptions::clsDTMOptions(const std::filesystem::path& iniFile)
{
    ReadDTMOptions(iniFile);
}

void clsDTMOptions::ReadDTMOptions(const std::filesystem::path& iniFile)
{
    const platform::IniFile ini = platform::IniFile::Load(iniFile);
    if (!ini.Loaded()) return;
    // Entries end with a null character and the list with one more; what does not fit is not seen.
    size_t used = 1;
    for (const std::string& entry : ini.ReadSectionLines("DTMOptions")) {
        if (entry.empty()) break;
        // An entry of 1022 characters brings the count from 1 to 1024 and still fits; one of 1023
        // ends the reading, later entries included.
        used += entry.size() + 1;
        if (used > kSectionBufferSize) break;
        const size_t eq = entry.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = entry.substr(0, eq);
        const std::string value = platform::Trim(entry.substr(eq + 1));
        if (key == "DisplayParameterToolTips")
            m_DisplayParameterToolTips = NotNo(value);
        else if (key == "DisplayNavigationToolTips")
            m_DisplayNavigationToolTips = NotNo(value);
        else if (key == "AutoSwitchOptionalParameters")
            m_AutoSwitchOptionalParameters = NotNo(value);
        else if (key == "VisibleOptionalParameters")
            m_VisibleOptionalParameters = NotNo(value);
        else if (key == "AutoConnect")
            m_AutoConnect = IsYes(value);
    }
}

}  // namespace tolvane
