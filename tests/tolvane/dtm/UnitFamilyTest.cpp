// Every unit family of the data set moves whole or not at all: a unit that one of its values cannot be
// given in is refused, by a parameter document and by a change announced from inside the DTM, and
// every member keeps its value and unit; a unit every value can be given in converts each of them.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "DtmTestSupport.h"
#include "platform/core/FakeServices.h"
#include "platform/core/VbConv.h"
#include "runtime/DTMContext.h"
#include "runtime/HartUnitTable.h"
#include "runtime/ParameterCollection.h"
#include "tolvane/datamodel/ElementRuntime.h"
#include "tolvane/datamodel/UnitNotFollowed.h"
#include "tolvane/datamodel/ValueListText.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/dtm/DownloadCheck.h"

namespace {

using platform::Variant;
using tolvane::clsDataElement;
using ElementPtr = std::shared_ptr<clsDataElement>;

struct Family {
    ElementPtr unit;
    std::vector<ElementPtr> members;
};

// What a unit change may touch of a member.
struct Kept {
    Variant transient, device, persistent;
    int unit = 0;
    bool operator==(const Kept& o) const
    {
        return transient.SameAs(o.transient) && device.SameAs(o.device) && persistent.SameAs(o.persistent) &&
               unit == o.unit;
    }
};

std::map<std::string, Kept> StateOf(const Family& family)
{
    std::map<std::string, Kept> state;
    for (const ElementPtr& e : family.members)
        state[e->Name] = {e->TransientValue, e->DeviceValue, e->PersistentValue, e->nUnit};
    // The unit by its code: a code going back may come in another integer type.
    state[family.unit->Name] = {Variant(platform::CLng(family.unit->TransientValue)), {}, {}, family.unit->nUnit};
    return state;
}

std::string Differing(const std::map<std::string, Kept>& before, const std::map<std::string, Kept>& after)
{
    std::string names;
    for (const auto& [name, kept] : before)
        if (!(after.at(name) == kept)) names += " " + name;
    return names;
}

std::string Document(const std::string& name, const std::string& value)
{
    return "<FDT><DtmParameter><DtmVariables><DtmVariable name=\"" + name +
           "\"><fdt:Value><fdt:Display string=\"" + value +
           "\"/></fdt:Value></DtmVariable></DtmVariables></DtmParameter></FDT>";
}

class UnitRig {
public:
    UnitRig()
    {
        // The language gives the unit elements their lists.
        ok_ = dtm_->Environment("Units", container_) && dtm_->InitNew(tolvane::dtmtest::kDeviceType) &&
              dtm_->Config("<FDT><UserInformation userName=\"t\" userLevel=\"4\"/></FDT>") &&
              dtm_->SetLanguage(1033);
    }
    bool Ok() const { return ok_; }
    tolvane::DTMMain& Dtm() { return *dtm_; }
    runtime::DTMContext& Context() { return *dtm_->DTMContext(); }
    const runtime::HartUnitTable& Units() { return *tolvane::ElementRuntime::HartUnitsOf(&Context()); }

    // Every unit element of the data set with the members that follow it.
    std::vector<Family> Families()
    {
        std::vector<Family> families;
        runtime::ParameterCollection& parameters = Context().Parameters();
        for (const auto& item : parameters.Elements()) {
            const auto unit = std::dynamic_pointer_cast<clsDataElement>(item);
            if (!unit || !unit->IsUnit()) continue;
            Family family{unit, {}};
            for (const std::string& name : unit->UnitDependentNames())
                if (const ElementPtr member = tolvane::ElementRuntime::FindElement(parameters, name))
                    family.members.push_back(member);
            if (!family.members.empty()) families.push_back(family);
        }
        return families;
    }

    // The slope of the conversion from one unit to another; none when they do not convert.
    std::optional<double> Slope(int from, int to)
    {
        try {
            const double slope = Units().Convert(1.0, from, to) - Units().Convert(0.0, from, to);
            if (std::isfinite(slope) && slope != 0.0) return slope;
        } catch (const std::exception&) {
        }
        return std::nullopt;
    }

