// User units through whole sessions: a value that follows a user unit keeps its number through
// project saves and loads, a set of values taken back, and a download to the device.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "DeviceWrites.h"
#include "frame/app/session/FrameSession.h"
#include "frame/host/ProjectStorage.h"
#include "platform/core/FakeServices.h"
#include "platform/core/VbConv.h"
#include "runtime/DTMContext.h"
#include "runtime/HartUnitTable.h"
#include "runtime/ParameterCollection.h"
#include "tests/runtime/TempFolder.h"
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

// A project whose user units' factor lines hold no factor: the values stored in them cannot be read at
// their size. The load names them, the download leaves them out and the device keeps its own.
TEST_F(UserUnitProjectTest, AValueInAUserUnitWhoseFactorCannotBeReadIsLeftOutAndTheDeviceKeepsIt)
{
    const std::filesystem::path state = folder.Path() / "device.state";
    std::vector<Followed> all;
    {
        SessionOptions o = Options("upload");
        o.simState = state.string();
        FrameSession session(o, out, err);
        ASSERT_TRUE(session.Open()) << err.str();
        ASSERT_TRUE(session.Transfer(true)) << err.str();
        all = SelectUserUnits(session);
        ASSERT_TRUE(session.Transfer(false)) << err.str();
        ASSERT_TRUE(session.Close()) << err.str();
    }
    const std::string device = DeviceObjects(state);
    frame::ProjectInstance intact;
    std::string error;
    ASSERT_TRUE(frame::ProjectStorage::Load(Options("").project, intact, error)) << error;
    struct Form {
        const char* what;
        std::function<void(platform::PropertyBag&, const std::string&)> damage;
    };
    const Form forms[] = {
        {"String", [](platform::PropertyBag& bag,
                      const std::string& factor) { bag.WriteProperty(factor, Variant("abc")); }},
        {"Empty",
         [](platform::PropertyBag& bag, const std::string& factor) { bag.WriteProperty(factor, Variant()); }},
        {"missing", [](platform::PropertyBag& bag, const std::string& factor) { bag.Remove(factor); }},
        // Marked as not present in the device, so a download leaves it out: another factor than the
        // device's would give the values in the unit other sizes there.
        {"marked not present",
         [](platform::PropertyBag& bag, const std::string& factor) {
             bag.WriteProperty(factor, Variant(3.0f));
             const int32_t flags = platform::CLng(bag.ReadProperty(factor + ".Flags"));
             bag.WriteProperty(factor + ".Flags", Variant(int32_t{flags & ~tolvane::StatusBits::Validity}));
         }},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.what);
        frame::ProjectInstance damaged = intact;
        for (const Followed& f : all) form.damage(damaged.bag, f.factor);
        ASSERT_TRUE(frame::ProjectStorage::Save(damaged, Options("").project, error)) << error;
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
    }
}

}  // namespace
