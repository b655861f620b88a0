/*
 * Checks the context that ties a DTM's parameters, messages and stored settings together. Init
 * binds it to a data model once; elements and persist objects are then added and take part in
 * saving, loading and starting a new data set. The fakes write each call into a shared log, so the
 * tests can compare the order of the steps as well as the result. Message boxes go to a fake
 * service that records them.
 */
#include <gtest/gtest.h>

#include "RuntimeFakes.h"
#include "platform/core/FakeServices.h"
#include "platform/core/VbError.h"
#include "runtime/DeviceTypeInfo.h"

using platform::VbError;
using runtime::test::BoundContext;
using runtime::test::FakePersist;
using runtime::test::Log;

TEST(DTMContext, InitBindsOnce)
{
    runtime::DTMContext context;
    Log log;
    auto model = std::make_shared<runtime::test::FakeDataModel>(log);
    EXPECT_FALSE(context.IsBound());
    EXPECT_EQ(context.Parameters().DataModel(), nullptr);
    context.Init(nullptr, model, nullptr, nullptr);
    EXPECT_TRUE(context.IsBound());
    EXPECT_EQ(context.Parameters().DataModel(), model);
    // Binding again is refused even with the same model, so a context cannot change its model
    // while others use it.
    EXPECT_THROW(context.Init(nullptr, model, nullptr, nullptr), VbError);
}

TEST(DTMContext, MessagesGoThroughTheMessageBoxService)
{
    platform::FakeServices services;
    BoundContext b;
    // The answer is scripted before the call, since the fake box has no user to press a button.
    services.messageBox->Script(platform::vbNo);
    EXPECT_EQ(b.context.MessageBox("Continue?", platform::vbYesNo, "Tag"), platform::vbNo);
    b.context.ShowError("Cannot shut down communication.");
    ASSERT_EQ(services.messageBox->calls.size(), 2u);
    EXPECT_EQ(services.messageBox->calls[0].prompt, "Continue?");
    EXPECT_EQ(services.messageBox->calls[0].title, "Tag");
    EXPECT_EQ(services.messageBox->calls[1].prompt, "Cannot shut down communication.");
    // ShowError uses the same service but offers just an OK button with the critical icon, so
    // there is no answer to evaluate.
    EXPECT_EQ(services.messageBox->calls[1].buttons, platform::vbOKOnly | platform::vbCritical);
}

TEST(DTMContext, WithoutPrivateDialogsNothingIsShownAndTheDefaultAnswerComes)
{
    platform::FakeServices services;
    BoundContext b;
    b.context.SetPrivateDialogEnabled(false);
    // With the dialogs off the default button decides: vbDefaultButton2 on a Yes/No box means No.
    // The text is kept in SuppressedMessages instead of being shown.
    EXPECT_EQ(b.context.MessageBox("Start?", platform::vbYesNo | platform::vbDefaultButton2), platform::vbNo);
    b.context.ShowError("failed");
    EXPECT_TRUE(services.messageBox->calls.empty());
    EXPECT_EQ(b.context.SuppressedMessages(), (std::vector<std::string>{"Start?", "failed"}));
}

TEST(DTMContext, PersistObjectsAreRegisteredOncePerKey)
{
    BoundContext b;
    auto archive = std::make_shared<FakePersist>("Archive", b.log);
    b.context.AddPersistObject(archive, "DTMArchive");
    // The key decides, not the object: a different object under a used key is refused, and the
    // first registration stays.
    EXPECT_THROW(b.context.AddPersistObject(std::make_shared<FakePersist>("Other", b.log), "DTMArchive"),
                 VbError);
    EXPECT_THROW(b.context.AddPersistObject(nullptr, "x"), VbError);
    EXPECT_EQ(b.context.PersistKeys(), (std::vector<std::string>{"DTMArchive"}));
}

