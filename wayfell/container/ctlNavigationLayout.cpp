// The container's size and its pages' sizes in its frame.
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/core/FlagGuard.h"
#include "platform/core/Services.h"
#include "platform/forms/OleColor.h"
#include "platform/forms/ScrollView.h"
#include "platform/html/HtmlBrowser.h"
#include "platform/html/HtmlDocument.h"
#include "platform/html/HtmlElement.h"
#include "platform/html/HtmlWindow.h"
#include "wayfell/container/ctlNavigation.h"
#include "wayfell/frame/IPrivateGUIPageRoom.h"
#include "wayfell/frame/IPrivateGUIWholeFrame.h"
#include "wayfell/frame/IPrivateNorvaneFrame.h"
#include "wayfell/frame/ctlNavBrowser.h"
#include "wayfell/tree/ctlNavTree.h"

namespace wayfell {

using platform::Control;
using platform::Twips;

namespace {

Twips NonNegative(Twips x)
{
    return x < 0 ? 0 : x;
}

// At least one pixel.
Twips AtLeastOnePixel(Twips x)
{
    return x <= 0 ? static_cast<Twips>(platform::TwipsPerPixel) : x;
}

int MarginOf(const platform::HtmlElement& frame, const char* name)
{
    try {
        return std::max(0, std::stoi(frame.GetAttribute(name)));
    } catch (const std::exception&) {
        return 0;
    }
}

platform::ScrollView* ViewAround(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* view = dynamic_cast<platform::ScrollView*>(w)) return view;
    return nullptr;
}

// How far a page may be laid out shorter (narrower) than it is: 0 where it may not. `closedUp`: a page
// laid out as a window down to the height it closes up to where its frame cannot give more.
Twips LeastHeightOf(const Control& page, bool closedUp)
{
    if (const auto* window = dynamic_cast<const IPrivateGUIWholeFrame*>(&page)) {
        const Twips closed = closedUp ? window->ClosedUpHeight() : 0;
        return closed > 0 ? closed : window->LeastHeight();
    }
    if (const auto* room = dynamic_cast<const IPrivateGUIPageRoom*>(&page)) return room->LeastPageHeight();
    return 0;
}

Twips LeastWidthOf(const Control& page)
{
    const auto* window = dynamic_cast<const IPrivateGUIWholeFrame*>(&page);
    return window ? window->LeastWidth() : 0;
}

bool IsYes(const std::string& text)
{
    return text.size() == 3 && (text[0] | 0x20) == 'y' && (text[1] | 0x20) == 'e' && (text[2] | 0x20) == 's';
}

bool IsNo(const std::string& text)
{
    return text.size() == 2 && (text[0] | 0x20) == 'n' && (text[1] | 0x20) == 'o';
}

}  // namespace

Twips ctlNavigation::GetRequiredWidth() const
{
    return pages_.LargestStoredWidth() + 2 * marginX_;
}

Twips ctlNavigation::GetRequiredHeight() const
{
    Twips height = marginY_;
    for (const auto& entry : pages_.Entries()) {
        height += pages_.StoredHeight(entry.page->Name()) + marginY_;
        if (const Control* separator = SeparatorOf(*entry.page)) height += separator->Height();
    }
    return height;
}

void ctlNavigation::LayoutDisplayedControls()
{
    if (laying_) return;
    const auto browser = FindNavBrowser();
    if (!browser || pages_.Empty()) return;
    // Within the frameset's own layout the frames are fitted afterwards: that layout would overwrite them.
    const bool later = browser->WebBrowser().LayingOut();
    bool framesChanged = false;
    {
        const platform::FlagGuard guard(laying_);
        if (!later) framesChanged = FitFrame(*browser);
        LayoutPages(*browser);
    }
    if (later) FitFrameLater();
    if (framesChanged) RelayoutFrames();
}

void ctlNavigation::FitFrameLater()
{
    if (fitPosted_) return;
    fitPosted_ = true;
    std::weak_ptr<ctlNavigation> self = weak_from_this();
    platform::Services::Current().Dispatcher().Post([self] {
        const auto container = self.lock();
        if (!container) return;
        container->fitPosted_ = false;
        if (!container->Terminated()) container->LayoutDisplayedControls();
    });
}

// The frameset lays its frames out anew, now with the room beside the scroll bars the shown pages need;
// the container's resize lays the pages out again. The tree, now of another height, keeps its selected
// node in view.
void ctlNavigation::RelayoutFrames()
{
    relayoutPending_ = !windowShown_;
    if (relayoutPending_) return;
    const auto browser = FindNavBrowser();
    if (!browser) return;
    browser->WebBrowser().Relayout();
    if (const auto tree = std::dynamic_pointer_cast<ctlNavTree>(browser->NavTree())) tree->ShowSelectedNode();
}

// A page laid out as a window has the panes around the frame give way where its least size does not fit
// and it fits without them; other pages have them back.
bool ctlNavigation::FitFrame(ctlNavBrowser& browser)
{
    if (!ShowsWholeFramePage()) return giveWay_.GiveBack(browser);
    const platform::ScrollView* view = ViewAround(Widget());
    const auto frame = browser.GetFrame(kCategory);
    const auto frameElement = frame ? frame->FrameElement() : nullptr;
    if (!view || !frameElement) return false;
    const QSize margins(2 * MarginOf(*frameElement, "marginwidth"),
                        2 * MarginOf(*frameElement, "marginheight"));
    const auto px = [](Twips twips) { return static_cast<int>(std::ceil(twips / platform::TwipsPerPixel)); };
    const int width = px(LeastRequiredWidth());
    return giveWay_.Fit(
        browser, [&] { return view->size() - margins; }, QSize(width, px(LeastRequiredHeight(false))),
        QSize(width, px(LeastRequiredHeight(true))));
}

