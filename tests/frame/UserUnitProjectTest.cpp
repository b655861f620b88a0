// User units through whole sessions: a value that follows a user unit keeps its number through
// project saves and loads, a set of values taken back, and a download to the device.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "DeviceWrites.h"
#include "SetDocument.h"
#include "frame/app/session/FrameSession.h"
#include "frame/host/ProjectStorage.h"
#include "platform/core/FakeServices.h"
#include "platform/core/VbConv.h"
#include "runtime/DTMContext.h"
#include "runtime/HartUnitTable.h"
#include "runtime/ParameterCollection.h"
#include "tests/runtime/TempFolder.h"
#include "tolvane/datamodel/ElementFlags.h"
#include "tolvane/datamodel/ElementRuntime.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/datamodel/clsDataModel.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/rules/UserUnits.h"

namespace {

using frame::FrameSession;
using frame::SessionOptions;
using frametest::DeviceObjects;
using platform::Variant;
using tolvane::VeltrumDataModel_2::UserUnitQuantities;
using tolvane::VeltrumDataModel_2::UserUnitQuantity;

// A factor other than 1 for each quantity, in the order of UserUnitQuantities.
constexpr float kFactors[] = {2.5f, 4.0f, 0.25f, 2.5f, 8.0f};

struct Followed {
    std::string unit;
    std::string follower;
    std::string factor;
    int16_t userCode = 0;
    float factorValue = 0;
    float value = 0;  // in the user unit
};

std::shared_ptr<tolvane::clsDataElement> Element(FrameSession& session, const std::string& name)
{
    auto e = std::dynamic_pointer_cast<tolvane::clsDataElement>(
        session.Dtm()->DTMContext()->Parameters().Find(name));
    if (!e) throw std::runtime_error("no element " + name);
    return e;
}

runtime::HartUnitTable& UnitTable(FrameSession& session)
{
    auto model = std::dynamic_pointer_cast<tolvane::clsDataModel>(
        session.Dtm()->DTMContext()->Parameters().DataModel());
    if (!model) throw std::runtime_error("no data model");
    return model->HartUnits();
}

void Edit(FrameSession& session, const std::string& name, const Variant& value)
{
    auto e = Element(session, name);
    e->TransientValue = value;
    session.Dtm()->DTMContext()->Parameters().NotifyChanged(e, "");
}

// The first 32-bit float that follows the quantity's unit element and travels to the device, on its
// own or as a member of its object.
std::string FollowerOf(FrameSession& session, const UserUnitQuantity& q)
{
    runtime::DTMContext& context = *session.Dtm()->DTMContext();
    runtime::ParameterCollection& all = context.Parameters();
    const auto downloaded = [&](const std::string& name) {
        const auto e = all.Find(name);
        return e && e->IsDownloadParam(&context);
    };
    for (const std::string& name : Element(session, std::string(q.UnitElement))->UnitDependentNames()) {
        auto e = std::dynamic_pointer_cast<tolvane::clsDataElement>(all.Find(name));
        if (!e || e->ValueType != 8) continue;
        if (downloaded(name) || downloaded(name.substr(0, name.find('/') + 1))) return name;
    }
    return {};
}

// Selects every user unit with its factor and gives one follower of each a value of its own.
std::vector<Followed> SelectUserUnits(FrameSession& session)
{
    std::vector<Followed> all;
    size_t row = 0;
    for (const UserUnitQuantity& q : UserUnitQuantities()) {
        Followed f{std::string(q.UnitElement), FollowerOf(session, q), std::string(q.FactorElement),
                   q.UserCode, kFactors[row++]};
        if (f.follower.empty()) throw std::runtime_error("no follower of " + f.unit);
        auto follower = Element(session, f.follower);
        // A value inside the range, which is given in the element's own unit.
        Variant low, high;
        double start = 1.25;
        if (follower->GetRange(0, low, high))
            start = platform::CDbl(low) + (platform::CDbl(high) - platform::CDbl(low)) / 7;
        start = UnitTable(session).Convert(start, follower->nInitUnit, follower->nUnit);
        Edit(session, f.follower, Variant(static_cast<float>(start)));
        Edit(session, f.unit, Variant(f.userCode));
        Edit(session, f.factor, Variant(f.factorValue));
        f.value = platform::CSng(follower->TransientValue);
        all.push_back(f);
    }
    return all;
}

const UserUnitQuantity& QuantityOf(const Followed& f)
{
    return *std::find_if(UserUnitQuantities().begin(), UserUnitQuantities().end(),
                         [&](const UserUnitQuantity& u) { return u.UserCode == f.userCode; });
}

void ExpectKept(FrameSession& session, const std::vector<Followed>& all, const std::string& when)
{
    const runtime::HartUnitTable& units = UnitTable(session);
    for (const Followed& f : all) {
        auto follower = Element(session, f.follower);
        EXPECT_EQ(follower->nUnit, f.userCode) << f.follower << " " << when;
        EXPECT_FLOAT_EQ(platform::CSng(follower->TransientValue), f.value) << f.follower << " " << when;
        EXPECT_FLOAT_EQ(platform::CSng(Element(session, f.factor)->TransientValue), f.factorValue) << when;
        EXPECT_TRUE(platform::VbEquals(Element(session, f.unit)->TransientValue, Variant(f.userCode)))
            << when;
        ASSERT_NE(units.Find(f.userCode), nullptr);
        EXPECT_DOUBLE_EQ(units.Find(f.userCode)->factor, f.factorValue) << f.userCode << " " << when;
    }
}

class UserUnitProjectTest : public ::testing::Test {
protected:
    SessionOptions Options(const std::string& verb) const
    {
        SessionOptions o;
        o.verb = verb;
        o.project = (folder.Path() / "project.xml").string();
        return o;
    }

