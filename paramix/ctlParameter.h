#pragma once
// The parameter control: label, value control chosen by ControlType, unit, status and value icons
// and a context menu, in one row (or two with the label above). It knows nothing of data elements:
// the parameter link sets its members and listens to its events.
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "paramix/ctlParameterEnums.h"
#include "platform/core/Event.h"
#include "platform/core/NumberLocale.h"
#include "platform/core/Variant.h"
#include "platform/forms/ParameterControl.h"
#include "platform/forms/UserControl.h"

namespace platform {
class CheckBox;
class ComboBox;
class CommandButton;
class Image;
class Label;
class ListItem;
class ListView;
class Menu;
class TextBox;
}  // namespace platform

namespace paramix {

class ctlBitList;
class ctlCheckBox;
class ctlDropList;
class ctlParameterKeyPreview;

class ctlParameter : public platform::UserControl, public platform::IParameterControl {
public:
    static constexpr const char* kProgId = "Paramix.ctlParameter";
    static constexpr const char* kClsid = "{5B0E2C41-7F3A-4C1E-9D62-3A8F1B7C2D01}";

    ctlParameter();
    ~ctlParameter() override;

    // Factory for form tables and the class registry.
    static std::shared_ptr<platform::Control> Create();
    static std::shared_ptr<platform::Control> Make() { return Create(); }
    using UserControl::Create;

    // --- properties, in the order of the default interface ---
    std::string ParameterTag() const override { return parameterTag_; }
    void SetParameterTag(const std::string& tag);
    void SetBackColor(platform::OleColor color) override;
    void SetForeColor(platform::OleColor color) override;
    // Hides Control::SetFont so that a font write reaches the parts and the layout.
    void SetFont(const platform::FontSpec& font);
    const std::string& LabelText() const { return labelText_; }
    void SetLabelText(const std::string& text);
    const std::string& UnitText() const { return unitText_; }
    void SetUnitText(const std::string& text);
    int32_t LabelWidth() const { return labelWidth_; }
    void SetLabelWidth(int32_t width);
    int LabelStyle() const { return labelStyle_; }
    void SetLabelStyle(int style);
    int32_t UnitWidth() const { return unitWidth_; }
    void SetUnitWidth(int32_t width);
    bool StatusIconVisible() const { return statusIconVisible_; }
    void SetStatusIconVisible(bool visible);
    int StatusIconAlignment() const { return statusIconAlignment_; }
    void SetStatusIconAlignment(int alignment);
    int Interspace() const { return interspace_; }
    void SetInterspace(int interspace);
    bool ValueIconVisible() const { return valueIconVisible_; }
    void SetValueIconVisible(bool visible);
    // Hides Control::SetEnabled: a write of the stored value does nothing, others notify the container.
    void SetEnabled(bool enabled);
    bool Locked() const { return locked_; }
    void SetLocked(bool locked);
    platform::OleColor ValueForeColor() const { return valueForeColor_; }
    void SetValueForeColor(platform::OleColor color);
    bool ValueUpperCase() const { return valueUpperCase_; }
    void SetValueUpperCase(bool upperCase);
    int32_t ValueMaxLength() const { return valueMaxLength_; }
    void SetValueMaxLength(int32_t maxLength);
    const std::string& ValueFormat() const { return valueFormat_; }
    void SetValueFormat(const std::string& format);
    const std::string& ValueList() const { return valueList_; }
    void SetValueList(const std::string& list);
    bool ValuePassword() const { return valuePassword_; }
    void SetValuePassword(bool password);
    const std::string& ValueToolTip() const { return valueToolTip_; }
    void SetValueToolTip(const std::string& toolTip);
    std::string StatusIconToolTip() const;
    void SetStatusIconToolTip(const std::string& toolTip);
    QPixmap StatusIcon() const;
    void SetStatusIcon(const QPixmap& picture);
    QPixmap ValueIcon() const;
    void SetValueIcon(const QPixmap& picture);
    int ControlType() const { return controlType_; }
    void SetControlType(int type);
    const std::string& TrimString() const { return trimString_; }
    void SetTrimString(const std::string& trim);
    bool EntryNoBitsSetIsLocked() const { return entryNoBitsSetIsLocked_; }
    void SetEntryNoBitsSetIsLocked(bool locked);
    platform::Variant Value() const;
    void SetValue(const platform::Variant& value);
    bool IsChanged() const;
    // The control's own window (the help panel attaches to it).
    QWidget* hWnd() const { return Widget(); }

