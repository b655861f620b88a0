/*
 * Checks the ordered, name-keyed parameter collection and what its changes set off. NotifyChanged
 * runs the data model first and then the registered pages; NotifySetChanged does the same for the
 * whole set, and BeginUpdate and EndUpdate gather the page calls into one. Fake elements, model
 * and pages write to the log of a BoundContext, so the order of calls can be compared as one list.
 * The last tests cover the modification state, the data set lock agreed with the frame, and the
 * forwarding of frame events.
 */
#include <gtest/gtest.h>

#include "RuntimeFakes.h"
#include "platform/core/VbError.h"
#include "runtime/GUIManager.h"
#include "runtime/ParameterCollection.h"
#include "runtime/fdt/IFdtContainer.h"

using platform::VbError;
using runtime::test::BoundContext;
using runtime::test::FakeElement;
using runtime::test::Log;

namespace {

// Stands in for the frame: it records each request with its system tag and answers a lock with the
// current value of grants, so a test can count the requests and also make the frame refuse.
class FakeContainer : public fdt::IFdtContainer {
public:
    bool LockDataSet(const std::string& systemTag) override
    {
        requests.push_back("lock " + systemTag);
        return grants;
    }
    bool UnlockDataSet(const std::string& systemTag) override
    {
        requests.push_back("unlock " + systemTag);
        return true;
    }
    std::vector<std::string> requests;
    bool grants = true;
};

std::vector<std::string> NamesOf(const std::vector<runtime::ParameterCollection::ElementPtr>& elements)
{
    std::vector<std::string> names;
    for (const auto& e : elements) names.push_back(e->GetName());
    return names;
}

}  // namespace

TEST(ParameterCollection, GroupMembersInDefinitionOrderWithoutTheGroup)
{
    BoundContext b;
    for (const char* n : {"A/", "AB/header", "A/header", "B/x", "A/x", "A", "a/y"}) b.Add(n);
    auto& p = b.context.Parameters();
    // The group name is a case-sensitive prefix: "a/y" and "AB/header" do not begin with "A/", and
    // the element named exactly "A/" is the group itself and is left out.
    EXPECT_EQ(NamesOf(p.GetGroupMembers("A/")), (std::vector<std::string>{"A/header", "A/x"}));
    EXPECT_TRUE(p.GetGroupMembers("C/").empty());
    EXPECT_EQ(NamesOf(p.Elements()),
              (std::vector<std::string>{"A/", "AB/header", "A/header", "B/x", "A/x", "A", "a/y"}));
    // The members follow the elements that come and go, wherever they are placed.
    p.Remove("A/header");
    b.Add("A/a");
    // The second argument names the element to insert before, so "A/0" goes to the front of the
    // list, ahead of "A/". "A/a" was appended and therefore comes last among the members.
    p.Add(std::make_shared<FakeElement>("A/0"), platform::Variant(std::string("A/")));
    EXPECT_EQ(NamesOf(p.GetGroupMembers("A/")), (std::vector<std::string>{"A/0", "A/x", "A/a"}));
    // Without the slash the prefix also takes in "AB/header" and "A/", while the element named
    // exactly "A" is now the one left out.
    EXPECT_EQ(NamesOf(p.GetGroupMembers("A")),
              (std::vector<std::string>{"A/0", "A/", "AB/header", "A/x", "A/a"}));
    p.Clear();
    EXPECT_TRUE(p.GetGroupMembers("A/").empty());
}

TEST(ParameterCollection, ItemOfAMissingNameRaisesWhileFindProbes)
{
    BoundContext b;
    auto x = b.Add("A/x");
    auto& p = b.context.Parameters();
    EXPECT_EQ(p.Item("A/x"), x);
    EXPECT_EQ(p.Item(1), x);
    try {
        p.Item("a/x");  // names compare exactly
        FAIL() << "no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number(), platform::vbErrInvalidProcedureCall);
        EXPECT_NE(e.Description().find("\"a/x\""), std::string::npos) << e.Description();
    }
    EXPECT_EQ(p.Find("a/x"), nullptr);
    EXPECT_EQ(p.Find("A/x"), x);
    // Positions run from 1 to Count, so with one element both 2 and 0 raise.
    EXPECT_THROW(p.Item(2), VbError);
    EXPECT_THROW(p.Item(0), VbError);
}

