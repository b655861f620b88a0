// Every unit family of the data set moves whole or not at all: a unit that one of its values cannot be
// given in is refused, by a parameter document and by a change announced from inside the DTM, and
// every member keeps its value and unit; a unit every value can be given in converts each of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <limits>
#include <cstring>
#include <iomanip>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DtmTestSupport.h"
#include "platform/core/FakeServices.h"
#include "platform/core/VbConv.h"
#include "runtime/DTMContext.h"
#include "runtime/HartUnitTable.h"
#include "runtime/ByteBuffer.h"
#include "runtime/ParameterCollection.h"
#include "runtime/TransactionRequest.h"
#include "tolvane/datamodel/HartCoding.h"
#include "tolvane/datamodel/LanguageHelpers.h"
#include "tolvane/datamodel/HartEnvironment.h"
#include "tolvane/datamodel/ElementRuntime.h"
#include "tolvane/datamodel/UnitNotFollowed.h"
#include "tolvane/datamodel/ValueListText.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMHelpersUnits.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/dtm/DownloadCheck.h"
#include "tolvane/rules/UserUnits.h"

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

std::string VariableText(const std::string& name, const std::string& value)
{
    return "<DtmVariable name=\"" + name + "\"><fdt:Value><fdt:Display string=\"" + value +
           "\"/></fdt:Value></DtmVariable>";
}

std::string DocumentOf(const std::string& variables)
{
    return "<FDT><DtmParameter><DtmVariables>" + variables + "</DtmVariables></DtmParameter></FDT>";
}

std::string Document(const std::string& name, const std::string& value)
{
    return DocumentOf(VariableText(name, value));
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

        // The largest float grows beyond every float in a larger unit; the smallest shrinks to 0 in a
        // smaller unit.
        const Variant kept = blocker->TransientValue;
        blocker->TransientValue = Variant(std::fabs(slope) > 1.0 ? FLT_MAX : FLT_TRUE_MIN);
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
                const double from = platform::CDbl(was.transient);
                const double expected = rig.Units().Convert(from, was.unit, code);
                // A value read from the device converts from the device's coding, not from the float it was
                // shown as: it may lie off this conversion by what that float rounded (near 0 °C of K, say).
                const float shown = static_cast<float>(from);
                const double rounded = std::fabs(
                    rig.Units().Convert(std::nextafter(shown, std::numeric_limits<float>::infinity()), was.unit, code) -
                    rig.Units().Convert(shown, was.unit, code));
                EXPECT_NEAR(platform::CDbl(now), expected, std::fabs(expected) * 1e-6 + rounded + 1e-30)
                    << member->Name << " from " << platform::CStr(was.transient);
            }
        }
    }
    EXPECT_EQ(refusedFamilies, families.size()) << walked.str();
}

// A number written so that it reads back as the same double.
std::string Exact(double d)
{
    std::ostringstream out;
    out << std::setprecision(17) << d;
    return out.str();
}

std::unique_ptr<pugi::xml_document> Variable(const std::string& name, const std::string& value)
{
    auto doc = std::make_unique<pugi::xml_document>();
    doc->load_string(Document(name, value).c_str());
    return doc;
}

// The float an OBX write request of the member carries, read as the device reads it: from the object's
// base unit into the unit byte the request sends (the family's unit element).
std::optional<double> SentInFamilyUnit(runtime::DTMContext& context, const Family& family, clsDataElement& m)
{
    const int32_t coded = m.ValueTypeInDevice != 0 ? m.ValueTypeInDevice : m.ValueType;
    if (m.HARTParamWriteCommand != 128 || m.WriteRequestPosition < 0 || coded != 8 || m.nInitUnit == 0)
        return std::nullopt;
    const tolvane::HartEnvironment env = tolvane::CodingEnvironmentOf(&context);
    runtime::TransactionRequest write;
    write.SetCommandNumber(m.HARTParamWriteCommand);
    runtime::ByteBuffer request;
    tolvane::HartCoding::EncodeElement(env, request, write, m, true);
    const std::vector<uint8_t> bytes = request.Bytes();
    if (bytes.size() < static_cast<size_t>(m.WriteRequestPosition) + 4) return std::nullopt;
    float base = 0;
    std::memcpy(&base, bytes.data() + m.WriteRequestPosition, 4);
    return tolvane::ElementRuntime::HartUnitsOf(&context)->Convert(base, family.unit->nBaseUnit,
                                                                   platform::CLng(family.unit->TransientValue));
}

