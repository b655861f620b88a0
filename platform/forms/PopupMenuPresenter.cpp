/*
 * Callers fetch the presenter in use and ask it to choose among menu items. The Qt one blocks in a
 * real menu, while the scripted one answers from a queue. One shared slot holds the installed
 * presenter, and an empty slot means Qt.
 */
#include "platform/forms/PopupMenuPresenter.h"

#include <QCursor>
#include <QMenu>

#include "platform/forms/Menu.h"

namespace platform {

namespace {

std::shared_ptr<IPopupMenuPresenter>& Installed()
{
    static std::shared_ptr<IPopupMenuPresenter> presenter;
    return presenter;
}

}  // namespace

Menu* QtPopupMenuPresenter::Choose(QWidget* owner, const std::vector<Menu*>& items)
{
    QMenu menu(owner);
    for (Menu* item : items) {
        if (item->Caption() == "-") {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QString::fromStdString(item->Caption()));
        action->setEnabled(item->Enabled());
        // Checkable only while checked, so unchecked items show no box.
        action->setCheckable(item->Checked());
        action->setChecked(item->Checked());
        action->setData(QVariant::fromValue(static_cast<void*>(item)));
    }
    QAction* chosen = menu.exec(QCursor::pos());
    return chosen ? static_cast<Menu*>(chosen->data().value<void*>()) : nullptr;
}

Menu* ScriptedPopupMenuPresenter::Choose(QWidget*, const std::vector<Menu*>& items)
{
    std::vector<std::string> captions;
    captions.reserve(items.size());
    for (const Menu* item : items) captions.push_back(item->Caption());
    shown.push_back(std::move(captions));
    if (script_.empty()) return nullptr;
    // Positions count separators too: in Cut, "-", Paste, position 2 is Paste.
    const int position = script_.front();
    script_.pop_front();
    if (position < 0 || position >= static_cast<int>(items.size())) return nullptr;
    return items[static_cast<size_t>(position)];
}

IPopupMenuPresenter& CurrentPopupMenuPresenter()
{
    static QtPopupMenuPresenter qt;
    auto& p = Installed();
    return p ? *p : static_cast<IPopupMenuPresenter&>(qt);
}

// The old presenter may be destroyed here, so don't keep a reference from
// CurrentPopupMenuPresenter across this call.
void SetPopupMenuPresenter(std::shared_ptr<IPopupMenuPresenter> presenter)
{
    Installed() = std::move(presenter);
}

}  // namespace platform
