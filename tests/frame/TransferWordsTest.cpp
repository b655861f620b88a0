// A transfer that fails names each value by the label a person reads, and by its tag as well where
// another value of the data set goes by the same label, so that the person can find it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frame/app/session/FrameSession.h"
#include "runtime/DTMContext.h"
#include "runtime/HartExchange.h"
#include "runtime/ParameterCollection.h"
#include "runtime/ProcessManager.h"
#include "tests/runtime/TempFolder.h"
#include "tolvane/datamodel/LanguageHelpers.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/dtm/DownloadCheck.h"

namespace {

TEST(TransferWords, EveryElementATransferReadsOrWritesIsNamedByItsDescriptorAndByItsTagWhereShared)
{
    std::ostringstream out, err;
    frame::SessionOptions options;
    options.verb = "upload";
    frame::FrameSession session(options, out, err);
    ASSERT_TRUE(session.Open()) << err.str();
    runtime::DTMContext& context = *session.Dtm()->DTMContext();
    runtime::ParameterCollection& parameters = context.Parameters();
    // The values that go by each name, from the labels and the rows the pages show; an object only by a
    // label of its own.
    std::map<std::string, std::set<std::string>> named, described;
    for (const auto& item : parameters.Elements())
        if (const auto* e = dynamic_cast<const tolvane::clsDataElement*>(item.get())) {
            if (std::string d = tolvane::LanguageHelpers::DescriptorName(context, *e); !d.empty())
                described[d].insert(e->Name);
            if (!e->Label.empty() && !e->Name.ends_with('/')) named[e->Label].insert(e->Name);
            if (const std::string name = tolvane::LanguageHelpers::ValueName(context, *e); !name.empty())
                named[name].insert(e->Name);
        }
    size_t tagged = 0;
    for (const bool download : {false, true}) {
        size_t checked = 0;
        for (const auto& request : session.Dtm()->Processes()->TransferRequests(download)) {
            const auto* e = dynamic_cast<const tolvane::clsDataElement*>(request.element.get());
            if (!e) continue;
            const runtime::ExchangeFailure failure{
                e->Name, "", runtime::ExchangeFailure::Cause::NoAnswer,
                download ? e->HARTParamWriteCommand : e->HARTParamReadCommand, 0};
            const std::string reason = tolvane::DownloadCheck::Worded(context, failure).reason;
            SCOPED_TRACE((download ? "download: " : "upload: ") + e->Name + ": " + reason);
            // The values the request carries: the element, or the members of its object.
            std::set<std::string> own{e->Name};
            for (const auto& member : parameters.GetGroupMembers(e->Name)) own.insert(member->GetName());
            std::string label, tag;
            for (const std::string& name : own)
                if (const size_t at = reason.find(" (" + name + "): "); at != std::string::npos) {
                    label = reason.substr(0, at);
                    tag = name;
                }
            // A descriptor may hold ": " itself: the longest one the reason starts with.
            if (tag.empty())
                for (const auto& [name, values] : described)
                    if (name.size() > label.size() && reason.rfind(name + ": ", 0) == 0) label = name;
            ++checked;
            ASSERT_TRUE(described.contains(label)) << "named by no descriptor of the data set";
            bool ownName = false, shared = false;
            for (const std::string& name : described.at(label))
                (own.contains(name) ? ownName : shared) = true;
            EXPECT_TRUE(ownName) << "named by another value's descriptor";
            // A row label the value shares with another value tells them apart by the tag as well.
            bool rowShared = false;
            for (const auto& [row, values] : named)
                rowShared = rowShared || (values.contains(tag) && values.size() > 1);
            if (shared) {
                EXPECT_FALSE(tag.empty()) << "a shared name without its tag";
            }
            if (!tag.empty()) {
                EXPECT_TRUE(shared || rowShared) << "a tag not needed";
            }
            tagged += !tag.empty();
        }
        EXPECT_GT(checked, 100u);
    }
    EXPECT_GT(tagged, 50u);
    EXPECT_TRUE(session.Close());
}

// A project that does not exist lacks every value: the list of what a download would write in their
// place names each by its words, an object's copy of a unit too, with the unit's text for its code; a
// label that several values share comes with the tag of each, so that no two lines are the same.
TEST(TransferWords, EveryValueTheProjectLacksIsNamedByItsDescriptorAndShownAsItsText)
{
    const runtime::test::TempFolder folder("transfer_words");
    std::ostringstream out, err;
    frame::SessionOptions options;
    options.verb = "download";
    options.project = (folder.Path() / "missing.xml").string();
    frame::FrameSession session(options, out, err);
    ASSERT_TRUE(session.Open()) << err.str();
    runtime::DTMContext& context = *session.Dtm()->DTMContext();
    const std::vector<runtime::ExchangeFailure> lacked = tolvane::DownloadCheck::FellBackOnLoad(context);
    ASSERT_GT(lacked.size(), 300u);
    std::set<std::string> reasons;
    for (const runtime::ExchangeFailure& value : lacked) {
        EXPECT_TRUE(reasons.insert(value.reason).second) << value.reason;
        // A tag stands whole, right after the label, or not at all.
        const size_t slash = value.element.find('/');
        if (value.reason.find(value.element.substr(0, slash)) != std::string::npos) {
            EXPECT_NE(value.reason.find(" (" + value.element + "): "), std::string::npos) << value.reason;
        }
    }
    const auto reasonOf = [&](const std::string& element) {
        const auto found = std::find_if(lacked.begin(), lacked.end(), [&](const runtime::ExchangeFailure& f) {
            return f.element == element;
        });
        return found == lacked.end() ? std::string() : found->reason;
    };
    EXPECT_EQ(reasonOf("s42408_32_messbereich_a_durchflussgeschwin/p42202_32_einheitxgeschwindigkeit"),
              "Unit of the flow velocity values of Value of the flow velocity at 0 % of the output "
              "(s42408_32_messbereich_a_durchflussgeschwin/p42202_32_einheitxgeschwindigkeit): not in the "
              "project, it "
              "takes its initial value m/s");
    EXPECT_EQ(
        reasonOf("p38004_32_stromausgang_a_zeitkonstante/p38004_32_stromausgang_a_zeitkonstante"),
        "Time constant of the output (p38004_32_stromausgang_a_zeitkonstante/"
        "p38004_32_stromausgang_a_zeitkonstante): not in the project, it takes its initial value 3 [s]");
    EXPECT_EQ(reasonOf("p42202_32_einheitxgeschwindigkeit/p42202_32_einheitxgeschwindigkeit"),
              "Unit of the flow velocity values: not in the project, it takes its initial value m/s");
    EXPECT_TRUE(session.Close());
}

}  // namespace