// A value given in another unit of its family's list stands in the family's unit: converted into it as
// it will be stored, or refused with nothing changed when that unit cannot hold it (beyond a single, or
// below a normal one). Every member of every family, with a value each other unit of the list can and
// cannot give; afterwards no family stands in two units and each write request carries its values in
// the unit the device reads them in.
TEST(UnitFamily, AValueGivenInAnotherUnitOfItsListIsConvertedIntoTheFamilysUnitOrRefused)
{
    UnitRig rig;
    ASSERT_TRUE(rig.Ok());
    runtime::DTMContext& context = rig.Context();
    size_t taken = 0, refused = 0, requests = 0, byDocument = 0;
    std::string faults;
    for (const Family& family : rig.Families()) {
        const int from = platform::CLng(family.unit->TransientValue);
        std::vector<int> codes;
        for (const auto& entry : tolvane::ValueListText::SplitEntries(family.unit->ValueList())) {
            const auto code = static_cast<int>(tolvane::ValueListText::KeyOf(entry));
            if (code > 0 && code != from && code != runtime::kUnknownUnit && rig.Slope(code, from)) codes.push_back(code);
        }
        bool documentWalked = false;
        for (const ElementPtr& member : family.members) {
            if ((member->ValueType != 8 && member->ValueType != 9) || member->nUnit != from ||
                !member->DocumentSetsValue(&context))
                continue;
            const Variant kept = member->TransientValue;
            const double held = platform::IsNumeric(kept) && !kept.IsEmpty() ? platform::CDbl(kept) : 0.0;
            for (const int code : codes) {
                const double slope = *rig.Slope(code, from);
                const std::string unitText = rig.Units().UnitText(code);
                // One the family's unit holds (the member's own value), and one it cannot.
                const double beyond = std::fabs(slope) > 1.0 ? FLT_MAX : FLT_TRUE_MIN;
                for (const double given : {rig.Units().Convert(held, from, code), beyond}) {
                    const std::string text = Exact(given) + "[" + unitText + "]";
                    const double expected = rig.Units().Convert(given, code, from);
                    const bool fits = member->ValueType == 9 ? std::isfinite(expected)
                                                             : std::fabs(expected) <= FLT_MAX &&
                                                                   (expected == 0 || static_cast<float>(expected) != 0.0f);
                    const auto before = StateOf(family);
                    const std::string where = member->Name + " " + text;
                    const auto refusal = tolvane::DownloadCheck::DocumentValueRefusal(context, *member, text);
                    bool took = false;
                    if (!refusal) {
                        auto doc = Variable(member->Name, text);
                        took = member->ReadFromDtmVariable(
                            doc->child("FDT").child("DtmParameter").child("DtmVariables").child("DtmVariable"),
                            &context);
                    }
                    if (took) {
                        ++taken;
                        if (!fits) faults += "\n  taken beyond its unit: " + where;
                        if (member->nUnit != from) faults += "\n  stands in its own unit: " + where;
                        const double now = platform::CDbl(member->TransientValue);
                        if (std::fabs(now - expected) > std::fabs(expected) * 1e-6 + 1e-30)
                            faults += "\n  taken as " + Exact(now) + ": " + where;
                    } else {
                        ++refused;
                        if (given != beyond && std::fabs(held) < 1e30)
                            faults += "\n  refused though it fits: " + where +
                                      (refusal ? " (" + refusal->reason + ")" : std::string());
                        if (refusal && refusal->reason.find(text) == std::string::npos)
                            faults += "\n  refusal names another value: " + refusal->reason;
                        if (const std::string d = Differing(before, StateOf(family)); !d.empty())
                            faults += "\n  refused but changed" + d + ": " + where;
                    }
                    member->TransientValue = kept;
                    member->ClearStatusFlag(tolvane::StatusBits::InputErrorMask);
                }
                // The way a parameter document takes, whole, once per family and unit.
                if (!documentWalked) {
                    const auto before = StateOf(family);
                    const std::string text = Exact(beyond) + "[" + unitText + "]";
                    if (!rig.Dtm().SetParameters("", Document(member->Name, text))) {
                        ++byDocument;
                        if (const std::string d = Differing(before, StateOf(family)); !d.empty())
                            faults += "\n  set refused but changed" + d + ": " + member->Name + " " + text;
                    } else if (member->nUnit != from) {
                        faults += "\n  set: stands in its own unit: " + member->Name + " " + text;
                    }
                    member->TransientValue = kept;
                }
            }
            documentWalked = documentWalked || !codes.empty();
        }
        // Never a family in two units, and each request codes its values in the unit byte it sends.
        for (const ElementPtr& member : family.members) {
            if (member->nUnit != 0 && member->nUnit != runtime::kUnknownUnit && member->nUnit != from)
                faults += "\n  family in two units: " + member->Name;
            if (!platform::IsNumeric(member->TransientValue) || member->TransientValue.IsEmpty()) continue;
            std::optional<double> sent;
            try {
                sent = SentInFamilyUnit(context, family, *member);
            } catch (const std::exception&) {
                continue;
            }
            if (!sent) continue;
            ++requests;
            const double value = platform::CDbl(member->TransientValue);
            if (std::fabs(*sent - value) > std::fabs(value) * 1e-5 + 1e-30)
                faults += "\n  sent as " + Exact(*sent) + " for " + Exact(value) + ": " + member->Name;
        }
    }
    RecordProperty("walked", std::to_string(taken) + " taken, " + std::to_string(refused) + " refused, " +
                                 std::to_string(byDocument) + " documents refused, " + std::to_string(requests) +
                                 " requests");
    EXPECT_EQ(faults, "") << taken << " taken, " << refused << " refused";
    EXPECT_GT(taken, 100u);
    EXPECT_GT(refused, 100u);
    EXPECT_GT(byDocument, 5u);
    EXPECT_GT(requests, 50u);
}

