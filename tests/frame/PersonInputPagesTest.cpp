// The main user interface in a window of a person's size, driven as a person drives it: clicks at the
// place a button is drawn, through the window, and the wheel at a point of the window.
// - A method's step buttons drawn grey take no click: Node199 (current output A) and Node94 (electrode
//   factor) at step 3, where Back and Cancel are grey, stay at step 3 and send nothing.
// - The wheel scrolls the page; a drop list, scroll bar or spin box that comes under the pointer keeps
//   its value unless the person put the focus in it: Node830 at 800 x 600, and every value control on
//   every page of the tree (with list and tree views, which still scroll their own entries).
#include <gtest/gtest.h>

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <iostream>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "frame/app/session/FrameSession.h"
#include "frame/host/ActiveXHost.h"
#include "frame/host/HartChannel.h"
#include "paramix/ctlParameter.h"
#include "platform/core/FakeServices.h"
#include "platform/core/VbConv.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/ListView.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/ScrollView.h"
#include "platform/forms/TreeView.h"
#include "platform/forms/UserControl.h"
#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "runtime/UserInfo.h"
#include "tests/frame/DisplayedPages.h"
#include "tests/frame/TreeFittings.h"
#include "tests/frame/UploadedProject.h"
#include "tests/runtime/TempFolder.h"
#include "tests/support/PersonWheel.h"
#include "tolvane/dtm/DTMInformation.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/dtm/DTMState.h"
#include "tolvane/dtm/clsNavigation.h"
#include "tolvane/methods/MethodPage.h"
#include "tolvane/pagehost/ctlNavigContainer.h"
#include "tolvane/widgets/ctlVelButton.h"
#include "tolvane/widgets/ctlVelProgBar.h"
#include "wayfell/frame/IPrivateStatusBar.h"
#include "wayfell/frame/ctlNavBrowser.h"
#include "wayfell/tree/ctlNavTree.h"

namespace personpages {

using frame::ActiveXHost;
using frame::FrameSession;

platform::ScrollView* ScrollViewAround(QWidget* widget)
{
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* view = dynamic_cast<platform::ScrollView*>(w)) return view;
    }
    return nullptr;
}

// Every control on a form and the forms on it.
void CollectControls(const platform::UserControl& form, std::vector<platform::Control*>& controls)
{
    for (const auto& control : form.Controls()) {
        controls.push_back(control.get());
        if (const auto* nested = dynamic_cast<const platform::UserControl*>(control.get()))
            CollectControls(*nested, controls);
    }
}

// What a value control shows: the drop list's choice and text, the slider's or spin box's value.
std::string ShownValue(const platform::Control& control)
{
    QWidget* w = control.Widget();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return std::to_string(combo->currentIndex()) + " " + combo->currentText().toStdString();
    if (auto* slider = qobject_cast<QAbstractSlider*>(w)) return std::to_string(slider->value());
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) return spin->text().toStdString();
    return "";
}

