#pragma once
// The Visible of a pane interface (the pane's frame in the frameset) under a name of its own, so that
// it does not clash with the control's own Visible.
namespace wayfell {

template <typename Interface>
class FrameVisibility : public Interface {
public:
    void SetVisible(bool visible) final { SetFrameVisible(visible); }
    bool Visible() final { return FrameVisible(); }

protected:
    virtual void SetFrameVisible(bool visible) = 0;
    virtual bool FrameVisible() = 0;
};

}  // namespace wayfell