// A factor of the free unit that one follower cannot take is refused whole, the way a page gives it:
// the factor, the unit, the registration and every follower stay as they were, and the refusal names
// the value in the unit the person sees.
TEST(UnitFamily, AFactorOfTheFreeUnitThatAFollowerCannotTakeChangesNothing)
{
    UnitRig rig;
    ASSERT_TRUE(rig.Ok());
    runtime::DTMContext& context = rig.Context();
    runtime::ParameterCollection& parameters = context.Parameters();
    const auto& q = tolvane::VeltrumDataModel_2::UserUnitQuantities()[0];
    const ElementPtr unit = tolvane::ElementRuntime::FindElement(parameters, std::string(q.UnitElement));
    const ElementPtr factor = tolvane::ElementRuntime::FindElement(parameters, std::string(q.FactorElement));
    const ElementPtr text = tolvane::ElementRuntime::FindElement(parameters, std::string(q.TextElement));
    ASSERT_TRUE(unit && factor && text);
    const auto set = [&](const ElementPtr& e, const Variant& v) {
        e->TransientValue = e->GetTypedValue(v);
        parameters.NotifyChanged(e, "");
    };
    set(text, Variant("hl/s"));
    set(factor, Variant(10.0f));
    set(unit, Variant(int32_t{q.UserCode}));
    ASSERT_EQ(platform::CLng(unit->TransientValue), q.UserCode);
    Family family{unit, {}};
    for (const std::string& name : unit->UnitDependentNames())
        if (const ElementPtr m = tolvane::ElementRuntime::FindElement(parameters, name)) family.members.push_back(m);
    const ElementPtr one = FirstFloat(family);
    ASSERT_NE(one, nullptr);
    one->TransientValue = Variant(0.1f);
    const auto before = StateOf(family);
    const double oneLitre = rig.Units().Convert(1.0, 24, q.UserCode);

    factor->TransientValue = factor->GetTypedValue(Variant(1e-45f));
    try {
        parameters.NotifyChanged(factor, "");
        ADD_FAILURE() << "taken";
    } catch (const tolvane::UnitNotFollowed& e) {
        EXPECT_NE(e.Description().find("[hl/s]"), std::string::npos) << e.Description();
        EXPECT_EQ(e.Description().find("[l/s]"), std::string::npos) << e.Description();
        // The value is named so that it can be found: its label is shared, so its tag comes with it.
        const bool tagged = std::any_of(family.members.begin(), family.members.end(), [&](const ElementPtr& m) {
            return e.Description().find(" (" + m->Name + ") cannot be given in it") != std::string::npos;
        });
        EXPECT_TRUE(tagged) << e.Description();
    }
    EXPECT_EQ(Differing(before, StateOf(family)), "");
    EXPECT_EQ(platform::CLng(unit->TransientValue), q.UserCode);
    EXPECT_TRUE(factor->TransientValue.SameAs(factor->GetTypedValue(Variant(10.0f))));
    EXPECT_DOUBLE_EQ(rig.Units().Convert(1.0, 24, q.UserCode), oneLitre);
}

}  // namespace
// A unit change is judged with each value of the family as it will be stored in the new unit, after its
// conversion and its rounding to the member's kind: every float member at each end of its range, for every
// other unit of its family's list. A change the pre-check takes leaves every member that passed its check
// passing it; one it refuses is refused by the change itself too, and changes nothing.
TEST(UnitFamily, AUnitChangeTakenLeavesEveryValueAtTheEndsOfItsRangeWithinItsCheck)
{
    UnitRig rig;
    ASSERT_TRUE(rig.Ok());
    runtime::DTMContext& context = rig.Context();
    runtime::ParameterCollection& parameters = context.Parameters();
    size_t taken = 0, refused = 0;
    std::string faults;
    std::set<std::string> refusedAtUpperEnd;  // member and unit code
    for (const Family& family : rig.Families()) {
        const ElementPtr& unit = family.unit;
        const Variant fromValue = unit->TransientValue;
        const int from = platform::CLng(fromValue);
        std::vector<int> codes;
        for (const auto& entry : tolvane::ValueListText::SplitEntries(unit->ValueList())) {
            const auto code = static_cast<int>(tolvane::ValueListText::KeyOf(entry));
            if (code > 0 && code != from && code != runtime::kUnknownUnit && rig.Slope(from, code))
                codes.push_back(code);
        }
        // The family as a project holds it: every member in the family's unit.
        for (const ElementPtr& m : family.members) {
            if (m->nUnit == from || m->nUnit == 0 || m->nUnit == runtime::kUnknownUnit) continue;
            try {
                tolvane::DTMHelpers::ChangeElementUnit(&rig.Units(), *m, from);
            } catch (const std::exception&) {
            }
        }
        const auto start = StateOf(family);
        // Puts the family back as it was, without a conversion.
        const auto restore = [&] {
            for (const ElementPtr& m : family.members) {
                const Kept& k = start.at(m->Name);
                m->TransientValue = k.transient;
                m->DeviceValue = k.device;
                m->PersistentValue = k.persistent;
                m->nUnit = static_cast<uint8_t>(k.unit);
                m->ClearStatusFlag(tolvane::StatusBits::InputErrorMask);
            }
            unit->TransientValue = fromValue;
        };
        for (const ElementPtr& member : family.members) {
            restore();
            Variant lo, hi;
            if ((member->ValueType != 8 && member->ValueType != 9) || member->nUnit != from ||
                !member->GetRange(0, lo, hi))
                continue;
            for (const bool upper : {false, true}) {
                // The end of the range (stated in the member's own unit) in the unit the family stands in,
                // as the member's kind holds it: moved inwards until it passes its check.
                double value = rig.Units().Convert(platform::CDbl(upper ? hi : lo), member->nInitUnit, from);
                const double inwards = upper ? -HUGE_VAL : HUGE_VAL;
                const auto kind = [&](double d) {
                    return member->ValueType == 8 ? Variant(static_cast<float>(d)) : Variant(d);
                };
                for (int step = 0; step < 4 && member->CalcParamErrorFlags(&context, kind(value)) != 0;
                     ++step)
                    value = member->ValueType == 8 ? std::nextafter(static_cast<float>(value), inwards)
                                                   : std::nextafter(value, inwards);
                const Variant held = kind(value);
                if (member->CalcParamErrorFlags(&context, held) != 0) continue;
                for (const int code : codes) {
                    restore();
                    member->TransientValue = held;
                    const auto before = StateOf(family);
                    std::map<std::string, bool> passed;
                    for (const ElementPtr& m : family.members)
                        passed[m->Name] = platform::IsNumeric(m->TransientValue) &&
                                          !m->TransientValue.IsEmpty() &&
                                          m->CalcParamErrorFlags(&context, m->TransientValue) == 0;
                    const std::string where = member->Name + " at " + platform::CStr(held) + " [" +
                                              rig.Units().UnitText(from) + "] -> " + std::to_string(code);
                    const auto refusal = tolvane::DownloadCheck::UnitChangeRefusal(context, *unit, code);
                    unit->TransientValue = unit->GetTypedValue(Variant(int32_t{code}));
                    bool changed = true;
                    try {
                        parameters.NotifyChanged(unit, "");
                    } catch (const tolvane::UnitNotFollowed&) {
                        changed = false;
                    }
                    if (refusal) {
                        ++refused;
                        if (upper) refusedAtUpperEnd.insert(member->Name + " " + std::to_string(code));
                        if (changed) {
                            faults += "\n  refused by the pre-check, taken by the change: " + where;
                        } else if (const std::string d = Differing(before, StateOf(family)); !d.empty()) {
                            faults += "\n  refused but changed" + d + ": " + where;
                        }
                        continue;
                    }
                    ++taken;
                    if (!changed) {
                        faults += "\n  taken by the pre-check, refused by the change: " + where;
                        continue;
                    }
                    for (const ElementPtr& m : family.members)
                        if (passed.at(m->Name) && m->CalcParamErrorFlags(&context, m->TransientValue) != 0)
                            faults += "\n  taken, " + m->Name + " fails as " +
                                      platform::CStr(m->TransientValue) + " [" +
                                      rig.Units().UnitText(m->nUnit) + "]: " + where;
                }
            }
        }
        restore();
        EXPECT_EQ(Differing(start, StateOf(family)), "") << unit->Name;
    }
    RecordProperty("walked", std::to_string(taken) + " taken, " + std::to_string(refused) + " refused");
    EXPECT_EQ(faults, "") << taken << " taken, " << refused << " refused";
    EXPECT_GT(taken + refused, 500u);
    // The largest velocity in ft/min, and a counter's largest preset in hectolitres, the standard unit and
    // the free one, are their ranges' edges as the floats they are stored as: taken.
    for (const char* edge :
         {"s42408_32_messbereich_a_durchflussgeschwin/p42200_32_100xxwert_geschwindigkeit_a 116",
          "s43307_32_zaehler_c_vorwahlwert_volumen_ein/p43306_32_zaehler_c_vorwahlwert_volumen 236",
          "s43307_32_zaehler_c_vorwahlwert_volumen_ein/p43306_32_zaehler_c_vorwahlwert_volumen 242"}) {
        EXPECT_FALSE(refusedAtUpperEnd.contains(edge)) << edge;
    }
}

