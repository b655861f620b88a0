// Collecting a page's data elements into a request list, on the built data model.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/VbConv.h"
#include "platform/forms/TextBox.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/RequestList.h"
#include "tolvane/datamodel/ElementFlags.h"
#include "tolvane/pagehost/ParamLinkPage.h"
#include "tolvane/pagehost/ProjectHelpers.h"

namespace {

using namespace paramlinktest;
using tolvane::ProjectHelpers::AddElementToRequest;
using tolvane::ProjectHelpers::CollectPageParameters;
using tolvane::ProjectHelpers::QueuedElements;

struct CollectRig : PageRig {
    CollectRig() { requests.Init(context); }
    size_t Collect(bool write)
    {
        runtime::RequestList list(communication);
        list.Init(context);
        CollectPageParameters(list, write, page->Controls(), context, page->Site(), false);
        return list.RequestCount();
    }
    std::vector<std::string> Queue(std::initializer_list<const char*> tags, bool write)
    {
        QueuedElements queued;
        for (const char* tag : tags)
            AddElementToRequest(element(tag), requests, write, context, false, queued);
        std::vector<std::string> names;
        for (const auto& [name, e] : queued) names.push_back(name);
        return names;
    }
    runtime::RequestList requests{communication};
};

TEST(CollectPageParameters, MembersGoInAsTheirGroupOnceAndLocalElementsNever)
{
    CollectRig rig;
    EXPECT_EQ(rig.Queue({kMean, kSpan, kMean, kTime}, false),
              (std::vector<std::string>{"p14403_32_skalierung_zeit/", "s14404_32_skalierung_y/"}));
    EXPECT_EQ(rig.requests.RequestCount(), 2u);
    EXPECT_TRUE(rig.Queue({kAddress, kBits}, false).empty());
    // A control showing the group itself does not queue it a second time.
    EXPECT_EQ(rig.Queue({kMean, "s14404_32_skalierung_y/"}, false),
              (std::vector<std::string>{"s14404_32_skalierung_y/"}));
}

TEST(CollectPageParameters, ReadQueuesEachObjectOfThePageOnceAndNoCommand)
{
    CollectRig rig;
    rig.services.messageBox->calls.clear();
    // Time, the y object (three controls), the HART tag; not the local list and bit list, not the command.
    EXPECT_EQ(rig.Collect(false), 3u);
    EXPECT_TRUE(rig.services.messageBox->calls.empty());
}

TEST(CollectPageParameters, WriteTakesPendingEditsFirstAndNeverAsksTheCommand)
{
    CollectRig rig;
    rig.services.messageBox->calls.clear();
    auto& time = rig.param("ctlTime");
    time.StartEdit.Raise();
    time.txtValue()->SetText("250");
    EXPECT_EQ(platform::CDbl(rig.element(kTime)->TransientValue), 120.0);
    const size_t all = rig.Collect(true);
    EXPECT_EQ(platform::CDbl(rig.element(kTime)->TransientValue), 250.0);
    EXPECT_TRUE(rig.services.messageBox->calls.empty()) << "no command was started";
    EXPECT_TRUE(rig.link("ctlCommand")->CommandInvokeId().empty());

    // An input error or the needed bit on one member keeps its object out of a write; the rest goes.
    for (int32_t bit : {0x4000, 0x8}) {
        rig.element(kSpan)->SetStatusFlag(bit);
        EXPECT_EQ(rig.Collect(true), all - 1) << bit;
        EXPECT_TRUE(rig.Queue({kMean}, true).empty()) << bit;
        rig.element(kSpan)->ClearStatusFlag(bit);
    }
}

// A value typed into a field the data set lacks and still in it at the Write (the field keeps the focus
// through a toolbar click) is taken before the check: it is written, not refused. What a write leaves
// out is named once a value and only from a row the person sees; the close's list of values that
// fail their check is the same walk.
TEST(CollectPageParameters, WriteTakesTheTypedTextBeforeItNamesWhatItLeavesOut)
{
    CollectRig rig;
    const auto tag = rig.element(kTag);
    tag->MarkNotHeld();
    rig.page->Site().UpdateParameter(tag);
    auto& field = rig.param("ctlTag");
    field.StartEdit.Raise();
    field.txtValue()->SetText("PUMP 7");
    runtime::RequestList list(rig.communication);
    list.Init(rig.context);
    CollectPageParameters(list, true, rig.page->Controls(), rig.context, rig.page->Site(), false);
    EXPECT_TRUE(list.Refused().empty());
    EXPECT_EQ(platform::CStr(tag->TransientValue), "PUMP 7");
    EXPECT_FALSE(tag->FellBackOnLoad());
    const auto& requests = list.Requests();
    EXPECT_TRUE(std::any_of(requests.begin(), requests.end(),
                            [](const auto& r) { return r.element->GetName() == "p14004_32_hart_tag/"; }));

    // The y centre shows in two rows, the y range only in a hidden one.
    rig.element(kMean)->SetStatusFlag(tolvane::StatusBits::Needed);
    rig.element(kSpan)->SetStatusFlag(tolvane::StatusBits::InputOutOfRange);
    rig.param("ctlSpan").SetVisible(false);
    list.Init(rig.context);
    CollectPageParameters(list, true, rig.page->Controls(), rig.context, rig.page->Site(), false);
    ASSERT_EQ(list.Refused().size(), 1u);
    EXPECT_EQ(list.Refused()[0].element, "Y centre");
    const auto rows = tolvane::ProjectHelpers::PageRows(rig.page->Controls(), rig.page->Site(), true);
    EXPECT_TRUE(
        tolvane::ProjectHelpers::RowsToName(rig.context, rows, tolvane::StatusBits::InputErrorMask).empty());
    rig.param("ctlSpan").SetVisible(true);
    const auto named =
        tolvane::ProjectHelpers::RowsToName(rig.context, rows, tolvane::StatusBits::InputErrorMask);
    ASSERT_EQ(named.size(), 1u);
    // Named as every message names the row's second value.
    EXPECT_EQ(named[0].element, "Y range (second value)");
}

TEST(CollectPageParameters, GroupWithUploadFlagButNoReadPositionIsQueuedItself)
{
    CollectRig rig;
    auto uc = rig.element("UC000/");
    ASSERT_EQ(uc->ReadResponsePosition, -1);
    tolvane::ProjectHelpers::QueuedElements queued;
    AddElementToRequest(uc, rig.requests, false, rig.context, false, queued);
    EXPECT_EQ(queued.count("UC000/"), 1u);
}

TEST(CheckElementTransfer, DecidesNeedAndPermission)
{
    CollectRig rig;
    bool allowed = false;
    // A member: needed by itself but allowed only as a member.
    EXPECT_TRUE(tolvane::ProjectHelpers::CheckElementTransfer(allowed, *rig.element(kTime), false, false,
                                                              false, rig.context));
    EXPECT_FALSE(allowed);
    EXPECT_TRUE(tolvane::ProjectHelpers::CheckElementTransfer(allowed, *rig.element(kTime), false, false,
                                                              true, rig.context));
    EXPECT_TRUE(allowed);
    // A DTM-local element takes no part.
    EXPECT_FALSE(tolvane::ProjectHelpers::CheckElementTransfer(allowed, *rig.element(kAddress), false, false,
                                                               false, rig.context));
    EXPECT_FALSE(allowed);
}

}  // namespace
