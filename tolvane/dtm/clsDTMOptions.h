#pragma once
// The five options of Resources/DTM.ini [DTMOptions], read once when the object is made.
#include <filesystem>

namespace tolvane {

class clsDTMOptions {
public:
    // Reads the DTM's own Resources/DTM.ini.
    clsDTMOptions();
    // Reads the given file (tests, tools).
    explicit clsDTMOptions(const std::filesystem::path& iniFile);

    bool DisplayParameterToolTips() const { return m_DisplayParameterToolTips; }
    void DisplayParameterToolTips(bool value) { m_DisplayParameterToolTips = value; }
    bool DisplayNavigationToolTips() const { return m_DisplayNavigationToolTips; }
    void DisplayNavigationToolTips(bool value) { m_DisplayNavigationToolTips = value; }
    bool AutoSwitchOptionalParameters() const { return m_AutoSwitchOptionalParameters; }
    void AutoSwitchOptionalParameters(bool value) { m_AutoSwitchOptionalParameters = value; }
    bool VisibleOptionalParameters() const { return m_VisibleOptionalParameters; }
    void VisibleOptionalParameters(bool value) { m_VisibleOptionalParameters = value; }
    bool AutoConnect() const { return m_AutoConnect; }
    void AutoConnect(bool value) { m_AutoConnect = value; }

    // The system's section read hands over at most this many characters.
    static constexpr size_t kSectionBufferSize = 1024;

private:
    void ReadDTMOptions(const std::filesystem::path& iniFile);

    bool m_DisplayParameterToolTips = true;
    bool m_DisplayNavigationToolTips = true;
    bool m_AutoSwitchOptionalParameters = true;
    bool m_VisibleOptionalParameters = true;
    bool m_AutoConnect = false;
};

}  // namespace tolvane
