// The value of the parameter control: showing a written value in the value control, reading back what
// the user made of it, IsChanged and the filling from ValueList.
#include <cmath>

#include "paramix/Win32SDK.h"
#include "paramix/ctlBitList.h"
#include "paramix/ctlCheckBox.h"
#include "paramix/ctlDropList.h"
#include "paramix/ctlParameter.h"
#include "paramix/ctlParameterValueList.h"
#include "paramix/stringHelpers.h"
#include "platform/core/VbConv.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TextBox.h"

namespace paramix {

using platform::Variant;
using platform::VarType;

namespace {

// Keeps m_bUpdating set for the scope, also when an error leaves it.
class UpdatingGuard {
public:
    explicit UpdatingGuard(bool& flag) : flag_(flag) { flag_ = true; }
    // Sets the flag to false rather than to its former value, so guards on the same flag must not
    // be nested.
    ~UpdatingGuard() { flag_ = false; }
    UpdatingGuard(const UpdatingGuard&) = delete;
    UpdatingGuard& operator=(const UpdatingGuard&) = delete;

private:
    bool& flag_;
};

bool IsIntegerValue(const Variant& v)
{
    const VarType t = v.Type();
    return t == VarType::Byte || t == VarType::Integer || t == VarType::Long;
}

bool IsInvalidFloat(const Variant& v)
{
    if (const auto* f = v.Get<float>()) return !std::isfinite(*f);
    if (const auto* d = v.Get<double>()) return !std::isfinite(*d);
    return false;
}

std::string ValueText(const Variant& v)
{
    return v.IsNull() ? std::string() : platform::CStr(v);
}

// VB's Split: an empty text gives no parts at all.
std::vector<std::string> SplitBits(const std::string& text)
{
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    // "1||0" gives "1", "" and "0"; a trailing bar gives an empty last part.
    size_t start = 0;
    for (size_t pos = text.find('|'); pos != std::string::npos; pos = text.find('|', start)) {
        parts.push_back(text.substr(start, pos - start));
        start = pos + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

}  // namespace

platform::NumberLocale ctlParameter::Numbers() const
{
    return platform::NumberLocale::OfLcid(Ambient().LocaleID);
}

// Value compares the box with this same text to recognise an unedited value, so a change here
// affects reading as well as display. NaN and infinity bypass the format, and only numeric types
// are put into the locale's number form.
std::string ctlParameter::FormatValue(const Variant& value) const
{
    if (value.IsNull()) return {};
    const std::string text = !valueFormat_.empty() && !IsInvalidFloat(value)
                                 ? platform::Format(value, valueFormat_)
                                 : platform::CStr(value);
    return value.IsNumericType() ? Numbers().Shown(text) : text;
}

void ctlParameter::AmbientChanged(const std::string& propertyName)
{
    // The locale matters to the text box alone. The last written value is shown again in place of
    // whatever the box holds.
    if (propertyName != "LocaleID" || !txtValue_) return;
    UpdatingGuard updating(m_bUpdating);
    ShowValue(m_LastValue);
}

// --- Value write ---

void ctlParameter::SetValue(const Variant& v)
{
    {
        UpdatingGuard updating(m_bUpdating);
        ShowValue(v);
    }
    // Set after showing, so an error in ShowValue leaves the former value in force. The control
    // may show the value in another form, so what it then reads is kept in shownAtWrite_ for Value
    // to compare with; a button has nothing to read back.
    m_LastValue = v;
    shownAtWrite_.reset();
    if (txtValue_ || chkValue_ || cboValue_ || lstValue_) shownAtWrite_ = ReadShownValue();
}

void ctlParameter::ShowValue(const Variant& v)
{
    if (txtValue_) {
        txtValue_->SetText(FormatValue(v));
        // An empty Tag means the box shows the value itself. A filled one holds the number whose
        // list text is shown, which Value needs to get from the text back to the number: a Long 3
        // with a list entry numbered 3 shows that entry's text and puts "3" in Tag.
        txtValue_->SetTag("");
        if (IsIntegerValue(v) && !valueList_.empty() && locked_) {
            for (const auto& item : ParseValueList(valueList_)) {
                if (item.number != platform::CLng(v)) continue;
                txtValue_->SetText(item.text);
                txtValue_->SetTag(platform::CStr(Variant(platform::CLng(v))));
                break;
            }
        }
    } else if (chkValue_) {
        int16_t checked = 0;
        // Null and 0 clear the box, another value checks it; a written 5 is recognised later
        // through shownAtWrite_.
        if (!v.IsNull()) checked = platform::VbEqualsTyped(v, Variant(int32_t{0})) ? 0 : 1;
        chkValue_->SetValue(checked);
    } else if (cboValue_) {
        // Text that is no number leaves this empty and skips the search; like a number missing
        // from the list, it is then shown as text.
        std::optional<int32_t> number;
        try {
            number = platform::CLng(v);
        } catch (const platform::VbError&) {
        }
        bool selected = false;
        for (int i = 0; number && i < cboValue_->ListCount(); ++i) {
            if (cboValue_->ItemData(i) != *number) continue;
            cboValue_->SetListIndex(i);
            selected = true;
            break;
        }
        if (!selected) {
            // ReadShownValue returns the text only when no entry is selected, so the selection is
            // cleared first.
            cboValue_->SetListIndex(-1);
            cboValue_->SetText(platform::CStr(v));
        }
    } else if (lstValue_) {
        ShowBits(v);
    }
}

// Part i of the text belongs to the entry numbered i: "1|0|1" checks entries 0 and 2 and clears 1
// and those beyond upper = 2. When no bit is checked, the entry with a negative number is checked
// instead. An empty text has no parts, so upper is -1 and that entry ends up checked.
void ctlParameter::ShowBits(const Variant& v)
{
    // Every step that fails is skipped; the write completes.
    std::vector<std::string> bits;
    int lower = 0;
    // Null is told apart from no bits set: with one empty part and lower = -1, upper is -1 too, so
    // entry -1 is in range, reads as "0" and is cleared, while entries from 0 up are out of range.
    // noBitEntry stays null and nothing ends up checked.
    if (v.IsNull()) {
        bits.emplace_back();
        lower = -1;
    } else {
        try {
            bits = SplitBits(platform::CStr(v));
        } catch (const platform::VbError&) {
        }
    }
    const int upper = lower + static_cast<int>(bits.size()) - 1;
    platform::ListItem* noBitEntry = nullptr;
    bool anyChecked = false;
    for (int i = 1; i <= lstValue_->Count(); ++i) {
        platform::ListItem& entry = lstValue_->Item(Variant(int32_t{i}));
        try {
            const int32_t n = EntryNumber(entry);
            if (n < lower || n > upper) {
                entry.SetChecked(false);
                if (n < 0) {
                    noBitEntry = &entry;
                    SetSmallIcon(entry, false, entryNoBitsSetIsLocked_);
                } else {
                    SetSmallIcon(entry, false);
                }
                continue;
            }
            std::string text = bits[static_cast<size_t>(n - lower)];
            if (text.empty()) text = "0";
            // A part that CBool cannot convert throws here, before anything is set, so that entry
            // keeps its former state.
            const bool checked = platform::CBool(Variant(text));
            entry.SetChecked(checked);
            SetSmallIcon(entry, checked);
            if (checked) anyChecked = true;
        } catch (const platform::VbError&) {
        }
    }
    if (!anyChecked && noBitEntry) {
        noBitEntry->SetChecked(true);
        SetSmallIcon(*noBitEntry, true, entryNoBitsSetIsLocked_);
    }
}

void ctlParameter::SetSmallIcon(platform::ListItem& entry, bool checked, bool lockThisIcon)
{
    entry.SetSmallIcon(Variant(int32_t{bitList_->SetSmallIcon(checked, lockThisIcon)}));
}

// --- Value read ---

Variant ctlParameter::ReadBits() const
{
    if (lstValue_->Count() == 0) return {};
    int32_t highest = INT32_MIN;
    for (int i = 1; i <= lstValue_->Count(); ++i)
        highest = std::max(highest, EntryNumber(lstValue_->Item(Variant(int32_t{i}))));
    if (highest < 0) return {};
    // A number without an entry leaves an empty part, so the positions stay right: entries 0 and
    // 2, both checked, give "1||1".
    std::vector<std::string> bits(static_cast<size_t>(highest) + 1);
    for (int i = 1; i <= lstValue_->Count(); ++i) {
        const platform::ListItem& entry = lstValue_->Item(Variant(int32_t{i}));
        const int32_t n = EntryNumber(entry);
        if (n >= 0) bits[static_cast<size_t>(n)] = entry.Checked() ? "1" : "0";
    }
    std::string text;
    for (size_t i = 0; i < bits.size(); ++i) text += (i ? "|" : "") + bits[i];
    return Variant(text);
}

Variant ctlParameter::ReadShownValue() const
{
    // The raw state of whichever control exists, without regard to the last written value: a check
    // box gives an Integer, a drop list the number of its selected entry or else its text.
    if (txtValue_) return Variant(txtValue_->Text());
    if (chkValue_) return Variant(static_cast<int16_t>(chkValue_->Value()));
    if (cboValue_) {
        if (cboValue_->ListIndex() < 0) return Variant(cboValue_->Text());
        return Variant(cboValue_->ItemData(cboValue_->ListIndex()));
    }
    if (lstValue_) return ReadBits();
    return m_LastValue;
}

Variant ctlParameter::Value() const
{
    // The last written value itself is returned while the control still shows it, which keeps its
    // type and precision: 1.23456 shown as 1.23 under the format 0.00 reads back as 1.23456. An
    // edited control gives a value made from what it shows.
    if (txtValue_) {
        if (IsIntegerValue(m_LastValue) && !valueList_.empty() && locked_ && !txtValue_->Tag().empty()) {
            const Variant number(platform::CLng(Variant(txtValue_->Tag())));
            // The number from Tag is a Long; on equal text m_LastValue is returned, so a Byte or
            // Integer keeps its type.
            return ValueText(number) == ValueText(m_LastValue) ? m_LastValue : number;
        }
        if (txtValue_->Text() == FormatValue(m_LastValue)) return m_LastValue;
        // A value longer than the box holds reads back whole until the person edits it.
        if (shownAtWrite_ && txtValue_->Text() == ValueText(*shownAtWrite_)) return m_LastValue;
        // A number is read back in the fixed form, whatever separator the person typed.
        if (m_LastValue.IsNumericType()) return Variant(Numbers().Typed(txtValue_->Text()));
        return Variant(txtValue_->Text());
    }
    if (!chkValue_ && !cboValue_ && !lstValue_) return m_LastValue;
    Variant shown = ReadShownValue();
    const std::string shownText = ValueText(shown);
    if (shownText == ValueText(m_LastValue)) return m_LastValue;
    // What a written value looked like in the control also reads back as that value, so an unedited
    // control never reports a change (a check box written True, a bit text shorter than the list).
    if (shownAtWrite_ && shownText == ValueText(*shownAtWrite_)) return m_LastValue;
    return shown;
}

bool ctlParameter::IsChanged() const
{
    try {
        const Variant v = Value();
        if (v.IsNull() || m_LastValue.IsNull()) return v.IsNull() != m_LastValue.IsNull();
        if (v.IsEmpty() || m_LastValue.IsEmpty()) return v.IsEmpty() != m_LastValue.IsEmpty();
        // NaN does not compare equal even to itself, so two non-finite values are settled here as
        // unchanged.
        if (IsInvalidFloat(v) || IsInvalidFloat(m_LastValue))
            return IsInvalidFloat(v) != IsInvalidFloat(m_LastValue);
        const auto order = platform::VbCompare(v, m_LastValue);
        // Values that cannot be ordered count as a change, as does an error, so that an edit is
        // not passed over.
        return !order || *order != 0;
    } catch (...) {
        return true;
    }
}

// --- FillValueList ---

void ctlParameter::FillValueList(const std::string& list)
{
    // A refill that changes what an unedited control shows (more bits, new texts) is no edit either.
    const bool unedited = shownAtWrite_.has_value() && !IsChanged();
    {
        UpdatingGuard updating(m_bUpdating);
        try {
            if (cboValue_)
                FillDropList(list);
            else if (lstValue_)
                FillBitList(list);
            else if (txtValue_)
                FillLockedText(list);
        } catch (const platform::VbError&) {
            // The filling ends quietly; the list is still stored.
        }
        // Stored last, as FillLockedText still needs the former list to tell whether list text is
        // showing.
        valueList_ = list;
    }
    // With "1|0" written, a refill from two to three bits reads "1|0|0"; taking that as the new
    // snapshot lets Value still return "1|0".
    if (unedited && (chkValue_ || cboValue_ || lstValue_)) shownAtWrite_ = ReadShownValue();
}

void ctlParameter::FillDropList(const std::string& list)
{
    // Remembered by number, since the same entry can stand at another index in the new list. Typed
    // text has no number and is not remembered.
    std::optional<int32_t> remembered;
    if (cboValue_->ListIndex() >= 0) remembered = cboValue_->ItemData(cboValue_->ListIndex());
    cboValue_->Clear();
    for (const auto& item : ParseValueList(list)) {
        try {
            cboValue_->AddItem(item.text);
            const int added = cboValue_->ListCount() - 1;
            cboValue_->SetItemData(added, item.number);
            if (remembered && *remembered == item.number) cboValue_->SetListIndex(added);
        } catch (const platform::VbError&) {
        }
    }
    dropList_->TrimDropList(trimString_);
}

void ctlParameter::FillBitList(const std::string& list)
{
    std::vector<int> rememberedChecks;  // by bit number; -1 none
    bool remember = false;
    if (lstValue_->Count() > 0) {
        int32_t highest = INT32_MIN;
        for (int i = 1; i <= lstValue_->Count(); ++i)
            highest = std::max(highest, EntryNumber(lstValue_->Item(Variant(int32_t{i}))));
        if (highest >= 0) {
            remember = true;
            rememberedChecks.assign(static_cast<size_t>(highest) + 1, 0);
            for (int i = 1; i <= lstValue_->Count(); ++i) {
                const auto& entry = lstValue_->Item(Variant(int32_t{i}));
                const int32_t n = EntryNumber(entry);
                if (n >= 0) rememberedChecks[static_cast<size_t>(n)] = entry.Checked() ? 1 : 0;
            }
        }
    }
    lstValue_->Clear();
    platform::ListItem* noBitEntry = nullptr;
    bool anyChecked = false;
    for (const auto& item : ParseValueList(list)) {
        try {
            platform::ListItem& entry = bitList_->AddEntry(item.number, item.text);
            entry.SetChecked(false);
            SetSmallIcon(entry, false, item.number < 0 && entryNoBitsSetIsLocked_);
            FitBitListItemText(entry);
            // Without an old bit entry there is nothing to carry over, and the new entries stay
            // unchecked, the no-bit one included.
            if (!remember) continue;
            if (item.number >= 0 && item.number < static_cast<int32_t>(rememberedChecks.size())) {
                const bool checked = rememberedChecks[static_cast<size_t>(item.number)] != 0;
                entry.SetChecked(checked);
                SetSmallIcon(entry, checked);
                if (checked) anyChecked = true;
            } else if (item.number == -1) {
                noBitEntry = &entry;
                SetSmallIcon(entry, false, entryNoBitsSetIsLocked_);
            }
        } catch (const platform::VbError&) {
        }
    }
    // If only bit 3 was checked and the new list ends at bit 1, no check is carried over, so the
    // no-bit entry is checked.
    if (noBitEntry && !anyChecked) {
        noBitEntry->SetChecked(true);
        SetSmallIcon(*noBitEntry, true, entryNoBitsSetIsLocked_);
    }
    Win32SDK::SetListTextBackTransparent(lstValue_->Widget());
    lstValue_->Refresh();
    if (auto* selected = lstValue_->SelectedItem()) selected->SetSelected(false);
}

void ctlParameter::FillLockedText(const std::string& list)
{
    if (!IsIntegerValue(m_LastValue) || !locked_) return;
    // The box still shows text of the former list. The plain value goes back first, as the new
    // list may be empty or lack this number.
    if (!valueList_.empty() && !txtValue_->Tag().empty()) {
        txtValue_->SetText(FormatValue(m_LastValue));
        txtValue_->SetTag("");
    }
    if (list.empty()) return;
    for (const auto& item : ParseValueList(list)) {
        if (item.number != platform::CLng(m_LastValue)) continue;
        txtValue_->SetText(item.text);
        txtValue_->SetTag(platform::CStr(Variant(platform::CLng(m_LastValue))));
        break;
    }
}

void ctlParameter::FitBitListItemText(platform::ListItem& entry)
{
    const platform::ImageList* images = lstValue_->SmallIcons();
    const float width = (entry.Width() - entry.Left()) / platform::TwipsPerPixel -
                        static_cast<float>(images ? images->ImageWidth() : 0) - 4.0f;
    std::string text;
    std::string toolTip;
    stringHelpers::FitTextToWidth(*this, entry.Text(), &lstValue_->Font(), width, trimString_, text, toolTip);
    // The fitted text replaces the entry's own, so a second call would start from text already
    // fitted; FillBitList calls this once for each entry it adds.
    entry.SetText(text);
    entry.SetToolTipText(toolTip);
}

}  // namespace paramix
