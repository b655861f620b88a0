// A page Write in the main window of a stored project: however it ends (done, refused, busy, unanswered,
// cut by the link, or by the window's close), the status shows the data as the project holds it, and
// the close weighs only the person's work: nothing edited asks nothing; an edit is saved with every
// object's header as the project holds it, not in the write state of a request still on the wire.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/host/TransactionLog.h"
#include "frame/sim/SimFault.h"
#include "frame/sim/SimulatedDevice.h"
#include "paramix/ctlParameter.h"
#include "platform/core/ScriptedMessageBox.h"
#include "platform/core/VbConv.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "runtime/ParameterCollection.h"
#include "tests/frame/DisplayedPages.h"
#include "tests/frame/OpenSessionRig.h"
#include "tolvane/datamodel/ElementFlags.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/pagehost/ProjectHelpers.h"
#include "tolvane/pagehost/ctlNavInfo.h"
#include "tolvane/pages/common/DevicePage.h"
#include "tolvane/widgets/ctlReadWrite.h"

namespace pagewriteclose {
namespace {

constexpr const char* kMeasuringPage = "Node820";

std::string FileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The entries of a project file that store an object's header, as written.
std::vector<std::string> HeaderEntries(const std::string& text)
{
    std::vector<std::string> entries;
    const std::string open = "<Property name=\"";
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        const size_t name = at + open.size();
        const size_t quote = text.find('"', name);
        const size_t close = text.find("/>", name);
        if (quote == std::string::npos || close == std::string::npos) break;
        if (std::string_view(text).substr(name, quote - name).ends_with("/header"))
            entries.push_back(text.substr(at, close - at));
    }
    return entries;
}

enum class End { Runs, Disconnect };

struct Ending {
    const char* name;
    std::optional<frame::SimFault> fault;
    End end = End::Runs;
};

void PrintTo(const Ending& e, std::ostream* os)
{
    *os << e.name;
}

const Ending kEndings[] = {
    {"Done", std::nullopt},
    {"Refused", frame::SimFault{.kind = frame::SimFaultKind::CommandError, .command = 128, .count = 1}},
    {"Busy", frame::SimFault{.kind = frame::SimFaultKind::Busy, .command = 128, .count = -1}},
    {"NoAnswer", frame::SimFault{.kind = frame::SimFaultKind::NoAnswer, .command = 128, .count = -1}},
    {"Disconnected", std::nullopt, End::Disconnect},
};

class PageWriteClose : public frametest::OpenSessionRig {
protected:
    void SetUp() override
    {
        OpenSessionRig::SetUp();
        if (HasFatalFailure()) return;
        original = FileText(Project());
        main = windows->OpenMain();
        ASSERT_NE(main, nullptr) << err.str();
        ASSERT_TRUE(session->SelectNode(main->Host(), kMeasuringPage)) << err.str();
        for (const auto& control : frametest::DisplayedControls(main->Host()))
            if (const auto page = std::dynamic_pointer_cast<tolvane::DevicePage>(control))
                if (page->ReadWrite()) readWrite = page->ReadWrite();
        ASSERT_NE(readWrite, nullptr);
        ASSERT_EQ(DataState(), "Data: project");
    }
    void TearDown() override
    {
        session->Device()->ClearFaults();
        OpenSessionRig::TearDown();
    }