TEST(DTMContext, SavesAndLoadsTheDataSetWithItsPersistObjects)
{
    BoundContext saved;
    auto a = saved.Add("A");
    auto c = saved.Add("C");
    a->transient = platform::Variant(int32_t{7});
    c->transient = platform::Variant("text");
    saved.context.AddPersistObject(std::make_shared<FakePersist>("PersistMan", saved.log), "clsPersistMan");
    platform::PropertyBag bag;
    saved.context.WriteToPropBag(bag);
    // Elements come first in the order they were added, followed by the values of the persist
    // objects.
    EXPECT_EQ(bag.Names(), (std::vector<std::string>{"A", "C", "PersistMan.Setting"}));

    BoundContext loaded;
    auto a2 = loaded.Add("A");
    auto c2 = loaded.Add("C");
    auto page = loaded.Page("P1", "id1");
    loaded.context.AddPersistObject(std::make_shared<FakePersist>("PersistMan", loaded.log), "clsPersistMan");
    // Adding elements and pages may already have written to the log, so it is emptied to leave
    // just the steps of the load.
    loaded.log.clear();
    loaded.context.ReadFromPropBag(bag);
    // The order matters: the change is announced after the elements and persist objects have been
    // read and the set counts as initialized, so a page never sees half-loaded values.
    EXPECT_EQ(loaded.log, (Log{"Read A", "Read C", "PersistMan.Read kept", "DataSetChanged initialized=1",
                               "P1.ParameterSetChanged"}));
    EXPECT_TRUE(a2->transient.SameAs(platform::Variant(int32_t{7})));
    EXPECT_TRUE(c2->transient.SameAs(platform::Variant("text")));
    EXPECT_TRUE(loaded.context.Parameters().IsInitialized());
    // Loaded values are not user changes, so the data set does not ask to be saved again.
    EXPECT_EQ(loaded.context.Parameters().ModificationState(), 0);
}

TEST(DTMContext, ALoadThatFailsForSomeElementsNamesThemAndLoadsTheRest)
{
    BoundContext b;
    auto a = b.Add("A");
    auto bad = b.Add("Bad");
    auto c = b.Add("C");
    // The failing element stands between two good ones, which shows that the load goes on behind
    // it.
    bad->failLoad = true;
    platform::PropertyBag bag;
    bag.WriteProperty("A", platform::Variant(int32_t{1}));
    bag.WriteProperty("C", platform::Variant(int32_t{3}));
    try {
        b.context.ReadFromPropBag(bag);
        FAIL() << "no error";
    } catch (const VbError& e) {
        // The error is raised after the whole load and names the element. C already has its value
        // 3 by then, and the data set counts as initialized in spite of the error.
        EXPECT_NE(e.Description().find("Bad"), std::string::npos) << e.Description();
    }
    EXPECT_TRUE(c->transient.SameAs(platform::Variant(int32_t{3})));
    EXPECT_TRUE(b.context.Parameters().IsInitialized());
}

TEST(DTMContext, InitNewDataSetInitialisesElementsAndPersistObjects)
{
    BoundContext b;
    auto a = b.Add("A");
    b.context.AddPersistObject(std::make_shared<FakePersist>("Archive", b.log), "DTMArchive");
    b.log.clear();
    EXPECT_FALSE(b.context.Parameters().IsInitialized());
    b.context.InitNewDataSet();
    // A new data set follows the same order as a load: elements first, then persist objects.
    EXPECT_EQ(b.log, (Log{"InitNew A", "Archive.InitNew"}));
    EXPECT_TRUE(b.context.Parameters().IsInitialized());
}

TEST(DTMContext, FrameAndStateProperties)
{
    // Init is not called in this test, so these properties must work on an unbound context too.
    runtime::DTMContext context;
    EXPECT_EQ(context.SystemTag(), "");
    EXPECT_EQ(context.Container(), nullptr);
    EXPECT_TRUE(context.PrivateDialogEnabled());
    context.SetSystemTag("SYS1");
    EXPECT_EQ(context.SystemTag(), "SYS1");
    // A device type is present from the start, with an empty manufacturer id, so callers need no
    // null check; setting null is refused to keep it that way.
    EXPECT_TRUE(context.DeviceType().ManufacturerId().IsEmpty());
    EXPECT_THROW(context.SetDeviceType(nullptr), VbError);
    EXPECT_FALSE(context.DataFolder().empty());
}
