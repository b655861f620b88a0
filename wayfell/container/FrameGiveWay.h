#pragma once
// The panes around the navigation container that give way to a page laid out as a window of its own
// when its least size does not fit the container's frame: the tree's column where it is too narrow, the
// headline and then the info line where it is too short. They give way only where the page then fits
// whole; a page too large for that scrolls with every pane in place. They come back once a page fits the
// frame as it is with them. The headline's room stays empty above the tree, whose lines keep their place.
// Only what it hid itself comes back; a pane that the person shows again while the page is shown stays. While
// the tree is away or shown again by the person, the toolbar's Navigation button is shown, so that it can be
// brought back or hidden again.
#include <QSize>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace wayfell {

class ctlNavBrowser;

class FrameGiveWay {
public:
    // The room of the container's frame in pixels, as it is now.
    using Room = std::function<QSize()>;

    // A new page is shown: what the person brought back before counts no more.
    void NewPage();
    // Lets panes give way so that `least` (pixels) fits, or brings them back when it fits without them;
    // none gives way where the page would not fit even down to `closedUp` (pixels), the least size it can
    // be laid out to. True when a frame changed.
    bool Fit(ctlNavBrowser& browser, const Room& room, QSize least, QSize closedUp);
    // Brings back what it hid. True when a frame changed.
    bool GiveBack(ctlNavBrowser& browser);

private:
    struct Pane {
        Pane(std::vector<const char*> shownTogether, bool givesWidth)
            : categories(std::move(shownTogether)), wide(givesWidth)
        {
        }
        std::vector<const char*> categories;  // shown and hidden together, in this order
        bool wide;                            // gives width; else height
        std::vector<bool> hid;                // which of the categories it hid
        bool hidden = false;                  // hidden by the give-way
        bool kept = false;                    // shown again by the person while this page is shown
        QSize gained;
    };

    bool FitPanes(ctlNavBrowser& browser, const Room& room, QSize least, QSize closedUp);
    void NoteWhatThePersonDid(ctlNavBrowser& browser);
    bool GiveWay(ctlNavBrowser& browser, const Room& room, QSize least);
    bool Hide(ctlNavBrowser& browser, Pane& pane, const Room& room);
    static void Show(ctlNavBrowser& browser, const Pane& pane);
    void FollowNavigationButton(ctlNavBrowser& browser, bool needed);
    static void SyncToolbar(ctlNavBrowser& browser);
    void KeepTreeInPlace(ctlNavBrowser& browser) const;

    // The tree's column (the status window shares it), the headline, the info line.
    std::vector<Pane> panes_{Pane({"NavTree", "StatusWindow"}, true), Pane({"HeadLine"}, false),
                             Pane({"Info"}, false)};
    static constexpr size_t kHeadline = 1;
    bool navigationButtonShown_ = false;
    // The room with every pane in place and the size for which giving way was found not to help.
    struct Tried {
        QSize room, closedUp;
        bool operator==(const Tried&) const = default;
    };
    std::optional<Tried> unfit_;
};

}  // namespace wayfell
