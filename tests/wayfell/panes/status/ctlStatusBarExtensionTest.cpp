// The cycle settings of the status-bar extension: the interval through its put, its text box and its
// scroll bar, and the switch, each reaching the container and the browser's events.
#include <gtest/gtest.h>

#include "platform/core/VbError.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/TextBox.h"
#include "tests/wayfell/panes/PanesFixture.h"

namespace wayfell::test {
namespace {

// Records the extension's effects in two places: the calls the container received, and the browser
// events, written in the same words so that a test can compare both with one list.
class ctlStatusBarExtensionTest : public PanesFixture {
protected:
    void SetUp() override
    {
        PanesFixture::SetUp();
        LoadPanes();
        ext = extension();
        ASSERT_NE(ext, nullptr);
        ASSERT_NE(container(), nullptr);
        connections.emplace_back(browser().CyclicClick.Connect(
            [this](int16_t v) { events.push_back("click " + std::to_string(v)); }));
        connections.emplace_back(browser().CycleTimeChanged.Connect(
            [this](int32_t v) { events.push_back("time " + std::to_string(v)); }));
        // Loading the panes may already have reached the container. Clearing the list lets the
        // tests compare it as a whole.
        container()->calls.clear();
    }
    std::vector<std::string>& calls() { return container()->calls; }

