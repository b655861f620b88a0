#include "tolvane/pagehost/NavStateDisplay.h"

namespace tolvane::NavCtrlHelpers {

void UpdateCommunicationSet(wayfell::ctlNavBrowser* browser, const ElementPtr& changed,
                            runtime::DTMContext* context)
{
}

void UpdateStatusBar(wayfell::ctlNavBrowser* browser, const ElementPtr& changed, runtime::DTMContext* context)
{
}

void UpdateStatusBarConnectState(wayfell::ctlNavBrowser* browser, const ElementPtr& commStatus,
                                 runtime::DTMContext* context)
{
}

void UpdateStatusBarDataState(const PanePtr& statusBar, const ElementPtr& dataStatus,
                              runtime::DTMContext* context)
{
}

bool IsCyclicRefreshSupported(wayfell::ctlNavBrowser* browser)
{
    return false;
}

void SetOwnPaneTexts(wayfell::ctlNavBrowser* browser, runtime::DTMContext* context) {}

void UpdateOwnPanes(wayfell::ctlNavBrowser* browser, const ElementPtr& changed, runtime::DTMContext* context)
{
}

void ConfigureStatusWindow(const PanePtr& pane, runtime::DTMContext* context) {}

void UpdateStatusWindow(const PanePtr& pane, const ElementPtr& changed, runtime::DTMContext* context) {}

void UpdateStatusWindowConnectState(const PanePtr& pane, runtime::DTMContext* context) {}

void UpdateStatusWindowDataState(const PanePtr& pane, const ElementPtr& dataStatus,
                                 runtime::DTMContext* context)
{
}

void ConfigureInfo(const PanePtr& pane, runtime::DTMContext* context) {}

void UpdateInfo(const PanePtr& infoPane, const PanePtr& treePane, runtime::DTMContext* context) {}

}  // namespace tolvane::NavCtrlHelpers
