/*
 * Checks how one data element acts on others: copying values to coupled elements, passing on the
 * in-use state, packing the in-use states of optional elements into a bit list and back, and
 * finding group and members by name. Links between elements are held as names and looked up in the
 * data set when they are used. The fake model records each announced change in its changed list,
 * which the tests compare in order.
 */
#include <gtest/gtest.h>

#include "DataElementTestContext.h"
#include "tolvane/dtm/OptionalParameterList.h"

using platform::Variant;
using tolvane::clsDataElement;
using tolvane::test::ElementContext;

TEST(DataElementDependents, CoupledElementsReceiveValuesAndStatus)
{
    ElementContext c;
    auto source = c.Add("A");
    auto coupled = c.Add("B");
    source->AddCoupledParameter("B");
    // A name that is not in the data set must be skipped without an error and without an
    // announcement.
    source->AddCoupledParameter("missing");
    source->TransientValue = Variant(1.0f);
    source->DeviceValue = Variant(2.0f);
    source->PersistentValue = Variant(3.0f);
    source->StatusFlags(0x30004);
    source->Validity(true);
    // Set on the target only. The status word is copied from the source, yet this bit has to
    // survive, which is why the expected word is 0x30004 with Optional added.
    coupled->ParamOptional(true);

    source->UpdateCoupledParameter(&c.context);
    EXPECT_TRUE(coupled->TransientValue.SameAs(Variant(1.0f)));
    EXPECT_TRUE(coupled->DeviceValue.SameAs(Variant(2.0f)));
    EXPECT_TRUE(coupled->PersistentValue.SameAs(Variant(3.0f)));
    EXPECT_EQ(coupled->StatusWord(), 0x30004 | tolvane::StatusBits::Optional)
        << "keeps its own attribute bits";
    EXPECT_EQ(c.model->changed, std::vector<std::string>{"B"});
}

TEST(DataElementDependents, OptionalDependentsFollowTheInUseState)
{
    ElementContext c;
    auto master = c.Add("M");
    auto dep = c.Add("D");
    master->AddOptionalDependedParameter("D");
    master->AddOptionalDependedParameter("gone");
    master->ParamOptional(true);

    // The initiating call still hands the state on: the dependent becomes optional and, like its
    // master, is not in use. Only the announcement is left out.
    master->UpdateOptionalDependedParameter(c.Parameters(), true);
    EXPECT_TRUE(dep->ParamOptional());
    EXPECT_FALSE(dep->InUse());
    EXPECT_TRUE(c.model->changed.empty()) << "bInitiate announces nothing";

    master->InUse(true);
    // Without the second argument the same update also announces the dependent. The master is
    // absent from the list because its state was set directly.
    master->UpdateOptionalDependedParameter(c.Parameters());
    EXPECT_TRUE(dep->InUse());
    EXPECT_EQ(c.model->changed, std::vector<std::string>{"D"});
}

TEST(DataElementDependents, OptionalParameterListRoundTrip)
{
    using tolvane::DTMHelpers::ApplyOptionalParameterList;
    using tolvane::DTMHelpers::BuildOptionalParameterList;
    ElementContext c;
    // The list element is a byte array of length 8, which gives room for 64 optional elements.
    auto list = c.Add("OptParList", 1, 8);
    std::vector<std::shared_ptr<clsDataElement>> optional;
    for (const char* name : {"G/o1", "G/plain", "G/o2", "G/o3"}) {
        auto e = c.Add(name);
        e->Label = std::string("Label ") + name;
        if (std::string(name) != "G/plain") {
            e->ParamOptSelectable(true);
            optional.push_back(e);
        }
    }
    optional[0]->InUse(true);
    optional[2]->InUse(true);
    // This element is not selectable itself, so it takes no bit in the list; it only follows
    // "G/o2".
    auto follower = c.Add("G/o2/follower");
    optional[1]->AddOptionalDependedParameter("G/o2/follower");

    BuildOptionalParameterList(*list, c.Parameters());
    // Bits are numbered over the selectable elements alone, starting at the low end of the last
    // byte. "G/o1" has bit 0 and "G/o3" bit 2, so the byte is 1 + 4 = 5; "G/plain" takes no
    // number.
    EXPECT_TRUE(list->TransientValue.SameAs(Variant::Bytes({0, 0, 0, 0, 0, 0, 0, 5})));
    EXPECT_EQ(list->KeyList, "0:G/o1|1:G/o2|2:G/o3");
    EXPECT_EQ(list->ValueList(), "0:Label G/o1|1:Label G/o2|2:Label G/o3");

    // Only bit 1 is set, so "G/o2" is switched on and the other two off. All three change state,
    // and the follower is announced directly after the element it depends on.
    list->TransientValue = Variant::Bytes({0, 0, 0, 0, 0, 0, 0, 2});
    ApplyOptionalParameterList(*list, c.Parameters());
    EXPECT_FALSE(optional[0]->InUse());
    EXPECT_TRUE(optional[1]->InUse());
    EXPECT_FALSE(optional[2]->InUse());
    EXPECT_TRUE(follower->ParamOptional());
    EXPECT_TRUE(follower->InUse()) << "the switched element hands its state on";
    EXPECT_EQ(c.model->changed, (std::vector<std::string>{"G/o1", "G/o2", "G/o2/follower", "G/o3"}));

    c.model->changed.clear();
    // An empty value differs from a list of zero bits, which would switch "G/o2" off.
    list->TransientValue = Variant();
    ApplyOptionalParameterList(*list, c.Parameters());
    EXPECT_TRUE(optional[1]->InUse()) << "without a bit list the elements keep their state";
    EXPECT_TRUE(c.model->changed.empty());
}

