#pragma once
// A VB user control: a control with a form of its own (the constituent controls, built from its form
// table) and the VB life cycle. The life cycle is driven by the host, not by Qt visibility:
//   Create  -> Initialize, InitProperties or ReadProperties, Resize
//   Save    -> WriteProperties
//   SetShown-> Show / Hide (Show also for nested user controls that are Visible)
//   Unload  -> Terminate (then of the nested user controls); call it before releasing the control.
// Nested user controls on the form are created, shown and unloaded with it.
#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/PropertyBag.h"
#include "platform/forms/AmbientProperties.h"
#include "platform/forms/Control.h"
#include "platform/forms/ControlCollection.h"
#include "platform/forms/FormTable.h"

class QPainter;

namespace platform {

class Menu;

class UserControl : public Control {
public:
    explicit UserControl(std::string typeName);
    ~UserControl() override;

    std::string TypeName() const override { return typeName_; }

    ControlCollection& Controls() { return controls_; }
    const ControlCollection& Controls() const { return controls_; }

    // The control as its container sees it (Name, Index, Visible, Left, Top, Container, object).
    Control& Extender() { return *this; }
    Twips ScaleWidth() const { return Width(); }
    Twips ScaleHeight() const { return Height(); }

    // Ambient properties: those of the form this control sits on, or the host's for a top control.
    AmbientProperties Ambient() const;
    // For a top control: the host's ambient properties. A new LocaleID raises AmbientChanged("LocaleID")
    // here and in every nested user control.
    void SetHostAmbient(const AmbientProperties& ambient);

    // --- host side of the life cycle ---
    // Builds the form table into `hostWidget` (may be null), then Initialize and ReadProperties(bag) or,
    // without a bag, InitProperties; then Resize. A second call does nothing.
    void Create(QWidget* hostWidget, const PropertyBag* bag = nullptr);
    void Save(PropertyBag& bag);
    void SetShown(bool shown);
    bool Shown() const { return shown_; }
    void Unload();
    bool Terminated() const { return terminated_; }

    // PropertyChanged was called since the last Save.
    bool PropertiesChanged() const { return propertiesChanged_; }
    Event<const std::string&> PropertyChangedNotify;

    // Loads a new member of a control array at run time, copying the common properties of its lowest
    // member (as VB's Load): invisible, except for menu items. Raises VbError 360 when the index is
    // taken, 340 when there is no such array.
    Control& LoadArrayMember(const std::string& name, int index);
    // Unloads a member loaded at run time; members from the form table raise VbError 362, as in VB.
    void UnloadArrayMember(const std::string& name, int index);
    // Adds a control created by code (VB's Controls.Add) on the form or in `container`.
    Control& AddControl(std::shared_ptr<Control> control, const std::string& name, int index,
                        Control* container = nullptr);
    // VB's Controls.Add by ProgID, through the class registry (the allow-list). Raises VbError 711
    // for a ProgID that is not registered or does not create a control.
    Control& AddControl(const std::string& progId, const std::string& name, Control* container = nullptr);

    // Shows `menu`'s visible items as a popup menu and raises Click on the chosen one, if any.
    void PopupMenu(Menu& menu);

    // Focus moved into (Enter) or out of (Exit) this control as a whole; raised by FocusTracker.
    void RaiseEnterFocus() { EnterFocus(); }
    void RaiseExitFocus() { ExitFocus(); }
    // Raised by the widget's paint event.
    void RaisePaint(QPainter& painter) { Paint(painter); }

    // The controls of the form make one field for the person (a drop list with the text shown over it):
    // the focus in any of them is the focus in each (Control::HoldsFocus).
    virtual bool IsOneField() const { return false; }

protected:
    // The constituent controls, built by Create before Initialize.
    virtual const FormTable& Form() const;

    virtual void Initialize() {}
    virtual void InitProperties() {}
    virtual void ReadProperties(const PropertyBag& bag) {}
    virtual void WriteProperties(PropertyBag& bag) {}
    virtual void Show() {}
    virtual void Hide() {}
    virtual void Resize() {}
    virtual void Paint(QPainter& painter) {}
    virtual void Terminate() {}
    virtual void EnterFocus() {}
    virtual void ExitFocus() {}
    virtual void AmbientChanged(const std::string& propertyName) {}

    // Tells the container that a persisted property changed.
    void PropertyChanged(const std::string& propertyName);

    void Resized() override;
    void VisibleChanged() override;
    bool CanFocus() const override { return true; }

private:
    friend class FormBuilder;
    void Place(Control& control, const std::string& name, int index, Control* container);
    void NotifyLocaleChanged();
    bool ParentShown() const;

    std::string typeName_;
    ControlCollection controls_;
    AmbientProperties hostAmbient_;
    bool created_ = false;
    bool shown_ = false;
    bool terminated_ = false;
    bool propertiesChanged_ = false;
};

}  // namespace platform
