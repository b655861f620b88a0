/*
 * Keeps a tree of nodes and mirrors it into a Qt tree widget. The tree owns the nodes in
 * collection order; the parent and child links, the key and handle maps and the selection are
 * plain pointers that Add, Remove and Clear keep in step. Each item carries its node's handle,
 * which is how clicks, hit tests and window messages get back to the node. Setters write the node
 * first and then its item; what the user does arrives as widget signals, which update the node and
 * then raise the events.
 */
#include "platform/forms/TreeView.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QScrollBar>
#include <QToolTip>
#include <QTreeWidget>
#include <algorithm>
#include <unordered_set>

#include "platform/core/VbConv.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/TreeViewWidget.h"
#include "platform/forms/WindowMessage.h"

namespace platform {

// A linear search, so asking every node of a large tree for its index takes quadratic time.
int Node::Index() const
{
    for (size_t i = 0; i < owner_.nodes_.size(); ++i) {
        if (owner_.nodes_[i].get() == this) return static_cast<int>(i) + 1;
    }
    return 0;
}

const std::vector<Node*>& Node::Siblings() const
{
    return parent_ ? parent_->children_ : owner_.roots_;
}

size_t Node::Position() const
{
    const auto& s = Siblings();
    // The bound is tested before the read, because after removals the remembered place can lie
    // past the end. With siblings A, B, C remembered as 0, 1, 2, removing A leaves B at 0 with a
    // remembered 1; slot 1 now holds C, so the check fails and all are renumbered.
    if (position_ < s.size() && s[position_] == this) return position_;
    // An insertion or removal has moved it and likely its neighbours: all of them are placed anew.
    for (size_t i = 0; i < s.size(); ++i) s[i]->position_ = i;
    return position_;
}

Node* Node::Next() const
{
    const auto& s = Siblings();
    const size_t at = Position();
    return at + 1 < s.size() ? s[at + 1] : nullptr;
}

Node* Node::Previous() const
{
    const auto& s = Siblings();
    const size_t at = Position();
    return at < s.size() && at > 0 ? s[at - 1] : nullptr;
}

void Node::SetText(const std::string& text)
{
    text_ = text;
    if (item_) item_->setText(0, PlainText(text));
}

void Node::SetImage(const Variant& keyOrIndex)
{
    // The lookup's result is unused; it runs before the assignment, so if it throws, the node
    // keeps its old picture. Without an image list any key is stored unchecked.
    if (!keyOrIndex.IsEmpty() && owner_.images_) owner_.images_->Item(keyOrIndex);
    image_ = keyOrIndex;
    ApplyIcon();
}

void Node::SetExpandedImage(const Variant& keyOrIndex)
{
    if (!keyOrIndex.IsEmpty() && owner_.images_) owner_.images_->Item(keyOrIndex);
    expandedImage_ = keyOrIndex;
    ApplyIcon();
}

void Node::ApplyIcon()
{
    if (!item_) return;
    // The expanded picture wins only while the node is open and has one; otherwise the normal
    // picture serves both states. An even style, a missing list or a key that finds nothing clears
    // the icon.
    const Variant& key = expanded_ && !expandedImage_.IsEmpty() ? expandedImage_ : image_;
    const bool pictures = owner_.HasPictures();
    const ListImage* image =
        pictures && owner_.images_ && !key.IsEmpty() ? owner_.images_->Find(key) : nullptr;
    item_->setIcon(0, image ? QIcon(image->Picture) : QIcon());
}

void Node::SetExpanded(bool expanded)
{
    expanded_ = expanded;
    if (item_) {
        // Blocked so that opening a node from code does not come back through the itemExpanded
        // handler and raise Expand; that is also why ApplyIcon is called here directly.
        const QSignalBlocker block(owner_.View());
        item_->setExpanded(expanded);
    }
    ApplyIcon();
}

void Node::SetStateImage(int index)
{
    if (index == stateImage_) return;
    stateImage_ = index;
    if (item_) owner_.View()->viewport()->update();
}

void Node::SetForeColor(OleColor color)
{
    if (color == foreColor_) return;  // a large tree recolours most nodes to the colour they have
    foreColor_ = color;
    if (item_) item_->setForeground(0, ToQColor(color));
}

void Node::SetBold(bool bold)
{
    bold_ = bold;
    if (!item_) return;
    QFont f = item_->font(0);
    f.setBold(bold);
    item_->setFont(0, f);
}

void Node::EnsureVisible()
{
    // Opens each ancestor up to the root; SetExpanded blocks the signals, so no Expand events are
    // raised.
    for (Node* p = parent_; p; p = p->parent_) p->SetExpanded(true);
    if (item_) owner_.View()->scrollToItem(item_);
}

namespace {

// Answers the tool-tip requests of the drawing area with the text the tree gives for the point.
class TipFilter : public QObject {
public:
    explicit TipFilter(const TreeView& tree) : tree_(tree) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip) return false;
        const auto* help = static_cast<QHelpEvent*>(event);
        const std::string tip = tree_.ToolTipAt(help->pos());
        if (tip.empty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), QString::fromStdString(tip),
                               static_cast<QWidget*>(watched));
        return true;
    }

