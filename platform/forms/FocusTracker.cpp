#include "platform/forms/FocusTracker.h"

#include <QApplication>
#include <algorithm>
#include <vector>

#include "platform/forms/UserControl.h"
#include "platform/forms/UserControlWidget.h"

namespace platform {

namespace {

// The user controls around a widget, innermost first.
std::vector<UserControl*> Chain(QWidget* w)
{
    std::vector<UserControl*> chain;
    for (; w; w = w->parentWidget()) {
        if (auto* ucw = dynamic_cast<UserControlWidget*>(w); ucw && ucw->Owner())
            chain.push_back(ucw->Owner());
    }
    return chain;
}

bool Contains(const std::vector<UserControl*>& v, UserControl* uc)
{
    return std::find(v.begin(), v.end(), uc) != v.end();
}

}  // namespace

void FocusTracker::Install()
{
    static bool installed = false;
    if (installed || !qApp) return;
    installed = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, &FocusTracker::Changed);
}

void FocusTracker::Changed(QWidget* old, QWidget* now)
{
    const auto oldChain = Chain(old);
    const auto newChain = Chain(now);
    for (UserControl* uc : oldChain) {
        if (!Contains(newChain, uc)) uc->RaiseExitFocus();
    }
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it) {
        if (!Contains(oldChain, *it)) (*it)->RaiseEnterFocus();
    }
}

}  // namespace platform
