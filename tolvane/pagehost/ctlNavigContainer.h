#pragma once
// The DTM's main user interface (function 10): hosts Wayfell's navigation browser, whose frameset
// creates the panes. It binds to the DTM (GUI manager, data-set lock), has the panes configured once
// they have all registered, initialises the device pages of the selected tree node through its page
// life-cycle manager, and releases the pages and then itself, at once or deferred.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/forms/UserControl.h"
#include "runtime/FunctionCall.h"
#include "runtime/IPrivateGUI.h"
#include "runtime/fdt/IDtmActiveXControl.h"
#include "tolvane/dtm/INavigContainer.h"
#include "tolvane/pagehost/IPrivateGUIExtenstions.h"

namespace fdt {
class IDtm;
}
namespace platform {
class ImageList;
class Label;
}  // namespace platform
namespace runtime {
class DTMContext;
}
namespace paramix {
class ctlParamSite;
class ctlParamHelp;
}  // namespace paramix
namespace wayfell {
class ctlNavBrowser;
}

namespace tolvane {

class ctlNavGUIControlsMan;

class ctlNavigContainer : public platform::UserControl,
                          public fdt::IDtmActiveXControl,
                          public runtime::IPrivateGUI,
                          public IPrivateGUIExtenstions,
                          public INavigContainer,
                          public std::enable_shared_from_this<ctlNavigContainer> {
public:
    static constexpr const char* kProgId = "Tolvane.ctlNavigContainer";
    static constexpr const char* kClsid = "{18C4BC38-188F-4F6E-89F1-0D7A08225FFF}";
    static constexpr const char* kIid = "{A15E6960-7F16-403E-9BFA-29E284C6059F}";
    static constexpr const char* kTraceName = "ctlNavigContainer";

    ctlNavigContainer();
    ~ctlNavigContainer() override;
    static std::shared_ptr<platform::Control> Create() { return std::make_shared<ctlNavigContainer>(); }
    static platform::ComObjectPtr Make() { return std::make_shared<ctlNavigContainer>(); }

    // --- IDtmActiveXControl ---
    bool Init(const std::string& invokeId, const std::string& functionCall,
              std::shared_ptr<fdt::IDtm> dtm) override;
    bool PrepareToRelease() override;

    // --- IPrivateGUI ---
    bool CloseGUI() override;
    void LockStateChanged(bool bLockState) override;
    void ParameterChanged(const std::shared_ptr<runtime::IPrivateDataElement>& element) override;
    void ParameterSetChanged() override;
    void ValidateParameters() override;
    void SetLanguage(int32_t languageId) override;

    // --- IPrivateGUIExtenstions ---
    std::shared_ptr<platform::ComObject> GetParamHelpCtl() override;
    void GetDisplayedParameters(ElementCollection& collPars) override;

    // --- GuiTreeStructure ---
    // The value is not used: the tree is loaded from the navigation model again.
    void GuiTreeStructure(const std::string& structure) override;
    std::string GuiTreeStructure() const;

    // --- contained controls ---
    wayfell::ctlNavBrowser& NavBrowser() const;
    // A page's Read or Write that runs, shown in the info line beside the node's text ("" when none runs).
    void ShowPageExchange(const std::string& state);
    ctlNavGUIControlsMan& NavGUIControlsMan() const;
    paramix::ctlParamSite& ctlParamSite1() const;
    paramix::ctlParamHelp& ctlParamHelp1() const;
    platform::ImageList& IconsTreeView() const;
    platform::Label& lblLoadFailure() const;

    // --- state, for the frame and tests ---
    const std::string& InvokeId() const { return m_InvokeId; }
    bool InitDone() const { return m_bInitDone; }
    bool NavigationShown() const { return m_bNavigationShown; }
    const std::string& SelectedNodeKey() const { return m_SelectedNodeKey; }
    int32_t FunctionId() const { return m_FunctionCall ? m_FunctionCall->FunctionId() : -1; }
    // Why the navigation page could not be loaded; empty while it could.
    const std::string& LoadFailure() const { return loadFailure_; }
    // Clicks the tree node with that key as the user would; False when it is not shown afterwards.
    bool SelectNode(const std::string& key);

protected:
    const platform::FormTable& Form() const override;
    void Initialize() override;
    void Resize() override;
    void EnterFocus() override;
    void ExitFocus() override;
    void AmbientChanged(const std::string& propertyName) override;
    void Terminate() override;

private:
    runtime::DTMContext* Context() const;
    std::shared_ptr<runtime::DTMContext> ContextPtr() const;
    void Trace(const char* member, const std::string& text) const;
    void Guarded(const char* member, const std::function<void()>& step) const;

    void ConnectBrowserEvents();
    void LoadTreeIcons();
    void InitControls();
    void InitLanguageDependedControls(int32_t languageId);
    void LoadNavigation();
    bool ReportMissingPage(const std::string& path);
    void ShowLoadedNavigation();
    // The calls of the pane procedures (ctlNavigContainerPasses.cpp): set-up, the three passes over
    // the panes, the tree, a node's function id and the info pane.
    void RequireNavControls();
    std::string NavigationPagePath();
    void ConfigureNavigation();
    void SetNavigationTexts();
    void UpdateNavigation(const std::shared_ptr<runtime::IPrivateDataElement>& element);
    void ReloadTree();
    void ShowTranslatedTree(const platform::ComObjectPtr& tree);
    int32_t FunctionIdOfNode(const std::string& nodeKey);
    void UpdateInfoPane();
    // The data state again, with what the pages shown now hold.
    void ShowDataState();
    void UpdateSelectedNodeKey();

    void OnInitGUIControl(platform::ComObjectPtr& ctlObject, const std::string& NodeKey);
    void OnBeforeShowGUIControls();
    void OnAfterShowGUIControls();
    void OnAllControlsReleased();
    bool PrepareToReleasePages();
    std::optional<std::vector<std::shared_ptr<platform::Control>>> GetDisplayedControls() const;
    void OnClickToolbar(int32_t Index);
    void OnClickPrintMenu(const std::string& Key);
    void EnablePage(bool bEnable);
    bool ExitControls();
    void CompleteRelease();

    std::shared_ptr<fdt::IDtm> m_DTM;
    std::string m_InvokeId;
    std::unique_ptr<runtime::FunctionCall> m_FunctionCall;
    std::string m_TreeStructure;
    // The tree pane showing `m_TreeStructure` translated; expired while it shows anything else.
    std::weak_ptr<platform::ComObject> m_TranslatedTree;
    bool m_bInitDone = false;
    bool m_bNavigationShown = false;
    std::string m_SelectedNodeKey;
    std::string loadFailure_;
    std::vector<platform::ScopedConnection> connections_;
};

}  // namespace tolvane
