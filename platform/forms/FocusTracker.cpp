#include "platform/forms/FocusTracker.h"

#include <QApplication>
#include <QPointer>
#include <algorithm>
#include <vector>

#include "platform/forms/UserControl.h"
#include "platform/forms/UserControlWidget.h"

namespace platform {

namespace {

// The windows of the user controls around a widget, innermost first. Guarded: a focus handler may
// unload controls further along a chain, and a window goes with its control.
using Chain = std::vector<QPointer<UserControlWidget>>;

Chain ChainOf(QWidget* w)
{
    Chain chain;
    for (; w; w = w->parentWidget()) {
        if (auto* ucw = dynamic_cast<UserControlWidget*>(w); ucw && ucw->Owner()) chain.emplace_back(ucw);
    }
    return chain;
}

// The entries of `from` that `other` does not hold, in the order of `from`.
Chain Without(const Chain& from, const Chain& other)
{
    Chain rest;
    std::copy_if(from.begin(), from.end(), std::back_inserter(rest),
                 [&](const QPointer<UserControlWidget>& w) {
                     return std::find(other.begin(), other.end(), w) == other.end();
                 });
    return rest;
}

// The control of a window still there, else null.
UserControl* Live(const QPointer<UserControlWidget>& w)
{
    return w ? w->Owner() : nullptr;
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
    const Chain oldChain = ChainOf(old);
    const Chain newChain = ChainOf(now);
    const Chain left = Without(oldChain, newChain);
    const Chain entered = Without(newChain, oldChain);
    for (const auto& w : left) {
        if (UserControl* uc = Live(w)) uc->RaiseExitFocus();
    }
    for (auto it = entered.rbegin(); it != entered.rend(); ++it) {
        if (UserControl* uc = Live(*it)) uc->RaiseEnterFocus();
    }
}

}  // namespace platform
