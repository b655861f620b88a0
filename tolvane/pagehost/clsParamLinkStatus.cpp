// The parameter link's status word, status picture, value menu items, lock state, menu choice, help
// panel and bit-list texts.
#include <array>

#include "paramix/ctlParamHelp.h"
#include "paramix/ctlParameter.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbString.h"
#include "platform/forms/ImageList.h"
#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "runtime/UserInfo.h"
#include "tolvane/datamodel/ElementRuntime.h"
#include "tolvane/datamodel/GivenValue.h"
#include "tolvane/datamodel/LanguageHelpers.h"
#include "tolvane/datamodel/ShownInputErrors.h"
#include "tolvane/datamodel/ValueListCheck.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/datamodel/clsDataModel.h"
#include "tolvane/dtm/DTMHelpers.h"
#include "tolvane/dtm/DownloadCheck.h"
#include "tolvane/pagehost/FailingValues.h"
#include "tolvane/pagehost/IPrivateGUIExtenstions.h"
#include "tolvane/pagehost/clsParamLink.h"
#include "tolvane/rules/HardwareValueLists.h"

namespace tolvane {
namespace {

// Works out what a parameter link tells the user about its element: a status word, the picture and
// reason drawn from it, the menu items, the lock and the bit-list text. A value passes through
// StatusFlagsOf, the result is stored in the element, and UpdateStatusIcon reads that word back
// and lets StatusText pick the foremost reason. ReevaluateStatus drives this path for the
// control's events, UpdateParameter for a fresh display of the element. Most methods use the
// element, control and context unchecked, so they belong between InitLink and TerminateLink.
constexpr std::array<const char*, 4> kHardwareElements = {
    "p42096_32_hardware_a/p42096_32_hardware_a", "p42097_32_hardware_b/p42097_32_hardware_b",
    "p42098_32_hardware_c/p42098_32_hardware_c", "p42099_32_hardware_d/p42099_32_hardware_d"};

// Compares the whole path exactly, letter case included. UpdateValueMenu asks it before it offers
// the initial value.
bool IsHardwareElement(const std::string& name)
{
    for (const char* h : kHardwareElements)
        if (name == h) return true;
    return false;
}

// Bytes count as zero when each of them is 0, which an empty array also fulfils. A value that is
// neither bytes nor numeric is not zero, and it is tested before CDbl so that no text reaches the
// conversion.
bool IsZero(const platform::Variant& v)
{
    if (const auto* bytes = v.Get<platform::ByteArray>()) {
        return std::all_of(bytes->data.begin(), bytes->data.end(), [](uint8_t b) { return b == 0; });
    }
    return platform::IsNumeric(v) && platform::CDbl(v) == 0.0;
}

// The initial value as a load that lacks the element gives it: in the element's unit and kind.
platform::Variant InitialInUnit(const clsDataElement& e, runtime::DTMContext* context)
{
    // A failed conversion falls back to the initial value as stored, so that StatusFlagsOf still
    // has a reference to compare with and ChooseValueItem a value to set.
    try {
        return e.InitialValueInUnit(context);
    } catch (const std::exception&) {
        return e.InitialValue;
    }
}

// An element that holds a number (not a date, a text, a flag or bytes).
bool IsNumberElement(const clsDataElement& e)
{
    // The first test relies on the numeric order of the ValueTypes: a type inserted between
    // CodeByte and Double becomes a number element here.
    return (e.ValueType >= ValueTypes::CodeByte && e.ValueType <= ValueTypes::Double) ||
           e.ValueType == ValueTypes::Decimal || e.ValueType == ValueTypes::Unsigned32;
}

}  // namespace

// Range limits pass through here both for their menu caption and when one is chosen, so the value
// taken is the one the caption named.
platform::Variant clsParamLink::Converted(const platform::Variant& value) const
{
    return m_DataElement->GetUnitConvertedValue(value, ElementRuntime::HartUnitsOf(m_DTMContext));
}

// Does nothing when the collection's data model is not a clsDataModel.
void clsParamLink::EvaluateDataSetState()
{
    runtime::ParameterCollection& parameters = m_DTMContext->Parameters();
    if (auto model = std::dynamic_pointer_cast<clsDataModel>(parameters.DataModel()))
        model->EvaluateDataSetState(parameters);
}

// For a value already in the element's type. A text still in the control needs ShownStatusFlags,
// because its conversion may hide the error.
int32_t clsParamLink::CalcStatusFlags(const platform::Variant& value) const
{
    return StatusFlagsOf(value, m_DataElement->CalcParamErrorFlags(m_DTMContext, value));
}

int32_t clsParamLink::ShownStatusFlags() const
{
    const platform::Variant value = ShownValue();
    return StatusFlagsOf(value, ShownInputError(value));
}

// Computes the word without storing it; the callers write it to the element. InputFault relies on
// this to test the shown text without changing the status.
int32_t clsParamLink::StatusFlagsOf(const platform::Variant& value, int32_t inputError) const
{
    // Bits other than the input error and Changed are carried over from the element, Needed among
    // them. A caller that wants one gone must clear it in the element first, as ReevaluateStatus
    // does with its mask.
    int32_t f = m_DataElement->StatusFlags() & ~(StatusBits::InputErrorMask | StatusBits::Changed);
    if (m_DataElement->ValueType == ValueTypes::None) return f;
    // A list value is judged against its list too, as the download judges it.
    if (inputError == 0 && !value.IsEmpty() && !value.IsNull() && !InValueList(*m_DataElement, value))
        inputError = StatusBits::InputOutOfRange;
    f |= inputError;
    // A command button has no value to compare, so it gets no Changed bit.
    if (m_Ctl->ControlType() == ctltButton) return f;
    // The saved value goes before the device's, and the initial value serves when both are empty.
    // With 10 saved and 12 read from the device, a shown 12 is therefore marked as changed.
    const platform::Variant reference =
        !m_DataElement->PersistentValue.IsEmpty() ? m_DataElement->PersistentValue
        : !m_DataElement->DeviceValue.IsEmpty()   ? m_DataElement->DeviceValue
                                                  : InitialInUnit(*m_DataElement, m_DTMContext);
    if (!DTMHelpers::IsSameValue(value, reference)) f |= StatusBits::Changed;
    return f;
}

// Clears the bits of `mask` in the element and then judges what the control shows. A mask of 0
// clears nothing beforehand, yet the input error and Changed are still worked out anew.
void clsParamLink::ReevaluateStatus(int32_t mask)
{
    if (!m_DataElement || !m_Ctl) return;
    // Focus and typing are no value: the mark of a value the data set lacks stays until one is taken.
    if (m_DataElement->FellBackOnLoad()) mask &= ~StatusBits::Needed;
    // Both states are taken before anything is cleared: the comparisons below must see the net
    // change, and Clear and Mark alter what Standing gives.
    const int32_t old = m_DataElement->StatusFlags();
    const bool entered = ShownInputErrors::Standing(*m_DataElement) != nullptr;
    m_DataElement->StatusFlags(old & ~mask);
    if (m_DataElement->ValueType != ValueTypes::None) m_DataElement->StatusFlags(ShownStatusFlags());
    // A text typed that fails its check is kept with the element, over the value it holds.
    if (!(m_DataElement->StatusFlags() & StatusBits::InputErrorMask))
        ShownInputErrors::Clear(*m_DataElement);
    else if (m_bValueGiven) {
        // Reached for an entry the person gave, so a failing value that is merely displayed is not
        // recorded as a refused text.
        ShownInputErrors::Mark(*m_DataElement, platform::CStr(m_Ctl->Value()));
        FailingValues::Kept(*m_DTMContext, m_DataElement);
    }
    const int32_t now = m_DataElement->StatusFlags();
    if (now != old) {
        EvaluateDataSetState();
        // Tells TerminateLink that the status word reflects the control, so it is worked out again
        // from the element's own value when the link ends.
        m_bStatusByLink = true;
    }
    // The same input error may have another reason with the text typed on (1e-5, then 1e-50).
    if (now != old || (now & StatusBits::InputErrorMask)) UpdateStatusIcon();
    // The data state counts the entries that fail: one typed over a value held that fails too (600 over
    // 500 for a range up to 100) comes with no new input error.
    if (((now ^ old) & StatusBits::InputErrorMask) ||
        entered != (ShownInputErrors::Standing(*m_DataElement) != nullptr))
        FailingValues::Announce(*m_DTMContext);
}

// TerminateLink stores this text as the reason of a refused entry, and must ask while the control
// still shows that entry.
std::string clsParamLink::InputFault() const
{
    if (!m_DataElement || !m_Ctl || m_Ctl->ControlType() == ctltButton ||
        m_DataElement->ValueType == ValueTypes::None)
        return {};
    // Masked to the input error, as StatusText ranks communication and device errors higher and
    // would otherwise answer with one of those.
    int32_t f = m_DataElement->StatusFlags() & StatusBits::InputErrorMask;
    // The person may not have left the field yet: what it shows counts, not what the element holds.
    if (f == 0) f = ShownStatusFlags() & StatusBits::InputErrorMask;
    if (f == 0) return {};
    std::string key;
    return StatusText(f, key);
}

// The order of the tests is the ranking: the first that applies gives both the text and the
// picture key, so an element with a failing input and the Changed bit shows the error. `key` stays
// as passed in when nothing applies, which is the case for a command button without any of these
// states.
std::string clsParamLink::StatusText(int32_t f, std::string& key) const
{
    const clsDataElement& e = *m_DataElement;
    if (f & StatusBits::CommErrorMask) {
        key = "CommErr";
        return GetKeyText("paramicon_CommErr");
    }
    if (f & StatusBits::DeviceErrorMask) {
        key = "AnyErr";
        return !e.CmdErr.empty() ? e.CmdErr : GetKeyText("paramicon_AnyErr");
    }
    // A date's reason names the form and the days its coding holds, as a document's does.
    if ((f & StatusBits::InputErrorMask) && HoldsDate(e)) {
        // The masked bits are compared as one code, not tested one by one; the other input error
        // tests in this method do the same.
        key = (f & StatusBits::InputErrorMask) == StatusBits::InputOutOfRange ? "RangeErr" : "InputErr";
        return GetKeyText(key == "RangeErr" ? "paramicon_DateOutOfRange" : "paramicon_NotADate");
    }
    // A unit typed with the value that does not fit it is named as `set` names it.
    if (DownloadCheck::IsUnitCheck(f & StatusBits::InputErrorMask) && m_DTMContext) {
        key = "InputErr";
        const int32_t check = f & StatusBits::InputErrorMask;
        const std::string reason =
            DownloadCheck::UnitReason(*m_DTMContext, e, check, platform::CStr(m_Ctl->Value()));
        // A unit whose definition the project does not hold fits the value: the value is not taken in it.
        return LanguageHelpers::GetLangText(
            *m_DTMContext,
            check == StatusBits::InputUnitNotDefined ? "paramicon_UnitNotDefined" : "paramicon_UnitFails",
            platform::Variant(reason));
    }
    if ((f & StatusBits::InputErrorMask) == StatusBits::InputOutOfRange) {
        key = "RangeErr";
        // StatusFlagsOf reports a value missing from its list as InputOutOfRange too, so the list
        // is asked again here to tell the two reasons apart.
        if (const platform::Variant value = ShownValue(); !value.IsNull() && !InValueList(e, value))
            return GetKeyText("paramicon_NotInList");
        // The one reason a document's value gets: the range, else what the type loses of the number.
        if (const platform::Variant shown = m_Ctl->Value(); shown.Get<std::string>()) {
            // A unit may be typed with the number ("1e-50[l/s]").
            std::string number, unit;
            clsDataElement::SplitGivenUnit(*shown.Get<std::string>(), number, unit);
            switch (WhyOutOfRange(e, m_DTMContext, number, unit)) {
                case OutOfRange::NotWhole:
                    return GetKeyText("paramicon_NotWhole");
                case OutOfRange::NearerZeroThanSingle:
                    return GetKeyText("paramicon_NearerZeroThanSingle");
                case OutOfRange::NotHeldOnceConverted:
                    if (m_DTMContext)
                        return LanguageHelpers::GetLangText(
                            *m_DTMContext, "paramicon_NotHeldOnceConverted",
                            platform::Variant(
                                DownloadCheck::NotHeldOnceConvertedWords(*m_DTMContext, e, number, unit)));
                    // Without a context the words cannot be built, and the general range text
                    // below is used.
                    break;
                case OutOfRange::Range:
                    break;
            }
        }
        std::string text = GetKeyText("paramicon_RangeErr");
        // In words: "0,1..5" reads as a list where the decimal point is a comma.
        if (m_DTMContext) {
            // Limits are written in the control's own number format, to match what the person
            // types.
            const auto shown = [&](const platform::Variant& limit) {
                return m_Ctl->Numbers().Shown(platform::CStr(limit));
            };
            const std::string ranges = DownloadCheck::RangeWords(*m_DTMContext, e, shown);
            if (!ranges.empty()) text += ", " + ranges;
        }
        return text;
    }
    if (f & StatusBits::InputErrorMask) {
        key = "InputErr";
        // Other kinds of element, a text for instance, get the general input error text for the
        // same code.
        if ((f & StatusBits::InputErrorMask) == StatusBits::InputNotANumber && IsNumberElement(e))
            return GetKeyText("paramicon_NotANumber");
        return GetKeyText("paramicon_InputErr");
    }
    if (f & StatusBits::Needed) {
        key = "Needed";
        return GetKeyText("paramicon_Needed");
    }
    if (f & StatusBits::Changed) {
        key = "Changed";
        return GetKeyText("paramicon_Changed");
    }
    if (f & StatusBits::Dynamic) {
        // Alternates the two pictures: when the icon shown is Dynamic1 the next call picks
        // Dynamic2, and the call after that Dynamic1 again. The picture's cache key identifies the
        // one shown, so no extra state is kept.
        const platform::ListImage* first = m_Images ? m_Images->Find(platform::Variant("Dynamic1")) : nullptr;
        const bool showsFirst = first && !m_Ctl->StatusIcon().isNull() &&
                                m_Ctl->StatusIcon().cacheKey() == first->Picture.cacheKey();
        key = showsFirst ? "Dynamic2" : "Dynamic1";
        return GetKeyText("paramicon_Dynamic");
    }
    // As the page's Write and a download leave it out.
    if (m_DTMContext && e.NotValidWithObject(m_DTMContext->Parameters())) {
        key = "OptionalParam";
        return GetKeyText("paramicon_NotInDevice");
    }
    if (!e.InUse()) {
        key = "OptionalParam";
        return GetKeyText("paramicon_Optional");
    }
    if (UserLevel() < e.RequiredUserLevel) {
        key = "Locked";
        return GetKeyText("paramicon_Locked");
    }
    if (m_Ctl->ControlType() == ctltButton) return {};
    if (e.DeviceValue.IsEmpty() && e.PersistentValue.IsEmpty()) {
        key = "Initial";
        return GetKeyText("paramicon_Initial");
    }
    // The same precedence as the reference in StatusFlagsOf: a saved value hides that there is a
    // device value too.
    if (!e.PersistentValue.IsEmpty()) {
        key = "SavedValue";
        return GetKeyText("paramicon_Saved");
    }
    key = "OnlineValue";
    return GetKeyText("paramicon_OnlineValue");
}

// Refreshes the value menu as well, so its captions follow each status update. Reads the status
// word from the element, which must therefore be stored before the call.
void clsParamLink::UpdateStatusIcon()
{
    UpdateValueMenu();
    std::string key;
    const std::string text = StatusText(m_DataElement->StatusFlags(), key);
    if (!text.empty() && DisplayParameterToolTips()) m_Ctl->SetStatusIconToolTip(text);
    // No key and a key without a picture both end in an icon without a message: the first asks for
    // "Blank", the second gives an empty pixmap.
    if (key.empty()) key = "Blank";
    const platform::ListImage* picture = m_Images ? m_Images->Find(platform::Variant(key)) : nullptr;
    m_Ctl->SetStatusIcon(picture ? picture->Picture : QPixmap());
}

// Appends at most one item, so indexes must be asked for in rising order without a gap. A new item
// takes over the present lock state, since ApplyLockState may have run before it existed.
void clsParamLink::EnsureMenuItem(int32_t index)
{
    if (m_Ctl->MenuItemsLastIndex() < index) {
        m_Ctl->AddMenuItem("");
        m_Ctl->SetMenuItemEnabled(index, !m_Ctl->Locked());
    }
}

void clsParamLink::UpdateValueMenu()
{
    clsDataElement& e = *m_DataElement;
    // Item 1 is the parameter help, so the values start at 2.
    int32_t i = 1;
    if (!IsHardwareElement(e.Name) && !e.InitialValue.IsEmpty()) {
        i = 2;
        EnsureMenuItem(i);
        VeltrumReadWriteIniFiles::SelectHardwareValueLists(*m_DTMContext);
        m_Ctl->SetMenuItemCaption(
            i, GetKeyText("paramdefault_menuitem") +
                   e.GetDisplayValue(Converted(e.InitialValue), m_DTMContext, m_Ctl->Numbers()));
    }
    platform::Variant low, high;
    // GetRange ends the loop by giving false. A limit that is empty gets no item and uses up no
    // index.
    for (int32_t r = 0; e.GetRange(r, low, high); ++r) {
        if (e.ValueType == ValueTypes::Text) continue;
        if (!low.IsEmpty()) {
            EnsureMenuItem(++i);
            m_Ctl->SetMenuItemCaption(i,
                                      GetKeyText("paramlowrange_menuitem") +
                                          e.GetDisplayValue(Converted(low), m_DTMContext, m_Ctl->Numbers()));
        }
        if (!high.IsEmpty()) {
            EnsureMenuItem(++i);
            m_Ctl->SetMenuItemCaption(i,
                                      GetKeyText("paramuprange_menuitem") +
                                          e.GetDisplayValue(Converted(high), m_DTMContext, m_Ctl->Numbers()));
        }
    }
}

// Needs m_CmdInvokeId to be up to date: OnProcessFinished and a failed TakeCommand clear it first,
// or the control would stay locked.
void clsParamLink::ApplyLockState()
{
    // A control locked by the page's design stays locked, whatever the user level.
    if (!m_bDesignLocked) {
        const bool locked = !m_CmdInvokeId.empty() || m_DataElement->RequiredUserLevel > UserLevel() ||
                            (m_DataElement->StatusFlags() & StatusBits::ReadOnly);
        m_Ctl->SetLocked(locked);
    }
    const bool enabled = !m_Ctl->Locked();
    // Starts at 2 so that the help item stays usable on a locked control.
    for (int32_t i = 2; i <= m_Ctl->MenuItemsLastIndex(); ++i) m_Ctl->SetMenuItemEnabled(i, enabled);
}

// Finds the value by counting. With an initial value of 5 and one range 0 to 100, index 2 takes 5;
// for index 4 the count starts at 3 for the low limit and reaches 4 at the high one, which gives
// 100. The value goes straight into the element, not through TakeValue.
void clsParamLink::ChooseValueItem(int Index)
{
    clsDataElement& e = *m_DataElement;
    // The element and the context are held locally because the notification at the end may
    // terminate this link, which resets both members.
    const std::shared_ptr<clsDataElement> element = m_DataElement;
    runtime::DTMContext& context = *m_DTMContext;
    int32_t k = 2;
    bool found = false;
    if (!e.InitialValue.IsEmpty()) {
        if (Index == 2) {
            e.TransientValue = InitialInUnit(e, &context);
            found = true;
        }
        k = 3;
    }
    platform::Variant low, high;
    for (int32_t r = 0; !found && Index >= k && e.GetRange(r, low, high); ++r) {
        if (e.ValueType == ValueTypes::Text) continue;
        for (const platform::Variant* limit : {&low, &high}) {
            // An empty limit is passed over without raising the count.
            if (found || limit->IsEmpty()) continue;
            if (Index == k) {
                e.TransientValue = Converted(*limit);
                found = true;
            }
            ++k;
        }
    }
    // A value chosen is given, even the one the element showed.
    if (found) e.MarkGiven(context.Parameters());
    // Sent even when the index matched no value.
    context.Parameters().NotifyChanged(element, "");
}

// The panel is found through the control's parent; a parent that is no such page, or one that
// gives no panel, ends the call quietly. An element without a help text shows its description.
void clsParamLink::ShowParameterHelp()
{
    try {
        auto* page = m_ParamCtl ? dynamic_cast<IPrivateGUIExtenstions*>(m_ParamCtl->Parent()) : nullptr;
        if (!page) return;
        auto panel = std::dynamic_pointer_cast<paramix::ctlParamHelp>(page->GetParamHelpCtl());
        if (!panel) return;
        panel->SetHelpText(!m_DataElement->Help.empty() ? m_DataElement->Help : m_DataElement->Description);
        panel->AttachCtl(m_Ctl->hWnd());
    } catch (...) {
        // A page without help panel shows no help.
    }
}

// --- bit lists ---

int32_t clsParamLink::ExtraBitIndex() const
{
    switch (m_DataElement->ValueType) {
        case 1:
            return 8 * m_DataElement->ValueTypeLength;
        case 2:
            return 8;
        case 3:
        case 5:
            return 16;
        case 4:
        case 6:
        case 7:
            return 32;
        default:
            return -1;
    }
}

// The extra item exists when the value list has a text for that index. It is a choice of its own
// that stands for "no bit set".
bool clsParamLink::HasExtraBitItem() const
{
    const int32_t n = ExtraBitIndex();
    return n >= 0 && !m_DataElement->GetStringFromValueList(n).empty();
}

namespace {

// Entries are separated by "|", with "1" for set and nothing for clear. A text too short is
// extended first: "1" with entry 3 switched on becomes "1|||1".
std::string SetBitEntry(const std::string& text, int32_t n, bool on)
{
    std::vector<std::string> parts = platform::Split(text, "|");
    if (static_cast<int32_t>(parts.size()) < n + 1) parts.resize(static_cast<size_t>(n) + 1);
    parts[static_cast<size_t>(n)] = on ? "1" : "";
    return platform::Join(parts, "|");
}

}  // namespace

// A zero value would show no entry ticked, so the extra item, where the list has one, is ticked in
// its place.
std::string clsParamLink::BitValueText() const
{
    const platform::Variant& v = m_DataElement->TransientValue;
    std::string t = DTMHelpers::ValueToBitString(v);
    if (!t.empty() && m_DataElement->ControlType() == ctltBits && IsZero(v) && HasExtraBitItem())
        return SetBitEntry(t, ExtraBitIndex(), true);
    return t;
}

// The extra entry is cleared before the conversion because it lies past the type's bits and is no
// part of the value. A text with just that entry ticked is thus read as one with no bit set, the
// reverse of BitValueText.
platform::Variant clsParamLink::BitTextToValue(const std::string& text) const
{
    std::string bits = text;
    if (HasExtraBitItem()) bits = SetBitEntry(bits, ExtraBitIndex(), false);
    return DTMHelpers::BitStringToValue(bits, m_DataElement->ValueType, m_DataElement->ValueTypeLength);
}

}  // namespace tolvane
