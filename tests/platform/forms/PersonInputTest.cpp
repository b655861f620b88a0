// What a person's mouse, keys, shortcuts and wheel do to the controls of a form, delivered as a window
// system delivers them (QTest on the window: Qt picks the widget under the pointer and passes on what it
// leaves; spontaneous wheel events at a point of the window):
// - a control that is not enabled, by itself, by its container or by the user control that holds it, or
//   only by its model while its widget stays enabled, runs none of its handlers for a click, a double
//   click, a key or a shortcut, and its value stays; a hook installed after the form layer's sees nothing;
// - a drop list, a scroll bar or a spin box takes the wheel only while it holds the focus: without it the
//   value stays, the wheel scrolls the view around the form, and the wheel gives no focus; a list view
//   still scrolls its own entries under the pointer.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/FakeServices.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/ScrollView.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/ToolBar.h"
#include "platform/forms/TreeView.h"
#include "platform/forms/UserControl.h"
#include "tests/support/PersonWheel.h"

using namespace platform;

namespace personinput {

// A drawn push button as the step bar's: a face (a label) and, while enabled, a check box over it that
// takes the clicks; disabled, only the face shows. Click is raised for a click of the check box.
class FaceButton : public UserControl {
public:
    FaceButton() : UserControl("FaceButton") {}
    static std::shared_ptr<Control> Make() { return std::make_shared<FaceButton>(); }

protected:
    const FormTable& Form() const override
    {
        static const FormTable table = {
            {ControlKind::Label, "lblFace", -1, "", 0, 0, 1320, 315, {{"Caption", "< Back"}}},
            {ControlKind::CheckBox, "chkPress", -1, "", 0, 0, 1320, 315, {{"Caption", "< Back"}}},
        };
        return table;
    }
    void Initialize() override
    {
        press_ = Controls().Get<CheckBox>("chkPress").Click.Connect([this] {
            auto& press = Controls().Get<CheckBox>("chkPress");
            if (press.Value() != vbChecked) return;
            press.SetValue(vbUnchecked);
            Click.Raise();
        });
    }
    void EnabledChanged() override { Controls().Get<CheckBox>("chkPress").SetVisible(Enabled()); }

private:
    ScopedConnection press_;
};

// A spin box as a form control (the forms have none of their own yet; the rule holds for every kind
// whose value the wheel changes).
class SpinControl : public Control {
public:
    SpinControl() : Control(ControlKind::UserControl)
    {
        auto* spin = new QSpinBox;
        spin->setRange(0, 100);
        spin->setValue(50);
        AttachWidget(spin);
    }
    static std::shared_ptr<Control> Make() { return std::make_shared<SpinControl>(); }
    int Value() const { return static_cast<QSpinBox*>(Widget())->value(); }
};

class PersonForm : public UserControl {
public:
    PersonForm() : UserControl("PersonForm") {}

protected:
    const FormTable& Form() const override
    {
        static const FormTable table = {
            {ControlKind::CommandButton, "cmdGo", -1, "", 120, 120, 1500, 375, {{"Caption", "&Go"}}},
            {ControlKind::CheckBox, "chkOn", -1, "", 120, 600, 1500, 300, {{"Caption", "&On"}}},
            {ControlKind::OptionButton, "optA", -1, "", 120, 1000, 1500, 300, {{"Caption", "&A"}}},
            {ControlKind::OptionButton, "optB", -1, "", 120, 1400, 1500, 300, {{"Caption", "&B"}}},
            {ControlKind::ComboBox, "cboList", -1, "", 120, 1800, 1500, 315, {{"Style", 2}}},
            {ControlKind::ComboBox, "cboEdit", -1, "", 120, 2300, 1500, 315, {{"Style", 0}}},
            {ControlKind::TextBox, "txtValue", -1, "", 120, 2800, 1500, 315},
            {ControlKind::ListView, "lsvItems", -1, "", 2000, 120, 1500, 900},
            {ControlKind::TreeView, "tvwNodes", -1, "", 2000, 1200, 1500, 900},
            {ControlKind::Label, "lblNote", -1, "", 2000, 2300, 1500, 300, {{"Caption", "note"}}},
            {ControlKind::HScrollBar, "hsbLevel", -1, "", 2000, 2800, 1500, 255},
            {ControlKind::ToolBar, "tbrTools", -1, "", 4000, 120, 2000, 400},
            {ControlKind::UserControl, "ctlFace", -1, "", 4000, 800, 1320, 315, {}, &FaceButton::Make},
            {ControlKind::Frame, "fraBox", -1, "", 4000, 1400, 2000, 1200, {{"Caption", "Box"}}},
            {ControlKind::CommandButton,
             "cmdInFrame",
             -1,
             "fraBox",
             200,
             300,
             1500,
             375,
             {{"Caption", "In"}}},
            {ControlKind::ComboBox, "cboInFrame", -1, "fraBox", 200, 750, 1500, 315, {{"Style", 2}}},
            {ControlKind::UserControl, "spnCount", -1, "", 4000, 2800, 1500, 315, {}, &SpinControl::Make},
        };
        return table;
    }
};

// One count per handler of the controls that a person's input can run.
struct Handlers {
    std::map<std::string, int> counts;
    std::vector<ScopedConnection> connections;

