#include "frame/app/session/FrameWindow.h"

#include <QCloseEvent>
#include <QTimer>
#include <QWindow>
#include <exception>

#include "frame/app/session/WindowFit.h"
#include "platform/core/FlagGuard.h"

namespace frame {

FrameWindow::FrameWindow() : client_(new QWidget)
{
    setCentralWidget(client_);
}

FrameWindow::~FrameWindow() = default;

bool FrameWindow::Open(const std::shared_ptr<fdt::IDtm>& dtm, int32_t functionId, const std::string& invokeId,
                       std::string& error)
{
    if (!host_.Open(dtm, functionId, invokeId, error, client_)) return false;
    setWindowTitle(QString::fromStdString(host_.Title()));
    // The window grows by its menu bar so that the user interface keeps the size it opened with; once
    // shown, the user interface follows the window's client area.
    const QWidget* bar = menuWidget();
    resize(host_.Window()->size() + QSize(0, bar ? bar->sizeHint().height() : 0));
    FitRoom();
    show();
    // The window manager's frame is known once the window is shown: it is fitted again then.
    if (room && windowHandle()) windowHandle()->installEventFilter(this);
    return true;
}

void FrameWindow::FitRoom()
{
    const QRect area = room ? room() : QRect();
    if (area.isValid()) FitInto(area, FrameMargins());
}

void FrameWindow::FitInto(const QRect& area, const QMargins& margins)
{
    const QRect fitted = WindowFit::Inside(geometry(), margins, area);
    if (fitted != geometry()) setGeometry(fitted);
}

QMargins FrameWindow::FrameMargins() const
{
    return windowHandle() ? windowHandle()->frameMargins() : QMargins();
}

bool FrameWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        windowHandle()->removeEventFilter(this);
        FitRoom();
    }
    return QMainWindow::eventFilter(watched, event);
}

bool FrameWindow::TryClose()
{
    if (released_) return true;
    // A question shown on the way runs an event loop in which another close may arrive.
    if (closing_) return false;
    bool released = false;
    try {
        const platform::FlagGuard closing(closing_);
        if (keepWork && !keepWork()) return false;
        const std::function<bool()> release = [this] { return host_.Close(); };
        released = releaseWith ? releaseWith(release) : release();
    } catch (const std::exception& e) {
        // The window stays as it was, and the next close tries again.
        if (onCloseFailed) onCloseFailed(e.what());
        return false;
    }
    if (!released) {
        if (onRefused) onRefused();
        return false;
    }
    released_ = true;
    hide();
    if (onClosed) onClosed();
    return true;
}

void FrameWindow::CloseLater()
{
    QTimer::singleShot(0, this, [this] { close(); });
}

void FrameWindow::closeEvent(QCloseEvent* event)
{
    if (TryClose()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void FrameWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FillClientArea();
}

void FrameWindow::FillClientArea()
{
    if (host_.IsOpen() && client_->width() > 0 && client_->height() > 0)
        host_.Resize(client_->width(), client_->height());
}

}  // namespace frame
