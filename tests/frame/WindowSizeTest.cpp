// The hosted user interfaces follow their window's size: the main user interface fills the window at
// any size (its status bar stays in view) and the tall pages of its container scroll; a function window
// keeps the size it was designed with and scrolls below it. Every visible control stays reachable.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMenuBar>
#include <QScrollBar>
#include <QTreeWidget>
#include <QWidget>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "frame/app/session/FrameSession.h"
#include "frame/app/session/FrameWindow.h"
#include "frame/host/ActiveXHost.h"
#include "paramix/ctlParameter.h"
#include "platform/core/FakeServices.h"
#include "platform/forms/Line.h"
#include "platform/forms/ScrollView.h"
#include "platform/forms/ToolBar.h"
#include "platform/forms/TreeView.h"
#include "platform/forms/Twips.h"
#include "platform/forms/UserControl.h"
#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "runtime/UserInfo.h"
#include "tests/frame/UploadedProject.h"
#include "tests/runtime/TempFolder.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/dtm/DTMState.h"
#include "tolvane/dtm/clsNavigation.h"
#include "tolvane/pagehost/ctlNavigContainer.h"
#include "tolvane/widgets/ctlOrientationArea.h"
#include "tolvane/widgets/ctlVelButton.h"
#include "wayfell/container/ctlNavigation.h"
#include "wayfell/frame/IPrivateNorvaneFrame.h"
#include "wayfell/frame/IPrivateStdToolbar.h"
#include "wayfell/frame/IPrivateStdToolbarButton.h"
#include "wayfell/frame/ctlNavBrowser.h"
#include "wayfell/panes/toolbar/ctlToolbar.h"
#include "wayfell/tree/ctlNavTree.h"

namespace {

using frame::ActiveXHost;
using frame::FrameSession;
using frame::SessionOptions;

platform::ScrollView* ViewAround(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* view = dynamic_cast<platform::ScrollView*>(w)) return view;
    }
    return nullptr;
}

// Every shown widget on `form` lies inside the view's content, and the scroll bars reach the whole
// content: nothing shown is out of reach.
void ExpectReachable(const platform::ScrollView& view, QWidget* form, const std::string& where)
{
    QWidget* content = view.Content();
    const QRect room(QPoint(0, 0), content->size());
    int checked = 0;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(content) || w->width() <= 0 || w->height() <= 0) continue;
        // What a parent cuts off on purpose is not shown.
        QRect shown(QPoint(0, 0), w->size());
        for (QWidget* p = w; p != content && p->parentWidget(); p = p->parentWidget()) {
            shown.translate(p->pos());
            if (p->parentWidget() != content) shown &= QRect(QPoint(0, 0), p->parentWidget()->size());
        }
        if (shown.isEmpty()) continue;
        ++checked;
        EXPECT_TRUE(room.contains(shown))
            << where << ": " << w->metaObject()->className() << " \"" << w->objectName().toStdString()
            << "\" at " << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height()
            << " outside " << room.width() << "x" << room.height();
    }
    EXPECT_GT(checked, 5) << where;
    EXPECT_EQ(view.verticalScrollBar()->maximum(), std::max(0, room.height() - view.viewport()->height()))
        << where;
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), std::max(0, room.width() - view.viewport()->width()))
        << where;
}

// The push buttons and check boxes of a form, and its own drawn buttons (the step bar's).
void CollectButtons(const platform::UserControl& form, std::vector<QWidget*>& buttons)
{
    for (const auto& control : form.Controls()) {
        if (dynamic_cast<tolvane::ctlVelButton*>(control.get())) {
            buttons.push_back(control->Widget());
        } else if (const auto* nested = dynamic_cast<const platform::UserControl*>(control.get())) {
            CollectButtons(*nested, buttons);
        } else if (control->Widget()) {
            for (QAbstractButton* button : control->Widget()->findChildren<QAbstractButton*>())
                buttons.push_back(button);
            if (auto* button = qobject_cast<QAbstractButton*>(control->Widget())) buttons.push_back(button);
        }
    }
}

// Every shown one of the widgets lies whole in the view's visible area; how many are shown.
int ExpectWholeInView(const platform::ScrollView& view, const std::vector<QWidget*>& widgets,
                      const std::string& where)
{
    int whole = 0;
    for (const QWidget* w : widgets) {
        if (!w->isVisibleTo(view.viewport()) || w->width() <= 0 || w->height() <= 0) continue;
        const QRect shown(w->mapTo(view.viewport(), QPoint(0, 0)), w->size());
        EXPECT_TRUE(view.viewport()->rect().contains(shown))
            << where << ": " << w->metaObject()->className() << " at " << shown.x() << "," << shown.y() << " "
            << shown.width() << "x" << shown.height() << " in " << view.viewport()->width() << "x"
            << view.viewport()->height();
        ++whole;
    }
    return whole;
}

