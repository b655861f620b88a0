#include "tolvane/pagehost/clsParamLink.h"

#include <algorithm>
#include <optional>

#include "paramix/ctlParameter.h"
#include "platform/core/NumberLocale.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/core/VbString.h"
#include "platform/forms/ImageList.h"
#include "runtime/CommunicationManager.h"
#include "runtime/ContextQuestion.h"
#include "runtime/DTMContext.h"
#include "runtime/Dictionary.h"
#include "runtime/ParameterCollection.h"
#include "runtime/ProcessManager.h"
#include "runtime/UserInfo.h"
#include "tolvane/datamodel/DataModelHelpers.h"
#include "tolvane/datamodel/DataModelSite.h"
#include "tolvane/datamodel/DepthGuard.h"
#include "tolvane/datamodel/DeviceDate.h"
#include "tolvane/datamodel/ElementRuntime.h"
#include "tolvane/datamodel/GivenValue.h"
#include "tolvane/datamodel/HartTransactions.h"
#include "tolvane/datamodel/ShownInputErrors.h"
#include "tolvane/datamodel/UnitNotFollowed.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/APIHelpers.h"
#include "tolvane/dtm/ConvStr.h"
#include "tolvane/dtm/DTMHelpers.h"
#include "tolvane/dtm/DTMState.h"
#include "tolvane/dtm/DownloadCheck.h"
#include "tolvane/dtm/clsDTMOptions.h"
#include "tolvane/pagehost/FailingValues.h"

