#include "frame/app/session/FrameTexts.h"

#include <string_view>

#include "platform/core/LibraryFolder.h"
#include "platform/core/VbConv.h"

namespace frame {

// Generated at build time from data/FrameDictionary.xml.
std::string_view BuiltInFrameDictionaryXml();

namespace {

std::shared_ptr<const runtime::Dictionary> BuiltIn()
{
    static const auto texts = runtime::Dictionary::FromText(
        BuiltInFrameDictionaryXml(), "built into the library from FrameDictionary.xml");
    return texts;
}

}  // namespace

FrameTexts::FrameTexts(int32_t languageId, std::filesystem::path file)
{
    static const int anchor = 0;
    if (file.empty()) file = platform::LibraryFolder(&anchor) / "FrameDictionary.xml";
    dictionary_.SetBuiltIn(BuiltIn());
    if (dictionary_.LoadFile(file))
        dictionary_.SelectLanguage(languageId, false);
    else
        problem_ = dictionary_.LastError();
}

std::string FrameTexts::Text(const std::string& key, const std::string& argument) const
{
    const platform::Variant found = dictionary_.GetText("keys", key, "text");
    std::string text = found.IsString() ? platform::CStr(found) : key;
    if (const size_t at = text.find("%1"); at != std::string::npos) text.replace(at, 2, argument);
    return text;
}

std::string FrameTexts::TextWith(const std::string& key, const std::vector<std::string>& arguments) const
{
    const platform::Variant found = dictionary_.GetText("keys", key, "text");
    const std::string text = found.IsString() ? platform::CStr(found) : key;
    // One pass: an argument that holds "%2" stays as it is.
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t number =
            i + 1 < text.size() && text[i] == '%' ? static_cast<size_t>(text[i + 1] - '1') : 9;
        if (number < arguments.size()) {
            result += arguments[number];
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

}  // namespace frame