// Every button the user interface shows lies whole in the view's visible area, without scrolling.
void ExpectButtonsInView(const frame::FrameWindow& window, const std::string& where)
{
    const platform::ScrollView* view = ViewAround(window.Host().Control()->Widget());
    ASSERT_NE(view, nullptr) << where;
    const QWidget* content = view->Content();
    std::vector<QWidget*> all;
    CollectButtons(*window.Host().Control(), all);
    int buttons = 0;
    for (QWidget* button : all) {
        if (!button || !button->isVisibleTo(content) || button->width() <= 0 || button->height() <= 0)
            continue;
        // What a control cuts off on purpose is not shown.
        QRect shown(QPoint(0, 0), button->size());
        for (const QWidget* w = button; w != content; w = w->parentWidget()) {
            shown.translate(w->pos());
            if (w->parentWidget() != content) shown &= QRect(QPoint(0, 0), w->parentWidget()->size());
        }
        if (shown.isEmpty()) continue;
        ++buttons;
        shown.translate(content->pos());
        EXPECT_TRUE(view->viewport()->rect().contains(shown))
            << where << ": " << button->metaObject()->className() << " at " << shown.x() << "," << shown.y()
            << " " << shown.width() << "x" << shown.height() << " outside the visible "
            << view->viewport()->width() << "x" << view->viewport()->height();
    }
    EXPECT_GE(buttons, 2) << where;
}

class WindowSizeTest : public frametest::UploadedProjectTest {
protected:
    void SetUp() override
    {
        session = SessionOnCopy(folder.Path(), out, err);
        ASSERT_TRUE(session->Open()) << err.str();
    }
    void TearDown() override
    {
        host.reset();
        if (session) session->Close();
    }
    void Open(int32_t function)
    {
        host = std::make_unique<ActiveXHost>();
        ASSERT_TRUE(session->OpenUserInterface(*host, function)) << err.str();
    }
    void Resize(int width, int height)
    {
        host->Resize(width, height);
        session->SettleUserInterface();
    }
    // The service access code shows the service nodes.
    void Unlock() const
    {
        runtime::DTMContext& context = *session->Dtm()->DTMContext();
        context.Parameters()
            .Item("ServicePassword")
            ->LetTransientValue(platform::Variant(std::string("3852")));
        context.UserInfo().SetUserLevel(2);
        dynamic_cast<tolvane::DTMState&>(*context.State()).Navigation->UpdateCurTreeStructure();
        session->SettleUserInterface();
    }
    wayfell::ctlNavBrowser& Browser() const
    {
        return dynamic_cast<tolvane::ctlNavigContainer&>(*host->Control()).NavBrowser();
    }
    wayfell::ctlNavigation& ContainerPane() const
    {
        return dynamic_cast<wayfell::ctlNavigation&>(*Browser().NavContainer());
    }
    bool PaneShown(const char* category) const
    {
        const auto frame = Browser().GetFrame(category);
        return frame && frame->Visible();
    }
    wayfell::ctlToolbar& Toolbar() const
    {
        return dynamic_cast<wayfell::ctlToolbar&>(*Browser().NavToolbar());
    }
    // Pressed: 1.
    int ButtonValue(const char* key) const { return Toolbar().StdToolbar().Button(key).Value(); }
    bool NavigationButtonShown() const
    {
        const auto button = Toolbar().Buttons(wayfell::stbcNavigationBtn);
        return button && button->Visible();
    }
    // The tree (with the status window), the headline and the info line shown or not, the toggle buttons
    // following them and the Navigation button (by default shown while the tree is away).
    void ExpectPanes(bool tree, bool headline, bool info, const std::string& where,
                     std::optional<bool> navigationButton = std::nullopt) const
    {
        EXPECT_EQ(PaneShown("NavTree"), tree) << where;
        EXPECT_EQ(PaneShown("StatusWindow"), tree) << where;
        EXPECT_EQ(PaneShown("HeadLine"), headline) << where;
        EXPECT_EQ(PaneShown("Info"), info) << where;
        // The frameset is laid out as they say: a pane's window shows exactly when its frame does.
        for (const auto& [category, shown] :
             {std::pair{"NavTree", tree}, {"HeadLine", headline}, {"Info", info}}) {
            const auto pane = std::dynamic_pointer_cast<platform::Control>(Browser().RegLookup(category));
            ASSERT_TRUE(pane && pane->Widget()) << where << " " << category;
            EXPECT_EQ(pane->Widget()->isVisible() && pane->Widget()->height() > 0, shown)
                << where << " " << category;
        }
        EXPECT_EQ(ButtonValue("btOverview"), tree ? 1 : 0) << where;
        EXPECT_EQ(ButtonValue("btIdentArea"), headline ? 1 : 0) << where;
        EXPECT_EQ(NavigationButtonShown(), navigationButton.value_or(!tree)) << where;
        if (tree) ExpectSelectedNodeInView(where);
    }
    // The tree's selected node shows whole in the tree's window.
    void ExpectSelectedNodeInView(const std::string& where) const
    {
        const auto tree = std::dynamic_pointer_cast<wayfell::ctlNavTree>(Browser().NavTree());
        ASSERT_NE(tree, nullptr) << where;
        const platform::Node* node = tree->Tree().SelectedItem();
        if (!node) return;
        const QRect line = tree->Tree().ItemLineRect(*node);
        const auto* widget = qobject_cast<const QTreeWidget*>(tree->Tree().Widget());
        ASSERT_NE(widget, nullptr) << where;
        const QRect view = widget->viewport()->rect();
        EXPECT_TRUE(!line.isEmpty() && view.contains(line))
            << where << ": " << node->Key() << " at " << line.y() << "+" << line.height() << " in "
            << view.height();
    }
    // The pane's rectangle in the window.
    QRect InWindow(const platform::ComObjectPtr& pane) const
    {
        QWidget* w = dynamic_cast<platform::Control&>(*pane).Widget();
        return {w->mapTo(host->Window(), QPoint(0, 0)), w->size()};
    }

