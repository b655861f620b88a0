#pragma once
// The status bar of the common controls: a strip of keyed panels, each with a picture, a text and a
// tool tip, laid out left to right by their width rules (fixed, spring, contents). A click on a
// panel raises PanelClick.
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/Control.h"
#include "platform/forms/StatusBarPanel.h"

namespace platform {

class StatusBar : public Control {
public:
    StatusBar();
    ~StatusBar() override;

    int PanelCount() const { return static_cast<int>(panels_.size()); }
    // By key (a text) or 1-based index (a number): VbError 35600 for an index out of bounds, 35601
    // for a missing key.
    StatusBarPanel& Panel(const Variant& keyOrIndex) const;
    StatusBarPanel* FindPanel(const Variant& keyOrIndex) const;
    // Inserts at 1-based `index` (0: at the end). VbError 35602 for a key already present.
    StatusBarPanel& AddPanel(int index = 0, const std::string& key = {});
    void RemovePanel(const Variant& keyOrIndex);
    int IndexOf(const StatusBarPanel& panel) const;
    // The visible panel under x (twips, within the bar), or null.
    StatusBarPanel* PanelAt(Twips x) const;

    // Places the panels again (after a change of a panel or of the bar's width).
    void Layout();

    Event<StatusBarPanel&> PanelClick;

protected:
    void Resized() override { Layout(); }
    void ApplyColors() override;

private:
    friend class StatusBarWidget;
    friend class StatusBarPanel;
    int Position(const Variant& keyOrIndex) const;  // 0-based, -1 when missing
    Twips ContentWidth(const StatusBarPanel& panel) const;
    void Draw(QPainter& painter) const;
    void ClickAt(int xPixels);
    std::string ToolTipAt(int xPixels) const;

    std::vector<std::unique_ptr<StatusBarPanel>> panels_;
    bool layingOut_ = false;
};

}  // namespace platform
