// A page Write on the uploaded session: however it ends, the object headers its requests carried are
// as before and the data set holds nothing new to save; its box names only rows the page shows, and
// offers Read only for a value a read can bring.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "frame/host/HartChannel.h"
#include "frame/sim/SimFault.h"
#include "paramix/ctlParamSite.h"
#include "paramix/ctlParameter.h"
#include "platform/core/Variant.h"
#include "runtime/IPrivateProcess.h"
#include "runtime/ParameterCollection.h"
#include "runtime/ProcessManager.h"
#include "runtime/RequestList.h"
#include "tolvane/pagehost/ProjectHelpers.h"
#include "tolvane/pages/PageSessionRig.h"
#include "tolvane/pages/setup/SetupPageSupport.h"
#include "tolvane/widgets/ExchangeFailureText.h"
#include "tolvane/widgets/ctlReadWrite.h"

namespace pagetest {
namespace {

using platform::Variant;

constexpr const char* kMeasuringPage1 = "Tolvane.messwertseite_1";

// The value of each element, as a save would write it.
std::map<std::string, Variant> SavedValues()
{
    std::map<std::string, Variant> values;
    // Items that are not a clsDataElement are passed over, so the map covers just the elements
    // whose TransientValue can be read.
    for (const auto& item : Session().Context().Parameters().Elements())
        if (const auto element = std::dynamic_pointer_cast<tolvane::clsDataElement>(item))
            values[element->Name] = element->TransientValue;
    return values;
}

// The elements whose value is no longer the one in `before`, but for the states of the session that
// every exchange sets (connection, device status, data state without a project to follow); object
// headers only, or all.
std::string Moved(const std::map<std::string, Variant>& before, bool headersOnly)
{
    // These three change with any exchange, so counting them would make even a clean Write look
    // like a change.
    static const std::set<std::string> states{"CommStatus", "DataStatus", "DevState"};
    std::string moved;
    // Gives the names of the moved elements, each followed by a blank, so an empty string means
    // that nothing moved. The lookup uses at(), which throws for an element missing from the
    // earlier map: both maps must come from the same data set.
    for (const auto& [name, value] : SavedValues())
        if ((!headersOnly || name.ends_with("/header")) && !states.count(name) &&
            !value.SameAs(before.at(name)))
            moved += name + " ";
    return moved;
}

// Records only that the process has ended; the test judges the result by the data set and the log,
// not by what the callback passes.
class DownloadEnd : public runtime::IPrivateProcess {
public:
    void OnProcessProgress(const std::string&, int32_t, const Variant&) override {}
    void OnProcessFinished(const std::string&, const Variant&) override { finished = true; }
    bool finished = false;
};

// What the test itself does in the middle of the exchange. None leaves the exchange to run to its
// own end, with or without a device fault.
enum class Cut { None, LeavePage, Disconnect, CancelDownload };

struct Ending {
    const char* name;
    std::optional<frame::SimFault> fault;
    Cut cut = Cut::None;
};

void PrintTo(const Ending& e, std::ostream* os)
{
    *os << e.name;
}

// A case has either a fault or a cut, or neither for Completed. The faults name command 128, the
// one the Write sends, and carry a skip of 2, which goes with the later check that at least three
// such commands went out: headers have been sent before the trouble starts.
const Ending kEndings[] = {
    {"Completed", std::nullopt},
    {"LeftForAnotherPage", std::nullopt, Cut::LeavePage},
    {"Disconnected", std::nullopt, Cut::Disconnect},
    {"OneWriteRefused", frame::SimFault{.kind = frame::SimFaultKind::CommandError,
                                        .command = 128,
                                        .count = 1,
                                        .responseCode = 7,
                                        .skip = 2}},
    {"ObjectBusy",
     frame::SimFault{.kind = frame::SimFaultKind::ObxBusy, .command = 128, .count = 1, .skip = 2}},
    {"DeviceBusy",
     frame::SimFault{.kind = frame::SimFaultKind::Busy, .command = 128, .count = -1, .skip = 2}},
    {"NoAnswer",
     frame::SimFault{.kind = frame::SimFaultKind::NoAnswer, .command = 128, .count = -1, .skip = 2}},
    {"DownloadCancelled", std::nullopt, Cut::CancelDownload},
};

class PageWriteEnding : public SessionTest, public ::testing::WithParamInterface<Ending> {
protected:
    // The simulated device outlives the test, so a fault left in it would strike the next case.
    void TearDown() override { Session().Device().ClearFaults(); }
};

TEST_P(PageWriteEnding, PutsEveryObjectHeaderBackAndLeavesNothingToSave)
{
    const Ending& e = GetParam();
    // Taken before the page exists, so changes made by opening it count as well as those made by
    // the Write.
    const auto saved = SavedValues();
    const testsupport::LogMark start = Session().MarkLog();
    // Builds a condition for RunUntil that holds once the log shows count answers to command 128
    // since the mark. It keeps a reference to start, which outlives each use, but its own copy of
    // count.
    const auto answered = [&start](size_t count) {
        return [&start, count] { return start.Count("RX 128") >= count; };
    };
    if (e.fault) Session().Device().AddFault(*e.fault);
    // The download goes through the process manager and needs no page, so it has a branch of its
    // own.
    if (e.cut == Cut::CancelDownload) {
        const auto end = std::make_shared<DownloadEnd>();
        const auto processes = Session().Context().Processes();
        int32_t error = 0;
        ASSERT_TRUE(processes->StartTransfer("{download}", "", true, 0, false, false, end, error))
            << processes->LastErrorText();
        ASSERT_TRUE(Session().RunUntil(answered(3)));
        // Proves that a header really is changed at the moment of the cut. Without this, the final
        // check could pass merely because nothing had moved yet.
        EXPECT_NE(Moved(saved, true), "") << "the request on the wire carries its header in write state";
        ASSERT_TRUE(processes->CancelAction("{download}"));
        // Cancelling is only a request; the headers may be judged once the process has reported
        // its end.
        ASSERT_TRUE(Session().RunUntil([&] { return end->finished; }));
    } else {
        // Held in an optional so that the LeavePage case can destroy the page in mid-Write with
        // reset().
        std::optional<RegisteredPage> p(std::in_place, kMeasuringPage1);
        ASSERT_TRUE(p->Init());
        ASSERT_TRUE(p->page->ReadWrite()->WriteParameter());
        // Cases without a cut go straight on to the wait below, where the Write ends by itself or
        // by its fault.
        if (e.cut != Cut::None) {
            ASSERT_TRUE(Session().RunUntil(answered(3)));
            EXPECT_NE(Moved(saved, true), "") << "the request on the wire carries its header in write state";
        }
        if (e.cut == Cut::LeavePage) {
            // Leaving the page ends the Write and tells how far it came.
            const size_t told = Session().Messages().calls.size();
            // Destroying the page raises the box before reset() returns, so the count can be
            // checked at once.
            p.reset();
            ASSERT_EQ(Session().Messages().calls.size(), told + 1);
            const std::string& box = Session().Messages().calls.back().prompt;
            // rfind with position 0 looks only at the start of the text. The 3 matches the three
            // answers waited for above.
            EXPECT_EQ(box.rfind("The Write was stopped after 3 of ", 0), 0u) << box;
            EXPECT_NE(box.find("Not written, or not confirmed by the device before the stop:"), std::string::npos)
                << box;
        }
        if (e.cut == Cut::Disconnect) {
            // Breaks the link but keeps the page, so the page's own read/write control still
            // brings the Write to its end.
            ASSERT_TRUE(Session().Frame().Channel()->Abort());
        }
        if (p) {
            ASSERT_TRUE(p->WaitForReadWrite());
        } else {
            // With the page gone there is no control to wait on. The condition never holds, so
            // RunUntil returns only when the posted work has run out.
            Session().RunUntil([] { return false; });
        }
    }
    // Shows that the case got as far as a third command, so the check below speaks of headers that
    // were really sent.
    EXPECT_GE(start.Count("TX 128"), 3u);
    // Compares all elements this time, not just the headers, apart from the three session states.
    EXPECT_EQ(Moved(saved, false), "") << "nothing new to save";
}

INSTANTIATE_TEST_SUITE_P(Endings, PageWriteEnding, ::testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

// The labels of a page's rows: those the page shows, and those of hidden rows alone.
struct PageLabels {
    std::set<std::string> shown;
    std::set<std::string> hiddenOnly;
};

PageLabels LabelsOf(tolvane::DevicePage& page)
{
    PageLabels labels;
    // Two passes over the same rows, because a label can belong to a shown row and to a hidden
    // one. The first pass gathers the shown labels, so the second can leave such a label out of
    // hiddenOnly. Rows without an element are skipped in both.
    const auto rows = tolvane::ProjectHelpers::PageRows(page.Controls(), page.Site(), false);
    for (const auto& row : rows)
        if (row.element && row.parameter->Visible())
            labels.shown.insert(tolvane::ProjectHelpers::ShownLabel(Session().Context(), row));
    for (const auto& row : rows) {
        if (!row.element || row.parameter->Visible()) continue;
        const std::string label = tolvane::ProjectHelpers::ShownLabel(Session().Context(), row);
        if (!labels.shown.count(label)) labels.hiddenOnly.insert(label);
    }
    return labels;
}

struct HiddenRowsCase {
    const char* progId;
    std::vector<std::pair<const char*, int16_t>> settings;  // values that hide rows of the page
};

void PrintTo(const HiddenRowsCase& c, std::ostream* os)
{
    *os << c.progId;
    // Makes the case readable in a failure message: the page's id, then each setting as tag=value,
    // such as a tag followed by =255.
    for (const auto& [tag, value] : c.settings) *os << " " << tag << "=" << value;
}

constexpr const char* kFunction1 = "p42325_32_display_1_darstellung/p42325_32_display_1_darstellung";
constexpr const char* kFunction2 = "p42375_32_display_2_darstellung/p42375_32_display_2_darstellung";
constexpr const char* kLine2Page1 = "p42745_32_display_1b_objekt_l2/p42745_32_display_1b_objekt_l2";

// Cases with an empty settings list use the values of the reset session, with which the page must
// already hide some rows. The first two take the same page with different settings, so different
// rows are hidden.
const HiddenRowsCase kHiddenRows[] = {
    {kMeasuringPage1, {{kFunction1, 2}, {kLine2Page1, 255}}},
    {kMeasuringPage1, {{kFunction1, 1}}},
    {"Tolvane.messwertseite_2", {{kFunction2, 2}}},
    {"Tolvane.stromausgang_a", {}},
    {"Tolvane.frequenzausgang_a", {}},
    {"Tolvane.pulsausgang_b", {}},
    {"Tolvane.statusausgang_a", {}},
};

class PageWriteBox : public SessionTest, public ::testing::WithParamInterface<HiddenRowsCase> {};

// The requests of the page's Write with the case's settings, and the rows they carry.
void CollectWrite(RegisteredPage& p, const HiddenRowsCase& c, runtime::RequestList& list)
{
    // Needs a page that has been through Init, since it works on the page's controls and site.
    runtime::DTMContext& context = Session().Context();
    for (const auto& [tag, value] : c.settings) {
        Session().Element(tag)->LetTransientValue(Variant(value));
        // Setting the value is not enough: the page has to hear of the change to hide its rows,
        // and it must do so before the rows are collected below.
        context.Parameters().NotifyChanged(Session().Element(tag), "");
    }
    list.Init(context);
    tolvane::ProjectHelpers::CollectPageParameters(list, true, p.page->Controls(), context, p.page->Site(),
                                                   false);
}

// Every request of the page's Write fails, each for its own reason so that every name is listed: the
// box names each row the page shows and no row it hides.
TEST_P(PageWriteBox, NamesOnlyTheRowsThePageShows)
{
    const HiddenRowsCase& c = GetParam();
    RegisteredPage p(c.progId);
    ASSERT_TRUE(p.Init());
    runtime::DTMContext& context = Session().Context();
    runtime::RequestList list;
    CollectWrite(p, c, list);
    const PageLabels labels = LabelsOf(*p.page);
    // Guards against an empty test: with no hidden label the loop further down would check
    // nothing.
    ASSERT_FALSE(labels.hiddenOnly.empty()) << "the page hides rows of its own";
    std::vector<runtime::ExchangeFailure> failures;
    // The number is the size of the list before the entry is added, so the reasons run Failed 0,
    // Failed 1 and so on, and no two are alike.
    for (const runtime::ExchangeRequest& request : list.Requests())
        failures.push_back({request.element->GetName(), "Failed " + std::to_string(failures.size())});
    ASSERT_FALSE(failures.empty());
    const std::string told =
        tolvane::ExchangeFailureText::Make(context, failures, true, {}, list.Rows()).text;

    // Finds name only as a whole entry: after a line break or a comma and blank, and before one of
    // these or the end of the text. For Unit in a line reading "Unit totals, Unit", the first hit
    // is rejected for the text after it and the second accepted. A plain search would take a
    // hidden label for listed when it is merely part of a shown one.
    const auto listed = [&told](const std::string& name) {
        for (size_t at = told.find(name); at != std::string::npos; at = told.find(name, at + 1)) {
            const bool starts = at > 0 && (told[at - 1] == '\n' || told.compare(at - 2, 2, ", ") == 0);
            const size_t end = at + name.size();
            if (starts && (end == told.size() || told[end] == '\n' || told.compare(end, 2, ", ") == 0))
                return true;
        }
        return false;
    };
    for (const std::string& hidden : labels.hiddenOnly)
        EXPECT_FALSE(listed(hidden)) << hidden << " in " << told;
    EXPECT_TRUE(std::any_of(labels.shown.begin(), labels.shown.end(), listed)) << told;
    // The element tags in this file's cases contain _32_, so finding it would mean that a tag was
    // printed in place of a label.
    EXPECT_EQ(told.find("_32_"), std::string::npos) << "no tag: " << told;
}

INSTANTIATE_TEST_SUITE_P(Settings, PageWriteBox, ::testing::ValuesIn(kHiddenRows));

// A Write whose one failed request carries only rows the page hides (cut before its last object): the
// box says which value that is and that the page does not show it, and names every shown row written.
class PageWriteHiddenFailure : public SessionTest {};

TEST_F(PageWriteHiddenFailure, NamesTheHiddenValueAndEveryShownRowWritten)
{
    size_t told = 0;
    for (const HiddenRowsCase& c : kHiddenRows) {
        SCOPED_TRACE(testing::PrintToString(c));
        // SetUp runs once for the whole test, while each pass changes settings, so the session is
        // reset here for every case.
        Session().Reset();
        RegisteredPage p(c.progId);
        ASSERT_TRUE(p.Init());
        runtime::DTMContext& context = Session().Context();
        runtime::RequestList list;
        CollectWrite(p, c, list);
        // True if some row of the collected Write belongs to the element and has the given
        // visibility.
        const auto carries = [&](const std::string& element, bool shown) {
            return std::any_of(list.Rows().begin(), list.Rows().end(), [&](const auto& row) {
                return row.element == element && row.shown == shown;
            });
        };
        // Looks for a request with at least one hidden row and no shown one. An element that
        // serves both kinds does not qualify, as its failure would concern a value the user can
        // see.
        const auto hidden = std::find_if(list.Requests().begin(), list.Requests().end(), [&](const auto& r) {
            return carries(r.element->GetName(), false) && !carries(r.element->GetName(), true);
        });
        // Not every case has such a request. Those without are skipped, and the count in told
        // makes sure that at least one case was really tested.
        if (hidden == list.Requests().end()) continue;
        ++told;
        std::vector<std::shared_ptr<runtime::IPrivateDataElement>> written;
        std::set<std::string> shownWritten;
        // Treats every request but the chosen one as written, and gathers the labels of the shown
        // rows among them for the check below.
        for (const runtime::ExchangeRequest& request : list.Requests()) {
            if (request.element == hidden->element) continue;
            written.push_back(request.element);
            for (const auto& row : list.Rows())
                if (row.shown && row.element == request.element->GetName()) shownWritten.insert(row.label);
        }
        const std::string box = tolvane::ExchangeFailureText::Make(
                                    context, {{hidden->element->GetName(), "The device did not answer"}},
                                    true, written, list.Rows())
                                    .text;
        // If several rows belong to the failed element, the label of the last one is used; all of
        // them are hidden rows by the choice made above.
        std::string hiddenLabel;
        for (const auto& row : list.Rows())
            if (row.element == hidden->element->GetName()) hiddenLabel = row.label;
        EXPECT_NE(box.find(hiddenLabel + " (not shown on the page)"), std::string::npos) << box;
        for (const std::string& label : shownWritten) EXPECT_NE(box.find(label), std::string::npos) << box;
        EXPECT_EQ(box.find(" more"), std::string::npos) << box;
    }
    EXPECT_GT(told, 0u) << "a page has a request that carries only hidden rows";
}

// A value the project lacks is left out of the page's Write; the box says so under one heading for
// every such value and offers Read as a way to give one a value only where a read can bring it (a value
// the device only takes is given on the page).
constexpr const char* kPreambles = "CC059";
constexpr const char* kDescriptor = "p14006_32_hart_description/p14006_32_hart_description";

struct AdviceCase {
    const char* name;
    std::vector<const char*> lacked;
    const char* told;
};

void PrintTo(const AdviceCase& c, std::ostream* os)
{
    *os << c.name;
}

// The texts are compared word for word, line breaks included. One lacked value takes the singular
// wording, two the plural. In OneOfEach the box names Descriptor first although kPreambles stands
// first in lacked, so the order of the labels does not follow the order of that list. Read is
// offered there in general, and the closing sentence takes back only the value it cannot bring.
const AdviceCase kAdvice[] = {
    {"NotReported",
     {kPreambles},
     "The project lacks this value: it was left out, and the device keeps its own value:\nResponse "
     "preambles\n\nTo write it, give it a value first: type or choose it on "
     "the page. The device does not report this value, so Read cannot bring it."},
    {"Reported",
     {kDescriptor},
     "The project lacks this value: it was left out, and the device keeps its own value:\nDescriptor\n\nTo "
     "write it, give it a value first: type or choose it on the page, or take the device's value with Read."},
    {"OneOfEach",
     {kPreambles, kDescriptor},
     "The project lacks these values: they were left out, and the device keeps its own values:\nDescriptor, "
     "Response preambles\n\nTo write them, give each a value first: type or choose it on the page, or take "
     "the device's value with Read. The device does not report Response preambles, so Read cannot bring "
     "it."},
};

class PageWriteAdvice : public SessionTest, public ::testing::WithParamInterface<AdviceCase> {};

TEST_P(PageWriteAdvice, OffersReadOnlyForALackedValueAReadCanBringUnderOneHeading)
{
    const AdviceCase& c = GetParam();
    RegisteredPage p("Tolvane.hart");
    ASSERT_TRUE(p.Init());
    // Done after Init, so the page opens with its values and loses them only before the Write.
    for (const char* element : c.lacked) Session().Element(element)->MarkNotHeld();
    // Drops boxes from opening the page, so the single one expected below is that of the Write.
    Session().Messages().calls.clear();
    ASSERT_TRUE(p.page->ReadWrite()->WriteParameter());
    ASSERT_TRUE(p.WaitForReadWrite());
    ASSERT_EQ(Session().Messages().calls.size(), 1u);
    const std::string& told = Session().Messages().calls[0].prompt;
    // Searches for the text instead of comparing the whole prompt, since the box may say more
    // around it.
    EXPECT_NE(told.find(c.told), std::string::npos) << told;
    // The first and the last place of the heading are the same only if it does not occur twice.
    EXPECT_EQ(told.find("The project lacks"), told.rfind("The project lacks")) << "one heading: " << told;
}

INSTANTIATE_TEST_SUITE_P(Lacked, PageWriteAdvice, ::testing::ValuesIn(kAdvice),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pagetest
