#pragma once
// Shows a popup menu and says which item was chosen. The Qt presenter runs QMenu::exec; tests install
// the scripted one, which never blocks.
#include <deque>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace platform {

class Menu;

class IPopupMenuPresenter {
public:
    virtual ~IPopupMenuPresenter() = default;
    // The chosen item of `items`, or nullptr when the menu was dismissed.
    virtual Menu* Choose(QWidget* owner, const std::vector<Menu*>& items) = 0;
};

class QtPopupMenuPresenter : public IPopupMenuPresenter {
public:
    Menu* Choose(QWidget* owner, const std::vector<Menu*>& items) override;
};

// Answers with scripted positions (0-based in the shown items, -1 dismisses) and records the captions
// of every menu shown; dismisses once the script is used up.
class ScriptedPopupMenuPresenter : public IPopupMenuPresenter {
public:
    Menu* Choose(QWidget* owner, const std::vector<Menu*>& items) override;
    void Script(int position) { script_.push_back(position); }

    std::vector<std::vector<std::string>> shown;

private:
    std::deque<int> script_;
};

// The presenter in use; the Qt one until another is installed.
IPopupMenuPresenter& CurrentPopupMenuPresenter();
// Installs `presenter` (nullptr restores the Qt one).
void SetPopupMenuPresenter(std::shared_ptr<IPopupMenuPresenter> presenter);

}  // namespace platform