    // Uploads the simulated device whose memory `state` keeps into the project (and saves it); `then` runs
    // on the session before it closes.
    void Upload(const std::filesystem::path& state, const std::function<void(FrameSession&)>& then = {})
    {
        SessionOptions o = Options("upload");
        o.simState = state.string();
        FrameSession session(o, out, err);
        ASSERT_TRUE(session.Open()) << err.str();
        ASSERT_TRUE(session.Transfer(true)) << err.str();
        if (then) then(session);
        ASSERT_TRUE(session.Close()) << err.str();
    }

    platform::FakeServices services;  // sessions take the process's clock: a test's is fake
    runtime::test::TempFolder folder{"user_unit_project"};
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(UserUnitProjectTest, LoadsSavesAndADownloadKeepTheValuesOfEveryUserUnit)
{
    std::vector<Followed> all;
    {
        FrameSession session(Options("upload"), out, err);
        ASSERT_TRUE(session.Open()) << err.str();
        ASSERT_TRUE(session.Transfer(true)) << err.str();
        all = SelectUserUnits(session);
        ASSERT_TRUE(session.Close()) << err.str();  // saves the project
    }
    for (int cycle = 1; cycle <= 3; ++cycle) {
        FrameSession session(Options("parameters"), out, err);
        ASSERT_TRUE(session.Open()) << err.str();
        ExpectKept(session, all, "after load " + std::to_string(cycle));
        ASSERT_TRUE(session.Close()) << err.str();
    }
    FrameSession session(Options("download"), out, err);
    ASSERT_TRUE(session.Open()) << err.str();
    ASSERT_TRUE(session.Transfer(false)) << err.str();
    ExpectKept(session, all, "after the download");
    // What the device took comes back unchanged.
    ASSERT_TRUE(session.Transfer(true)) << err.str();
    ExpectKept(session, all, "read back from the device");
    EXPECT_TRUE(session.Close());
}

TEST_F(UserUnitProjectTest, ASetOfValuesTakenBackKeepsTheValuesOfEveryUserUnit)
{
    FrameSession session(Options("parameters"), out, err);
    ASSERT_TRUE(session.Open()) << err.str();
    ASSERT_TRUE(session.Transfer(true)) << err.str();
    const std::vector<Followed> all = SelectUserUnits(session);
    const std::string parameters = session.Dtm()->GetParameters("");
    ASSERT_TRUE(session.Dtm()->SetParameters("", parameters)) << err.str();
    ExpectKept(session, all, "after SetParameters");
    EXPECT_TRUE(session.Close());
}

// Every way a project can leave a user unit's definition unheld: its factor or text line unreadable, Empty or
// missing, its factor marked as not present in the device on its own line, its object's or both. The load
// names the values stored in the unit, a download leaves them out and the device keeps its own; a value given
// in the unit, or into it, is refused with the reason and the project stays as it was.
TEST_F(UserUnitProjectTest, AValueInAUserUnitWhoseDefinitionTheProjectDoesNotHoldIsNeitherSentNorTaken)
{
    const std::filesystem::path state = folder.Path() / "device.state";
    std::vector<Followed> all;
    Upload(state, [&](FrameSession& session) {
        all = SelectUserUnits(session);
        ASSERT_TRUE(session.Transfer(false)) << err.str();
    });
    const std::string device = DeviceObjects(state);
    frame::ProjectInstance intact;
    std::string error;
    ASSERT_TRUE(frame::ProjectStorage::Load(Options("").project, intact, error)) << error;
    const auto markNotPresent = [](platform::PropertyBag& bag, const std::string& line) {
        const int32_t flags = platform::CLng(bag.ReadProperty(line, Variant(int32_t{0x5000000})));
        bag.WriteProperty(line, Variant(int32_t{flags & ~tolvane::StatusBits::Validity}));
    };
    const auto objectOf = [](const std::string& name) { return name.substr(0, name.find('/') + 1); };
    struct Form {
        const char* what;
        std::function<void(platform::PropertyBag&, const std::string& factor, const std::string& text)> damage;
        const char* reason;  // what a value given in the unit is refused for
    };
    const Form forms[] = {
        {"factor String",
         [](platform::PropertyBag& bag, const std::string& factor, const std::string&) {
             bag.WriteProperty(factor, Variant("abc"));
         },
         "so a value in that unit states no size"},
        {"factor Empty",
         [](platform::PropertyBag& bag, const std::string& factor, const std::string&) {
             bag.WriteProperty(factor, Variant());
         },
         "so a value in that unit states no size"},
        {"factor missing",
         [](platform::PropertyBag& bag, const std::string& factor, const std::string&) {
             bag.Remove(factor);
         },
         "so a value in that unit states no size"},
        {"text Empty",
         [](platform::PropertyBag& bag, const std::string&, const std::string& text) {
             bag.WriteProperty(text, Variant());
         },
         ", the text of the unit"},
        {"text missing",
         [](platform::PropertyBag& bag, const std::string&, const std::string& text) { bag.Remove(text); },
         ", the text of the unit"},
        // Marked as not present in the device, so a download leaves it out: another factor than the
        // device's would give the values in the unit other sizes there.
        {"factor marked not present on its line",
         [&](platform::PropertyBag& bag, const std::string& factor, const std::string&) {
             bag.WriteProperty(factor, Variant(3.0f));
             markNotPresent(bag, factor + ".Flags");
         },
         "as not present in the device, so the device's own factor"},
        {"factor marked not present on its object's line",
         [&](platform::PropertyBag& bag, const std::string& factor, const std::string&) {
             bag.WriteProperty(factor, Variant(3.0f));
             markNotPresent(bag, objectOf(factor) + ".Flags");
         },
         "as not present in the device, so the device's own factor"},
        {"factor marked not present on every line",
         [&](platform::PropertyBag& bag, const std::string& factor, const std::string&) {
             bag.WriteProperty(factor, Variant(3.0f));
             markNotPresent(bag, factor + ".Flags");
             markNotPresent(bag, objectOf(factor) + ".Flags");
         },
         "as not present in the device, so the device's own factor"},
        // The text alike: the device names the unit by its own.
        {"text marked not present on its line",
         [&](platform::PropertyBag& bag, const std::string&, const std::string& text) {
             markNotPresent(bag, text + ".Flags");
         },
         "as not present in the device, so the device names that unit by a text the project does not hold"},
        {"text marked not present on its object's line",
         [&](platform::PropertyBag& bag, const std::string&, const std::string& text) {
             markNotPresent(bag, objectOf(text) + ".Flags");
         },
         "as not present in the device, so the device names that unit by a text the project does not hold"},
        {"text marked not present on every line",
         [&](platform::PropertyBag& bag, const std::string&, const std::string& text) {
             markNotPresent(bag, text + ".Flags");
             markNotPresent(bag, objectOf(text) + ".Flags");
         },
         "as not present in the device, so the device names that unit by a text the project does not hold"},
    };
    const std::string range = "s42409_32_messbereich_a_volumendurchfluss/p42204_32_100xxwert_volumendurchfluss_a";
    const std::filesystem::path document = folder.Path() / "range.xml";
    for (const Form& form : forms) {
        SCOPED_TRACE(form.what);
        frame::ProjectInstance damaged = intact;
        for (const Followed& f : all) {
            const UserUnitQuantity& q = *std::find_if(
                UserUnitQuantities().begin(), UserUnitQuantities().end(),
                [&](const UserUnitQuantity& u) { return u.UserCode == f.userCode; });
            form.damage(damaged.bag, f.factor, std::string(q.TextElement));
        }
        ASSERT_TRUE(frame::ProjectStorage::Save(damaged, Options("").project, error)) << error;
        std::ifstream projectFile(Options("").project, std::ios::binary);
        const std::string before((std::istreambuf_iterator<char>(projectFile)), {});
        err.str({});
        SessionOptions o = Options("download");
        o.simState = state.string();
        FrameSession(o, out, err).Run();
        EXPECT_EQ(DeviceObjects(state), device);
        const std::string said = err.str();
        EXPECT_NE(
            said.find("p42204_32_100xxwert_volumendurchfluss_a): the project's lines of it hold no value"),
            std::string::npos)
            << said;
        // Given in the unit's own number, or in another unit into it: refused, and nothing is saved.
        for (const char* given : {"0.7", "0.7[m³/h]"}) {
            SCOPED_TRACE(given);
            std::ofstream(document) << frametest::SetDocument(range, given);
            err.str({});
            SessionOptions set = Options("set");
            set.verbFile = document.string();
            EXPECT_EQ(FrameSession(set, out, err).Run(), 1);
            EXPECT_NE(err.str().find(form.reason), std::string::npos) << err.str();
            std::ifstream again(Options("").project, std::ios::binary);
            EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), before) << "the project changed";
        }
    }
}