void ctlNavigation::GiveFrameBack()
{
    if (const auto browser = FindNavBrowser()) giveWay_.GiveBack(*browser);
}

void ctlNavigation::LayoutPages(ctlNavBrowser& browser)
{
    const auto frame = browser.GetFrame(kCategory);
    const auto frameElement = frame ? frame->FrameElement() : nullptr;
    const auto window = frameElement ? frameElement->ContentWindow() : nullptr;
    const auto document = window ? window->Document() : nullptr;
    const auto body = document ? document->Body() : nullptr;
    if (!body) return;

    // The body's client size is already without the frame's margins.
    int availHpx = body->ClientHeight();
    int availWpx = body->ClientWidth();
    const std::string scrolling = frameElement->GetAttribute("scrolling");
    const bool scrollingYes = IsYes(scrolling);
    // A frame that scrolls where its page needs it.
    const bool mayScroll = !IsNo(scrolling);
    // A page laid out as a window of its own stretches as in a scrolling frame, whatever the frame says.
    const bool wholeFrame = ShowsWholeFramePage();
    if (wholeFrame) WholeFrameRoom(*frameElement, availWpx, availHpx);
    const Twips availW = platform::PxToTwips(availWpx);
    bool needScroll = false;
    LayoutHeight(platform::PxToTwips(availHpx), availHpx, scrollingYes || wholeFrame, mayScroll, needScroll);
    LayoutWidth(availW, LeastRequiredWidth(), scrollingYes || wholeFrame, needScroll);
    // Its own width may still be that of a narrower page shown before.
    if (wholeFrame && availW >= LeastRequiredWidth()) SetWidth(AtLeastOnePixel(availW));
    if (scrollingYes) body->SetAttribute("scroll", needScroll ? "yes" : "no");
    // The room of the frame beside and below the pages takes the colour of the (first) page.
    const Control& page = *pages_.Entries().front().page;
    body->SetAttribute("bgcolor", platform::ToQColor(page.BackColor()).name().toStdString());
}

bool ctlNavigation::ShowsWholeFramePage() const
{
    return pages_.Count() == 1 &&
           dynamic_cast<const IPrivateGUIWholeFrame*>(pages_.Entries().front().page.get()) != nullptr;
}

// A single page may be laid out down to its least height.
Twips ctlNavigation::LeastRequiredHeight(bool closedUp) const
{
    const Twips required = GetRequiredHeight();
    if (pages_.Count() != 1) return required;
    const Control& page = *pages_.Entries().front().page;
    const Twips stored = pages_.StoredHeight(page.Name());
    const Twips least = LeastHeightOf(page, closedUp);
    return least > 0 && least < stored ? required - (stored - least) : required;
}

// A page laid out as a window may be narrower than its design, down to its least width.
Twips ctlNavigation::LeastRequiredWidth() const
{
    const Twips required = GetRequiredWidth();
    if (pages_.Count() != 1) return required;
    const Control& page = *pages_.Entries().front().page;
    const Twips stored = pages_.LargestStoredWidth();
    const Twips least = LeastWidthOf(page);
    return least > 0 && least < stored ? required - (stored - least) : required;
}

// The body may still be narrowed by the scroll bars of the page shown before: the page gets the frame's
// view less the bars it needs itself.
void ctlNavigation::WholeFrameRoom(const platform::HtmlElement& frameElement, int& availWpx,
                                   int& availHpx) const
{
    const platform::ScrollView* view = ViewAround(Widget());
    if (!view) return;
    const int mx = MarginOf(frameElement, "marginwidth");
    const int my = MarginOf(frameElement, "marginheight");
    const QSize extent(mx + platform::TwipsToPx(LeastRequiredWidth()),
                       my + platform::TwipsToPx(LeastRequiredHeight()));
    const QSize room = view->RoomFor(extent);
    availWpx = std::max(0, room.width() - 2 * mx);
    availHpx = std::max(0, room.height() - 2 * my);
}

void ctlNavigation::LayoutHeight(Twips availH, int availHpx, bool stretch, bool mayScroll, bool& needScroll)
{
    const Twips reqH = GetRequiredHeight();
    // A single page fills the frame where it fits: stretched in a frame that asks for it, and in a frame
    // shorter than the page but not than its least height, rather than scroll for the room it can give up.
    const bool fits = pages_.Count() == 1 && availH >= LeastRequiredHeight();
    if (!fits || !(stretch || (mayScroll && availH < reqH))) {
        if (availH < reqH && !fits) needScroll = true;
        SetHeight(AtLeastOnePixel(reqH));
        for (const auto& entry : pages_.Entries())
            entry.page->SetHeight(NonNegative(pages_.StoredHeight(entry.page->Name())));
        return;
    }
    // A single page fills the frame down to the bottom margin.
    if (ScaleHeight() != availH) SetHeight(AtLeastOnePixel(platform::PxToTwips(availHpx)));
    Control& page = *pages_.Entries().front().page;
    page.SetHeight(NonNegative(availH - marginY_ - page.Top()));
}

void ctlNavigation::LayoutWidth(Twips availW, Twips reqW, bool scrollingYes, bool& needScroll)
{
    const bool tooNarrow = availW < reqW;
    if (tooNarrow) needScroll = true;
    const bool useRequired = tooNarrow || !scrollingYes;
    if (useRequired) SetWidth(AtLeastOnePixel(reqW));
    const Twips right = useRequired ? reqW : availW;
    for (const auto& control : DisplayedControls())
        control->SetWidth(NonNegative(right - marginX_ - control->Left()));
}

}  // namespace wayfell
