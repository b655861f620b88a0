/*
 * Looks up the frame's messages by key in a dictionary and fills in their numbered placeholders.
 * The constructor prepares the dictionary, and both Text overloads and List then read from it. A
 * failed file load is kept in problem_ rather than thrown here.
 */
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
    // Built on the first call and shared by every later FrameTexts.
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
    return Text(key, std::vector<std::string>{argument});
}

std::string FrameTexts::Text(const std::string& key, const std::vector<std::string>& arguments) const
{
    // A key without a string entry yields the key itself, which still goes through the
    // substitution below.
    const platform::Variant found = dictionary_.GetText("keys", key, "text");
    std::string text = found.IsString() ? platform::CStr(found) : key;
    // Left to right, so that an argument holding "%2" stays as it is.
    for (size_t at = text.find('%'); at != std::string::npos && at + 1 < text.size();
         at = text.find('%', at)) {
        const char digit = text[at + 1];
        // Anything but 1 to 9 gets an index past the end, so "%0", or "%3" with two arguments,
        // stays literal.
        const size_t n = digit >= '1' && digit <= '9' ? static_cast<size_t>(digit - '1') : arguments.size();
        if (n >= arguments.size()) {
            ++at;
            continue;
        }
        text.replace(at, 2, arguments[n]);
        // Skips the inserted text: "%1 of %2" with "a%2" and "b" gives "a%2 of b".
        at += arguments[n].size();
    }
    return text;
}

std::string FrameTexts::List(const std::vector<std::string>& names) const
{
    constexpr size_t kMostNamed = 10;
    std::string listed;
    for (size_t i = 0; i < names.size() && i < kMostNamed; ++i) listed += (i ? ", " : "") + names[i];
    // Twelve names give the first ten, then frame_AndMore with "2".
    if (names.size() > kMostNamed)
        listed += ", " + Text("frame_AndMore", std::to_string(names.size() - kMostNamed));
    return listed;
}

}  // namespace frame