private:
    const TreeView& tree_;
};

}  // namespace

TreeView::TreeView() : Control(ControlKind::TreeView)
{
    SetDefaultColors(vbWindowBackground, vbWindowText);
    auto* tree = new TreeViewWidget(*this);
    QObject::connect(tree, &QTreeWidget::itemClicked, tree, [this](QTreeWidgetItem* item) {
        Node* n = NodeOf(item);
        if (!n) return;
        selected_ = n;
        NodeClick.Raise(*n);
    });
    QObject::connect(tree, &QTreeWidget::itemExpanded, tree, [this](QTreeWidgetItem* item) {
        if (Node* n = NodeOf(item)) {
            // The widget has already opened the item; the node and its icon follow before the
            // event, so handlers see the new state.
            n->expanded_ = true;
            n->ApplyIcon();
            Expand.Raise(*n);
        }
    });
    QObject::connect(tree, &QTreeWidget::itemCollapsed, tree, [this](QTreeWidgetItem* item) {
        if (Node* n = NodeOf(item)) {
            n->expanded_ = false;
            n->ApplyIcon();
            Collapse.Raise(*n);
        }
    });
    QObject::connect(tree, &QTreeWidget::currentItemChanged, tree, [this](QTreeWidgetItem* item) {
        if (Node* n = NodeOf(item)) selected_ = n;
    });
    for (QScrollBar* bar : {tree->horizontalScrollBar(), tree->verticalScrollBar()})
        QObject::connect(bar, &QScrollBar::valueChanged, tree, [this] { Scrolled.Raise(); });
    AttachWidget(tree);
    WatchInput(tree->viewport());
    SetStyle(style_);
}

TreeView::~TreeView()
{
    // The items go while the node maps still exist. The signal handlers capture this object, so
    // they are kept silent during the clearing.
    if (View()) {
        const QSignalBlocker block(View());
        View()->clear();
    }
}

QTreeWidget* TreeView::View() const
{
    return static_cast<QTreeWidget*>(Widget());
}

