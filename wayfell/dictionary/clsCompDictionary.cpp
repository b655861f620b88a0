/*
 * Fetches pane texts from the host's dictionary object and checks the library's own XML file. The
 * two jobs share no state: the file is looked for in the folder fixed at construction, while texts
 * come from the object last given to SetDTMDictionary. Until a usable object is set, GetDictText
 * returns empty strings.
 */
#include "wayfell/dictionary/clsCompDictionary.h"

#include "platform/core/LibraryFolder.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "wayfell/dictionary/CrcCalculator.h"
#include "wayfell/dictionary/FileHelpers.h"
#include "wayfell/dictionary/IDTMDictionary.h"
#include "wayfell/dictionary/WayfellDictionaryCrc.h"

namespace wayfell {

clsCompDictionary::clsCompDictionary(std::filesystem::path libraryFolder) : folder_(std::move(libraryFolder))
{
    if (folder_.empty())
        folder_ = platform::LibraryFolder(reinterpret_cast<const void*>(&clsCompDictionary::Make));
}

uint32_t clsCompDictionary::ExpectedCrc()
{
    return kWayfellDictionaryCrc;
}

std::string clsCompDictionary::GetDictionaryPath() const
{
    const std::string path = (folder_ / (std::string(kLibraryName) + "Dictionary.xml")).string();
    return FileHelpers::FileExists(path) ? path : std::string();
}

bool clsCompDictionary::IsDictionaryCRCValid() const
{
    int32_t crc = 0;
    const CrcCalculator calculator;
    // A missing file gives an empty path, for which GetFileCrc returns 0, so the check fails
    // without a test of its own.
    return calculator.GetFileCrc(GetDictionaryPath(), crc) == 1 &&
           static_cast<uint32_t>(crc) == ExpectedCrc();
}

void clsCompDictionary::SetDTMDictionary(const platform::ComObjectPtr& DTMDictionary)
{
    dtmDictionary_ = DTMDictionary;
}

std::string clsCompDictionary::GetDictText(const std::string& ControlName, const std::string& Key,
                                           const std::string& AttrName) const
{
    const auto dictionary = platform::QueryInterface<IDTMDictionary>(dtmDictionary_);
    if (!dictionary) return {};
    std::string fullKey = std::string(kLibraryName) + "_" + ControlName + "_" + Key;
    // GetTextEntry takes key and attribute by non-const reference, so it gets local copies and the
    // caller's strings stay unchanged.
    std::string attribute = AttrName;
    try {
        const platform::Variant text = dictionary->GetTextEntry("keys", fullKey, attribute);
        return text.IsNull() || text.IsEmpty() ? std::string() : platform::CStr(text);
    } catch (const platform::VbError&) {
        return {};
    }
}

}  // namespace wayfell
