/*
 * Maps a VB button code to a configured QMessageBox, runs it and maps the pressed button back to a
 * VB answer. ButtonSet is the shared table for both directions. Listed messages are first measured
 * with hidden trial boxes, so that the box finally shown names as many items as the screen has
 * room for.
 */
#include "platform/forms/QtMessageBox.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <vector>

namespace platform {

namespace {

struct ButtonCode {
    QMessageBox::StandardButton qt;
    int vb;
};

// The low four bits pick the set, so icon and default-button bits may be present in the argument.
// An unknown set falls back to a lone OK.
std::vector<ButtonCode> ButtonSet(int buttons)
{
    switch (buttons & 0xF) {
        case vbOKCancel:
            return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
        case vbAbortRetryIgnore:
            return {{QMessageBox::Abort, vbAbort},
                    {QMessageBox::Retry, vbRetry},
                    {QMessageBox::Ignore, vbIgnore}};
        case vbYesNoCancel:
            return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
        case vbYesNo:
            return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
        case vbRetryCancel:
            return {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
        default:
            return {{QMessageBox::Ok, vbOK}};
    }
}

QMessageBox::Icon IconOf(int buttons)
{
    switch (buttons & 0x70) {
        case vbCritical:
            return QMessageBox::Critical;
        case vbQuestion:
            return QMessageBox::Question;
        case vbExclamation:
            return QMessageBox::Warning;
        case vbInformation:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// What a window manager adds above and below a window, as it does for the active window.
int FrameHeight()
{
    constexpr int kAssumed = 40;
    const QWidget* active = QApplication::activeWindow();
    // Without an active window, or when its frame measures zero, the assumed height is used so
    // that some room is still reserved.
    const int measured = active ? active->frameGeometry().height() - active->geometry().height() : 0;
    return measured > 0 ? measured : kAssumed;
}

}  // namespace

std::unique_ptr<QMessageBox> QtMessageBox::Build(const std::string& prompt, int buttons,
                                                 const std::string& title,
                                                 const std::vector<ButtonText>& texts) const
{
    auto box = std::make_unique<QMessageBox>(QApplication::activeWindow());
    // Otherwise Qt guesses the format, and a prompt containing tags could be rendered as rich
    // text.
    box->setTextFormat(Qt::PlainText);
    box->setText(QString::fromStdString(prompt));
    box->setWindowTitle(QString::fromStdString(title.empty() ? appTitle_ : title));
    box->setIcon(IconOf(buttons));
    const auto set = ButtonSet(buttons);
    for (const auto& b : set) {
        QAbstractButton* button = box->addButton(b.qt);
        // Only the caption changes. The button keeps its standard role, so AnswerOf still
        // recognises it.
        for (const ButtonText& t : texts)
            if (t.answer == b.vb) button->setText(QString::fromStdString(t.text));
    }
    const int defaultAnswer = MsgBoxDefaultAnswer(buttons);
    for (const auto& b : set) {
        if (b.vb == defaultAnswer) box->setDefaultButton(b.qt);
    }
    // Escape answers Cancel where the set has one, OK for a lone OK; Yes/No and Abort/Retry/Ignore
    // cannot be escaped, as in VB.
    for (const auto& b : set) {
        if (b.vb == vbCancel || (set.size() == 1 && b.vb == vbOK)) box->setEscapeButton(b.qt);
    }
    return box;
}

int QtMessageBox::AnswerOf(QAbstractButton* pressed, const QMessageBox& box)
{
    const auto standard = box.standardButton(pressed);
    // These four sets together hold every button ButtonSet can produce, so OK/Cancel and Yes/No
    // need no entry. Retry and Cancel occur twice but give the same answer each time.
    for (int set : {vbOKOnly, vbAbortRetryIgnore, vbYesNoCancel, vbRetryCancel}) {
        for (const auto& b : ButtonSet(set)) {
            if (b.qt == standard) return b.vb;
        }
    }
    return vbCancel;
}

// Binary search for the largest count that fits, assuming that more items never make a shorter
// box. The full count is tried first, as it often needs no search.
size_t QtMessageBox::ListedThatFit(const ListedMessage& message, int buttons, const std::string& title,
                                   int height) const
{
    // A box takes its size when it is shown: it is shown off the screen to be measured.
    const auto tallness = [&](size_t listed) {
        auto box = Build(ListedText(message, listed), buttons, title);
        // Must be set before show, or the trial box would flash up.
        box->setAttribute(Qt::WA_DontShowOnScreen);
        box->show();
        const int tall = box->height();
        box->hide();
        return tall;
    };
    size_t low = 0;
    size_t high = std::min(message.mostListed, message.items.size());
    if (tallness(high) <= height) return high;
    // Here high is known to be too tall, and low fits or is the untested 0. If 6 of 10 fit, the
    // middles 5, 7 and 6 are tried and 6 is returned. When not even one item fits, the result is
    // 0.
    while (low + 1 < high) {
        const size_t middle = (low + high) / 2;
        if (tallness(middle) <= height)
            low = middle;
        else
            high = middle;
    }
    return low;
}

int QtMessageBox::ShowListed(const ListedMessage& message, int buttons, const std::string& title)
{
    const QWidget* active = QApplication::activeWindow();
    const QScreen* screen = active ? active->screen() : QGuiApplication::primaryScreen();
    // With no screen there is nothing to measure against, so the text is built without a fitted
    // count.
    if (!screen) return Show(ListedText(message), buttons, title);
    // Box heights exclude the frame, so it is taken off first: 1040 available pixels less a 40
    // pixel frame leave 1000.
    const int room = screen->availableGeometry().height() - FrameHeight();
    return Show(ListedText(message, ListedThatFit(message, buttons, title, room)), buttons, title);
}

int QtMessageBox::Show(const std::string& prompt, int buttons, const std::string& title)
{
    return Show(prompt, buttons, title, {});
}

int QtMessageBox::Show(const std::string& prompt, int buttons, const std::string& title,
                       const std::vector<ButtonText>& texts)
{
    auto box = Build(prompt, buttons, title, texts);
    box->exec();
    QAbstractButton* pressed = box->clickedButton();
    // The box can end without a clicked button, and then the default answer stands in.
    if (!pressed) return MsgBoxDefaultAnswer(buttons);
    return AnswerOf(pressed, *box);
}

}  // namespace platform