namespace {

using runtime::UnitQuantity;

// The quantity of each unit as given: the published codes as the runtime's own table states them, the
// units the DTM adds as they are defined (mg, ml, S/m, ms, A and the five free units).
UnitQuantity GivenQuantity(int code)
{
    static const std::map<int, UnitQuantity> added = {
        {240, UnitQuantity::Mass},     {241, UnitQuantity::Volume},  {243, UnitQuantity::Conductivity},
        {249, UnitQuantity::Time},     {180, UnitQuantity::Current}, {245, UnitQuantity::VolumeFlow},
        {247, UnitQuantity::MassFlow}, {242, UnitQuantity::Volume},  {244, UnitQuantity::Mass},
        {248, UnitQuantity::Density}};
    if (const auto found = added.find(code); found != added.end()) return found->second;
    static const runtime::HartUnitTable published;
    return published.QuantityOf(code);
}

bool HasQuantity(UnitQuantity q)
{
    return q != UnitQuantity::None && q != UnitQuantity::Unspecified;
}

// A unit text as a person may misspell it: other case, blanks, plain digits for ³ and ², u for µ.
std::vector<std::string> Spellings(const std::string& text)
{
    std::vector<std::string> out;
    const auto replaced = [](std::string s, const std::string& from, const std::string& to) {
        for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
            s.replace(at, from.size(), to);
        return s;
    };
    std::string upper = text, lower = text;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const std::string& s : {upper, lower, " " + text, text + " ", replaced(text, "³", "3"),
                                 replaced(text, "²", "2"), replaced(text, "µ", "u"), text + text})
        if (s != text) out.push_back(s);
    return out;
}

// What a unit named in a value text must give: taken in the value's quantity, else refused for that reason.
int32_t ExpectedCheck(const clsDataElement& e, std::optional<int> code)
{
    if (!code) return tolvane::StatusBits::InputUnitUnknown;
    const int own = e.nUnit != 0 ? e.nUnit : e.nInitUnit;
    if (*code == e.nUnit) return 0;
    if (own == 0) return tolvane::StatusBits::InputUnitForNoUnit;
    const UnitQuantity q = GivenQuantity(*code);
    const bool same = *code == own || (HasQuantity(q) && q == GivenQuantity(own) &&
                                       *code != runtime::kUnknownUnit && own != runtime::kUnknownUnit);
    return same ? 0 : tolvane::StatusBits::InputUnitOtherQuantity;
}

}  // namespace

