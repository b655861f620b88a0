/*
 * Loads an HTML page into a tree of windows, creates the objects its OBJECT elements name and
 * places them as controls, with one scroll view per frame. Navigate resolves the file at once but
 * posts the load; RunLoad then drops the old page, builds the new one, lays it out, shows it if
 * the browser is shown and posts the completion events. Layout descends from the top window
 * through framesets to bodies, and runs again on a resize or at a document's request. Posted work
 * and document handlers check alive_ before touching the browser.
 */
#include "platform/html/HtmlBrowser.h"

#include <QColor>
#include <QPalette>
#include <exception>
#include <optional>

#include "platform/core/ClassRegistry.h"
#include "platform/core/FlagGuard.h"
#include "platform/core/LibraryFolder.h"
#include "platform/core/PropertyBag.h"
#include "platform/core/Services.h"
#include "platform/html/HtmlFrameLayout.h"
#include "platform/html/HtmlLoader.h"
#include "platform/html/IHtmlHostedObject.h"

namespace platform {

namespace {

// Any symbol of this library: the data files lie beside it.
const int kLibraryAnchor = 0;

// Only the first entry of the list counts. A missing or relative size takes the whole, a
// percentage its share: 50 percent of 400 gives 200. Fractions are cut off.
int PixelsOf(const std::string& text, int whole)
{
    const auto entries = HtmlFrameLayout::ParseSizeList(text);
    if (entries.empty()) return whole;
    const auto& e = entries.front();
    if (e.unit == HtmlFrameLayout::Unit::Percent) return static_cast<int>(e.value * whole / 100.0);
    if (e.unit == HtmlFrameLayout::Unit::Relative) return whole;
    return static_cast<int>(e.value);
}

// Only direct PARAM children with a name are taken; the bag is what the object's ReadProperties
// receives.
PropertyBag ParamsOf(const HtmlElement& object)
{
    PropertyBag bag;
    for (const auto& child : object.Children()) {
        if (child->TagName() == "PARAM" && !child->GetAttribute("name").empty())
            bag.WriteProperty(child->GetAttribute("name"), Variant(child->GetAttribute("value")));
    }
    return bag;
}

bool IsNo(const std::string& text)
{
    // Setting bit 0x20 turns an upper-case ASCII letter into lower case, so "NO" and "No" match as
    // well.
    return text.size() == 2 && (text[0] | 0x20) == 'n' && (text[1] | 0x20) == 'o';
}

// A frame scrolls unless it or its page's body says "no" (browsers' default is "auto").
bool Scrolls(const HtmlElement& frame)
{
    if (IsNo(frame.GetAttribute("scrolling"))) return false;
    const auto window = frame.ContentWindow();
    const auto document = window ? window->Document() : nullptr;
    const auto body = document ? document->Body() : nullptr;
    // Only a real BODY can refuse scrolling here; a frame with no page, or one holding a FRAMESET,
    // scrolls.
    return !body || body->TagName() != "BODY" || !IsNo(body->GetAttribute("scroll"));
}

// The room a frame's objects leave shows the colour its page's body names ("bgcolor"), else what
// lies behind the frame.
void ShowBodyColor(ScrollView& view, const HtmlElement& frame)
{
    const auto window = frame.ContentWindow();
    const auto document = window ? window->Document() : nullptr;
    const auto body = document ? document->Body() : nullptr;
    const QColor color(QString::fromStdString(body ? body->GetAttribute("bgcolor") : std::string()));
    QWidget* room = view.viewport();
    // Without a valid colour the filling is switched off, which also takes away a colour shown
    // earlier.
    room->setAutoFillBackground(color.isValid());
    if (!color.isValid()) return;
    QPalette palette = room->palette();
    palette.setColor(QPalette::Window, color);
    room->setPalette(palette);
}

// Slices `rect` along the list of a FRAMESET: cols across, else rows down.
std::vector<QRect> Slices(const HtmlElement& frameset, const QRect& rect, size_t count)
{
    // Every part starts as an empty rectangle, so parts beyond the end of the size list stay empty
    // instead of undefined.
    std::vector<QRect> out(count, QRect(rect.topLeft(), QSize(0, 0)));
    const std::string cols = frameset.GetAttribute("cols");
    const bool across = !cols.empty();
    const std::string list = across ? cols : frameset.GetAttribute("rows");
    // With neither list given, the first part takes all the room.
    if (list.empty()) {
        if (count > 0) out[0] = rect;
        return out;
    }
    const auto lengths = HtmlFrameLayout::Distribute(HtmlFrameLayout::ParseSizeList(list),
                                                     across ? rect.width() : rect.height());
    int offset = 0;
    for (size_t i = 0; i < count && i < lengths.size(); ++i) {
        out[i] = across ? QRect(rect.left() + offset, rect.top(), lengths[i], rect.height())
                        : QRect(rect.left(), rect.top() + offset, rect.width(), lengths[i]);
        // Lengths of 200 and 400 put the first part at offset 0 and the second at 200.
        offset += lengths[i];
    }
    return out;
}

}  // namespace

HtmlBrowser::HtmlBrowser() : UserControl("HtmlBrowser"), dataFolder_(LibraryFolder(&kLibraryAnchor)) {}

// The flag is cleared before the page is released, so handlers called during the teardown, and
// loads still queued, do nothing.
HtmlBrowser::~HtmlBrowser()
{
    *alive_ = false;
    Release();
}

std::shared_ptr<Control> HtmlBrowser::Create()
{
    return std::make_shared<HtmlBrowser>();
}

// False means the address did not resolve. True means only that the load is queued; problems met
// while loading come through Report.
bool HtmlBrowser::Navigate(const std::string& url)
{
    HtmlLoader loader(dataFolder_, [this](const std::string& text) { Report(text); });
    const auto file = loader.Resolve(url, dataFolder_);
    if (!file) return false;
    // The queued call may run after the browser is gone, so it holds a weak reference and captures
    // the path by value.
    std::weak_ptr<bool> alive = alive_;
    Services::Current().Dispatcher().Post([this, alive, file = *file] {
        if (auto a = alive.lock(); a && *a) RunLoad(file);
    });
    return true;
}

void HtmlBrowser::Report(const std::string& text)
{
    // Stored before the event is raised, so a handler already finds the text in the list.
    reports_.push_back(text);
    LoadReport.Raise(text);
}

void HtmlBrowser::RunLoad(const std::filesystem::path& file)
{
    DownloadBegin.Raise();
    // The old objects are unloaded before the new tree exists. From here the order matters:
    // objects need the loaded tree, layout needs the objects, and showing comes after layout so
    // that Show hooks find the controls already placed.
    Release();
    top_ = std::make_shared<HtmlWindow>(std::weak_ptr<HtmlWindow>(), std::weak_ptr<HtmlElement>());
    HtmlLoader(dataFolder_, [this](const std::string& text) { Report(text); }).Load(top_, file);
    CreateObjects(top_);
    Relayout();
    if (Shown()) ShowObjects(true);
    PostDocumentComplete(top_);
}

void HtmlBrowser::CreateObjects(const std::shared_ptr<HtmlWindow>& window)
{
    auto document = window->Document();
    if (!document) return;
    std::weak_ptr<bool> alive = alive_;
    // Installed before the objects are created, so a change one of them makes to the document
    // while starting is already acted on.
    document->SetLayoutHandler([this, alive] {
        if (auto a = alive.lock(); a && *a) Relayout();
    });
    document->SetBackgroundHandler([this, alive] {
        if (auto a = alive.lock(); a && *a) ShowBodyColors();
    });
    // The top page puts its objects straight on the browser's widget, a framed page on the content
    // of its frame's view.
    QWidget* view = window->FrameElement() ? ViewOf(window->FrameElement())->Content() : Widget();
    for (const auto& e : document->All()) {
        if (e->TagName() == "OBJECT") CreateObject(e, document, view);
        if (e->TagName() == "FRAME" && e->ContentWindow()) {
            ViewOf(e);
            // A framed page is handled completely when its FRAME is reached, before the elements
            // that follow it.
            CreateObjects(e->ContentWindow());
        }
    }
}

void HtmlBrowser::CreateObject(const std::shared_ptr<HtmlElement>& element,
                               const std::shared_ptr<HtmlDocument>& document, QWidget* view)
{
    const std::string classId = element->GetAttribute("classid");
    std::string error;
    auto object = ClassRegistry::Global().CreateByName(classId, &error);
    // A class that cannot be created is reported and skipped; the rest of the page still loads.
    if (!object) {
        Report("The object \"" + classId + "\" in \"" + document->URL() + "\" was not created: " + error);
        return;
    }
    try {
        // The document is handed over before Create, so the object can already use it in
        // Initialize and ReadProperties.
        if (auto* hosted = dynamic_cast<IHtmlHostedObject*>(object.get()))
            hosted->SetContainerDocument(document);
        if (auto* uc = dynamic_cast<UserControl*>(object.get())) {
            const PropertyBag bag = ParamsOf(*element);
            uc->Create(view, &bag);
        }
        // Attached only after a successful start, so an object that threw is not found by layout,
        // showing or unloading.
        element->SetObject(object);
    } catch (const std::exception& ex) {
        Report("The object \"" + classId + "\" in \"" + document->URL() + "\" failed to start: " + ex.what());
    }
}

std::vector<ComObjectPtr> HtmlBrowser::Objects() const
{
    std::vector<ComObjectPtr> objects;
    std::vector<std::shared_ptr<HtmlWindow>> windows;
    if (top_) windows.push_back(top_);
    // The list grows while it is walked, frames being appended behind their parents; the loop
    // therefore goes by index, as push_back can invalidate iterators.
    for (size_t i = 0; i < windows.size(); ++i) {
        if (!windows[i]->Document()) continue;
        for (const auto& e : windows[i]->Document()->All()) {
            if (e->Object()) objects.push_back(e->Object());
            if (e->ContentWindow()) windows.push_back(e->ContentWindow());
        }
    }
    return objects;
}

void HtmlBrowser::ShowObjects(bool shown)
{
    // Objects() returns its own list of references, so a hook that changes the page does not
    // disturb the loop.
    for (const auto& object : Objects()) {
        if (auto* uc = dynamic_cast<UserControl*>(object.get()); uc && !uc->Terminated()) {
            uc->SetShown(shown && uc->Visible());
            // Placed into its frame's view, the object's window was hidden by Qt; the browser shows it.
            if (QWidget* widget = uc->Widget()) widget->setVisible(shown && uc->Visible());
        }
    }
}

void HtmlBrowser::PostDocumentComplete(const std::shared_ptr<HtmlWindow>& window)
{
    // Frames come first, so a page's completion is posted after those of the frames inside it.
    for (const auto& frame : window->Frames()) PostDocumentComplete(frame);
    std::weak_ptr<bool> alive = alive_;
    std::weak_ptr<HtmlWindow> target = window;
    Services::Current().Dispatcher().Post([this, alive, target] {
        auto a = alive.lock();
        auto w = target.lock();
        // A window that has been replaced before its turn comes has expired, and its event is
        // dropped.
        if (!a || !*a || !w || !w->Document()) return;
        DocumentComplete.Raise(w, w->Document()->URL());
    });
}

void HtmlBrowser::Release()
{
    // Makes a second call harmless, as when the destructor follows Terminate.
    if (!top_) return;
    // The references are held until the function ends, so the objects outlast both the views and
    // the document tree. Unloading goes first, while Terminate hooks can still reach their
    // document.
    const auto objects = Objects();
    for (const auto& object : objects) {
        if (auto* uc = dynamic_cast<UserControl*>(object.get())) uc->Unload();
    }
    for (auto& v : views_) delete v.widget.data();
    views_.clear();
    top_.reset();
}

ScrollView* HtmlBrowser::ViewOf(const std::shared_ptr<HtmlElement>& frame)
{
    for (const auto& v : views_) {
        if (v.frame.lock() == frame) return v.widget;
    }
    auto* widget = new ScrollView(Widget());
    // Qt leaves a child hidden when it is created under a parent already on screen, so it is shown
    // explicitly.
    widget->show();
    views_.push_back({frame, widget});
    return widget;
}

void HtmlBrowser::Relayout()
{
    if (!top_ || !Widget()) return;
    std::optional<FlagGuard> guard;
    // Only the outermost call creates the guard; a nested call still lays out, but leaves the flag
    // to the outer one.
    if (!layingOut_) guard.emplace(layingOut_);
    // The root rectangle is in pixels: a width of 6000 twips becomes 400.
    LayoutWindow(top_, QRect(0, 0, TwipsToPx(Width()), TwipsToPx(Height())), Widget());
}

void HtmlBrowser::LayoutWindow(const std::shared_ptr<HtmlWindow>& window, const QRect& rect, QWidget* view)
{
    auto document = window->Document();
    auto body = document ? document->Body() : nullptr;
    if (!body) return;
    if (body->TagName() == "FRAMESET")
        LayoutFrameSet(body, rect);
    else
        LayoutBody(body, rect, view, window->FrameElement());
}

void HtmlBrowser::LayoutFrameSet(const std::shared_ptr<HtmlElement>& frameset, const QRect& rect)
{
    // Rectangles here are in the browser widget's coordinates at every depth, because all views
    // are direct children of that widget. A nested FRAMESET gets no view of its own; its slice is
    // simply divided again.
    frameset->SetClientRect(rect);
    std::vector<std::shared_ptr<HtmlElement>> parts;
    for (const auto& c : frameset->Children()) {
        if (c->TagName() == "FRAME" || c->TagName() == "FRAMESET") parts.push_back(c);
    }
    const auto slices = Slices(*frameset, rect, parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i]->TagName() == "FRAMESET") {
            LayoutFrameSet(parts[i], slices[i]);
            continue;
        }
        parts[i]->SetClientRect(slices[i]);
        ScrollView* view = ViewOf(parts[i]);
        view->SetScrollable(Scrolls(*parts[i]));
        view->setGeometry(slices[i]);
        view->setVisible(!slices[i].isEmpty());
        if (const auto window = parts[i]->ContentWindow()) {
            LayoutWindow(window, slices[i], view->Content());
            // A page that needs scroll bars has the room beside them, as in a browser.
            const QSize room = view->RoomFor(view->ChildrenExtent());
            // Sizes in percent depend on the room, so they are worked out again: if bars cut a 400
            // pixel frame to 380, a 50 percent object shrinks from 200 to 190. There is one repeat
            // at most, so the layout cannot swing back and forth.
            if (room != slices[i].size())
                LayoutWindow(window, QRect(slices[i].topLeft(), room), view->Content());
        }
        view->FitContent();
        ShowBodyColor(*view, *parts[i]);
    }
}

