#pragma once
// The logo headline of the DTM's function windows: a white strip with the maker's logo at its right
// end. (The navigation's headline pane is another class, in the Wayfell library.)
#include <memory>

#include "platform/core/Variant.h"
#include "platform/forms/UserControl.h"

namespace platform {
class Image;
}

namespace tolvane {

class ctlHeadline : public platform::UserControl {
public:
    static constexpr const char* kProgId = "Tolvane.ctlHeadline";
    static constexpr const char* kClsid = "{3B9E6F14-C72A-4D85-B0E1-64A8F25D9C37}";

    ctlHeadline();
    static std::shared_ptr<platform::Control> Create() { return std::make_shared<ctlHeadline>(); }
    static platform::ComObjectPtr Make() { return std::make_shared<ctlHeadline>(); }

    // Accepted and not kept: the headline shows no title.
    void SetTitle(const platform::Variant&) {}

    platform::Image& imgLogo() const;

protected:
    const platform::FormTable& Form() const override;
    void Initialize() override;
    void Resize() override;
};

}  // namespace tolvane
