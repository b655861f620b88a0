#pragma once
// One picture of a headless session: a node of the main user interface's tree or a function's user
// interface, with the caption a person reads and why it could not be taken.
#include <string>

namespace frame {

struct SessionShot {
    std::string name;     // "node Node21", "function 40"
    std::string caption;  // the translated node caption or function label
    std::string file;     // the PNG written; empty when none was
    std::string failure;  // why there is no picture; empty when there is

    bool Failed() const { return !failure.empty(); }
};

}  // namespace frame
