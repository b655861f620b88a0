#pragma once
// The main DTM user interface as the navigation model signals it: on a new tree it fetches the
// current tree structure again itself. The page host's main user interface implements it.
#include <string>

namespace tolvane {

class INavigContainer {
public:
    virtual ~INavigContainer() = default;

    // The text is not used; it only says that the tree changed.
    virtual void GuiTreeStructure(const std::string& structure) = 0;
};

}  // namespace tolvane
