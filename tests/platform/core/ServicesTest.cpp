/*
 * Checks the set of platform services that code reaches through Services::Current, using fakes in
 * place of real dialogs, clock and timers. Constructing FakeServices makes its set current, and
 * leaving its scope brings the previous one back. Tests prepare answers on the fakes, call the
 * services as ordinary code would, then read what was recorded.
 */
#include "platform/core/Services.h"

#include <gtest/gtest.h>

#include "platform/core/FakeServices.h"

using namespace platform;

TEST(Services, FakesAreCurrentWhileInstalledAndThePreviousSetReturns)
{
    EXPECT_THROW(Services::Current().MessageBox(), std::logic_error);
    EXPECT_NO_THROW(Services::Current().Clock());  // the system clock by default
    {
        FakeServices fakes;
        fakes.messageBox->Script(vbNo);
        EXPECT_EQ(Services::Current().MessageBox().Show("Q", vbYesNo), vbNo);
        EXPECT_EQ(fakes.messageBox->calls.size(), 1u);

        int ran = 0;
        Services::Current().Dispatcher().Post([&] { ++ran; });
        EXPECT_EQ(ran, 0);
        fakes.dispatcher->RunAll();
        EXPECT_EQ(ran, 1);

        auto timer = Services::Current().Timers().CreateTimer();
        timer->SetInterval(100);
        int ticks = 0;
        timer->Timer.Connect([&] { ++ticks; });
        // Sleep moves the fake clock to 250 without firing the timer, although the interval has
        // passed twice; ticks arrive only through Advance.
        Services::Current().Sleep().Sleep(250);
        EXPECT_EQ(ticks, 0);
        fakes.clock->Advance(100);
        EXPECT_EQ(ticks, 2);  // the overdue tick once at 250, then the next at 350
        EXPECT_DOUBLE_EQ(Services::Current().Clock().Today(), 45306.0);
    }
    EXPECT_THROW(Services::Current().Dispatcher(), std::logic_error);
}

TEST(Services, FileDialogAndTextMeasureFakes)
{
    FakeServices fakes;
    fakes.fileDialog->Script(std::string("/tmp/datafile.csv"));
    FileDialogOptions save;
    save.filter = "CSV (*.csv)|*.csv";
    save.fileName = "datafile.csv";
    EXPECT_EQ(Services::Current().FileDialog().ShowSave(save), "/tmp/datafile.csv");
    EXPECT_EQ(Services::Current().FileDialog().ShowOpen({}), std::nullopt);  // script used up: Cancel
    // Both dialogs share one record, and the save flag tells which kind was shown.
    ASSERT_EQ(fakes.fileDialog->calls.size(), 2u);
    EXPECT_TRUE(fakes.fileDialog->calls[0].save);
    EXPECT_EQ(fakes.fileDialog->calls[0].options.fileName, "datafile.csv");

    const ITextMeasure& m = Services::Current().TextMeasure();
    const FontSpec font;
    // Three characters at 90 each. Below, the two-line text is as wide as its longer line, 4 x 90
    // = 360, and two lines of 195 make the height of 390.
    EXPECT_EQ(m.TextWidth("abc", font), 270);
    EXPECT_EQ(m.TextWidth("\xC3\xA4\xC3\xB6", font), 180);  // characters, not bytes
    EXPECT_EQ(m.Measure("ab\r\nabcd", font).width, 360);
    EXPECT_EQ(m.TextHeight("ab\r\nabcd", font), 390);
    FontSpec big;
    big.size = 16.5;
    big.bold = true;
    EXPECT_EQ(m.TextWidth("a", big), 195);
}
