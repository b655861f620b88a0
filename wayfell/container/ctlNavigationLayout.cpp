// The container's size and its pages' sizes in its frame.
#include <QWidget>

#include "platform/core/FlagGuard.h"
#include "platform/forms/OleColor.h"
#include "platform/html/HtmlDocument.h"
#include "platform/html/HtmlElement.h"
#include "platform/html/HtmlWindow.h"
#include "wayfell/container/ctlNavigation.h"
#include "wayfell/frame/IPrivateNorvaneFrame.h"
#include "wayfell/frame/ctlNavBrowser.h"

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

bool IsYes(const std::string& text)
{
    return text.size() == 3 && (text[0] | 0x20) == 'y' && (text[1] | 0x20) == 'e' && (text[2] | 0x20) == 's';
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
    const auto frame = browser->GetFrame(kCategory);
    const auto frameElement = frame ? frame->FrameElement() : nullptr;
    const auto window = frameElement ? frameElement->ContentWindow() : nullptr;
    const auto document = window ? window->Document() : nullptr;
    const auto body = document ? document->Body() : nullptr;
    if (!body) return;
    const platform::FlagGuard guard(laying_);

    // The body's client size is already without the frame's margins.
    const int availHpx = body->ClientHeight();
    const int availWpx = body->ClientWidth();
    const bool scrollingYes = IsYes(frameElement->GetAttribute("scrolling"));
    bool needScroll = false;
    LayoutHeight(platform::PxToTwips(availHpx), availHpx, GetRequiredHeight(), scrollingYes, needScroll);
    LayoutWidth(platform::PxToTwips(availWpx), GetRequiredWidth(), scrollingYes, needScroll);
    if (scrollingYes) body->SetAttribute("scroll", needScroll ? "yes" : "no");
    // The room of the frame beside and below the pages takes the colour of the (first) page.
    const Control& page = *pages_.Entries().front().page;
    body->SetAttribute("bgcolor", platform::ToQColor(page.BackColor()).name().toStdString());
}

void ctlNavigation::LayoutHeight(Twips availH, int availHpx, Twips reqH, bool scrollingYes, bool& needScroll)
{
    if (availH < reqH || !scrollingYes || pages_.Count() != 1) {
        if (availH < reqH) needScroll = true;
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