    runtime::test::TempFolder folder{"window_size_test"};
    platform::FakeServices fakes;
    std::ostringstream out;
    std::ostringstream err;
    std::unique_ptr<FrameSession> session;
    std::unique_ptr<ActiveXHost> host;
};

TEST_F(WindowSizeTest, TheMainUserInterfaceFillsTheWindowAtAnySize)
{
    Open(10);
    for (const QSize size : {QSize(1024, 720), QSize(1600, 1000), QSize(800, 600), QSize(640, 480)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        Resize(size.width(), size.height());
        EXPECT_EQ(host->Window()->size(), size);
        EXPECT_EQ(platform::TwipsToPx(host->Control()->Width()), size.width());
        EXPECT_EQ(platform::TwipsToPx(host->Control()->Height()), size.height());
        // The status bar keeps its place at the bottom; the tree and the pages share what is left.
        const QRect status = InWindow(Browser().NavStatusBar());
        EXPECT_EQ(status.bottom(), size.height() - 1);
        EXPECT_TRUE(QRect(QPoint(0, 0), size).contains(status));
        const QRect container = ViewAround(ContainerPane().Widget())->geometry();
        EXPECT_EQ(
            ViewAround(ContainerPane().Widget())->mapTo(host->Window(), QPoint(container.width(), 0)).x(),
            size.width());
    }
}

TEST_F(WindowSizeTest, TallTreePagesScrollInTheirFrameWithEveryControlInReach)
{
    Open(10);
    Unlock();
    for (const QSize size : {QSize(1024, 720), QSize(800, 600)}) {
        Resize(size.width(), size.height());
        // The trend, the diagnosis, the measured-value table and a current output.
        for (const char* node : {"Node2040", "Node2050", "Node2041", "Node198"}) {
            const std::string where = std::string(node) + " at " + std::to_string(size.width()) + "x" +
                                      std::to_string(size.height());
            ASSERT_TRUE(session->SelectNode(*host, node)) << err.str();
            platform::ScrollView* view = ViewAround(ContainerPane().Widget());
            ASSERT_NE(view, nullptr);
            EXPECT_TRUE(view->Scrollable());
            for (const auto& page : ContainerPane().DisplayedControls())
                ExpectReachable(*view, page->Widget(), where);
        }
    }
    EXPECT_TRUE(session->CloseUserInterface(*host)) << err.str();
}

// A method page and the function pages are laid out as windows of their own: in the navigation they fill
// the frame as they fill their windows, and leave no band of their page colour beside or below them.
TEST_F(WindowSizeTest, MethodAndFunctionPagesFillTheNavigationFrame)
{
    Open(10);
    Resize(1024, 720);
    // Zero point calibration, the simulation and the communication monitor.
    for (const char* node : {"Node92", "Node2060", "Node2102"}) {
        ASSERT_TRUE(session->SelectNode(*host, node)) << err.str();
        const auto pages = ContainerPane().DisplayedControls();
        ASSERT_EQ(pages.size(), 1u) << node;
        const platform::ScrollView* view = ViewAround(ContainerPane().Widget());
        ASSERT_NE(view, nullptr);
        const QWidget* page = pages.front()->Widget();
        const QRect shown(page->mapTo(view->viewport(), QPoint(0, 0)), page->size());
        EXPECT_LE(shown.left(), 0) << node;
        EXPECT_EQ(shown.right(), view->viewport()->width() - 1) << node;
        // The container's top and bottom margins are less than a pixel.
        EXPECT_GE(shown.bottom(), view->viewport()->height() - 2) << node;
        EXPECT_EQ(view->verticalScrollBar()->maximum(), 0) << node;
    }
    EXPECT_TRUE(session->CloseUserInterface(*host)) << err.str();
}

// The diagnosis is a little taller than the navigation frame at the main window's default size: the room
// above its step bar shrinks so the bar shows whole, with the content and step panels still above it.
// In a frame too short for that the panes around the frame give way, and where that is not enough it
// closes up further (its logo band, the room around its title and its step bar); in a frame too short
// even for that it keeps its design size and scrolls.
TEST_F(WindowSizeTest, TheDiagnosisStepBarShowsWholeInTheNavigationFrame)
{
    struct Case {
        QSize window;
        bool scrolls;
    };
    const Case cases[] = {{{1024, 720}, false}, {{1024, 900}, false}, {{1024, 560}, false},
                          {{1024, 701}, false}, {{1024, 700}, false}, {{798, 556}, false},
                          {{1024, 480}, true}};
    Open(10);
    for (const Case& c : cases) {
        const std::string where = std::to_string(c.window.width()) + "x" + std::to_string(c.window.height());
        Resize(c.window.width(), c.window.height());
        ASSERT_TRUE(session->SelectNode(*host, "Node2050")) << err.str();
        const auto pages = ContainerPane().DisplayedControls();
        ASSERT_EQ(pages.size(), 1u) << where;
        const auto* page = dynamic_cast<const platform::UserControl*>(pages.front().get());
        ASSERT_NE(page, nullptr) << where;
        const platform::Control* bar = page->Controls().Find("ctlVelProgBar");
        const platform::Control* content = page->Controls().Find("Shape", 1);
        ASSERT_TRUE(bar && content) << where;
        const platform::ScrollView* view = ViewAround(ContainerPane().Widget());
        ASSERT_NE(view, nullptr) << where;
        EXPECT_EQ(view->verticalScrollBar()->maximum() > 0, c.scrolls) << where;
        if (!c.scrolls) {
            const QWidget* w = bar->Widget();
            const QRect shown(w->mapTo(view->viewport(), QPoint(0, 0)), w->size());
            EXPECT_TRUE(view->viewport()->rect().contains(shown))
                << where << ": step bar at " << shown.y() << "+" << shown.height() << " in "
                << view->viewport()->height() << " page " << page->Height() << " bar " << bar->Top();
        }
        EXPECT_LE(bar->Top() + bar->Height(), page->Height()) << where;
        // Nothing overlaps the step bar; the title stays in its band, which stays above the content.
        const platform::Twips contentBottom = content->Top() + content->Height();
        EXPECT_LT(contentBottom, bar->Top()) << where;
        const platform::Control* band = page->Controls().Find("Shape", 0);
        const platform::Control* title = page->Controls().Find("lblHeader");
        ASSERT_TRUE(band && title) << where;
        EXPECT_GE(title->Top(), band->Top()) << where;
        EXPECT_LE(title->Top() + title->Height(), band->Top() + band->Height()) << where;
        EXPECT_LE(band->Top() + band->Height(), content->Top()) << where;
        const platform::Control* image = page->Controls().Find("DeviceImage");
        ASSERT_NE(image, nullptr);
        EXPECT_LE(image->Top() + image->Height(), contentBottom) << where;
        for (int number = 1; number <= 9; ++number) {
            const platform::Control* panel = page->Controls().Find("picStep" + std::to_string(number));
            ASSERT_NE(panel, nullptr) << where;
            EXPECT_LE(panel->Top() + panel->Height(), contentBottom) << where << " picStep" << number;
        }
        // The bit lists of the steps show whole (those of step 2 close up in a short frame).
        for (const auto& control : page->Controls()) {
            const platform::Control* panel = control->Container();
            if (!panel || panel->Name().rfind("picStep", 0) != 0 || !control->Visible()) continue;
            EXPECT_LE(panel->Top() + control->Top() + control->Height(), contentBottom)
                << where << " " << control->Name() << " on " << panel->Name();
        }
    }
    EXPECT_TRUE(session->CloseUserInterface(*host)) << err.str();
}

// A function window shorter than its design gives up the room above its buttons, down to its least
// height, and shows them without scrolling; taller, the wizards keep their step bar at the bottom.
TEST_F(WindowSizeTest, AFunctionWindowFitsItsButtonsIntoTheRoomItGets)
{
    struct Case {
        int32_t function;
        const char* button;  // the lowest button of the window
        QSize window;
        bool scrolls;
    };
    const Case cases[] = {
        // The trend: its design is 678 pixels high, its least 497.
        {40, "cmdStartStop", {1024, 720}, false},
        {40, "cmdStartStop", {820, 540}, false},
        {40, "cmdStartStop", {820, 497}, false},
        {40, "cmdStartStop", {820, 496}, true},
        // The hardware detection: design 625, least 548 (its step panels stacked at the first one's place).
        {101, "ctlVelProgBar", {1024, 720}, false},
        {101, "ctlVelProgBar", {1024, 900}, false},
        {101, "ctlVelProgBar", {1024, 548}, false},
        {101, "ctlVelProgBar", {1024, 547}, true},
        // The diagnosis: design 592, least 555 (down to its picture, step 2's lists closed up).
        {50, "ctlVelProgBar", {1024, 720}, false},
        {50, "ctlVelProgBar", {1024, 555}, false},
        {50, "ctlVelProgBar", {1024, 554}, true},
        // Fitted to an 800x600 screen: the user interface gets 798x556.
        {40, "cmdStartStop", {798, 556}, false},
        {50, "ctlVelProgBar", {798, 556}, false},
        {101, "ctlVelProgBar", {798, 556}, false},
    };
    for (const Case& c : cases) {
        const std::string where = "function " + std::to_string(c.function) + " at " +
                                  std::to_string(c.window.width()) + "x" + std::to_string(c.window.height());
        Open(c.function);
        Resize(c.window.width(), c.window.height());
        const platform::UserControl& form = *host->Control();
        const platform::ScrollView* view = ViewAround(form.Widget());
        ASSERT_NE(view, nullptr) << where;
        EXPECT_EQ(view->verticalScrollBar()->maximum() > 0, c.scrolls) << where;
        EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0) << where;
        const platform::Control* button = form.Controls().Find(c.button);
        ASSERT_NE(button, nullptr) << where;
        const QWidget* w = button->Widget();
        const QRect shown(w->mapTo(view->viewport(), QPoint(0, 0)), w->size());
        if (!c.scrolls) {
            EXPECT_TRUE(view->viewport()->rect().contains(shown))
                << where << ": " << c.button << " at " << shown.y() << "+" << shown.height() << " in "
                << view->viewport()->height();
        }
        // Not left over a band of background: at most a few pixels below it.
        if (c.function != 40) {
            EXPECT_LE(form.Height() - (button->Top() + button->Height()), platform::PxToTwips(12)) << where;
        }
        EXPECT_TRUE(session->CloseUserInterface(*host)) << err.str();
    }
}