// Every unit the program knows, by its text, by its code in the export's "#" form and in spellings
// and code forms no unit has, on every value a document may give with a unit: converted exactly when
// the unit is of the value's quantity, refused otherwise with a reason that names the unit (and the
// quantity, or that it is unknown, or that the value has none), never as "not a number".
TEST(UnitFamily, EveryUnitIsTakenInItsValuesQuantityAndRefusedByNameOtherwise)
{
    UnitRig rig;
    ASSERT_TRUE(rig.Ok());
    runtime::DTMContext& context = rig.Context();
    const runtime::HartUnitTable& units = rig.Units();

    // The unit texts: every code's own text, the code forms, misspellings and code forms of no unit.
    struct Named {
        std::string text;
        std::optional<int> code;  // as given: none for a text no unit has
    };
    std::vector<Named> named;
    std::vector<Named> misspelt;
    for (int code = 0; code <= 255; ++code) {
        named.push_back({"#" + std::to_string(code), code});
        const std::string text = units.UnitText(code);
        if (text.empty()) continue;
        if (units.FindUnitCode(text) == code) named.push_back({text, code});
        for (const std::string& s : Spellings(text)) misspelt.push_back({s, units.FindUnitCode(s)});
    }
    for (const char* form : {"#17.5",
                             "#24.4",
                             "#&H18",
                             "# 24 ",
                             "# 24",
                             "#24 ",
                             "#2.4E1",
                             "#2.4D1",
                             "#+24",
                             "#-24",
                             "#24x",
                             "#",
                             "##24",
                             "#256",
                             "#1000",
                             "#0x18",
                             "#\xEF\xBC\x92\xEF\xBC\x94",
                             "m3/h",
                             "xu",
                             "24",
                             " "})
        misspelt.push_back({form, std::nullopt});

    size_t taken = 0, refused = 0, messages = 0;
    std::string faults;
    std::set<std::string> reasonChecked;
    for (const auto& item : context.Parameters().Elements()) {
        const auto e = std::dynamic_pointer_cast<clsDataElement>(item);
        if (!e || (e->ValueType != 8 && e->ValueType != 9) || !e->DocumentSetsValue(&context)) continue;
        const int own = e->nUnit != 0 ? e->nUnit : e->nInitUnit;
        const Variant kept = e->TransientValue;
        const uint8_t keptUnit = e->nUnit;
        const double held = platform::IsNumeric(kept) && !kept.IsEmpty() ? platform::CDbl(kept) : 0.0;
        // Misspellings once per unit the values stand in; the table of units on every value.
        const bool spell = reasonChecked.insert("spell " + std::to_string(own)).second;
        std::vector<Named> cases = named;
        if (spell) cases.insert(cases.end(), misspelt.begin(), misspelt.end());
        for (const Named& n : cases) {
            const int32_t expected = ExpectedCheck(*e, n.code);
            // A unit of the value's quantity gives the value it holds; any other unit a plain number.
            std::string number = "1";
            if (expected == 0 && n.code && e->nUnit != 0)
                number = Exact(*n.code == e->nUnit ? held : units.Convert(held, e->nUnit, *n.code));
            const std::string text = number + "[" + n.text + "]";
            const std::string where = e->Name + " " + text;
            const int32_t check = e->CheckDocumentValue(text, &context) & tolvane::StatusBits::InputErrorMask;
            if (e->nUnit != keptUnit || !e->TransientValue.SameAs(kept))
                faults += "\n  the check changed " + where;
            if (expected != 0) {
                ++refused;
                if (check != expected)
                    faults += "\n  " + where + ": check " + std::to_string(check) + ", expected " +
                              std::to_string(expected);
                // The reason: once per kind of refusal and quantities of the unit given and of the value,
                // for each unit the DTM adds, and for each form of a code no unit has.
                const bool added = n.code && *n.code >= 180 && HasQuantity(GivenQuantity(*n.code));
                std::string reasonKey = std::to_string(expected) + " " + n.text;
                if (!n.code && n.text[0] != '#') reasonKey = "misspelt";
                if (n.code && !added)
                    reasonKey = std::to_string(expected) + " " +
                                std::to_string(static_cast<int>(GivenQuantity(*n.code))) + " " +
                                std::to_string(static_cast<int>(GivenQuantity(own)));
                if (!reasonChecked.insert(reasonKey).second) continue;
                ++messages;
                const auto refusal = tolvane::DownloadCheck::DocumentValueRefusal(context, *e, text);
                if (!refusal) {
                    faults += "\n  no reason: " + where;
                    continue;
                }
                const std::string& reason = refusal->reason;
                const char* quantityKey = runtime::QuantityKey(GivenQuantity(own));
                const std::string quantity = *quantityKey
                                                 ? tolvane::LanguageHelpers::GetLangText(context, quantityKey)
                                                 : std::string();
                const bool namesUnit = reason.find("unit " + n.text) != std::string::npos ||
                                       reason.find("unit \"" + n.text + "\"") != std::string::npos;
                const bool namesQuantity = expected != tolvane::StatusBits::InputUnitOtherQuantity ||
                                           quantity.empty() || reason.ends_with("of " + quantity);
                if (!namesUnit || !namesQuantity || reason.find("not a number") != std::string::npos ||
                    reason.find(text) == std::string::npos)
                    faults += "\n  reason: " + reason;
                continue;
            }
            if (check != 0) {
                // A value of its quantity may lie beyond what its own unit holds; never a unit's fault.
                if (check >= tolvane::StatusBits::InputUnitUnknown ||
                    check == tolvane::StatusBits::InputNotANumber)
                    faults += "\n  refused in its own quantity (" + std::to_string(check) + "): " + where;
                continue;
            }
            // Taken as given: on the first value of each unit, by the document's way in.
            if (!spell) {
                ++taken;
                continue;
            }
            auto doc = Variable(e->Name, text);
            if (!e->ReadFromDtmVariable(
                    doc->child("FDT").child("DtmParameter").child("DtmVariables").child("DtmVariable"),
                    &context)) {
                faults += "\n  passes its check but not taken: " + where;
            } else {
                ++taken;
                const double now = platform::CDbl(e->TransientValue);
                if (e->nUnit != keptUnit && keptUnit != 0) faults += "\n  stands in another unit: " + where;
                if (keptUnit != 0 && std::fabs(now - held) > std::fabs(held) * 1e-6 + 1e-30)
                    faults += "\n  taken as " + Exact(now) + ": " + where;
            }
            e->TransientValue = kept;
            e->nUnit = keptUnit;
            e->ClearStatusFlag(tolvane::StatusBits::InputErrorMask);
        }
    }
    RecordProperty("walked", std::to_string(taken) + " taken, " + std::to_string(refused) + " refused, " +
                                 std::to_string(messages) + " reasons");
    EXPECT_EQ(faults, "") << taken << " taken, " << refused << " refused";
    EXPECT_GT(taken, 1000u);
    EXPECT_GT(refused, 10000u);
}

