#pragma once
// The panes around the navigation container that give way to a page laid out as a window of its own
// when its least size does not fit the container's frame: the tree's column where it is too narrow, the
// headline and then the info line where it is too short. They come back once a page fits the frame as it
// is with them. Only what it hid itself comes back; a pane that the person shows again while the page is
// shown stays. While the tree is away, the toolbar's Navigation button is shown, so that it can be
// brought back.
#include <QSize>
#include <functional>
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
    // Lets panes give way so that `least` (pixels) fits, or brings them back when it fits without them.
    // True when a frame changed.
    bool Fit(ctlNavBrowser& browser, const Room& room, QSize least);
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

    void NoteWhatThePersonDid(ctlNavBrowser& browser);
    bool Hide(ctlNavBrowser& browser, Pane& pane, const Room& room);
    static void Show(ctlNavBrowser& browser, const Pane& pane);
    void FollowNavigationButton(ctlNavBrowser& browser, bool treeAway);
    static void SyncToolbar(ctlNavBrowser& browser);

    // The tree's column (the status window shares it), the headline, the info line.
    std::vector<Pane> panes_{Pane({"NavTree", "StatusWindow"}, true), Pane({"HeadLine"}, false),
                             Pane({"Info"}, false)};
    bool navigationButtonShown_ = false;
};

}  // namespace wayfell