// The rows under the trend's chart move up together: headings stay in their boxes, the buttons on their
// strip, and nothing overlaps the chart.
TEST_F(WindowSizeTest, TheTrendsRowsKeepTheirPlacesInTheirBoxesWhenItIsShort)
{
    Open(40);
    for (const int height : {720, 560, 497, 400}) {
        const std::string where = "height " + std::to_string(height);
        Resize(1024, height);
        const platform::UserControl& form = *host->Control();
        const auto at = [&](const char* name, int index = -1) {
            const platform::Control* control =
                index < 0 ? form.Controls().Find(name) : form.Controls().Find(name, index);
            EXPECT_NE(control, nullptr) << name;
            return control ? control->Top() : 0.0f;
        };
        const auto* rule = dynamic_cast<const platform::Line*>(form.Controls().Find("LegendFrameLine", 0));
        ASSERT_NE(rule, nullptr);
        // Their design places: the box at 6840, its heading at 6930, the strip at 8640, Start at 8760.
        EXPECT_EQ(at("lblLegend") - rule->Y1(), 90) << where;
        EXPECT_EQ(at("lblVisibility_M1") - rule->Y1(), 600) << where;
        EXPECT_EQ(at("ctlParameter1", 0) - rule->Y1(), 600) << where;
        EXPECT_EQ(at("ShapeForButtons") - rule->Y1(), 1800) << where;
        EXPECT_EQ(at("cmdStartStop") - rule->Y1(), 1920) << where;
        const platform::Control* chart = form.Controls().Find("Trend1");
        ASSERT_NE(chart, nullptr);
        EXPECT_LT(chart->Top() + chart->Height(), rule->Y1()) << where;
        EXPECT_GE(chart->Height(), 2700) << where;
    }
    EXPECT_TRUE(session->CloseUserInterface(*host)) << err.str();
}

