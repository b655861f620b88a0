#pragma once
// Function 100: the window in which the user chooses the style guide of the DTM's user interfaces
// (UsedStyleGuide). A top-level function window: it takes the data-set lock, and the last user
// interface released gives it back. The choice shows in a user interface the next time it is set up.
#include <memory>
#include <string>

#include "tolvane/pages/common/DevicePage.h"
#include "wayfell/frame/IPrivateGUIWholeFrame.h"

namespace tolvane {

class ctlStyleGuide final : public DevicePage, public wayfell::IPrivateGUIWholeFrame {
public:
    static constexpr const char* kProgId = "Tolvane.ctlStyleGuide";
    static constexpr const char* kClsid = "{5B7E2C91-3D4A-4F86-9C1B-8E0A6D2F47C3}";

    ctlStyleGuide();
    static std::shared_ptr<ctlStyleGuide> Make() { return std::make_shared<ctlStyleGuide>(); }

    bool Init(const std::string& invokeId, const std::string& functionCall,
              std::shared_ptr<fdt::IDtm> dtm) override;
    bool PrepareToRelease() override;
    void ChangeStyleGuideColors() override;
    void ChangeControlsPosition() override;
};

}  // namespace tolvane