void HtmlBrowser::ShowBodyColors()
{
    for (const auto& v : views_) {
        const auto frame = v.frame.lock();
        // Entries whose frame or widget has gone are passed over.
        if (frame && v.widget) ShowBodyColor(*v.widget, *frame);
    }
}

void HtmlBrowser::LayoutBody(const std::shared_ptr<HtmlElement>& body, const QRect& rect, QWidget* view,
                             const std::shared_ptr<HtmlElement>& frame)
{
    // Percentages are taken of 0, so margins given in percent come out as 0, as do negative ones.
    const int mx = frame ? std::max(0, PixelsOf(frame->GetAttribute("marginwidth"), 0)) : 0;
    const int my = frame ? std::max(0, PixelsOf(frame->GetAttribute("marginheight"), 0)) : 0;
    const QRect client = rect.adjusted(mx, my, -mx, -my);
    // Margins larger than the frame would give a negative size: 20 pixels less 15 on each side is
    // -10. Such a body becomes empty instead.
    body->SetClientRect(client.isValid() ? client : QRect(client.topLeft(), QSize(0, 0)));
    // The client rectangle stays in browser coordinates, but a framed object is positioned inside
    // its view, so the frame's corner is subtracted. With a frame at 200 and a margin of 10, the
    // body starts at 210 and the object at 10, or 150 twips.
    const QPoint origin = view == Widget() ? QPoint(0, 0) : rect.topLeft();
    int top = body->ClientRect().top() - origin.y();
    for (const auto& e :
         body->Document() ? body->Document()->All() : std::vector<std::shared_ptr<HtmlElement>>{}) {
        auto* control = dynamic_cast<Control*>(e->Object().get());
        if (!control) continue;
        // An object without a size fills the body's client area in that direction.
        const int w = PixelsOf(e->GetAttribute("width"), body->ClientWidth());
        const int h = PixelsOf(e->GetAttribute("height"), body->ClientHeight());
        control->Move(PxToTwips(body->ClientRect().left() - origin.x()), PxToTwips(top), PxToTwips(w),
                      PxToTwips(h));
        // Objects are stacked downwards regardless of other page content: after one 100 high, the
        // next starts 100 lower.
        top += h;
    }
}

void HtmlBrowser::Show()
{
    // Hosted objects are not added to the control collection, so the base class does not pass
    // showing and hiding on to them.
    ShowObjects(true);
}

void HtmlBrowser::Hide()
{
    ShowObjects(false);
}

void HtmlBrowser::Resize()
{
    // Also reached at the end of Create, when no page is loaded yet; Relayout then returns at
    // once.
    Relayout();
}

void HtmlBrowser::Terminate()
{
    // Unloads the page's objects while the browser and its widget are still whole.
    Release();
}

}  // namespace platform