// What a page shows that must not be cut: its parameter rows, its buttons and the drawing of its
// orientation diagram.
void CollectContent(const platform::UserControl& page, std::vector<QWidget*>& content)
{
    CollectButtons(page, content);
    for (const auto& control : page.Controls()) {
        if (!control->Widget() || control->Container()) continue;
        if (dynamic_cast<const paramix::ctlParameter*>(control.get())) content.push_back(control->Widget());
        if (const auto* area = dynamic_cast<const tolvane::ctlOrientationArea*>(control.get()))
            for (const auto& part : area->Controls())
                if (part->Widget() && part->Visible()) content.push_back(part->Widget());
    }
}

// The main window's user interface at its default size and fitted to a 1024x768 screen: the device pages
// give up the empty room of their upper bar (and below their diagram), the trend its right margin, so
// nothing scrolls and the rows, the diagram and the buttons show whole. Fitted to an 800x600 screen the
// frame is far too short for most device pages and they scroll; the online functions fit (the panes
// around the frame give way to them).
TEST_F(WindowSizeTest, ThePagesOfTheTreeFitTheFrameWhereTheirContentAllows)
{
    // Self test, sensor information, current output A, calibration, a status output, the HART page, the
    // trend, the diagnosis and the hardware detection; whether it scrolls in an 800x600 screen's window
    // (the sensor information and the status output have few rows and fit, as the online functions do).
    struct Node {
        const char* key;
        bool scrollsAt800;
    };
    const Node nodes[] = {{"Node23", true},    {"Node24", false},   {"Node198", true},
                          {"Node21", true},    {"Node379", false},  {"Node780", true},
                          {"Node2040", false}, {"Node2050", false}, {"Node2101", false}};
    struct Case {
        QSize window;
        bool small;
    };
    const Case cases[] = {{{1024, 720}, false}, {{1022, 720}, false}, {{798, 556}, true}};
    Open(10);
    Unlock();
    for (const Case& c : cases) {
        Resize(c.window.width(), c.window.height());
        for (const Node& node : nodes) {
            const std::string where = std::string(node.key) + " at " + std::to_string(c.window.width()) +
                                      "x" + std::to_string(c.window.height());
            ASSERT_TRUE(session->SelectNode(*host, node.key)) << err.str();
            const platform::ScrollView* view = ViewAround(ContainerPane().Widget());
            ASSERT_NE(view, nullptr) << where;
            const bool scrolls = c.small && node.scrollsAt800;
            EXPECT_EQ(view->verticalScrollBar()->maximum() > 0, scrolls) << where;
            if (c.small) continue;
            EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0) << where;
            const auto pages = ContainerPane().DisplayedControls();
            ASSERT_EQ(pages.size(), 1u) << where;
            const auto* page = dynamic_cast<const platform::UserControl*>(pages.front().get());
            ASSERT_NE(page, nullptr) << where;
            std::vector<QWidget*> content;
            CollectContent(*page, content);
            const int whole = ExpectWholeInView(*view, content, where);
            EXPECT_GE(whole, 3) << where;
        }
    }
    EXPECT_TRUE(session->CloseUserInterface(*host)) << err.str();
}

