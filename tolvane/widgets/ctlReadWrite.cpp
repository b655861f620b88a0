/*
 * Runs one read or write exchange at a time for a page. Run has the page's event handlers fill the
 * request list, opens the connection and starts the exchange; the completion object then brings
 * each step back to Progressed and the end to Finished, which gathers the failures, shows the
 * result and raises the completed event. Stop and ExitControl end a running exchange without that
 * event and report how far it came. The context and the list exist only between Init and
 * ExitControl, and busy_ marks a running exchange and bars a second start.
 */
#include "tolvane/widgets/ctlReadWrite.h"

#include <algorithm>

#include <QWidget>

#include "platform/core/IMessageBox.h"
#include "platform/core/VbConv.h"
#include "platform/forms/Label.h"
#include "runtime/DTMContext.h"
#include "runtime/GUIManager.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/IPrivateProcess.h"
#include "runtime/RequestList.h"
#include "tolvane/datamodel/LanguageHelpers.h"
#include "tolvane/pagehost/TranslateControls.h"
#include "tolvane/pagehost/ctlNavigContainer.h"
#include "tolvane/widgets/ExchangeFailureText.h"

namespace tolvane {

namespace {

using platform::ControlKind;

constexpr const char* kPrefix = "ctlReadWrite_";

}  // namespace

// The runtime's completion reaches the control through this; it goes with the control, so a
// completion that comes after the control has gone is dropped.
class ctlReadWrite::Completion : public runtime::IPrivateProcess {
public:
    explicit Completion(ctlReadWrite& owner) : owner_(owner) {}
    // One a request done.
    void OnProcessProgress(const std::string& invokeId, int32_t, const platform::Variant&) override
    {
        owner_.Progressed(invokeId);
    }
    void OnProcessFinished(const std::string& invokeId, const platform::Variant& extra) override
    {
        owner_.Finished(invokeId, extra);
    }

private:
    ctlReadWrite& owner_;
};

ctlReadWrite::ctlReadWrite() : UserControl("ctlReadWrite"), completion_(std::make_shared<Completion>(*this))
{
}

ctlReadWrite::~ctlReadWrite()
{
    completion_.reset();
    if (list_) list_->Release();
}

std::shared_ptr<platform::Control> ctlReadWrite::Create()
{
    return std::make_shared<ctlReadWrite>();
}

const platform::FormTable& ctlReadWrite::Form() const
{
    // Each control starts 60 after the one before it ends: 1020 + 60 = 1080 for Write, 1080 + 1020
    // + 60 = 2160 for the state label.
    static const platform::FormTable table = {
        {ControlKind::CommandButton, "cmdRead", -1, "", 0, 0, 1020, 375, {{"Caption", "Read"}}},
        {ControlKind::CommandButton, "cmdWrite", -1, "", 1080, 0, 1020, 375, {{"Caption", "Write"}}},
        {ControlKind::Label, "lblState", -1, "", 2160, 60, 1500, 255, {{"Caption", ""}, {"BackStyle", 0}}},
    };
    return table;
}

void ctlReadWrite::Initialize()
{
    buttons_.emplace_back(Controls().Find("cmdRead")->Click.Connect([this] { ReadParameter(); }));
    buttons_.emplace_back(Controls().Find("cmdWrite")->Click.Connect([this] { WriteParameter(); }));
}

void ctlReadWrite::Resize()
{
    platform::Control& state = *Controls().Find("lblState");
    // The label takes what is left of the control's width. A control 2000 wide ends before the
    // label's left edge at 2160, so the width becomes 0 and not -160.
    state.SetWidth(std::max(0.0f, Width() - state.Left()));
}

void ctlReadWrite::Terminate()
{
    ExitControl();
}

void ctlReadWrite::Init(runtime::DTMContext& context)
{
    // Init may come again without ExitControl: the old list is released before the new one
    // replaces it.
    if (list_) list_->Release();
    context_ = &context;
    list_ = std::make_unique<runtime::RequestList>();
    list_->Init(context);
    // Cleared before ShowState, which looks at busy_ to decide whether the host's info line keeps
    // a text.
    busy_ = false;
    failures_.clear();
    ShowState("");
    ApplyEnabled();
}

void ctlReadWrite::SetAutoConnect(bool value)
{
    autoConnect_ = value;
    // During an exchange the connection is left alone; Finished and Stop look at autoConnect_
    // themselves and close it then.
    if (!autoConnect_ && list_ && !busy_) list_->CloseConnection();
}

void ctlReadWrite::EnableControl(bool bEnable)
{
    // Disabling bars the next start only; an exchange already running goes on to its end.
    enabled_ = bEnable;
    ApplyEnabled();
}

void ctlReadWrite::SetLanguage(int32_t /*languageId*/)
{
    if (context_) TranslateControls(*context_, kPrefix, Controls());
}

bool ctlReadWrite::ReadParameter()
{
    return Run(false);
}

bool ctlReadWrite::WriteParameter()
{
    return Run(true);
}

void ctlReadWrite::ExitControl()
{
    // An exchange the page's end cuts is told as a stop is, once the info line no longer shows it running.
    if (busy_ && list_ && context_) {
        // ReportStopped needs both the list and the context, so the report has to come before they
        // are dropped below.
        const runtime::RequestList::Stopped stopped = list_->StopExchanges();
        busy_ = false;
        ShowRunning("");
        ReportStopped(stopped);
    }
    // Must come before context_ is cleared, because ShowRunning reaches the host through the
    // context. After a stop above it finds the text already empty and does nothing.
    ShowRunning("");
    if (list_) list_->Release();
    list_.reset();
    context_ = nullptr;
    busy_ = false;
    ApplyEnabled();
}

bool ctlReadWrite::Stop()
{
    if (!busy_ || !list_) return false;
    const runtime::RequestList::Stopped stopped = list_->StopExchanges();
    if (!autoConnect_) list_->CloseConnection();
    // With busy_ cleared first, ShowState writes "Stopped" to the label but empties the info line,
    // and ApplyEnabled frees the buttons. The report comes last, when the control is already
    // usable again.
    busy_ = false;
    ShowState("Stopped");
    ApplyEnabled();
    ReportStopped(stopped);
    return true;
}

// How far a stopped exchange came: what it got through, and what it did not reach or did not hear
// answered (the request on the wire among them).
void ctlReadWrite::ReportStopped(const runtime::RequestList::Stopped& stopped)
{
    if (!context_ || !list_) return;
    // The list's refusals come first, then the failures of the stopped run, then the requests not
    // reached. With 5 requests, 3 ended and the second of them failed, the fourth and fifth get
    // the stop reason; for a write the first and third are named as written.
    failures_ = list_->Refused();
    failures_.insert(failures_.end(), stopped.failed.begin(), stopped.failed.end());
    const std::string reason = Text(writing_ ? "ctlReadWrite_StoppedWrite" : "ctlReadWrite_StoppedRead");
    std::vector<std::shared_ptr<runtime::IPrivateDataElement>> written;
    const std::vector<runtime::ExchangeRequest>& requests = list_->Requests();
    for (size_t i = 0; i < requests.size(); ++i) {
        const std::string name = requests[i].element->GetName();
        if (i >= stopped.ended) {
            failures_.push_back({name, reason});
            continue;
        }
        const bool failed = std::any_of(stopped.failed.begin(), stopped.failed.end(),
                                        [&](const runtime::ExchangeFailure& f) { return f.element == name; });
        if (!failed && writing_) written.push_back(requests[i].element);
    }
    // The heading gives ended and total requests, 3 and 5 in that case; the minimum keeps the
    // first from exceeding the second.
    const std::string heading = LanguageHelpers::GetLangText(
        *context_, writing_ ? "ctlReadWrite_WriteStopped" : "ctlReadWrite_ReadStopped",
        platform::Variant(static_cast<int32_t>(std::min(stopped.ended, requests.size()))),
        platform::Variant(static_cast<int32_t>(requests.size())));
    const ExchangeFailureText::Message message =
        ExchangeFailureText::Make(*context_, failures_, writing_, written, list_->Rows(), heading);
    context_->ShowError(message.text);
}

bool ctlReadWrite::Run(bool bWrite)
{
    if (!context_ || !list_ || !enabled_ || busy_) return false;
    list_->Init(*context_);
    platform::Variant extra;
    try {
        if (bWrite)
            CollectWriteParameters(*list_, extra);
        else
            CollectReadParameters(*list_, extra);
    } catch (const std::exception& e) {
        // An exception from the page's handler counts as a refused start: its text is shown and
        // nothing has been sent.
        return Refuse(e.what());
    }
    // The handler runs the page's own code, which may call ExitControl, and that drops the list.
    if (!list_) return false;
    // What the list refused while it was being filled counts against a write only; a read starts
    // with no failures.
    failures_ = bWrite ? list_->Refused() : std::vector<runtime::ExchangeFailure>{};
    // An empty list with no refusals is a success without any exchange. If everything was refused,
    // writing_ is set first because ReportFailures words its message by it. Neither case raises a
    // completed event.
    if (list_->RequestCount() == 0) {
        if (failures_.empty()) return true;
        writing_ = bWrite;
        ShowState("Failed");
        ReportFailures();
        return false;
    }
    if (list_->OpenConnection() != runtime::rleNone) return Refuse(list_->LastErrorText());
    if (list_->ExecuteDataExchangeRequests(completion_, true, false) != runtime::rleNone) {
        // The reason is copied before the connection is closed, so the message tells of the failed
        // start whatever closing does to the list's last error.
        const std::string reason = list_->LastErrorText();
        list_->CloseConnection();
        return Refuse(reason);
    }
    // All three are set before anything is shown: ShowState passes its text to the info line only
    // while busy_ is set, and ShowProgress reads writing_ and done_. It replaces the plain text at
    // once with the count, starting at 0.
    busy_ = true;
    writing_ = bWrite;
    done_ = 0;
    ShowState(bWrite ? "Writing" : "Reading");
    ShowProgress();
    ApplyEnabled();
    return true;
}

// A refused start is shown to the user; the page's caller only learns False.
bool ctlReadWrite::Refuse(const std::string& reason)
{
    ShowState("Failed");
    context_->ShowError(
        LanguageHelpers::GetLangText(*context_, "ctlReadWrite_NotStarted", platform::Variant(reason)));
    return false;
}

// How far the exchange has come, while requests remain: a long one (a busy device is asked again and
// again) shows that it works.
void ctlReadWrite::Progressed(const std::string& invokeId)
{
    // A stopped exchange's last reports may still come.
    if (!busy_ || !list_ || invokeId != list_->LastInvokeId() || !context_) return;
    // The last request leaves the display to Finished: of 3 requests, the reports show 1 and 2
    // done, and the third changes nothing.
    if (++done_ < list_->RequestCount()) ShowProgress();
}

void ctlReadWrite::ShowProgress()
{
    const size_t total = list_->RequestCount();
    if (total == 0) return;
    const std::string text = LanguageHelpers::GetLangText(
        *context_, writing_ ? "ctlReadWrite_StateWritingOf" : "ctlReadWrite_StateReadingOf",
        platform::Variant(static_cast<int32_t>(done_)), platform::Variant(static_cast<int32_t>(total)));
    Controls().Find("lblState")->SetCaption(text);
    ShowRunning(text);
}

void ctlReadWrite::Finished(const std::string& invokeId, const platform::Variant& extra)
{
    // Ignores a completion the list does not know as its own, and one that comes after ExitControl
    // has dropped the list.
    if (!list_ || !list_->IsOwnInvokeId(invokeId)) return;
    busy_ = false;
    // Added to the refusals Run has stored, so a write whose requests all went through still
    // counts as failed if an element was refused beforehand. A numeric extra other than 0 makes it
    // failed too.
    failures_.insert(failures_.end(), list_->LastFailures().begin(), list_->LastFailures().end());
    const bool failed = !failures_.empty() || (extra.IsNumericType() && platform::CLng(extra) != 0);
    if (!autoConnect_) list_->CloseConnection();
    ShowState(failed ? "Failed" : "Done");
    ApplyEnabled();
    if (failed) ReportFailures();
    const std::string result = failed ? "failed" : "successful";
    // Raised last, with busy_ cleared and the connection handled, so that a handler can start the
    // next exchange from here.
    if (writing_)
        WriteCompleted(result, extra);
    else
        ReadCompleted(result, extra);
}

void ctlReadWrite::ReportFailures()
{
    // What a write got through is named beside what it did not, as the page's rows name it.
    std::vector<std::shared_ptr<runtime::IPrivateDataElement>> written;
    if (writing_ && list_) {
        for (const runtime::ExchangeRequest& request : list_->Requests()) {
            const std::string name = request.element->GetName();
            const auto& failed = list_->LastFailures();
            if (std::none_of(failed.begin(), failed.end(), [&](const auto& f) { return f.element == name; }))
                written.push_back(request.element);
        }
    }
    const ExchangeFailureText::Message message =
        ExchangeFailureText::Make(*context_, failures_, writing_, written,
                                  list_ ? list_->Rows() : std::vector<runtime::RequestList::Row>{});
    // The built message decides whether it is shown as an error or only as information.
    if (message.failed)
        context_->ShowError(message.text);
    else
        context_->MessageBox(message.text, platform::vbOKOnly | platform::vbInformation);
}

void ctlReadWrite::ShowState(const std::string& key)
{
    // The key is the last part of a dictionary key: "Done" becomes "ctlReadWrite_StateDone". An
    // empty key, or no context, clears the label.
    const std::string text = key.empty() || !context_ ? std::string() : Text(std::string(kPrefix) + "State" + key);
    Controls().Find("lblState")->SetCaption(text);
    // The host's info line shows a running exchange; its end is told by the box or by nothing at all.
    ShowRunning(busy_ ? text : std::string());
}

// A page's buttons stand hidden where the frame's toolbar reads and writes: the navigation that holds
// the page shows what runs in its info line.
void ctlReadWrite::ShowRunning(const std::string& text)
{
    // running_ holds the text last passed on, so the host hears of changes only.
    if (!context_ || text == running_) return;
    running_ = text;
    QWidget* own = Widget();
    if (!own) return;
    for (const auto& gui : context_->GUIManager().GUIs()) {
        const auto host = std::dynamic_pointer_cast<ctlNavigContainer>(gui);
        // Every navigation container that has this control's widget among its descendants gets the
        // text; other user interfaces fail the cast and are passed over.
        if (host && host->Widget() && host->Widget()->isAncestorOf(own)) host->ShowPageExchange(text);
    }
}

void ctlReadWrite::ApplyEnabled()
{
    // The buttons follow the same conditions Run checks, so this has to be called after each
    // change of context_, enabled_ or busy_.
    const bool usable = context_ && enabled_ && !busy_;
    Controls().Find("cmdRead")->SetEnabled(usable);
    Controls().Find("cmdWrite")->SetEnabled(usable);
}

std::string ctlReadWrite::Text(const std::string& key) const
{
    // Needs a context; both callers test context_ before they come here.
    return LanguageHelpers::GetLangText(*context_, key);
}

}  // namespace tolvane