// The volume-flow range given in a unit of another quantity, in a unit no unit table has, and the unitless
// sensor factor, a whole number, a list value and a date given a unit, by a parameter document: nothing is
// set, and each value is named with the reason its unit fails.
TEST(UnitFamily, ADocumentsUnitThatFailsIsNamedAsTheReason)
{
    UnitRig rig;
    ASSERT_TRUE(rig.Ok());
    runtime::DTMContext& context = rig.Context();
    constexpr const char* kRange =
        "s42409_32_messbereich_a_volumendurchfluss/p42204_32_100xxwert_volumendurchfluss_a";
    const ElementPtr range = tolvane::ElementRuntime::FindElement(context.Parameters(), kRange);
    ASSERT_TRUE(range);
    ElementPtr unitless;
    for (const auto& item : context.Parameters().Elements()) {
        const auto e = std::dynamic_pointer_cast<clsDataElement>(item);
        if (e && e->ValueType == 8 && e->nInitUnit == 0 && e->nUnit == 0 && e->DocumentSetsValue(&context)) {
            unitless = e;
            break;
        }
    }
    ASSERT_TRUE(unitless);
    // Values of other kinds, which no document gives with a unit.
    const ElementPtr whole = tolvane::ElementRuntime::FindElement(
        context.Parameters(), "p14007_32_hart_final_assembly_nr/p14007_32_hart_final_assembly_nr");
    const ElementPtr listed = tolvane::ElementRuntime::FindElement(
        context.Parameters(), "p33137_32_polaritaet/p33137_32_polaritaet");
    const ElementPtr date =
        tolvane::ElementRuntime::FindElement(context.Parameters(), "p14008_32_hart_date/p14008_32_hart_date");
    const ElementPtr tag =
        tolvane::ElementRuntime::FindElement(context.Parameters(), "p14004_32_hart_tag/p14004_32_hart_tag");
    ASSERT_TRUE(whole && listed && date && tag);
    struct Case {
        ElementPtr element;
        const char* text;
        const char* reason;
    };
    for (const Case& c :
         {Case{range, "200[ms]", "the unit \"ms\" is not a unit of volume flow"},
          Case{range, "5[s]", "the unit \"s\" is not a unit of volume flow"},
          Case{range, "5[S/m]", "the unit \"S/m\" is not a unit of volume flow"},
          Case{range, "5[#249]", "the unit \"#249\" is not a unit of volume flow"},
          Case{range, "5[m3/h]", "the unit \"m3/h\" is not known"},
          Case{range, "100[#17.5]", "the unit \"#17.5\" is not known"},
          Case{range, "1.5[xu]", "the unit \"xu\" is not known"},
          Case{range, "5[ ]", "the unit \" \" is not known"},
          Case{unitless, "20[m³/h]", "the value has no unit, so it cannot be given in the unit \"m³/h\""},
          Case{whole, "5[s]", "the value has no unit, so it cannot be given in the unit \"s\""},
          Case{whole, "abc[s]", "the value has no unit, so it cannot be given in the unit \"s\""},
          Case{whole, "5[ ]", "the value has no unit, so it cannot be given in the unit \" \""},
          Case{whole, "12.5[]", "it is not a whole number"}, Case{whole, "12.5", "it is not a whole number"},
          Case{listed, "1[m³/h]", "the value has no unit, so it cannot be given in the unit \"m³/h\""},
          Case{listed, "7[]", "it is no value of its list"},
          Case{date, "2026-01-01[s]", "the value has no unit, so it cannot be given in the unit \"s\""}}) {
        SCOPED_TRACE(c.text);
        const Variant kept = c.element->TransientValue;
        const uint8_t keptUnit = c.element->nUnit;
        const std::string document = Document(c.element->Name, c.text);
        EXPECT_FALSE(rig.Dtm().SetParameters("", document));
        EXPECT_TRUE(c.element->TransientValue.SameAs(kept));
        EXPECT_EQ(c.element->nUnit, keptUnit);
        const auto refusal = tolvane::DownloadCheck::DocumentValueRefusal(context, *c.element, c.text);
        ASSERT_TRUE(refusal);
        // A value given in a unit that does not fit it is not taken; one out of its range or list fails its
        // check.
        const bool unit = std::string(c.reason).find("unit") != std::string::npos;
        EXPECT_NE(refusal->reason.find(std::string(unit ? "is not taken: " : "fails its check: ") + c.reason),
                  std::string::npos)
            << refusal->reason;
        EXPECT_EQ(tolvane::DownloadCheck::FailsItsCheck(*refusal), !unit) << refusal->reason;
    }
    // Empty brackets name no unit, for every kind of number; a text keeps its brackets as characters.
    EXPECT_TRUE(rig.Dtm().SetParameters("", Document(whole->Name, "12[]")));
    EXPECT_EQ(platform::CLng(whole->TransientValue), 12);
    EXPECT_TRUE(rig.Dtm().SetParameters("", Document(tag->Name, "A[S]")));
    EXPECT_EQ(platform::CStr(tag->TransientValue), "A[S]");
    // A unit of the value's own quantity is taken, converted: 100 l/s are 360 m³/h.
    EXPECT_TRUE(rig.Dtm().SetParameters("", Document(kRange, "100[l/s]")));
    EXPECT_EQ(range->nUnit, 19);
    EXPECT_NEAR(platform::CDbl(range->TransientValue), 360.0, 1e-3);
}

