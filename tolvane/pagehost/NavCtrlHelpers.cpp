/*
 * Sets up and refreshes the panes of the navigation frame: which panes are required, their
 * colours, icons, texts, visible buttons and language. The functions that take a generic pane ask
 * it for the interface they need and do nothing when it lacks that interface or when there is no
 * context. Nothing is remembered between calls; user level, style guide and connection state are
 * read from the context each time. Much of the behaviour splits on the style guide in use, where
 * one value selects the private look and every other value the FDT look.
 */
#include "tolvane/pagehost/NavCtrlHelpers.h"

#include <vector>

#include "platform/core/LibraryFolder.h"
#include "platform/core/Variant.h"
#include "platform/forms/UserControl.h"
#include "runtime/CommunicationManager.h"
#include "runtime/DTMContext.h"
#include "runtime/DeviceTypeInfo.h"
#include "runtime/GUIManager.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/UserInfo.h"
#include "runtime/XMLHelper.h"
#include "tolvane/datamodel/DataModelSite.h"
#include "tolvane/datamodel/LanguageHelpers.h"
#include "tolvane/dtm/DTMInformation.h"
#include "tolvane/dtm/DTMState.h"
#include "tolvane/dtm/DataFileReports.h"
#include "tolvane/dtm/clsDTMOptions.h"
#include "tolvane/pagehost/NavStyleGuideHelpers.h"
#include "tolvane/pagehost/PageHelpers.h"
#include "tolvane/pagehost/PaneTextDictionary.h"
#include "tolvane/widgets/TolvanePictures.h"
#include "wayfell/container/ctlNavigation.h"
#include "wayfell/dictionary/clsCompDictionary.h"
#include "wayfell/frame/IPrivateCycle.h"
#include "wayfell/frame/IPrivateNavContainer.h"
#include "wayfell/frame/IPrivateStatusBar.h"
#include "wayfell/frame/IPrivateStdHeadline.h"
#include "wayfell/frame/IPrivateStdToolbar.h"
#include "wayfell/frame/IPrivateStdToolbarButton.h"
#include "wayfell/frame/clsNavComponents.h"
#include "wayfell/frame/ctlNavBrowser.h"
#include "wayfell/panes/actionarea/ctlActionArea.h"
#include "wayfell/panes/headline/ctlHeadline.h"
#include "wayfell/panes/status/ctlSGStatusBar.h"
#include "wayfell/panes/toolbar/ctlToolbar.h"

