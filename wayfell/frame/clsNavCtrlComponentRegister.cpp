/*
 * Keeps the per-thread list that links controls, categories, browser window handles and FRAME
 * elements. Adding resolves the pane's FRAME once from its page; the look-ups then scan the list
 * in insertion order, so the earliest match wins. Access goes through Live, which first erases
 * entries whose control has been released. A pane that knows just its own document reaches its
 * browser by comparing top windows instead of handles.
 */
#include "wayfell/frame/clsNavCtrlComponentRegister.h"

#include <algorithm>

#include "wayfell/frame/ctlNavBrowser.h"

namespace wayfell {

namespace {

using platform::ComObjectPtr;
using platform::HtmlDocument;
using platform::HtmlElement;

// The list of the thread; dead entries go before anyone sees it.
std::vector<clsNavCtrlComponentRegEntry>& Live()
{
    // Being thread_local, a control registered on one thread is not found from another. Callers
    // get a reference to the list itself, so changes through it last.
    thread_local std::vector<clsNavCtrlComponentRegEntry> list;
    std::erase_if(list, [](const auto& e) { return e.aCtl.expired(); });
    return list;
}

// The text after the last "\" or "/" of a URL.
std::string PageFileName(const std::string& url)
{
    // For example "C:\nav\tree.htm" gives "tree.htm"; text without a separator comes back whole.
    const auto pos = url.find_last_of("\\/");
    return pos == std::string::npos ? url : url.substr(pos + 1);
}

// The src must equal the bare file name exactly, case included: "tree.htm" matches, "sub/tree.htm"
// does not.
bool IsFrameOf(const HtmlElement& e, const std::string& page)
{
    return e.TagName() == "FRAME" && e.GetAttribute("src") == page;
}

std::shared_ptr<HtmlElement> SearchFrameSet(const HtmlElement& frameset, const std::string& page)
{
    for (const auto& child : frameset.Children()) {
        if (IsFrameOf(*child, page)) return child;
        // Frames of a nested frameset are matched only when the document-order walk reaches them.
        if (child->TagName() == "FRAMESET") SearchFrameSet(*child, page);
    }
    return nullptr;
}

}  // namespace

void clsNavCtrlComponentRegister::Add(const QWidget* hWnd, const ComObjectPtr& ctl,
                                      const std::string& category,
                                      const std::shared_ptr<HtmlDocument>& document)
{
    if (!ctl || !hWnd || category.empty()) return;
    // The frame is looked up now and not again later. Without a document, or for a page outside a
    // frameset, it stays empty and LookupII passes the entry over. Duplicates are not checked:
    // adding a control twice gives two entries.
    Live().push_back({ctl, hWnd, category, FindPaneFrame(document)});
}

void clsNavCtrlComponentRegister::Remove(const platform::ComObject* ctl)
{
    if (!ctl) return;
    auto& list = Live();
    // Runs from the end so that an erase shifts only entries already visited; i still names the
    // next one to test.
    for (auto i = list.size(); i-- > 0;) {
        if (list[i].aCtl.lock().get() == ctl) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void clsNavCtrlComponentRegister::RemoveAll(const QWidget* hWnd)
{
    if (!hWnd) return;
    auto& list = Live();
    for (auto i = list.size(); i-- > 0;) {
        if (list[i].RootHWND == hWnd) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

ComObjectPtr clsNavCtrlComponentRegister::Lookup(const QWidget* hWnd, const std::string& category) const
{
    if (!hWnd || category.empty()) return nullptr;
    // With two controls of one category under the same browser, the one registered first is
    // returned.
    for (const auto& e : Live()) {
        if (e.RootHWND == hWnd && e.aCategory == category) return e.aCtl.lock();
    }
    return nullptr;
}

ComObjectPtr clsNavCtrlComponentRegister::LookupII(const QWidget* hWnd, const std::string& frameId) const
{
    if (!hWnd || frameId.empty()) return nullptr;
    for (const auto& e : Live()) {
        if (e.RootHWND != hWnd) continue;
        if (auto frame = e.Frame.lock(); frame && frame->Id() == frameId) return e.aCtl.lock();
    }
    return nullptr;
}

std::optional<std::vector<std::pair<std::string, ComObjectPtr>>> clsNavCtrlComponentRegister::LookupIII(
    const std::string& category) const
{
    if (category.empty()) return std::nullopt;
    std::vector<std::pair<std::string, ComObjectPtr>> found;
    for (const auto& e : Live()) {
        if (e.aCategory != category) continue;
        // The handle serves purely as a number for the key; the widget is not touched, so it need
        // not exist any more.
        const std::string key = std::to_string(reinterpret_cast<std::uintptr_t>(e.RootHWND));
        const bool taken =
            std::any_of(found.begin(), found.end(), [&](const auto& item) { return item.first == key; });
        if (!taken) found.emplace_back(key, e.aCtl.lock());
    }
    return found;
}

ComObjectPtr clsNavCtrlComponentRegister::LookupBrowser(const std::shared_ptr<HtmlDocument>& document,
                                                        const std::string& category) const
{
    if (!document || category.empty()) return nullptr;
    const auto top = FindTopWindow(document);
    if (!top) return nullptr;
    // Walks a copy, so a change to the register while a browser is being asked for its top window
    // cannot upset the loop.
    for (const auto& e : Entries()) {
        if (e.aCategory != category) continue;
        auto ctl = e.aCtl.lock();
        auto* browser = dynamic_cast<ctlNavBrowser*>(ctl.get());
        // The page knows no window handle, so the match is made on the top window shared by the
        // page and the browser's frameset.
        if (browser && browser->GetBrowserTopWindow() == top) return ctl;
    }
    return nullptr;
}

std::shared_ptr<HtmlElement> clsNavCtrlComponentRegister::Frame(const platform::ComObject* ctl,
                                                                const QWidget* hWnd) const
{
    if (!ctl || !hWnd) return nullptr;
    for (const auto& e : Live()) {
        // Both must match: a control registered under another browser gives null here.
        if (e.RootHWND == hWnd && e.aCtl.lock().get() == ctl) return e.Frame.lock();
    }
    return nullptr;
}

std::vector<clsNavCtrlComponentRegEntry> clsNavCtrlComponentRegister::Entries() const
{
    return Live();
}

std::shared_ptr<platform::HtmlWindow> clsNavCtrlComponentRegister::FindTopWindow(
    const std::shared_ptr<HtmlDocument>& document)
{
    auto window = document ? document->ParentWindow() : nullptr;
    return window ? window->Top() : nullptr;
}

std::shared_ptr<HtmlElement> clsNavCtrlComponentRegister::FindPaneFrame(
    const std::shared_ptr<HtmlDocument>& document)
{
    if (!document) return nullptr;
    auto window = document->ParentWindow();
    // The top window is its own parent, so a page shown without a frameset has no FRAME to find.
    if (!window || window->Parent() == window) return nullptr;
    auto frameset = window->Parent()->Document();
    if (!frameset) return nullptr;
    const std::string page = PageFileName(document->URL());
    // If two frames load the same page, the first one reached gets the match, so panes in one
    // frameset need distinct page names.
    for (const auto& e : frameset->All()) {
        if (IsFrameOf(*e, page)) return e;
        if (e->TagName() == "FRAMESET") {
            if (auto frame = SearchFrameSet(*e, page)) return frame;
        }
    }
    return nullptr;
}

}  // namespace wayfell
