#pragma once
// A tree view whose node model is the truth: nodes in collection order (Index 1 for the first node
// still present; removing a node removes its subtree and renumbers the rest), each with key, text,
// tag, image keys, expanded state, parent, children and siblings. Images come from ImageList.
#include <QRect>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/forms/Control.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace platform {

class ImageList;
class TreeView;

enum TreeRelationship : int { tvwFirst = 0, tvwLast = 1, tvwNext = 2, tvwPrevious = 3, tvwChild = 4 };

class Node {
public:
    int Index() const;
    const std::string& Key() const { return key_; }
    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    const std::string& Tag() const { return tag_; }
    void SetTag(const std::string& tag) { tag_ = tag; }
    const Variant& Image() const { return image_; }
    void SetImage(const Variant& keyOrIndex);
    const Variant& ExpandedImage() const { return expandedImage_; }
    void SetExpandedImage(const Variant& keyOrIndex);
    bool Expanded() const { return expanded_; }
    void SetExpanded(bool expanded);
    OleColor ForeColor() const { return foreColor_; }
    void SetForeColor(OleColor color);
    bool Bold() const { return bold_; }
    void SetBold(bool bold);

    Node* Parent() const { return parent_; }
    Node* Child() const { return children_.empty() ? nullptr : children_.front(); }
    Node* Next() const;
    Node* Previous() const;
    int Children() const { return static_cast<int>(children_.size()); }
    const std::vector<Node*>& ChildNodes() const { return children_; }
    void EnsureVisible();
    // The state picture shown before the node: 0 none; 1 marks a node that opens (a custom expand
    // button); other numbers are kept and show nothing.
    int StateImage() const { return stateImage_; }
    void SetStateImage(int index);

private:
    friend class TreeView;
    Node(TreeView& owner, std::string key, std::string text)
        : owner_(owner), key_(std::move(key)), text_(std::move(text))
    {
    }
    const std::vector<Node*>& Siblings() const;
    // Where the node stands among its siblings; the remembered place is checked, and the places of all
    // siblings are taken anew when an insertion or removal has moved the node.
    size_t Position() const;
    void ApplyIcon();

    TreeView& owner_;
    QTreeWidgetItem* item_ = nullptr;
    int32_t handle_ = 0;
    int stateImage_ = 0;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    mutable size_t position_ = 0;
    std::string key_;
    std::string text_;
    std::string tag_;
    Variant image_;
    Variant expandedImage_;
    OleColor foreColor_ = vbWindowText;
    bool expanded_ = false;
    bool bold_ = false;
};

class TreeView : public Control {
public:
    TreeView();
    ~TreeView() override;

    // VB's Nodes.Add: without `relative` a last top-level node. Raises VbError 35602 for a key already
    // used, 35601 for a relative that is not in this tree.
    Node& Add(Node* relative, int relationship, const std::string& key, const std::string& text,
              const Variant& image = Variant(), const Variant& expandedImage = Variant());
    Node& Add(const std::string& key, const std::string& text) { return Add(nullptr, tvwLast, key, text); }
    void Remove(Node& node);
    void Clear();
    int Count() const { return static_cast<int>(nodes_.size()); }
    Node& Item(const Variant& keyOrIndex) const;  // VbError 35601 when missing
    Node* Find(const Variant& keyOrIndex) const;
    // Nodes in collection order.
    std::vector<Node*> Nodes() const;
    std::vector<Node*> Roots() const { return roots_; }

    Node* SelectedItem() const { return selected_; }
    void SetSelectedItem(Node* node);

    ImageList* GetImageList() const { return images_; }
    void SetImageList(ImageList* images);

    // 0 text only; 1 picture and text; 2 plus/minus and text; 3 plus/minus, picture and text; 4-7 the
    // same with tree lines.
    int Style() const { return style_; }
    void SetStyle(int style);
    bool HasPictures() const { return style_ % 2 == 1; }
    bool HasButtons() const { return (style_ & 2) != 0; }
    bool HasLines() const { return style_ >= 4; }
    // 0 tree lines: top-level nodes carry no lines nor plus/minus; 1 root lines: they do.
    int LineStyle() const { return lineStyle_; }
    void SetLineStyle(int lineStyle);
    int Appearance() const { return appearance_; }  // 0 flat, 1 3D
    void SetAppearance(int appearance);

    void SetDesignProperty(const std::string& name, const Variant& value) override;

    // The item handle of a node (never 0, never given to another node) and the node of a handle;
    // nullptr for 0 or the handle of a node that is gone.
    intptr_t ItemHandle(const Node& node) const { return node.handle_; }
    Node* NodeFromHandle(intptr_t handle) const;
    Node* NodeOf(QTreeWidgetItem* item) const;
    // The control's own answer to a tree-view message sent to its drawing area: TVM_GETNEXTITEM,
    // TVM_GETITEMRECT, TVM_SETITEMA (state pictures) and TVM_INSERTITEMA, which it sends itself
    // after each insertion with the new item's handle. 0 for any other message.
    intptr_t WindowMessage(int32_t message, intptr_t wParam, intptr_t lParam);

    // The node under a point of the control (twips from its upper left corner), or nullptr.
    Node* HitTest(Twips x, Twips y) const;
    // Where the node's text, or its whole line, is drawn, in pixels of the tree's drawing area; empty
    // while it is hidden under a collapsed parent.
    QRect ItemTextRect(const Node& node) const;
    QRect ItemLineRect(const Node& node) const;

    // Scroll position of the drawing area in pixels.
    int ScrollX() const;
    int ScrollY() const;
    void SetScroll(int x, int y);

    // The window the nodes are drawn on (the tree's drawing area).
    QWidget* PaintArea() const;

    // Tool tips that show the whole text of a node whose text does not fit the drawing area.
    bool ClippedTextTips() const { return clippedTextTips_; }
    void SetClippedTextTips(bool on);
    // The tool tip shown at a point of the drawing area (pixels); empty where none shows.
    std::string ToolTipAt(const QPoint& point) const;

    Event<Node&> NodeClick;
    Event<Node&> Expand;
    Event<Node&> Collapse;
    Event<> Scrolled;

protected:
    void ApplyColors() override;

private:
    friend class Node;
    QTreeWidget* View() const;
    Node* NextItem(int32_t relation, const Node* node) const;
    bool ItemRect(intptr_t lParam, bool textOnly) const;
    bool SetItem(intptr_t lParam);
    void Detach(Node& node);
    void Collect(Node& node, std::vector<Node*>& out) const;

    std::vector<std::unique_ptr<Node>> nodes_;  // collection order
    std::unordered_map<std::string, Node*> byKey_;
    std::unordered_map<intptr_t, Node*> byHandle_;
    int32_t lastHandle_ = 0;
    std::vector<Node*> roots_;
    Node* selected_ = nullptr;
    ImageList* images_ = nullptr;
    int style_ = 7;
    int lineStyle_ = 0;
    int appearance_ = 1;
    bool clippedTextTips_ = false;
    std::unique_ptr<QObject> tipFilter_;
};

}  // namespace platform