    void Watch(Control& c)
    {
        const std::string n = c.Name();
        connections.push_back(c.Click.Connect([this, n] { ++counts[n + ".Click"]; }));
        connections.push_back(c.DblClick.Connect([this, n] { ++counts[n + ".DblClick"]; }));
        connections.push_back(c.KeyDown.Connect([this, n](int&, int&) { ++counts[n + ".KeyDown"]; }));
        connections.push_back(c.KeyUp.Connect([this, n](int&, int&) { ++counts[n + ".KeyUp"]; }));
        connections.push_back(c.KeyPress.Connect([this, n](int&) { ++counts[n + ".KeyPress"]; }));
        connections.push_back(
            c.MouseDown.Connect([this, n](int, int, Twips, Twips) { ++counts[n + ".MouseDown"]; }));
        connections.push_back(
            c.MouseUp.Connect([this, n](int, int, Twips, Twips) { ++counts[n + ".MouseUp"]; }));
        if (auto* combo = dynamic_cast<ComboBox*>(&c))
            connections.push_back(combo->Change.Connect([this, n] { ++counts[n + ".Change"]; }));
        if (auto* text = dynamic_cast<TextBox*>(&c))
            connections.push_back(text->Change.Connect([this, n] { ++counts[n + ".Change"]; }));
        if (auto* bar = dynamic_cast<ScrollBar*>(&c)) {
            connections.push_back(bar->Change.Connect([this, n] { ++counts[n + ".Change"]; }));
            connections.push_back(bar->Scroll.Connect([this, n] { ++counts[n + ".Scroll"]; }));
        }
        if (auto* list = dynamic_cast<ListView*>(&c)) {
            connections.push_back(
                list->ItemClick.Connect([this, n](ListItem&) { ++counts[n + ".ItemClick"]; }));
            connections.push_back(
                list->ItemCheck.Connect([this, n](ListItem&) { ++counts[n + ".ItemCheck"]; }));
        }
        if (auto* tree = dynamic_cast<TreeView*>(&c))
            connections.push_back(tree->NodeClick.Connect([this, n](Node&) { ++counts[n + ".NodeClick"]; }));
        if (auto* bar = dynamic_cast<ToolBar*>(&c)) {
            connections.push_back(
                bar->ButtonClick.Connect([this, n](ToolBarButton&) { ++counts[n + ".ButtonClick"]; }));
            connections.push_back(
                bar->ButtonDropDown.Connect([this, n](ToolBarButton&) { ++counts[n + ".ButtonDropDown"]; }));
        }
    }
    int Of(const std::string& name) const
    {
        int total = 0;
        for (const auto& [key, count] : counts)
            if (key.rfind(name + ".", 0) == 0) total += count;
        return total;
    }
    std::string Ran(const std::string& name) const
    {
        std::string ran;
        for (const auto& [key, count] : counts)
            if (key.rfind(name + ".", 0) == 0 && count > 0) ran += key + "×" + std::to_string(count) + " ";
        return ran;
    }
};

// Counts the input events a hook installed after the form layer's (as a user control's own) sees.
class LateHook : public QObject {
public:
    int seen = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::Shortcut:
                ++seen;
                break;
            default:
                break;
        }
        return false;
    }
};

// A menu or dialog that the input opens runs an event loop of its own (a scroll bar's or spin box's
// context menu) and would wait for a person: it is closed at once and counted, so that input a control
// lets through fails the test instead of stopping it.
class OpenedWindows {
public:
    OpenedWindows()
    {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            while (QWidget* popup = QApplication::activePopupWidget()) {
                ++count;
                popup->close();
            }
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ++count;
                modal->close();
            }
        });
        timer_.start();
    }
    int count = 0;