Node& TreeView::Add(Node* relative, int relationship, const std::string& key, const std::string& text,
                    const Variant& image, const Variant& expandedImage)
{
    // The checks run before anything is changed, so a refused Add leaves the tree as it was.
    if (!key.empty() && byKey_.contains(key)) throw VbError(35602, Name(), "Key is not unique in collection");
    if (relative && &relative->owner_ != this) throw VbError(35601, Name(), "Element not found");
    if (!image.IsEmpty() && images_) images_->Item(image);

    Node* parent = nullptr;
    std::vector<Node*>* siblings = &roots_;
    size_t at = roots_.size();
    if (relative) {
        if (relationship == tvwChild) {
            parent = relative;
            siblings = &relative->children_;
            at = siblings->size();
        } else {
            parent = relative->parent_;
            siblings = parent ? &parent->children_ : &roots_;
            // Read before the insertion. With siblings A, B, C and B as the relative, pos is 1:
            // tvwNext inserts at 2, tvwPrevious at 1, which pushes B to 2. A value not listed here
            // appends, as tvwLast does.
            const size_t pos = relative->Position();
            if (relationship == tvwFirst)
                at = 0;
            else if (relationship == tvwNext)
                at = pos + 1;
            else if (relationship == tvwPrevious)
                at = pos;
            else
                at = siblings->size();
        }
    }
    auto owned = std::unique_ptr<Node>(new Node(*this, key, text));
    Node& n = *owned;
    n.parent_ = parent;
    n.image_ = image;
    n.expandedImage_ = expandedImage;
    // Goes to the end of the collection wherever it lands among its siblings, so Index follows the
    // order of adding, not the order on screen.
    nodes_.push_back(std::move(owned));
    if (!key.empty()) byKey_.emplace(key, &n);
    siblings->insert(siblings->begin() + static_cast<std::ptrdiff_t>(at), &n);
    n.position_ = at;
    // Incremented first, so handles start at 1 and 0 stays free to mean no node. Clear does not
    // reset the counter, so handles from before it are not handed out again.
    n.handle_ = ++lastHandle_;
    byHandle_.emplace(n.handle_, &n);
    if (View()) {
        const QSignalBlocker block(View());
        n.item_ = new QTreeWidgetItem(QStringList(PlainText(text)));
        n.item_->setForeground(0, ToQColor(n.foreColor_));
        n.item_->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<qlonglong>(n.handle_)));
        if (parent)
            parent->item_->insertChild(static_cast<int>(at), n.item_);
        else
            View()->insertTopLevelItem(static_cast<int>(at), n.item_);
        n.ApplyIcon();
        // The window's clients see the insertion as the control's message, after the item is in place.
        WindowMessageEvent inserted(TVM_INSERTITEMA, 0, n.handle_);
        // sendEvent delivers at once, so receivers run before Add returns and can already look up
        // the node by key or handle.
        QCoreApplication::sendEvent(View()->viewport(), &inserted);
    }
    return n;
}

void TreeView::Collect(Node& node, std::vector<Node*>& out) const
{
    out.push_back(&node);
    for (Node* c : node.children_) Collect(*c, out);
}

void TreeView::Remove(Node& node)
{
    if (&node.owner_ != this) throw VbError(35601, Name(), "Element not found");
    // The subtree is listed while its links are intact. The nodes themselves are destroyed last,
    // because the loop below still reads their keys and handles; the caller's reference is dead
    // afterwards.
    std::vector<Node*> doomed;
    Collect(node, doomed);
    auto& siblings = node.parent_ ? node.parent_->children_ : roots_;
    std::erase(siblings, &node);
    if (node.item_) {
        // Qt may pick another current item during the deletion; unblocked, that would reach the
        // handler that writes selected_.
        const QSignalBlocker block(View());
        delete node.item_;  // deletes the children's items too
    }
    const std::unordered_set<const Node*> gone(doomed.begin(), doomed.end());
    for (Node* d : doomed) {
        if (selected_ == d) selected_ = nullptr;
        if (!d->key_.empty()) byKey_.erase(d->key_);
        byHandle_.erase(d->handle_);
    }
    std::erase_if(nodes_, [&gone](const std::unique_ptr<Node>& p) { return gone.contains(p.get()); });
}

void TreeView::Clear()
{
    if (View()) {
        const QSignalBlocker block(View());
        View()->clear();
    }
    roots_.clear();
    selected_ = nullptr;
    byKey_.clear();
    byHandle_.clear();
    // The owners go last: the containers emptied above hold plain pointers to these nodes.
    nodes_.clear();
}

Node* TreeView::Find(const Variant& keyOrIndex) const
{
    // A string is a key, even one made of digits: "3" does not mean the third node. Other values
    // are converted to a 1-based index, so 1 reads nodes_[0], while 0 or Count() + 1 gives
    // nullptr.
    if (keyOrIndex.IsString()) {
        const auto found = byKey_.find(*keyOrIndex.Get<std::string>());
        return found == byKey_.end() ? nullptr : found->second;
    }
    if (keyOrIndex.IsEmpty()) return nullptr;
    const int32_t index = CLng(keyOrIndex);
    return index >= 1 && index <= Count() ? nodes_[static_cast<size_t>(index - 1)].get() : nullptr;
}

Node& TreeView::Item(const Variant& keyOrIndex) const
{
    Node* n = Find(keyOrIndex);
    if (!n) throw VbError(35601, Name(), "Element not found");
    return *n;
}

