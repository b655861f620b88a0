#pragma once
// The frame's top-level window around one user interface of the DTM: its title is the device's name
// and the function's label, its menu bar carries the frame's own commands (empty until someone adds
// one) and the user interface fills the rest. Every close, the window manager's and the DTM's own
// request, takes one path: keep the work (the frame's save question), then the user interface's
// release; a refusal on the way keeps the window as it is.
#include <QMainWindow>
#include <QMargins>
#include <QRect>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "frame/host/ActiveXHost.h"

namespace fdt {
class IDtm;
}

namespace frame {

class FrameWindow : public QMainWindow {
public:
    FrameWindow();
    ~FrameWindow() override;
    FrameWindow(const FrameWindow&) = delete;
    FrameWindow& operator=(const FrameWindow&) = delete;

    // Opens the function's user interface in the window (not shown yet); false with the reason.
    bool Open(const std::shared_ptr<fdt::IDtm>& dtm, int32_t functionId, const std::string& invokeId,
              std::string& error);
    ActiveXHost& Host() { return host_; }
    const ActiveXHost& Host() const { return host_; }

    // The close path: keepWork, then the user interface's release. True once it is released (the
    // window is hidden then and onClosed has run); false when it stays.
    bool TryClose();
    // Closes the window through TryClose once control is back in the event loop: for requests that
    // come from inside the user interface, which must not be released under its own feet.
    void CloseLater();
    bool Released() const { return released_; }

    // Asked before the release; false keeps the window (the person cancelled, or saving failed and
    // was told). Unset: nothing to keep.
    std::function<bool()> keepWork;
    // Runs the user interface's release it is given (unset: runs it as it is).
    std::function<bool(const std::function<bool()>& release)> releaseWith;
    // Told when the user interface refused to be released.
    std::function<void()> onRefused;
    // Told once when an error ended the close path (the question, the save or the release).
    std::function<void(const std::string& what)> onCloseFailed;
    // Runs once, after the release.
    std::function<void()> onClosed;
    // The area the window with its frame is kept inside as it opens (the screen's free area on a
    // display). Unset or empty: the window keeps the size it opened with.
    std::function<QRect()> room;

    // Shrinks and moves the window so that with a frame of `margins` it lies inside `area`.
    void FitInto(const QRect& area, const QMargins& margins);
    // The window manager's frame around the window; none before it is shown.
    QMargins FrameMargins() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FillClientArea();
    void FitRoom();

    QWidget* client_;  // owned by the window
    ActiveXHost host_;
    bool released_ = false;
    bool closing_ = false;
};

}  // namespace frame