// In a main window fitted to an 800x600 screen the online functions fit as their own windows do: the tree
// gives way where the page is too wide, the headline and then the info line where it is too short, and the
// diagnosis and the hardware detection close up further. Every button shows whole, nothing scrolls. A page
// that fits has them back, the tree's selected node in view; at the default size nothing gives way. The
// measured-value table, too large for the frame even without them, scrolls with every pane in place.
TEST_F(WindowSizeTest, ThePanesAroundTheFrameGiveWayToAnOnlineFunctionThatDoesNotFit)
{
    struct Case {
        QSize window;
        const char* node;
        bool tree, headline, info;
        bool whole;  // no scroll bars, every button in view
    };
    // The trend, the diagnosis, the hardware detection; a current output and the sensor information.
    const Case cases[] = {
        {{798, 556}, "Node2040", false, false, false, true},
        {{798, 556}, "Node2050", false, false, false, true},
        {{798, 556}, "Node2101", false, false, false, true},
        {{798, 556}, "Node198", true, true, true, false},
        {{1024, 720}, "Node2040", true, true, true, true},
        {{1024, 720}, "Node2041", true, true, true, false},
        {{1024, 720}, "Node2050", true, true, true, true},
        {{1024, 720}, "Node2101", true, true, true, true},
        {{1024, 700}, "Node2050", true, false, true, true},
        // The headline comes back and the tree grows shorter below the node just selected.
        {{1024, 700}, "Node2060", true, true, true, true},
        {{798, 556}, "Node24", true, true, true, false},
        {{798, 556}, "Node2041", true, true, true, false},
    };
    Open(10);
    ExpectPanes(true, true, true, "as it opens");
    for (const Case& c : cases) {
        const std::string where = std::string(c.node) + " at " + std::to_string(c.window.width()) + "x" +
                                  std::to_string(c.window.height());
        Resize(c.window.width(), c.window.height());
        ASSERT_TRUE(session->SelectNode(*host, c.node)) << err.str();
        ExpectPanes(c.tree, c.headline, c.info, where);
        const platform::ScrollView* view = ViewAround(ContainerPane().Widget());
        ASSERT_NE(view, nullptr) << where;
        const auto pages = ContainerPane().DisplayedControls();
        ASSERT_EQ(pages.size(), 1u) << where;
        const auto* page = dynamic_cast<const platform::UserControl*>(pages.front().get());
        ASSERT_NE(page, nullptr) << where;
        if (!c.whole) continue;
        EXPECT_EQ(view->verticalScrollBar()->maximum(), 0) << where;
        EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0) << where;
        std::vector<QWidget*> buttons;
        CollectButtons(*page, buttons);
        const int whole = ExpectWholeInView(*view, buttons, where);
        EXPECT_GE(whole, 2) << where;
        // The wizards' step panels keep their content whole above the step bar.
        const platform::Control* content = page->Controls().Find("Shape", 1);
        const platform::Control* bar = page->Controls().Find("ctlVelProgBar");
        if (!bar) continue;
        ASSERT_NE(content, nullptr) << where;
        EXPECT_LT(content->Top() + content->Height(), bar->Top()) << where;
        for (const auto& control : page->Controls()) {
            const platform::Control* panel = control->Container();
            if (!panel || panel->Name().rfind("picStep", 0) != 0) continue;
            EXPECT_LE(panel->Top() + control->Top() + control->Height(), content->Top() + content->Height())
                << where << " " << control->Name() << " on " << panel->Name();
        }
    }
    // The window grows and shrinks under a page: the panes follow.
    ASSERT_TRUE(session->SelectNode(*host, "Node2040")) << err.str();
    ExpectPanes(false, false, false, "Node2040 at 798x556");
    Resize(1024, 720);
    ExpectPanes(true, true, true, "Node2040 grown to 1024x720");
    Resize(798, 556);
    ExpectPanes(false, false, false, "Node2040 shrunk to 798x556");
    EXPECT_EQ(ViewAround(ContainerPane().Widget())->verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(session->CloseUserInterface(*host)) << err.str();
}

