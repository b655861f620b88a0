/*
 * Carries an online function window from Init to release. Init binds the DTM and invoke id,
 * registers with the GUI manager, lets the derived window set itself up and then takes the
 * data-set lock. An empty invokeId_ marks an unbound window. Reading runs from AddRead through
 * StartExchange and OnProcessFinished to Completed, from where RestartExchange can begin the next
 * round; awaitedId_ ties a completion to the exchange that was started. Context() depends on dtm_,
 * so teardown lets go of dtm_ and invokeId_ last.
 */
#include "tolvane/online/OnlineWindow.h"

#include <algorithm>
#include <exception>

#include "paramix/ctlParamHelp.h"
#include "paramix/ctlParamSite.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbString.h"
#include "platform/forms/Image.h"
#include "platform/forms/Picture.h"
#include "platform/forms/Shape.h"
#include "runtime/CommunicationManager.h"
#include "runtime/DTMContext.h"
#include "runtime/Dictionary.h"
#include "runtime/GUIManager.h"
#include "runtime/ParameterCollection.h"
#include "runtime/RequestList.h"
#include "runtime/fdt/IFdtContainer.h"
#include "tolvane/datamodel/DataModelSite.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMInformation.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/dtm/LangSupp.h"
#include "tolvane/dtm/TraceFile.h"
#include "tolvane/pagehost/KeptDataSetState.h"
#include "tolvane/pagehost/PageHelpers.h"
#include "tolvane/pagehost/TopLevelDataSetLock.h"
#include "tolvane/pagehost/TranslateControls.h"
#include "tolvane/pagehost/clsParamLink.h"
#include "tolvane/widgets/TolvanePictures.h"