// Every way a project can leave the definition of the selected free unit unheld, for every free unit, each
// named after the project's own text: a value given in the unit (its number alone, by the project's text
// where the project holds one, by its code form) or into it (from a published unit of its quantity) is
// refused with the reason that is true of it, and the reason names the unit as the project holds it, in
// the form the reader reads back as that unit. The refusal does not say that the value fails its check (it
// is not taken), and nothing changes.
TEST_F(UserUnitProjectTest, EveryWayADefinitionIsNotHeldIsTheReasonGivenAndTheUnitIsNamedAsTheProjectHoldsIt)
{
    std::vector<Followed> all;
    std::vector<std::string> texts;
    Upload(folder.Path() / "device.state", [&](FrameSession& session) {
        all = SelectUserUnits(session);
        for (const Followed& f : all) {
            texts.push_back("qq" + std::to_string(texts.size()));
            Edit(session, std::string(QuantityOf(f).TextElement), Variant(texts.back()));
        }
    });
    frame::ProjectInstance intact;
    std::string error;
    ASSERT_TRUE(frame::ProjectStorage::Load(Options("").project, intact, error)) << error;
    const auto markNotPresent = [](platform::PropertyBag& bag, const std::string& line) {
        const int32_t flags = platform::CLng(bag.ReadProperty(line, Variant(int32_t{0x5000000})));
        bag.WriteProperty(line, Variant(int32_t{flags & ~tolvane::StatusBits::Validity}));
    };
    const auto objectOf = [](const std::string& name) { return name.substr(0, name.find('/') + 1); };
    using Damage =
        std::function<void(platform::PropertyBag&, const std::string& factor, const std::string& text)>;
    const auto factorStored = [](Variant value) -> Damage {
        return [value](platform::PropertyBag& bag, const std::string& factor, const std::string&) {
            bag.WriteProperty(factor, value);
        };
    };
    struct Form {
        const char* what;
        Damage damage;
        const char* reason;  // the reason, after the unit's name
        bool textHeld;       // the project holds the unit's text: the unit is named and given by it
    };
    const Form forms[] = {
        {"factor String", factorStored(Variant("abc")), ", so a value in that unit states no size", true},
        {"factor Empty", factorStored(Variant()), ", so a value in that unit states no size", true},
        {"factor missing",
         [](platform::PropertyBag& bag, const std::string& factor, const std::string&) {
             bag.Remove(factor);
         },
         ", so a value in that unit states no size", true},
        {"factor 0", factorStored(Variant(0.0f)), ", is 0, and a unit's factor is a number above 0", true},
        {"factor -2", factorStored(Variant(-2.0f)), ", is -2, and a unit's factor is a number above 0", true},
        {"factor NaN", factorStored(Variant(std::numeric_limits<float>::quiet_NaN())),
         ", is NaN, and a unit's factor is a number above 0", true},
        {"text Empty",
         [](platform::PropertyBag& bag, const std::string&, const std::string& text) {
             bag.WriteProperty(text, Variant());
         },
         ", so it does not define that unit", false},
        {"text missing",
         [](platform::PropertyBag& bag, const std::string&, const std::string& text) { bag.Remove(text); },
         ", so it does not define that unit", false},
        {"factor marked not present on its line",
         [&](platform::PropertyBag& bag, const std::string& factor, const std::string&) {
             markNotPresent(bag, factor + ".Flags");
         },
         ", as not present in the device, so the device's own factor would give", true},
        {"factor marked not present on its object's line",
         [&](platform::PropertyBag& bag, const std::string& factor, const std::string&) {
             markNotPresent(bag, objectOf(factor) + ".Flags");
         },
         ", as not present in the device, so the device's own factor would give", true},
        {"text marked not present on its line",
         [&](platform::PropertyBag& bag, const std::string&, const std::string& text) {
             markNotPresent(bag, text + ".Flags");
         },
         ", as not present in the device, so the device names that unit by a text the project does not hold",
         true},
        {"text marked not present on its object's line",
         [&](platform::PropertyBag& bag, const std::string&, const std::string& text) {
             markNotPresent(bag, objectOf(text) + ".Flags");
         },
         ", as not present in the device, so the device names that unit by a text the project does not hold",
         true},
        {"text marked not present on every line",
         [&](platform::PropertyBag& bag, const std::string&, const std::string& text) {
             markNotPresent(bag, text + ".Flags");
             markNotPresent(bag, objectOf(text) + ".Flags");
         },
         ", as not present in the device, so the device names that unit by a text the project does not hold",
         true},
    };
    size_t refused = 0;
    for (const Form& form : forms) {
        SCOPED_TRACE(form.what);
        frame::ProjectInstance damaged = intact;
        for (const Followed& f : all)
            form.damage(damaged.bag, f.factor, std::string(QuantityOf(f).TextElement));
        ASSERT_TRUE(frame::ProjectStorage::Save(damaged, Options("").project, error)) << error;
        err.str({});
        FrameSession session(Options("parameters"), out, err);
        ASSERT_TRUE(session.Open()) << err.str();
        runtime::DTMContext& context = *session.Dtm()->DTMContext();
        const runtime::HartUnitTable& units = UnitTable(session);
        for (size_t q = 0; q < all.size(); ++q) {
            const Followed& f = all[q];
            SCOPED_TRACE(f.follower);
            const auto follower = Element(session, f.follower);
            // Stored in a unit that states no size, the value is not held: the load names it.
            EXPECT_TRUE(follower->FellBackOnLoad());
            EXPECT_EQ(follower->nUnit, f.userCode);
            // Named as the project holds it: by its text, which reads back as that unit.
            const std::string named = tolvane::ElementRuntime::NamedUnit(units, f.userCode);
            if (form.textHeld) {
                EXPECT_EQ(named, texts[q]);
                // The page shows it beside the field by that text too.
                EXPECT_EQ(follower->UnitString(&context), texts[q]);
            }
            EXPECT_EQ(follower->ReadGivenUnit(&context, named.substr(0, named.find(' '))).code,
                      std::optional<uint8_t>(static_cast<uint8_t>(f.userCode)))
                << named << " does not read back as the unit";
            std::vector<std::string> givens = {"0.7", "0.7[#" + std::to_string(f.userCode) + "]"};
            if (form.textHeld) givens.push_back("0.7[" + texts[q] + "]");
            const int16_t standard = QuantityOf(f).StandardCodes[1];
            givens.push_back("0.7[" + units.WrittenUnit(standard) + "]");
            const Variant value = follower->TransientValue;
            for (const std::string& given : givens) {
                SCOPED_TRACE(given);
                EXPECT_FALSE(session.Dtm()->SetParameters("", frametest::SetDocument(f.follower, given)));
                const std::string why = session.Dtm()->LastSetParametersError();
                EXPECT_NE(why.find("the unit " + named + form.reason), std::string::npos) << why;
                EXPECT_NE(
                    why.find("Nothing of the parameter document was set: one of its values cannot be taken."),
                    std::string::npos)
                    << why;
                EXPECT_EQ(why.find("fails its check"), std::string::npos) << why;
                EXPECT_EQ(why.find("is not known"), std::string::npos) << why;
                EXPECT_TRUE(follower->TransientValue.SameAs(value));
                EXPECT_EQ(follower->nUnit, f.userCode);
                ++refused;
            }
        }
        EXPECT_TRUE(session.Close());
    }
    RecordProperty("refused", std::to_string(refused));
    EXPECT_GE(refused, std::size(forms) * all.size() * 3);
}

