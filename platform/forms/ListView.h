#pragma once
// A list view in small-icon list form with optional check boxes: items with a key, text, checked
// state, small icon (key or index of the SmallIcons image list), tool tip, text colour and tag.
// Items are 1-based. Setting Checked by code raises nothing; the user's ticks raise ItemCheck.
// Without Checkboxes an item keeps its Checked state but shows no check indicator.
#include <memory>
#include <vector>

#include "platform/forms/Control.h"

class QListWidget;
class QListWidgetItem;

namespace platform {

class ImageList;
class ListView;

class ListItem {
public:
    int Index() const;
    const std::string& Key() const { return key_; }
    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    const Variant& SmallIcon() const { return smallIcon_; }
    void SetSmallIcon(const Variant& keyOrIndex);  // Empty: no icon
    const std::string& ToolTipText() const { return toolTipText_; }
    void SetToolTipText(const std::string& text);
    OleColor ForeColor() const { return foreColor_; }
    void SetForeColor(OleColor color);
    const std::string& Tag() const { return tag_; }
    void SetTag(const std::string& tag) { tag_ = tag; }
    bool Selected() const;
    void SetSelected(bool selected);
    // The item's place in the list's client area, in twips (0 while the list is not laid out).
    Twips Left() const;
    Twips Top() const;
    Twips Width() const;
    Twips Height() const;

private:
    friend class ListView;
    ListItem(ListView& owner, std::string key, std::string text);
    void ApplyIcon();

    ListView& owner_;
    QListWidgetItem* item_ = nullptr;
    std::string key_;
    std::string text_;
    std::string toolTipText_;
    std::string tag_;
    Variant smallIcon_;
    OleColor foreColor_ = vbWindowText;
    bool checked_ = false;
};

class ListView : public Control {
public:
    ListView();
    ~ListView() override;

    bool Checkboxes() const { return checkboxes_; }
    void SetCheckboxes(bool checkboxes);
    ImageList* SmallIcons() const { return smallIcons_; }
    void SetSmallIcons(ImageList* images);

    // Adds an item at 1-based `index` (0: at the end). Raises VbError 35602 for a key already used.
    ListItem& Add(const std::string& key, const std::string& text, const Variant& smallIcon = Variant(),
                  int index = 0);
    void Remove(const Variant& keyOrIndex);
    void Clear();
    int Count() const { return static_cast<int>(items_.size()); }
    ListItem& Item(const Variant& keyOrIndex) const;  // VbError 35601 when missing
    ListItem* Find(const Variant& keyOrIndex) const;
    ListItem* SelectedItem() const;
    void Refresh();

    void SetDesignProperty(const std::string& name, const Variant& value) override;

    Event<ListItem&> ItemCheck;
    Event<ListItem&> ItemClick;

protected:
    void ApplyColors() override;

private:
    friend class ListItem;
    QListWidget* View() const;
    int Position(const Variant& keyOrIndex) const;
    ListItem* ItemOf(QListWidgetItem* item) const;
    void UserChanged(QListWidgetItem* item);

    std::vector<std::unique_ptr<ListItem>> items_;
    ImageList* smallIcons_ = nullptr;
    bool checkboxes_ = false;
};

}  // namespace platform