    // --- context menu ---
    int32_t AddMenuItem(const std::string& menuCaption);
    int32_t MenuItemsCount() const;
    int32_t MenuItemsLastIndex() const;
    void RemoveMenuItem(int32_t menuIndex);
    void RemoveMenuItems();
    std::string MenuItemCaption(int32_t index) const;
    void SetMenuItemCaption(int32_t index, const std::string& caption);
    bool MenuItemChecked(int32_t index) const;
    void SetMenuItemChecked(int32_t index, bool checked);
    bool MenuItemEnabled(int32_t index) const;
    void SetMenuItemEnabled(int32_t index, bool enabled);
    bool MenuItemVisible(int32_t index) const;
    void SetMenuItemVisible(int32_t index, bool visible);

    platform::OleColor ValueBackColor() const { return valueBackColor_; }
    void SetValueBackColor(platform::OleColor color);

    // Shown text of a value with the current ValueFormat.
    std::string FormatValue(const platform::Variant& value) const;

    // --- events (they hide the raw input events of Control) ---
    platform::Event<> Change;
    platform::Event<> Click;
    platform::Event<> StartEdit;
    platform::Event<bool> EndEdit;
    platform::Event<int&, int&> KeyDown;
    platform::Event<int&, int&> KeyUp;
    platform::Event<int&> KeyPress;
    platform::Event<bool> LockChanged;
    platform::Event<int&> MenuClick;
    platform::Event<> StatusIconClick;
    platform::Event<> ValueIconClick;

    // The key handlers that see every key before the parts (key preview). Public so that the
    // posted key of the push button and tests reach them directly.
    void PreviewKeyDown(int& keyCode, int& shift);
    void PreviewKeyUp(int& keyCode, int& shift);
    void PreviewKeyPress(int& keyAscii);

    // True when `event` must not reach `watched`: the mouse and the list keys of a locked drop list.
    bool BlocksInput(const QObject* watched, const QEvent* event, int keyCode) const;

    // Where the context menu last popped up from the keyboard, in pixels of the control.
    QPoint LastMenuPosition() const { return lastMenuPosition_; }

    // The parts, for the page code and tests that read the model.
    platform::Label& lblLabel() const;
    platform::Label& lblUnit() const;
    platform::Image& imgStatus() const;
    platform::Image& imgValue() const;
    platform::Control* ValueControl() const { return m_ValueControl; }
    platform::TextBox* txtValue() const { return txtValue_; }
    ctlCheckBox* chkValue() const { return chkValue_; }
    platform::ComboBox* cboValue() const { return cboValue_; }
    platform::ListView* lstValue() const { return lstValue_; }
    platform::CommandButton* cmdValue() const { return cmdValue_; }

    // Lays the parts out; runs on every resize and after the writes marked so.
    void ArrangeControls();

    // The separators of what the person types and reads: those of the ambient locale.
    platform::NumberLocale Numbers() const;

protected:
    const platform::FormTable& Form() const override;
    void Initialize() override;
    void InitProperties() override;
    void ReadProperties(const platform::PropertyBag& bag) override;
    void WriteProperties(platform::PropertyBag& bag) override;
    void Resize() override;
    void Terminate() override;
    void EnterFocus() override;
    void ExitFocus() override;
    void EnabledChanged() override;
    void AmbientChanged(const std::string& propertyName) override;

private:
    friend class ctlParameterKeyPreview;

    // Creation and removal of the value control.
    void CreateValueControl(int type);
    void RemoveValueControl();
    void ConnectValueControl();
    void WatchParts();