// Only what gave way comes back: a pane the person shows again with the toolbar stays while the page is
// shown (the page then scrolls, everything in reach, and what gave way for it comes back), and one the
// person hid stays hidden. The Navigation button stays while the person may want it: the tree away or
// shown again for this page; the tree hidden again gives way as before.
TEST_F(WindowSizeTest, APaneThePersonShowsOrHidesWithTheToolbarStaysSo)
{
    // A toolbar button clicked or a node selected, and the panes and the Navigation button shown then.
    struct Step {
        const char* button;
        const char* node;
        bool tree, headline, info, navigation;
        const char* where;
    };
    const auto run = [this](const Step& step) {
        if (step.button) {
            Toolbar().ButtonClick(step.button);
            session->SettleUserInterface();
        } else {
            ASSERT_TRUE(session->SelectNode(*host, step.node)) << err.str();
        }
        ExpectPanes(step.tree, step.headline, step.info, step.where, step.navigation);
    };
    Open(10);
    Resize(798, 556);
    run({nullptr, "Node2040", false, false, false, true, "trend"});
    run({"btOverview", nullptr, true, true, true, true, "trend, the tree shown again"});
    Resize(800, 600);
    Resize(798, 556);
    ExpectPanes(true, true, true, "trend, the tree shown again, resized", true);
    platform::ScrollView* view = ViewAround(ContainerPane().Widget());
    ASSERT_NE(view, nullptr);
    EXPECT_GT(view->horizontalScrollBar()->maximum(), 0);
    for (const auto& page : ContainerPane().DisplayedControls())
        ExpectReachable(*view, page->Widget(), "trend with the tree");
    const Step steps[] = {
        // Another page that does not fit has its room again; the person shows the tree and hides it again.
        {nullptr, "Node2050", false, false, false, true, "diagnosis"},
        {"btOverview", nullptr, true, true, true, true, "diagnosis, the tree shown again"},
        {"btOverview", nullptr, false, false, false, true, "diagnosis, the tree hidden again"},
        // Hidden again, the tree gave way as before: an ordinary page has it back, without the button.
        {nullptr, "Node198", true, true, true, false, "current output"},
        // The person hides the headline: the give-way leaves it so.
        {"btIdentArea", nullptr, true, false, true, false, "current output, the headline hidden"},
        {nullptr, "Node2101", false, false, false, true, "hardware detection"},
        {nullptr, "Node198", true, false, true, false, "current output again"},
        {"btIdentArea", nullptr, true, true, true, false, "current output, the headline shown"},
    };
    for (const Step& step : steps) run(step);
    EXPECT_TRUE(session->CloseUserInterface(*host)) << err.str();
}

// The headline giving way for the diagnosis leaves its room empty above the tree, so the tree's lines stay
// under the pointer and the next click hits the node seen there. Shown and hidden again with the toolbar,
// the headline leaves every pane as it was: the info line shown, the page filling the frame down to it.
TEST_F(WindowSizeTest, TheTreeStaysUnderThePointerAndThePanesComeBackAsTheyWere)
{
    // Where each tree line lies in the window, by node key.
    const auto lines = [this] {
        std::map<std::string, int> at;
        const auto& tree = dynamic_cast<wayfell::ctlNavTree&>(*Browser().NavTree()).Tree();
        for (const platform::Node* node : tree.Nodes()) {
            const QRect line = tree.ItemLineRect(*node);
            if (!line.isEmpty())
                at[node->Key()] = tree.PaintArea()->mapTo(host->Window(), line.topLeft()).y();
        }
        return at;
    };
    // The node whose line the pointer at `y` (window) is over.
    const auto nodeAt = [this](int y) -> std::string {
        const auto& tree = dynamic_cast<wayfell::ctlNavTree&>(*Browser().NavTree()).Tree();
        const QPoint point = tree.PaintArea()->mapFrom(host->Window(), QPoint(40, y));
        if (!tree.PaintArea()->rect().contains(point)) return "outside the tree";
        for (const platform::Node* node : tree.Nodes())
            if (tree.ItemLineRect(*node).contains(point)) return node->Key();
        return "no node";
    };
    // The page's place in the frame's visible area, the frame's bottom against the info line.
    struct Room {
        QSize view;
        QRect page;
        int belowFrame;
        bool operator==(const Room&) const = default;
    };
    const auto room = [this] {
        const platform::ScrollView* view = ViewAround(ContainerPane().Widget());
        const QWidget* page = ContainerPane().DisplayedControls().front()->Widget();
        const int frameBottom = view->mapTo(host->Window(), QPoint(0, view->height())).y();
        const int infoTop = InWindow(Browser().RegLookup("Info")).top();
        return Room{view->viewport()->size(),
                    QRect(page->mapTo(view->viewport(), QPoint(0, 0)), page->size()), infoTop - frameBottom};
    };
    Open(10);
    Resize(1024, 700);
    ASSERT_TRUE(session->SelectNode(*host, "Node2041")) << err.str();
    ExpectPanes(true, true, true, "measured values");
    const auto before = lines();
    ASSERT_TRUE(before.count("Node2041") && before.count("Node2050"));
    const int pointer = before.at("Node2041") + 4;
    ASSERT_TRUE(session->SelectNode(*host, "Node2050")) << err.str();
    ExpectPanes(true, false, true, "diagnosis");
    EXPECT_EQ(lines(), before) << "diagnosis";
    EXPECT_EQ(nodeAt(pointer), "Node2041") << "diagnosis";
    const Room fitted = room();
    EXPECT_EQ(fitted.belowFrame, 0);
    EXPECT_GE(fitted.page.bottom(), fitted.view.height() - 2);
    EXPECT_EQ(ViewAround(ContainerPane().Widget())->verticalScrollBar()->maximum(), 0);
    // The person shows the headline and hides it again.
    Toolbar().ButtonClick("btIdentArea");
    session->SettleUserInterface();
    ExpectPanes(true, true, false, "diagnosis, the headline shown");
    EXPECT_EQ(lines(), before) << "diagnosis, the headline shown";
    Toolbar().ButtonClick("btIdentArea");
    session->SettleUserInterface();
    ExpectPanes(true, false, true, "diagnosis, the headline hidden again");
    EXPECT_EQ(lines(), before) << "diagnosis, the headline hidden again";
    const Room again = room();
    EXPECT_TRUE(again == fitted) << "view " << again.view.height() << " page " << again.page.y() << "+"
                                 << again.page.height() << " " << again.belowFrame << " below the frame; was "
                                 << fitted.view.height() << ", " << fitted.page.y() << "+"
                                 << fitted.page.height() << ", " << fitted.belowFrame;
    // The next click hits the node the person saw there; the headline comes back, the lines stay.
    const std::string next = nodeAt(pointer);
    EXPECT_EQ(next, "Node2041");
    ASSERT_TRUE(session->SelectNode(*host, next)) << err.str();
    ExpectPanes(true, true, true, "measured values again");
    EXPECT_EQ(lines(), before) << "measured values again";
    EXPECT_TRUE(session->CloseUserInterface(*host)) << err.str();
}

