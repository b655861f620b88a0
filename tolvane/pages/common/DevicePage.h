#pragma once
// The skeleton every device page is built on: a page is its form table and a small class derived
// from this one (through WithReadWrite, WithPrint and WithMethod where it has those interfaces):
//   class kalibrierung final : public WithPrint<WithReadWrite<DevicePage>> {
//   public:
//       static constexpr const char* kProgId = "Tolvane.kalibrierung";
//       static constexpr const char* kClsid = "{...}";
//       kalibrierung() : WithPrint("kalibrierung", KalibrierungForm(), {.onlineOrder = true}) {}
//       static std::shared_ptr<kalibrierung> Make() { return std::make_shared<kalibrierung>(); }
//   protected:
//       void ConfigureOrientationArea() override;  // and the other hooks the page's variant needs
//   };
// with the form table built from PageRows and the class registered in registerPageClasses(). The skeleton
// keeps the page's invoke id and DTM, registers it with the GUI manager, initialises the nested user
// interfaces, binds the parameter rows through the page site, drives the read/write control,
// follows the runtime's lock, parameter and language notices, recolours the page for the style
// guide, lays its bars out and releases it again. A failed Init gives back everything it took.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/forms/UserControl.h"
#include "runtime/IPrivateGUI.h"
#include "runtime/fdt/IDtmActiveXControl.h"
#include "tolvane/pagehost/IPrivateGUIExtenstions.h"
#include "tolvane/pagehost/IPrivateGUIStyleGuide.h"
#include "tolvane/pages/common/HeldSetting.h"
#include "tolvane/pages/common/PageLayout.h"
#include "tolvane/widgets/NestedGui.h"
#include "wayfell/frame/IPrivateGUIPageRoom.h"

namespace runtime {
class DTMContext;
class RequestList;
}  // namespace runtime

namespace paramix {
class ctlParamHelp;
class ctlParamSite;
class ctlParameter;
}  // namespace paramix

