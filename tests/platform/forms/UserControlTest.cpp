/*
 * Drives user controls through creation, showing, resizing, focus changes and unloading, and
 * compares the events they log with the expected order. The two test controls write to a log
 * behind a global pointer, which a LogScope in the test sets and clears. The page lists its
 * children in a form table, so creating or unloading the page runs the nested controls' events as
 * well. Further tests cover saved properties, ambient values passed down to children and the tab
 * order. Popup menus and message boxes are answered from scripts, so no test waits for a user.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <utility>

#include "platform/core/FakeServices.h"
#include "platform/core/VbConv.h"
#include "platform/forms/FocusTracker.h"
#include "platform/forms/Menu.h"
#include "platform/forms/PopupMenuPresenter.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/UserControl.h"

using namespace platform;

namespace {

// Null outside a LogScope. Log then drops the entry, so tests that do not look at events need no
// log.
std::vector<std::string>* g_log = nullptr;

void Log(const std::string& s)
{
    if (g_log) g_log->push_back(s);
}

// Run once by the next ExitFocus of a probe, as a handler that goes on to unload controls.
std::function<void()> g_onExitFocus;

// A user control that records its life cycle and persists one property "Caption".
class Probe : public UserControl {
public:
    Probe() : UserControl("ctlProbe") {}
    // Has the shape the form table expects of a factory: it takes nothing and returns shared
    // ownership of the new control.
    static std::shared_ptr<Control> Make() { return std::make_shared<Probe>(); }

    std::string caption = "default";
    void SetProbeCaption(const std::string& c)
    {
        // The value is stored before the change is announced, so a listener that reads the caption
        // back gets the new one.
        caption = c;
        PropertyChanged("Caption");
    }

protected:
    const FormTable& Form() const override
    {
        // Static because the function returns a reference, which must stay valid after the call;
        // the table is built once for all probes.
        static const FormTable table = {{ControlKind::TextBox, "txtInner", -1, "", 0, 0, 600, 300}};
        return table;
    }
    void Initialize() override { Log(Name() + ".Initialize"); }
    void InitProperties() override { Log(Name() + ".InitProperties"); }
    void ReadProperties(const PropertyBag& bag) override
    {
        caption = CStr(bag.ReadProperty("Caption", "default"));
        Log(Name() + ".ReadProperties " + caption);
    }
    void WriteProperties(PropertyBag& bag) override
    {
        // The default appears three times: as the member's first value, in ReadProperties and
        // here. They have to agree, or a caption left at its default could come back as something
        // else.
        bag.WriteProperty("Caption", caption, Variant("default"));
    }
    void Show() override { Log(Name() + ".Show"); }
    void Hide() override { Log(Name() + ".Hide"); }
    void Resize() override { Log(Name() + ".Resize"); }
    void Terminate() override { Log(Name() + ".Terminate"); }
    void EnterFocus() override { Log(Name() + ".EnterFocus"); }
    void ExitFocus() override
    {
        Log(Name() + ".ExitFocus");
        // The exchange empties the global before the call, so the function runs once even if it
        // leads to another ExitFocus. The local copy keeps the function alive while it runs. The
        // call may destroy this probe, so nothing of the object may be used after it.
        if (auto then = std::exchange(g_onExitFocus, nullptr)) then();
    }
    void AmbientChanged(const std::string& p) override { Log(Name() + ".AmbientChanged " + p); }
};

class Page : public UserControl {
public:
    Page() : UserControl("pgTest") {}

protected:
    const FormTable& Form() const override
    {
        // ctlA is visible and takes a caption from its row, while ctlB starts hidden and has none,
        // so it falls back to the default. The three mnuItem rows form a control array with
        // indices 0 to 2 under mnuContext, and the middle one is hidden.
        static const FormTable table = {
            {ControlKind::UserControl,
             "ctlA",
             -1,
             "",
             0,
             0,
             1500,
             600,
             {{"Caption", "from table"}},
             &Probe::Make},
            {ControlKind::UserControl,
             "ctlB",
             -1,
             "",
             0,
             900,
             1500,
             600,
             {{"Visible", false}, {"Tag", "b"}},
             &Probe::Make},
            {ControlKind::TextBox, "txtOuter", -1, "", 0, 1800, 600, 300},
            {ControlKind::Menu, "mnuContext", -1, "", 0, 0, 0, 0, {{"Visible", false}}},
            {ControlKind::Menu, "mnuItem", 0, "mnuContext", 0, 0, 0, 0, {{"Caption", "Copy"}}},
            {ControlKind::Menu,
             "mnuItem",
             1,
             "mnuContext",
             0,
             0,
             0,
             0,
             {{"Caption", "Hidden"}, {"Visible", false}}},
            {ControlKind::Menu, "mnuItem", 2, "mnuContext", 0, 0, 0, 0, {{"Caption", "Paste"}}},
        };
        return table;
    }
    void Initialize() override { Log("page.Initialize"); }
    void ExitFocus() override { Log("page.ExitFocus"); }
    void InitProperties() override { Log("page.InitProperties"); }
    void Show() override { Log("page.Show"); }
    void Hide() override { Log("page.Hide"); }
    void Terminate() override { Log("page.Terminate"); }
};

// Declare it before the controls of a test: they are then destroyed first and can still log. It
// does not nest, because the destructor sets the pointer to null instead of restoring an earlier
// one.
struct LogScope {
    std::vector<std::string> entries;
    LogScope() { g_log = &entries; }
    ~LogScope() { g_log = nullptr; }
};

}  // namespace

TEST(UserControl, LifeCycleRunsInVbOrderApartFromQtVisibility)
{
    LogScope log;
    auto page = std::make_shared<Page>();
    page->Create(nullptr);
    // Children are complete before the page's own Initialize runs, in the order of the table. The
    // page is created without a bag and gets InitProperties, while the children read the
    // properties in their rows.
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"ctlA.Initialize", "ctlA.ReadProperties from table", "ctlA.Resize",
                                        "ctlB.Initialize", "ctlB.ReadProperties default", "ctlB.Resize",
                                        "page.Initialize", "page.InitProperties"}));
    log.entries.clear();

    page->SetShown(true);  // no Qt window is shown for this
    // The page is told before its child. ctlB gets no Show because its row says Visible false.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"page.Show", "ctlA.Show"}));
    auto& b = page->Controls().Get<Probe>("ctlB");
    EXPECT_EQ(b.Tag(), "b");
    log.entries.clear();
    b.SetVisible(true);
    b.SetVisible(false);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"ctlB.Show", "ctlB.Hide"}));
    log.entries.clear();

    page->Controls().Get<Probe>("ctlA").SetWidth(2000);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"ctlA.Resize"}));
    log.entries.clear();

    page->Unload();
    // Here the child hides before the page, but the page terminates before its children. ctlB was
    // already hidden again and so gets no second Hide.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"ctlA.Hide", "page.Hide", "page.Terminate",
                                                     "ctlA.Terminate", "ctlB.Terminate"}));
    log.entries.clear();
    // Unloading again, and then destroying the page, must raise nothing: Terminate has already
    // run.
    page->Unload();
    page.reset();
    EXPECT_TRUE(log.entries.empty());
}

TEST(UserControl, PropertyChangedAndPropertyBagRoundTrip)
{
    LogScope log;
    auto probe = std::make_shared<Probe>();
    std::vector<std::string> notified;
    probe->PropertyChangedNotify.Connect([&](const std::string& n) { notified.push_back(n); });
    probe->Create(nullptr);  // no bag: InitProperties
    // Created on its own, the probe has no name, so its entries begin with the dot. Entry 0 is its
    // Initialize.
    EXPECT_EQ(log.entries[1], ".InitProperties");
    EXPECT_FALSE(probe->PropertiesChanged());
    probe->SetProbeCaption("new");
    EXPECT_TRUE(probe->PropertiesChanged());
    EXPECT_EQ(notified, std::vector<std::string>{"Caption"});

    PropertyBag bag;
    probe->Save(bag);
    // Saving clears the changed mark, so a host can tell whether anything changed since the last
    // save.
    EXPECT_FALSE(probe->PropertiesChanged());
    EXPECT_EQ(CStr(bag.ReadProperty("Caption")), "new");

    auto again = std::make_shared<Probe>();
    // With a bag passed, Create reads the saved properties instead of setting initial ones, which
    // completes the round trip.
    again->Create(nullptr, &bag);
    EXPECT_EQ(again->caption, "new");
    probe->Unload();
    again->Unload();
}

TEST(UserControl, AmbientLocaleChangeReachesNestedControls)
{
    LogScope log;
    auto page = std::make_shared<Page>();
    page->Create(nullptr);
    page->SetBackColor(Rgb(1, 2, 3));
    // The child sees the page's back colour as its ambient one without the page being created
    // again.
    EXPECT_EQ(page->Controls().Get<Probe>("ctlA").Ambient().BackColor, Rgb(1, 2, 3));
    log.entries.clear();
    AmbientProperties ambient;
    ambient.LocaleID = 1031;
    page->SetHostAmbient(ambient);
    // The hidden ctlB is told as well: ambient changes do not depend on visibility.
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"ctlA.AmbientChanged LocaleID", "ctlB.AmbientChanged LocaleID"}));
    EXPECT_EQ(page->Controls().Get<Probe>("ctlB").Ambient().LocaleID, 1031);
    log.entries.clear();
    page->SetHostAmbient(ambient);  // same locale: nothing
    EXPECT_TRUE(log.entries.empty());
    page->Unload();
}

TEST(UserControl, FocusEntersAndExitsWholeUserControls)
{
    LogScope log;
    auto page = std::make_shared<Page>();
    page->Create(nullptr);
    // Item counts from 0, and the text box is the one control in the probe's form.
    QWidget* innerA = page->Controls().Get<Probe>("ctlA").Controls().Item(0).Widget();
    QWidget* innerB = page->Controls().Get<Probe>("ctlB").Controls().Item(0).Widget();
    QWidget* outer = page->Controls().Get<TextBox>("txtOuter").Widget();
    log.entries.clear();

    // The tracker is called directly with the old and the new widget, so the test needs neither a
    // shown window nor real keyboard focus.
    FocusTracker::Changed(nullptr, innerA);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"ctlA.EnterFocus"}));  // the page logs no focus
    log.entries.clear();
    FocusTracker::Changed(innerA, innerA->parentWidget());  // within ctlA: nothing
    EXPECT_TRUE(log.entries.empty());
    FocusTracker::Changed(innerA, innerB);
    // The control being left hears of it before the one being entered. The page holds both and
    // logs no exit, since the focus stays inside it.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"ctlA.ExitFocus", "ctlB.EnterFocus"}));
    log.entries.clear();
    FocusTracker::Changed(innerB, outer);
    // txtOuter lies directly on the page, so ctlB is left, no other probe is entered and the page
    // still has the focus.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"ctlB.ExitFocus"}));
    page->Unload();
}

// A control whose ExitFocus unloads the page around it, as a page that a tree update replaces: the page,
// gone meanwhile, is told nothing more.
TEST(UserControl, FocusLeavingAControlThatUnloadsItsPageTellsTheGonePageNothing)
{
    LogScope log;
    auto page = std::make_shared<Page>();
    page->Create(nullptr);
    QWidget* innerA = page->Controls().Get<Probe>("ctlA").Controls().Item(0).Widget();
    log.entries.clear();
    // Runs inside ctlA's ExitFocus and drops the test's own reference to the page. The tracker
    // still has the page as the next control to consider, so it must notice that the page has
    // gone.
    g_onExitFocus = [&page] {
        page->Unload();
        page.reset();
    };
    FocusTracker::Changed(innerA, nullptr);
    EXPECT_EQ(page, nullptr);
    ASSERT_FALSE(log.entries.empty());
    // Unloading adds entries of its own after this one, so the test checks the first entry and the
    // absence of the page's exit, not the whole list.
    EXPECT_EQ(log.entries.front(), "ctlA.ExitFocus");
    EXPECT_EQ(std::count(log.entries.begin(), log.entries.end(), "page.ExitFocus"), 0);
}

TEST(UserControl, TabStopsAtTheVisibleControlsOnlyNeverAtAUserControlOfItsOwn)
{
    auto page = std::make_shared<Page>();
    page->Create(nullptr);
    QWidget* window = page->Widget();
    window->show();
    // Key clicks go to the application's focus widget, so the window has to be active for there to
    // be one.
    QApplication::setActiveWindow(window);
    QWidget* innerA = page->Controls().Get<Probe>("ctlA").Controls().Item(0).Widget();
    QWidget* outer = page->Controls().Get<TextBox>("txtOuter").Widget();
    struct Case {
        Qt::Key key;
        std::vector<QWidget*> stops;
    };
    // ctlB is hidden: neither it nor its text box is a stop; ctlA and the page pass the focus on.
    for (const Case& c : {Case{Qt::Key_Tab, {innerA, outer, innerA, outer}},
                          Case{Qt::Key_Backtab, {innerA, outer, innerA, outer}}}) {
        SCOPED_TRACE(c.key);
        // Both directions start from txtOuter. With two stops in the cycle, going forward and
        // going backward give the same sequence.
        outer->setFocus(Qt::OtherFocusReason);
        std::vector<QWidget*> stops;
        for (size_t i = 0; i < c.stops.size(); ++i) {
            // The key goes to whichever widget the previous step reached, so the list records a
            // walk and not four separate jumps.
            QTest::keyClick(QApplication::focusWidget(), c.key);
            stops.push_back(QApplication::focusWidget());
        }
        EXPECT_EQ(stops, c.stops);
    }
    page->Unload();
}

TEST(UserControl, PopupMenuShowsVisibleItemsAndClicksTheChosenOne)
{
    auto presenter = std::make_shared<ScriptedPopupMenuPresenter>();
    SetPopupMenuPresenter(presenter);
    auto page = std::make_shared<Page>();
    page->Create(nullptr);
    std::vector<int> clicked;
    for (Control* item : page->Controls().Array("mnuItem")) {
        // The item pointer is captured by copy because the loop variable changes, while the shared
        // list is captured by reference.
        item->Click.Connect([&clicked, item] { clicked.push_back(item->Index()); });
    }
    auto& menu = page->Controls().Get<Menu>("mnuContext");
    presenter->Script(1);
    page->PopupMenu(menu);
    // The script's 1 counts the shown entries from 0: Copy is 0 and Paste is 1. Paste has the
    // array index 2 because the hidden item still occupies index 1.
    EXPECT_EQ(clicked, std::vector<int>{2});
    ASSERT_EQ(presenter->shown.size(), 1u);
    EXPECT_EQ(presenter->shown[0], (std::vector<std::string>{"Copy", "Paste"}));
    page->PopupMenu(menu);  // script used up: dismissed
    EXPECT_EQ(clicked.size(), 1u);
    // The presenter is set globally, so it is taken out again before later tests run.
    SetPopupMenuPresenter(nullptr);
    page->Unload();
}

TEST(UserControl, ModalQuestionInAnEventAnswersFromTheScriptWithoutBlocking)
{
    // The handler below asks Services::Current() for its message box, and this object puts the
    // scripted one there for the length of the test.
    FakeServices services;
    auto page = std::make_shared<Page>();
    page->Create(nullptr);
    auto& text = page->Controls().Get<TextBox>("txtOuter");
    std::vector<int> answers;
    // The handler runs within SetText, so the three answers are in the list as soon as the three
    // calls return.
    text.Change.Connect([&] {
        answers.push_back(Services::Current().MessageBox().Show("Keep \"" + text.Text() + "\"?",
                                                                vbYesNo | vbQuestion, "Input"));
    });
    services.messageBox->Script({vbNo, vbYes});
    text.SetText("a");
    text.SetText("b");
    text.SetText("c");  // script used up: the default button answers
    EXPECT_EQ(answers, (std::vector<int>{vbNo, vbYes, vbYes}));
    ASSERT_EQ(services.messageBox->calls.size(), 3u);
    EXPECT_EQ(services.messageBox->calls[1].prompt, "Keep \"b\"?");
    EXPECT_EQ(services.messageBox->calls[1].title, "Input");
    page->Unload();
}