// The factor of a user unit that its quantity does not select is the project's own: marked as not present
// in the device, a value the project stores in that unit is still written, converted by it into the unit the
// device is set to.
TEST_F(UserUnitProjectTest, AValueInAnUnselectedUserUnitIsWrittenConvertedWhateverTheMarkOfItsFactor)
{
    const std::filesystem::path state = folder.Path() / "device.state";
    Upload(state);
    const UserUnitQuantity& q = UserUnitQuantities()[0];
    const std::string range = "s42409_32_messbereich_a_volumendurchfluss/p42204_32_100xxwert_volumendurchfluss_a";
    frame::ProjectInstance project;
    std::string error;
    ASSERT_TRUE(frame::ProjectStorage::Load(Options("").project, project, error)) << error;
    ASSERT_NE(platform::CLng(project.bag.ReadProperty(std::string(q.UnitElement))), q.UserCode);
    // Range A stored as 0.05 in the free unit of factor 4 (0.0125 m³/s, 45 m³/h), the factor marked.
    project.bag.WriteProperty(std::string(q.FactorElement), Variant(4.0f));
    const std::string flags = std::string(q.FactorElement) + ".Flags";
    project.bag.WriteProperty(
        flags, Variant(int32_t{platform::CLng(project.bag.ReadProperty(flags)) & ~tolvane::StatusBits::Validity}));
    project.bag.WriteProperty(range, Variant(0.05f));
    project.bag.WriteProperty(range + ".Unit", Variant(uint8_t{static_cast<uint8_t>(q.UserCode)}));
    ASSERT_TRUE(frame::ProjectStorage::Save(project, Options("").project, error)) << error;

    SessionOptions o = Options("download");
    o.simState = state.string();
    FrameSession session(o, out, err);
    ASSERT_TRUE(session.Open()) << err.str();
    auto e = Element(session, range);
    EXPECT_FALSE(e->FellBackOnLoad());
    const int32_t familyUnit = platform::CLng(Element(session, std::string(q.UnitElement))->TransientValue);
    EXPECT_EQ(e->nUnit, familyUnit);
    EXPECT_NEAR(UnitTable(session).Convert(platform::CDbl(e->TransientValue), e->nUnit, 28), 0.0125, 1e-6);
    const size_t mark = session.Log()->Logged();
    ASSERT_TRUE(session.Transfer(false)) << err.str();
    // The range's object goes to the device with its number in the family's unit.
    bool written = false;
    for (const std::string& line : frametest::Writes(session, mark))
        written = written || line.find(" A5 A9 ") != std::string::npos;
    EXPECT_TRUE(written) << "range A was not written";
    EXPECT_TRUE(session.Close());
}