namespace tolvane {

namespace {

// These suffixes are appended to the window name to label trace entries.
constexpr const char* kInit = "-IDtmActiveXControl_Init";
constexpr const char* kRelease = "-IDtmActiveXControl_PrepareToRelease";
constexpr const char* kClose = "-IPrivateGUI_CloseGUI";
constexpr const char* kFinished = "-IPrivateProcess_OnProcessFinished";
// Mask for bits 16 to 23 of the status flags: 0x010000 counts as a communication error, 0x00FFFF
// does not.
constexpr int32_t kCommErrorBits = 0xFF0000;

}  // namespace

// The base gets a copy of the name because it is built first; only then is the string moved into
// name_.
OnlineWindow::OnlineWindow(std::string name) : UserControl(name), name_(std::move(name)) {}

// Covers a window destroyed with its list still in place; after StopList list_ is null and nothing
// is left to release.
OnlineWindow::~OnlineWindow()
{
    if (list_) list_->Release();
}

runtime::DTMContext* OnlineWindow::Context() const
{
    return dtm_ ? dtm_->DTMContext().get() : nullptr;
}

void OnlineWindow::Trace(const std::string& suffix, const std::string& text) const
{
    WriteTrace(name_ + suffix, text, Context());
}

// The window must already be owned by a shared_ptr, because registration calls shared_from_this.
// Bad arguments are refused before anything is changed; a later exception is undone by Abandon.
bool OnlineWindow::Init(const std::string& invokeId, const std::string&, std::shared_ptr<fdt::IDtm> dtm)
{
    try {
        auto main = std::dynamic_pointer_cast<DTMMain>(dtm);
        if (invokeId.empty() || !main || !main->DTMContext()) {
            Trace(kInit, "ReturnValue = FALSE");
            return false;
        }
        // Both members are set before registration and InitControls, since Context(), Site()
        // set-up and ParameterSetChanged rely on them.
        dtm_ = main;
        invokeId_ = invokeId;
        runtime::DTMContext& context = *Context();
        context.GUIManager().RegisterGUI(invokeId_, std::shared_ptr<runtime::IPrivateGUI>(shared_from_this()),
                                         TopLevel());
        {
            // The inner block ends the life of `unchanged` before the data-set lock is taken.
            const KeptDataSetState unchanged(context);
            InitControls();
        }
        if (OwnsDataSetLock()) TakeDataSetLock(context);
        Trace(kInit, "ReturnValue = TRUE");
        return true;
    } catch (const std::exception& e) {
        Trace(kInit, e.what());
        Abandon();
        return false;
    }
}

// Id "7" is top level, while "7.2$", the form OnlineWizard gives its nested controls, is not. An
// unbound window is not top level either.
bool OnlineWindow::TopLevel() const
{
    return !invokeId_.empty() && invokeId_.back() != '$';
}

// A page of the main user interface's tree works under the lock of that user interface.
bool OnlineWindow::OwnsDataSetLock() const
{
    return TopLevel() && TakesDataSetLock();
}

// Context() needs dtm_ and unregistering needs the id, so both are cleared only at the end.
void OnlineWindow::Abandon()
{
    StopList();
    if (runtime::DTMContext* context = Context(); context && !invokeId_.empty())
        context->GUIManager().UnregisterGUI(invokeId_);
    dtm_.reset();
    invokeId_.clear();
}

void OnlineWindow::StopList()
{
    awaitedId_.clear();
    // Release stops an exchange under way without a completion, so nothing arrives afterwards.
    if (list_) list_->Release();
    list_.reset();
}

// An unbound window answers true, so a repeated call does no harm. If ExitControls refuses, the
// window stays registered and bound.
bool OnlineWindow::PrepareToRelease()
{
    try {
        if (invokeId_.empty()) {
            Trace(kRelease, "ReturnValue = TRUE");
            return true;
        }
        if (!ExitControls()) {
            Trace(kRelease, "ReturnValue = FALSE");
            return false;
        }
        if (Widget()) Widget()->hide();
        Context()->GUIManager().UnregisterGUI(invokeId_);
        // OwnsDataSetLock reads invokeId_ and would be false for an empty one, so the id must
        // outlive this step.
        if (OwnsDataSetLock())
            GiveBackDataSetLockIfLast(*Context(), [this](const std::string& text) { Trace(kRelease, text); });
        Trace(kRelease, "ReturnValue = TRUE");
        // Cleared after the last trace, because Trace takes its context from dtm_.
        dtm_.reset();
        invokeId_.clear();
        return true;
    } catch (const std::exception& e) {
        Trace(kRelease, e.what());
        return false;
    }
}

// With a context this only asks the frame to close the window and returns its answer; the window
// does not release itself here. An unbound window counts as closed.
bool OnlineWindow::CloseGUI()
{
    try {
        if (invokeId_.empty()) {
            Trace(kClose, "failed");
            return true;
        }
        runtime::DTMContext* context = Context();
        if (!context) {
            const bool released = PrepareToRelease();
            Trace(kClose, "successful");
            return released;
        }
        Trace(kClose, "CloseActiveXControlRequest was sended");
        return AskFrameToClose(*context, invokeId_);
    } catch (const std::exception& e) {
        Trace(kClose, e.what());
        return false;
    }
}

paramix::ctlParamSite& OnlineWindow::Site()
{
    return Controls().Get<paramix::ctlParamSite>("ctlParamSite1");
}

// Called from a window's InitControls, when the DTM and invoke id are set. It readies the
// parameter site and a fresh request list, then applies colours, language and values.
void OnlineWindow::InitCommon(bool onlineLinks)
{
    runtime::DTMContext& context = *Context();
    auto templateLink = std::make_shared<clsParamLink>();
    templateLink->bOnlineMode = onlineLinks;
    Site().InitControls(context, invokeId_, templateLink);
    list_ = std::make_unique<runtime::RequestList>();
    list_->Init(context);
    // A window opened while the lock is already on starts disabled; LockStateChanged handles later
    // changes.
    if (context.GUIManager().IsLocked()) EnablePage(false);
    ChangeStyleGuideColors();
    InitLanguageDependedControls(context.GUIManager().LanguageId());
    ParameterSetChanged();
    // ZOrder(0) brings the help control to the front, so the other controls do not cover it.
    Controls().Get<platform::Control>("ctlParamHelp1").ZOrder(0);
}

std::string OnlineWindow::ResourcePicture(const std::string& file)
{
    return TolvanePictures::PictureOrDrawing(TolvaneFolder() / "Resources" / file).string();
}

void OnlineWindow::LoadDeviceImage()
{
    try {
        Controls()
            .Get<platform::Image>("DeviceImage")
            .SetPicture(platform::LoadPicture(ResourcePicture("DTM_device.gif")));
    } catch (const std::exception&) {
    }
}

bool OnlineWindow::ExitControls()
{
    Site().ExitControls();
    StopList();
    return true;
}

void OnlineWindow::EnablePage(bool bEnable)
{
    Site().EnableControls(bEnable);
}

// Texts are looked up under the window name plus "_", so a renamed window needs matching text
// entries.
void OnlineWindow::InitLanguageDependedControls(int32_t languageId)
{
    Site().InitLanguageDepended(languageId);
    if (runtime::DTMContext* context = Context()) TranslateControls(*context, name_ + "_", Controls());
}

void OnlineWindow::LockStateChanged(bool bLockState)
{
    EnablePage(!bLockState);
}

// Ignored once unbound, so a notice arriving after release does not touch the parameter site.
void OnlineWindow::ParameterChanged(const std::shared_ptr<runtime::IPrivateDataElement>& element)
{
    if (!invokeId_.empty()) Site().UpdateParameter(element);
}

void OnlineWindow::ParameterSetChanged()
{
    if (!invokeId_.empty()) Site().UpdateParameterSet();
}

void OnlineWindow::ValidateParameters()
{
    Site().ValidateControls();
}

void OnlineWindow::SetLanguage(int32_t languageId)
{
    Trace("-IPrivateGUI_SetLanguage", "");
    InitLanguageDependedControls(languageId);
}

std::shared_ptr<platform::ComObject> OnlineWindow::GetParamHelpCtl()
{
    for (const auto& c : Controls())
        if (platform::SameControlName(c->Name(), "ctlParamHelp1")) return c;
    return nullptr;
}

void OnlineWindow::GetDisplayedParameters(ElementCollection& collPars)
{
    if (runtime::DTMContext* context = Context())
        SortControlsByPosition(collPars, Controls(), *context, Site(), true);
}

// A window that has not built its form yet builds it here, so its controls can be listed without a
// prior Init.
std::vector<PrintableControl> OnlineWindow::GetParameters(const std::string&)
{
    if (Controls().Count() == 0) Create(nullptr);
    return GetPrintableControls(Controls());
}

void OnlineWindow::OnProcessProgress(const std::string&, int32_t, const platform::Variant&) {}

// Sorts a completion in steps: released window, foreign id, outdated id, requested disconnect, and
// only then Completed. Exceptions end in the trace and do not reach the caller.
void OnlineWindow::OnProcessFinished(const std::string& invokeId, const platform::Variant& extra)
{
    try {
        if (invokeId_.empty() || !list_) return;  // released: a late completion changes nothing
        if (!list_->IsOwnInvokeId(invokeId)) {
            Trace(kFinished, "Invoke ID arrived which was not send: " + invokeId);
            return;
        }
        // Only the exchange now awaited counts; one left over from before a Stop or Start is dropped.
        if (platform::LCase(invokeId) != platform::LCase(awaitedId_)) {
            Dropped(invokeId);
            return;
        }
        // Cleared before Completed runs, because Completed may call RestartExchange, which stores
        // the next id here; clearing afterwards would lose it and the next completion would be
        // dropped.
        awaitedId_.clear();
        const bool good = !IsBadCompletion(extra);
        // A failed reading after a requested disconnect is expected, so it goes to Disconnected
        // instead of being reported as a bad completion.
        if (!good && DisconnectRequested()) {
            Trace(kFinished, invokeId + " Reading ended: the device was disconnected");
            return Disconnected();
        }
        Completed(invokeId, good);
    } catch (const std::exception& e) {
        Trace(kFinished, e.what());
    }
}

bool OnlineWindow::IsBadCompletion(const platform::Variant& extra) const
{
    // Starts as true so that extra data CLng cannot convert counts as an error; a value that
    // converts to 0 clears it.
    bool extraSet = true;
    try {
        extraSet = platform::CLng(extra) != 0;
    } catch (const std::exception&) {
    }
    // A request the device refused, answered busy or left unanswered is no reading, whatever the
    // flags of the group: its members carry the error.
    const bool refused = EveryRequestCounts() && list_ && !list_->LastFailures().empty();
    // Without the check element the result cannot be judged, so the completion counts as bad.
    const auto check = Element(CheckElementTag());
    return extraSet || refused || !check || (check->StatusFlags() & kCommErrorBits) != 0;
}

// Null without a context, for an unknown tag, and also when the element found is not a
// clsDataElement.
std::shared_ptr<clsDataElement> OnlineWindow::Element(const std::string& tag) const
{
    runtime::DTMContext* context = Context();
    if (!context) return nullptr;
    return std::dynamic_pointer_cast<clsDataElement>(context->Parameters().Find(tag));
}

bool OnlineWindow::AddRead(const std::string& tag)
{
    runtime::DTMContext* context = Context();
    const auto element = context ? context->Parameters().Find(tag) : nullptr;
    if (!element || !list_) return false;
    list_->AddRequest(element, false);
    return true;
}

bool OnlineWindow::StartExchange(const std::string& procedure)
{
    // A missing or empty list takes the rleNotConnected result and so ends in the same failure
    // branch as a refused start.
    const int32_t result = list_ && list_->RequestCount() > 0
                               ? list_->ExecuteDataExchangeRequests(shared_from_this(), false, true)
                               : int32_t{runtime::rleNotConnected};
    if (result != 0) {
        // The cycle is ended before the message box appears, so no exchange is awaited while the
        // message is open.
        EndCycle();
        ShowCommonText("error_during_connection");
        Trace("-" + procedure, "ExecuteDataExchangeRequests failed");
        return false;
    }
    // OnProcessFinished accepts only this id, so it must be stored after every successful start.
    awaitedId_ = list_->LastInvokeId();
    Trace("-" + procedure, "ExecuteDataExchangeRequests succeeded");
    return true;
}

bool OnlineWindow::RestartExchange()
{
    if (!list_ || list_->RequestCount() == 0 ||
        list_->ExecuteDataExchangeRequests(shared_from_this(), false, true) != 0) {
        // A disconnect that was asked for explains the failure, so the cycle ends without an error
        // message.
        if (DisconnectRequested()) {
            Disconnected();
            return false;
        }
        // Said at once rather than looking as if reading went on.
        EndCycle();
        ShowCommonText("error_during_connection");
        return false;
    }
    awaitedId_ = list_->LastInvokeId();
    Trace(kFinished, "Reading Measuring values successfull");
    return true;
}

// Both conditions are needed: while the device still counts as connected, a failed reading is
// treated as an ordinary fault even if a disconnect was requested.
bool OnlineWindow::DisconnectRequested() const
{
    runtime::DTMContext* context = Context();
    const auto communication = context ? CommunicationOf(*context) : nullptr;
    return communication && communication->DisconnectRequested() && !communication->IsConnected();
}

void OnlineWindow::Disconnected()
{
    EndCycle();
}

// Unlike StopList this keeps the list object, so the window can queue reads and start again.
void OnlineWindow::EndCycle()
{
    awaitedId_.clear();
    if (!list_) return;
    list_->ClearRequests();
    list_->CloseConnection();
}

// Falls back to the key itself when there is no context or no dictionary entry.
std::string OnlineWindow::KeyText(const std::string& key) const
{
    runtime::DTMContext* context = Context();
    if (!context) return key;
    const platform::Variant text = context->Dictionary().GetText("keys", key, "text");
    return text.IsEmpty() ? key : platform::CStr(text);
}

void OnlineWindow::ShowCommonText(const std::string& key)
{
    runtime::DTMContext* context = Context();
    if (!context) return;
    const platform::Variant text = context->Dictionary().GetText("common_use", key, "text");
    context->MessageBox(text.IsEmpty() ? key : platform::CStr(text), 0);
}

void OnlineWindow::ChangeStyleGuideColors()
{
    runtime::DTMContext* context = Context();
    if (!context) return;
    ApplyStyleGuideColors(*context, Controls());
    SetBackColor(GetStyleGuidePageColor(*context, true));
    if (auto* shape = Controls().Find("ShapeForButtons")) {
        shape->SetBackColor(GetStyleGuideBackColor(*context));
        // A filled Shape is painted in its fill colour, so the back colour alone would not show.
        if (auto* filled = dynamic_cast<platform::Shape*>(shape))
            filled->SetFillColor(GetStyleGuideBackColor(*context));
    }
    // Comes last so that a window's own colours override the general ones.
    OwnColors();
}

// Lays out headline, back panel and button strip with a margin of 120 twips. At 15 twips per
// pixel, a window of 6000 by 5000 gets a headline 315 high and a panel of 5760 by 4445. The
// maximum with 0 keeps a very small window from giving negative sizes.
void OnlineWindow::ChangeControlsPosition()
{
    const float width = Width();
    const float height = Height();
    platform::Control& headline = Controls().Get<platform::Control>("ctlHeadline1");
    headline.Move(0, headline.Top(), width, PixelsToTwips(21));
    platform::Control& back = Controls().Get<platform::Control>(BackPanelName());
    const float backWidth = std::max(0.0f, width - 240);
    const float backHeight = std::max(0.0f, height - 240 - headline.Height());
    back.Move(120, headline.Height() + 120, backWidth, backHeight);
    if (auto* shape = Controls().Find("ShapeForButtons")) {
        // Runs to one pixel past the panel's lower edge: panel height 4445 and strip top 4000 give
        // 445 + 15 = 460. A panel that ends above the strip gives 0.
        const float h = back.Height() < shape->Top() ? 0.0f : back.Height() - shape->Top() + PixelsToTwips(1);
        shape->Move(shape->Left(), shape->Top(), back.Width() + PixelsToTwips(1), h);
    }
    PlaceControls();
}

void OnlineWindow::Resize()
{
    // A resize can only be laid out once the back panel exists; earlier ones are ignored.
    if (Controls().Find(BackPanelName())) ChangeControlsPosition();
}

// Last clean-up for a window that may not have gone through PrepareToRelease. Errors from
// unregistering are swallowed so that the DTM and id are still let go.
void OnlineWindow::Terminate()
{
    WriteTrace(name_ + "-UserControl_Terminate", "", nullptr);
    StopList();
    if (invokeId_.empty()) return;
    try {
        if (runtime::DTMContext* context = Context()) context->GUIManager().UnregisterGUI(invokeId_);
    } catch (const std::exception&) {
    }
    dtm_.reset();
    invokeId_.clear();
}

void OnlineWindow::EnterFocus()
{
    if (!invokeId_.empty() && Context()) Context()->GUIManager().EnterFocus(invokeId_);
}

void OnlineWindow::ExitFocus()
{
    if (!invokeId_.empty() && Context()) Context()->GUIManager().ExitFocus(invokeId_);
}

void OnlineWindow::AmbientChanged(const std::string& propertyName)
{
    // Only a locale change matters, and only while bound; the texts are then loaded again.
    if (propertyName == "LocaleID" && !invokeId_.empty())
        InitLanguageDependedControls(LangSupp::PrimaryLangId(Ambient().LocaleID));
}

}  // namespace tolvane
