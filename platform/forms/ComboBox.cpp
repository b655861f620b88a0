/*
 * Keeps the items, the selected index and the edit text in its own fields and mirrors them into a
 * QComboBox. Changes from code update the fields first and the widget after, with its signals
 * blocked; user input comes the other way, through activated and editTextChanged. Positions in
 * items_ and in the widget must stay equal, because the index Qt reports is used directly on
 * items_. Click and Change are raised once the fields are up to date, so handlers read the new
 * state.
 */
#include "platform/forms/ComboBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStyleOptionComboBox>

#include "platform/core/VbConv.h"
#include "platform/forms/StylePalette.h"

namespace platform {

namespace {

class ComboWidget : public SharedPaletteWidget<QComboBox, QStyleOptionComboBox> {
public:
    explicit ComboWidget(Event<>& dropDown) : dropDown_(dropDown) {}
    void showPopup() override
    {
        // Raised before the list opens, so entries a handler adds now already show in it.
        dropDown_.Raise();
        QComboBox::showPopup();
    }

private:
    Event<>& dropDown_;
};

}  // namespace

ComboBox::ComboBox() : Control(ControlKind::ComboBox)
{
    SetDefaultColors(vbWindowBackground, vbWindowText);
    auto* combo = new ComboWidget(DropDown);
    combo->setEditable(true);
    // Otherwise Qt would add a typed text to its own list on Enter, with no entry in items_ to
    // match.
    combo->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(combo, &QComboBox::activated, combo, [this](int index) { UserSelected(index); });
    QObject::connect(combo, &QComboBox::editTextChanged, combo, [this](const QString& text) {
        if (updating_ || style_ == vbComboDropdownList) return;
        editText_ = text.toStdString();
        Change.Raise();
    });
    AttachWidget(combo);
    WatchInput(combo->lineEdit());
}

void ComboBox::SetStyle(int style)
{
    style_ = style;
    auto* combo = static_cast<QComboBox*>(Widget());
    if (!combo) return;
    const QSignalBlocker block(combo);
    combo->setEditable(style != vbComboDropdownList);
    // Qt deletes the line edit when the combo stops being editable and makes a new one when it is
    // again, so the new one has to be watched.
    if (combo->lineEdit()) WatchInput(combo->lineEdit());
    ShowSelection();
}

void ComboBox::CheckIndex(int index) const
{
    if (index < 0 || index >= ListCount()) throw VbError(381, Name(), "Invalid property array index");
}

void ComboBox::AddItem(const std::string& item, int index)
{
    if (index > ListCount())
        throw VbError(vbErrInvalidArgument, Name(), "Invalid procedure call or argument");
    const int at = index < 0 ? ListCount() : index;
    items_.insert(items_.begin() + at, Item{item, 0});
    // Keeps the same item selected: with index 2 selected, an insert at 1 moves the selection to
    // 3.
    if (listIndex_ >= at) ++listIndex_;
    if (auto* combo = static_cast<QComboBox*>(Widget())) {
        const QSignalBlocker block(combo);
        combo->insertItem(at, PlainText(item));
        // Qt selects the first entry added to an empty combo by itself; this puts back listIndex_,
        // which may be -1.
        ShowSelection();
    }
}

void ComboBox::RemoveItem(int index)
{
    CheckIndex(index);
    items_.erase(items_.begin() + index);
    // Removing the selected item leaves none selected; removing 1 while 3 is selected gives 2.
    // Click is not raised, and editText_ keeps its text.
    if (listIndex_ == index)
        listIndex_ = -1;
    else if (listIndex_ > index)
        --listIndex_;
    if (auto* combo = static_cast<QComboBox*>(Widget())) {
        const QSignalBlocker block(combo);
        combo->removeItem(index);
        ShowSelection();
    }
}

void ComboBox::Clear()
{
    items_.clear();
    listIndex_ = -1;
    editText_.clear();
    if (auto* combo = static_cast<QComboBox*>(Widget())) {
        const QSignalBlocker block(combo);
        combo->clear();
        ShowSelection();
    }
}

const std::string& ComboBox::List(int index) const
{
    CheckIndex(index);
    return items_[static_cast<size_t>(index)].text;
}

void ComboBox::SetList(int index, const std::string& item)
{
    CheckIndex(index);
    items_[static_cast<size_t>(index)].text = item;
    if (auto* combo = static_cast<QComboBox*>(Widget())) {
        const QSignalBlocker block(combo);
        combo->setItemText(index, PlainText(item));
    }
}

int32_t ComboBox::ItemData(int index) const
{
    CheckIndex(index);
    return items_[static_cast<size_t>(index)].data;
}

void ComboBox::SetItemData(int index, int32_t data)
{
    CheckIndex(index);
    items_[static_cast<size_t>(index)].data = data;
}

void ComboBox::SetListIndex(int index)
{
    if (index < -1 || index >= ListCount()) throw VbError(380, Name(), "Invalid property value");
    const bool changed = index != listIndex_;
    listIndex_ = index;
    // Selecting -1 leaves the edit text as it was.
    if (index >= 0) editText_ = items_[static_cast<size_t>(index)].text;
    ShowSelection();
    if (changed) Click.Raise();
}

// The entry already chosen, chosen again, is a choice all the same.
void ComboBox::UserSelected(int index)
{
    listIndex_ = index;
    if (index >= 0) editText_ = items_[static_cast<size_t>(index)].text;
    Click.Raise();
}

void ComboBox::ShowSelection()
{
    auto* combo = static_cast<QComboBox*>(Widget());
    if (!combo) return;
    updating_ = true;
    {
        const QSignalBlocker block(combo);
        // Must come before setEditText: changing the index makes Qt replace the line edit's text
        // with the item's, which would lose a text that is no item.
        combo->setCurrentIndex(listIndex_);
        if (combo->isEditable()) combo->setEditText(QString::fromStdString(editText_));
    }
    updating_ = false;
}

std::string ComboBox::Text() const
{
    if (style_ == vbComboDropdownList)
        return listIndex_ >= 0 ? items_[static_cast<size_t>(listIndex_)].text : std::string();
    return editText_;
}

void ComboBox::SetText(const std::string& text)
{
    if (style_ == vbComboDropdownList) {
        // VB selects the matching item, and refuses a text that is not in the list.
        for (int i = 0; i < ListCount(); ++i) {
            // Exact match, case included; of equal entries the first is chosen.
            if (items_[static_cast<size_t>(i)].text == text) {
                SetListIndex(i);
                return;
            }
        }
        throw VbError(383, Name(), "'Text' property is read-only");
    }
    const bool changed = text != editText_;
    editText_ = text;
    ShowSelection();
    if (changed) Change.Raise();
}

void ComboBox::SetDesignProperty(const std::string& name, const Variant& value)
{
    if (name == "Style")
        SetStyle(CLng(value));
    else if (name == "Text")
        SetText(CStr(value));
    else
        Control::SetDesignProperty(name, value);
}

void ComboBox::ApplyColors()
{
    if (!Widget()) return;
    QPalette p = Widget()->palette();
    // Base is the role Qt paints behind editable text and drop-down lists, so the back colour goes
    // there and not to Window and Button as in Control.
    p.setColor(QPalette::Base, ToQColor(BackColor()));
    p.setColor(QPalette::Text, ToQColor(ForeColor()));
    p.setColor(QPalette::ButtonText, ToQColor(ForeColor()));
    Widget()->setPalette(p);
}

}  // namespace platform
