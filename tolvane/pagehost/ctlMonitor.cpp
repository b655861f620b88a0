/*
 * Shows lines handed in by the DTM object as a coloured log that the user can filter, clear and
 * save. Init ties the page to the DTM object and registers it with the GUI manager under an invoke
 * id; PrepareToRelease undoes both, and an empty id marks a page that is not connected. Each line
 * goes through MessageLine to the log, which may reject it or drop older text, and then to the
 * text box, so box and log change together. Lock, parameter and language calls are passed on to
 * the contained parameter site.
 */
#include "tolvane/pagehost/ctlMonitor.h"
#include "tolvane/pagehost/TopLevelDataSetLock.h"

#include <QString>

#include "paramix/ctlParamHelp.h"
#include "paramix/ctlParamSite.h"
#include "platform/core/Services.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/RichTextBox.h"
#include "runtime/DTMContext.h"
#include "runtime/GUIManager.h"
#include "runtime/ParameterCollection.h"
#include "runtime/fdt/IFdtContainer.h"
#include "tolvane/datamodel/LanguageHelpers.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/dtm/LangSupp.h"
#include "tolvane/dtm/TraceFile.h"
#include "tolvane/pagehost/PageHelpers.h"
#include "tolvane/pagehost/TranslateControls.h"
#include "tolvane/pagehost/clsParamLink.h"
#include "tolvane/widgets/ctlHeadline.h"