    // Appliers: store the value and pass it to the parts that exist.
    void ApplyEnabled(bool enabled);
    void ApplyLocked(bool locked);
    void ApplyValueToolTip(const std::string& toolTip);
    void ApplyBackColor(platform::OleColor color);
    void ApplyForeColor(platform::OleColor color);
    void ApplyFont(const platform::FontSpec& font);
    void ApplyUpperCase(bool upperCase);
    void ApplyMaxLength(int32_t maxLength);
    void ApplyPassword(bool password);
    void ApplyValueForeColor(platform::OleColor color);
    void ApplyValueBackColor(platform::OleColor color);
    void ApplyEntryNoBitsSetIsLocked(bool locked);
    void ApplyStatusIcon(const QPixmap& picture);
    void ApplyValueIcon(const QPixmap& picture);

    // Value handling.
    void FillValueList(const std::string& list);
    void FillDropList(const std::string& list);
    void FillBitList(const std::string& list);
    void FillLockedText(const std::string& list);
    void ShowValue(const platform::Variant& v);
    void ShowBits(const platform::Variant& v);
    platform::Variant ReadShownValue() const;
    platform::Variant ReadBits() const;
    void FitBitListItemText(platform::ListItem& entry);
    void SetSmallIcon(platform::ListItem& entry, bool checked, bool lockThisIcon = false);

    // Menu, mouse and keyboard.
    void ShowContextMenu(bool fromKeyboard);
    platform::Menu& MenuItem(int32_t index) const;
    void ConnectMenuItem(platform::Menu& item);
    void PartMouseDown(int button);
    void PartMouseUp(int button, bool showMenu);
    void OnTextChange();
    void OnComboChange();
    void OnComboClick();
    void OnCheckClick();
    void OnButtonClick();
    void OnBitListKeyDown(int keyCode);
    void OnBitListKeyUp();
    void OnBitListItemClick(platform::ListItem& entry);

    // Layout helpers.
    float WidthOf(int32_t widthProperty, float scaleWidth) const;
    float Gap() const;
    void SetButtonCaption();
    std::string CurrentValueToolTip() const;
    void NotifyChanged(const std::string& propertyName);

    // Stored properties.
    std::string parameterTag_;
    std::string labelText_;
    std::string unitText_;
    int32_t labelWidth_ = -30;
    int labelStyle_ = ctlsLeftAdjust;
    int32_t unitWidth_ = -20;
    bool statusIconVisible_ = true;
    int statusIconAlignment_ = ctiaBeforeValue;
    int interspace_ = ctisSmall;
    bool valueIconVisible_ = false;
    bool locked_ = false;
    platform::OleColor valueForeColor_ = platform::vbButtonText;
    platform::OleColor valueBackColor_ = platform::vbWindowBackground;
    bool valueUpperCase_ = false;
    int32_t valueMaxLength_ = 0;
    std::string valueFormat_;
    std::string valueList_;
    bool valuePassword_ = false;
    std::string valueToolTip_;
    int controlType_ = ctltNone;
    std::string trimString_ = "...";
    bool entryNoBitsSetIsLocked_ = true;

    // Value state.
    platform::Variant m_LastValue;
    // What the value control showed right after the last Value write (read back raw).
    std::optional<platform::Variant> shownAtWrite_;
    bool m_bUpdating = false;
    bool m_bRightButtonDown = false;
    bool m_bNavigationKeyDown = false;
    // The platform combo box has no Locked: the key preview and a mouse hook keep a locked list still.
    bool comboLocked_ = false;
    int checkClickDepth_ = 0;
    int itemClickDepth_ = 0;
    QPoint lastMenuPosition_;

    // The value control (owned by the Controls collection) and its typed references.
    platform::Control* m_ValueControl = nullptr;
    platform::TextBox* txtValue_ = nullptr;
    ctlCheckBox* chkValue_ = nullptr;
    platform::ComboBox* cboValue_ = nullptr;
    ctlDropList* dropList_ = nullptr;
    platform::ListView* lstValue_ = nullptr;
    ctlBitList* bitList_ = nullptr;
    platform::CommandButton* cmdValue_ = nullptr;
    std::vector<platform::ScopedConnection> valueConnections_;

    std::unique_ptr<ctlParameterKeyPreview> keyPreview_;
};

}  // namespace paramix
