// The context menu, the events raised from the parts' notifications, and the keyboard.
#include <QEvent>
#include <QMenu>

#include "paramix/Win32SDK.h"
#include "paramix/ctlBitList.h"
#include "paramix/ctlCheckBox.h"
#include "paramix/ctlDropList.h"
#include "paramix/ctlParameter.h"
#include "paramix/ctlParameterValueList.h"
#include "platform/core/VbError.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Menu.h"
#include "platform/forms/PopupMenuPresenter.h"

namespace paramix {

namespace {

// Stands for a click of the push button: OnButtonClick posts it and PreviewKeyDown turns it into
// Click, so KeyDown and KeyUp are not raised for it.
constexpr int16_t kPostedKey = 32767;
constexpr int kEnter = 13;
constexpr int kF10 = 121;

// Swallows VbError alone; other exceptions pass. A step that throws halfway keeps what it has done
// so far.
template <typename F>
void IgnoreErrors(F&& step)
{
    try {
        step();
    } catch (const platform::VbError&) {
    }
}

}  // namespace

// --- menu ---

platform::Menu& ctlParameter::MenuItem(int32_t index) const
{
    return Controls().Get<platform::Menu>("mnuContextItem", index);
}

void ctlParameter::ConnectMenuItem(platform::Menu& item)
{
    // The index is read at the moment of the click. RemoveMenuItem moves contents between items,
    // not the items themselves, so the connections of the remaining items stay right.
    item.Control::Click.Connect([this, &item] {
        int index = item.Index();
        MenuClick.Raise(index);
    });
}

int32_t ctlParameter::MenuItemsCount() const
{
    // Item 0, the placeholder, is counted as well, so two client items give 3 and a last index of
    // 2.
    return static_cast<int32_t>(Controls().Array("mnuContextItem").size());
}

int32_t ctlParameter::MenuItemsLastIndex() const
{
    return MenuItemsCount() - 1;
}

int32_t ctlParameter::AddMenuItem(const std::string& menuCaption)
{
    const int32_t n = MenuItemsCount();
    IgnoreErrors([&] {
        auto& item = static_cast<platform::Menu&>(LoadArrayMember("mnuContextItem", n));
        ConnectMenuItem(item);
        item.SetCaption(menuCaption);
        item.SetVisible(true);
    });
    IgnoreErrors([&] { MenuItem(0).SetVisible(false); });
    return n;
}

void ctlParameter::RemoveMenuItem(int32_t menuIndex)
{
    // The placeholder and items that do not exist are not removed: shifting into item 0 or destroying
    // the last item instead would remove an item the caller did not name.
    if (menuIndex < 1 || menuIndex > MenuItemsLastIndex())
        throw platform::VbError(340, "ctlParameter",
                                "Control array element '" + std::to_string(menuIndex) + "' doesn't exist");
    // Closes the hole by moving contents down: with items 1 to 4 and 2 removed, 3 goes into 2, 4
    // into 3, and item 4 is unloaded. Indexes stay gapless, so a client's index for a later item
    // drops by one.
    for (int32_t i = menuIndex; i + 1 < MenuItemsCount(); ++i) {
        platform::Menu& to = MenuItem(i);
        const platform::Menu& from = MenuItem(i + 1);
        to.SetCaption(from.Caption());
        to.SetChecked(from.Checked());
        to.SetEnabled(from.Enabled());
        to.SetTag(from.Tag());
        to.SetVisible(from.Visible());
    }
    // The placeholder is shown while the last item goes, so the menu is not left without a visible
    // item in between.
    IgnoreErrors([&] { MenuItem(0).SetVisible(true); });
    IgnoreErrors([&] { UnloadArrayMember("mnuContextItem", MenuItemsLastIndex()); });
    IgnoreErrors([&] { MenuItem(0).SetVisible(false); });
}

void ctlParameter::RemoveMenuItems()
{
    IgnoreErrors([&] { MenuItem(0).SetVisible(true); });
    // Unloading from the top keeps the indexes gapless at each step. The placeholder stays visible
    // until AddMenuItem hides it; ShowContextMenu opens nothing while it is the sole item.
    for (int32_t i = MenuItemsLastIndex(); i >= 1; --i)
        IgnoreErrors([&] { UnloadArrayMember("mnuContextItem", i); });
}

std::string ctlParameter::MenuItemCaption(int32_t index) const
{
    return MenuItem(index).Caption();
}

void ctlParameter::SetMenuItemCaption(int32_t index, const std::string& caption)
{
    MenuItem(index).SetCaption(caption);
}

bool ctlParameter::MenuItemChecked(int32_t index) const
{
    return MenuItem(index).Checked();
}

void ctlParameter::SetMenuItemChecked(int32_t index, bool checked)
{
    MenuItem(index).SetChecked(checked);
}

bool ctlParameter::MenuItemEnabled(int32_t index) const
{
    return MenuItem(index).Enabled();
}

void ctlParameter::SetMenuItemEnabled(int32_t index, bool enabled)
{
    MenuItem(index).SetEnabled(enabled);
}

bool ctlParameter::MenuItemVisible(int32_t index) const
{
    return MenuItem(index).Visible();
}

void ctlParameter::SetMenuItemVisible(int32_t index, bool visible)
{
    MenuItem(index).SetVisible(visible);
}

void ctlParameter::ShowContextMenu(bool fromKeyboard)
{
    if (MenuItemsCount() <= 1) return;
    auto& menu = Controls().Get<platform::Menu>("mnuContext");
    if (!fromKeyboard) {
        PopupMenu(menu);
        return;
    }
    const int width = platform::TwipsToPx(Width());
    const int height = platform::TwipsToPx(Height());
    // A third across and two thirds down: a control of 300 by 30 pixels gives (100, 20).
    lastMenuPosition_ = QPoint(width / 3, 2 * height / 3);
    auto& presenter = platform::CurrentPopupMenuPresenter();
    if (!dynamic_cast<platform::QtPopupMenuPresenter*>(&presenter) || !Widget()) {
        PopupMenu(menu);
        return;
    }
    // The platform presenter pops up at the mouse; from the keyboard the menu belongs inside the control.
    std::vector<platform::Menu*> items;
    for (int32_t i = 0; i < MenuItemsCount(); ++i) {
        if (MenuItem(i).Visible()) items.push_back(&MenuItem(i));
    }
    QMenu popup(Widget());
    for (platform::Menu* item : items) {
        if (item->Caption() == "-") {
            popup.addSeparator();
            continue;
        }
        QAction* action = popup.addAction(QString::fromStdString(item->Caption()));
        action->setEnabled(item->Enabled());
        // Only a checked item is checkable. Choosing it toggles this temporary action alone; the
        // Menu item keeps its Checked until a client changes it.
        action->setCheckable(item->Checked());
        action->setChecked(item->Checked());
        action->setData(QVariant::fromValue(static_cast<void*>(item)));
    }
    // exec returns once the popup has closed. Raising the item's Click reaches the handler set by
    // ConnectMenuItem, which gives the clients MenuClick.
    if (QAction* chosen = popup.exec(Widget()->mapToGlobal(lastMenuPosition_))) {
        auto* item = static_cast<platform::Menu*>(chosen->data().value<void*>());
        if (item && item->Enabled()) item->Control::Click.Raise();
    }
}

// --- mouse ---

void ctlParameter::PartMouseDown(int button)
{
    if (button & platform::vbRightButton) m_bRightButtonDown = true;
}

void ctlParameter::PartMouseUp(int button, bool showMenu)
{
    // The menu needs a press that PartMouseDown has seen. The flag is cleared even when no menu is
    // wanted, as OnBitListItemClick ignores clicks while it is set.
    if (!(button & platform::vbRightButton) || !m_bRightButtonDown) return;
    m_bRightButtonDown = false;
    if (showMenu) ShowContextMenu(false);
}

// --- keyboard ---

bool ctlParameter::BlocksInput(const QObject* watched, const QEvent* event, int keyCode) const
{
    // True keeps the event from the watched widget. With the combo box locked, that covers mouse
    // presses, the wheel and the keys that move the selection or open the list; other keys pass.
    if (!comboLocked_ || !cboValue_ || !cboValue_->Widget()) return false;
    const QObject* combo = cboValue_->Widget();
    bool inCombo = false;
    for (const QObject* o = watched; o && !inCombo; o = o->parent()) inCombo = o == combo;
    if (!inCombo) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        case QEvent::KeyPress:
            return (keyCode >= 33 && keyCode <= 40) || keyCode == 115;  // list keys and F4
        default:
            return false;
    }
}

