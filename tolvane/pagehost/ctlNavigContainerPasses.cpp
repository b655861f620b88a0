// The main user interface's calls of the pane procedures: the panes are asked from the browser for
// each use and never held.
#include "platform/forms/ImageList.h"
#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/pagehost/NavCtrlHelpers.h"
#include "tolvane/pagehost/NavStateDisplay.h"
#include "tolvane/pagehost/NavStyleGuideHelpers.h"
#include "tolvane/pagehost/ctlNavigContainer.h"
#include "wayfell/frame/ctlNavBrowser.h"

namespace tolvane {

void ctlNavigContainer::RequireNavControls()
{
    NavCtrlHelpers::ConfigureRequiredNavControls(&NavBrowser(), Context());
}

std::string ctlNavigContainer::NavigationPagePath()
{
    return NavCtrlHelpers::GetNavigationPagePath(Context());
}

// Sets the panes up for first use. The tree steps build on each other: the icons go in first, then
// the structure, and a start node can be selected only once the nodes are there.
void ctlNavigContainer::ConfigureNavigation()
{
    using namespace NavCtrlHelpers;
    wayfell::ctlNavBrowser& browser = NavBrowser();
    runtime::DTMContext* context = Context();
    PublishPaneLanguage(&browser, context);
    ConfigureNavContainer(browser.NavContainer(), context);
    ConfigureHeadline(browser.NavHeadline(), context);
    ConfigureToolbar(browser.NavToolbar(), context);
    platform::ComObjectPtr icons;
    // The image list is looked up by control name. If no control has that name, icons stays null
    // and ConfigureTreeView receives the null pointer.
    for (const auto& control : Controls())
        if (control->Name() == "IconsTreeView") icons = control;
    ConfigureTreeView(browser.NavTree(), context, icons);
    // The load below replaces what the tree shows, so the mark of a translated tree has to go. If
    // it stayed, ReloadTree could find the same pane and the same structure and return early,
    // leaving the tree untranslated.
    m_TranslatedTree.reset();
    m_TreeStructure = LoadTreeStructure(browser.NavTree(), context, FunctionId());
    SelectStartNode(browser.NavTree(), context, FunctionId(), m_SelectedNodeKey);
    ConfigureStatusBar(browser.NavStatusBar(), context);
}

// Needs the structure that ConfigureNavigation or ReloadTree stored, because the tree is
// translated from m_TreeStructure and not read back from the pane.
void ctlNavigContainer::SetNavigationTexts()
{
    using namespace NavCtrlHelpers;
    wayfell::ctlNavBrowser& browser = NavBrowser();
    runtime::DTMContext* context = Context();
    SetHeadlineTexts(browser.NavHeadline(), context);
    SetToolbarTexts(browser.NavToolbar(), context);
    ShowTranslatedTree(browser.NavTree());
    SetStatusBarTexts(browser.NavStatusBar(), context);
    SetOwnPaneTexts(&browser, context);
}

void ctlNavigContainer::UpdateNavigation(const std::shared_ptr<runtime::IPrivateDataElement>& element)
{
    using namespace NavCtrlHelpers;
    wayfell::ctlNavBrowser& browser = NavBrowser();
    runtime::DTMContext* context = Context();
    UpdateCommunicationSet(&browser, element, context);
    UpdateHeadlineDevice(browser.NavHeadline(), element, context);
    UpdateToolbarState(browser.NavToolbar(), element, context);
    UpdateStatusBar(&browser, element, context);
    UpdateOwnPanes(&browser, element, context);
}

// Runs just the two passes of UpdateNavigation that show the data state, with DataStatus as the
// changed element. Without a context or that parameter, the panes stay as they are.
void ctlNavigContainer::ShowDataState()
{
    runtime::DTMContext* context = Context();
    if (const auto dataStatus = context ? context->Parameters().Find("DataStatus") : nullptr) {
        NavCtrlHelpers::UpdateStatusBar(&NavBrowser(), dataStatus, context);
        NavCtrlHelpers::UpdateOwnPanes(&NavBrowser(), dataStatus, context);
    }
}

// Derives the structure again and skips the work only if this very pane already shows it
// translated. A null tree never counts as a match, although an expired mark also locks to null.
void ctlNavigContainer::ReloadTree()
{
    const platform::ComObjectPtr tree = NavBrowser().NavTree();
    std::string structure = NavCtrlHelpers::DerivedTreeStructure(tree, Context(), FunctionId());
    // The tree already shows this structure translated; merging it twice more would change nothing.
    if (tree && tree == m_TranslatedTree.lock() && structure == m_TreeStructure) return;
    // Dropped before the nodes are replaced, so that a step that throws leaves no mark behind and
    // the next reload does the work again.
    m_TranslatedTree.reset();
    NavCtrlHelpers::PlaceTreeStructure(tree, Context(), structure);
    m_TreeStructure = std::move(structure);
    ShowTranslatedTree(tree);
}

void ctlNavigContainer::ShowTranslatedTree(const platform::ComObjectPtr& tree)
{
    m_TranslatedTree.reset();
    NavCtrlHelpers::TranslateTree(tree, m_TreeStructure, Context());
    // The mark is set last and only with a context. Being weak, it doesn't keep a pane alive that
    // the browser has dropped.
    if (Context()) m_TranslatedTree = tree;
}

int32_t ctlNavigContainer::FunctionIdOfNode(const std::string& nodeKey)
{
    return NavStyleGuideHelpers::GetFunctionIdByNodeKey(Context(), nodeKey);
}

void ctlNavigContainer::UpdateInfoPane()
{
    NavCtrlHelpers::UpdateInfo(NavBrowser().RegLookup("Info"), NavBrowser().NavTree(), Context());
}

void ctlNavigContainer::ShowPageExchange(const std::string& state)
{
    NavCtrlHelpers::ShowInfoExchange(NavBrowser().RegLookup("Info"), state, Context());
}

}  // namespace tolvane
