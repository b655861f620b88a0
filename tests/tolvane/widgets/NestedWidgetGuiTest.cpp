// The three widgets that sit on a page as nested user interfaces: registration with the GUI manager
// under the page's nested id, release, close, destruction and refused set-ups.
#include <functional>

#include "tests/tolvane/widgets/WidgetFixture.h"
#include "tolvane/widgets/ctlOrientationArea.h"
#include "tolvane/widgets/ctlSeparator.h"
#include "tolvane/widgets/ctlVelProgBar.h"

namespace tolvane::widgettest {
namespace {

// Pairs a widget's name with a function that builds it, so one set of tests runs for three
// unrelated types. The name also begins the trace messages the tests look for.
struct Kind {
    const char* name;
    std::function<std::shared_ptr<platform::UserControl>(QWidget*)> make;
};

template <typename T>
Kind KindOf(const char* name)
{
    // The qualified call picks the base class's Create, whatever the widget type itself declares
    // under that name.
    return {name, [](QWidget* host) {
                auto w = std::make_shared<T>();
                w->platform::UserControl::Create(host);
                return std::static_pointer_cast<platform::UserControl>(w);
            }};
}

class NestedWidgetGui : public WidgetFixture, public ::testing::WithParamInterface<Kind> {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        // Built after the fixture's own set-up, because it needs the host widget.
        widget = GetParam().make(&host);
    }
    void TearDown() override
    {
        // The widget goes before the fixture does. A test may have unloaded it already, so a
        // second Unload has to be harmless.
        if (widget) widget->Unload();
        widget.reset();
        WidgetFixture::TearDown();
    }
    // The cast goes sideways from the control to an interface and uses a reference, so a widget
    // without that interface throws instead of yielding a null pointer.
    fdt::IDtmActiveXControl& Ax() { return dynamic_cast<fdt::IDtmActiveXControl&>(*widget); }
    runtime::IPrivateGUI& Private() { return dynamic_cast<runtime::IPrivateGUI&>(*widget); }
    std::string Label(const std::string& suffix) const { return std::string(GetParam().name) + suffix; }

    std::shared_ptr<platform::UserControl> widget;
};

TEST_P(NestedWidgetGui, RegistersAsNestedUnderThePagesIdAndUnregistersOnRelease)
{
    ASSERT_TRUE(Ax().Init("{page}.1$", "<call/>", dtm));
    // Compares addresses: the manager must hold this very widget, seen through its IPrivateGUI
    // side.
    EXPECT_EQ(Gui().GUI("{page}.1$").get(), &Private());
    EXPECT_FALSE(Gui().IsTopLevel("{page}.1$"));

    EXPECT_TRUE(Ax().PrepareToRelease());
    EXPECT_EQ(Gui().GUI("{page}.1$"), nullptr);
    EXPECT_NE(Trace().find(Label("-IDtmActiveXControl_PrepareToRelease")), std::string::npos);
}

TEST_P(NestedWidgetGui, AnIdWithoutTheNestedMarkRegistersTopLevel)
{
    ASSERT_TRUE(Ax().Init("{window}", "<call/>", dtm));
    EXPECT_TRUE(Gui().IsTopLevel("{window}"));
}

TEST_P(NestedWidgetGui, RefusedSetUpsLeaveNothingRegistered)
{
    auto other = std::make_shared<OtherPage>();
    ASSERT_TRUE(Gui().RegisterGUI("{taken}.1$", other, false));

    // Three reasons to refuse: an empty id, no DTM, and an id that another interface already
    // holds.
    EXPECT_FALSE(Ax().Init("", "<call/>", dtm));
    EXPECT_FALSE(Ax().Init("{page}.1$", "<call/>", nullptr));
    EXPECT_FALSE(Ax().Init("{taken}.1$", "<call/>", dtm));
    EXPECT_EQ(Gui().InvokeIds(), std::vector<std::string>{"{taken}.1$"});
    EXPECT_EQ(Gui().GUI("{taken}.1$"), other);
    // Nothing was taken, so a release has nothing to give back.
    EXPECT_TRUE(Ax().PrepareToRelease());
    // The last id tried belongs to the other page, so a release that went by the id alone would
    // throw that page out.
    EXPECT_EQ(Gui().GUI("{taken}.1$"), other);
}

TEST_P(NestedWidgetGui, CloseGuiReleasesAnInitialisedWidgetAndAgreesOtherwise)
{
    // The return value means consent to closing, so it is true even without a set-up; only the
    // trace tells the two cases apart.
    EXPECT_TRUE(Private().CloseGUI());
    EXPECT_NE(Trace().find(Label("-IPrivateGUI_CloseGUI: failed")), std::string::npos);

    ASSERT_TRUE(Ax().Init("{page}.2$", "<call/>", dtm));
    EXPECT_TRUE(Private().CloseGUI());
    EXPECT_TRUE(Gui().InvokeIds().empty());
    EXPECT_NE(Trace().find(Label("-IPrivateGUI_CloseGUI: successful")), std::string::npos);
}

TEST_P(NestedWidgetGui, UnloadAndDestructionUnregisterAWidgetStillRegistered)
{
    ASSERT_TRUE(Ax().Init("{page}.3$", "<call/>", dtm));
    // No PrepareToRelease comes first, so Unload itself has to give the id back.
    widget->Unload();
    EXPECT_TRUE(Gui().InvokeIds().empty());
    EXPECT_NE(Trace().find(Label("-UserControl_Terminate")), std::string::npos);

    auto second = GetParam().make(&host);
    ASSERT_TRUE(dynamic_cast<fdt::IDtmActiveXControl&>(*second).Init("{page}.4$", "<call/>", dtm));
    // Here the test drops its reference without calling Unload, which leaves the unregistering to
    // destruction.
    second.reset();
    EXPECT_TRUE(Gui().InvokeIds().empty());
}

TEST_P(NestedWidgetGui, FocusIsReportedUnderTheWidgetsId)
{
    ASSERT_TRUE(Ax().Init("{page}.5$", "<call/>", dtm));
    widget->RaiseEnterFocus();
    EXPECT_EQ(Gui().FocusedInvokeId(), "{page}.5$");
    // Losing the focus must clear the reported id, or the manager would go on naming a widget that
    // no longer has it.
    widget->RaiseExitFocus();
    EXPECT_EQ(Gui().FocusedInvokeId(), "");
}

// The last argument names each test instance after its widget; such names must be unique and a
// valid part of a test name.
INSTANTIATE_TEST_SUITE_P(Widgets, NestedWidgetGui,
                         ::testing::Values(KindOf<ctlOrientationArea>("ctlOrientationArea"),
                                           KindOf<ctlSeparator>("ctlSeparator"),
                                           KindOf<ctlVelProgBar>("ctlVelProgBar")),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tolvane::widgettest