std::vector<Node*> TreeView::Nodes() const
{
    std::vector<Node*> out;
    out.reserve(nodes_.size());
    for (const auto& n : nodes_) out.push_back(n.get());
    return out;
}

void TreeView::SetSelectedItem(Node* node)
{
    selected_ = node;
    if (!View()) return;
    const QSignalBlocker block(View());
    View()->setCurrentItem(node ? node->item_ : nullptr);
}

void TreeView::SetImageList(ImageList* images)
{
    images_ = images;
    if (View() && images) View()->setIconSize(QSize(images->ImageWidth(), images->ImageHeight()));
    for (const auto& n : nodes_) n->ApplyIcon();
}

void TreeView::SetStyle(int style)
{
    style_ = style;
    if (View()) {
        // Top-level nodes get a column of their own only for root lines with lines or plus/minus to draw.
        View()->setRootIsDecorated(lineStyle_ == 1 && (HasLines() || HasButtons()));
        View()->viewport()->update();
    }
    // Pictures depend on the style being odd: going from 7 to 6 clears the icons, going back
    // restores them.
    for (const auto& n : nodes_) n->ApplyIcon();
}

void TreeView::SetLineStyle(int lineStyle)
{
    lineStyle_ = lineStyle;
    SetStyle(style_);
}

void TreeView::SetAppearance(int appearance)
{
    appearance_ = appearance;
    if (View()) View()->setFrameShape(appearance == 0 ? QFrame::Box : QFrame::StyledPanel);
}

void TreeView::SetDesignProperty(const std::string& name, const Variant& value)
{
    if (name == "Style")
        SetStyle(CLng(value));
    else if (name == "LineStyle")
        SetLineStyle(CLng(value));
    else if (name == "Appearance")
        SetAppearance(CLng(value));
    else
        Control::SetDesignProperty(name, value);
}

Node* TreeView::HitTest(Twips x, Twips y) const
{
    if (!View()) return nullptr;
    // The given point counts from the control's corner, itemAt from the viewport's; mapFrom takes
    // off the offset between them.
    const QPoint inView = View()->viewport()->mapFrom(View(), QPoint(TwipsToPx(x), TwipsToPx(y)));
    return NodeOf(View()->itemAt(inView));
}

void TreeView::SetClippedTextTips(bool on)
{
    clippedTextTips_ = on;
    if (!View()) return;
    if (on && !tipFilter_) {
        tipFilter_ = std::make_unique<TipFilter>(*this);
        View()->viewport()->installEventFilter(tipFilter_.get());
    } else if (!on && tipFilter_) {
        View()->viewport()->removeEventFilter(tipFilter_.get());
        tipFilter_.reset();
    }
}

std::string TreeView::ToolTipAt(const QPoint& point) const
{
    if (!clippedTextTips_ || !View()) return {};
    const Node* node = NodeOf(View()->itemAt(point));
    if (!node) return {};
    const QRect text = ItemTextRect(*node);
    const QRect area = View()->viewport()->rect();
    // A tip shows when either side is cut off. In an area from 0 to 199, text from 40 to 219 gets
    // one; text from 40 to 199 does not.
    if (text.left() >= area.left() && text.right() <= area.right()) return {};
    return node->Text();
}

QRect TreeView::ItemTextRect(const Node& node) const
{
    if (!View() || !node.item_) return {};
    // One collapsed ancestor at any height hides the node; its own expanded state does not matter.
    for (const Node* p = node.parent_; p; p = p->parent_) {
        if (!p->expanded_) return {};
    }
    const QRect row = View()->visualItemRect(node.item_);
    // The text follows the icon, if there is one. With row.left() 40, a 16 pixel icon and 50
    // pixels of text, the rectangle starts at 60 and is 54 wide.
    const int iconWidth = node.item_->icon(0).isNull() ? 0 : View()->iconSize().width() + 4;
    const int textWidth = View()->fontMetrics().horizontalAdvance(node.item_->text(0));
    return {row.left() + iconWidth, row.top(), textWidth + 4, row.height()};
}

QRect TreeView::ItemLineRect(const Node& node) const
{
    const QRect text = ItemTextRect(node);
    return text.isEmpty() ? QRect() : QRect(0, text.top(), View()->viewport()->width(), text.height());
}

