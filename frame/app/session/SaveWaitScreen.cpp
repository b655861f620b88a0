/*
 * Shows a countdown window while a save waits, by replacing two callbacks of FileReplace for as
 * long as the object lives. The notice callback builds the window and fixes the end time; the
 * pause callback waits inside an event loop and then redraws the time left. The destructor puts
 * the earlier callbacks back, so nested objects must end in reverse order.
 */
#include "frame/app/session/SaveWaitScreen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "frame/app/session/FileTexts.h"
#include "frame/app/session/FrameTexts.h"

namespace frame {
namespace {

// Neither Escape nor the window manager ends the wait: the save ends it.
class WaitDialog : public QDialog {
public:
    using QDialog::QDialog;

    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

}  // namespace

SaveWaitScreen::SaveWaitScreen(const FrameTexts& texts, QWidget* parent) : texts_(texts), parent_(parent)
{
    // Widgets need a QApplication. Without one active_ stays false and the destructor leaves the
    // callbacks alone.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    active_ = true;
    noticeBefore_ = FileReplace::SetWaitNotice(
        [this](const std::string& file, const std::string& folder, std::chrono::milliseconds bound) {
            if (noticeBefore_) noticeBefore_(file, folder, bound);
            Show(file, folder, bound);
        });
    // The earlier pause is kept but not called, unlike the earlier notice: running both would wait
    // twice.
    pauseBefore_ = FileReplace::SetWaitPause([this](std::chrono::milliseconds span) { Pass(span); });
}

SaveWaitScreen::~SaveWaitScreen()
{
    if (!active_) return;
    FileReplace::SetWaitNotice(std::move(noticeBefore_));
    FileReplace::SetWaitPause(std::move(pauseBefore_));
    dialog_.reset();
}

bool SaveWaitScreen::Around(const FrameTexts& texts, QWidget* parent, const std::function<bool()>& save)
{
    // A named object, so the screen lasts until save has returned.
    const SaveWaitScreen screen(texts, parent);
    return save();
}

void SaveWaitScreen::Show(const std::string& file, const std::string& folder, std::chrono::milliseconds bound)
{
    end_ = std::chrono::steady_clock::now() + bound;
    // Replaces the window of an earlier wait. The dialog owns the bar and the label, so both
    // pointers are set anew below.
    dialog_ =
        std::make_unique<WaitDialog>(parent_, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog_->setObjectName("save-waits");
    dialog_->setWindowTitle(QString::fromStdString(texts_.Text("frame_SaveWaitsTitle")));
    dialog_->setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(dialog_.get());
    auto* what = new QLabel(QString::fromStdString(
        texts_.Text("frame_SaveWaitsOnScreen", {file, folder, FileTexts::Seconds(bound)})));
    what->setTextFormat(Qt::PlainText);
    what->setWordWrap(true);
    what->setMinimumWidth(420);
    layout->addWidget(what);
    bar_ = new QProgressBar;
    // The maximum is at least 1, because a range of 0 to 0 turns the bar into a busy indicator.
    bar_->setRange(0, static_cast<int>(std::max<std::chrono::milliseconds::rep>(bound.count(), 1)));
    bar_->setTextVisible(false);
    layout->addWidget(bar_);
    left_ = new QLabel;
    left_->setTextFormat(Qt::PlainText);
    layout->addWidget(left_);
    // A span of zero waits for nothing and only fills the bar and the label before the window
    // appears.
    Pass(std::chrono::milliseconds(0));
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
}

void SaveWaitScreen::Pass(std::chrono::milliseconds span)
{
    if (span.count() > 0) {
        // The windows are painted and the session's work goes on meanwhile; the modal window keeps the
        // person's input from the others.
        QEventLoop loop;
        QTimer::singleShot(span, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // A pause may come without a notice before it; the wait is done by then and there is nothing
    // to draw.
    if (!dialog_) return;
    const auto left =
        std::max(std::chrono::ceil<std::chrono::milliseconds>(end_ - std::chrono::steady_clock::now()),
                 std::chrono::milliseconds(0));
    bar_->setValue(static_cast<int>(left.count()));
    // Rounded up, so 1200 ms left reads as 2 seconds and 0 appears only at the end.
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(left);
    left_->setText(
        QString::fromStdString(texts_.Text("frame_SaveWaitsLeft", std::to_string(seconds.count()))));
}

}  // namespace frame