    std::shared_ptr<ctlStatusBarExtension> ext;
    std::vector<std::string> events;
    // Declared last and so destroyed first: the handlers are disconnected before the events list
    // they write to is gone.
    std::vector<platform::ScopedConnection> connections;
};

TEST_F(ctlStatusBarExtensionTest, TheSwitchAndTheIntervalReachTheContainerAndTheHost)
{
    EXPECT_EQ(ext->Interval(), 5000) << "placed without stored settings: the 5 s the text box shows";
    ext->SetCyclicRefresh(1);
    ext->SetInterval(2500);
    // Comparing whole lists also proves that each put is announced once and in order, without
    // extra calls caused by the text box and scroll bar being updated.
    const std::vector<std::string> expected = {"click 1", "time 2500"};
    EXPECT_EQ(calls(), expected);
    EXPECT_EQ(events, expected);
    EXPECT_EQ(ext->txtCycleTime().Text(), "2.5");
    // The scroll bar counts whole seconds, so 2500 ms puts it at 2 while the text shows 2.5.
    EXPECT_EQ(ext->scrCycleTime().Value(), 2);
}

TEST_F(ctlStatusBarExtensionTest, IntervalsAreClamped)
{
    ext->SetInterval(70000);
    // 65535 ms is the upper limit. The clamped value, and not the 70000 asked for, reaches the
    // text box, the scroll bar and the container.
    EXPECT_EQ(ext->Interval(), 65535);
    EXPECT_EQ(ext->scrCycleTime().Value(), 65);
    EXPECT_EQ(ext->txtCycleTime().Text(), "65.535");
    EXPECT_EQ(calls().back(), "time 65535");

    // The box is checked first to show that an interval of 0 also switches the cyclic refresh off,
    // and that this is announced before the new time.
    ext->SetCyclicRefresh(1);
    calls().clear();
    ext->SetInterval(-5);
    EXPECT_EQ(ext->Interval(), 0);
    EXPECT_EQ(ext->txtCycleTime().Text(), "0");
    EXPECT_EQ(ext->CyclicRefresh(), 0);
    EXPECT_EQ(calls(), (std::vector<std::string>{"click 0", "time 0"}));
}

TEST_F(ctlStatusBarExtensionTest, TheScrollBarMovesWholeSeconds)
{
    // The scroll bar changes the seconds and keeps the fraction, here 0.6 s. Position 65 would
    // give 65600 ms, above the limit of 65535, so the bar falls back to 64 and the interval
    // becomes 64600.
    ext->SetInterval(1600);
    ext->scrCycleTime().SetValue(65);
    EXPECT_EQ(ext->scrCycleTime().Value(), 64);
    EXPECT_EQ(ext->Interval(), 64600);

    // With an empty text there are no seconds to build on, so moving the bar starts at 1 s,
    // whatever position was asked for.
    ext->txtCycleTime().SetText("");
    ext->scrCycleTime().SetValue(10);
    EXPECT_EQ(ext->Interval(), 1000);
    EXPECT_EQ(ext->scrCycleTime().Value(), 1);
    EXPECT_EQ(ext->txtCycleTime().Text(), "1");
}

TEST_F(ctlStatusBarExtensionTest, TypedTextsOutsideWholeMillisecondsAreRefusedAndNeverStored)
{
    struct Case {
        const char* text;
        bool accepted;
        int32_t interval;  // afterwards
    };
    // Up to three decimals make whole milliseconds, so 1.2345 is refused. 65.535 is the limit
    // itself and 65.536 is one millisecond too much. The comma fails because the locale here uses
    // a point.
    const Case cases[] = {
        {"12", true, 12000},     {"1.5", true, 1500}, {"7.", true, 7000},      {"65.535", true, 65535},
        {"65.536", false, 3000}, {"70", false, 3000}, {"1.2345", false, 3000}, {"99999999999", false, 3000},
        {"1,5", false, 3000},    {".", false, 3000},  {"1.2.3", false, 3000},  {"0", true, 0},
    };
    for (const auto& c : cases) {
        // Each case starts from 3000, so a refused text is recognised by the interval still being
        // 3000.
        ext->SetInterval(3000);
        ext->txtCycleTime().SetText(c.text);
        EXPECT_EQ(ext->Interval(), c.interval) << c.text;
        EXPECT_EQ(ext->CycleTimeInvalid(), !c.accepted) << c.text;
        // A refused text stays in the box in red: the colour value has red in its lowest byte.
        EXPECT_EQ(ext->txtCycleTime().ForeColor(), c.accepted ? platform::vbWindowText : 0xFFu) << c.text;
    }
    // An empty box counts as not yet filled in, so it clears the mark left by an earlier refused
    // text.
    ext->txtCycleTime().SetText("");
    EXPECT_FALSE(ext->CycleTimeInvalid());
}

TEST_F(ctlStatusBarExtensionTest, TheDecimalCommaOfTheUsersLocale)
{
    platform::AmbientProperties german;
    // 1031 is the Windows locale identifier for German (Germany). The separator applies both ways:
    // to texts typed in and to the text written from the interval.
    german.LocaleID = 1031;
    ext->SetHostAmbient(german);
    ext->txtCycleTime().SetText("12,5");
    EXPECT_EQ(ext->Interval(), 12500);
    ext->SetInterval(1500);
    EXPECT_EQ(ext->txtCycleTime().Text(), "1,5");
}

TEST_F(ctlStatusBarExtensionTest, OnlyAConnectedDeviceStartsTheCycleDisplay)
{
    auto bar = statusBar();
    bar->SetConnectState(cscDisconnected);
    ext->SetCyclicRefreshEnable(true);
    // Without a connection the checked box is still announced to the container, but the bar's
    // cycle display stays off until the connect state changes.
    ext->SetCyclicRefresh(1);
    EXPECT_FALSE(bar->CycleRunning());
    EXPECT_EQ(calls().back(), "click 1");
    bar->SetConnectState(cscValidConnected);
    EXPECT_TRUE(bar->CycleRunning()) << "the connect change applies the checked box";
}

TEST_F(ctlStatusBarExtensionTest, AutoConnectDisablesTheSwitchWhileNotConnected)
{
    ASSERT_TRUE(browser().AutoConnect());
    // With automatic connection this update can take the switch away but does not give it back:
    // being connected again is not enough, and an explicit enable is needed.
    ext->UpdateCyclicRefreshEnabled(cscDisconnected);
    EXPECT_FALSE(ext->CyclicRefreshEnable());
    ext->UpdateCyclicRefreshEnabled(cscValidConnected);
    EXPECT_FALSE(ext->CyclicRefreshEnable());
    ext->SetCyclicRefreshEnable(true);
    EXPECT_TRUE(ext->CyclicRefreshEnable());
}

TEST_F(ctlStatusBarExtensionTest, ValuesTheCheckBoxRefusesFailToTheCaller)
{
    // 3 is not a check box value. The error passes through the extension to the caller, and the
    // earlier value stays.
    EXPECT_THROW(ext->SetCyclicRefresh(3), platform::VbError);
    EXPECT_EQ(ext->CyclicRefresh(), 0);
    ext->SetCyclicRefreshEnabledIfConnectedMode(true);
    EXPECT_FALSE(ext->CyclicRefreshEnabledIfConnectedMode());
}

TEST_F(ctlStatusBarExtensionTest, TheStatusBarForwardsTheSettings)
{
    auto bar = statusBar();
    // The bar passes these settings on to the extension, and reading them through the bar gives
    // the same values.
    bar->SetInterval(8000);
    bar->SetCyclicRefreshLabel("Cyclic refresh");
    bar->SetIntervalLabel("Cycle time");
    EXPECT_EQ(ext->Interval(), 8000);
    EXPECT_EQ(bar->Interval(), 8000);
    EXPECT_EQ(ext->chkCyclicRefresh().Caption(), "Cyclic refresh");
    EXPECT_EQ(bar->IntervalLabel(), "Cycle time");
}

TEST(ctlStatusBarExtensionAloneTest, StoredSettingsComeBack)
{
    platform::FakeServices services;
    auto first = std::make_shared<ctlStatusBarExtension>();
    first->Create(nullptr);
    first->SetInterval(12000);
    first->SetCyclicRefresh(1);
    platform::PropertyBag bag;
    first->Save(bag);
    first->Unload();
    auto second = std::make_shared<ctlStatusBarExtension>();
    second->Create(nullptr, &bag);
    EXPECT_EQ(second->Interval(), 12000);
    EXPECT_EQ(second->CyclicRefresh(), 1);
    // The text is rebuilt from the stored interval: 12000 ms is shown as 12, without decimals.
    EXPECT_EQ(second->txtCycleTime().Text(), "12");
    second->Unload();
}

}  // namespace
}  // namespace wayfell::test