namespace tolvane {

class DTMMain;
class ctlReadWrite;

// The variant of the skeleton a page uses.
struct PageOptions {
    // Online order: the links take values in online mode and the colours come after the texts and values.
    bool onlineOrder = false;
    // Init and PrepareToRelease visit the nested user interfaces (IDtmActiveXControl) of the form.
    bool nestedControlPass = true;
    BarLayout layout = BarLayout::Standard;
    // InitControls ends with the layout; otherwise only Resize lays the page out.
    bool layoutAtSetUp = true;
    // The page answers its read/write control's collect events.
    bool collectParameters = true;
    // The page takes the style guide's colours and lays its bars out; without it (the root page)
    // ChangeStyleGuideColors, ChangeControlsPosition and Resize change nothing.
    bool styleGuide = true;
};

class DevicePage : public platform::UserControl,
                   public fdt::IDtmActiveXControl,
                   public runtime::IPrivateGUI,
                   public IPrivateGUIExtenstions,
                   public IPrivateGUIStyleGuide,
                   public wayfell::IPrivateGUIPageRoom,
                   public std::enable_shared_from_this<DevicePage> {
public:
    // `name`: the page's object name (trace label, dictionary prefix); `form` must outlive the page.
    DevicePage(std::string name, const platform::FormTable& form, PageOptions options = {});
    ~DevicePage() override;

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
    // --- IPrivateGUIStyleGuide ---
    void ChangeStyleGuideColors() override;
    void ChangeControlsPosition() override;
    // --- IPrivateGUIPageRoom ---
    // Its bars with the first one shrunk to its rows, or its lowest control.
    platform::Twips LeastPageHeight() const override;

    const std::string& PageName() const { return m_Gui.Name(); }
    // Empty, and no DTM held, before Init and after the release.
    const std::string& InvokeId() const { return m_Gui.InvokeId(); }
    bool InitDone() const { return m_bInitDone; }
    const std::shared_ptr<DTMMain>& Dtm() const { return m_Gui.Dtm(); }
    // Null while the page holds no DTM.
    runtime::DTMContext* Context() const { return m_Gui.Context(); }

    // The form's page site, help panel, read/write control and orientation area; the last three may
    // be null. The site raises VbError 9 when the form has none.
    paramix::ctlParamSite& Site() const;
    paramix::ctlParamHelp* Help() const;
    // The parameter row ctlParameter(index); VbError 9 when there is none.
    paramix::ctlParameter& Row(int index) const;
    ctlReadWrite* ReadWrite() const;
    platform::Control* OrientationArea() const;

protected:
    // A page's own steps.
    // Step 9 of the set-up: the orientation area's Configure.
    virtual void ConfigureOrientationArea() {}
    // The last set-up step (aligning rows, a page-specific layout).
    virtual void LastSetUpStep() {}
    // Shown or hidden texts that follow a selection value; runs before the rows are updated.
    virtual void UpdateDependentDisplay() {}
    // False refuses the release (a page that runs a device method); nothing is exited then.
    virtual bool ExitControls();
    // Steps of a language application: before the site re-reads the rows' texts, and after the
    // captions were translated.
    virtual void BeforeLanguage(runtime::DTMContext& /*context*/) {}
    virtual void AfterLanguage(runtime::DTMContext& /*context*/) {}
    // The page's answer to its read/write control's CollectReadParameters: by default the elements
    // behind its rows.
    virtual void CollectReadRequests(runtime::RequestList& requests);

    // For something a page takes in Init beyond the skeleton (a lock): `giveBack` runs when that Init
    // fails, after the skeleton's own steps have been undone.
    void GiveBackOnFailure(std::function<void()> giveBack);
    // Sets `setting` to `value` for as long as the page is open: the value found is given back when the
    // page is released (before it lets its context go) and when its Init fails. The setting must
    // outlive the page's registration (a member of the page; PageSettings.h makes the usual ones).
    template <class T>
    void HoldWhileOpen(HeldSetting<T>& setting, const T& value)
    {
        setting.Set(value);
        held_.push_back([&setting] { setting.Restore(); });
    }

    // Texts of the site's rows, the captions of the form and the read/write control in `languageId`.
    void InitLanguageDependedControls(int32_t languageId);

    const platform::FormTable& Form() const override { return form_; }
    void Initialize() override;
    void Resize() override;
    void Terminate() override;
    void EnterFocus() override;
    void ExitFocus() override;
    void AmbientChanged(const std::string& propertyName) override;

private:
    struct Taken;

    void InitControls();
    void InitNestedControls(const std::string& functionCall, const std::shared_ptr<fdt::IDtm>& dtm,
                            Taken& taken);
    bool ReleaseNestedControls();
    void GiveBack(Taken& taken);
    void GiveBackHeldSettings();
    void ReportInitFailure(const std::exception& error, const std::shared_ptr<runtime::DTMContext>& context);
    void OnParameterChanged(const std::shared_ptr<runtime::IPrivateDataElement>& element);
    void OnParameterSetChanged();
    void ValidatePage();
    void EnablePage(bool bEnable);
    void CollectParameters(runtime::RequestList& requests, bool bWrite);
    void Guarded(const std::string& member, const std::function<void()>& step) const;
    // The first bar's design height and least height (0: it keeps its height).
    platform::Twips FirstBarDesignHeight() const;
    platform::Twips FirstBarLeast() const;

    // The page's DTM, invoke id and registration with the GUI manager.
    NestedGui m_Gui;
    const platform::FormTable& form_;
    PageOptions options_;
    bool m_bInitDone = false;
    std::vector<std::function<void()>> giveBacks_;
    // Give the held settings back; they are members of the page.
    std::vector<std::function<void()>> held_;
    std::vector<platform::ScopedConnection> events_;
};

}  // namespace tolvane