int TreeView::ScrollX() const
{
    return View() ? View()->horizontalScrollBar()->value() : 0;
}

int TreeView::ScrollY() const
{
    return View() ? View()->verticalScrollBar()->value() : 0;
}

void TreeView::SetScroll(int x, int y)
{
    if (!View()) return;
    // Each bar limits the value to its range and signals only a real change, so Scrolled can be
    // raised twice, once or not at all.
    View()->horizontalScrollBar()->setValue(x);
    View()->verticalScrollBar()->setValue(y);
}

QWidget* TreeView::PaintArea() const
{
    return View() ? View()->viewport() : nullptr;
}

Node* TreeView::NodeOf(QTreeWidgetItem* item) const
{
    return item ? NodeFromHandle(static_cast<intptr_t>(item->data(0, Qt::UserRole).toLongLong())) : nullptr;
}

Node* TreeView::NodeFromHandle(intptr_t handle) const
{
    const auto found = byHandle_.find(handle);
    return found == byHandle_.end() ? nullptr : found->second;
}

intptr_t TreeView::WindowMessage(int32_t message, intptr_t wParam, intptr_t lParam)
{
    switch (message) {
        case TVM_GETNEXTITEM: {
            // wParam is the relation, lParam the handle to start from; an unknown handle becomes
            // nullptr and, except for the root query, answers 0.
            const Node* next = NextItem(static_cast<int32_t>(wParam), NodeFromHandle(lParam));
            return next ? next->handle_ : 0;
        }
        case TVM_GETITEMRECT:
            return ItemRect(lParam, wParam != 0) ? 1 : 0;
        case TVM_SETITEMA:
            return SetItem(lParam) ? 1 : 0;
        case TVM_INSERTITEMA:
            return lParam;
        default:
            return 0;
    }
}

Node* TreeView::NextItem(int32_t relation, const Node* node) const
{
    if (relation == TVGN_ROOT) return roots_.empty() ? nullptr : roots_.front();
    if (!node) return nullptr;
    switch (relation) {
        case TVGN_NEXT:
            return node->Next();
        case TVGN_PREVIOUS:
            return node->Previous();
        case TVGN_PARENT:
            return node->Parent();
        case TVGN_CHILD:
            return node->Child();
        default:
            return nullptr;
    }
}

// TVM_GETITEMRECT: the item handle comes in the rectangle's first field, the rectangle goes back in it.
bool TreeView::ItemRect(intptr_t lParam, bool textOnly) const
{
    auto* rect = reinterpret_cast<RECT*>(lParam);
    if (!rect) return false;
    // Read before the rectangle is written over the same memory. Handles are 32 bits wide, so they
    // fit the field.
    const Node* node = NodeFromHandle(rect->left);
    const QRect r = node ? (textOnly ? ItemTextRect(*node) : ItemLineRect(*node)) : QRect();
    // A failed request leaves the caller's rectangle untouched. On success the edges become
    // exclusive: a QRect with left 20 and width 50 has right() 69, so 70 is stored.
    if (r.isEmpty()) return false;
    *rect = {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    return true;
}

// TVM_SETITEMA: only the state picture of an item is taken; a record asking for more is refused.
bool TreeView::SetItem(intptr_t lParam)
{
    const auto* item = reinterpret_cast<const TVITEM*>(lParam);
    if (!item || (item->mask & ~(TVIF_STATE | TVIF_HANDLE)) != 0) return false;
    Node* node = NodeFromHandle(item->hItem);
    if (!node) return false;
    // A record without state bits still succeeds but changes nothing. The picture number sits in
    // bits 12 to 15, so a state of 0x1000 gives 1.
    if ((item->mask & TVIF_STATE) != 0 && (item->stateMask & TVIS_STATEIMAGEMASK) != 0)
        node->SetStateImage(static_cast<int>((item->state & TVIS_STATEIMAGEMASK) >> 12));
    return true;
}

void TreeView::ApplyColors()
{
    if (!Widget()) return;
    QPalette p = Widget()->palette();
    p.setColor(QPalette::Base, ToQColor(BackColor()));
    p.setColor(QPalette::Text, ToQColor(ForeColor()));
    Widget()->setPalette(p);
}

}  // namespace platform
