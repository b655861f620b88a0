/*
 * Checks how a registry that binds a ProgID and a Guid to a factory finds classes, makes objects
 * and refuses bad requests. A lookup starts from a name, an id or an object-tag text, runs the
 * bound factory, and CreateAs then asks the new object for an interface. The local classes differ
 * in which interfaces they have and whether they are final, which decides what the registry can
 * tell before it makes anything. Every test works on its own registry, so a changed registration
 * does not reach another test.
 */
#include "platform/core/ClassRegistry.h"

#include <gtest/gtest.h>

using platform::ClassRegistry;
using platform::ComObject;
using platform::Guid;

namespace {

class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual std::string Hello() const = 0;
};

class Greeter : public ComObject, public IGreeter {
public:
    std::string Hello() const override { return "hello"; }
};

// Lacks IGreeter on purpose, so asking for that interface fails although the object itself can be
// made.
class Plain : public ComObject {};

// The parse result is dereferenced without a check, so these literals must stay well-formed.
const Guid kGreeterId = *Guid::Parse("{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}");
const Guid kPlainId = *Guid::Parse("{11111111-2222-3333-4444-555555555555}");

ClassRegistry MakeRegistry()
{
    ClassRegistry r;
    r.Register("Wayfell.NavBrowser", kGreeterId, [] { return std::make_shared<Greeter>(); });
    r.Register("Tolvane.Plain", kPlainId, [] { return std::make_shared<Plain>(); });
    return r;
}

}  // namespace

TEST(ClassRegistry, ProgIdsMatchInAnyLetterCase)
{
    const ClassRegistry r = MakeRegistry();
    for (const char* name : {"Wayfell.NavBrowser", "wayfell.navbrowser", "WAYFELL.NAVBROWSER"}) {
        SCOPED_TRACE(name);
        auto obj = r.CreateAs<IGreeter>(name);
        ASSERT_TRUE(obj);
        EXPECT_EQ(obj->Hello(), "hello");
        // The id does not depend on the spelling asked for, while the reverse lookup below gives
        // back the spelling used at registration.
        EXPECT_EQ(r.ClsidFromProgId(name), kGreeterId);
    }
    EXPECT_EQ(r.ProgIdFromClsid(kGreeterId), "Wayfell.NavBrowser");
}

