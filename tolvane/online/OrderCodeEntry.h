#pragma once
// The check of an order code the user typed, before anything is applied from it: ten letters or
// digits whose positions 8 to 10 each order-code table knows, so that every hardware element the
// code configures gets a value.
#include <string>
#include <string_view>

namespace tolvane::OrderCodeEntry {

enum class Problem {
    None,
    Length,      // not exactly 10 characters
    Characters,  // a character that is neither a letter nor a digit
    Unknown,     // positions 8 to 10 that a table of the hardware mapping does not know
};

Problem Check(std::string_view code);

// The dictionary key (section "keys") of the message that names the problem; empty for None.
std::string MessageKey(Problem problem);

}  // namespace tolvane::OrderCodeEntry