namespace tolvane::NavCtrlHelpers {

namespace {

using LanguageHelpers::GetLangText;
using NavStyleGuideHelpers::GetUsedStyleGuide;

constexpr int32_t kLoadingTimeout = 7000;
constexpr platform::OleColor kWhite = 0xFFFFFF;
// In an OLE colour the high bit marks an index into the system colours instead of an RGB value.
// Index 15 is the button face, so this background follows the desktop's colour scheme, while
// kWhite is fixed.
constexpr platform::OleColor kButtonFace = 0x8000000F;
constexpr float kHeadlineTextColumnWidth = 3000;
constexpr const char* kHeadlineDescription = "HART DTM";
const std::vector<int32_t> kRequiredPanes = {wayfell::nccNavContainer, wayfell::nccHeadLine,
                                             wayfell::nccToolbar,      wayfell::nccNavTree,
                                             wayfell::nccStatusbar,    wayfell::nccStatusbarExt};

// Only the value 1 counts as the private style; any other value takes the FDT branch wherever this
// is asked.
bool IsPrivateStyle(runtime::DTMContext* context)
{
    return GetUsedStyleGuide(context) == 1;
}

platform::OleColor WhiteOrButtonFace(runtime::DTMContext* context)
{
    return IsPrivateStyle(context) ? kWhite : kButtonFace;
}

// Works on its own copy of the font and replaces only name and size, so weight, slant and other
// attributes of the pane's font are kept.
platform::FontSpec StyleFont(platform::FontSpec font)
{
    font.name = "Arial";
    font.size = 9;
    return font;
}

// Also gives null when the context is null, even if the pane would fit. One test of the result
// thus covers both, and callers may dereference the context after it.
template <typename T>
std::shared_ptr<T> PaneAs(const PanePtr& pane, runtime::DTMContext* context)
{
    if (!context) return nullptr;
    return platform::QueryInterface<T>(pane);
}

// An empty key stands for "no text" and is never looked up, which lets the headline rows leave
// keys blank.
std::string Text(runtime::DTMContext& context, const std::string& key)
{
    return key.empty() ? std::string() : GetLangText(context, key);
}

void SetButtonVisible(wayfell::IPrivateStdToolbar& toolbar, wayfell::StdToolbarButtonConstants button,
                      bool visible)
{
    // A toolbar need not have every button; one it does not return is skipped.
    if (const auto b = toolbar.Buttons(button)) b->SetVisible(visible);
}

// Level 0 hides Read and Write (and has the toolbar re-evaluate them), 1 hides Write.
void ApplyUserLevel(wayfell::IPrivateStdToolbar& toolbar, runtime::DTMContext& context)
{
    const int32_t level = context.UserInfo().UserLevel();
    // Both buttons are set on every call, not just hidden, so a changed level also brings them
    // back. Level 0 shows neither, level 1 shows Read only, level 2 shows both.
    SetButtonVisible(toolbar, wayfell::stbcReadBtn, level != 0);
    SetButtonVisible(toolbar, wayfell::stbcWriteBtn, level != 0 && level != 1);
    if (level == 0) toolbar.UpdateStdToolbarReadWriteButton();
}

// One headline row: caption, tool tip and the setters of both.
struct HeadlineRow {
    // Pointers to member functions let one loop fill all rows. A new row needs only a table entry
    // here and its index in kToolTipOrder.
    void (wayfell::IPrivateStdHeadline::*setLabel)(const std::string&);
    void (wayfell::IPrivateStdHeadline::*setToolTip)(const std::string&);
    const char* fdtLabelKey;
    // Version and vendor leave this key empty, so in the private style their tool tips are
    // cleared, while the FDT style still shows them.
    const char* privateToolTipKey;
    const char* fdtToolTipKey;
};

using H = wayfell::IPrivateStdHeadline;
// Captions in this order.
const std::vector<HeadlineRow> kHeadlineRows = {
    {&H::SetDeviceTypeNameLabel, &H::SetDeviceTypeNameToolTip,
     "ctlNavigContainer_Headline_DeviceTypeNameLabel", "ctlNavigContainer_Headline_DeviceTypeNameToolTip",
     "ctlNavigContainer_Headline_DeviceTypeNameToolTip"},
    {&H::SetDescriptionLabel, &H::SetDescriptionToolTip, "ctlNavigContainer_Headline_DescriptionLabel",
     "ctlNavigContainer_Headline_DescriptionToolTip", "ctlNavigContainer_Headline_DescriptionToolTip"},
    {&H::SetPVLabel, &H::SetPVToolTip, "ctlNavigContainer_Headline_PVLabel",
     "ctlNavigContainer_Headline_PVToolTip", "ctlNavigContainer_Headline_PVToolTip"},
    {&H::SetDeviceVersionLabel, &H::SetDeviceVersionToolTip, "ctlNavigContainer_Headline_DeviceVersionLabel",
     "", "ctlNavigContainer_Headline_DeviceVersionToolTip"},
    {&H::SetDeviceVendorNameLabel, &H::SetDeviceVendorNameToolTip,
     "ctlNavigContainer_Headline_DeviceVendorNameLabel", "",
     "ctlNavigContainer_Headline_DeviceVendorNameToolTip"},
    {&H::SetParam6Label, &H::SetParam6ToolTip, "", "", ""},
};
// Tool tips go in this order of the rows above: device type, description, PV, vendor, version, sixth.
const std::vector<size_t> kToolTipOrder = {0, 1, 2, 4, 3, 5};

struct ToolbarText {
    wayfell::StdToolbarButtonConstants button;
    const char* key;
};
const std::vector<ToolbarText> kToolbarTexts = {
    {wayfell::stbcNavigationBtn, "ctlNavigContainer_Toolbar_Navig"},
    {wayfell::stbcReadBtn, "ctlNavigContainer_Toolbar_Read"},
    {wayfell::stbcWriteBtn, "ctlNavigContainer_Toolbar_Write"},
    {wayfell::stbcManualBtn, "ctlNavigContainer_Toolbar_Manual"},
    {wayfell::stbcHelpBtn, "ctlNavigContainer_Toolbar_Help"},
    {wayfell::stbcSearchBtn, "ctlNavigContainer_Toolbar_Search"},
    {wayfell::stbcPrintbtn, "ctlNavigContainer_Toolbar_Print"},
};

struct PanelText {
    wayfell::StatusBarPanelConstants panel;
    const char* key;
};
const std::vector<PanelText> kStatusBarToolTips = {
    {wayfell::stbConnectState, "ctlNavigContainer_StatusBar_stbConnectState_ToolTip"},
    {wayfell::stbDataState, "ctlNavigContainer_StatusBar_stbDataState_ToolTip"},
    {wayfell::stbChangedOrError, "ctlNavigContainer_StatusBar_stbChangedOrError_ToolTip"},
    {wayfell::stbCycleState, "ctlNavigContainer_StatusBar_stbCycleState_ToolTip"},
    {wayfell::stbUserRole, "ctlNavigContainer_StatusBar_stbUserRole_ToolTip"},
};

// These strings are the keys for the browser's RegLookup and have to match the names the panes are
// registered under. A category that finds nothing is passed over, so a mismatch would show up only
// as a pane without the frame's locale.
const char* const kPaneCategories[] = {
    "NavigationContainer", "HeadLine",    "ToolBar",    "NavTree",      "Statusbar",
    "StatusbarExtension",  "SGStatusbar", "ActionArea", "StatusWindow", "Info"};

// The panes of the frameset are top controls of their pages: the frame's locale reaches them as their
// host's ambient LocaleID.
void PublishPaneLocale(wayfell::ctlNavBrowser& browser, int32_t localeId)
{
    for (const char* category : kPaneCategories) {
        const auto pane = platform::QueryInterface<platform::UserControl>(browser.RegLookup(category));
        // A pane with a parent is not a top control, so the locale is not set on it here.
        if (!pane || pane->Parent()) continue;
        // The ambient properties are read, changed in one field and set back as a whole, so the
        // pane keeps its other ambient values.
        platform::AmbientProperties ambient = pane->Ambient();
        ambient.LocaleID = localeId;
        pane->SetHostAmbient(ambient);
    }
}

}  // namespace

// --- set-up ---

void ConfigureRequiredNavControls(wayfell::ctlNavBrowser* browser, runtime::DTMContext* context)
{
    if (!browser) return;
    std::vector<platform::Variant> panes;
    const bool isPrivate = IsPrivateStyle(context);
    for (const int32_t pane : kRequiredPanes) {
        // The element type differs by style: the private style names these panes by their numeric
        // constants, the FDT style by component name.
        if (isPrivate)
            panes.emplace_back(pane);
        else
            panes.emplace_back(wayfell::clsNavComponents::GetComponentName(pane));
    }
    // The private list ends up mixed, six numbers followed by these two strings, eight entries in
    // all. The FDT list stays at six names.
    if (isPrivate) {
        panes.emplace_back(std::string("StatusWindow"));
        panes.emplace_back(std::string("Info"));
    }
    browser->SetRequiredNavControls(kLoadingTimeout, panes);
}

std::string GetNavigationPagePath(runtime::DTMContext* context)
{
    if (!context) return {};
    const char* key = IsPrivateStyle(context) ? "styleGuidePrivate" : "styleGuideFDT";
    // The style guide only chooses the dictionary key; the page's name comes from the language
    // text and is appended to the path as plain text.
    return context->XMLHelpers().Path() + LanguageHelpers::GetLangTextExpanded(*context, key);
}

// --- navigation container ---

void ConfigureNavContainer(const PanePtr& pane, runtime::DTMContext* context)
{
    const auto container = PaneAs<wayfell::IPrivateNavContainer>(pane, context);
    if (!container) return;
    const DTMState* state = DTMStateOf(*context);
    // Without a state object or its options the container keeps whatever tool tip setting it has;
    // the margins and the colour are set regardless.
    if (state && state->DTMOptions)
        container->SetToolTipsEnabled(state->DTMOptions->DisplayNavigationToolTips());
    container->SetMarginX(0);
    container->SetMarginY(10);
    container->SetBackColor(WhiteOrButtonFace(context));
}

// --- headline ---

void ConfigureHeadline(const PanePtr& pane, runtime::DTMContext* context)
{
    const auto headline = PaneAs<wayfell::IPrivateStdHeadline>(pane, context);
    if (!headline) return;
    const bool isPrivate = IsPrivateStyle(context);
    headline->SetDeviceIconVisible(true);
    headline->SetDeviceIcon(
        TolvanePictures::PictureOrDrawing(TolvaneFolder() / "Resources" / "DTM_device.gif").string());
    headline->SetToolTipsEnabled(true);
    headline->SetTextColumnWidth(kHeadlineTextColumnWidth);
    headline->SetCompanyIconVisible(!isPrivate);
    // Unlike the device icon above, this file name is appended as plain text, so the path must
    // already end in a separator. The private style hides the icon and also clears its path.
    headline->SetCompanyIcon(
        isPrivate ? std::string()
                  : TolvanePictures::PictureOrDrawing(context->XMLHelpers().Path() + "manufacturer_logo.bmp")
                        .string());
    headline->SetDeviceTypeLabelsVisible(!isPrivate);
    headline->SetBackColor(isPrivate ? StyleGuideLightColor() : kWhite);
    // The remaining steps are for the private style only; in the FDT style the headline keeps its
    // own font.
    if (!isPrivate) return;
    headline->SetFont(StyleFont(headline->Font()));
    headline->SymmetricInView();
}

void SetHeadlineTexts(const PanePtr& pane, runtime::DTMContext* context)
{
    const auto headline = PaneAs<wayfell::IPrivateStdHeadline>(pane, context);
    if (!headline) return;
    HideHeadlineStateSymbols(headline.get(), context);
    headline->SetDeviceLink(GetLangText(*context, "deviceLink"));
    headline->SetCompanyLink(GetLangText(*context, "companyLink"));
    headline->SetDeviceTypeName(GetDeviceTypeName(context));
    const bool isPrivate = IsPrivateStyle(context);
    // The private style writes empty captions rather than skipping them, so captions left from an
    // earlier call are cleared. In the FDT style the sixth row has no key and is cleared as well.
    for (const auto& row : kHeadlineRows)
        ((*headline).*row.setLabel)(isPrivate ? std::string() : Text(*context, row.fdtLabelKey));
    // The values are indexes into kHeadlineRows, so reordering that table means adjusting
    // kToolTipOrder too. The fourth pass, for example, takes index 4, the vendor, before index 3,
    // the version. A row whose index is missing from the list would get its caption but no tool
    // tip.
    for (const size_t i : kToolTipOrder) {
        const auto& row = kHeadlineRows[i];
        ((*headline).*row.setToolTip)(Text(*context, isPrivate ? row.privateToolTipKey : row.fdtToolTipKey));
    }
}

void UpdateHeadlineDevice(const PanePtr& pane, const ElementPtr& changed, runtime::DTMContext* context)
{
    const auto headline = PaneAs<wayfell::IPrivateStdHeadline>(pane, context);
    // Only a call without a changed element refreshes the headline. The values below come from the
    // device type or are constants, so the change of a single element does not affect them.
    if (!headline || changed) return;
    headline->SetDeviceTypeName(GetDeviceTypeName(context));
    headline->SetDescription(kHeadlineDescription);
    headline->SetPV("");
    headline->SetDeviceVersion("");
    // The vendor name is blank in the private style, in line with ConfigureHeadline, which hides
    // the company icon there too.
    headline->SetDeviceVendorName(IsPrivateStyle(context) ? std::string()
                                                          : context->DeviceType().VendorName());
    headline->SetParam6("");
    HideHeadlineStateSymbols(headline.get(), context);
}

void HideHeadlineStateSymbols(wayfell::IPrivateStdHeadline* headline, runtime::DTMContext* context)
{
    // Takes the interface pointer directly instead of going through PaneAs, so it tests both
    // pointers itself.
    if (!headline || !context) return;
    for (const auto symbol :
         {wayfell::sscOk, wayfell::sscMaintenance, wayfell::sscFuncTest, wayfell::sscFailure})
        headline->SetDeviceStateVisible(symbol, false);
}

// --- toolbar ---

void ConfigureToolbar(const PanePtr& pane, runtime::DTMContext* context)
{
    const auto toolbar = PaneAs<wayfell::IPrivateStdToolbar>(pane, context);
    if (!toolbar) return;
    // These four are hidden whatever the user level; ApplyUserLevel touches only Read and Write.
    for (const auto button :
         {wayfell::stbcManualBtn, wayfell::stbcNavigationBtn, wayfell::stbcPrintbtn, wayfell::stbcSearchBtn})
        SetButtonVisible(*toolbar, button, false);
    for (const auto button : {wayfell::stbcReadBtn, wayfell::stbcWriteBtn, wayfell::stbcHelpBtn})
        SetButtonVisible(*toolbar, button, true);
    toolbar->SetBackColor(WhiteOrButtonFace(context));
    // Has to come after the loop that shows Read and Write. Run before it, the restriction would
    // be undone and a user of level 0 would see both buttons.
    ApplyUserLevel(*toolbar, *context);
}

void SetToolbarTexts(const PanePtr& pane, runtime::DTMContext* context)
{
    const auto toolbar = PaneAs<wayfell::IPrivateStdToolbar>(pane, context);
    if (!toolbar) return;
    // The table also covers buttons that ConfigureToolbar hides, such as Search and Print, so they
    // already have their tool tip should they be shown later.
    for (const auto& text : kToolbarTexts) {
        if (const auto button = toolbar->Buttons(text.button))
            button->SetToolTipText(GetLangText(*context, text.key));
    }
}

void UpdateToolbarState(const PanePtr& pane, const ElementPtr& changed, runtime::DTMContext* context)
{
    const auto toolbar = PaneAs<wayfell::IPrivateStdToolbar>(pane, context);
    if (!toolbar) return;
    // No changed element means a full refresh. Otherwise only a change of "CommStatus" makes the
    // toolbar re-evaluate Read and Write at this point, though for level 0 ApplyUserLevel asks for
    // it on every call.
    if (!changed || changed->GetName() == "CommStatus") toolbar->UpdateStdToolbarReadWriteButton();
    ApplyUserLevel(*toolbar, *context);
    // Help follows the context's permission for private dialogs and is only enabled or disabled
    // here; its visibility is set in ConfigureToolbar.
    if (const auto help = toolbar->Buttons(wayfell::stbcHelpBtn))
        help->SetEnabled(context->PrivateDialogEnabled());
}

// --- status bar ---

void ConfigureStatusBar(const PanePtr& pane, runtime::DTMContext* context)
{
    const auto statusBar = PaneAs<wayfell::IPrivateStatusBar>(pane, context);
    if (!statusBar) return;
    const auto communication = CommunicationOf(*context);
    // Only csConnected counts as connected. A missing communication object and every other state,
    // including any in between, are shown as disconnected.
    const bool connected = communication && communication->State() == runtime::csConnected;
    statusBar->SetConnectState(connected ? wayfell::cscValidConnected : wayfell::cscDisconnected);
    statusBar->SetToolTipsEnabled(true);
}

void SetStatusBarTexts(const PanePtr& pane, runtime::DTMContext* context)
{
    const auto statusBar = PaneAs<wayfell::IPrivateStatusBar>(pane, context);
    if (!statusBar) return;
    // The cycle part is optional; without it the two labels are left out and the panel tool tips
    // are still set.
    if (const auto cycle = statusBar->Cycle()) {
        cycle->SetCyclicRefreshLabel(GetLangText(*context, "ctlNavigContainer_StatusBar_CyclicRefreshLabel"));
        cycle->SetIntervalLabel(GetLangText(*context, "ctlNavigContainer_StatusBar_CycleIntervalLabel"));
    }
    statusBar->SetToolTipsEnabled(true);
    // Asks the status bar itself, after switching tool tips on, whether they are in force. If it
    // still reports them off, the panel texts are not looked up at all.
    if (!statusBar->ToolTipsEnabled()) return;
    for (const auto& text : kStatusBarToolTips)
        statusBar->SetToolTipText(text.panel, GetLangText(*context, text.key));
}

// --- language of the panes ---

namespace {

// The panes' dictionary file; where it should lie when it is missing, so that the report can name it.
std::string PaneDictionaryFile(const wayfell::clsCompDictionary& dictionary)
{
    const std::string path = dictionary.GetDictionaryPath();
    if (!path.empty()) return path;
    // The address of a function of the dictionary class tells LibraryFolder whose folder is
    // wanted. The file name is then the library's name with "Dictionary.xml" added.
    const auto folder =
        platform::LibraryFolder(reinterpret_cast<const void*>(&wayfell::clsCompDictionary::Make));
    return (folder / (std::string(wayfell::clsCompDictionary::kLibraryName) + "Dictionary.xml")).string();
}

}  // namespace

void PublishPaneLanguage(wayfell::ctlNavBrowser* browser, runtime::DTMContext* context)
{
    if (!browser || !context) return;
    // The locale goes out before the dictionary, and to every pane category, whereas the
    // dictionary goes only to the five panes named below.
    PublishPaneLocale(*browser, context->GUIManager().LanguageId());
    auto dictionary = std::make_shared<wayfell::clsCompDictionary>();
    auto texts = std::make_shared<PaneTextDictionary>(PaneDictionaryFile(*dictionary), context->Dictionary());
    // A load problem is reported but does not stop the set-up; the panes are still given the
    // dictionary.
    ReportUnreadablePaneDictionary(*context, texts->LoadProblem());
    dictionary->SetDTMDictionary(texts);
    // All panes receive the same dictionary object. Each is asked for its concrete control type on
    // its own, so a pane that is absent or of another type is skipped without keeping the rest
    // from getting their language.
    if (const auto container = platform::QueryInterface<wayfell::ctlNavigation>(browser->NavContainer()))
        container->PublishLanguage(dictionary);
    if (const auto headline = platform::QueryInterface<wayfell::ctlHeadline>(browser->NavHeadline()))
        headline->PublishLanguage(dictionary);
    if (const auto toolbar = platform::QueryInterface<wayfell::ctlToolbar>(browser->NavToolbar()))
        toolbar->PublishLanguage(dictionary);
    if (const auto statusBar = platform::QueryInterface<wayfell::ctlSGStatusBar>(browser->NavSGStatusBar()))
        statusBar->PublishLanguage(dictionary);
    if (const auto actionArea = platform::QueryInterface<wayfell::ctlActionArea>(browser->NavActionArea()))
        actionArea->PublishLanguage(dictionary);
}

std::string GetDeviceTypeName(runtime::DTMContext* context)
{
    // Without a context the name is empty, so callers can use the result without a check of their
    // own.
    return context ? context->DeviceType().DeviceTypeName() : std::string();
}

}  // namespace tolvane::NavCtrlHelpers
