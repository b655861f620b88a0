#pragma once
// Interim node tag list until the library's own arrives; removed at the merge.
#include <optional>
#include <string>
#include <string_view>

namespace wayfell::NavHelpers {

std::optional<std::string> GetTagValue(std::string_view list, std::string_view name);
void SetTagValue(std::string& list, std::string_view name, std::string_view value);

}  // namespace wayfell::NavHelpers
