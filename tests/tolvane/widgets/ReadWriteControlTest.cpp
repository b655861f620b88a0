// The read/write control on the session's data set: when it starts nothing, the end of an exchange
// it no longer waits for, the data state its answers leave and the message of a read that failed.
#include <gtest/gtest.h>

#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "frame/sim/SimFault.h"
#include "platform/core/Variant.h"
#include "platform/core/VbConv.h"
#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "runtime/RequestList.h"
#include "tolvane/datamodel/LanguageHelpers.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/pages/PageSessionRig.h"
#include "tolvane/widgets/ExchangeFailureText.h"
#include "tolvane/widgets/ctlReadWrite.h"

namespace pagetest {
namespace {

using platform::Variant;
using tolvane::ctlReadWrite;

class ReadWriteControl : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        control->platform::UserControl::Create(&host);
        collect = control->CollectReadParameters.Connect([this](runtime::RequestList& list, Variant&) {
            ++collected;
            for (const std::string& group : groups) list.AddRequest(Session().Element(group), false);
        });
        completed =
            control->ReadCompleted.Connect([this](const std::string&, const Variant&) { ++completions; });
    }
    void TearDown() override { control->Unload(); }

    QWidget host;
    std::shared_ptr<ctlReadWrite> control = ctlReadWrite::Make();
    platform::ScopedConnection collect;
    platform::ScopedConnection completed;
    int collected = 0;
    int completions = 0;
    std::vector<std::string> groups{"p14004_32_hart_tag/"};
};

// Objects the device reads over command 128, each with one labelled parameter of its own label.
std::vector<std::string> LabelledObjects(size_t count, std::vector<std::string>& labels)
{
    std::vector<std::string> groups;
    runtime::ParameterCollection& parameters = Session().Context().Parameters();
    for (const auto& item : parameters.Elements()) {
        const auto group = std::dynamic_pointer_cast<tolvane::clsDataElement>(item);
        if (!group || !group->Name.ends_with("/") || group->HARTParamReadCommand != 128) continue;
        std::vector<std::string> own;
        for (const auto& member : parameters.GetGroupMembers(group->Name))
            if (const auto* e = dynamic_cast<const tolvane::clsDataElement*>(member.get());
                e && !e->Label.empty())
                own.push_back(tolvane::LanguageHelpers::DescriptorName(Session().Context(), *e));
        if (own.size() != 1 || std::find(labels.begin(), labels.end(), own[0]) != labels.end()) continue;
        groups.push_back(group->Name);
        labels.push_back(own[0]);
        if (groups.size() == count) break;
    }
    return groups;
}

TEST_F(ReadWriteControl, StartsNothingBeforeInitOrWhileDisabled)
{
    EXPECT_FALSE(control->ReadParameter());
    control->Init(Session().Context());
    control->EnableControl(false);
    EXPECT_FALSE(control->ReadParameter());
    EXPECT_FALSE(control->Controls().Find("cmdRead")->Enabled());
    EXPECT_EQ(collected, 0);

    control->EnableControl(true);
    EXPECT_TRUE(control->Controls().Find("cmdRead")->Enabled());
    EXPECT_TRUE(control->ReadParameter());
    EXPECT_FALSE(control->ReadParameter()) << "one exchange at a time";
    EXPECT_FALSE(control->Controls().Find("cmdRead")->Enabled()) << "busy";
    ASSERT_TRUE(Session().RunUntil([&] { return completions == 1; }));
    EXPECT_EQ(collected, 1);
    EXPECT_TRUE(control->Controls().Find("cmdRead")->Enabled());
}

TEST_F(ReadWriteControl, NothingToReadIsDoneAtOnce)
{
    control->Init(Session().Context());
    groups.clear();
    EXPECT_TRUE(control->ReadParameter());
    EXPECT_FALSE(control->IsBusy());
    EXPECT_EQ(collected, 1);
}

TEST_F(ReadWriteControl, AnExitedControlHearsNoCompletion)
{
    control->Init(Session().Context());
    ASSERT_TRUE(control->ReadParameter());
    control->ExitControl();
    Session().RunUntil([] { return false; });
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(control->ReadParameter());
}

TEST_F(ReadWriteControl, ItsButtonsReadAndItsTextsComeFromTheDictionary)
{
    control->Init(Session().Context());
    control->SetLanguage(0x0409);
    EXPECT_EQ(control->Controls().Find("cmdWrite")->Caption(), "Write");
    control->Controls().Find("cmdRead")->Click();
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(control->Controls().Find("lblState")->Caption().rfind("Reading... 0 of ", 0), 0u);
    ASSERT_TRUE(Session().RunUntil([&] { return completions == 1; }));
    EXPECT_EQ(control->Controls().Find("lblState")->Caption(), "Done");
    EXPECT_TRUE(Session().Messages().calls.empty());
}

// Whatever the device answers, a value or a unit, the data set is no longer as loaded.
TEST_F(ReadWriteControl, TheAnswersOfAReadMarkTheDataSetChanged)
{
    control->Init(Session().Context());
    const auto status = Session().Element("DataStatus");
    for (const char* group : {"p14004_32_hart_tag/", "p42202_32_einheitxgeschwindigkeit/"}) {
        SCOPED_TRACE(group);
        groups = {group};
        completions = 0;
        status->TransientValue = Variant(int16_t{0});
        ASSERT_TRUE(control->ReadParameter());
        ASSERT_TRUE(Session().RunUntil([&] { return completions == 1; }));
        EXPECT_EQ(platform::CLng(status->TransientValue), 2);
    }
}