class PersonInputPagesTest : public frametest::UploadedProjectTest {
protected:
    void SetUp() override
    {
        session = SessionOnCopy(folder.Path(), out, err);
        ASSERT_TRUE(session->Open()) << err.str();
    }
    void TearDown() override
    {
        if (host) session->CloseUserInterface(*host);
        host.reset();
        if (session) session->Close();
    }
    // The main user interface in a shown window of `width` x `height`, the service nodes shown.
    void OpenAt(int width, int height)
    {
        host = std::make_unique<ActiveXHost>();
        ASSERT_TRUE(session->OpenUserInterface(*host, 10)) << err.str();
        host->Resize(width, height);
        host->Window()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host->Window()));
        QApplication::setActiveWindow(host->Window());
        runtime::DTMContext& context = Context();
        context.Parameters()
            .Item("ServicePassword")
            ->LetTransientValue(platform::Variant(std::string("3852")));
        context.UserInfo().SetUserLevel(2);
        dynamic_cast<tolvane::DTMState&>(*context.State()).Navigation->UpdateCurTreeStructure();
        session->SettleUserInterface();
    }
    void Fit(const frametest::Fitting& f) const
    {
        frametest::Fit(Context(), f);
        dynamic_cast<tolvane::DTMState&>(*Context().State()).Navigation->UpdateCurTreeStructure();
        session->SettleUserInterface();
    }
    void Select(const std::string& node)
    {
        ASSERT_TRUE(session->SelectNode(*host, node)) << err.str();
        session->SettleUserInterface();
        // The person clicked the node in the tree: the focus is there, not on the page.
        Tree().SetFocus();
    }
    runtime::DTMContext& Context() const { return *session->Dtm()->DTMContext(); }
    tolvane::ctlNavigContainer& Ui() const
    {
        return dynamic_cast<tolvane::ctlNavigContainer&>(*host->Control());
    }
    platform::TreeView& Tree() const
    {
        return dynamic_cast<wayfell::ctlNavTree&>(*Ui().NavBrowser().NavTree()).Tree();
    }
    wayfell::DataStateConstants DataState() const
    {
        auto bar = platform::QueryInterface<wayfell::IPrivateStatusBar>(Ui().NavBrowser().NavStatusBar());
        return bar ? bar->DataState() : wayfell::dscEmpty;
    }
    QWidget* Window() const { return host->Window(); }
    QPoint InWindow(const QWidget* w, const QPoint& at) const { return w->mapTo(Window(), at); }

    // A person's click at the middle of the control as drawn, after scrolling the page to show it.
    void ClickWhereDrawn(const platform::Control& control, bool twice = false)
    {
        QWidget* w = control.Widget();
        if (platform::ScrollView* view = ScrollViewAround(w)) view->ensureWidgetVisible(w, 0, 0);
        const QPoint at = InWindow(w, w->rect().center());
        QTest::mouseClick(Window()->windowHandle(), Qt::LeftButton, {}, at);
        if (twice) QTest::mouseDClick(Window()->windowHandle(), Qt::LeftButton, {}, at);
        session->SettleUserInterface();
    }
    // One notch of the wheel at a point of the window (down: -120).
    void Wheel(const QPoint& at, int delta = -120) const
    {
        testsupport::WheelAt(Window(), at, delta);
        session->SettleUserInterface();
    }

    // Wheels over every control of the shown pages that takes the wheel (down, up, down, at its middle
    // and at its right end, where a drop list has its arrow) with the focus in the tree; counts them by
    // kind into `covered` and gives how many there were.
    int WheelOverThePage(std::map<std::string, int>& covered)
    {
        std::vector<platform::Control*> controls;
        for (const auto& page : frametest::DisplayedControls(*host)) {
            controls.push_back(page.get());
            if (auto* form = dynamic_cast<platform::UserControl*>(page.get()))
                CollectControls(*form, controls);
        }
        int found = 0;
        for (platform::Control* control : controls) {
            QWidget* w = control->Widget();
            if (!w || !w->isVisibleTo(Window()) || w->width() < 4 || w->height() < 4) continue;
            const bool value = control->WheelChangesValue();
            auto* list = dynamic_cast<platform::ListView*>(control);
            auto* treeView = dynamic_cast<platform::TreeView*>(control);
            if (!value && !list && !treeView) continue;
            if (platform::ScrollView* view = ScrollViewAround(w)) view->ensureWidgetVisible(w, 0, 0);
            const QRect shown = QRect(InWindow(w, QPoint(0, 0)), w->size()) & Window()->rect();
            if (shown.width() < 4 || shown.height() < 4) continue;
            Tree().SetFocus();
            const std::string before = ShownValue(*control);
            const platform::ListItem* selectedItem = list ? list->SelectedItem() : nullptr;
            const platform::Node* selectedNode = treeView ? treeView->SelectedItem() : nullptr;
            const wayfell::DataStateConstants state = DataState();
            for (const QPoint& at : {shown.center(), QPoint(shown.right() - 5, shown.center().y())}) {
                Wheel(at);
                Wheel(at, +120);
                Wheel(at);
            }
            const std::string what = control->Name() + " (" + control->TypeName() + ")";
            EXPECT_EQ(ShownValue(*control), before) << what;
            EXPECT_EQ(DataState(), state) << what;
            EXPECT_FALSE(control->HoldsFocus()) << what << " took the focus";
            if (list) {
                EXPECT_EQ(list->SelectedItem(), selectedItem) << what;
            }
            if (treeView) {
                EXPECT_EQ(treeView->SelectedItem(), selectedNode) << what;
            }
            ++covered[value ? std::string(w->metaObject()->className()) : control->TypeName()];
            ++found;
        }
        return found;
    }

    // The method shown drives through its steps by the person's clicks on Next (time passes while it
    // waits for the device) until it reaches `state`.
    void NextUntil(tolvane::MethodPage& method, int16_t state)
    {
        tolvane::ctlVelProgBar& bar = *method.StepBar();
        for (int i = 0; i < 400 && method.MethodState() != state; ++i) {
            if (bar.CmdNextEnabled())
                ClickWhereDrawn(bar.Button("cmdNext"));
            else
                fakes.clock->Advance(250);
            session->SettleUserInterface();
        }
        ASSERT_EQ(method.MethodState(), state);
    }

    runtime::test::TempFolder folder{"person_input_pages"};
    platform::FakeServices fakes;
    std::ostringstream out;
    std::ostringstream err;
    std::unique_ptr<FrameSession> session;
    std::unique_ptr<ActiveXHost> host;
};