private:
    QTimer timer_;
};

// The values the person could change.
struct Values {
    int go = 0;
    int on = 0;
    bool a = false, b = false;
    int list = 0, edit = 0, inFrame = 0, level = 0, spin = 0;
    std::string text;
    bool operator==(const Values&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Values& v)
{
    return out << "{go " << v.go << ", on " << v.on << ", a " << v.a << ", b " << v.b << ", list " << v.list
               << ", edit " << v.edit << ", in frame " << v.inFrame << ", level " << v.level << ", spin "
               << v.spin << ", text " << v.text << "}";
}

// The mnemonic of the control's caption (Alt and the letter after "&"), if it has one.
Qt::Key MnemonicOf(const std::string& name)
{
    if (name == "cmdGo") return Qt::Key_G;
    if (name == "chkOn") return Qt::Key_O;
    if (name == "optB") return Qt::Key_B;
    return Qt::Key_unknown;
}

// The form in a window of its own, with a count of every handler a person's input can run.
class FormInWindow : public ::testing::Test {
protected:
    void TearDown() override
    {
        connections.clear();
        handlers.connections.clear();
        form->Unload();
        form.reset();
        window.reset();
    }
    template <typename T>
    T& Get(const std::string& name) const
    {
        return form->Controls().Get<T>(name);
    }
    // Where the control is drawn, in the window.
    QPoint Centre(const Control& c) const
    {
        return c.Widget()->mapTo(window.get(), c.Widget()->rect().center());
    }

    FakeServices services;
    std::unique_ptr<QWidget> window;
    std::shared_ptr<PersonForm> form;
    Handlers handlers;
    std::vector<ScopedConnection> connections;
    OpenedWindows opened;
};

class PersonInputTest : public FormInWindow {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(520, 260);
        form = std::make_shared<PersonForm>();
        form->Create(window.get());
        form->Widget()->setGeometry(0, 0, 520, 260);
        form->SetShown(true);
        for (auto* combo :
             {&Get<ComboBox>("cboList"), &Get<ComboBox>("cboEdit"), &Get<ComboBox>("cboInFrame")}) {
            for (const char* item : {"one", "two", "three", "four"}) combo->AddItem(item);
            combo->SetListIndex(1);
        }
        for (int i = 0; i < 30; ++i)
            Get<ListView>("lsvItems").Add("k" + std::to_string(i), "item " + std::to_string(i));
        for (int i = 0; i < 30; ++i)
            Get<TreeView>("tvwNodes").Add("n" + std::to_string(i), "node " + std::to_string(i));
        Get<ScrollBar>("hsbLevel").SetMax(100);
        Get<ScrollBar>("hsbLevel").SetValue(50);
        Get<TextBox>("txtValue").SetText("12");
        ToolBar& tools = Get<ToolBar>("tbrTools");
        tools.AddButton("read");
        tools.AddButton("write");
        for (const auto& c : form->Controls()) handlers.Watch(*c);
        connections.push_back(Get<CommandButton>("cmdGo").Click.Connect([this] { ++values.go; }));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        handlers.counts.clear();
    }
    Values Now() const
    {
        Values v = values;
        v.on = Get<CheckBox>("chkOn").Value();
        v.a = Get<OptionButton>("optA").Value();
        v.b = Get<OptionButton>("optB").Value();
        v.list = Get<ComboBox>("cboList").ListIndex();
        v.edit = Get<ComboBox>("cboEdit").ListIndex();
        v.inFrame = Get<ComboBox>("cboInFrame").ListIndex();
        v.level = Get<ScrollBar>("hsbLevel").Value();
        v.spin = Get<SpinControl>("spnCount").Value();
        v.text = Get<TextBox>("txtValue").Text();
        return v;
    }
    // A person's click, double click and right click at the control's centre, through the window.
    void ClickOn(const Control& c)
    {
        QWindow* w = window->windowHandle();
        const QPoint at = Centre(c);
        QTest::mouseClick(w, Qt::LeftButton, {}, at);
        QTest::mouseDClick(w, Qt::LeftButton, {}, at);
        QTest::mouseClick(w, Qt::RightButton, {}, at);
        QTest::mouseClick(w, Qt::LeftButton, {}, at);
    }
    // Keys that act on a control, reaching its widget and every part of it in its window (as they would
    // with the focus there), and the shortcut of its caption.
    void KeysTo(const Control& c) const
    {
        std::vector<QWidget*> parts{c.Widget()};
        for (QWidget* part : c.Widget()->findChildren<QWidget*>())
            if (part->window() == window.get()) parts.push_back(part);
        for (QWidget* part : parts) {
            for (const Qt::Key key :
                 {Qt::Key_Space, Qt::Key_Return, Qt::Key_Down, Qt::Key_Up, Qt::Key_A, Qt::Key_5})
                QTest::keyClick(part, key);
        }
        if (const Qt::Key mnemonic = MnemonicOf(c.Name()); mnemonic != Qt::Key_unknown) Shortcut(mnemonic);
    }
    // Alt and the letter; a button the shortcut reached shows itself pressed a while, then clicks.
    void Shortcut(Qt::Key mnemonic) const
    {
        QTest::keyClick(window->windowHandle(), mnemonic, Qt::AltModifier);
        const auto buttons = window->findChildren<QAbstractButton*>();
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return std::none_of(buttons.begin(), buttons.end(),
                                [](QAbstractButton* b) { return b->isDown(); });
        }));
    }

    Values values;
};

