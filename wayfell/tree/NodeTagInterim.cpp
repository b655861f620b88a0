/*
 * Keeps named values in one string, each entry written as name, tab, value, carriage return;
 * reading and writing share one search for the entry's start.
 */
#include "wayfell/tree/NodeTagInterim.h"

namespace wayfell::NavHelpers {
namespace {
size_t EntryStart(std::string_view list, std::string_view name)
{
    const std::string head = std::string(name) + '\t';
    if (list.substr(0, head.size()) == head) return 0;
    // The leading carriage return keeps "key" from matching inside "hotkey"; the result steps past
    // it to the name.
    const size_t at = list.find('\r' + head);
    return at == std::string_view::npos ? at : at + 1;
}
}  // namespace

std::optional<std::string> GetTagValue(std::string_view list, std::string_view name)
{
    const size_t start = EntryStart(list, name);
    if (start == std::string_view::npos) return std::nullopt;
    // With name "key" found at 4, the value starts at 4 + 3 + 1 = 8, past the tab.
    const size_t value = start + name.size() + 1;
    const size_t end = list.find('\r', value);
    return std::string(list.substr(value, end == std::string_view::npos ? end : end - value));
}

void SetTagValue(std::string& list, std::string_view name, std::string_view value)
{
    const size_t start = EntryStart(list, name);
    if (start == std::string::npos) {
        list.append(name).append(1, '\t').append(value).append(1, '\r');
        return;
    }
    const size_t from = start + name.size() + 1;
    size_t end = list.find('\r', from);
    if (end == std::string::npos) end = list.size();
    list.replace(from, end - from, value);
}

}  // namespace wayfell::NavHelpers