// A unit a project states by its text is read against the units its value can be given in, as a document's:
// a free unit named like a unit of another quantity is no unit of the value ("ms" of the mass flow on a
// pulse width); one named like a unit of the value's quantity at another size leaves the text open, so the
// value is not held and the load names it; two units of one size are one.
TEST_F(UserUnitProjectTest, AStoredUnitTextIsReadAgainstTheUnitsOfItsValue)
{
    Upload(folder.Path() / "device.state");
    const UserUnitQuantity& volumeFlow = UserUnitQuantities()[0];
    const UserUnitQuantity& massFlow = UserUnitQuantities()[1];
    const std::string pulse = "p38101_32_pulsausgang_a_pulslaenge/p38101_32_pulsausgang_a_pulslaenge";
    const std::string massRange = "s42410_32_messbereich_a_massedurchfluss/p42208_32_100xxwert_massendurchfluss_a";
    const std::string volumeRange =
        "s42409_32_messbereich_a_volumendurchfluss/p42204_32_100xxwert_volumendurchfluss_a";
    frame::ProjectInstance project;
    std::string error;
    ASSERT_TRUE(frame::ProjectStorage::Load(Options("").project, project, error)) << error;
    platform::PropertyBag& bag = project.bag;
    bag.WriteProperty(std::string(massFlow.TextElement), Variant("ms"));
    bag.WriteProperty(std::string(volumeFlow.TextElement), Variant("l/s"));
    bag.WriteProperty(std::string(volumeFlow.FactorElement), Variant(2.0f));
    const auto store = [&](const std::string& name, float value, const char* unit) {
        bag.WriteProperty(name, Variant(value));
        bag.WriteProperty(name + ".Unit", Variant(unit));
    };
    store(pulse, 2.0f, "ms");
    store(massRange, 5.0f, "kg/s");
    store(volumeRange, 0.3f, "l/s");
    ASSERT_TRUE(frame::ProjectStorage::Save(project, Options("").project, error)) << error;

    err.str({});
    FrameSession session(Options("parameters"), out, err);
    ASSERT_TRUE(session.Open()) << err.str();
    const auto pulseWidth = Element(session, pulse);
    EXPECT_FALSE(pulseWidth->FellBackOnLoad());
    EXPECT_EQ(pulseWidth->nUnit, 249);
    EXPECT_FLOAT_EQ(platform::CSng(pulseWidth->TransientValue), 2.0f);
    const auto mass = Element(session, massRange);
    EXPECT_FALSE(mass->FellBackOnLoad());
    EXPECT_NEAR(UnitTable(session).Convert(platform::CDbl(mass->TransientValue), mass->nUnit, 73), 5.0, 1e-5);
    const auto volume = Element(session, volumeRange);
    EXPECT_TRUE(volume->FellBackOnLoad());
    EXPECT_NE(err.str().find("p42204_32_100xxwert_volumendurchfluss_a): the project's lines of it hold no value"),
              std::string::npos)
        << err.str();
    EXPECT_TRUE(session.Close());
}