namespace tolvane {
namespace {

using platform::ControlKind;

// These suffixes are appended to kTraceName, giving trace sources such as
// "ctlMonitor-IDtmActiveXControl_Init".
constexpr const char* kInit = "-IDtmActiveXControl_Init";
constexpr const char* kRelease = "-IDtmActiveXControl_PrepareToRelease";
constexpr const char* kCloseGUI = "-IPrivateGUI_CloseGUI";
constexpr const char* kTerminate = "-UserControl_Terminate";

constexpr platform::OleColor kLight = platform::Rgb(203, 225, 241);
constexpr platform::OleColor kPressed = platform::Rgb(75, 115, 188);
constexpr platform::OleColor kReleased = platform::Rgb(230, 241, 250);
constexpr int kSpaceKey = 32;
constexpr int kLeftButton = 1;

// Both filter boxes start with Value 1, checked, so neither kind of line is filtered out until the
// user clears a box. The position given here is replaced by ChangeControlsPosition, but the height
// of 255 feeds its layout sums.
platform::FormRow CheckRow(const char* name, platform::Twips top)
{
    return {ControlKind::CheckBox,
            name,
            -1,
            "MonitorSettings",
            240,
            top,
            2535,
            255,
            {{"Value", 1}, {"Alignment", 1}, {"Font.Name", "Arial"}, {"Font.Size", 9.0}}};
}

platform::FormRow ButtonRow(const char* name, platform::Twips left)
{
    return {ControlKind::CommandButton,
            name,
            -1,
            "MonitorSettings",
            left,
            120,
            1455,
            330,
            {{"BackColor", static_cast<int32_t>(kLight)}}};
}

}  // namespace

ctlMonitor::ctlMonitor() : UserControl(kTraceName)
{
    // Design size: a tree page is placed at the size its window was designed with.
    Move(0, 0, 8910, 5100);
}

ctlMonitor::~ctlMonitor()
{
    // A monitor dropped without PrepareToRelease leaves no dangling pointer behind in the DTM.
    if (const auto dtm = m_DTM.lock()) dtm->ReleaseCtlMonitorPointer(this);
}

const platform::FormTable& ctlMonitor::Form() const
{
    // Built once and shared by all instances. The fourth field names the container, and a
    // container's row stands before the rows placed in it. Positions and sizes are in twips, 1440
    // to the inch, so a width of 8655 is 577 pixels at 96 dpi.
    static const platform::FormTable table = {
        {ControlKind::UserControl, "ctlHeadline1", -1, "", 0, 0, 8895, 315, {}, &ctlHeadline::Create},
        {ControlKind::PictureBox,
         "ParameterFreeArea",
         -1,
         "",
         120,
         480,
         8655,
         4455,
         {{"BorderStyle", 0}, {"BackColor", static_cast<int32_t>(kLight)}}},
        {ControlKind::PictureBox,
         "MonitorBack",
         -1,
         "ParameterFreeArea",
         0,
         0,
         8655,
         3495,
         {{"BorderStyle", 0}, {"BackColor", static_cast<int32_t>(platform::vbWhite)}}},
        {ControlKind::RichTextBox,
         "RichTextBoxComm",
         -1,
         "MonitorBack",
         105,
         135,
         8415,
         3210,
         {{"Locked", true}, {"Font.Name", "Courier New"}, {"Font.Size", 8.25}}},
        {ControlKind::PictureBox,
         "MonitorSettings",
         -1,
         "ParameterFreeArea",
         0,
         3600,
         8655,
         855,
         {{"BorderStyle", 0}, {"BackColor", static_cast<int32_t>(platform::vbWhite)}}},
        CheckRow("chkFDTInterface", 120),
        CheckRow("chkOBXProtocols", 480),
        ButtonRow("btnSave", 4800),
        ButtonRow("btnClear", 6840),
        {ControlKind::UserControl,
         "ctlParamHelp1",
         -1,
         "",
         7440,
         360,
         1095,
         495,
         {{"Visible", false}},
         &paramix::ctlParamHelp::Create},
        {ControlKind::UserControl,
         "ctlParamSite1",
         -1,
         "",
         0,
         0,
         480,
         480,
         {{"Visible", false}},
         &paramix::ctlParamSite::Create},
    };
    return table;
}

// The accessors look controls up by the name given in Form(), so a renamed row needs the same
// change here.
platform::RichTextBox& ctlMonitor::RichTextBoxComm() const
{
    return Controls().Get<platform::RichTextBox>("RichTextBoxComm");
}
platform::CheckBox& ctlMonitor::chkFDTInterface() const
{
    return Controls().Get<platform::CheckBox>("chkFDTInterface");
}
platform::CheckBox& ctlMonitor::chkOBXProtocols() const
{
    return Controls().Get<platform::CheckBox>("chkOBXProtocols");
}
platform::CommandButton& ctlMonitor::btnSave() const
{
    return Controls().Get<platform::CommandButton>("btnSave");
}
platform::CommandButton& ctlMonitor::btnClear() const
{
    return Controls().Get<platform::CommandButton>("btnClear");
}
paramix::ctlParamSite& ctlMonitor::ctlParamSite1() const
{
    return Controls().Get<paramix::ctlParamSite>("ctlParamSite1");
}

// Null before a successful lookup in Init, after PrepareToRelease, and once the DTM object is
// gone. Callers have to test the result each time and should not store it.
std::shared_ptr<runtime::DTMContext> ctlMonitor::Context() const
{
    const auto dtm = m_DTM.lock();
    return dtm ? dtm->DTMContext() : nullptr;
}

void ctlMonitor::Trace(const char* member, const std::string& text) const
{
    // The temporary shared pointer from Context() lives until the end of this statement, so the
    // raw pointer stays valid during the call. It is null when no DTM is connected.
    WriteTrace(std::string(kTraceName) + member, text, Context().get());
}

// --- life cycle of the control ---

void ctlMonitor::Initialize()
{
    // A colour that needs no context; ChangeStyleGuideColors replaces it once Init has connected
    // the DTM.
    Control::SetBackColor(StyleGuideDarkColor());
    ConnectEvents();
}

void ctlMonitor::ConnectEvents()
{
    // The handlers capture this page or the Save button by reference. Their connections are kept
    // in connections_ so that Terminate can drop them all at once.
    platform::CommandButton& save = btnSave();
    connections_.push_back(save.Click.Connect([this] { SaveLog(); }));
    connections_.push_back(btnClear().Click.Connect([this] { ClearLog(); }));
    connections_.push_back(save.KeyDown.Connect([&save](int& key, int&) {
        if (key == kSpaceKey) save.SetBackColor(kPressed);
    }));
    // Any key restores the released colour, not just the space key that set the pressed one.
    connections_.push_back(save.KeyUp.Connect([&save](int&, int&) { save.SetBackColor(kReleased); }));
    connections_.push_back(save.MouseDown.Connect([&save](int button, int, platform::Twips, platform::Twips) {
        if (button == kLeftButton) save.SetBackColor(kPressed);
    }));
    connections_.push_back(save.MouseUp.Connect([&save](int button, int, platform::Twips, platform::Twips) {
        if (button == kLeftButton) save.SetBackColor(kReleased);
    }));
}

void ctlMonitor::Resize()
{
    ChangeControlsPosition();
}

void ctlMonitor::EnterFocus()
{
    // The GUI manager knows this page only by its invoke id, so focus changes before Init or after
    // release are not reported.
    if (const auto context = Context(); context && !m_InvokeId.empty())
        context->GUIManager().EnterFocus(m_InvokeId);
}

void ctlMonitor::ExitFocus()
{
    if (const auto context = Context(); context && !m_InvokeId.empty())
        context->GUIManager().ExitFocus(m_InvokeId);
}

void ctlMonitor::AmbientChanged(const std::string& propertyName)
{
    if (propertyName != "LocaleID" || m_InvokeId.empty()) return;
    InitLanguageDependedControls(LangSupp::PrimaryLangId(Ambient().LocaleID));
}

void ctlMonitor::Terminate()
{
    WriteTrace(std::string(kTraceName) + kTerminate, "", nullptr);
    // The id is still set only if PrepareToRelease did not run to its end. An exception from
    // unregistering is swallowed so that the id and the event connections are still cleared.
    if (!m_InvokeId.empty()) {
        try {
            if (const auto context = Context()) context->GUIManager().UnregisterGUI(m_InvokeId);
        } catch (const std::exception&) {
        }
        m_InvokeId.clear();
    }
    connections_.clear();
}

// --- the log ---

void ctlMonitor::MessageLine(const std::string& Textline, int32_t Color, bool IsInterfaceMsg)
{
    // The filters are read afresh for each line, so ticking or clearing a box affects later lines
    // and leaves those already shown alone.
    log_.ShowInterfaceLines = chkFDTInterface().Value() == platform::vbChecked;
    log_.ShowProtocolLines = chkOBXProtocols().Value() == platform::vbChecked;
    std::string dropped;
    // A rejected line returns before the box is touched, which keeps box and log in step.
    if (log_.Take(Textline, Color, IsInterfaceMsg, &dropped) == MonitorLog::Outcome::Rejected) return;
    AppendToBox(dropped, Textline, Color);
}

// The box shows the log: the text the log dropped goes from its start, the new line is added in colour.
void ctlMonitor::AppendToBox(const std::string& dropped, const std::string& Textline, int32_t Color)
{
    platform::RichTextBox& box = RichTextBoxComm();
    if (!dropped.empty()) {
        box.SetSelStart(0);
        // The selection length is counted in UTF-16 units, not bytes: "ü" takes two bytes in UTF-8
        // but counts as one here.
        box.SetSelLength(static_cast<int>(QString::fromStdString(dropped).size()));
        box.SetSelText("");
    }
    // The length is read after the old text has been removed, so the caret lands at the new end.
    // The colour is set before the text is inserted, so it applies to the new line and not to
    // earlier ones.
    box.SetSelStart(box.Length());
    box.SetSelColor(static_cast<platform::OleColor>(Color));
    box.SetSelText(Textline + "\r\n");
}

void ctlMonitor::ClearLog()
{
    // Log and box must be emptied together, because Save writes from the log and later drops are
    // removed from the start of the box.
    log_.Clear();
    RichTextBoxComm().SetText("");
}

// A save that fails is reported with the file's name; the log stays as it is.
void ctlMonitor::SaveLog()
{
    platform::FileDialogOptions options;
    options.overwritePrompt = true;
    std::optional<std::string> file;
    try {
        file = platform::Services::Current().FileDialog().ShowSave(options);
    } catch (const std::exception&) {
        // An exception from the dialog ends the save quietly, just like a missing or empty file
        // name below.
        return;
    }
    if (!file || file->empty()) return;
    std::string why;
    if (log_.Save(*file, &why)) return;
    // The reason goes to the trace, which works without a context; the message to the user names
    // the file and needs one.
    WriteTrace(std::string(kTraceName) + "-btnSave_Click", why, Context().get());
    if (const auto context = Context())
        context->ShowError(
            LanguageHelpers::GetLangText(*context, "ctlMonitor_SaveFailed", platform::Variant(*file)));
}

// --- IDtmActiveXControl ---

bool ctlMonitor::Init(const std::string& invokeId, const std::string&, std::shared_ptr<fdt::IDtm> dtm)
{
    bool result = false;
    try {
        const auto main = std::dynamic_pointer_cast<DTMMain>(dtm);
        // The cast gives null for a null dtm or one of another class, so both are refused here.
        // The test for an empty id also protects the back() call below.
        if (invokeId.empty() || !main || !main->DTMContext()) {
            Trace(kInit, "ReturnValue = FALSE");
        } else {
            // Pointer and id are stored before the calls that may throw. If one does, the id
            // remains and a later PrepareToRelease or Terminate can still unregister the page.
            m_DTM = main;
            m_InvokeId = invokeId;
            const auto context = main->DTMContext();
            // shared_from_this needs an object owned by a shared pointer, as Create and Make
            // provide; otherwise it throws and Init returns false.
            main->CtlMonitorPointer(shared_from_this());
            // The flag depends on the last character of the id: "7" registers with true, "7$" with
            // false.
            context->GUIManager().RegisterGUI(m_InvokeId, shared_from_this(), m_InvokeId.back() != '$');
            InitControls(*context);
            // Set before the lock is taken, so an exception from the lock or the length limit is
            // traced but Init still returns true.
            result = true;
            TakeDataSetLock(*context);
            RichTextBoxComm().SetMaxLength(kMaxLength);
            Trace(kInit, "ReturnValue = TRUE");
        }
    } catch (const std::exception& e) {
        Trace(kInit, e.what());
    }
    // Set after a failure too; otherwise PrepareToRelease would keep refusing a page whose id was
    // already stored.
    m_bInitDone = true;
    Trace(kInit, "ErrMark");
    return result;
}

void ctlMonitor::InitControls(runtime::DTMContext& context)
{
    ctlParamSite1().InitControls(context, m_InvokeId, std::make_shared<clsParamLink>());
    // Covers a page opened while the lock is already on; later changes arrive through
    // LockStateChanged.
    if (context.GUIManager().IsLocked()) ctlParamSite1().EnableControls(false);
    ChangeStyleGuideColors();
    InitLanguageDependedControls(context.GUIManager().LanguageId());
    ctlParamSite1().UpdateParameterSet();
    Controls().Get<platform::Control>("ctlParamHelp1").ZOrder(0);
    // Save opens a file dialog of its own, so it depends on whether the context permits private
    // dialogs.
    btnSave().SetEnabled(context.PrivateDialogEnabled());
}

void ctlMonitor::InitLanguageDependedControls(int32_t languageId)
{
    const auto context = Context();
    if (!context) return;
    ctlParamSite1().InitLanguageDepended(languageId);
    TranslateControls(*context, std::string(kTraceName) + "_", Controls());
}

bool ctlMonitor::PrepareToRelease()
{
    // Nothing is connected, so a second call after a completed release also succeeds.
    if (m_InvokeId.empty()) {
        Trace(kRelease, "ReturnValue = TRUE");
        return true;
    }
    if (!m_bInitDone) return false;
    ctlParamSite1().ExitControls();
    if (Widget()) Widget()->hide();
    const auto dtm = m_DTM.lock();
    const auto context = dtm ? dtm->DTMContext() : nullptr;
    if (context) {
        // The page leaves the GUI manager and the DTM before the data set lock taken in Init is
        // considered for return.
        context->GUIManager().UnregisterGUI(m_InvokeId);
        dtm->ReleaseCtlMonitorPointer(this);
        GiveBackDataSetLockIfLast(*context, [this](const std::string& text) { Trace(kRelease, text); });
    }
    // Traced before m_DTM is reset, because Trace finds its context through that pointer.
    Trace(kRelease, "ReturnValue = TRUE");
    m_DTM.reset();
    m_InvokeId.clear();
    return true;
}

// --- IPrivateGUI ---

bool ctlMonitor::CloseGUI()
{
    if (m_InvokeId.empty()) {
        Trace(kCloseGUI, "failed");
        return true;
    }
    const auto context = Context();
    if (!context) {
        // With no context there is no frame to ask, so the page releases itself. Otherwise the
        // close is only requested below, and PrepareToRelease is not called here.
        const bool result = PrepareToRelease();
        Trace(kCloseGUI, "successful");
        return result;
    }
    const bool result = AskFrameToClose(*context, m_InvokeId);
    Trace(kCloseGUI, "CloseActiveXControlRequest was sended");
    return result;
}

void ctlMonitor::LockStateChanged(bool bLockState)
{
    ctlParamSite1().EnableControls(!bLockState);
}

void ctlMonitor::ParameterChanged(const std::shared_ptr<runtime::IPrivateDataElement>& element)
{
    ctlParamSite1().UpdateParameter(element);
}

void ctlMonitor::ParameterSetChanged()
{
    ctlParamSite1().UpdateParameterSet();
}

void ctlMonitor::ValidateParameters()
{
    ctlParamSite1().ValidateControls();
}

void ctlMonitor::SetLanguage(int32_t languageId)
{
    InitLanguageDependedControls(languageId);
}

// --- IPrivateGUIExtenstions ---

std::shared_ptr<platform::ComObject> ctlMonitor::GetParamHelpCtl()
{
    for (const auto& control : Controls())
        if (platform::SameControlName(control->Name(), "ctlParamHelp1")) return control;
    return nullptr;
}

// Leaves the collection as it was passed in.
void ctlMonitor::GetDisplayedParameters(ElementCollection&) {}

// --- style and layout ---

void ctlMonitor::ChangeStyleGuideColors()
{
    const auto context = Context();
    if (!context) return;
    ApplyStyleGuideColors(*context, Controls());
    Control::SetBackColor(GetStyleGuidePageColor(*context, true));
}

void ctlMonitor::ChangeControlsPosition()
{
    using platform::Twips;
    auto& headline = Controls().Get<platform::Control>("ctlHeadline1");
    auto& freeArea = Controls().Get<platform::Control>("ParameterFreeArea");
    auto& back = Controls().Get<platform::Control>("MonitorBack");
    auto& settings = Controls().Get<platform::Control>("MonitorSettings");
    auto& fdtBox = chkFDTInterface();
    auto& obxBox = chkOBXProtocols();
    auto& save = btnSave();
    auto& clear = btnClear();

    headline.SetWidth(Width());
    // A window smaller than the margins gives empty areas, not negative sizes.
    freeArea.Move(120, headline.Height() + 120, std::max<Twips>(0, Width() - 240),
                  std::max<Twips>(0, Height() - 240 - headline.Height()));
    fdtBox.Move(315, 315);
    obxBox.Move(315, fdtBox.Top() + fdtBox.Height() + 30);
    settings.SetHeight(obxBox.Top() + obxBox.Height() + 315);
    // Height left for the log above the settings strip, less a gap of 75; it needs the settings
    // height set just before. It can be negative in a small window, so each use clamps it. At 5100
    // high with a headline of 315, the free area is 4545, the settings are 1170 and 3300 remains.
    const Twips free = freeArea.Height() - settings.Height() - 75;
    back.Move(0, 0, freeArea.Width(), std::max<Twips>(0, free));
    RichTextBoxComm().Move(120, 120, std::max<Twips>(0, freeArea.Width() - 240),
                           std::max<Twips>(0, free - 240));
    // Placed from the clamped height of the log area, so the strip never moves above 75. Its new
    // width is needed for the right-aligned buttons below.
    settings.Move(0, back.Height() + 75, freeArea.Width(), settings.Height());
    const Twips needed = fdtBox.Width() + 315 + 315 + clear.Width() + 150 + save.Width() + 315;
    // With check boxes 2535 and buttons 1455 wide, 6540 is needed. A free area of 8670 puts Clear
    // at 6900 and Save at 5295, aligned right; a narrower one than 6540 lines them up from 3165
    // beside the check boxes. At exactly 6540 both branches give the same positions, so the
    // buttons do not jump.
    if (needed < freeArea.Width()) {
        clear.Move(settings.Width() - clear.Width() - 315, 315);
        save.Move(clear.Left() - 150 - save.Width(), 315);
    } else {
        save.Move(fdtBox.Width() + 630, 315);
        clear.Move(save.Left() + save.Width() + 150, 315);
    }
}

}  // namespace tolvane
