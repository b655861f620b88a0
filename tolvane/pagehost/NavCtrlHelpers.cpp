#include "tolvane/pagehost/NavCtrlHelpers.h"

namespace tolvane::NavCtrlHelpers {

void ConfigureRequiredNavControls(wayfell::ctlNavBrowser* browser, runtime::DTMContext* context) {}

std::string GetNavigationPagePath(runtime::DTMContext* context)
{
    return {};
}

void ConfigureNavContainer(const PanePtr& pane, runtime::DTMContext* context) {}

void ConfigureHeadline(const PanePtr& pane, runtime::DTMContext* context) {}

void SetHeadlineTexts(const PanePtr& pane, runtime::DTMContext* context) {}

void UpdateHeadlineDevice(const PanePtr& pane, const ElementPtr& changed, runtime::DTMContext* context) {}

void HideHeadlineStateSymbols(wayfell::IPrivateStdHeadline* headline, runtime::DTMContext* context) {}

void ConfigureToolbar(const PanePtr& pane, runtime::DTMContext* context) {}

void SetToolbarTexts(const PanePtr& pane, runtime::DTMContext* context) {}

void UpdateToolbarState(const PanePtr& pane, const ElementPtr& changed, runtime::DTMContext* context) {}

void ConfigureTreeView(const PanePtr& pane, runtime::DTMContext* context,
                       const platform::ComObjectPtr& imageList)
{
}

std::string LoadTreeStructure(const PanePtr& pane, runtime::DTMContext* context, int32_t functionId)
{
    return {};
}

void SelectStartNode(const PanePtr& pane, runtime::DTMContext* context, int32_t functionId,
                     const std::string& previousNodeKey)
{
}

void TranslateTree(const PanePtr& pane, const std::string& treeXml, runtime::DTMContext* context) {}

void ConfigureStatusBar(const PanePtr& pane, runtime::DTMContext* context) {}

void SetStatusBarTexts(const PanePtr& pane, runtime::DTMContext* context) {}

void PublishPaneLanguage(wayfell::ctlNavBrowser* browser, runtime::DTMContext* context) {}

std::string GetDeviceTypeName(runtime::DTMContext* context)
{
    return {};
}

}  // namespace tolvane::NavCtrlHelpers