// The clients may change both arguments, and the tests below use what comes back: a client that
// sets keyCode to 0 suppresses Click and the menu as well. A keyCode of 0 on return makes the key
// preview withhold the key from the part.
void ctlParameter::PreviewKeyDown(int& keyCode, int& shift)
{
    if (keyCode != kPostedKey) KeyDown.Raise(keyCode, shift);
    // In a text box, drop list or bit list Enter ends here, without Click; for the other types it
    // goes on to count as a click.
    if (keyCode == kEnter &&
        (controlType_ == ctltText || controlType_ == ctltList || controlType_ == ctltBits))
        keyCode = 0;
    if (keyCode == kEnter || keyCode == kPostedKey) {
        keyCode = 0;
        if (!m_bUpdating && !locked_) Click.Raise();
    }
    if (keyCode == kF10 && shift == platform::vbShiftMask) {
        keyCode = 0;
        ShowContextMenu(true);
    }
}

void ctlParameter::PreviewKeyUp(int& keyCode, int& shift)
{
    if (keyCode != kPostedKey) KeyUp.Raise(keyCode, shift);
}

void ctlParameter::PreviewKeyPress(int& keyAscii)
{
    KeyPress.Raise(keyAscii);
    if (keyAscii == kEnter) keyAscii = 0;
}

