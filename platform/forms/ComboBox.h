#pragma once
// A combo box: Style 0 (drop-down with an editable text) or 2 (drop-down list). Items are zero-based;
// ListIndex -1 selects none. Click is raised when the selection changes (user or code), Change when
// the user edits the text, DropDown before the list opens.
#include <vector>

#include "platform/forms/Control.h"

namespace platform {

enum ComboBoxStyle : int { vbComboDropdown = 0, vbComboSimple = 1, vbComboDropdownList = 2 };

class ComboBox : public Control {
public:
    ComboBox();

    int Style() const { return style_; }
    void SetStyle(int style);

    // Inserts at `index` (-1: at the end); raises VbError 5 for an index beyond the end.
    void AddItem(const std::string& item, int index = -1);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const { return static_cast<int>(items_.size()); }
    const std::string& List(int index) const;
    void SetList(int index, const std::string& item);
    int32_t ItemData(int index) const;
    void SetItemData(int index, int32_t data);

    int ListIndex() const { return listIndex_; }
    void SetListIndex(int index);  // -1..ListCount-1, else VbError 380

    // The selected item (drop-down list) or the edit text.
    std::string Text() const;
    void SetText(const std::string& text);

    void SetDesignProperty(const std::string& name, const Variant& value) override;

    Event<> Change;
    Event<> DropDown;

protected:
    void ApplyColors() override;

private:
    struct Item {
        std::string text;
        int32_t data = 0;
    };
    void CheckIndex(int index) const;
    void UserSelected(int index);
    void ShowSelection();

    std::vector<Item> items_;
    std::string editText_;
    int listIndex_ = -1;
    int style_ = vbComboDropdown;
    bool updating_ = false;
};

}  // namespace platform
