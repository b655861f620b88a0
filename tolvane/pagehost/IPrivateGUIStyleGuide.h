#pragma once
// A page recolours itself for the style guide in force and lays its controls out for its size. Only
// the page itself calls these members: the colours once per set-up, the layout on every resize.
namespace tolvane {

inline constexpr const char* kIID_IPrivateGUIStyleGuide = "{E9F21C3C-E026-4FA4-B19D-B8B58C8071CB}";

class IPrivateGUIStyleGuide {
public:
    virtual ~IPrivateGUIStyleGuide() = default;
    // Needs the DTM context: runs only after Init.
    virtual void ChangeStyleGuideColors() = 0;
    // Uses no DTM context: runs on resize, before Init as well.
    virtual void ChangeControlsPosition() = 0;
};

}  // namespace tolvane