TEST(DataElementDependents, OptionalParameterListIsBoundedByItsLength)
{
    ElementContext c;
    // One byte holds eight bits, so of the ten elements in use only "o0" to "o7" fit, and both the
    // bits and the key list stop there.
    auto list = c.Add("OptParList", 1, 1);
    for (int i = 0; i < 10; ++i) {
        auto e = c.Add("o" + std::to_string(i));
        e->ParamOptSelectable(true);
        e->InUse(true);
    }
    tolvane::DTMHelpers::BuildOptionalParameterList(*list, c.Parameters());
    EXPECT_TRUE(list->TransientValue.SameAs(Variant::Bytes({0xFF})));
    EXPECT_EQ(list->GetStringFromKeyList(7), "o7");
    EXPECT_EQ(list->GetStringFromKeyList(8), "") << "no ninth entry for eight bits";
}

TEST(DataElementDependents, GroupsAndParents)
{
    ElementContext c;
    auto group = c.Add("G/", 0, 0);
    auto a = c.Add("G/a");
    auto b = c.Add("G/b");
    auto tag = c.Add("~/Tag", 14, 8);
    auto plain = c.Add("Plain");
    // The parent's name is the element's own name cut after its last slash: "G/a" gives "G/".
    EXPECT_EQ(a->GetParentParameter(c.Parameters()), group);
    EXPECT_EQ(group->GetParentParameter(c.Parameters()), nullptr) << "the parent of \"G/\" would be \"\"";
    EXPECT_EQ(tag->GetParentParameter(c.Parameters()), nullptr) << "\"~/\" is no element";
    EXPECT_EQ(plain->GetParentParameter(c.Parameters()), nullptr);

    auto members = group->GetParentParameterCollection(c.Parameters(), *group);
    ASSERT_TRUE(members);
    EXPECT_EQ(*members, (std::vector<std::shared_ptr<clsDataElement>>{a, b}));
    // Asked through a member, the collection is that of its group and includes the member itself.
    // An element without a group gets a null pointer, not an empty collection.
    auto same = a->GetParentParameterCollection(c.Parameters(), *a);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->size(), 2u);
    EXPECT_FALSE(plain->GetParentParameterCollection(c.Parameters(), *plain));
}

TEST(DataElementDependents, TransferSelectionByUserLevel)
{
    ElementContext c;
    auto e = c.Add("D");
    // Both mode bits and the validity are set up front, so the user level alone decides the
    // results below.
    e->ElementMode = 2 | 4;
    e->RequiredUserLevel = 2;
    e->Validity(true);
    c.context.UserInfo().SetUserLevel(1);
    EXPECT_FALSE(e->IsDownloadParam(&c.context));
    EXPECT_FALSE(e->IsDeviceCommand(&c.context));
    // A level equal to the required one is enough. The level is read from the context at each
    // call, so the same element answers differently at once.
    c.context.UserInfo().SetUserLevel(2);
    EXPECT_TRUE(e->IsDownloadParam(&c.context));
    EXPECT_TRUE(e->IsDeviceCommand(&c.context));
}
