#pragma once
// The communication and data state of the navigation: the element "CommStatus" kept in step with the
// runtime and both state elements shown in the status bar, the browser's communication flag, the
// DTM's status window and its info pane. Stateless, like the other pane procedures.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/ComObject.h"
#include "tolvane/dtm/UpdateCommStatus.h"

namespace runtime {
class DTMContext;
class IPrivateDataElement;
}  // namespace runtime

namespace wayfell {
class ctlNavBrowser;
}

namespace tolvane::NavCtrlHelpers {

using PanePtr = platform::ComObjectPtr;
using ElementPtr = std::shared_ptr<runtime::IPrivateDataElement>;

using tolvane::UpdateCommStatus;

void UpdateCommunicationSet(wayfell::ctlNavBrowser* browser, const ElementPtr& changed,
                            runtime::DTMContext* context);
void UpdateStatusBar(wayfell::ctlNavBrowser* browser, const ElementPtr& changed,
                     runtime::DTMContext* context);
void UpdateStatusBarConnectState(wayfell::ctlNavBrowser* browser, const ElementPtr& commStatus,
                                 runtime::DTMContext* context);
// `valuesFail`: entries the person typed fail their check (FailingValues), which the data state shows
// as a change, as the close asks about them; a value the project holds that fails with nothing typed
// over it is none.
void UpdateStatusBarDataState(const PanePtr& statusBar, const ElementPtr& dataStatus, bool valuesFail,
                              runtime::DTMContext* context);
// True when a displayed page implements the navigation's cyclic-refresh interface.
bool IsCyclicRefreshSupported(wayfell::ctlNavBrowser* browser);

// The DTM's own panes, found under "StatusWindow" and "Info".
void SetOwnPaneTexts(wayfell::ctlNavBrowser* browser, runtime::DTMContext* context);
void UpdateOwnPanes(wayfell::ctlNavBrowser* browser, const ElementPtr& changed, runtime::DTMContext* context);
void ConfigureStatusWindow(const PanePtr& pane, bool valuesFail, runtime::DTMContext* context);
void UpdateStatusWindow(const PanePtr& pane, const ElementPtr& changed, bool valuesFail,
                        runtime::DTMContext* context);
void UpdateStatusWindowConnectState(const PanePtr& pane, runtime::DTMContext* context);
void UpdateStatusWindowDataState(const PanePtr& pane, const ElementPtr& dataStatus, bool valuesFail,
                                 runtime::DTMContext* context);
void ConfigureInfo(const PanePtr& pane, runtime::DTMContext* context);
// The info pane shows the text of the tree's selected node.
void UpdateInfo(const PanePtr& infoPane, const PanePtr& treePane, runtime::DTMContext* context);
// The info pane shows a page's running exchange after the node's text; "" shows the node's text alone.
void ShowInfoExchange(const PanePtr& infoPane, const std::string& state, runtime::DTMContext* context);

}  // namespace tolvane::NavCtrlHelpers