TEST_F(WindowSizeTest, APageIsAtLeastAsTallAsItsLowestBar)
{
    Open(10);
    // Their design heights are shorter than the bars with the orientation area need.
    for (const char* node : {"Node22", "Node23", "Node24"}) {
        ASSERT_TRUE(session->SelectNode(*host, node)) << err.str();
        for (const auto& shown : ContainerPane().DisplayedControls()) {
            auto* page = dynamic_cast<platform::UserControl*>(shown.get());
            ASSERT_NE(page, nullptr) << node;
            const auto bars = page->Controls().Array("Shape");
            ASSERT_FALSE(bars.empty()) << node;
            EXPECT_GE(page->Height(), bars.back()->Top() + bars.back()->Height()) << node;
        }
    }
    EXPECT_TRUE(session->CloseUserInterface(*host)) << err.str();
}

TEST_F(WindowSizeTest, AFunctionWindowKeepsItsDesignSizeAndScrollsBelowIt)
{
    // The trend and the diagnosis.
    for (const int32_t function : {40, 50}) {
        SCOPED_TRACE("function " + std::to_string(function));
        Open(function);
        Resize(1024, 720);
        const QSize filled(platform::TwipsToPx(host->Control()->Width()),
                           platform::TwipsToPx(host->Control()->Height()));
        EXPECT_EQ(filled, QSize(1024, 720)) << "it fills the window where it fits";
        Resize(1400, 900);
        EXPECT_EQ(host->Control()->Widget()->size(), QSize(1400, 900));
        Resize(640, 480);
        platform::ScrollView* view = ViewAround(host->Control()->Widget());
        ASSERT_NE(view, nullptr);
        EXPECT_GE(host->Control()->Widget()->width(), 640);
        EXPECT_GT(view->verticalScrollBar()->maximum(), 0);
        ExpectReachable(*view, host->Control()->Widget(),
                        "function " + std::to_string(function) + " at 640x480");
        EXPECT_TRUE(session->CloseUserInterface(*host)) << err.str();
    }
}

// On a 1024x768 screen a window manager's frame comes around the window: the function windows open
// with their buttons in view and, fitted to the screen's free area, lie inside it and still show them.
TEST_F(WindowSizeTest, AFunctionWindowWithItsFrameFitsTheScreenAndShowsItsButtons)
{
    const QRect screen(0, 0, 1024, 768);
    const QMargins frame(4, 30, 4, 4);  // borders and a title bar
    // The trend, the diagnosis, the hardware detection and the communication monitor.
    for (const int32_t function : {40, 50, 101, 102}) {
        const std::string where = "function " + std::to_string(function);
        frame::FrameWindow window;
        window.menuBar()->addMenu("Device");
        ASSERT_TRUE(session->OpenUserInterface(window, function)) << err.str();
        session->SettleUserInterface();
        ExpectButtonsInView(window, where + " as it opens");
        window.FitInto(screen, frame);
        session->SettleUserInterface();
        const QRect outer = window.geometry().marginsAdded(frame);
        EXPECT_TRUE(screen.contains(outer)) << where << ": " << outer.x() << "," << outer.y() << " "
                                            << outer.width() << "x" << outer.height();
        ExpectButtonsInView(window, where + " fitted");
        // Its design size fits the screen: nothing to scroll.
        const platform::ScrollView* view = ViewAround(window.Host().Control()->Widget());
        EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0) << where;
        EXPECT_EQ(view->verticalScrollBar()->maximum(), 0) << where;
        EXPECT_TRUE(session->CloseUserInterface(window)) << err.str();
    }
}

}  // namespace