// --- notifications of the value control ---

void ctlParameter::OnTextChange()
{
    // m_bUpdating is set while SetValue or FillValueList writes to the control, so those writes
    // raise no Change.
    if (!m_bUpdating && !locked_) Change.Raise();
}

void ctlParameter::OnComboChange()
{
    if (!m_bUpdating && !locked_) Change.Raise();
}

void ctlParameter::OnComboClick()
{
    if (m_bUpdating || locked_) return;
    dropList_->TrimValueText(trimString_);
    Click.Raise();
}

void ctlParameter::OnCheckClick()
{
    // Writing the value back below may notify again; the depth counter ends that second call here.
    if (checkClickDepth_ > 0 || m_bUpdating) return;
    ++checkClickDepth_;
    IgnoreErrors([&] {
        // The box has already switched when this runs, so a locked one is switched back: a click
        // from 0 to 1 writes 1 - 1 = 0.
        if (locked_)
            chkValue_->SetValue(static_cast<int16_t>(1 - chkValue_->Value()));
        else
            Click.Raise();
    });
    --checkClickDepth_;
}

void ctlParameter::OnButtonClick()
{
    // The click reaches the clients through the key handler, after the button has finished its own.
    Win32SDK::PostKeyStroke(Widget(), kPostedKey);
}

void ctlParameter::OnBitListKeyDown(int keyCode)
{
    // Codes 33 to 40 run from Page Up to the Down arrow. While one is held, OnBitListItemClick
    // ignores item clicks, so moving through the list toggles no bit.
    if (keyCode >= 33 && keyCode <= 40) m_bNavigationKeyDown = true;
}

void ctlParameter::OnBitListKeyUp()
{
    m_bNavigationKeyDown = false;
}

void ctlParameter::OnBitListItemClick(platform::ListItem& entry)
{
    if (itemClickDepth_ > 0 || m_bUpdating || m_bNavigationKeyDown || m_bRightButtonDown) return;
    ++itemClickDepth_;
    IgnoreErrors([&] {
        if (locked_) return;
        const bool checked = !entry.Checked();
        entry.SetChecked(checked);
        SetSmallIcon(entry, checked);
        if (!entryNoBitsSetIsLocked_ && EntryNumber(entry) == -1) {
            // The no-bit entry on clears every bit, off sets every bit; it keeps its own new state.
            for (int i = 1; i <= lstValue_->Count(); ++i) {
                platform::ListItem& other = lstValue_->Item(platform::Variant(int32_t{i}));
                if (&other == &entry) continue;
                other.SetChecked(!checked);
                SetSmallIcon(other, !checked);
            }
        }
        // Raised after the last entry is set, so a client reading Value in its handler gets the
        // final bits.
        Change.Raise();
    });
    --itemClickDepth_;
}

}  // namespace paramix