    std::filesystem::path Project() const { return folder.Path() / "project.xml"; }
    std::string DataState() const
    {
        const auto statusWindow = platform::QueryInterface<tolvane::ctlNavStatusWindow>(
            Ui(*main).NavBrowser().RegLookup(tolvane::ctlNavStatusWindow::kCategory));
        return statusWindow ? statusWindow->DataStateLabel() : "(no status window)";
    }
    size_t Lines(const std::string& prefix) const
    {
        const auto& lines = session->Log()->Lines();
        return static_cast<size_t>(std::count_if(
            lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
    }
    // Starts the page's Write and lets it run until the device has answered `answers` of its requests.
    void WriteUntilAnswered(size_t answers)
    {
        const size_t before = Lines("RX 128");
        ASSERT_TRUE(readWrite->WriteParameter());
        ASSERT_TRUE(session->RunUntil([&] { return Lines("RX 128") >= before + answers; }));
        ASSERT_TRUE(readWrite->IsBusy()) << "the Write still runs";
    }

    std::string original;
    frame::FrameWindow* main = nullptr;
    tolvane::ctlReadWrite* readWrite = nullptr;
};

class PageWriteEndInWindow : public PageWriteClose, public ::testing::WithParamInterface<Ending> {};

TEST_P(PageWriteEndInWindow, LeavesTheDataAsTheProjectHoldsItAndNothingToAsk)
{
    const Ending& e = GetParam();
    if (e.fault) session->Device()->AddFault(*e.fault);
    ASSERT_TRUE(readWrite->WriteParameter());
    if (e.end == End::Disconnect) {
        ASSERT_TRUE(session->RunUntil([&] { return Lines("RX 128") >= 3; }));
        ASSERT_TRUE(Channel().Abort());
    }
    // A box that tells the end sees the data state it leaves.
    std::vector<std::string> statesWhileShown;
    boxes.whileShown = [&](const platform::ScriptedMessageBox::Call&) {
        statesWhileShown.push_back(DataState());
    };
    // While it runs too: an object's header in its write state, or as a busy device answered it, goes
    // back when the Write ends and is no change of the project.
    std::vector<std::string> statesWhileRunning;
    ASSERT_TRUE(session->RunUntil([&] {
        if (statesWhileRunning.empty() || statesWhileRunning.back() != DataState())
            statesWhileRunning.push_back(DataState());
        return !readWrite->IsBusy();
    }));
    session->SettleUserInterface();
    boxes.whileShown = nullptr;
    for (const std::string& state : statesWhileShown)
        EXPECT_EQ(state, "Data: project") << "while a box is shown";
    EXPECT_EQ(statesWhileRunning, std::vector<std::string>{"Data: project"}) << "while it runs";
    EXPECT_EQ(DataState(), "Data: project");
    EXPECT_FALSE(session->ProjectWouldChange());
    boxes.calls.clear();
    EXPECT_TRUE(session->KeepWork());
    EXPECT_TRUE(boxes.calls.empty()) << boxes.calls.front().prompt;
    EXPECT_EQ(FileText(Project()), original);
}

INSTANTIATE_TEST_SUITE_P(Endings, PageWriteEndInWindow, ::testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

// The close while the Write runs: the Write ends there (nothing more goes out), what its requests built
// is back, and the person is asked only about an edit of their own.
TEST_F(PageWriteClose, ACloseWhileTheWriteRunsEndsItAndAsksOnlyAboutThePersonsEdits)
{
    WriteUntilAnswered(3);
    const size_t sent = Channel().Transactions();
    EXPECT_TRUE(session->KeepWork());
    // Nothing edited asks nothing; the cut Write is told.
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].prompt.rfind("The Write was stopped after 3 of ", 0), 0u)
        << boxes.calls[0].prompt;
    EXPECT_FALSE(readWrite->IsBusy());
    boxes.calls.clear();
    session->SettleUserInterface();
    EXPECT_LE(Channel().Transactions(), sent + 1) << "at most the answer on the wire comes";
    EXPECT_EQ(DataState(), "Data: project");
    EXPECT_EQ(FileText(Project()), original);

    // An edit, then the Write, then the close with Save: the edit is stored, every header as it was.
    runtime::ParameterCollection& parameters = Context().Parameters();
    const auto path = parameters.Find("PathToMeasuredValueFile");
    ASSERT_NE(path, nullptr);
    path->LetTransientValue(platform::Variant(std::string("/tmp/kept-while-writing.csv")));
    parameters.NotifyChanged(path, "");
    WriteUntilAnswered(3);
    boxes.Script(platform::vbYes);
    EXPECT_TRUE(session->KeepWork());
    ASSERT_EQ(boxes.calls.size(), 2u);
    EXPECT_EQ(boxes.calls[0].prompt, "Save changes to the project?");
    EXPECT_EQ(boxes.calls[1].prompt.rfind("The Write was stopped after 3 of ", 0), 0u)
        << boxes.calls[1].prompt;
    const std::string saved = FileText(Project());
    EXPECT_NE(saved.find("/tmp/kept-while-writing.csv"), std::string::npos);
    EXPECT_EQ(HeaderEntries(saved), HeaderEntries(original));
    EXPECT_FALSE(HeaderEntries(original).empty());
}

// The close's question while a Write runs: the Write goes on while it is asked; Cancel leaves it running
// to its own end, as if nothing had been asked; Save or Don't save end it there and the box says how far
// it came, naming what was written and what was not.
struct Answer {
    const char* name;
    int button;
};

void PrintTo(const Answer& a, std::ostream* os)
{
    *os << a.name;
}

class PageWriteQuestion : public PageWriteClose, public ::testing::WithParamInterface<Answer> {};

TEST_P(PageWriteQuestion, CancelLeavesTheWriteRunningAndAnEndedOneIsTold)
{
    const Answer& a = GetParam();
    runtime::ParameterCollection& parameters = Context().Parameters();
    const auto path = parameters.Find("PathToMeasuredValueFile");
    ASSERT_NE(path, nullptr);
    path->LetTransientValue(platform::Variant(std::string("/tmp/edited-while-writing.csv")));
    parameters.NotifyChanged(path, "");
    WriteUntilAnswered(3);
    // On a display the exchange goes on while the question is open.
    size_t answeredWhileAsked = 0;
    boxes.whileShown = [&](const platform::ScriptedMessageBox::Call& call) {
        if (call.prompt != "Save changes to the project?") return;
        const size_t before = Lines("RX 128");
        ASSERT_TRUE(session->RunUntil([&] { return Lines("RX 128") >= before + 2; }));
        answeredWhileAsked = Lines("RX 128") - before;
    };
    boxes.Script(a.button);
    const bool closes = session->KeepWork();
    boxes.whileShown = nullptr;
    EXPECT_EQ(answeredWhileAsked, 2u);
    ASSERT_FALSE(boxes.calls.empty());
    EXPECT_EQ(boxes.calls[0].prompt, "Save changes to the project?");
    if (a.button == platform::vbCancel) {
        EXPECT_FALSE(closes);
        EXPECT_EQ(boxes.calls.size(), 1u) << boxes.calls.back().prompt;
        EXPECT_TRUE(readWrite->IsBusy()) << "Cancel stops nothing";
        ASSERT_TRUE(session->RunUntil([&] { return !readWrite->IsBusy(); }));
        session->SettleUserInterface();
        EXPECT_TRUE(readWrite->LastFailures().empty());
        EXPECT_EQ(boxes.calls.size(), 1u)
            << "a Write that ends well tells nothing: " << boxes.calls.back().prompt;
        EXPECT_EQ(DataState(), "Data: changed") << "the edit stays the person's work";
        EXPECT_EQ(FileText(Project()), original);
        return;
    }
    EXPECT_TRUE(closes);
    EXPECT_FALSE(readWrite->IsBusy());
    ASSERT_EQ(boxes.calls.size(), 2u);
    const std::string& told = boxes.calls[1].prompt;
    EXPECT_EQ(told.rfind("The Write was stopped after 5 of ", 0), 0u) << told;
    EXPECT_NE(told.find("Not written, or not confirmed by the device before the stop:\n"), std::string::npos)
        << told;
    EXPECT_NE(told.find("Written to the device:\n"), std::string::npos) << told;
    const std::string saved = FileText(Project());
    EXPECT_EQ(saved.find("/tmp/edited-while-writing.csv") != std::string::npos, a.button == platform::vbYes);
    EXPECT_EQ(HeaderEntries(saved), HeaderEntries(original));
}

const Answer kAnswers[] = {
    {"Cancel", platform::vbCancel},
    {"DontSave", platform::vbNo},
    {"Save", platform::vbYes},
};

INSTANTIATE_TEST_SUITE_P(Answers, PageWriteQuestion, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

// A value typed while the Write runs that fails its check is refused as it is without a Write: the field
// keeps the text with its mark, the element its value, and the Write writes what it collected.
TEST_F(PageWriteClose, AValueTypedWhileTheWriteRunsThatFailsItsCheckStaysTypedAndIsNoFailureOfTheWrite)
{
    std::optional<tolvane::ProjectHelpers::PageRow> timeConstant;
    for (const auto& control : frametest::DisplayedControls(main->Host()))
        if (const auto page = std::dynamic_pointer_cast<tolvane::DevicePage>(control);
            page && page->ReadWrite())
            for (const auto& row : tolvane::ProjectHelpers::PageRows(page->Controls(), page->Site(), false))
                if (row.parameter && row.parameter->LabelText() == "Time constant") timeConstant = row;
    ASSERT_TRUE(timeConstant.has_value());
    paramix::ctlParameter& field = *timeConstant->parameter;
    const platform::Variant held = timeConstant->element->TransientValue;
    const size_t before = Lines("TX 128");
    WriteUntilAnswered(1);
    field.StartEdit.Raise();
    field.txtValue()->SetText("1000");
    field.EndEdit.Raise(true);
    ASSERT_TRUE(session->RunUntil([&] { return !readWrite->IsBusy(); }));
    session->SettleUserInterface();
    EXPECT_GE(Lines("TX 128"), before + 2) << "the Write went on after the entry";
    EXPECT_TRUE(readWrite->LastFailures().empty())
        << readWrite->LastFailures().front().element << ": " << readWrite->LastFailures().front().reason;
    for (const auto& call : boxes.calls) ADD_FAILURE() << "no box: " << call.prompt;
    EXPECT_EQ(platform::CStr(field.Value()), "1000");
    EXPECT_TRUE(timeConstant->element->TransientValue.SameAs(held));
    EXPECT_EQ(timeConstant->element->StatusFlags() & tolvane::StatusBits::InputErrorMask,
              tolvane::StatusBits::InputOutOfRange);
    EXPECT_EQ(timeConstant->element->StatusFlags() & tolvane::StatusBits::CommErrorMask, 0);
    EXPECT_EQ(field.StatusIconToolTip().rfind("The value is out of range", 0), 0u)
        << field.StatusIconToolTip();
}

// A Write the device keeps busy runs long: the info line below the page says that it writes and how far,
// and shows the node's text again once it ends.
TEST_F(PageWriteClose, ARunningWriteShowsHowFarItHasComeInTheInfoLine)
{
    const auto info = platform::QueryInterface<tolvane::ctlNavInfo>(
        Ui(*main).NavBrowser().RegLookup(tolvane::ctlNavInfo::kCategory));
    ASSERT_NE(info, nullptr);
    const std::string node = info->lblInfo().Caption();
    ASSERT_FALSE(node.empty());
    session->Device()->AddFault(
        frame::SimFault{.kind = frame::SimFaultKind::Busy, .command = 128, .count = -1});
    WriteUntilAnswered(3);
    const std::string running = info->lblInfo().Caption();
    EXPECT_EQ(running.rfind(node + " \xE2\x80\x94 Writing... 0 of ", 0), 0u) << running;
    ASSERT_TRUE(session->RunUntil([&] {
        return info->lblInfo().Caption().find("Writing... 1 of ") != std::string::npos;
    })) << info->lblInfo().Caption();

    ASSERT_TRUE(session->RunUntil([&] { return !readWrite->IsBusy(); }));
    session->SettleUserInterface();
    EXPECT_EQ(info->lblInfo().Caption(), node);
}

// Leaving the page ends its Write with a box that says how far it came; the info line no longer tells of
// it running meanwhile.
TEST_F(PageWriteClose, AWriteEndedByLeavingThePageNoLongerShowsInTheInfoLine)
{
    const auto info = platform::QueryInterface<tolvane::ctlNavInfo>(
        Ui(*main).NavBrowser().RegLookup(tolvane::ctlNavInfo::kCategory));
    ASSERT_NE(info, nullptr);
    session->Device()->AddFault(
        frame::SimFault{.kind = frame::SimFaultKind::Busy, .command = 128, .count = -1});
    WriteUntilAnswered(2);
    ASSERT_NE(info->lblInfo().Caption().find("Writing... "), std::string::npos) << info->lblInfo().Caption();
    std::vector<std::string> shownWithBox;
    boxes.whileShown = [&](const platform::ScriptedMessageBox::Call&) {
        shownWithBox.push_back(info->lblInfo().Caption());
    };
    ASSERT_TRUE(session->SelectNode(main->Host(), "Node198")) << err.str();
    session->SettleUserInterface();
    boxes.whileShown = nullptr;
    ASSERT_EQ(shownWithBox.size(), 1u);
    EXPECT_EQ(shownWithBox.front().find("Writing"), std::string::npos) << shownWithBox.front();
    EXPECT_EQ(info->lblInfo().Caption().find("Writing"), std::string::npos) << info->lblInfo().Caption();
}

// A text typed that fails its check shows as typed, whatever the field's capitals; leaving the page keeps
// it with its value: coming back shows it with its mark, and the close names it though its page is gone.
TEST_F(PageWriteClose, ATextRefusedOnAPageLeftIsShownOnComingBackAndNamedByTheClose)
{
    const auto timeConstantRow = [&]() -> std::optional<tolvane::ProjectHelpers::PageRow> {
        for (const auto& control : frametest::DisplayedControls(main->Host()))
            if (const auto page = std::dynamic_pointer_cast<tolvane::DevicePage>(control))
                for (const auto& row :
                     tolvane::ProjectHelpers::PageRows(page->Controls(), page->Site(), false))
                    if (row.parameter && row.parameter->LabelText() == "Time constant") return row;
        return std::nullopt;
    };
    for (const std::string typed : {"abc.def", "0x10", "1e", "1000"}) {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(session->SelectNode(main->Host(), kMeasuringPage)) << err.str();
        std::optional<tolvane::ProjectHelpers::PageRow> row = timeConstantRow();
        ASSERT_TRUE(row.has_value());
        const platform::Variant held = row->element->TransientValue;
        ASSERT_TRUE(row->parameter->Visible() && row->parameter->Enabled() && !row->parameter->Locked());
        QWidget* field = row->parameter->txtValue()->Widget();
        QApplication::setActiveWindow(main);
        field->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QString::fromStdString(typed));
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(row->parameter->txtValue()->Text(), typed);
        EXPECT_TRUE(row->element->TransientValue.SameAs(held));
        const std::string reason = row->parameter->StatusIconToolTip();
        EXPECT_NE(row->element->StatusFlags() & tolvane::StatusBits::InputErrorMask, 0) << reason;

        ASSERT_TRUE(session->SelectNode(main->Host(), "Node830")) << err.str();
        ASSERT_FALSE(timeConstantRow().has_value()) << "a page that does not show it";
        boxes.calls.clear();
        boxes.Script(platform::vbYes);
        EXPECT_FALSE(session->KeepWork()) << "the window stays for the person to correct it";
        ASSERT_EQ(boxes.calls.size(), 2u);
        EXPECT_EQ(boxes.calls[0].prompt, "Save changes to the project?");
        const std::string& named = boxes.calls[1].prompt;
        EXPECT_NE(named.find("\nDamping of the value shown on display page 1 ("), std::string::npos) << named;
        EXPECT_NE(named.find(": " + reason), std::string::npos) << named;
        EXPECT_EQ(FileText(Project()), original);

        ASSERT_TRUE(session->SelectNode(main->Host(), kMeasuringPage)) << err.str();
        row = timeConstantRow();
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(row->parameter->txtValue()->Text(), typed);
        EXPECT_EQ(row->parameter->StatusIconToolTip(), reason);
        EXPECT_NE(row->element->StatusFlags() & tolvane::StatusBits::InputErrorMask, 0);
        // A value given ends it: nothing is left to name.
        row->parameter->StartEdit.Raise();
        row->parameter->txtValue()->SetText(platform::CStr(held));
        row->parameter->EndEdit.Raise(true);
        EXPECT_EQ(row->element->StatusFlags() & tolvane::StatusBits::InputErrorMask, 0);
        EXPECT_FALSE(row->element->RefusedEntry().has_value());
    }
    boxes.calls.clear();
    EXPECT_TRUE(session->KeepWork());
    EXPECT_TRUE(boxes.calls.empty()) << boxes.calls.front().prompt;
}

}  // namespace
}  // namespace pagewriteclose
