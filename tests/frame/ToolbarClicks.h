#pragma once
// A click on a button of the main user interface's toolbar, as a user makes it: only an enabled,
// visible button takes the click; the work it starts runs before the call returns.
#include <QTest>

#include <cstdint>

#include "frame/app/session/FrameSession.h"
#include "frame/host/ActiveXHost.h"
#include "platform/forms/ToolBar.h"
#include "tolvane/pagehost/ctlNavigContainer.h"
#include "wayfell/frame/ctlNavBrowser.h"
#include "wayfell/panes/toolbar/ctlToolbar.h"

namespace frametest {

inline constexpr int32_t kReadButton = 3;
inline constexpr int32_t kWriteButton = 4;

// The toolbar's strip and the index of `button` in it; 0 when the user interface has no toolbar or
// the button is disabled or hidden.
inline int ShownToolbarButton(frame::ActiveXHost& host, int32_t button, platform::ToolBar*& strip)
{
    auto* ui = dynamic_cast<tolvane::ctlNavigContainer*>(host.Control().get());
    auto* toolbar = ui ? dynamic_cast<wayfell::ctlToolbar*>(ui->NavBrowser().NavToolbar().get()) : nullptr;
    if (!toolbar) return 0;
    strip = &toolbar->StdToolbar();
    const int index = wayfell::ctlToolbar::ButtonIndexOf(button);
    if (index == 0 || !strip->Button(index).Enabled() || !strip->Button(index).Visible()) return 0;
    return index;
}

// False when the user interface has no toolbar or the button is disabled or hidden.
inline bool PressToolbarButton(frame::FrameSession& session, frame::ActiveXHost& host, int32_t button)
{
    platform::ToolBar* strip = nullptr;
    const int index = ShownToolbarButton(host, button, strip);
    if (index == 0) return false;
    strip->PressButton(index);
    session.SettleUserInterface();
    return true;
}

// The same with the mouse on the strip shown on the window; false also when the strip is not shown.
inline bool ClickToolbarButton(frame::FrameSession& session, frame::ActiveXHost& host, int32_t button)
{
    platform::ToolBar* strip = nullptr;
    const int index = ShownToolbarButton(host, button, strip);
    if (index == 0 || !strip->Widget() || !strip->Widget()->isVisible()) return false;
    const QRect at = strip->ButtonRects()[static_cast<size_t>(index - 1)];
    if (at.isEmpty()) return false;
    QTest::mouseClick(strip->Widget(), Qt::LeftButton, {}, at.center());
    session.SettleUserInterface();
    return true;
}

}  // namespace frametest