// A project whose selected user unit has a factor that no value of its family can be converted from (a
// subnormal 1e-45, or 1e-37 for values that then lie beyond a 4-byte float): an upload from a healthy device
// replaces what it reads, the unit, the factor and every value of the family, and saves them.
TEST_F(UserUnitProjectTest, AnUploadReplacesTheValuesOfAUserUnitWhoseFactorNoValueCanFollow)
{
    const std::filesystem::path state = folder.Path() / "device.state";
    std::vector<Followed> all;
    Upload(state);
    frame::ProjectInstance device;
    std::string error;
    ASSERT_TRUE(frame::ProjectStorage::Load(Options("").project, device, error)) << error;
    {
        FrameSession session(Options("parameters"), out, err);
        ASSERT_TRUE(session.Open()) << err.str();
        all = SelectUserUnits(session);
        ASSERT_TRUE(session.SaveProject(Options("").project)) << err.str();
        ASSERT_TRUE(session.Close()) << err.str();
    }
    frame::ProjectInstance selected;
    ASSERT_TRUE(frame::ProjectStorage::Load(Options("").project, selected, error)) << error;
    for (const float factor : {1e-45f, 1e-37f}) {
        SCOPED_TRACE(factor);
        frame::ProjectInstance broken = selected;
        for (const Followed& f : all) broken.bag.WriteProperty(f.factor, Variant(factor));
        ASSERT_TRUE(frame::ProjectStorage::Save(broken, Options("").project, error)) << error;
        err.str({});
        SessionOptions o = Options("upload");
        o.simState = state.string();
        EXPECT_EQ(FrameSession(o, out, err).Run(), 0) << err.str();
        frame::ProjectInstance uploaded;
        ASSERT_TRUE(frame::ProjectStorage::Load(Options("").project, uploaded, error)) << error;
        for (const Followed& f : all)
            for (const std::string& name : {f.unit, f.factor, f.follower})
                EXPECT_TRUE(uploaded.bag.ReadProperty(name).SameAs(device.bag.ReadProperty(name))) << name;
    }
}

}  // namespace