// The controls the form can show disabled.
const char* const kControls[] = {"cmdGo",    "chkOn",    "optB",     "cboList", "cboEdit",
                                 "txtValue", "lsvItems", "tvwNodes", "lblNote", "hsbLevel",
                                 "tbrTools", "ctlFace",  "spnCount"};

TEST_F(PersonInputTest, AnEnabledControlTakesThePersonsClicksAndKeys)
{
    // The counterpart of the tests below: the same input runs the handlers while the control is enabled.
    for (const char* name : {"cmdGo", "chkOn", "lblNote", "lsvItems"}) {
        SCOPED_TRACE(name);
        handlers.counts.clear();
        ClickOn(Get<Control>(name));
        EXPECT_GT(handlers.Of(name), 0);
    }
    // The face button's check box, at its box.
    QWidget* press = Get<FaceButton>("ctlFace").Controls().Get<Control>("chkPress").Widget();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, press->mapTo(window.get(), QPoint(8, 10)));
    EXPECT_EQ(handlers.counts["ctlFace.Click"], 1) << "the face button's click of its check box";
    EXPECT_GT(values.go, 0);
    const Values before = Now();
    Shortcut(Qt::Key_O);
    Shortcut(Qt::Key_G);
    EXPECT_NE(Now().on, before.on) << "the shortcut of the check box";
    EXPECT_EQ(Now().go, before.go + 1) << "the shortcut of the button";
}

// Disabled as every control is (its widget greyed with it), or by its model alone while its widget stays
// enabled (a control that paints its own grey look): the model decides.
TEST_F(PersonInputTest, ADisabledControlRunsNoHandlerForAClickAKeyOrAShortcut)
{
    for (const bool widgetStaysEnabled : {false, true}) {
        for (const char* name : kControls) {
            SCOPED_TRACE(std::string(name) + (widgetStaysEnabled ? ", its widget enabled" : ""));
            Control& control = Get<Control>(name);
            control.SetEnabled(false);
            LateHook hook;
            control.Widget()->installEventFilter(&hook);
            for (QWidget* part : control.Widget()->findChildren<QWidget*>()) part->installEventFilter(&hook);
            if (widgetStaysEnabled) {
                control.Widget()->setEnabled(true);
                for (QWidget* part : control.Widget()->findChildren<QWidget*>()) part->setEnabled(true);
            }
            handlers.counts.clear();
            const Values before = Now();
            ClickOn(control);
            KeysTo(control);
            EXPECT_EQ(handlers.Of(name), 0) << handlers.Ran(name);
            EXPECT_EQ(hook.seen, 0) << "a hook of the control's own saw the input";
            EXPECT_EQ(opened.count, 0) << "the input opened a menu or dialog";
            EXPECT_EQ(Now(), before);
            control.SetEnabled(true);
        }
    }
}

