#pragma once
// A control of a VB form. The VB model is the truth: name, control-array index, geometry in twips,
// the logical Visible/Enabled/TabStop, colours, caption, tool tip and tag are kept here and pushed to
// the widget; nobody reads them back from Qt. Controls without a window (timer, image list, menu)
// have no widget at all.
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <string>

#include "platform/core/ComObject.h"
#include "platform/core/Event.h"
#include "platform/core/ITextMeasure.h"
#include "platform/core/Variant.h"
#include "platform/forms/ControlKind.h"
#include "platform/forms/OleColor.h"
#include "platform/forms/Twips.h"

class QEvent;

namespace platform {

class UserControl;

// VB's Shift argument bits of key and mouse events.
enum ShiftMask : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };
// VB's Button argument bits of mouse events.
enum MouseButtonMask : int { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };

class Control : public ComObject {
public:
    ~Control() override;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlKind Kind() const { return kind_; }
    // VB's TypeName: "Label", "CommandButton", ... or the class name of a user control.
    virtual std::string TypeName() const;

    const std::string& Name() const { return name_; }
    bool IsArrayMember() const { return index_ >= 0; }
    // The control-array index; raises VbError 343 for a control that is not in an array, as VB does.
    int Index() const;

    // The frame, picture box or menu that holds the control; nullptr when it sits on the form itself.
    Control* Container() const { return container_; }
    void SetContainer(Control* container);
    // The user control (form) whose Controls collection holds this control.
    UserControl* Parent() const { return parent_; }

    QWidget* Widget() const { return widget_; }

    // Geometry in twips, relative to the container.
    Twips Left() const { return left_; }
    Twips Top() const { return top_; }
    Twips Width() const { return width_; }
    Twips Height() const { return height_; }
    void SetLeft(Twips v) { Move(v, top_, width_, height_); }
    void SetTop(Twips v) { Move(left_, v, width_, height_); }
    void SetWidth(Twips v) { Move(left_, top_, v, height_); }
    void SetHeight(Twips v) { Move(left_, top_, width_, v); }
    void Move(Twips left, Twips top) { Move(left, top, width_, height_); }
    virtual void Move(Twips left, Twips top, Twips width, Twips height);

    // The control's own Visible flag; a control inside a hidden container keeps it.
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool tabStop);
    // The control takes a person's input: it, every container it sits in and every user control whose form
    // holds it are Enabled. One that does not takes no click, key, shortcut or wheel (see InputGate in
    // Control.cpp): none of its events are raised and its widget does nothing with them.
    bool TakesInput() const;
    // The control changes its value by the wheel (a drop list, spin box, slider or scroll bar): it takes
    // the wheel only while it holds the focus; otherwise the wheel goes on to what encloses it (the page's
    // scroll area), as desktop programs do.
    virtual bool WheelChangesValue() const;
    // The focus is in the control's widget, or in the user control it is one field of (IsOneField).
    bool HoldsFocus() const;

    // 0 brings the control to the front of its container, 1 sends it to the back.
    void ZOrder(int position = 0);
    // Stacking rank among siblings: a higher value lies above a lower one.
    int ZPosition() const { return z_; }

    OleColor BackColor() const { return backColor_; }
    // Virtual so that a user control can pass its colours on to its constituent controls.
    virtual void SetBackColor(OleColor color);
    OleColor ForeColor() const { return foreColor_; }
    virtual void SetForeColor(OleColor color);

    // Raises VbError 438 on a kind without a caption; a user control with a caption of its own
    // (a separator) overrides SetCaption. Shown as plain text.
    const std::string& Caption() const { return caption_; }
    virtual void SetCaption(const std::string& caption);
    // Plain text, never rich text.
    const std::string& ToolTipText() const { return toolTipText_; }
    void SetToolTipText(const std::string& text);
    const std::string& Tag() const { return tag_; }
    void SetTag(const std::string& tag) { tag_ = tag; }

    const FontSpec& Font() const { return font_; }
    void SetFont(const FontSpec& font);

    void SetFocus();
    // Repaints the control's window.
    void Refresh();

    // VB's TextWidth/TextHeight in the control's font, in twips (the process's text measure service).
    Twips TextWidth(const std::string& text) const;
    Twips TextHeight(const std::string& text) const;

    // A property given in a form table. Unknown names raise VbError 438.
    virtual void SetDesignProperty(const std::string& name, const Variant& value);

    Event<> Click;
    Event<> DblClick;
    Event<> GotFocus;
    Event<> LostFocus;
    Event<int&, int&> KeyDown;  // KeyCode (VB key code, 0 swallows the key), Shift
    Event<int&, int&> KeyUp;
    Event<int&> KeyPress;                     // KeyAscii; 0 swallows the character
    Event<int, int, Twips, Twips> MouseDown;  // Button, Shift, X, Y (twips)
    Event<int, int, Twips, Twips> MouseUp;

protected:
    explicit Control(ControlKind kind);

    // Makes `widget` the control's window: it is deleted with the control and receives the model.
    void AttachWidget(QWidget* widget);
    // A part of the widget that gets the keyboard or mouse (the line edit of a combo box).
    void WatchInput(QObject* part);
    // Swaps the control's window for another (a text box becoming multi-line); the model is re-applied.
    void ReplaceWidget(QWidget* widget);

    virtual void ApplyCaption() {}
    virtual void ApplyColors();
    virtual void ApplyGeometry();
    virtual void Resized() {}
    virtual void VisibleChanged() {}
    virtual void EnabledChanged() {}
    // Kinds without a native click signal raise Click when the left button is released on them.
    virtual bool ClickOnMouseUp() const;
    virtual bool CanFocus() const;
    // Where this control's children are placed (the frame's or picture box's widget).
    virtual QWidget* ChildArea() const { return widget_; }

    // For a user control that overrides SetCaption: keeps Caption() in step with what it shows.
    void KeepCaption(const std::string& caption) { caption_ = caption; }

    void SetDefaultColors(OleColor back, OleColor fore)
    {
        backColor_ = back;
        foreColor_ = fore;
    }

private:
    friend class UserControl;
    friend class ControlInputFilter;

    void ApplyVisible();
    void ApplyFocusPolicy();
    bool HandleInput(QObject* watched, QEvent* event);

    std::string name_;
    std::string caption_;
    std::string toolTipText_;
    std::string tag_;
    FontSpec font_;
    QPointer<QWidget> widget_;
    Control* container_ = nullptr;
    UserControl* parent_ = nullptr;
    Twips left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    OleColor backColor_ = vbButtonFace;
    OleColor foreColor_ = vbButtonText;
    int index_ = -1;
    int z_ = 0;
    ControlKind kind_;
    bool visible_ = true;
    bool enabled_ = true;
    bool tabStop_ = true;
    bool loadedAtRunTime_ = false;
};

// The widget shown for a text from the dictionary or the device: plain text, never rich text.
QString PlainText(const std::string& text);
// A tool tip that Qt will not take for rich text.
QString PlainToolTip(const std::string& text);
QFont ToQFont(const FontSpec& font);

}  // namespace platform
