#pragma once
// The binding of one parameter control of a page to the data element its ParameterTag names: shows
// the element (value, label, unit, value list, colours, visibility, status picture, value menu items,
// lock state), takes what the user enters into the element and starts device commands of command
// buttons. The page site creates and drives the links; the control never calls its link.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "paramix/IPrivateParamLink.h"
#include "platform/core/Event.h"
#include "platform/core/Variant.h"
#include "runtime/IPrivateProcess.h"
#include "tolvane/datamodel/DataSetSnapshot.h"
#include "tolvane/datamodel/GivenValue.h"

namespace paramix {
class ctlParameter;
}

namespace tolvane {

class clsDataElement;

class clsParamLink : public paramix::IPrivateParamLink,
                     public runtime::IPrivateProcess,
                     public std::enable_shared_from_this<clsParamLink> {
public:
    clsParamLink();
    ~clsParamLink() override;

    // Replaces "%d" in the control's ParameterTag.
    int32_t Index = 0;
    // Online behaviour: a value taken gets status bit 0x20, and display updates wait while the
    // user edits.
    bool bOnlineMode = false;

    // --- IPrivateParamLink ---
    std::shared_ptr<paramix::IPrivateParamLink> GetNewParamLink() override;
    std::shared_ptr<runtime::IPrivateDataElement> DataElement() const override;
    std::shared_ptr<platform::Control> ParameterCtl() const override { return m_ParamCtl; }
    void InitLink(runtime::DTMContext& context, const std::shared_ptr<platform::Control>& ctl,
                  const std::shared_ptr<platform::ImageList>& images,
                  const std::string& GUIInvokeId) override;
    void TerminateLink() override;
    void InitLanguageDependent(int32_t LanguageId) override;
    void UpdateParameter() override;
    void ValidateParameter() override;
    // Also the object the element is written in, where the object's mark of not being in the device
    // is no longer the one shown.
    bool ShowsChangeOf(const std::shared_ptr<runtime::IPrivateDataElement>& element) const override;

    // Takes the value the control shows into the element (or runs the command of a command button).
    void HandleParameterChange();
    // Why the value the control shows fails its check, as the control's status picture says it; empty
    // when it passes.
    std::string InputFault() const;
    // The person gave the value the control shows (typed or chosen) since its edit began.
    bool ValueGiven() const { return m_bValueGiven; }

    // --- IPrivateProcess ---
    void OnProcessProgress(const std::string& invokeId, int32_t percent,
                           const platform::Variant& extra) override;
    void OnProcessFinished(const std::string& invokeId, const platform::Variant& extra) override;

    // State for pages and tests.
    const std::shared_ptr<clsDataElement>& Element() const { return m_DataElement; }
    const std::string& CommandInvokeId() const { return m_CmdInvokeId; }
    bool IsEditing() const { return m_bEditing; }
    bool IsUpdatePending() const { return m_bUpdatePending; }
    int32_t NotifyDepth() const { return m_NotifyDepth; }

private:
    // Control events, by name.
    void OnChange();
    void OnClick();
    void OnStartEdit();
    void OnEndEdit(bool bChanged);
    void OnMenuClick(int Index);
    void OnKeyDown(int& KeyCode, int& Shift);

    void ConnectEvents();
    void ChooseControlType();
    void TakeCommand();
    void TakeValue();
    // A text the control shows, read as a parameter document's value is (one reader for a page and a
    // document); none for a choice, a bit list or a value shown as written.
    std::optional<GivenText> TypedText() const;
    platform::Variant ShownValue() const;
    // The input error of what the control shows, `value` being ShownValue: a typed text is checked as
    // given, before its conversion; 0 when it passes.
    int32_t ShownInputError(const platform::Variant& value) const;
    // A unit element refuses a unit that one of its following values cannot be given in: it says so,
    // shows the unit it keeps and gives true.
    bool RefusesUnit(const platform::Variant& value);
    // The person typed or chose a value for an element whose value the data set lacks, or that the
    // project marks as not in the device: taking it gives the element that value, even the one it showed,
    // and ends the mark.
    bool GivesMarkedValue() const;

    // Status and menu (clsParamLinkStatus.cpp).
    int32_t CalcStatusFlags(const platform::Variant& value) const;
    // The status word for what the control shows, its value checked as given.
    int32_t ShownStatusFlags() const;
    int32_t StatusFlagsOf(const platform::Variant& value, int32_t inputError) const;
    void ReevaluateStatus(int32_t mask);
    void UpdateStatusIcon();
    void UpdateValueMenu();
    void EnsureMenuItem(int32_t index);
    void ApplyLockState();
    void ChooseValueItem(int Index);
    void ShowParameterHelp();
    void EvaluateDataSetState();
    platform::Variant Converted(const platform::Variant& value) const;
    std::string StatusText(int32_t flags, std::string& pictureKey) const;

    // Bit lists.
    int32_t ExtraBitIndex() const;  // -1 when the type has none
    bool HasExtraBitItem() const;
    std::string BitValueText() const;
    platform::Variant BitTextToValue(const std::string& text) const;

    void PutBackCommandState();
    std::string GetKeyText(const std::string& key) const;
    bool DisplayParameterToolTips() const;
    bool VisibleOptionalParameters() const;
    int32_t UserLevel() const;
    int32_t ProcessState() const;
    bool DeviceConnected() const;

    runtime::DTMContext* m_DTMContext = nullptr;
    std::shared_ptr<clsDataElement> m_DataElement;
    std::shared_ptr<platform::Control> m_ParamCtl;
    paramix::ctlParameter* m_Ctl = nullptr;  // m_ParamCtl as the parameter control
    std::shared_ptr<platform::ImageList> m_Images;
    std::vector<platform::ScopedConnection> m_Events;
    std::string m_CmdInvokeId;
    // The data set as the running command found it: the command's header and the status of the
    // device's answer go back when it ends.
    DataSetSnapshot m_CmdKept;
    bool m_bEditing = false;
    // The person typed into the control, or chose in it, since it took the focus.
    bool m_bValueGiven = false;
    bool m_bUpdatePending = false;
    int32_t m_NotifyDepth = 0;
    // A value is being taken: a box it shows may end the edit meanwhile, and that takes nothing again.
    int32_t m_TakeDepth = 0;
    bool m_bStatusByLink = false;
    bool m_bDesignLocked = false;
    bool m_bShownNotInDevice = false;  // the mark of not being in the device, as last shown
    uint32_t m_SavedForeColor = 0;
    uint32_t m_SavedValueForeColor = 0;
};

}  // namespace tolvane
