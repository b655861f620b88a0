/*
 * Abstract interface for driving the page container: a caller hands it a tree node, passes on
 * refresh and read or write commands, and asks which controls are displayed. It holds no state
 * itself.
 */
#pragma once
// The navigation container, which stacks the pages of the selected tree node.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/ComObject.h"
#include "platform/forms/OleColor.h"

namespace platform {
// Declarations are enough here, since both types appear only behind pointers.
class Node;
class Control;
}  // namespace platform

namespace wayfell {

class IPrivateTreeView;

class IPrivateNavContainer {
public:
    static constexpr const char* kIid = "{F04B5C90-9D86-4C66-AC2A-200D0F987B47}";

    virtual ~IPrivateNavContainer() = default;
    // The node displayed afterwards.
    virtual platform::Node* SelectTreeNode(platform::Node* Node,
                                           std::shared_ptr<IPrivateTreeView>& ITree) = 0;
    virtual void CyclicClick(int16_t Value) = 0;
    virtual void CycleTimeChanged(int32_t Interval) = 0;
    virtual void ReadParameter() = 0;
    virtual void WriteParameter() = 0;
    virtual bool ToolTipsEnabled() = 0;
    virtual void SetToolTipsEnabled(bool enabled) = 0;
    virtual platform::OleColor BackColor() = 0;
    virtual void SetBackColor(platform::OleColor color) = 0;
    // Answers through two bool references, so the caller must pass variables, not temporaries.
    virtual void UpdateStdToolbarReadWriteButton(bool& OUT_bReadButtonVisible,
                                                 bool& OUT_bWriteButtonVisible) = 0;
    virtual bool PrepareToReleaseGUIControls() = 0;
    // The vector is the caller's own, and its shared pointers keep the controls alive while it is
    // held.
    virtual std::vector<std::shared_ptr<platform::Control>> DisplayedControls() = 0;
    virtual platform::ComObjectPtr NavBrowser() = 0;
    virtual float MarginX() = 0;
    virtual void SetMarginX(float margin) = 0;
    virtual float MarginY() = 0;
    virtual void SetMarginY(float margin) = 0;
};

}  // namespace wayfell