// Step 3 of both calibrations shows Back and Cancel grey. A person's click (and double click) on each, at
// the place it is drawn, leaves the method at step 3 and sends nothing; Finish then ends it.
TEST_F(PersonInputPagesTest, TheGreyStepButtonsOfAMethodTakeNoClick)
{
    for (const QSize size : {QSize(1024, 768), QSize(800, 600)}) {
        for (const char* node : {"Node199", "Node94"}) {
            SCOPED_TRACE(std::string(node) + " at " + std::to_string(size.width()) + "x" +
                         std::to_string(size.height()));
            OpenAt(size.width(), size.height());
            Select(node);
            auto* method = frametest::Shown<tolvane::MethodPage>(*host);
            ASSERT_NE(method, nullptr);
            tolvane::ctlVelProgBar& bar = *method->StepBar();
            NextUntil(*method, 3);
            ASSERT_FALSE(bar.CmdBackEnabled());
            ASSERT_FALSE(bar.CmdCancelEnabled());
            const int16_t step = bar.Value();
            const size_t sent = session->Channel()->Transactions();
            for (const char* grey : {"cmdBack", "cmdCancel"}) {
                EXPECT_FALSE(bar.Button(grey).Enabled());
                ClickWhereDrawn(bar.Button(grey), true);
                fakes.clock->Advance(2000);
                session->SettleUserInterface();
                EXPECT_EQ(method->MethodState(), 3) << grey;
                EXPECT_EQ(bar.Value(), step) << grey;
                EXPECT_EQ(session->Channel()->Transactions(), sent) << grey << " sent a request";
            }
            ClickWhereDrawn(bar.Button("cmdNext"));
            EXPECT_EQ(method->MethodState(), 0) << "Finish ends the method";
            ASSERT_TRUE(session->CloseUserInterface(*host)) << err.str();
            host.reset();
        }
    }
}