TEST(ParameterCollection, AddingANameTwiceIsAnErrorAndKeepsTheFirst)
{
    BoundContext b;
    auto first = b.Add("X");
    // A duplicate name, an empty name and a null element are each refused, and the count of 1
    // below shows that no refused element stays behind.
    EXPECT_THROW(b.context.Parameters().Add(std::make_shared<FakeElement>("X")), VbError);
    EXPECT_THROW(b.context.Parameters().Add(std::make_shared<FakeElement>("")), VbError);
    EXPECT_THROW(b.context.Parameters().Add(nullptr), VbError);
    EXPECT_EQ(b.context.Parameters().Count(), 1);
    EXPECT_EQ(b.context.Parameters().Item("X"), first);
}

TEST(ParameterCollection, PlacesBeforeAndAfterAndRemoves)
{
    BoundContext b;
    auto& p = b.context.Parameters();
    b.Add("a");
    b.Add("d");
    // An anchor can be a name or a position from 1. Starting from a, d: "c" goes before "d", "b"
    // goes after "a" through the third argument, and "first" goes before position 1, which gives
    // first, a, b, c, d.
    p.Add(std::make_shared<FakeElement>("c"), platform::Variant("d"));
    p.Add(std::make_shared<FakeElement>("b"), {}, platform::Variant("a"));
    p.Add(std::make_shared<FakeElement>("first"), platform::Variant(int32_t{1}));
    EXPECT_EQ(NamesOf(p.Elements()), (std::vector<std::string>{"first", "a", "b", "c", "d"}));
    // A missing anchor raises and the new element must not remain in the collection.
    EXPECT_THROW(p.Add(std::make_shared<FakeElement>("z"), platform::Variant("missing")), VbError);
    EXPECT_FALSE(p.Contains("z"));

    p.Remove("b");
    EXPECT_EQ(NamesOf(p.Elements()), (std::vector<std::string>{"first", "a", "c", "d"}));
    // Removing "b" moves "d" from position 5 to 4, so lookup by name and by position must still
    // agree afterwards.
    EXPECT_EQ(p.Item("d"), p.Item(4));
    EXPECT_THROW(p.Remove("b"), VbError);
    EXPECT_EQ(p.Count(), 4);

    p.SetInitialized(true);
    // Clear also takes back the initialized flag, not just the elements.
    p.Clear();
    EXPECT_EQ(p.Count(), 0);
    EXPECT_FALSE(p.IsInitialized());
}

TEST(ParameterCollection, NotifyChangedRunsTheModelThenEveryPageBeforeItReturns)
{
    BoundContext b;
    auto x = b.Add("X");
    auto page1 = b.Page("P1", "id1");
    auto page2 = b.Page("P2", "id2");
    b.log.clear();
    b.context.Parameters().NotifyChanged(x, "");
    EXPECT_EQ(b.log, (Log{"DataChanged X", "P1.ParameterChanged X", "P2.ParameterChanged X"}));
}

TEST(ParameterCollection, NotifyChangedIsReentrant)
{
    BoundContext b;
    auto x = b.Add("X");
    auto y = b.Add("Y");
    auto z = b.Add("Z");
    auto page1 = b.Page("P1", "id1");
    auto page2 = b.Page("P2", "id2");
    // The model's rules change Y when X changes; the first page changes Z when it sees Y.
    b.model->onDataChanged = [&](const auto& e, runtime::DTMContext& c) {
        if (e == x) c.Parameters().NotifyChanged(y, "");
    };
    page1->onParameterChanged = [&](const auto& e) {
        if (e == y) b.context.Parameters().NotifyChanged(z, "");
    };
    b.log.clear();
    b.context.Parameters().NotifyChanged(x, "");
    // A nested announcement runs to its end before the outer one goes on. The rule for X announces
    // Y before any page hears of X; P1 announces Z while handling Y, so P2 hears Z before Y, and
    // both pages hear X last.
    EXPECT_EQ(b.log, (Log{"DataChanged X", "DataChanged Y", "P1.ParameterChanged Y", "DataChanged Z",
                          "P1.ParameterChanged Z", "P2.ParameterChanged Z", "P2.ParameterChanged Y",
                          "P1.ParameterChanged X", "P2.ParameterChanged X"}));
}

