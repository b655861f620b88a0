/*
 * Keeps the list items in a model of its own and mirrors them in a QListWidget. items_ owns the
 * ListItems, the widget owns its rows, and item_ links a ListItem to its row; Add(), Remove() and
 * Clear() change both sides so that their order stays equal. Setters store a value in the model
 * and then pass it to the row. User actions come back through the widget's signals, are matched to
 * a ListItem by ItemOf() and raised as ItemClick or ItemCheck.
 */
#include "platform/forms/ListView.h"

#include <QListWidget>

#include "platform/core/VbConv.h"
#include "platform/forms/ImageList.h"

namespace platform {

ListItem::ListItem(ListView& owner, std::string key, std::string text)
    : owner_(owner), key_(std::move(key)), text_(std::move(text))
{
}

// Searched anew on each call, so the 1-based result stays right after items are inserted or
// removed before this one; 0 when the list does not hold it.
int ListItem::Index() const
{
    for (size_t i = 0; i < owner_.items_.size(); ++i) {
        if (owner_.items_[i].get() == this) return static_cast<int>(i) + 1;
    }
    return 0;
}

void ListItem::SetText(const std::string& text)
{
    text_ = text;
    // The signal this sets off does no harm: UserChanged() finds the check state unchanged and
    // raises nothing.
    if (item_) item_->setText(PlainText(text));
}

void ListItem::SetChecked(bool checked)
{
    checked_ = checked;
    // Qt draws a check indicator for any item holding a check state; without Checkboxes the state
    // stays in the model only (SetCheckboxes hands it to the item when the boxes are switched on).
    if (!item_ || !owner_.checkboxes_) return;
    // ItemCheck is for the user's clicks, so a check mark set by code must not send itemChanged.
    const QSignalBlocker block(owner_.View());
    item_->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void ListItem::SetSmallIcon(const Variant& keyOrIndex)
{
    if (!keyOrIndex.IsEmpty()) {
        if (!owner_.smallIcons_)
            throw VbError(35613, owner_.Name(), "ImageList must be initialized before it can be used");
        // Called only for its check: an unknown picture raises an error here, before smallIcon_
        // changes, so the old icon stays.
        owner_.smallIcons_->Item(keyOrIndex);
    }
    smallIcon_ = keyOrIndex;
    ApplyIcon();
}

void ListItem::ApplyIcon()
{
    if (!item_) return;
    // Uses Find(), not Item(): a picture no longer in the image list, or absent from a newly set
    // one, leaves the row without an icon instead of raising an error.
    const ListImage* image =
        owner_.smallIcons_ && !smallIcon_.IsEmpty() ? owner_.smallIcons_->Find(smallIcon_) : nullptr;
    const QSignalBlocker block(owner_.View());
    item_->setIcon(image ? QIcon(image->Picture) : QIcon());
}

void ListItem::SetToolTipText(const std::string& text)
{
    toolTipText_ = text;
    if (item_) item_->setToolTip(PlainToolTip(text));
}

void ListItem::SetForeColor(OleColor color)
{
    foreColor_ = color;
    if (!item_) return;
    const QSignalBlocker block(owner_.View());
    item_->setForeground(ToQColor(color));
}

bool ListItem::Selected() const
{
    return item_ && item_->isSelected();
}

void ListItem::SetSelected(bool selected)
{
    if (!item_) return;
    // SelectedItem() reads the widget's current item, so that has to move along with the
    // selection.
    if (selected) owner_.View()->setCurrentItem(item_);
    item_->setSelected(selected);
}

Twips ListItem::Left() const
{
    // Measured in the viewport: the value changes as the list scrolls and is negative for a row
    // that starts left of the visible part.
    return item_ ? PxToTwips(owner_.View()->visualItemRect(item_).left()) : 0;
}

Twips ListItem::Top() const
{
    return item_ ? PxToTwips(owner_.View()->visualItemRect(item_).top()) : 0;
}

Twips ListItem::Width() const
{
    return item_ ? PxToTwips(owner_.View()->visualItemRect(item_).width()) : 0;
}

Twips ListItem::Height() const
{
    return item_ ? PxToTwips(owner_.View()->visualItemRect(item_).height()) : 0;
}

ListView::ListView() : Control(ControlKind::ListView)
{
    SetDefaultColors(vbWindowBackground, vbWindowText);
    auto* list = new QListWidget;
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Lets Qt take one row's size for all, which speeds up the layout of long lists.
    list->setUniformItemSizes(true);
    // itemChanged reports any change to a row, not just its check mark; UserChanged() sorts out
    // the rest.
    QObject::connect(list, &QListWidget::itemChanged, list,
                     [this](QListWidgetItem* item) { UserChanged(item); });
    QObject::connect(list, &QListWidget::itemClicked, list, [this](QListWidgetItem* item) {
        if (ListItem* li = ItemOf(item)) ItemClick.Raise(*li);
    });
    AttachWidget(list);
    // Mouse events of an item view arrive at its viewport, not at the list widget itself.
    WatchInput(list->viewport());
}

ListView::~ListView()
{
    // The widget goes later, with the control; its items must not point back at freed ListItems.
    if (View()) {
        const QSignalBlocker block(View());
        View()->clear();
    }
}

QListWidget* ListView::View() const
{
    return static_cast<QListWidget*>(Widget());
}

void ListView::SetCheckboxes(bool checkboxes)
{
    checkboxes_ = checkboxes;
    if (!View()) return;
    // Flags and check states set below would each send itemChanged.
    const QSignalBlocker block(View());
    for (const auto& li : items_) {
        if (!li->item_) continue;
        Qt::ItemFlags f = li->item_->flags();
        li->item_->setFlags(checkboxes ? f | Qt::ItemIsUserCheckable : f & ~Qt::ItemIsUserCheckable);
        if (checkboxes)
            li->item_->setCheckState(li->checked_ ? Qt::Checked : Qt::Unchecked);
        else
            li->item_->setData(Qt::CheckStateRole, QVariant());
    }
}

void ListView::SetSmallIcons(ImageList* images)
{
    // Held without ownership: the image list must stay alive while it is set here. Null takes the
    // icons off all rows.
    smallIcons_ = images;
    // The size is read only here; a later change of it in the image list needs another call.
    if (View() && images) View()->setIconSize(QSize(images->ImageWidth(), images->ImageHeight()));
    for (const auto& li : items_) li->ApplyIcon();
}

ListItem& ListView::Add(const std::string& key, const std::string& text, const Variant& smallIcon, int index)
{
    // Items with an empty key are not compared, so there may be several.
    if (!key.empty() && Position(Variant(key)) >= 0)
        throw VbError(35602, Name(), "Key is not unique in collection");
    if (index < 0 || index > Count() + 1) throw VbError(35600, Name(), "Index out of bounds");
    // With 3 items, index 0 gives place 3, the end, and index 2 gives place 1, before the former
    // second item.
    const int at = index == 0 ? Count() : index - 1;
    auto owned = std::unique_ptr<ListItem>(new ListItem(*this, key, text));
    ListItem& li = *owned;
    items_.insert(items_.begin() + at, std::move(owned));
    if (View()) {
        const QSignalBlocker block(View());
        // The row is filled before it joins the widget; insertItem() then hands its ownership to
        // the widget.
        li.item_ = new QListWidgetItem(PlainText(text));
        if (checkboxes_) {
            li.item_->setFlags(li.item_->flags() | Qt::ItemIsUserCheckable);
            li.item_->setCheckState(Qt::Unchecked);
        }
        li.item_->setForeground(ToQColor(li.foreColor_));
        View()->insertItem(at, li.item_);
    }
    try {
        if (!smallIcon.IsEmpty()) li.SetSmallIcon(smallIcon);
    } catch (...) {
        // Takes the new item out again, so a bad icon leaves the list as it was before the call.
        // Remove() counts from 1, hence at + 1.
        Remove(Variant(static_cast<int32_t>(at + 1)));
        throw;
    }
    return li;
}

int ListView::Position(const Variant& keyOrIndex) const
{
    // A text is matched against the keys only; any other value that is not empty is converted to a
    // 1-based index, and one outside 1 to Count() gives -1.
    if (keyOrIndex.IsString()) {
        const auto& key = *keyOrIndex.Get<std::string>();
        for (size_t i = 0; i < items_.size(); ++i) {
            if (items_[i]->key_ == key) return static_cast<int>(i);
        }
        return -1;
    }
    if (keyOrIndex.IsEmpty()) return -1;
    const int32_t index = CLng(keyOrIndex);
    return index >= 1 && index <= Count() ? index - 1 : -1;
}

void ListView::Remove(const Variant& keyOrIndex)
{
    const int p = Position(keyOrIndex);
    if (p < 0) throw VbError(35601, Name(), "Element not found");
    if (QListWidgetItem* item = items_[static_cast<size_t>(p)]->item_) {
        const QSignalBlocker block(View());
        // Deleting a row also takes it out of the widget. It has to happen before the erase below,
        // which frees the ListItem holding the pointer.
        delete item;
    }
    items_.erase(items_.begin() + p);
}

void ListView::Clear()
{
    if (View()) {
        const QSignalBlocker block(View());
        // Deletes the rows, so every item_ dangles until the ListItems go too; blocked signals
        // keep handlers from running in between.
        View()->clear();
    }
    items_.clear();
}

ListItem* ListView::Find(const Variant& keyOrIndex) const
{
    const int p = Position(keyOrIndex);
    return p < 0 ? nullptr : items_[static_cast<size_t>(p)].get();
}

ListItem& ListView::Item(const Variant& keyOrIndex) const
{
    ListItem* li = Find(keyOrIndex);
    if (!li) throw VbError(35601, Name(), "Element not found");
    return *li;
}

ListItem* ListView::SelectedItem() const
{
    return View() ? ItemOf(View()->currentItem()) : nullptr;
}

void ListView::Refresh()
{
    if (View()) View()->viewport()->update();
}

ListItem* ListView::ItemOf(QListWidgetItem* item) const
{
    // The widget has no current item when it is empty, and SelectedItem() then passes null.
    if (!item) return nullptr;
    for (const auto& li : items_) {
        if (li->item_ == item) return li.get();
    }
    return nullptr;
}

void ListView::UserChanged(QListWidgetItem* item)
{
    ListItem* li = ItemOf(item);
    if (!li || !checkboxes_) return;
    const bool checked = item->checkState() == Qt::Checked;
    // Lets only a real change of the mark through; a new text on a checked row ends here.
    if (checked == li->checked_) return;
    // Stored before the event, so a handler already reads the new state from the item.
    li->checked_ = checked;
    ItemCheck.Raise(*li);
}

void ListView::SetDesignProperty(const std::string& name, const Variant& value)
{
    if (name == "Checkboxes")
        SetCheckboxes(CBool(value));
    else
        Control::SetDesignProperty(name, value);
}

void ListView::ApplyColors()
{
    if (!Widget()) return;
    QPalette p = Widget()->palette();
    // Item views paint their background with Base and their rows with Text, so the colours go to
    // these two roles.
    p.setColor(QPalette::Base, ToQColor(BackColor()));
    p.setColor(QPalette::Text, ToQColor(ForeColor()));
    Widget()->setPalette(p);
}

}  // namespace platform