// A document is taken as a whole: a unit that a value held now cannot follow (2e-45 m³/s into a free unit
// of a tenth of m³/s) is taken when the same document gives that value one the new unit holds, in either
// order of its lines; the unit alone, or with a value the new unit cannot hold either, changes nothing. Afterwards a change of the unit alone is judged
// by what the family holds again. A free unit's factor that other followers cannot take names one of them.
TEST(UnitFamily, AUnitIsTakenWithTheValuesTheSameDocumentGivesItsFamily)
{
    UnitRig rig;
    ASSERT_TRUE(rig.Ok());
    runtime::DTMContext& context = rig.Context();
    const auto& q = tolvane::VeltrumDataModel_2::UserUnitQuantities()[0];
    const std::string kUnit(q.UnitElement);
    constexpr const char* kRange =
        "s42409_32_messbereich_a_volumendurchfluss/p42204_32_100xxwert_volumendurchfluss_a";
    const ElementPtr unit = tolvane::ElementRuntime::FindElement(context.Parameters(), kUnit);
    const ElementPtr range = tolvane::ElementRuntime::FindElement(context.Parameters(), kRange);
    ASSERT_TRUE(unit && range);
    // The free unit of a tenth of m³/s, and a range of 2e-45 m³/s (held in m³/h): the device holds it as its
    // smallest float, but a tenth of it is nearer to 0 than any float, so the range cannot follow the unit.
    ASSERT_TRUE(rig.Dtm().SetParameters(
        "", DocumentOf(VariableText(std::string(q.TextElement), "qq") +
                       VariableText(std::string(q.FactorElement), "0.1") + VariableText(kUnit, "19") +
                       VariableText(kRange, "7.2e-42"))))
        << rig.Dtm().LastSetParametersError();
    const Variant held = range->TransientValue;
    const std::string user = std::to_string(q.UserCode);
    const auto before = [&] { return std::pair{platform::CLng(unit->TransientValue), range->nUnit}; };
    const auto kept = before();
    const struct {
        const char* what;
        std::string variables;
        bool taken;
    } cases[] = {
        {"the unit alone", VariableText(kUnit, user), false},
        {"the unit, then the range in it", VariableText(kUnit, user) + VariableText(kRange, "100[qq]"), true},
        {"the range, then the unit", VariableText(kRange, "100[qq]") + VariableText(kUnit, user), true},
        {"the range without a unit: the document's", VariableText(kRange, "100") + VariableText(kUnit, user),
         true},
        {"the range given again as held", VariableText(kUnit, user) + VariableText(kRange, "7.2e-42[m\u00b3/h]"),
         false},
        {"the range no number", VariableText(kUnit, user) + VariableText(kRange, "abc"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(rig.Dtm().SetParameters("", DocumentOf(c.variables)), c.taken)
            << rig.Dtm().LastSetParametersError();
        if (c.taken) {
            EXPECT_EQ(platform::CLng(unit->TransientValue), q.UserCode);
            EXPECT_EQ(range->nUnit, q.UserCode);
            EXPECT_NEAR(platform::CDbl(range->TransientValue), 100.0, 1e-4);
            EXPECT_EQ(range->StatusFlags() & tolvane::StatusBits::Needed, 0);
            EXPECT_FALSE(range->FellBackOnLoad());
            // Back to m³/h and the range's tiny value, for the next case.
            ASSERT_TRUE(rig.Dtm().SetParameters(
                "", DocumentOf(VariableText(kUnit, "19") + VariableText(kRange, "7.2e-42"))))
                << rig.Dtm().LastSetParametersError();
        } else {
            EXPECT_NE(rig.Dtm().LastSetParametersError(), "");
        }
        EXPECT_EQ(before(), kept);
        EXPECT_TRUE(range->TransientValue.SameAs(held)) << platform::CStr(range->TransientValue);
        EXPECT_FALSE(range->GivenByDocument());
    }
    // What the documents gave is forgotten: the unit alone is refused again, naming the range.
    EXPECT_FALSE(rig.Dtm().SetParameters("", Document(kUnit, user)));
    EXPECT_NE(rig.Dtm().LastSetParametersError().find(platform::CStr(held) + " [m\u00b3/h]"), std::string::npos)
        << rig.Dtm().LastSetParametersError();

    ASSERT_TRUE(rig.Dtm().SetParameters("", Document(kRange, "0.5"))) << rig.Dtm().LastSetParametersError();

    // A free unit's factor: a follower the document gives is not what its refusal names.
    ASSERT_TRUE(rig.Dtm().SetParameters(
        "", DocumentOf(VariableText(std::string(q.TextElement), "hl/s") +
                       VariableText(std::string(q.FactorElement), "10") +
                       VariableText(std::string(q.UnitElement), std::to_string(q.UserCode)))))
        << rig.Dtm().LastSetParametersError();
    const ElementPtr free =
        tolvane::ElementRuntime::FindElement(context.Parameters(), std::string(q.UnitElement));
    Family family{free, {}};
    for (const std::string& name : free->UnitDependentNames())
        if (const ElementPtr m = tolvane::ElementRuntime::FindElement(context.Parameters(), name))
            family.members.push_back(m);
    const ElementPtr one = FirstFloat(family);
    ASSERT_NE(one, nullptr);
    ASSERT_TRUE(rig.Dtm().SetParameters("", Document(one->Name, "0.1")));
    const std::string factor = VariableText(std::string(q.FactorElement), "1e-45");
    EXPECT_FALSE(rig.Dtm().SetParameters("", DocumentOf(factor)));
    EXPECT_NE(rig.Dtm().LastSetParametersError().find("(" + one->Name + ") cannot be given in it"),
              std::string::npos)
        << rig.Dtm().LastSetParametersError();
    EXPECT_FALSE(rig.Dtm().SetParameters("", DocumentOf(factor + VariableText(one->Name, "0"))));
    EXPECT_NE(rig.Dtm().LastSetParametersError().find(") cannot be given in it"), std::string::npos)
        << rig.Dtm().LastSetParametersError();
    EXPECT_EQ(rig.Dtm().LastSetParametersError().find("(" + one->Name + ") cannot be given in it"),
              std::string::npos)
        << rig.Dtm().LastSetParametersError();
    EXPECT_NEAR(platform::CDbl(one->TransientValue), 0.1, 1e-6);
    EXPECT_FALSE(one->GivenByDocument());
}

namespace {

// A unit as given: its quantity, its size (factor and offset against its quantity's reference unit) and its
// text; the published codes as the runtime's own table states them, the added units as they are defined,
// the free units as the case names them.
struct GivenUnit {
    UnitQuantity quantity = UnitQuantity::None;
    double factor = 1.0;
    double offset = 0.0;
    std::string text;
    bool holdsValue = true;
};
using GivenUnits = std::map<int, GivenUnit>;

GivenUnits PublishedAndAdded()
{
    GivenUnits units;
    const runtime::HartUnitTable published;
    for (int code = 0; code <= 255; ++code)
        if (const runtime::HartUnit* u = published.Find(code))
            units[code] = {u->quantity, u->factor, u->offset, u->text, u->holdsValue};
    // The DTM's own units and the free units as they start, each against its quantity's reference unit.
    units[240] = {UnitQuantity::Mass, 1e6, 0.0, "mg"};
    units[241] = {UnitQuantity::Volume, 1e6, 0.0, "ml"};
    units[243] = {UnitQuantity::Conductivity, 100, 0.0, "S/m"};
    units[249] = {UnitQuantity::Time, 1000, 0.0, "ms"};
    units[180] = {UnitQuantity::Current, 0.001, 0.0, "A"};
    units[245] = {UnitQuantity::VolumeFlow, 10, 0.0, "hl/s"};
    units[247] = {UnitQuantity::MassFlow, 1, 0.0, "kg/s"};
    units[242] = {UnitQuantity::Volume, 10, 0.0, "hl"};
    units[244] = {UnitQuantity::Mass, 1, 0.0, "kg"};
    units[248] = {UnitQuantity::Density, 1, 0.0, "kg/m³"};
    return units;
}

// The units a value held in `own` can be given in that `text` names, by their code form or their text (a
// published unit by its English text too, which is its text here).
std::vector<int> NamedAsGiven(const GivenUnits& units, int own, const std::string& text)
{
    std::vector<int> named;
    const GivenUnit& of = units.at(own);
    for (const auto& [code, u] : units) {
        const bool candidate = code == own || (u.holdsValue && HasQuantity(u.quantity) && u.quantity == of.quantity);
        if (candidate && (text == "#" + std::to_string(code) || (!u.text.empty() && text == u.text)))
            named.push_back(code);
    }
    return named;
}

bool OneSize(const GivenUnits& units, const std::vector<int>& named)
{
    return std::all_of(named.begin(), named.end(), [&](int code) {
        return units.at(code).factor == units.at(named.front()).factor &&
               units.at(code).offset == units.at(named.front()).offset;
    });
}

}  // namespace

// Each free unit named like each unit of its quantity (by text and by code form), like a unit of another
// quantity, and two free units with one text: on every unit a value of the quantities concerned stands in, a
// text is taken only where it names units of one size that the value can be given in, converted as that
// unit; a text that names units of two sizes is refused, naming each by a form that names it alone, and the
// value stays as it was. Compared with the units as given, not with what the program registered.
TEST(UnitFamily, AFreeUnitNamedLikeAnotherUnitLeavesItsTextOpenAndNothingIsGuessed)
{
    UnitRig rig;
    ASSERT_TRUE(rig.Ok());
    runtime::DTMContext& context = rig.Context();
    const auto quantities = tolvane::VeltrumDataModel_2::UserUnitQuantities();
    const GivenUnits base = PublishedAndAdded();
    // The unit every float value stands in now, with one value of each.
    const auto representatives = [&] {
        std::map<int, ElementPtr> byUnit;
        for (const auto& item : context.Parameters().Elements()) {
            const auto e = std::dynamic_pointer_cast<clsDataElement>(item);
            if (e && e->ValueType == 8 && e->nUnit != 0 && e->DocumentSetsValue(&context))
                byUnit.emplace(e->nUnit, e);
        }
        return byUnit;
    };
    struct Naming {
        size_t quantity;
        std::string text;
        size_t other = SIZE_MAX;  // a second free unit given the same text
    };
    std::vector<Naming> namings;
    for (size_t q = 0; q < quantities.size(); ++q) {
        for (const int16_t code : quantities[q].StandardCodes) {
            namings.push_back({q, base.at(code).text});
            if (code == quantities[q].StandardCodes.front()) namings.push_back({q, "#" + std::to_string(code)});
        }
        for (const char* other : {"ms", "S/m", "m³/h", "kg"}) namings.push_back({q, other});
    }
    namings.push_back({0, "qq", 1});
    namings.push_back({2, "kg", 3});
    // The device holds seven characters of a free unit's text.
    std::erase_if(namings, [](const Naming& n) {
        return std::count_if(n.text.begin(), n.text.end(), [](char c) { return (c & 0xC0) != 0x80; }) > 7;
    });

    size_t taken = 0, open = 0, refused = 0;
    std::string faults;
    for (const Naming& n : namings) {
        SCOPED_TRACE("free unit " + std::to_string(quantities[n.quantity].UserCode) + " named \"" + n.text + "\"");
        // Every free unit selected: the named ones with the text and a factor of 2, the others as they start.
        GivenUnits units = base;
        std::string variables;
        for (size_t q = 0; q < quantities.size(); ++q) {
            const auto& quantity = quantities[q];
            GivenUnit& unit = units[quantity.UserCode];
            if (q == n.quantity || q == n.other) {
                unit.text = n.text;
                unit.factor = 2.0;
            }
            variables += VariableText(std::string(quantity.TextElement), unit.text) +
                         VariableText(std::string(quantity.FactorElement), Exact(unit.factor)) +
                         VariableText(std::string(quantity.UnitElement), std::to_string(quantity.UserCode));
        }
        ASSERT_TRUE(rig.Dtm().SetParameters("", DocumentOf(variables))) << rig.Dtm().LastSetParametersError();
        const UnitQuantity named = units.at(quantities[n.quantity].UserCode).quantity;
        for (const auto& [own, e] : representatives()) {
            const UnitQuantity of = units.count(own) ? units.at(own).quantity : UnitQuantity::None;
            // The quantities the naming concerns: the free unit's and those of units of the same text.
            bool concerned = of == named;
            for (const auto& [code, u] : units)
                concerned = concerned || (u.text == n.text && u.quantity == of);
            if (!concerned) continue;
            std::set<std::string> texts = {n.text, "#" + std::to_string(own)};
            for (const auto& [code, u] : units)
                if (u.quantity == of && !u.text.empty()) texts.insert(u.text);
            for (const std::string& unit : texts) {
                const std::string text = "1[" + unit + "]";
                const std::string where = e->Name + " " + text;
                const Variant kept = e->TransientValue;
                const uint8_t keptUnit = e->nUnit;
                const tolvane::GivenText given = e->ReadGivenText(text, &context);
                if (!e->TransientValue.SameAs(kept) || e->nUnit != keptUnit) faults += "\n  changed by " + where;
                const std::vector<int> expected = NamedAsGiven(units, own, unit);
                const int32_t unitCheck = given.error >= tolvane::StatusBits::InputUnitUnknown ? given.error : 0;
                if (expected.empty()) {
                    ++refused;
                    if (unitCheck == 0 || unitCheck == tolvane::StatusBits::InputUnitAmbiguous)
                        faults += "\n  not refused as no unit of it: " + where;
                } else if (!OneSize(units, expected)) {
                    ++open;
                    if (unitCheck != tolvane::StatusBits::InputUnitAmbiguous) {
                        faults += "\n  not refused as open: " + where + " (" + std::to_string(given.error) + ")";
                        continue;
                    }
                    // The reason names each unit by a form a value in it reads back as that unit alone.
                    const std::string reason =
                        tolvane::DownloadCheck::UnitReason(context, *e, unitCheck, text);
                    for (const int code : expected) {
                        const std::string form = rig.Units().WrittenUnit(code);
                        if (reason.find("[" + form + "]") == std::string::npos ||
                            NamedAsGiven(units, code, form) != std::vector<int>{code})
                            faults += "\n  " + where + ": reason \"" + reason + "\" names " + std::to_string(code) +
                                      " as [" + form + "]";
                    }
                } else {
                    ++taken;
                    if (unitCheck != 0) {
                        faults += "\n  refused (" + std::to_string(given.error) + "): " + where;
                        continue;
                    }
                    if (given.error != 0) continue;  // beyond the value's range in its own unit
                    const GivenUnit& from = units.at(expected.front());
                    const GivenUnit& to = units.at(own);
                    const double meant = (1.0 - from.offset) / from.factor * to.factor + to.offset;
                    const double got = platform::CDbl(given.value);
                    if (std::fabs(got - meant) > std::fabs(meant) * 1e-6 + 1e-30)
                        faults += "\n  taken as " + Exact(got) + ", meant " + Exact(meant) + ": " + where;
                }
            }
        }
    }
    RecordProperty("walked", std::to_string(taken) + " taken, " + std::to_string(open) + " open, " +
                                 std::to_string(refused) + " refused");
    EXPECT_EQ(faults, "") << taken << " taken, " << open << " open, " << refused << " refused";
    EXPECT_GT(open, 50u);
    EXPECT_GT(taken, 100u);
}