TEST_F(PersonInputTest, AControlInADisabledContainerOrUserControlTakesNothing)
{
    Get<Control>("fraBox").SetEnabled(false);
    const Values before = Now();
    for (const char* name : {"cmdInFrame", "cboInFrame"}) {
        SCOPED_TRACE(name);
        handlers.counts.clear();
        ClickOn(Get<Control>(name));
        KeysTo(Get<Control>(name));
        EXPECT_EQ(handlers.Of(name), 0) << handlers.Ran(name);
        EXPECT_FALSE(Get<Control>(name).TakesInput());
    }
    EXPECT_EQ(opened.count, 0) << "the input opened a menu or dialog";
    EXPECT_EQ(Now(), before);
    Get<Control>("fraBox").SetEnabled(true);
    EXPECT_TRUE(Get<Control>("cmdInFrame").TakesInput());

    // The face button's own parts are enabled in its model; the button as a whole is not.
    auto& face = Get<FaceButton>("ctlFace");
    face.SetEnabled(false);
    EXPECT_FALSE(face.Controls().Get<Control>("lblFace").TakesInput());
    handlers.counts.clear();
    ClickOn(face);
    EXPECT_EQ(handlers.Of("ctlFace"), 0) << handlers.Ran("ctlFace");
}

TEST_F(PersonInputTest, ADisabledToolbarButtonTakesNoClick)
{
    ToolBar& tools = Get<ToolBar>("tbrTools");
    tools.Button("write").SetEnabled(false);
    const QRect write = tools.ButtonRects()[1];
    const QRect read = tools.ButtonRects()[0];
    QWindow* w = window->windowHandle();
    QTest::mouseClick(w, Qt::LeftButton, {}, tools.Widget()->mapTo(window.get(), write.center()));
    EXPECT_EQ(handlers.counts["tbrTools.ButtonClick"], 0);
    QTest::mouseClick(w, Qt::LeftButton, {}, tools.Widget()->mapTo(window.get(), read.center()));
    EXPECT_EQ(handlers.counts["tbrTools.ButtonClick"], 1);
    tools.SetEnabled(false);
    QTest::mouseClick(w, Qt::LeftButton, {}, tools.Widget()->mapTo(window.get(), read.center()));
    EXPECT_EQ(handlers.counts["tbrTools.ButtonClick"], 1);
}

// --- the wheel ---

// The form in a view smaller than the form, as a page in its scroll area.
class WheelTest : public FormInWindow {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(400, 150);
        view = new ScrollView(window.get());
        view->setGeometry(0, 0, 400, 150);
        form = std::make_shared<PersonForm>();
        form->Create(view->Content());
        form->Widget()->setGeometry(0, 0, 520, 600);
        form->SetShown(true);
        for (auto* combo : {&Get<ComboBox>("cboList"), &Get<ComboBox>("cboEdit")}) {
            for (const char* item : {"one", "two", "three", "four"}) combo->AddItem(item);
            combo->SetListIndex(1);
        }
        for (int i = 0; i < 40; ++i)
            Get<ListView>("lsvItems").Add("k" + std::to_string(i), "item " + std::to_string(i));
        Get<ScrollBar>("hsbLevel").SetMax(100);
        Get<ScrollBar>("hsbLevel").SetValue(50);
        for (const auto& c : form->Controls()) handlers.Watch(*c);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QApplication::setActiveWindow(window.get());
        view->FitContent();
        ASSERT_GT(view->verticalScrollBar()->maximum(), 0);
        Get<Control>("txtValue").SetFocus();
        handlers.counts.clear();
    }
    // Brings the control into the view's visible area, at its top.
    void ScrollTo(const Control& c) const
    {
        view->verticalScrollBar()->setValue(c.Widget()->mapTo(view->Content(), QPoint(0, 0)).y() - 10);
    }
    // Notches of the wheel at a point of the window (down: negative).
    void Wheel(const QPoint& at, int notches = -1) const
    {
        for (int i = 0; i < std::abs(notches); ++i)
            testsupport::WheelAt(window.get(), at, notches < 0 ? -120 : 120);
    }
    int Scrolled() const { return view->verticalScrollBar()->value(); }

    ScrollView* view = nullptr;
};

TEST_F(WheelTest, AnUnfocusedDropListLeavesTheWheelToThePageAndKeepsItsValue)
{
    for (const char* name : {"cboList", "cboEdit"}) {
        SCOPED_TRACE(name);
        auto& combo = Get<ComboBox>(name);
        ScrollTo(combo);
        const int top = Scrolled();
        handlers.counts.clear();
        Wheel(Centre(combo) + QPoint(combo.Widget()->width() / 2 - 4, 0));  // over the arrow
        EXPECT_EQ(combo.ListIndex(), 1);
        EXPECT_EQ(static_cast<QComboBox*>(combo.Widget())->currentIndex(), 1);
        EXPECT_EQ(handlers.Of(name), 0) << handlers.Ran(name);
        EXPECT_GT(Scrolled(), top) << "the page scrolls";
        EXPECT_FALSE(combo.HoldsFocus()) << "the wheel gave it the focus";
        EXPECT_NE(combo.Widget()->focusPolicy(), Qt::WheelFocus);
    }
}

