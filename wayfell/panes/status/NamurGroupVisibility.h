#pragma once
// IPrivateStatusBarNamurIcons's Visible (the NAMUR group) under a name of its own, so that it does
// not clash with the control's Visible or with the status bar's frame.
#include "wayfell/frame/IPrivateStatusBarNamurIcons.h"

namespace wayfell {

class NamurGroupVisibility : public IPrivateStatusBarNamurIcons {
public:
    void SetVisible(bool visible) final { SetNamurGroupVisible(visible); }
    bool Visible() final { return NamurGroupVisible(); }

protected:
    virtual void SetNamurGroupVisible(bool visible) = 0;
    virtual bool NamurGroupVisible() = 0;
};

}  // namespace wayfell
