/*
 * Exercises the Qt-backed services: deferred tasks, a timer, message boxes, file filters, text
 * measurement and the opening of files. Tests that depend on the event loop either pump it with
 * processEvents or let a modal box run its own, with a zero-delay shot queued beforehand to
 * inspect the box and press a button. Message boxes are checked both built but not shown, for
 * their make-up, and shown, for the answer they return. Each test builds its own service object,
 * so no state passes between them.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <filesystem>

#include "platform/core/TempFolder.h"
#include "platform/forms/QtDispatcher.h"
#include "platform/forms/QtFileDialog.h"
#include "platform/forms/QtMessageBox.h"
#include "platform/forms/QtShellOpen.h"
#include "platform/forms/QtTextMeasure.h"
#include "platform/forms/QtTimer.h"
#include "platform/forms/Twips.h"

using namespace platform;

TEST(QtServices, DispatcherRunsPostedTasksLaterInOrder)
{
    QtDispatcher dispatcher;
    std::vector<int> ran;
    dispatcher.Post([&] {
        ran.push_back(1);
        // Posted while task 1 runs, when task 2 is already queued, so it comes third. The second
        // processEvents below covers a task that is left for the next pass.
        dispatcher.Post([&] { ran.push_back(3); });
    });
    dispatcher.Post([&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());  // never inside Post
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(QtServices, DispatcherDropsTasksOfADeadDispatcher)
{
    bool ran = false;
    {
        QtDispatcher dispatcher;
        // Still queued when the block ends and the dispatcher is destroyed; the pump afterwards
        // would run it if the queue outlived its owner.
        dispatcher.Post([&] { ran = true; });
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
}

TEST(QtServices, TimerWithIntervalZeroNeverRunsAndEnablingDoesNotRestart)
{
    QtTimer timer;
    // Enabled and Running are separate: a new timer is enabled but stands still, because running
    // also needs an interval above zero.
    EXPECT_TRUE(timer.Enabled());
    EXPECT_FALSE(timer.Running());  // interval 0
    timer.SetEnabled(true);
    EXPECT_FALSE(timer.Running());
    // Starts counts countdowns that really began. It stays 0 here, becomes 1 with the first
    // interval, 2 after switching off and on, and 3 with the changed interval.
    EXPECT_EQ(timer.Starts(), 0);

    timer.SetInterval(60000);
    EXPECT_TRUE(timer.Running());
    EXPECT_EQ(timer.Starts(), 1);
    timer.SetEnabled(true);  // running already: countdown untouched
    EXPECT_EQ(timer.Starts(), 1);
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Running());
    timer.SetEnabled(true);
    EXPECT_EQ(timer.Starts(), 2);
    timer.SetInterval(30000);  // a new interval restarts
    EXPECT_EQ(timer.Starts(), 3);
    // Interval 0 stops the countdown without clearing Enabled, which is the state the timer was
    // constructed in.
    timer.SetInterval(0);
    EXPECT_FALSE(timer.Running());
    EXPECT_TRUE(timer.Enabled());
}

TEST(QtServices, MessageBoxHasTheVbButtonsIconAndDefaultAndPlainText)
{
    QtMessageBox mb("Corvex DTM");
    struct Case {
        int buttons;
        std::vector<QMessageBox::StandardButton> expected;
        QMessageBox::StandardButton defaultButton;
        QMessageBox::Icon icon;
    };
    // The fourth row asks for a third default button where only two exist: the default falls back
    // to the first, Retry. A row without an icon flag expects NoIcon, and one without a default
    // flag expects its first button.
    const Case cases[] = {
        {vbOKOnly, {QMessageBox::Ok}, QMessageBox::Ok, QMessageBox::NoIcon},
        {vbYesNo | vbExclamation | vbDefaultButton2,
         {QMessageBox::Yes, QMessageBox::No},
         QMessageBox::No,
         QMessageBox::Warning},
        {vbYesNoCancel | vbQuestion | vbDefaultButton3,
         {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel},
         QMessageBox::Cancel,
         QMessageBox::Question},
        {vbRetryCancel | vbCritical | vbDefaultButton3,
         {QMessageBox::Retry, QMessageBox::Cancel},
         QMessageBox::Retry,
         QMessageBox::Critical},
        {vbAbortRetryIgnore | vbInformation,
         {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore},
         QMessageBox::Abort,
         QMessageBox::Information},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.buttons);
        // An empty title takes the one given to the constructor; the build with "Title" further
        // down overrides it.
        auto box = mb.Build("<b>not bold</b>", c.buttons, "");
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->text(), QString("<b>not bold</b>"));
        EXPECT_EQ(box->windowTitle(), QString("Corvex DTM"));
        EXPECT_EQ(box->icon(), c.icon);
        // Equal counts, together with the lookup of each expected button below, rule out extra
        // buttons.
        ASSERT_EQ(box->buttons().size(), static_cast<qsizetype>(c.expected.size()));
        for (auto b : c.expected) EXPECT_NE(box->button(b), nullptr);
        EXPECT_EQ(box->defaultButton(), box->button(c.defaultButton));
    }
    auto box = mb.Build("x", vbYesNoCancel, "Title");
    EXPECT_EQ(box->windowTitle(), QString("Title"));
    EXPECT_EQ(QtMessageBox::AnswerOf(box->button(QMessageBox::Yes), *box), vbYes);
    EXPECT_EQ(QtMessageBox::AnswerOf(box->button(QMessageBox::No), *box), vbNo);
    EXPECT_EQ(QtMessageBox::AnswerOf(box->button(QMessageBox::Cancel), *box), vbCancel);
    // Escape is assigned to Cancel where the box has one; a Yes and No box gets no escape button.
    EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::Cancel));
    EXPECT_EQ(mb.Build("x", vbYesNo, "")->escapeButton(), nullptr);
}

TEST(QtServices, MessageBoxIsModalAndReturnsThePressedButtonUnderItsOwnName)
{
    QtMessageBox mb("Corvex DTM");
    struct Case {
        QMessageBox::StandardButton pressed;
        int answer;
    };
    for (const Case c :
         {Case{QMessageBox::Yes, vbYes}, Case{QMessageBox::No, vbNo}, Case{QMessageBox::Cancel, vbCancel}}) {
        SCOPED_TRACE(c.answer);
        QString shownTexts;
        bool modal = false;
        // Pressed once the dialog's own event loop runs.
        QTimer::singleShot(0, [&] {
            // Show blocks until the box closes, so this shot must be queued before the call. The
            // locals it captures by reference outlive it, as the click below is what lets Show
            // return.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            modal = box->isModal();
            // The bar marks the end of each caption, so "Save|" cannot match a longer caption that
            // merely starts with "Save".
            for (QAbstractButton* b : box->buttons()) shownTexts += b->text() + "|";
            box->button(c.pressed)->click();
        });
        // The captions change only what is shown: pressing the button that reads "Save" still
        // answers vbYes.
        const int answer = mb.Show("Save?", vbYesNoCancel | vbQuestion, "",
                                   {{vbYes, "Save"}, {vbNo, "Don't save"}, {vbCancel, "Cancel"}});
        EXPECT_EQ(answer, c.answer);
        EXPECT_TRUE(modal);
        EXPECT_TRUE(shownTexts.contains("Save|") && shownTexts.contains("Don't save|") &&
                    shownTexts.contains("Cancel|"))
            << shownTexts.toStdString();
    }
}

// A box that names items keeps whole on the screen: it names those that fit and says how many more.
TEST(QtServices, AListedMessageNamesWhatFitsTheScreenAndCountsTheRest)
{
    QtMessageBox mb("Corvex DTM");
    struct Case {
        const char* what;
        size_t items;
        size_t length;  // characters of an item
        bool allListed;
    };
    // Different limits cut the list. The 20 long items stay below mostListed, so only their
    // wrapped height can shorten it; the 30 short ones exceed 25, so at least 5 must be counted
    // instead of named.
    const Case cases[] = {{"a few short lines", 3, 20, true},
                          {"more lines than the screen holds", 60, 40, false},
                          {"lines that wrap", 20, 220, false},
                          {"more than the message lists at most", 30, 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListedMessage message;
        message.head = "The project lacks values:";
        for (size_t i = 0; i < c.items; ++i)
            message.items.push_back("Item " + std::to_string(i) + " " + std::string(c.length, 'x'));
        message.more = "... and %1 more";
        message.tail = "\n\nWrite them?";
        message.mostListed = 25;
        // Filled by the shot while the box is open, because ShowListed hands back only the answer.
        QString text;
        int height = 0;
        int room = 0;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            text = box->text();
            height = box->frameGeometry().height();
            room = box->screen()->availableGeometry().height();
            box->button(QMessageBox::No)->click();
        });
        EXPECT_EQ(mb.ShowListed(message, vbYesNo | vbExclamation), vbNo);
        EXPECT_LE(height, room);
        EXPECT_TRUE(text.startsWith("The project lacks values:\nItem 0 ")) << text.toStdString();
        EXPECT_TRUE(text.endsWith("\n\nWrite them?")) << text.toStdString();
        // Counts from Item 0 up to the first one not found. The blank after the number keeps "Item
        // 1 " from matching "Item 10 ".
        size_t listed = 0;
        while (listed < c.items && text.contains(QString("\nItem %1 ").arg(listed))) ++listed;
        EXPECT_EQ(listed == c.items, c.allListed) << listed;
        EXPECT_LE(listed, message.mostListed);
        // With 25 of 30 items listed this is "... and 5 more" on a line of its own, so named and
        // counted items must add up to the total.
        const QString more = QString("\n... and %1 more\n").arg(c.items - listed);
        EXPECT_EQ(text.contains(more), !c.allListed) << text.toStdString();
        EXPECT_FALSE(text.contains(QString("\nItem %1 ").arg(listed))) << "named in order, none after";
    }
}

TEST(QtServices, FileDialogFiltersFromVbForm)
{
    EXPECT_EQ(QtNameFilters("Text files (*.txt)|*.txt|All files (*.*)|*.*"),
              (QStringList{"Text files (*.txt)", "All files (*.*)"}));
    // A description without its patterns gets them appended in brackets, with the semicolon turned
    // into a blank; the descriptions above already carry theirs and are not doubled.
    EXPECT_EQ(QtNameFilters("Data file|*.csv;*.txt"), QStringList{"Data file (*.csv *.txt)"});
    EXPECT_TRUE(QtNameFilters("").isEmpty());
    // A description with no pattern after it yields no filter.
    EXPECT_TRUE(QtNameFilters("Lonely description").isEmpty());
}

TEST(QtServices, TextMeasureGivesWidestLineAndAllLinesInTwips)
{
    QtTextMeasure measure;
    FontSpec font;
    const TextExtent one = measure.Measure("abcd", font);
    // The widest line is again "abcd", so the width equals that of the single line, while two
    // lines double the height.
    const TextExtent two = measure.Measure("ab\r\nabcd", font);
    EXPECT_GT(one.width, 0);
    // Widths are whole pixels turned into twips, hence no remainder.
    EXPECT_EQ(one.width % TwipsPerPixel, 0);
    EXPECT_EQ(two.width, one.width);
    EXPECT_EQ(two.height, 2 * one.height);
    EXPECT_EQ(measure.Measure("", font).width, 0);
}

TEST(QtServices, ShellOpenRefusesWhatThePolicyRefuses)
{
    const testsupport::TempFolder folder;
    QtShellOpen shell{ShellOpenPolicy(folder.Path())};
    // An absolute path, two URL forms, a name the new folder does not hold and a path that climbs
    // out of it.
    for (const char* request :
         {"/etc/passwd", "javascript:alert(1)", "file:///etc/passwd", "missing.pdf", "../x.pdf"}) {
        // Fresh for each request, so a message left by an earlier refusal cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(shell.Open(request, &error)) << request;
        EXPECT_FALSE(error.empty()) << request;
    }
}
