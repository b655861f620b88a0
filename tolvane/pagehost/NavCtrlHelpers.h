#pragma once
// The page host's procedures for the navigation panes: which panes to wait for, which frameset to
// load, and the configure, text and update steps of every pane. They keep no state; a missing pane,
// browser or context, or a pane of another kind, makes a step do nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/ComObject.h"
#include "tolvane/pagehost/NavStateDisplay.h"

namespace runtime {
class DTMContext;
class IPrivateDataElement;
}  // namespace runtime

namespace wayfell {
class ctlNavBrowser;
class IPrivateStdHeadline;
}  // namespace wayfell

namespace tolvane::NavCtrlHelpers {

using PanePtr = platform::ComObjectPtr;
using ElementPtr = std::shared_ptr<runtime::IPrivateDataElement>;

// --- set-up ---
// Time-out 7000 ms; the six navigation panes, in the private style also "StatusWindow" and "Info".
void ConfigureRequiredNavControls(wayfell::ctlNavBrowser* browser, runtime::DTMContext* context);
// The XML data folder followed by the style guide's frameset file name.
std::string GetNavigationPagePath(runtime::DTMContext* context);

// --- navigation container ---
void ConfigureNavContainer(const PanePtr& pane, runtime::DTMContext* context);

// --- headline ---
void ConfigureHeadline(const PanePtr& pane, runtime::DTMContext* context);
void SetHeadlineTexts(const PanePtr& pane, runtime::DTMContext* context);
// Acts only on a full refresh (no changed element).
void UpdateHeadlineDevice(const PanePtr& pane, const ElementPtr& changed, runtime::DTMContext* context);
void HideHeadlineStateSymbols(wayfell::IPrivateStdHeadline* headline, runtime::DTMContext* context);

// --- toolbar ---
void ConfigureToolbar(const PanePtr& pane, runtime::DTMContext* context);
void SetToolbarTexts(const PanePtr& pane, runtime::DTMContext* context);
void UpdateToolbarState(const PanePtr& pane, const ElementPtr& changed, runtime::DTMContext* context);

// --- tree ---
// `imageList`: the page host's image list with "tviClosed", "tviOpen" and "tviItem".
void ConfigureTreeView(const PanePtr& pane, runtime::DTMContext* context,
                       const platform::ComObjectPtr& imageList);
// The tree XML given to the tree: the whole current structure for function 10, else the branch of the
// node with that functionId (empty when there is none).
std::string LoadTreeStructure(const PanePtr& pane, runtime::DTMContext* context, int32_t functionId);
// The two steps of LoadTreeStructure: the tree XML it would give, and giving it.
std::string DerivedTreeStructure(const PanePtr& pane, runtime::DTMContext* context, int32_t functionId);
void PlaceTreeStructure(const PanePtr& pane, runtime::DTMContext* context, const std::string& structure);
void SelectStartNode(const PanePtr& pane, runtime::DTMContext* context, int32_t functionId,
                     const std::string& previousNodeKey);
// Shows the tree with its references translated; `treeXml` itself is left as it is.
void TranslateTree(const PanePtr& pane, const std::string& treeXml, runtime::DTMContext* context);

// --- status bar ---
void ConfigureStatusBar(const PanePtr& pane, runtime::DTMContext* context);
void SetStatusBarTexts(const PanePtr& pane, runtime::DTMContext* context);

// --- language of the panes ---
// Hands the panes that show fixed texts of their own (container, headline, toolbar, and the style-guide
// status bar and action area where present) a component dictionary on the navigation library's texts
// in the DTM dictionary's language, and gives every pane the frame's locale (the GUI manager's language
// id) as its ambient LocaleID. First in the text pass: a pane takes its own default texts here,
// which the page host's texts then replace.
void PublishPaneLanguage(wayfell::ctlNavBrowser* browser, runtime::DTMContext* context);

std::string GetDeviceTypeName(runtime::DTMContext* context);

}  // namespace tolvane::NavCtrlHelpers
