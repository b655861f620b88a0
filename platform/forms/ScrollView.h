#pragma once
// A view whose content scrolls when it needs more room than the view has. The content is at least the
// viewport's size and grows to hold its visible children (and the minimum size, when set); without
// scrolling it is the viewport's size and what lies beyond is cut.
#include <QScrollArea>
#include <functional>

namespace platform {

class ScrollView : public QScrollArea {
public:
    explicit ScrollView(QWidget* parent = nullptr);

    QWidget* Content() const { return widget(); }
    void SetScrollable(bool scrollable);
    bool Scrollable() const { return scrollable_; }
    void SetMinimumContentSize(const QSize& size);
    // Sizes the content anew; called by itself when the viewport or a child of the content changes.
    void FitContent();
    // The room the content's visible children take, from the content's origin.
    QSize ChildrenExtent() const;
    // The viewport's size when the content needs `extent`: the view's size less the scroll bars that
    // this needs.
    QSize RoomFor(const QSize& extent) const;

    // Runs when the viewport got a new size, before the content is fitted (a host resizes what it shows).
    std::function<void(const QSize&)> onViewportResized;

protected:
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool scrollable_ = true;
    bool fitting_ = false;
    QSize minimum_;
};

}  // namespace platform