// A person's walk: Node830 at 800 x 600, the pointer held still at (500,300) and above the conductivity
// unit's drop list, five notches down: the page scrolls as far as it can, the unit stays, nothing to save.
TEST_F(PersonInputPagesTest, AWheelHeldStillOverTheUnitsPageScrollsItAndChangesNoUnit)
{
    for (const QSize size : {QSize(800, 600), QSize(800, 480), QSize(1024, 768)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        OpenAt(size.width(), size.height());
        Select("Node830");
        paramix::ctlParameter* unit = nullptr;
        for (const auto& page : frametest::DisplayedControls(*host)) {
            for (const auto& row : dynamic_cast<platform::UserControl&>(*page).Controls()) {
                auto* parameter = dynamic_cast<paramix::ctlParameter*>(row.get());
                if (parameter && parameter->LabelText() == "Conductivity unit") unit = parameter;
            }
        }
        ASSERT_NE(unit, nullptr);
        QComboBox* combo = nullptr;
        for (QComboBox* c : unit->Widget()->findChildren<QComboBox*>())
            if (!combo && c->isVisible()) combo = c;
        ASSERT_NE(combo, nullptr);
        platform::ScrollView* view = ScrollViewAround(unit->Widget());
        ASSERT_NE(view, nullptr);
        const std::string before = platform::CStr(unit->Value());
        const wayfell::DataStateConstants state = DataState();
        const QPoint arrow = InWindow(combo, QPoint(combo->width() - 6, combo->height() / 2));
        for (const QPoint& held : {QPoint(500, 300), arrow - QPoint(0, 20), arrow}) {
            view->verticalScrollBar()->setValue(0);
            for (int notch = 0; notch < 5; ++notch) Wheel(held);
            EXPECT_EQ(platform::CStr(unit->Value()), before) << held.x() << "," << held.y();
            EXPECT_EQ(DataState(), state);
            if (view->verticalScrollBar()->maximum() > 0) {
                EXPECT_GT(view->verticalScrollBar()->value(), 0) << "the page scrolls";
            }
        }
        // Put there by the person (a click on the drop list's text), the focus lets the wheel change the
        // unit.
        view->ensureWidgetVisible(combo, 0, 0);
        QTest::mouseClick(Window()->windowHandle(), Qt::LeftButton, {},
                          InWindow(combo, QPoint(combo->width() / 3, combo->height() / 2)));
        session->SettleUserInterface();
        ASSERT_TRUE(unit->Widget()->isAncestorOf(Window()->focusWidget()));
        // (Down, or up from the last entry, where an earlier size of this session left it.)
        const QPoint onArrow = InWindow(combo, QPoint(combo->width() - 6, combo->height() / 2));
        Wheel(onArrow, combo->currentIndex() + 1 < combo->count() ? -120 : +120);
        EXPECT_NE(platform::CStr(unit->Value()), before) << "the focused drop list takes the wheel";
        ASSERT_TRUE(session->CloseUserInterface(*host)) << err.str();
        host.reset();
    }
}

// Every control on every page whose value the wheel changes (the drop lists, scroll bars and spin boxes)
// keeps it under an unfocused wheel, as it lies in the page after scrolling to it, and so does every
// other value of the page (the data state stays); list and tree views scroll their own entries and
// select nothing; no widget takes the focus by the wheel. The walk goes through the fittings of the
// tree walk, so that every node of the tree is shown once.
TEST_F(PersonInputPagesTest, EveryValueControlOnEveryPageKeepsItsValueUnderAnUnfocusedWheel)
{
    OpenAt(800, 600);
    pugi::xml_document tree;
    ASSERT_TRUE(tree.load_file((tolvane::TolvaneFolder() / "XMLData" / "NavTree.xml").c_str()));
    std::map<std::string, int> covered;
    std::set<std::string> pages;
    std::set<std::string> shown;
    for (size_t pass = 0; pass <= std::size(frametest::kFittings); ++pass) {
        if (pass > 0) Fit(frametest::kFittings[pass - 1]);
        for (const pugi::xpath_node& n : tree.select_nodes("//node")) {
            const std::string key = n.node().attribute("key").value();
            if (shown.count(key) || !Tree().Find(platform::Variant(key))) continue;
            shown.insert(key);
            SCOPED_TRACE(key + " " + n.node().attribute("ctl").value());
            Select(key);
            for (QWidget* w : Window()->findChildren<QWidget*>())
                EXPECT_NE(w->focusPolicy(), Qt::WheelFocus) << w->metaObject()->className();
            const int found = WheelOverThePage(covered);
            if (found > 0) pages.insert(key);
        }
    }
    std::string summary;
    for (const auto& [kind, count] : covered) summary += " " + kind + " " + std::to_string(count);
    std::cout << "wheel walk: " << shown.size() << " nodes shown, " << pages.size()
              << " with controls that take the wheel:" << summary << "\n";
    EXPECT_GT(covered["QComboBox"], 30);
    EXPECT_GT(pages.size(), 20u);
}

}  // namespace personpages
