/*
 * Fixes what a tree control must offer without supplying any behaviour: the operations are pure
 * virtual, so an implementer provides the full set and keeps the state itself. Content travels as
 * strings, selection goes by an attribute name and value or by a node pointer, and the look is
 * mostly set and read back through pairs of methods.
 */
#pragma once
// The navigation tree as the container, the host and the other panes see it.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/ComObject.h"
#include "platform/core/ITextMeasure.h"
#include "platform/forms/OleColor.h"
#include "wayfell/frame/WayfellEnums.h"

namespace platform {
// Used only through pointers here, so a declaration is enough; code that looks into a node must
// include its full type.
class Node;
}

namespace wayfell {

class IPrivateTreeView {
public:
    static constexpr const char* kIid = "{C7D96293-ECC3-4237-885D-96C4A461F07F}";

    virtual ~IPrivateTreeView() = default;
    virtual void SetStructure(const std::string& structure) = 0;
    virtual std::string Structure() = 0;
    virtual std::string SetStructureBranch(const std::string& Structure, const std::string& AttrName,
                                           const std::string& AttrValue) = 0;
    virtual void SetSelectedItemByAttribute(const std::string& AttrName, const std::string& AttrValue) = 0;
    virtual void DisselectAllItems() = 0;
    // Flat 0, 3D 1.
    virtual void SetAppearance(int32_t appearance) = 0;
    virtual int32_t Appearance() = 0;
    virtual std::string NodesEnabledType() = 0;
    // Takes the pointer by non-const reference: a caller needs a platform::Node* variable, a
    // literal nullptr does not bind, and an implementation can change that variable.
    virtual void SetSelectedItem(platform::Node*& node) = 0;
    virtual platform::Node* SelectedItem() = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool Visible() = 0;
    virtual void SetToolTipsEnabled(bool enabled) = 0;
    virtual bool ToolTipsEnabled() = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() = 0;
    virtual void SetBackColor(platform::OleColor color) = 0;
    virtual platform::OleColor BackColor() = 0;
    // An image list control.
    virtual void SetImageList2(const platform::ComObjectPtr& imageList) = 0;
    virtual void SetIcon(TreeViewIcon aType, const std::string& imageKey) = 0;
    // 0 text only ... 7 lines, plus/minus, picture and text.
    virtual void SetStyle(int32_t style) = 0;
    virtual int32_t Style() = 0;
    // Tree lines 0, root lines 1.
    virtual void SetLineStyle(int32_t lineStyle) = 0;
    virtual int32_t LineStyle() = 0;
    virtual void SetFont(const platform::FontSpec& font) = 0;
    virtual platform::FontSpec Font() = 0;
};

}  // namespace wayfell
