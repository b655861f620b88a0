/*
 * Reads the user's name and level from the frame's XML, taking the level by name first and as a
 * decimal number otherwise.
 */
#include "runtime/UserInfo.h"

#include <array>
#include <charconv>
#include <string_view>
#include <utility>

#include "platform/core/XmlHelpers.h"
#include "runtime/FdtXml.h"

namespace runtime {

namespace {

constexpr std::array<std::pair<std::string_view, int32_t>, 6> kLevels = {{
    {"observer", 0},
    {"operator", 1},
    {"maintenance", 2},
    {"planningEngineer", 3},
    {"administrator", 4},
    {"OEMService", 5},
}};

bool LevelOf(std::string_view text, int32_t& level)
{
    for (const auto& [name, value] : kLevels) {
        if (name == text) {
            level = value;
            return true;
        }
    }
    // The whole text must be a number: "3" gives 3, while "3x", "-1" and an empty text fail. Names
    // match only in the exact letter case.
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), level);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size() && level >= 0;
}

}  // namespace

bool UserInfo::Config(const std::string& userInformation, DTMContext& /*context*/)
{
    pugi::xml_document doc;
    if (!platform::xml::LoadString(doc, userInformation)) return false;
    const pugi::xml_node user = fdtxml::FindElement(doc, "UserInformation");
    // A local is needed because LevelOf may write a number and still return false, as for "3x";
    // userLevel_ must not change then.
    int32_t level = 0;
    if (!user || !LevelOf(user.attribute("userLevel").value(), level)) return false;
    userLevel_ = level;
    userName_ = user.attribute("userName").value();
    return true;
}

}  // namespace runtime