// A silent device: the message says once what happened and names the parameters as the export describes
// them (with their tags where other values share a name), a few of them, and counts the rest.
TEST_F(ReadWriteControl, AReadTheDeviceDoesNotAnswerSaysSoOnceWithTheParametersLabels)
{
    struct Case {
        size_t objects;
        const char* rest;  // what stands for the names left out; empty when all are named
    };
    for (const Case c : {Case{2, ""}, Case{9, "and 3 more"}}) {
        SCOPED_TRACE(c.objects);
        std::vector<std::string> labels;
        groups = LabelledObjects(c.objects, labels);
        ASSERT_EQ(groups.size(), c.objects);
        control->Init(Session().Context());
        Session().Messages().calls.clear();
        completions = 0;
        Session().Device().AddFault({.kind = frame::SimFaultKind::NoAnswer, .command = 128, .count = -1});
        ASSERT_TRUE(control->ReadParameter());
        ASSERT_TRUE(Session().RunUntil([&] { return completions == 1; }));
        Session().Device().ClearFaults();

        ASSERT_EQ(Session().Messages().calls.size(), 1u);
        const std::string& told = Session().Messages().calls[0].prompt;
        EXPECT_EQ(told.rfind("Reading from the device failed.", 0), 0u) << told;
        const std::string what = "The device did not answer";
        ASSERT_NE(told.find(what), std::string::npos) << told;
        EXPECT_EQ(told.find(what, told.find(what) + 1), std::string::npos) << "said once: " << told;
        const size_t named = std::min(labels.size(), size_t{6});
        for (size_t i = 0; i < labels.size(); ++i)
            EXPECT_EQ(told.find(labels[i]) != std::string::npos, i < named) << labels[i] << " in " << told;
        // An object is never named by its tag; a value whose label another value shares comes with its
        // own tag, which begins with its object's.
        for (const std::string& group : groups) {
            const size_t at = told.find(group);
            if (at != std::string::npos) {
                EXPECT_TRUE(at >= 2 && told.compare(at - 2, 2, " (") == 0) << told;
                EXPECT_NE(told[at + group.size()], ')') << told;
            }
        }
        EXPECT_EQ(told.find(c.rest) != std::string::npos, true) << told;
        EXPECT_LE(std::count(told.begin(), told.end(), '\n'), 3) << told;
    }
}

// A long exchange (a busy device is asked again and again) shows how many of its requests are done.
TEST_F(ReadWriteControl, ALongExchangeShowsHowFarItHasCome)
{
    std::vector<std::string> labels;
    groups = LabelledObjects(3, labels);
    ASSERT_EQ(groups.size(), 3u);
    control->Init(Session().Context());
    Session().Device().AddFault({.kind = frame::SimFaultKind::Busy, .command = 128, .count = -1});
    ASSERT_TRUE(control->ReadParameter());
    const platform::Control& state = *control->Controls().Find("lblState");
    std::vector<std::string> shown;
    ASSERT_TRUE(Session().RunUntil([&] {
        if (shown.empty() || shown.back() != state.Caption()) shown.push_back(state.Caption());
        return completions == 1;
    }));
    Session().Device().ClearFaults();
    if (shown.back() != state.Caption()) shown.push_back(state.Caption());
    EXPECT_EQ(shown,
              (std::vector<std::string>{"Reading... 0 of 3", "Reading... 1 of 3", "Reading... 2 of 3", "Failed"}));
}

// A write that leaves out values the project lacks says that the device keeps its own and how to give
// one; it does not call that a failed write when nothing else was to be written.
TEST_F(ReadWriteControl, AWriteThatLeavesOutLackedValuesSaysWhatHappensNext)
{
    struct Case {
        std::vector<std::string> lacked;
        bool failingRequest;  // one more value whose object the device does not answer
        const char* told;
        int icon;  // a notice where nothing failed
    };
    const Case cases[] = {
        {{"4 mA trim"},
         false,
         "Nothing was written to the device.\n\nThe project lacks this value: it was left out, and the "
         "device "
         "keeps its own value:\n4 mA trim\n\nTo write it, give it a value first: type or choose it on the "
         "page, or take the device's value with Read.",
         platform::vbInformation},
        {{"Error condition", "4 mA trim"},
         true,
         "Writing to the device failed.\n\nThe project lacks these values: they were left out, and the "
         "device "
         "keeps its own values:\nError condition, 4 mA trim\n\nTo write them, give each a value first: "
         "type or choose it on the page, or take the device's value with Read.\n\nThe device did not "
         "answer:\nRow of the page",
         platform::vbCritical},
    };
    std::vector<std::string> labels;
    const std::vector<std::string> objects = LabelledObjects(1, labels);
    ASSERT_EQ(objects.size(), 1u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lacked.size());
        platform::ScopedConnection collectWrite =
            control->CollectWriteParameters.Connect([&](runtime::RequestList& list, Variant&) {
                if (c.failingRequest) {
                    list.AddRequest(Session().Element(objects[0]), true);
                    list.AddRow({objects[0], "Row of the page"});
                }
                for (const std::string& label : c.lacked)
                    list.AddRefused({label, tolvane::ExchangeFailureText::LackedReason(Session().Context())});
            });
        control->Init(Session().Context());
        Session().Messages().calls.clear();
        if (c.failingRequest)
            Session().Device().AddFault({.kind = frame::SimFaultKind::NoAnswer, .command = 128, .count = -1});
        control->WriteParameter();
        ASSERT_TRUE(Session().RunUntil([&] { return !control->IsBusy(); }));
        Session().Device().ClearFaults();
        ASSERT_EQ(Session().Messages().calls.size(), 1u);
        EXPECT_EQ(Session().Messages().calls[0].prompt, c.told);
        EXPECT_EQ(Session().Messages().calls[0].buttons & 0x70, c.icon);
    }
}

}  // namespace
}  // namespace pagetest