// What the rules and the pages announce while an announcement runs shares its cause; a failing rule
// does not leave its cause behind for the next announcement.
TEST(ParameterCollection, EveryAnnouncementNamesTheElementThatBeganIt)
{
    BoundContext b;
    auto x = b.Add("X");
    auto y = b.Add("Y");
    auto z = b.Add("Z");
    auto w = b.Add("W");
    auto page = b.Page("P1", "id1");
    b.model->onDataChanged = [&](const auto& e, runtime::DTMContext& c) {
        if (e == x) c.Parameters().NotifyChanged(y, "");
        if (e == w) throw VbError(13, "rules", "Type mismatch in a rule");
    };
    page->onParameterChanged = [&](const auto& e) {
        if (e == y) b.context.Parameters().NotifyChanged(z, "");
    };
    std::vector<std::string> heard;
    const platform::ScopedConnection announced =
        b.context.Parameters().Announced.Connect([&](const auto& element, const auto& cause) {
            // Each entry reads "element<cause". Y and Z are announced inside the announcement of
            // X, so both carry X as their cause.
            heard.push_back(element->GetName() + "<" + cause->GetName());
        });
    b.context.Parameters().NotifyChanged(x, "");
    // W is still announced although its rule throws. Z, announced next from outside, must name
    // itself as the cause; "Z<W" here would mean that the failed call had left its cause in place.
    EXPECT_THROW(b.context.Parameters().NotifyChanged(w, ""), VbError);
    b.context.Parameters().NotifyChanged(z, "");
    EXPECT_EQ(heard, (std::vector<std::string>{"X<X", "Y<X", "Z<X", "W<W", "Z<Z"}));
}

TEST(ParameterCollection, APageUnregisteredDuringABroadcastIsNotCalled)
{
    BoundContext b;
    auto x = b.Add("X");
    auto page1 = b.Page("P1", "id1");
    auto page2 = b.Page("P2", "id2");
    // P1 removes P2 while the broadcast is under way. The test still holds page2, so it is the
    // registration, not the page's lifetime, that keeps P2 from being called.
    page1->onParameterChanged = [&](const auto&) { b.context.GUIManager().UnregisterGUI("id2"); };
    b.log.clear();
    b.context.Parameters().NotifyChanged(x, "");
    EXPECT_EQ(b.log, (Log{"DataChanged X", "P1.ParameterChanged X"}));
}

TEST(ParameterCollection, AFailingModelStillLetsThePagesShowTheChangeAndRaisesAfterwards)
{
    BoundContext b;
    auto x = b.Add("X");
    auto page = b.Page("P1", "id1");
    b.model->onDataChanged = [](const auto&, auto&) {
        throw VbError(13, "rules", "Type mismatch in a rule");
    };
    b.log.clear();
    // The error from the model is held back until the pages have been told, then reaches the
    // caller with its description intact; the log compared below shows P1 called despite the
    // failure.
    try {
        b.context.Parameters().NotifyChanged(x, "");
        FAIL() << "no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.Description(), "Type mismatch in a rule");
    }
    EXPECT_EQ(b.log, (Log{"DataChanged X", "P1.ParameterChanged X"}));
}

TEST(ParameterCollection, UpdatesTellThePagesOnceAtTheEnd)
{
    BoundContext b;
    auto x = b.Add("X");
    auto y = b.Add("Y");
    auto page = b.Page("P1", "id1");
    auto& p = b.context.Parameters();
    b.log.clear();
    // Updates nest. The model still runs at once for each change, but the pages hear nothing until
    // the outermost EndUpdate, and then get a single ParameterSetChanged in place of a call for X
    // and one for Y.
    p.BeginUpdate();
    p.NotifyChanged(x, "");
    p.BeginUpdate();
    p.NotifyChanged(y, "");
    p.EndUpdate();
    EXPECT_EQ(b.log, (Log{"DataChanged X", "DataChanged Y"}));
    p.EndUpdate();
    EXPECT_EQ(b.log, (Log{"DataChanged X", "DataChanged Y", "P1.ParameterSetChanged"}));
    p.EndUpdate();  // unbalanced: harmless
    p.BeginUpdate();
    p.EndUpdate();  // nothing changed: nothing told
    EXPECT_EQ(b.log.size(), 3u);
}

TEST(ParameterCollection, NotifySetChangedInitialisesANewDataSetFirst)
{
    BoundContext b;
    auto x = b.Add("X");
    x->initial = platform::Variant(int32_t{5});
    auto page = b.Page("P1", "id1");
    b.log.clear();
    // The first call initialises the elements, copying the initial value 5 into the transient one,
    // and sets the flag before the model is told, hence initialized=1. The second call finds the
    // set initialised and skips InitNew, which would otherwise overwrite values already changed.
    b.context.Parameters().NotifySetChanged("");
    EXPECT_EQ(b.log, (Log{"InitNew X", "DataSetChanged initialized=1", "P1.ParameterSetChanged"}));
    EXPECT_TRUE(x->transient.SameAs(platform::Variant(int32_t{5})));
    b.log.clear();
    b.context.Parameters().NotifySetChanged("");
    EXPECT_EQ(b.log, (Log{"DataSetChanged initialized=1", "P1.ParameterSetChanged"}));
}

