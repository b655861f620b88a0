#pragma once
// The component dictionary: the fixed texts of the panes, asked of the host's text dictionary under
// "Wayfell_<control>_<key>" in section "keys". It also gives the path of the library's own dictionary
// file and checks that file against the checksum of the file the library was built with.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/ComObject.h"

namespace wayfell {

class clsCompDictionary : public platform::ComObject {
public:
    static constexpr const char* kProgId = "Wayfell.clsCompDictionary";
    static constexpr const char* kClsid = "{A9F92F3D-BF59-4116-92F9-244D6292CAD3}";
    static constexpr const char* kIid = "{2E7E64CE-3DE1-4F4F-B26F-AF2DF6F4A554}";
    static constexpr const char* kLibraryName = "Wayfell";

    // `libraryFolder` empty: the folder of the library file.
    explicit clsCompDictionary(std::filesystem::path libraryFolder = {});
    static platform::ComObjectPtr Make() { return std::make_shared<clsCompDictionary>(); }

    std::string GetDictionaryPath() const;
    bool IsDictionaryCRCValid() const;
    // An object without GetTextEntry, or null, leaves the texts empty.
    void SetDTMDictionary(const platform::ComObjectPtr& DTMDictionary);
    std::string GetDictText(const std::string& ControlName, const std::string& Key,
                            const std::string& AttrName) const;

    // The checksum of the dictionary file the library was built with.
    static uint32_t ExpectedCrc();

private:
    std::filesystem::path folder_;
    platform::ComObjectPtr dtmDictionary_;
};

}  // namespace wayfell
