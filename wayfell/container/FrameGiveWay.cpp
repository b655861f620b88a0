#include "wayfell/container/FrameGiveWay.h"

#include "wayfell/frame/IPrivateNorvaneFrame.h"
#include "wayfell/frame/IPrivateStdToolbar.h"
#include "wayfell/frame/IPrivateStdToolbarButton.h"
#include "wayfell/frame/ctlNavBrowser.h"
#include "wayfell/panes/toolbar/ctlToolbar.h"
#include "wayfell/tree/ctlNavTree.h"

namespace wayfell {

namespace {

// The frame interface is a positioned proxy: it is asked for anew before every use.
bool Shown(ctlNavBrowser& browser, const char* category)
{
    const auto frame = browser.GetFrame(category);
    return frame && frame->Visible();
}

void SetShown(ctlNavBrowser& browser, const char* category, bool shown)
{
    if (const auto frame = browser.GetFrame(category)) frame->SetVisible(shown);
}

bool Fits(const QSize& least, const QSize& room)
{
    return least.width() <= room.width() && least.height() <= room.height();
}

}  // namespace

void FrameGiveWay::NewPage()
{
    for (Pane& pane : panes_) pane.kept = false;
    unfit_.reset();
}

bool FrameGiveWay::Fit(ctlNavBrowser& browser, const Room& room, QSize least, QSize closedUp)
{
    const bool changed = FitPanes(browser, room, least, closedUp);
    KeepTreeInPlace(browser);
    return changed;
}

bool FrameGiveWay::FitPanes(ctlNavBrowser& browser, const Room& room, QSize least, QSize closedUp)
{
    NoteWhatThePersonDid(browser);
    QSize normal = room();
    for (const Pane& pane : panes_)
        if (pane.hidden) normal -= pane.gained;
    if (Fits(least, normal) || unfit_ == Tried{normal, closedUp}) return GiveBack(browser);
    const bool changed = GiveWay(browser, room, least);
    if (!Fits(closedUp, room())) {
        // Giving way does not make the page fit: it scrolls with every pane in place.
        unfit_ = Tried{normal, closedUp};
        return GiveBack(browser) || changed;
    }
    FollowNavigationButton(browser, panes_.front().hidden || panes_.front().kept);
    if (changed) SyncToolbar(browser);
    return changed;
}

// What the page no longer needs comes back (the window may have grown), the last hidden first; then the
// panes give way in their order while it does not fit.
bool FrameGiveWay::GiveWay(ctlNavBrowser& browser, const Room& room, QSize least)
{
    bool changed = false;
    for (auto it = panes_.rbegin(); it != panes_.rend(); ++it) {
        if (!it->hidden) continue;
        const QSize without = room() - it->gained;
        if (it->wide ? least.width() > without.width() : least.height() > without.height()) continue;
        Show(browser, *it);
        it->hidden = false;
        changed = true;
    }
    for (Pane& pane : panes_) {
        const QSize now = room();
        const bool tooSmall = pane.wide ? least.width() > now.width() : least.height() > now.height();
        if (tooSmall && !pane.hidden && !pane.kept) changed |= Hide(browser, pane, room);
    }
    return changed;
}

bool FrameGiveWay::GiveBack(ctlNavBrowser& browser)
{
    bool changed = false;
    for (auto it = panes_.rbegin(); it != panes_.rend(); ++it) {
        if (!it->hidden) continue;
        Show(browser, *it);
        it->hidden = false;
        changed = true;
    }
    FollowNavigationButton(browser, panes_.front().kept);
    if (changed) SyncToolbar(browser);
    KeepTreeInPlace(browser);
    return changed;
}

// The tree's lines stay where they are on the screen while the headline has given way: the room it left
// above the tree stays empty, and the next click in the tree hits the node the person saw there.
void FrameGiveWay::KeepTreeInPlace(ctlNavBrowser& browser) const
{
    const auto tree = std::dynamic_pointer_cast<ctlNavTree>(browser.NavTree());
    if (!tree) return;
    const Pane& headline = panes_[kHeadline];
    tree->SetRoomAbove(headline.hidden ? headline.gained.height() : 0);
}

// A pane that is shown again while the give-way holds it hidden was shown by the person (the toolbar):
// it stays while this page is shown, with the panes that share its frames. Hidden again by the person,
// it has given way as before (with the panes that share its frames), so that what gave way for it while
// it was shown comes back; it comes back itself with the next page that fits.
void FrameGiveWay::NoteWhatThePersonDid(ctlNavBrowser& browser)
{
    for (Pane& pane : panes_) {
        const bool shown = Shown(browser, pane.categories.front());
        if (pane.hidden && shown) {
            Show(browser, pane);
            pane.hidden = false;
            pane.kept = true;
            unfit_.reset();
        } else if (pane.kept && !shown) {
            pane.hid.assign(1, true);
            for (size_t i = 1; i < pane.categories.size(); ++i) {
                const bool alsoShown = Shown(browser, pane.categories[i]);
                if (alsoShown) SetShown(browser, pane.categories[i], false);
                pane.hid.push_back(alsoShown);
            }
            pane.hidden = true;
            pane.kept = false;
            unfit_.reset();
        }
    }
}

bool FrameGiveWay::Hide(ctlNavBrowser& browser, Pane& pane, const Room& room)
{
    if (!Shown(browser, pane.categories.front())) return false;
    const QSize before = room();
    pane.hid.clear();
    for (const char* category : pane.categories) {
        const bool shown = Shown(browser, category);
        if (shown) SetShown(browser, category, false);
        pane.hid.push_back(shown);
    }
    pane.gained = room() - before;
    pane.hidden = true;
    return true;
}

void FrameGiveWay::Show(ctlNavBrowser& browser, const Pane& pane)
{
    for (size_t i = 0; i < pane.categories.size() && i < pane.hid.size(); ++i)
        if (pane.hid[i]) SetShown(browser, pane.categories[i], true);
}

// The host may have hidden the Navigation button: it shows while the tree is away or shown again by the
// person for this page, and goes again once the tree is back.
void FrameGiveWay::FollowNavigationButton(ctlNavBrowser& browser, bool needed)
{
    const auto toolbar = platform::QueryInterface<IPrivateStdToolbar>(browser.NavToolbar());
    const auto button = toolbar ? toolbar->Buttons(stbcNavigationBtn) : nullptr;
    if (!button) return;
    if (needed && !button->Visible()) {
        button->SetVisible(true);
        navigationButtonShown_ = true;
    } else if (!needed && navigationButtonShown_ && Shown(browser, panes_.front().categories.front())) {
        // The toolbar answers for one button at a time: it is asked for anew.
        if (const auto again = toolbar->Buttons(stbcNavigationBtn)) again->SetVisible(false);
        navigationButtonShown_ = false;
    }
}

void FrameGiveWay::SyncToolbar(ctlNavBrowser& browser)
{
    if (const auto toolbar = std::dynamic_pointer_cast<ctlToolbar>(browser.NavToolbar()))
        toolbar->SyncToggleButtons();
}

}  // namespace wayfell