TEST(ParameterCollection, ModificationStateFollowsChangesThatCountForTheDataSet)
{
    BoundContext b;
    auto counts = b.Add("counts", 0x10);
    auto command = b.Add("command", 4);
    auto& p = b.context.Parameters();
    p.NotifyChanged(counts, "");
    EXPECT_EQ(p.ModificationState(), 0);  // not initialised yet: building the set is no modification
    // This initialises the set; only from here on can a change count as a modification.
    p.NotifySetChanged("");
    p.NotifyChanged(command, "");
    EXPECT_EQ(p.ModificationState(), 0);
    // Of the two elements, the one added with 0x10 moves the state from 0 to 1, while the change
    // of the one added with 4 has just left it at 0.
    p.NotifyChanged(counts, "");
    EXPECT_EQ(p.ModificationState(), 1);
    platform::PropertyBag bag;
    // Writing the context to a property bag resets the state to 0.
    b.context.WriteToPropBag(bag);
    EXPECT_EQ(p.ModificationState(), 0);
}

TEST(ParameterCollection, DataSetLock)
{
    BoundContext b;
    auto page = b.Page("P1", "id1");
    auto& p = b.context.Parameters();
    EXPECT_TRUE(p.LockDataSet());  // no frame yet: granted
    p.UnlockDataSet();
    auto frame = std::make_shared<FakeContainer>();
    b.context.SetContainer(frame);
    b.context.SetSystemTag("SYS");
    EXPECT_FALSE(p.IsLocked());
    EXPECT_TRUE(p.LockDataSet());
    // The lock is not counted: two calls send one request to the frame, a single unlock releases
    // it, and a second unlock returns false without asking the frame.
    EXPECT_TRUE(p.LockDataSet());  // held already: granted without asking again
    EXPECT_TRUE(p.IsLocked());
    EXPECT_FALSE(p.IsForeignLocked());
    // Starts as true so that the false checked below proves that UnlockDataSet writes the flag.
    bool foreign = true;
    EXPECT_TRUE(p.UnlockDataSet(&foreign));
    EXPECT_FALSE(foreign);
    EXPECT_FALSE(p.UnlockDataSet());
    EXPECT_EQ(frame->requests, (std::vector<std::string>{"lock SYS", "unlock SYS"}));

    // Another user locks: our lock is refused and the pages are locked.
    b.log.clear();
    p.OnLockDataSet("tag", "someone");
    EXPECT_TRUE(p.IsForeignLocked());
    EXPECT_TRUE(p.IsLocked());
    EXPECT_TRUE(b.context.GUIManager().IsLocked());
    EXPECT_EQ(b.log, (Log{"P1.LockStateChanged 1"}));
    EXPECT_FALSE(p.LockDataSet());
    EXPECT_TRUE(p.OnUnlockDataSet("tag", "someone"));
    EXPECT_FALSE(p.IsLocked());
    EXPECT_TRUE(p.LockDataSet());

    // The frame refuses.
    p.UnlockDataSet();
    // The own lock was given back first, because a held lock is granted without asking and the
    // refusal would then never be seen.
    frame->grants = false;
    EXPECT_FALSE(p.LockDataSet());
    EXPECT_FALSE(p.IsLocked());
}

TEST(ParameterCollection, FrameEventsAreForwarded)
{
    BoundContext b;
    auto& p = b.context.Parameters();
    std::vector<std::string> seen;
    auto c1 =
        p.ChildParameterChanged.Connect([&](const std::string& tag) { seen.push_back("child " + tag); });
    auto c2 = p.FrameParameterChanged.Connect(
        [&](const std::string& tag, const std::string& xml) { seen.push_back("param " + tag + " " + xml); });
    // Each frame event goes out on its own signal with its arguments unchanged: the tag alone for
    // a child, the tag and the XML for a parameter.
    p.OnChildParameterChanged("T1");
    p.OnParameterChanged("T2", "<x/>");
    EXPECT_EQ(seen, (std::vector<std::string>{"child T1", "param T2 <x/>"}));
}