TEST_F(WheelTest, AFocusedDropListChangesByTheWheelAndThePageStays)
{
    auto& combo = Get<ComboBox>("cboList");
    ScrollTo(combo);
    combo.SetFocus();
    ASSERT_TRUE(combo.HoldsFocus());
    const int top = Scrolled();
    Wheel(Centre(combo));
    EXPECT_EQ(combo.ListIndex(), 2);
    EXPECT_EQ(handlers.counts["cboList.Click"], 1);
    EXPECT_EQ(Scrolled(), top);
    Wheel(Centre(combo), +1);
    EXPECT_EQ(combo.ListIndex(), 1);
}

// The page held still under the pointer while the wheel scrolls it: the drop lists that come under the
// pointer on the way keep their values, and the whole wheel goes to the page.
TEST_F(WheelTest, AWheelHeldOverThePageScrollsPastTheDropListsThatComeUnderThePointer)
{
    view->verticalScrollBar()->setValue(0);
    const QPoint at = Centre(Get<ComboBox>("cboEdit")) - QPoint(0, 60);
    for (int i = 0; i < 12; ++i) Wheel(at);
    EXPECT_GT(Scrolled(), 0);
    EXPECT_EQ(Get<ComboBox>("cboList").ListIndex(), 1);
    EXPECT_EQ(Get<ComboBox>("cboEdit").ListIndex(), 1);
    EXPECT_EQ(handlers.Of("cboList") + handlers.Of("cboEdit"), 0);
}

TEST_F(WheelTest, AScrollBarOrSpinBoxTakesTheWheelOnlyWithTheFocus)
{
    auto& bar = Get<ScrollBar>("hsbLevel");
    auto& spin = Get<SpinControl>("spnCount");
    ASSERT_TRUE(bar.WheelChangesValue());
    ASSERT_TRUE(spin.WheelChangesValue());
    ScrollTo(bar);
    const int top = Scrolled();
    Wheel(Centre(bar));
    EXPECT_EQ(bar.Value(), 50);
    EXPECT_EQ(handlers.Of("hsbLevel"), 0) << handlers.Ran("hsbLevel");
    EXPECT_GT(Scrolled(), top);
    ScrollTo(spin);
    Wheel(Centre(spin));
    EXPECT_EQ(spin.Value(), 50);

    bar.SetFocus();
    ScrollTo(bar);
    Wheel(Centre(bar));
    EXPECT_NE(bar.Value(), 50);
    spin.SetFocus();
    ScrollTo(spin);
    Wheel(Centre(spin));
    EXPECT_NE(spin.Value(), 50);
}

TEST_F(WheelTest, AListViewStillScrollsItsOwnEntriesUnderThePointerAndSelectsNothing)
{
    auto& list = Get<ListView>("lsvItems");
    ASSERT_FALSE(list.WheelChangesValue());
    ScrollTo(list);
    auto* entries = static_cast<QListWidget*>(list.Widget());
    const int top = Scrolled();
    Wheel(Centre(list));
    EXPECT_GT(entries->verticalScrollBar()->value(), 0) << "the list scrolls itself";
    EXPECT_EQ(Scrolled(), top);
    EXPECT_EQ(list.SelectedItem(), nullptr);
    EXPECT_EQ(handlers.Of("lsvItems"), 0) << handlers.Ran("lsvItems");
}

TEST_F(WheelTest, ADisabledDropListLeavesTheWheelToThePage)
{
    auto& combo = Get<ComboBox>("cboList");
    combo.SetFocus();
    combo.SetEnabled(false);
    ScrollTo(combo);
    const int top = Scrolled();
    Wheel(Centre(combo));
    EXPECT_EQ(combo.ListIndex(), 1);
    EXPECT_GT(Scrolled(), top);
}

// A wheel a program sends (not the window system's, which Qt passes on by itself) is passed on alike.
TEST_F(WheelTest, AWheelSentByTheProgramIsPassedOnAlike)
{
    auto& combo = Get<ComboBox>("cboList");
    ScrollTo(combo);
    const int top = Scrolled();
    QWheelEvent wheel(QPointF(5, 5), combo.Widget()->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(combo.Widget(), &wheel);
    EXPECT_EQ(combo.ListIndex(), 1);
    EXPECT_GT(Scrolled(), top);
}

}  // namespace personinput
