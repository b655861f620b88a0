#pragma once
// A save on a display that waits for its folder's turn: a window says what waits, for what and at most
// how long, and counts down, while the event loop runs, so every window stays painted. The window is
// modal and cannot be closed: the person does nothing else in the session until the save goes on.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "frame/host/FileReplace.h"

class QDialog;
class QLabel;
class QProgressBar;
class QWidget;

namespace frame {

class FrameTexts;

class SaveWaitScreen {
public:
    // For the life of the object, the saves that wait show it over `parent` (none: on its own); the
    // notice set before still runs. Without a widget application the saves wait as they would.
    SaveWaitScreen(const FrameTexts& texts, QWidget* parent);
    ~SaveWaitScreen();
    SaveWaitScreen(const SaveWaitScreen&) = delete;
    SaveWaitScreen& operator=(const SaveWaitScreen&) = delete;

    // `save` run with the screen; the window is gone when it returns.
    static bool Around(const FrameTexts& texts, QWidget* parent, const std::function<bool()>& save);

    // The window while a save waits; none before and after.
    QDialog* Shown() const { return dialog_.get(); }

private:
    void Show(const std::string& file, const std::string& folder, std::chrono::milliseconds bound);
    void Pass(std::chrono::milliseconds span);

    const FrameTexts& texts_;
    QWidget* parent_;
    bool active_ = false;
    std::unique_ptr<QDialog> dialog_;
    QLabel* left_ = nullptr;
    QProgressBar* bar_ = nullptr;
    std::chrono::steady_clock::time_point end_;
    FileReplace::WaitNotice noticeBefore_;
    FileReplace::WaitPause pauseBefore_;
};

}  // namespace frame