    // The unit of the family's list with the steepest conversion from the unit it holds.
    std::optional<int> SteepestUnit(const Family& family)
    {
        const int from = platform::CLng(family.unit->TransientValue);
        std::optional<int> steepest;
        double steepestSlope = 0.0;
        for (const auto& entry : tolvane::ValueListText::SplitEntries(family.unit->ValueList())) {
            const auto code = static_cast<int>(tolvane::ValueListText::KeyOf(entry));
            if (code < 0 || code == from || code == runtime::kUnknownUnit) continue;
            const std::optional<double> slope = Slope(from, code);
            if (slope && std::fabs(*slope) > steepestSlope) {
                steepest = code;
                steepestSlope = std::fabs(*slope);
            }
        }
        return steepest;
    }

private:
    platform::FakeServices services_;
    tolvane::dtmtest::DtmFolder folder_{"unit_family"};
    std::shared_ptr<tolvane::DTMMain> dtm_ = tolvane::DTMMain::Create();
    std::shared_ptr<tolvane::dtmtest::RecordingContainer> container_ =
        std::make_shared<tolvane::dtmtest::RecordingContainer>();
    bool ok_ = false;
};

// A parameter document sets only what a download writes; a unit of the DTM's own is set from inside.
bool SetByDocument(runtime::ParameterCollection& parameters, const clsDataElement& unit)
{
    constexpr int32_t kDownload = 2;
    const ElementPtr group = unit.GetParentParameter(parameters);
    return (unit.ElementMode & kDownload) != 0 || (group && (group->ElementMode & kDownload) != 0);
}

ElementPtr FirstFloat(const Family& family)
{
    for (const ElementPtr& e : family.members)
        if (e->ValueType == 8 && e->nUnit != runtime::kUnknownUnit) return e;
    return nullptr;
}

TEST(UnitFamily, EveryFamilyMovesWholeOrNotAtAll)
{
    UnitRig rig;
    ASSERT_TRUE(rig.Ok());
    runtime::DTMContext& context = rig.Context();
    runtime::ParameterCollection& parameters = context.Parameters();
    const std::vector<Family> families = rig.Families();
    ASSERT_FALSE(families.empty());
    std::ostringstream walked;
    size_t refusedFamilies = 0;
    for (const Family& family : families) {
        const ElementPtr& unit = family.unit;
        SCOPED_TRACE(unit->Name);
        const int from = platform::CLng(unit->TransientValue);
        const std::optional<int> to = rig.SteepestUnit(family);
        const ElementPtr blocker = FirstFloat(family);
        ASSERT_TRUE(to.has_value()) << "no unit to change to from " << from << " in " << unit->ValueList();
        ASSERT_NE(blocker, nullptr) << "no float follows the unit";
        const double slope = *rig.Slope(blocker->nUnit, *to);
        walked << "\n  " << unit->Name << ": " << from << " -> " << *to << ", " << family.members.size()
               << " members, blocked by " << blocker->Name;
        const bool byDocument = SetByDocument(parameters, *unit);

        // The largest float grows beyond every float in a larger unit; the smallest shrinks below
        // every normal one in a smaller unit.
        const Variant kept = blocker->TransientValue;
        blocker->TransientValue = Variant(std::fabs(slope) > 1.0 ? FLT_MAX : FLT_MIN);
        const auto before = StateOf(family);

        const auto refusal = tolvane::DownloadCheck::UnitChangeRefusal(context, *unit, *to);
        ASSERT_TRUE(refusal.has_value());
        const std::string value = platform::CStr(blocker->TransientValue) + " [" +
                                  blocker->UnitString(&context) + "]";
        EXPECT_NE(refusal->reason.find(value), std::string::npos) << refusal->reason;
        EXPECT_EQ(refusal->element, unit->Name);

        // A parameter document: refused, named, nothing changed.
        if (byDocument) {
            EXPECT_FALSE(rig.Dtm().SetParameters("", Document(unit->Name, std::to_string(*to))));
            const std::string& why = rig.Dtm().LastSetParametersError();
            EXPECT_NE(why.find(refusal->reason), std::string::npos) << why;
            EXPECT_EQ(Differing(before, StateOf(family)), "");
        }

        // A change announced from inside (a rule, a method): the unit goes back, nothing converted.
        unit->TransientValue = unit->GetTypedValue(Variant(int32_t{*to}));
        EXPECT_THROW(parameters.NotifyChanged(unit, ""), tolvane::UnitNotFollowed);
        EXPECT_EQ(Differing(before, StateOf(family)), "");
        ++refusedFamilies;

        // Every value given in the new unit: each member converts, and back.
        blocker->TransientValue = kept;
        for (const int code : {*to, from}) {
            const auto start = StateOf(family);
            if (byDocument) {
                ASSERT_TRUE(rig.Dtm().SetParameters("", Document(unit->Name, std::to_string(code))))
                    << rig.Dtm().LastSetParametersError();
            } else {
                unit->TransientValue = unit->GetTypedValue(Variant(int32_t{code}));
                parameters.NotifyChanged(unit, "");
            }
            EXPECT_EQ(platform::CLng(unit->TransientValue), code);
            for (const ElementPtr& member : family.members) {
                const Kept& was = start.at(member->Name);
                EXPECT_EQ(member->nUnit, code) << member->Name;
                const Variant& now = member->TransientValue;
                if (was.unit == runtime::kUnknownUnit || !platform::IsNumeric(was.transient) ||
                    was.transient.IsEmpty())
                    continue;
                const double expected = rig.Units().Convert(platform::CDbl(was.transient), was.unit, code);
                EXPECT_NEAR(platform::CDbl(now), expected, std::fabs(expected) * 1e-6 + 1e-30)
                    << member->Name << " from " << platform::CStr(was.transient);
            }
        }
    }
    EXPECT_EQ(refusedFamilies, families.size()) << walked.str();
}

}  // namespace