TEST(ClassRegistry, UnregisteredNamesCreateNothingAndSayWhy)
{
    const ClassRegistry r = MakeRegistry();
    // The cases include a name one letter short, a blank inside a name, a well-formed id that
    // nobody registered, and an id that does not parse.
    for (const char* name :
         {"Wayfell.NavBrowse", "", "Wayfell.Nav Browser", "clsid:{99999999-2222-3333-4444-555555555555}",
          "clsid:not-a-guid", "../../bin/sh"}) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_EQ(r.CreateByName(name, &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(r.Create("Wayfell.NavBrowser "), nullptr);  // only object-tag class ids are trimmed
    EXPECT_FALSE(r.ClsidFromProgId("Nobody.Class"));
    EXPECT_FALSE(r.IsRegistered("Nobody.Class"));
}

TEST(ClassRegistry, CreatesByClsidAndByObjectTagClassId)
{
    const ClassRegistry r = MakeRegistry();
    // The same object is reached by the bare id, by a clsid: prefix in either case with or without
    // braces, by a braced id in lower case, and by ProgID.
    EXPECT_TRUE(r.CreateByClsid(kPlainId));
    EXPECT_TRUE(r.CreateByName("clsid:11111111-2222-3333-4444-555555555555"));
    EXPECT_TRUE(r.CreateByName("CLSID:{11111111-2222-3333-4444-555555555555}"));
    EXPECT_TRUE(r.CreateByName("{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}"));
    EXPECT_TRUE(r.CreateByName("tolvane.plain"));
}

TEST(ClassRegistry, ObjectWithoutTheInterfaceIsRefusedByCreateAs)
{
    const ClassRegistry r = MakeRegistry();
    std::string error;
    // The name is registered, so the null result comes from the interface step and the message has
    // to say so.
    EXPECT_EQ(r.CreateAs<IGreeter>("Tolvane.Plain", &error), nullptr);
    EXPECT_NE(error.find("interface"), std::string::npos);
}

TEST(ClassRegistry, ConflictingRegistrationsAreRejected)
{
    ClassRegistry r = MakeRegistry();
    auto factory = [] { return std::make_shared<Plain>(); };
    // The first call clashes because names compare without case and this one already has another
    // id; the second because kPlainId already belongs to Tolvane.Plain.
    EXPECT_THROW(r.Register("WAYFELL.NAVBROWSER", kPlainId, factory), std::invalid_argument);
    EXPECT_THROW(r.Register("Other.Name", kPlainId, factory), std::invalid_argument);
    EXPECT_THROW(r.Register("Other.Name", Guid{}, factory), std::invalid_argument);
    EXPECT_THROW(r.Register("", Guid::NewRandom(), factory), std::invalid_argument);
    // Registering the same pair again replaces the factory.
    r.Register("tolvane.plain", kPlainId, [] { return std::make_shared<Greeter>(); });
    // Succeeds only because the factory was replaced: the earlier one made a Plain, which has no
    // IGreeter.
    EXPECT_TRUE(r.CreateAs<IGreeter>("Tolvane.Plain"));
    // Removing by name must also remove the entry by id, which the next line checks.
    r.Unregister("TOLVANE.PLAIN");
    EXPECT_FALSE(r.CreateByClsid(kPlainId));
}

namespace {

class IPage {
public:
    virtual ~IPage() = default;
};

// Stands for the DTM: final, so its registration tells every interface it has.
class Heavy final : public ComObject, public IGreeter {
public:
    // Counting in the constructor shows whether a factory ran even when the caller gets no object
    // back.
    Heavy() { ++made; }
    std::string Hello() const override { return "heavy"; }
    static inline int made = 0;
};

}  // namespace

TEST(ClassRegistry, AClassOfTheWrongKindIsRefusedBeforeItIsMade)
{
    ClassRegistry r;
    r.Register("Tolvane.DTM", kPlainId, [] { return std::make_shared<Heavy>(); });
    r.Register("Wayfell.Greeter", kGreeterId, [] { return std::make_shared<Greeter>(); });
    // The answer has three states: true when the registered type has the interface, false when a
    // final type lacks it, and nullopt when it can't be known.
    EXPECT_EQ(r.Implements<IGreeter>("tolvane.dtm"), true);
    EXPECT_EQ(r.Implements<IPage>("Tolvane.DTM"), false);
    EXPECT_EQ(r.Implements<IGreeter>("Wayfell.Greeter"), true);
    // Greeter is not final: a factory of it could hand out a derived class that is a page.
    EXPECT_EQ(r.Implements<IPage>("Wayfell.Greeter"), std::nullopt);
    // An unknown name is also undecided rather than false.
    EXPECT_EQ(r.Implements<IPage>("Nobody.Here"), std::nullopt);

    // The counter is static, so it is reset just before the calls it has to count.
    Heavy::made = 0;
    std::string error;
    EXPECT_EQ(r.CreateAs<IPage>("Tolvane.DTM", &error), nullptr);
    EXPECT_EQ(Heavy::made, 0) << "nothing was created";
    EXPECT_NE(error.find("lacks the requested interface"), std::string::npos) << error;
    ASSERT_TRUE(r.CreateAs<IGreeter>("Tolvane.DTM"));
    EXPECT_EQ(Heavy::made, 1);

    // Not known without making one: it is made and then found lacking.
    EXPECT_EQ(r.CreateAs<IPage>("Wayfell.Greeter", &error), nullptr);
    EXPECT_NE(error.find("lacks the requested interface"), std::string::npos) << error;
}