namespace tolvane {
namespace {

constexpr int32_t kDescriptionMax = 70;
constexpr int32_t kDescriptionCut = 66;
constexpr uint32_t kGrayText = 0x80000011;
constexpr int kKeyF1 = 112;

// A device's text held as its bytes is longer than the texts the element takes: its field shows it whole,
// and so a text typed over it.
void FitTextField(paramix::ctlParameter& ctl, const clsDataElement& e, runtime::DTMContext* context,
                  const platform::Variant& shown)
{
    if (e.DeviceTextLength(context) == 0) return;
    const auto* text = shown.Get<std::string>();
    ctl.SetValueMaxLength(std::max(e.ValueTypeLength, text ? platform::Len(*text) : 0));
}

}  // namespace

clsParamLink::clsParamLink() = default;
clsParamLink::~clsParamLink() = default;

std::shared_ptr<paramix::IPrivateParamLink> clsParamLink::GetNewParamLink()
{
    auto link = std::make_shared<clsParamLink>();
    link->Index = Index;
    link->bOnlineMode = bOnlineMode;
    return link;
}

std::shared_ptr<runtime::IPrivateDataElement> clsParamLink::DataElement() const
{
    return m_DataElement;
}

std::string clsParamLink::GetKeyText(const std::string& key) const
{
    if (!m_DTMContext) return key;
    const platform::Variant text = m_DTMContext->Dictionary().GetText("keys", key, "text");
    return text.IsEmpty() || text.IsNull() ? key : platform::CStr(text);
}

bool clsParamLink::DisplayParameterToolTips() const
{
    const DTMState* state = m_DTMContext ? DTMStateOf(*m_DTMContext) : nullptr;
    return !state || !state->DTMOptions || state->DTMOptions->DisplayParameterToolTips();
}

bool clsParamLink::VisibleOptionalParameters() const
{
    const DTMState* state = m_DTMContext ? DTMStateOf(*m_DTMContext) : nullptr;
    return !state || !state->DTMOptions || state->DTMOptions->VisibleOptionalParameters();
}

int32_t clsParamLink::UserLevel() const
{
    return ElementRuntime::UserLevelOf(m_DTMContext);
}

bool clsParamLink::DeviceConnected() const
{
    const auto communication = m_DTMContext ? m_DTMContext->Communication() : nullptr;
    return communication && communication->IsConnected();
}

int32_t clsParamLink::ProcessState() const
{
    auto processes = m_DTMContext ? ProcessesOf(*m_DTMContext) : nullptr;
    return processes ? processes->State() : 0;
}

void clsParamLink::InitLink(runtime::DTMContext& context, const std::shared_ptr<platform::Control>& ctl,
                            const std::shared_ptr<platform::ImageList>& images,
                            const std::string& /*GUIInvokeId*/)
{
    auto* parameter = dynamic_cast<paramix::ctlParameter*>(ctl.get());
    if (!parameter) throw platform::VbError(13, "clsParamLink", "The control is no parameter control");
    const std::string tag = platform::Replace(parameter->ParameterTag(), "%d", std::to_string(Index));
    auto element = std::dynamic_pointer_cast<clsDataElement>(context.Parameters().Item(tag));
    if (!element) throw platform::VbError(13, "clsParamLink", "No data element " + tag);

    m_DTMContext = &context;
    m_DataElement = element;
    m_ParamCtl = ctl;
    m_Ctl = parameter;
    m_Images = images;
    ChooseControlType();
    m_SavedForeColor = m_Ctl->ForeColor();
    m_SavedValueForeColor = m_Ctl->ValueForeColor();
    m_bDesignLocked = m_Ctl->Locked();
    if (m_DataElement->ValueType == ValueTypes::Text) {
        if (m_DataElement->ValueTypeLength > 0) m_Ctl->SetValueMaxLength(m_DataElement->ValueTypeLength);
        if (m_DataElement->bPackedCoding) m_Ctl->SetValueUpperCase(true);
    } else {
        // Capitals serve a text the device holds so: a number or a date shows what was typed.
        m_Ctl->SetValueUpperCase(false);
    }
    m_Ctl->SetValueFormat(m_DataElement->ValueFormat);
    m_Ctl->AddMenuItem("");
    m_bEditing = false;
    if (bOnlineMode) m_DataElement->ClearStatusFlag(StatusBits::OnlineValueTaken);

    ConnectEvents();
}

// Every handler holds the link while it runs: the page may exit its controls from inside (a rule
// of the change notification, a message box) and drop the link meanwhile.
void clsParamLink::ConnectEvents()
{
    const std::weak_ptr<clsParamLink> weak = weak_from_this();
    const auto kept = [weak](auto handler) {
        return [weak, handler](auto&&... args) {
            if (const auto self = weak.lock()) (self.get()->*handler)(args...);
        };
    };
    m_Events.emplace_back(m_Ctl->Change.Connect(kept(&clsParamLink::OnChange)));
    m_Events.emplace_back(m_Ctl->Click.Connect(kept(&clsParamLink::OnClick)));
    m_Events.emplace_back(m_Ctl->StartEdit.Connect(kept(&clsParamLink::OnStartEdit)));
    m_Events.emplace_back(m_Ctl->EndEdit.Connect(kept(&clsParamLink::OnEndEdit)));
    m_Events.emplace_back(m_Ctl->MenuClick.Connect(kept(&clsParamLink::OnMenuClick)));
    m_Events.emplace_back(m_Ctl->KeyDown.Connect(kept(&clsParamLink::OnKeyDown)));
}

void clsParamLink::ChooseControlType()
{
    const int elementType = m_DataElement->ControlType();
    const int controlType = m_Ctl->ControlType();
    if (elementType != ctltNone) {
        if (controlType != ctltButton) m_Ctl->SetControlType(elementType);
        return;
    }
    if (controlType != ctltNone) return;
    if (m_DataElement->ElementMode & ElementMode::DeviceCommand) {
        m_Ctl->SetControlType(ctltButton);
        return;
    }
    switch (m_DataElement->ValueType) {
        case ValueTypes::CodeByte:
            m_Ctl->SetControlType(ctltList);
            break;
        case ValueTypes::FlagByte:
            m_Ctl->SetControlType(ctltCheck);
            break;
        case 5:
        case 6:
        case 7:
        case 8:
        case 9:
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
        case 16:
            m_Ctl->SetControlType(ctltText);
            break;
        default:
            break;
    }
}

void clsParamLink::TerminateLink()
{
    if (!m_DataElement || !m_Ctl) return;
    if (bOnlineMode) m_DataElement->ClearStatusFlag(StatusBits::OnlineValueTaken);
    ValidateParameter();
    if (!m_DataElement || !m_Ctl) return;  // terminated again by the rules of that edit
    // A text refused stays with the element, for the page that shows it next and for a save to name.
    const bool refused = ShownInputErrors::Standing(*m_DataElement) != nullptr;
    if (refused) m_DataElement->RefusedEntry()->reason = InputFault();
    m_Ctl->SetForeColor(m_SavedForeColor);
    m_Ctl->SetValueForeColor(m_SavedValueForeColor);
    if (m_bStatusByLink || refused) {
        const int32_t old = m_DataElement->StatusFlags();
        m_DataElement->StatusFlags(CalcStatusFlags(m_DataElement->TransientValue));
        if (m_DataElement->StatusFlags() != old) EvaluateDataSetState();
    }
    if (!m_CmdInvokeId.empty()) {
        if (auto processes = ProcessesOf(*m_DTMContext)) {
            int32_t error = 0;
            processes->CancelProcess(m_CmdInvokeId, error);
        }
        m_CmdInvokeId.clear();
    }
    m_Ctl->RemoveMenuItems();
    m_Events.clear();
    m_DataElement.reset();
    m_ParamCtl.reset();
    m_Ctl = nullptr;
    m_Images.reset();
    m_DTMContext = nullptr;
}

void clsParamLink::InitLanguageDependent(int32_t /*LanguageId*/)
{
    if (!m_DataElement || !m_Ctl) return;
    std::string desc = m_DataElement->Description;
    if (platform::Len(desc) > kDescriptionMax) desc = platform::Left(desc, kDescriptionCut) + " ...";
    const std::string sc = GetKeyText("paramhelp_shortcut");
    if (DisplayParameterToolTips()) m_Ctl->SetValueToolTip(desc + " (-> " + sc + ")");
    m_Ctl->SetLabelText(m_DataElement->Label);
    m_Ctl->SetValueList(m_DataElement->ValueList());
    m_Ctl->SetUnitText(m_DataElement->UnitString(m_DTMContext));
    m_Ctl->SetMenuItemCaption(1, GetKeyText("paramhelp_menuitem") + "\t" + sc);
    if (!m_Ctl->StatusIconToolTip().empty()) UpdateStatusIcon();
}

void clsParamLink::UpdateParameter()
{
    if (!m_DataElement || !m_Ctl) return;
    if (bOnlineMode && m_bEditing && m_DTMContext->Parameters().IsOnline() && (ProcessState() & 0x3) == 0 &&
        !m_Ctl->Locked()) {
        m_bUpdatePending = true;
        return;
    }
    m_bUpdatePending = false;
    m_bStatusByLink = false;
    ApplyLockState();
    const platform::Variant v = m_DataElement->TransientValue;
    // A text that failed its check stays, with its mark, while the element holds the value it was typed
    // over (an exchange that ends meanwhile changes nothing of it), on this page or the next that shows it.
    const clsDataElement::ShownEntry* refused = ShownInputErrors::Standing(*m_DataElement);
    const bool keepsText = refused != nullptr;
    if (!keepsText) ShownInputErrors::Clear(*m_DataElement);
    const bool inUse = m_DataElement->InUse();
    const uint32_t fore = inUse ? m_SavedForeColor : kGrayText;
    const uint32_t valueFore = inUse ? m_SavedValueForeColor : kGrayText;
    if (m_Ctl->ForeColor() != fore) m_Ctl->SetForeColor(fore);
    if (m_Ctl->ValueForeColor() != valueFore) m_Ctl->SetValueForeColor(valueFore);
    if (m_Ctl->ValueList() != m_DataElement->ValueList()) m_Ctl->SetValueList(m_DataElement->ValueList());
    if (keepsText) {
        // As typed: the number format would make another text of it (1e-50 as 0.00000).
        m_Ctl->SetValueFormat("");
        FitTextField(*m_Ctl, *m_DataElement, m_DTMContext, platform::Variant(refused->text));
        if (platform::CStr(m_Ctl->Value()) != refused->text)
            m_Ctl->SetValue(platform::Variant(refused->text));
    } else if (m_Ctl->ControlType() == ctltBits && m_DataElement->ValueType != ValueTypes::Text) {
        m_Ctl->SetValue(platform::Variant(BitValueText()));
    } else {
        FitTextField(*m_Ctl, *m_DataElement, m_DTMContext, v);
        // The device's no-date shows as no text, as the export writes it and as it is typed.
        m_Ctl->SetValue(DeviceDate::IsNoDate(v) ? platform::Variant(std::string()) : v);
    }
    m_Ctl->SetValueFormat(m_DataElement->ValueFormat);
    m_Ctl->SetUnitText(m_DataElement->UnitString(m_DTMContext));
    // A value only the project marks as not in the device stays shown with its mark, to be given one.
    m_bShownNotInDevice = m_DataElement->NotValidWithObject(m_DTMContext->Parameters());
    const bool valid = m_DataElement->Validity() || m_bShownNotInDevice;
    m_ParamCtl->SetVisible((inUse || VisibleOptionalParameters()) && valid && m_ParamCtl->TabStop());
    const int32_t before = m_DataElement->StatusFlags();
    m_DataElement->StatusFlags(keepsText ? ShownStatusFlags() : CalcStatusFlags(v));
    UpdateStatusIcon();
    if ((before ^ m_DataElement->StatusFlags()) & StatusBits::InputErrorMask)
        FailingValues::Announce(*m_DTMContext);
}

bool clsParamLink::ShowsChangeOf(const std::shared_ptr<runtime::IPrivateDataElement>& element) const
{
    if (!element || !m_DataElement) return false;
    if (element == m_DataElement) return true;
    const std::string& object = element->GetName();
    if (!m_DTMContext || object.empty() || object.back() != '/' || !m_DataElement->Name.starts_with(object))
        return false;
    return m_bShownNotInDevice != m_DataElement->NotValidWithObject(m_DTMContext->Parameters());
}

void clsParamLink::ValidateParameter()
{
    if (!m_Ctl) return;
    if (m_bEditing && m_NotifyDepth == 0 && m_Ctl->ControlType() != ctltButton) HandleParameterChange();
}

std::optional<GivenText> clsParamLink::TypedText() const
{
    if (m_Ctl->ControlType() == ctltBits) return std::nullopt;
    const platform::Variant shown = m_Ctl->Value();
    const auto* text = shown.Get<std::string>();
    if (!text) return std::nullopt;
    // A float typed with grouping separators is refused, not read up to the first separator.
    const bool isFloat =
        m_DataElement->ValueType == ValueTypes::Float || m_DataElement->ValueType == ValueTypes::Double;
    if (isFloat && platform::NumberLocale::IsGrouped(*text))
        return GivenText{platform::Variant::Null(), StatusBits::InputNotANumber, 0, std::nullopt};
    return m_DataElement->ReadGivenText(*text, m_DTMContext);
}

platform::Variant clsParamLink::ShownValue() const
{
    if (m_Ctl->ControlType() == ctltBits && m_DataElement->ValueType != ValueTypes::Text)
        return BitTextToValue(platform::CStr(m_Ctl->Value()));
    if (const std::optional<GivenText> typed = TypedText()) return typed->value;
    return m_DataElement->GetTypedValue(m_Ctl->Value(), 0);
}

int32_t clsParamLink::ShownInputError(const platform::Variant& value) const
{
    // What the person typed is read as a parameter document's value is: checked as given, before its
    // typed value may have lost it (1e-50 becomes 0, 12.5 becomes 12), with the unit it names.
    if (const std::optional<GivenText> typed = TypedText()) return typed->error;
    if (value.IsNull()) return StatusBits::InputNotANumber;
    return m_DataElement->CalcParamErrorFlags(m_DTMContext, value);
}

void clsParamLink::HandleParameterChange()
{
    if (!m_DataElement || !m_Ctl || m_Ctl->Locked() || m_TakeDepth > 0) return;
    const auto keep = shared_from_this();
    DepthGuard taking(m_TakeDepth);
    if (m_Ctl->ControlType() == ctltButton)
        TakeCommand();
    else
        TakeValue();
}

void clsParamLink::TakeCommand()
{
    if (!m_CmdInvokeId.empty()) {
        m_DTMContext->MessageBox(GetKeyText("command_already_active"), 0);
        return;
    }
    m_CmdInvokeId = APIHelpers::NewGuidString(false);
    m_Ctl->SetLocked(true);
    auto processes = ProcessesOf(*m_DTMContext);
    m_CmdKept.Take(*m_DTMContext);
    const bool started =
        processes && processes->ExecuteCommand(m_CmdInvokeId, m_DataElement->Name, shared_from_this());
    if (started) return;
    m_CmdKept.Drop();
    m_CmdInvokeId.clear();
    ApplyLockState();
    m_DTMContext->MessageBox(GetKeyText("cmderr_not_connected"), 0);
}

bool clsParamLink::GivesMarkedValue() const
{
    return m_bValueGiven && m_DataElement &&
           (m_DataElement->FellBackOnLoad() || m_DataElement->NotValidWithObject(m_DTMContext->Parameters()));
}

bool clsParamLink::RefusesUnit(const platform::Variant& value)
{
    if (!m_DataElement->IsUnit() || !platform::IsNumeric(value)) return false;
    const std::optional<runtime::ExchangeFailure> refusal =
        DownloadCheck::UnitChangeRefusal(*m_DTMContext, *m_DataElement, platform::CLng(value));
    if (!refusal) return false;
    m_DTMContext->MessageBox(refusal->reason, platform::vbExclamation);
    // The unit it keeps is shown again.
    if (m_DataElement && m_Ctl) UpdateParameter();
    return true;
}

void clsParamLink::TakeValue()
{
    const std::optional<GivenText> typed = TypedText();
    platform::Variant value = typed ? typed->value : ShownValue();
    if (value.IsNull() || (m_DataElement->StatusFlags() & StatusBits::InputErrorMask)) return;
    // Checked as given, whatever the status word says meanwhile.
    if (ShownInputError(value) != 0) return;
    if (!m_Ctl->IsChanged() && DTMHelpers::IsSameValue(m_DataElement->TransientValue, value) &&
        !GivesMarkedValue())
        return;
    if (RefusesUnit(value)) return;
    if (bOnlineMode) m_DataElement->SetStatusFlag(StatusBits::OnlineValueTaken);
    const std::shared_ptr<clsDataElement> element = m_DataElement;
    runtime::DTMContext& context = *m_DTMContext;
    try {
        if (DataModelHelpers::BeforeParameterEdit(element, value, context)) {
            element->TransientValue = value;
            // A value typed with a unit, for an element that held none, brings its unit (as `set`).
            if (typed && typed->unit != element->nUnit) element->nUnit = typed->unit;
            // Sent as the nearest coding of the number typed (in the unit typed).
            if (typed && typed->coding) element->Coding(typed->coding);
            element->MarkGiven(context.Parameters());
        }
        DataModelHelpers::ApplyElementChange(element, context, 0);
        if (!m_DataElement) return;
        DepthGuard depth(m_NotifyDepth);
        context.Parameters().NotifyChanged(element, "");
    } catch (const UnitNotFollowed& e) {
        // A unit the value changed through its rules: the unit stayed with its values.
        context.MessageBox(e.Description(), platform::vbExclamation);
    } catch (const platform::VbError& e) {
        context.ShowError("Internal Error at PostEditParameter\r\n#" + std::to_string(e.Number()) + ": " +
                          e.Description());
    } catch (const std::exception& e) {
        context.ShowError("Internal Error at PostEditParameter\r\n#0: " + std::string(e.what()));
    }
}

void clsParamLink::OnProcessProgress(const std::string&, int32_t, const platform::Variant&) {}

// `extra` is the command's success; a command the device did not carry out is reported.
void clsParamLink::OnProcessFinished(const std::string& invokeId, const platform::Variant& extra)
{
    if (!ConvStr::IsSameText(invokeId, m_CmdInvokeId)) return;
    m_CmdInvokeId.clear();
    PutBackCommandState();
    if (!m_Ctl) return;
    ApplyLockState();
    const bool* succeeded = extra.Get<bool>();
    if (succeeded && !*succeeded && m_DTMContext)
        m_DTMContext->MessageBox(platform::Replace(GetKeyText("cmderr_failed"), "%1", m_Ctl->LabelText()), 0);
}

// What the command used for itself goes back: the header its answer left, and the status of that
// answer. What the device answered into the command's values stays.
void clsParamLink::PutBackCommandState()
{
    if (!m_DTMContext || !m_CmdKept.Taken()) return;
    const std::string command = m_DataElement ? m_DataElement->Name : std::string();
    const std::string group = command.substr(0, command.rfind('/') + 1);
    m_CmdKept.Restore(*m_DTMContext, [&](const std::string& name) {
        return name == HartTransactions::kDeviceStatusElement ||
               (!group.empty() && name.starts_with(group) && name.ends_with("header"));
    });
}

// --- control events ---

void clsParamLink::OnChange()
{
    m_bValueGiven = true;
    ReevaluateStatus(0xFF0008);
}

void clsParamLink::OnClick()
{
    if (m_Ctl->ControlType() == ctltButton) {
        // No question about a command that cannot be sent.
        if (!DeviceConnected()) {
            m_DTMContext->MessageBox(GetKeyText("cmderr_not_connected"), 0);
            return;
        }
        const std::string text = platform::Replace(GetKeyText("exec_this_cmd_now"), "%1", m_Ctl->LabelText());
        const int answer = runtime::ContextQuestion::Ask(*m_DTMContext, "run-command", text, 292);
        if (!m_DataElement) return;  // the page let the link go while the box was open
        if (answer != 6) {
            // No: the status is evaluated again, but the errors of the last run stay shown.
            ReevaluateStatus(0);
            return;
        }
    } else {
        m_bValueGiven = true;  // a choice, or Enter on the value shown
    }
    ReevaluateStatus(0xFF0008);
    if (m_DataElement) HandleParameterChange();
}

void clsParamLink::OnStartEdit()
{
    m_bEditing = !m_Ctl->Locked();
    m_bValueGiven = false;
    ReevaluateStatus(StatusBits::Needed);
}

void clsParamLink::OnEndEdit(bool bChanged)
{
    m_bEditing = false;
    if ((bChanged || GivesMarkedValue()) && m_Ctl->ControlType() != ctltButton) HandleParameterChange();
    if (m_bUpdatePending) UpdateParameter();
}

void clsParamLink::OnMenuClick(int Index)
{
    if (Index == 1)
        ShowParameterHelp();
    else if (Index >= 2)
        ChooseValueItem(Index);
}

void clsParamLink::OnKeyDown(int& KeyCode, int& Shift)
{
    if (KeyCode == kKeyF1 && Shift == 1) {
        KeyCode = 0;
        ShowParameterHelp();
    }
}

}  // namespace tolvane
