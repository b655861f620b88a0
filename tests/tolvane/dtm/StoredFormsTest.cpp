// Every element of the data set, and each entry a project stores of it (its value, its ".Unit" and its
// ".Flags"; an object's header is the value of its header element), walked through each form a stored
// entry can take. Whatever the form, a download never sends a value the project does not hold in its own
// unit unasked, and the export marks every value it does not send so as "invalid".
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DtmTestSupport.h"
#include "platform/core/FakeServices.h"
#include "platform/core/PropertyBag.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbNumberText.h"
#include "runtime/DTMContext.h"
#include "runtime/HartExchange.h"
#include "runtime/HartUnitTable.h"
#include "runtime/ParameterCollection.h"
#include "runtime/ProcessManager.h"
#include "runtime/TransactionRequest.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/datamodel/clsDataModel.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/dtm/DownloadCheck.h"
#include "tolvane/rules/UserUnits.h"

namespace {

using platform::PropertyBag;
using platform::Variant;
using tolvane::clsDataElement;
using tolvane::dtmtest::kDeviceType;
using ElementPtr = std::shared_ptr<clsDataElement>;

enum class Entry { Value, Unit, Flags };

// One stored form of an entry: what the project then holds in its place (nothing: the line is missing),
// or none when the form does not apply to the element.
struct Form {
    Entry entry;
    const char* name;
    std::function<std::optional<std::optional<Variant>>(const clsDataElement&, const PropertyBag&)> make;
    bool allThree = false;  // the form is given to the element's value, unit and flags lines together
};

using Made = std::optional<std::optional<Variant>>;

Made Stored(Variant v)
{
    return std::optional<Variant>(std::move(v));
}

const Made kLineMissing = std::optional<Variant>();

bool IsText(const clsDataElement& e)
{
    return e.ValueType == tolvane::ValueTypes::Text;
}

bool IsDate(const clsDataElement& e)
{
    return e.ValueType >= tolvane::ValueTypes::Date && e.ValueType <= tolvane::ValueTypes::Date13;
}

std::string Hex(const std::vector<uint8_t>& bytes)
{
    std::string text;
    for (const uint8_t b : bytes) text += "0123456789ABCDEF"[b >> 4], text += "0123456789ABCDEF"[b & 15];
    return text;
}

// A unit code the value cannot be given in: one that converts neither with `code` nor with `initial`.
std::optional<uint8_t> ForeignUnit(const runtime::HartUnitTable& units, uint8_t code, uint8_t initial)
{
    const auto converts = [&units](uint8_t from, uint8_t to) {
        try {
            units.Convert(1.0, from, to);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    };
    for (const uint8_t other : {32, 57, 39, 50, 7, 19, 251})
        if (other != code && other != initial && !converts(code, other) && !converts(other, initial))
            return other;
    return std::nullopt;
}

// The units the DTM adds, each with its quantity as defined.
using runtime::UnitQuantity;
const std::map<uint8_t, UnitQuantity> kAddedUnits = {
    {240, UnitQuantity::Mass},     {241, UnitQuantity::Volume},  {243, UnitQuantity::Conductivity},
    {249, UnitQuantity::Time},     {180, UnitQuantity::Current}, {245, UnitQuantity::VolumeFlow},
    {247, UnitQuantity::MassFlow}, {242, UnitQuantity::Volume},  {244, UnitQuantity::Mass},
    {248, UnitQuantity::Density},
};

// The quantity of a published unit as the runtime's own table states it, of an added one as defined.
UnitQuantity QuantityOf(uint8_t code)
{
    if (const auto added = kAddedUnits.find(code); added != kAddedUnits.end()) return added->second;
    static const runtime::HartUnitTable published;
    return published.QuantityOf(code);
}

std::vector<Form> Forms(const runtime::HartUnitTable& units)
{
    const auto always = [](Variant v) {
        return [v](const clsDataElement&, const PropertyBag&) { return Stored(v); };
    };
    const auto missing = [](const clsDataElement&, const PropertyBag&) { return kLineMissing; };
    std::vector<Form> forms;
    for (Entry entry : {Entry::Value, Entry::Unit, Entry::Flags}) {
        forms.push_back({entry, "line missing", missing});
        forms.push_back({entry, "Empty", always(Variant())});
        forms.push_back({entry, "Null", always(Variant::Null())});
        // An empty text and blanks are a text's own value.
        const auto noValue = [entry](Variant v) {
            return [entry, v](const clsDataElement& e, const PropertyBag&) {
                return entry == Entry::Value && IsText(e) ? Made() : Stored(v);
            };
        };
        forms.push_back({entry, "String \"\"", noValue(Variant(""))});
        forms.push_back({entry, "blanks", noValue(Variant("   "))});
    }
    // Values of a kind the element cannot hold, and out of its range.
    forms.push_back({Entry::Value, "another kind", [](const clsDataElement& e, const PropertyBag&) {
                         return e.ValueType == tolvane::ValueTypes::ByteString ? Stored(Variant(true))
                                                                               : Stored(Variant::Bytes({}));
                     }});
    forms.push_back(
        {Entry::Value, "a text that is no value", [](const clsDataElement& e, const PropertyBag&) {
             return IsText(e) ? Made() : Stored(Variant("x?"));
         }});
    forms.push_back({Entry::Value, "out of range", [](const clsDataElement& e, const PropertyBag&) -> Made {
                         const int32_t length = std::max(e.ValueTypeLength, 1);
                         if (IsText(e)) return Stored(Variant(std::string(length + 1, 'W')));
                         if (e.ValueType == tolvane::ValueTypes::ByteString)
                             return Stored(Variant::Bytes(std::vector<uint8_t>(length + 1, 0xA5)));
                         if (IsDate(e)) return Stored(Variant::Date(1e300));
                         if (e.ValueType == tolvane::ValueTypes::None) return Made();
                         return Stored(Variant(std::numeric_limits<double>::infinity()));
                     }});
    forms.push_back({Entry::Value, "all three lines missing", missing, true});
    // Kinds that convert, losing what they state: a Boolean for anything but a text or a flag, a fraction
    // for an integer.
    forms.push_back({Entry::Value, "a Boolean", [](const clsDataElement& e, const PropertyBag&) -> Made {
                         if (IsText(e) || e.ValueType == tolvane::ValueTypes::FlagByte ||
                             e.ValueType == tolvane::ValueTypes::ByteString ||
                             e.ValueType == tolvane::ValueTypes::None)
                             return Made();
                         return Stored(Variant(true));
                     }});
    forms.push_back({Entry::Value, "a fraction", [](const clsDataElement& e, const PropertyBag&) -> Made {
                         const bool integer = (e.ValueType >= tolvane::ValueTypes::CodeByte &&
                                               e.ValueType <= tolvane::ValueTypes::Signed32) ||
                                              e.ValueType == tolvane::ValueTypes::Unsigned32;
                         return integer ? Stored(Variant(12.5)) : Made();
                     }});
    // A header that names its own object but other control and length bytes.
    forms.push_back({Entry::Value, "a header with other trailing bytes",
                     [](const clsDataElement& e, const PropertyBag&) -> Made {
                         const auto* bytes = e.InitialValue.Get<platform::ByteArray>();
                         if (!e.Internal() || !bytes || bytes->data.size() != 5) return Made();
                         std::vector<uint8_t> other = bytes->data;
                         other[3] ^= 0x40;
                         other[4] ^= 0x01;
                         return Stored(Variant(Hex(other)));
                     }});
    // Units: of another kind, a text no unit has, beyond a byte, of another quantity; the code in a
    // wider kind, or its text, is that code.
    forms.push_back({Entry::Unit, "another kind", always(Variant::Bytes({}))});
    forms.push_back({Entry::Unit, "a Boolean", always(Variant(true))});
    forms.push_back({Entry::Unit, "a text no unit has", always(Variant("no such unit"))});
    forms.push_back({Entry::Unit, "out of range", always(Variant(int16_t{256}))});
    forms.push_back({Entry::Unit, "a fraction", always(Variant(19.5f))});
    forms.push_back(
        {Entry::Unit, "another quantity", [&units](const clsDataElement& e, const PropertyBag&) -> Made {
             if (e.nInitUnit == 0) return Made();
             const auto foreign = ForeignUnit(units, e.nUnit, e.nInitUnit);
             return foreign ? Stored(Variant(*foreign)) : Made();
         }});
    // A unit the DTM adds to the published ones, of another quantity: the values take turns through them.
    forms.push_back({Entry::Unit, "a unit the DTM adds, of another quantity",
                     [](const clsDataElement& e, const PropertyBag&) -> Made {
                         if (e.nInitUnit == 0) return Made();
                         std::vector<uint8_t> foreign;
                         for (const auto& [code, quantity] : kAddedUnits)
                             if (code != e.nInitUnit && quantity != QuantityOf(e.nInitUnit))
                                 foreign.push_back(code);
                         return Stored(Variant(foreign[std::hash<std::string>{}(e.Name) % foreign.size()]));
                     }});
    forms.push_back({Entry::Unit, "its code as Long", [](const clsDataElement& e, const PropertyBag&) {
                         return Stored(Variant(int32_t{e.nUnit}));
                     }});
    forms.push_back({Entry::Unit, "its code as Single", [](const clsDataElement& e, const PropertyBag&) {
                         return Stored(Variant(static_cast<float>(e.nUnit)));
                     }});
    forms.push_back({Entry::Unit, "its text", [&units](const clsDataElement& e, const PropertyBag&) -> Made {
                         const std::string text = units.UnitText(e.nUnit);
                         if (e.nUnit == 0 || text.empty() || units.FindUnitCode(text) != int32_t{e.nUnit})
                             return Made();
                         return Stored(Variant(text));
                     }});
    // Flags: of another kind, a text, beyond 32 bits, a fraction; the word as Double is that word.
    forms.push_back({Entry::Flags, "another kind", always(Variant::Bytes({}))});
    forms.push_back({Entry::Flags, "a text", always(Variant("x"))});
    forms.push_back({Entry::Flags, "out of range", always(Variant(1e12))});
    forms.push_back({Entry::Flags, "a fraction", always(Variant(0.5))});
    forms.push_back(
        {Entry::Flags, "its word as Double", [](const clsDataElement& e, const PropertyBag& project) {
             return Stored(Variant(platform::CDbl(project.ReadProperty(e.FlagsKey()))));
         }});
    // The word with the needed bit (saved as lacked), and without the validity bit.
    const auto word = [](int32_t set, int32_t cleared) {
        return [set, cleared](const clsDataElement& e, const PropertyBag& project) {
            return Stored(Variant((platform::CLng(project.ReadProperty(e.FlagsKey())) | set) & ~cleared));
        };
    };
    forms.push_back({Entry::Flags, "the needed bit", word(tolvane::StatusBits::Needed, 0)});
    forms.push_back({Entry::Flags, "validity cleared", word(0, tolvane::StatusBits::Validity)});
    return forms;
}

// Values beyond each end of what the element's coding carries: a date outside the years its bytes hold.
std::vector<Form> WithCodingEdges(std::vector<Form> forms)
{
    const auto dated = [](double serial) {
        return [serial](const clsDataElement& e, const PropertyBag&) {
            return IsDate(e) ? Stored(Variant::Date(serial)) : Made();
        };
    };
    // The empty date is the device's no-date where the object coding has a marker for it (a value the
    // project holds, see below); elsewhere it lies outside the coding.
    forms.push_back({Entry::Value, "the empty date, outside a date's coding",
                     [](const clsDataElement& e, const PropertyBag&) {
                         constexpr int16_t kObjectCommand = 128;
                         return IsDate(e) && e.HARTParamWriteCommand != kObjectCommand ? Stored(Variant::Date(0))
                                                                                       : Made();
                     }});
    forms.push_back({Entry::Value, "the day before a date's first", dated(1)});
    // A number for a date would be read as a count of days.
    for (const Variant& number : {Variant(int32_t{45700}), Variant(3.25)})
        forms.push_back({Entry::Value, number.Get<double>() ? "a Double for a date" : "a Long for a date",
                         [number](const clsDataElement& e, const PropertyBag&) {
                             return IsDate(e) ? Stored(number) : Made();
                         }});
    forms.push_back({Entry::Value, "a date long before its first", dated(-700)});
    forms.push_back(
        {Entry::Value, "the year after a date's last", dated(platform::DateSerialOf(2156, 1, 1))});
    forms.push_back(
        {Entry::Value, "a year a date sends as no date", dated(platform::DateSerialOf(2300, 1, 1))});
    return forms;
}

std::string KeyOf(const clsDataElement& e, Entry entry)
{
    switch (entry) {
        case Entry::Unit:
            return std::string(std::string_view(e.UnitKey()));
        case Entry::Flags:
            return std::string(std::string_view(e.FlagsKey()));
        default:
            return e.Name;
    }
}

std::string Shown(const Variant& v)
{
    try {
        return platform::CStr(v);
    } catch (const std::exception&) {
        return "?";
    }
}

// The member's name without its group.
std::string Tail(const std::string& name)
{
    return name.substr(name.rfind('/') + 1);
}

// The device object (or HART command) an element belongs to: its group, or itself.
std::string ObjectOf(const std::string& name)
{
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(0, slash + 1);
}

// The DTM once, with the project of a device whose values are not the initial ones; every case loads a
// changed copy of that project into the same data set.
class StoredFormsRig {
public:
    StoredFormsRig()
    {
        ok_ = dtm_->Environment("Stored", container_) && dtm_->InitNew(kDeviceType) &&
              dtm_->Config("<FDT><UserInformation userName=\"t\" userLevel=\"4\"/></FDT>");
        if (!ok_) return;
        MoveOffInitialValues();
        Context().WriteToPropBag(project_);
        // What a load makes of it is the project from then on (the rules may have their say).
        Load(project_);
        project_ = PropertyBag();
        Context().WriteToPropBag(project_);
    }

    bool Ok() const { return ok_; }
    runtime::DTMContext& Context() { return *dtm_->DTMContext(); }
    tolvane::clsDataModel& Model() { return dynamic_cast<tolvane::clsDataModel&>(*Context().DataModel()); }
    const PropertyBag& Project() const { return project_; }

    std::vector<ElementPtr> Elements()
    {
        std::vector<ElementPtr> elements;
        for (const auto& item : Context().Parameters().Elements())
            if (auto e = std::dynamic_pointer_cast<clsDataElement>(item)) elements.push_back(e);
        return elements;
    }

    // The load as a project's load runs it; the failure of the data set's load, if any.
    std::string Load(const PropertyBag& project)
    {
        PropertyBag bag = project;
        try {
            tolvane::VeltrumDataModel_2::RegisterStoredUserUnits(Context(), Model().HartUnits(), bag);
            Context().ReadFromPropBag(bag);
        } catch (const std::exception& e) {
            return e.what();
        }
        Model().CheckLoadedValues(Context(), bag);
        Model().Stored().Keep(bag, Context());
        return {};
    }

    runtime::TransferPlan Plan()
    {
        const auto& processes = dtm_->Processes();
        processes->SetRequiredLevel(tolvane::DownloadCheck::RequiredUserLevel);
        // A request that writes lacked values only is left out or asked for: either way not sent unasked,
        // as a request that writes one of them (Look).
        processes->SetWithheld({});
        return processes->PlanTransfer(true);
    }

private:
    // Every unit element another unit of its list that converts (its dependents follow), every float a
    // value of its range other than 0.
    void MoveOffInitialValues()
    {
        runtime::ParameterCollection& parameters = Context().Parameters();
        const runtime::HartUnitTable& units = Model().HartUnits();
        for (const ElementPtr& e : Elements()) {
            if (e->ValueType != tolvane::ValueTypes::Float || e->IsUnit() || e->Secret()) continue;
            Variant lo, hi;
            float value = 1.5f;
            if (e->GetRange(0, lo, hi) && !lo.IsEmpty() && !hi.IsEmpty())
                value = static_cast<float>((platform::CDbl(lo) + platform::CDbl(hi)) / 2 + 0.25);
            const Variant before = e->TransientValue;
            e->TransientValue = Variant(value);
            if (e->CalcParamErrorFlags(&Context(), e->TransientValue) != 0) e->TransientValue = before;
        }
        for (const ElementPtr& e : Elements()) {
            if (!e->IsUnit() || e->TransientValue.IsEmpty()) continue;
            const int32_t code = platform::CLng(e->TransientValue);
            std::istringstream list(e->ValueList());
            std::string item;
            while (std::getline(list, item, '|')) {
                const int32_t other = std::atoi(item.c_str());
                if (other == code || other <= 0 || other > 249) continue;
                try {
                    units.Convert(1.0, code, other);
                } catch (const std::exception&) {
                    continue;
                }
                e->TransientValue = Variant(static_cast<uint8_t>(other));
                parameters.NotifyChanged(e, "");
                break;
            }
        }
    }

    platform::FakeServices services_;
    tolvane::dtmtest::DtmFolder folder_{"stored_forms"};
    std::shared_ptr<tolvane::DTMMain> dtm_ = tolvane::DTMMain::Create();
    std::shared_ptr<tolvane::dtmtest::RecordingContainer> container_ =
        std::make_shared<tolvane::dtmtest::RecordingContainer>();
    PropertyBag project_;

public:
    tolvane::DTMMain& Dtm() { return *dtm_; }

private:
    bool ok_ = false;
};

// What a download and an export make of the data set as loaded.
struct Outcome {
    std::map<std::string, std::vector<uint8_t>> sent;  // requests that go out unasked, by element
    std::set<std::string> asked;                       // requests that go out only after a Yes
    std::set<std::string> refused;                     // requests the download refuses
    std::map<std::string, std::string> status;         // exported statusFlag, by element
    std::map<std::string, std::string> exported;       // exported value text, by element
    std::map<std::string, std::string> notWritten;     // why the export could not write it
};

Outcome Look(StoredFormsRig& rig)
{
    Outcome outcome;
    runtime::DTMContext& context = rig.Context();
    const runtime::TransferPlan plan = rig.Plan();
    for (const runtime::ExchangeRequest& request : plan.requests) {
        const std::string name = request.element->GetName();
        runtime::TransactionRequest transaction;
        if (!runtime::HartExchange::Build(context, request, transaction)) {
            if (!transaction.BuildError().empty()) outcome.refused.insert(name);
            continue;
        }
        // A request that writes a lacked value is asked for first (or its value is known to be the
        // device's); its bytes are the person's Yes.
        std::vector<std::shared_ptr<runtime::IPrivateDataElement>> written{request.element};
        if (name.ends_with('/')) written = context.Parameters().GetGroupMembers(name);
        const bool lacked = std::any_of(written.begin(), written.end(), [](const auto& member) {
            const auto* e = dynamic_cast<const clsDataElement*>(member.get());
            return e && e->FellBackOnLoad();
        });
        if (lacked)
            outcome.asked.insert(name);
        else
            outcome.sent[name] = transaction.RequestBytes();
    }
    pugi::xml_document document;
    for (const ElementPtr& e : rig.Elements()) {
        if (e->Secret() || e->Temporary()) continue;
        pugi::xml_node node = document.append_child("DtmVariable");
        try {
            e->WriteToDtmVariable(node, &context);
        } catch (const std::exception& error) {
            outcome.notWritten[e->Name] = error.what();
            continue;
        }
        outcome.status[e->Name] = node.attribute("statusFlag").as_string();
        outcome.exported[e->Name] =
            node.child("fdt:Value").child("fdt:Display").attribute("string").as_string();
    }
    return outcome;
}

// A float the data set holds is exported with the digits that read back as it, whatever it is.
bool ExportReadsBackAs(const std::string& exported, const Variant& value)
{
    const auto* single = value.Get<float>();
    const auto* twice = value.Get<double>();
    if ((!single || !std::isfinite(*single)) && (!twice || !std::isfinite(*twice))) return true;
    double back = 0.0;
    const std::string number = exported.substr(0, exported.rfind('['));
    if (platform::ParseNumberText(number, back) != platform::NumberTextResult::Ok) return false;
    if (!single) return back == *twice;
    // The digits of the largest single read as a double just beyond it, which the single rounds to.
    constexpr float kLargest = std::numeric_limits<float>::max();
    if (std::fabs(back) > kLargest)
        return std::fabs(*single) == kLargest && std::fabs(back) < double(kLargest) + std::ldexp(1.0, 103) &&
               std::signbit(back) == std::signbit(*single);
    return static_cast<float>(back) == *single;
}

struct Held {
    Variant value;
    uint8_t unit = 0;
};

bool FailsCheck(const clsDataElement& e)
{
    return (e.StatusFlags() & tolvane::StatusBits::InputErrorMask) != 0;
}

// A value of the device the data set can lack.
bool DeviceValue(const clsDataElement& e)
{
    const bool device = e.HARTParamReadCommand >= 0 || e.HARTParamWriteCommand >= 0;
    return device && (e.ElementMode & tolvane::ElementMode::DeviceCommand) == 0 &&
           e.ValueType != tolvane::ValueTypes::None && !e.Internal() && !e.Secret() && !e.Temporary();
}

// The same value, in whatever unit it is now stated.
bool SameValue(const runtime::HartUnitTable& units, const clsDataElement& e, const Held& held)
{
    if (e.nUnit == held.unit || (e.TransientValue.IsEmpty() && held.value.IsEmpty()))
        return e.TransientValue.SameAs(held.value);
    try {
        const double now = units.Convert(platform::CDbl(e.TransientValue), e.nUnit, held.unit);
        const double was = platform::CDbl(held.value);
        return std::fabs(now - was) <= 1e-5 * std::max(1.0, std::fabs(was));
    } catch (const std::exception&) {
        return false;
    }
}

// Every float of the project at the ends of its own kind and between: the export writes every value of
// the data set, each with the digits that read back as the value held.
TEST(StoredFormsTest, EveryFloatOfItsKindIsExportedWithDigitsThatReadBackAsIt)
{
    StoredFormsRig rig;
    ASSERT_TRUE(rig.Ok());
    using Limits = std::numeric_limits<float>;
    using DoubleLimits = std::numeric_limits<double>;
    const std::pair<float, double> values[] = {
        {Limits::max(), DoubleLimits::max()},
        {Limits::lowest(), DoubleLimits::lowest()},
        {Limits::denorm_min(), DoubleLimits::denorm_min()},
        {-Limits::min(), -DoubleLimits::min()},
        {std::nextafter(Limits::max(), 0.0f), std::nextafter(DoubleLimits::max(), 0.0)},
        {1.0f / 3, 1.0 / 3},
        {-0.0f, -0.0},
        {0.1f, 0.1},
    };
    // The names the export of the project as it stands lists.
    const auto namesIn = [](const std::string& exported) {
        pugi::xml_document document;
        EXPECT_TRUE(document.load_string(exported.c_str()));
        std::map<std::string, std::string> texts;
        for (const pugi::xpath_node& found : document.select_nodes("//DtmVariable"))
            texts[found.node().attribute("name").value()] =
                found.node().child("fdt:Value").child("fdt:Display").attribute("string").value();
        return texts;
    };
    ASSERT_EQ(rig.Load(rig.Project()), "");
    const std::map<std::string, std::string> listed = namesIn(rig.Dtm().GetParameters(""));
    std::vector<std::string> faults;
    size_t floats = 0;
    for (const auto& [single, twice] : values) {
        PropertyBag project = rig.Project();
        for (const ElementPtr& e : rig.Elements()) {
            if (!project.Contains(e->Name) || e->Secret()) continue;
            if (e->ValueType == tolvane::ValueTypes::Float) project.WriteProperty(e->Name, Variant(single));
            if (e->ValueType == tolvane::ValueTypes::Double) project.WriteProperty(e->Name, Variant(twice));
        }
        ASSERT_EQ(rig.Load(project), "");
        const std::string exported = rig.Dtm().GetParameters("");
        if (!rig.Dtm().LastGetParametersError().empty())
            faults.push_back(Shown(Variant(twice)) + ": " + rig.Dtm().LastGetParametersError());
        const std::map<std::string, std::string> texts = namesIn(exported);
        for (const ElementPtr& e : rig.Elements()) {
            if (e->ValueType != tolvane::ValueTypes::Float && e->ValueType != tolvane::ValueTypes::Double)
                continue;
            if (!listed.count(e->Name) || !project.Contains(e->Name)) continue;
            ++floats;
            const auto text = texts.find(e->Name);
            if (text == texts.end())
                faults.push_back(e->Name + " " + Shown(e->TransientValue) + ": not exported");
            else if (!ExportReadsBackAs(text->second, e->TransientValue))
                faults.push_back(e->Name + " " + Shown(e->TransientValue) + ": exported as " + text->second);
        }
    }
    ASSERT_EQ(rig.Load(rig.Project()), "");
    std::ostringstream found;
    for (const std::string& f : faults) found << "\n  " << f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " of " << floats << found.str();
    EXPECT_GT(floats, 8u * 250);
}

TEST(StoredFormsTest, NoFormOfAStoredEntrySendsAValueTheProjectDoesNotHoldOrExportsItAsHeld)
{
    StoredFormsRig rig;
    ASSERT_TRUE(rig.Ok());
    const runtime::HartUnitTable& units = rig.Model().HartUnits();
    const std::vector<ElementPtr> elements = rig.Elements();

    // The intact project: everything it sends goes out unasked, and a second load sends the same.
    ASSERT_EQ(rig.Load(rig.Project()), "");
    const Outcome intact = Look(rig);
    ASSERT_TRUE(intact.asked.empty()) << *intact.asked.begin();
    ASSERT_TRUE(intact.refused.empty()) << *intact.refused.begin();
    ASSERT_GT(intact.sent.size(), 300u);
    std::map<std::string, Held> held;
    for (const ElementPtr& e : elements) held[e->Name] = {e->TransientValue, e->nUnit};
    ASSERT_EQ(rig.Load(rig.Project()), "");
    ASSERT_EQ(Look(rig).sent, intact.sent);

    // The members of a device object are spread over a few batches, and each load gives each batch
    // another form of the same entry: a load walks every element, a request mostly shows forms of
    // different kinds side by side, and every element meets every form.
    constexpr size_t kBatches = 6;
    std::map<std::string, size_t> perObject;
    std::vector<std::pair<ElementPtr, size_t>> walk;  // element and batch
    size_t headers = 0;
    for (const ElementPtr& e : elements) {
        if (!rig.Project().Contains(e->Name)) continue;
        walk.emplace_back(e, perObject[ObjectOf(e->Name)]++ % kBatches);
        headers += e->Internal();
    }

    std::map<std::string, size_t> casesByForm;
    std::map<std::string, std::pair<size_t, std::string>> faults;  // form and fault: count, an example
    const auto fault = [&](const std::string& form, const std::string& name, const std::string& what) {
        auto& [count, example] = faults[form + ": " + what];
        if (count++ == 0) example = name;
    };
    const std::vector<Form> forms = WithCodingEdges(Forms(units));
    for (const Entry entry : {Entry::Value, Entry::Unit, Entry::Flags}) {
        std::vector<const Form*> ofEntry;
        for (const Form& form : forms)
            if (form.entry == entry) ofEntry.push_back(&form);
        const std::string entryName = entry == Entry::Value  ? "value "
                                      : entry == Entry::Unit ? ".Unit "
                                                             : ".Flags ";
        for (size_t round = 0; round < ofEntry.size(); ++round) {
            ASSERT_EQ(rig.Load(rig.Project()), "");
            PropertyBag project = rig.Project();
            std::map<std::string, std::string> changed;  // element and the form it got
            for (const auto& [e, batch] : walk) {
                const Form& form = *ofEntry[(round + batch) % ofEntry.size()];
                const Made made = form.make(*e, rig.Project());
                if (!made) continue;
                std::vector<Entry> entries{entry};
                if (form.allThree) entries = {Entry::Value, Entry::Unit, Entry::Flags};
                for (const Entry each : entries) {
                    const std::string key = KeyOf(*e, each);
                    if (*made)
                        project.WriteProperty(key, **made);
                    else
                        project.Remove(key);
                }
                changed[e->Name] = entryName + form.name;
                ++casesByForm[entryName + form.name];
            }
            const auto formOf = [&](const std::string& name) {
                const auto it = changed.find(name);
                return it == changed.end() ? entryName + "(a neighbour's form)" : it->second;
            };
            const std::string failure = rig.Load(project);
            if (!failure.empty()) {
                fault(entryName + "round " + std::to_string(round), "", "the load fails: " + failure);
                continue;
            }
            const Outcome now = Look(rig);
            // No request goes out unasked with a value the intact project does not send.
            for (const auto& [name, bytes] : now.sent) {
                const auto was = intact.sent.find(name);
                if (was == intact.sent.end())
                    fault(formOf(name), name, "a request the intact project does not send");
                else if (was->second != bytes)
                    fault(formOf(name), name + " " + Hex(bytes) + " for " + Hex(was->second),
                          "sent unasked with other bytes");
            }
            // A value the data set does not hold as the project does is lacked or fails its check, and
            // is exported "invalid"; the values it holds keep their status.
            // A copy of a lacked unit is named by the unit, its namesake.
            // A value the project saved marked as lacked was named when it was first lacked; the
            // download names it again.
            std::set<std::string> named;
            for (const auto& list : {tolvane::DownloadCheck::FellBackOnLoad(rig.Context()),
                                     tolvane::DownloadCheck::StatedNotValidOnLoad(rig.Context())})
                for (const auto& value : list) {
                    named.insert(value.element);
                    named.insert(Tail(value.element));
                }
            for (const ElementPtr& e : elements)
                if (e->HoldingIn(project, units) == clsDataElement::Holding::MarkedLacked) {
                    named.insert(e->Name);
                    named.insert(Tail(e->Name));
                }
            for (const auto& [name, why] : now.notWritten) fault(formOf(name), name, "not exported: " + why);
            for (const ElementPtr& e : elements) {
                const auto status = now.status.find(e->Name);
                if (status == now.status.end()) continue;
                if (!ExportReadsBackAs(now.exported.at(e->Name), e->TransientValue))
                    fault(formOf(e->Name),
                          e->Name + " " + now.exported.at(e->Name) + " for " + Shown(e->TransientValue),
                          "exported as another number");
                const std::string form = formOf(e->Name);
                if (e->FellBackOnLoad() || FailsCheck(*e)) {
                    if (status->second != "invalid") fault(form, e->Name, "exported " + status->second);
                    const bool written = intact.sent.count(e->Name) || intact.sent.count(ObjectOf(e->Name));
                    if (e->FellBackOnLoad() && written && !named.count(e->Name) &&
                        !named.count(Tail(e->Name)))
                        fault(form, e->Name, "lacked but not named by the load");
                } else if (DeviceValue(*e)) {
                    if (!SameValue(units, *e, held[e->Name]))
                        fault(form,
                              e->Name + " " + Shown(e->TransientValue) + " #" + std::to_string(e->nUnit) +
                                  " for " + Shown(held[e->Name].value) + " #" +
                                  std::to_string(held[e->Name].unit),
                              "holds another value or unit, unmarked");
                    // A validity the project clears is the project's word, which the rules may overrule.
                    else if (status->second != intact.status.at(e->Name) && form != ".Flags validity cleared")
                        fault(form, e->Name, "exported " + status->second);
                }
                if (e->Internal() && !e->AddressesDefinedObject(e->TransientValue))
                    fault(form, e->Name, "a header of another object");
            }
        }
    }
    ASSERT_EQ(rig.Load(rig.Project()), "");

    std::ostringstream walked;
    walked << walk.size() << " elements stored (" << headers << " headers), " << perObject.size()
           << " objects; elements per form:";
    for (const auto& [name, count] : casesByForm) walked << "\n  " << name << ": " << count;
    std::ostringstream found;
    for (const auto& [what, seen] : faults)
        found << "\n  " << what << " (" << seen.first << "x, e.g. " << seen.second << ")";
    EXPECT_TRUE(faults.empty()) << walked.str() << found.str();
    EXPECT_GT(walk.size(), 1000u) << walked.str();
}

}  // namespace

namespace {

// The value, ".Unit" and ".Flags" lines of `e` in `bag`; none for a missing line.
std::vector<std::optional<Variant>> StoredLinesOf(const clsDataElement& e, const PropertyBag& bag)
{
    std::vector<std::optional<Variant>> lines;
    for (const Entry entry : {Entry::Value, Entry::Unit, Entry::Flags}) {
        const std::string key = KeyOf(e, entry);
        lines.push_back(bag.Contains(key) ? std::optional<Variant>(bag.ReadProperty(key)) : std::nullopt);
    }
    return lines;
}

bool SameStoredLines(const std::vector<std::optional<Variant>>& a,
                     const std::vector<std::optional<Variant>>& b)
{
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].has_value() != b[i].has_value() || (a[i] && !a[i]->SameAs(*b[i]))) return false;
    return true;
}

}  // namespace

// Each form given to every stored element at once, then a change of another value and a save: every value
// lacked because a line of it cannot be read is saved with the lines the project stores, each of its own
// kind, a missing one still missing, and a load of the save finds it lacked again.
TEST(StoredFormsTest, ASaveAfterAnUnrelatedChangeLeavesTheLinesOfEveryLackedValue)
{
    StoredFormsRig rig;
    ASSERT_TRUE(rig.Ok());
    const runtime::HartUnitTable& units = rig.Model().HartUnits();
    runtime::ParameterCollection& parameters = rig.Context().Parameters();
    const auto unrelated = parameters.Find("PathToMeasuredValueFile");
    ASSERT_NE(unrelated, nullptr);

    size_t keptLines = 0;
    std::map<std::string, std::pair<size_t, std::string>> faults;  // form and fault: count, an example
    const auto fault = [&](const std::string& what, const std::string& name) {
        auto& [count, example] = faults[what];
        if (count++ == 0) example = name;
    };
    const std::vector<ElementPtr> elements = rig.Elements();
    for (const Form& form : Forms(units)) {
        const std::string formName = std::string(form.entry == Entry::Value  ? "value "
                                                 : form.entry == Entry::Unit ? ".Unit "
                                                                             : ".Flags ") +
                                     form.name;
        PropertyBag project = rig.Project();
        for (const ElementPtr& e : elements) {
            if (!rig.Project().Contains(e->Name)) continue;
            const Made made = form.make(*e, rig.Project());
            if (!made) continue;
            if (*made)
                project.WriteProperty(KeyOf(*e, form.entry), **made);
            else
                project.Remove(KeyOf(*e, form.entry));
        }
        ASSERT_EQ(rig.Load(project), "") << formName;
        std::vector<ElementPtr> lacked;
        for (const ElementPtr& e : elements) {
            // A value whose value line is missing loses nothing: it is saved with its mark instead.
            const bool stored = StoredLinesOf(*e, project).front().has_value();
            if (DeviceValue(*e) && e->FellBackOnLoad() && stored &&
                e->HoldingIn(project, units) == clsDataElement::Holding::None)
                lacked.push_back(e);
        }
        unrelated->LetTransientValue(Variant("/tmp/" + std::string(form.name) + ".csv"));
        parameters.NotifyChanged(unrelated, "");
        PropertyBag saved = project;
        rig.Context().WriteToPropBag(saved);
        if (!saved.Holds(unrelated->GetName(), unrelated->GetTransientValue()))
            fault(formName + ": the change is not saved", unrelated->GetName());
        for (const ElementPtr& e : lacked)
            if (!SameStoredLines(StoredLinesOf(*e, saved), StoredLinesOf(*e, project)))
                fault(formName + ": lines not kept", e->Name);
        keptLines += lacked.size();
        ASSERT_EQ(rig.Load(saved), "") << formName;
        for (const ElementPtr& e : lacked)
            if (!e->FellBackOnLoad()) fault(formName + ": held after the load of the save", e->Name);
    }
    ASSERT_EQ(rig.Load(rig.Project()), "");

    std::ostringstream found;
    for (const auto& [what, seen] : faults)
        found << "\n  " << what << " (" << seen.first << "x, e.g. " << seen.second << ")";
    EXPECT_TRUE(faults.empty()) << found.str();
    EXPECT_GT(keptLines, 1000u);
}

// Every date of the data set stored with a stray unit, with a time of day, and as the empty date (the
// device's no-date): the unit is no unit of a date and is not read; a time of day fails the check as no
// date; the empty date is judged by the coding alone, and goes out as the no-date marker where the
// object coding has one.
TEST(StoredFormsTest, ADateIsADayWithoutAUnitAndItsNoDateIsTheCodingsToJudge)
{
    StoredFormsRig rig;
    ASSERT_TRUE(rig.Ok());
    std::vector<ElementPtr> dates;
    for (const ElementPtr& e : rig.Elements())
        if (IsDate(*e) && rig.Project().Contains(e->Name) && DeviceValue(*e)) dates.push_back(e);
    ASSERT_FALSE(dates.empty());
    const auto load = [&rig, &dates](const std::function<void(const clsDataElement&, PropertyBag&)>& change) {
        PropertyBag project = rig.Project();
        for (const ElementPtr& e : dates) change(*e, project);
        return rig.Load(project);
    };
    std::vector<std::string> faults;
    const auto expect = [&faults](bool ok, const std::string& what, const clsDataElement& e) {
        if (!ok) faults.push_back(what + ": " + e.Name);
    };

    ASSERT_EQ(load([](const clsDataElement& e, PropertyBag& bag) { bag.WriteProperty(e.UnitKey(), Variant(uint8_t{24})); }), "");
    for (const ElementPtr& e : dates) {
        expect(!e->FellBackOnLoad() && !FailsCheck(*e), "a stray unit: not held or fails", *e);
        expect(e->nUnit == e->nInitUnit, "a stray unit: taken", *e);
    }

    ASSERT_EQ(load([](const clsDataElement& e, PropertyBag& bag) {
                  const double day = std::floor(platform::CDbl(bag.ReadProperty(e.Name)));
                  bag.WriteProperty(e.Name, Variant::Date(day + 0.75));
              }),
              "");
    for (const ElementPtr& e : dates)
        expect((e->StatusFlags() & tolvane::StatusBits::InputErrorMask) == tolvane::StatusBits::InputNotANumber,
               "a time of day: not refused as no date", *e);

    ASSERT_EQ(load([](const clsDataElement& e, PropertyBag& bag) { bag.WriteProperty(e.Name, Variant::Date(0)); }),
              "");
    const Outcome outcome = Look(rig);
    for (const ElementPtr& e : dates) {
        constexpr int16_t kObjectCommand = 128;
        const bool marker = e->HARTParamWriteCommand == kObjectCommand && e->WriteRequestPosition >= 0;
        const bool written = e->HARTParamWriteCommand >= 0 && e->WriteRequestPosition >= 0;
        expect(FailsCheck(*e) == (written && !marker), "the empty date: judged otherwise than its coding", *e);
        const auto sent = outcome.sent.find(ObjectOf(e->Name));
        if (marker && sent != outcome.sent.end())
            expect(Hex(sent->second).find("FAFAFA") != std::string::npos, "the empty date: no marker sent", *e);
    }
    ASSERT_EQ(rig.Load(rig.Project()), "");
    std::ostringstream found;
    for (const std::string& fault : faults) found << "\n  " << fault;
    EXPECT_TRUE(faults.empty()) << dates.size() << " dates" << found.str();
}

namespace {

// A number: a value of a kind a unit says the size of.
bool IsNumber(const clsDataElement& e)
{
    return !IsText(e) && !IsDate(e) && e.ValueType != tolvane::ValueTypes::ByteString &&
           e.ValueType != tolvane::ValueTypes::FlagByte && e.ValueType != tolvane::ValueTypes::None;
}

// The quantities a unit says a size of (the others convert with no unit).
bool GivesSize(UnitQuantity quantity)
{
    return quantity != UnitQuantity::None && quantity != UnitQuantity::Unspecified;
}

// The values the load names as not held by the project.
std::set<std::string> NamedByLoad(runtime::DTMContext& context)
{
    std::set<std::string> named;
    for (const auto& value : tolvane::DownloadCheck::FellBackOnLoad(context)) named.insert(value.element);
    return named;
}

// The element holds `stored` as read in unit `code` (compared in the unit it holds it in, so that a unit
// with an offset does not stretch a float's rounding).
bool ReadIn(const runtime::HartUnitTable& units, const clsDataElement& e, const Variant& stored, uint8_t code)
{
    try {
        const double expected = units.Convert(platform::CDbl(stored), code, e.nUnit);
        return std::fabs(platform::CDbl(e.TransientValue) - expected) <=
               1e-5 * std::max(1.0, std::fabs(expected));
    } catch (const std::exception&) {
        return false;
    }
}

bool SentByDownload(const Outcome& intact, const std::string& name)
{
    return intact.sent.count(name) || intact.sent.count(ObjectOf(name));
}

std::string Faults(const std::map<std::string, std::pair<size_t, std::string>>& faults)
{
    std::ostringstream found;
    for (const auto& [what, seen] : faults)
        found << "\n  " << what << " (" << seen.first << "x, e.g. " << seen.second << ")";
    return found.str();
}

}  // namespace

// Every code a ".Unit" line can state, 0 to 255, on every number of the device that has a unit: the
// number is held only in its own unit or in another unit of its quantity, read in that unit. In any other
// (the unknown unit 252, "not used", "none", "special", a unit of another quantity, a code no table has)
// it is not held: the load names it, the export states it "invalid" and no download sends it unasked.
TEST(StoredFormsTest, ANumberIsHeldOnlyInAUnitOfItsQuantity)
{
    StoredFormsRig rig;
    ASSERT_TRUE(rig.Ok());
    const runtime::HartUnitTable& units = rig.Model().HartUnits();
    ASSERT_EQ(rig.Load(rig.Project()), "");
    const Outcome intact = Look(rig);
    // A command's value (a counter's preset) is no setting the device holds: the rules give it.
    const auto command = [&rig](const clsDataElement& e) {
        const auto object = rig.Context().Parameters().Find(ObjectOf(e.Name));
        const auto* group = dynamic_cast<const clsDataElement*>(object.get());
        return group && (group->ElementMode & tolvane::ElementMode::DeviceCommand) != 0;
    };
    std::vector<ElementPtr> numbers;
    std::map<std::string, Held> held;
    for (const ElementPtr& e : rig.Elements())
        if (DeviceValue(*e) && IsNumber(*e) && e->nInitUnit != 0 && !command(*e) &&
            rig.Project().Contains(e->Name)) {
            numbers.push_back(e);
            held[e->Name] = {e->TransientValue, e->nUnit};
        }
    ASSERT_GT(numbers.size(), 100u);

    // Each load gives the numbers consecutive codes, so that every code meets numbers of several quantities.
    constexpr size_t kMeetings = 4;
    const size_t rounds = (256 * kMeetings + numbers.size() - 1) / numbers.size();
    std::map<std::string, std::pair<size_t, std::string>> faults;
    const auto fault = [&](const std::string& what, const std::string& name) {
        auto& [count, example] = faults[what];
        if (count++ == 0) example = name;
    };
    std::map<int, size_t> met;
    size_t notHeld = 0;
    for (size_t round = 0; round < rounds; ++round) {
        PropertyBag project = rig.Project();
        std::map<std::string, uint8_t> stated;
        for (size_t i = 0; i < numbers.size(); ++i) {
            const auto code = static_cast<uint8_t>((round * numbers.size() + i) % 256);
            stated[numbers[i]->Name] = code;
            project.WriteProperty(numbers[i]->UnitKey(), Variant(code));
            ++met[code];
        }
        ASSERT_EQ(rig.Load(project), "");
        // A number held in another unit of its quantity is sent as the number it is there: only what the
        // data set holds of each is judged, and what it does not hold is asked for (Look).
        const Outcome now = Look(rig);
        const std::set<std::string> named = NamedByLoad(rig.Context());
        for (const ElementPtr& e : numbers) {
            const uint8_t code = stated[e->Name];
            const Held& before = held[e->Name];
            const bool ofQuantity = code == before.unit || (GivesSize(QuantityOf(code)) &&
                                                            QuantityOf(code) == QuantityOf(e->nInitUnit));
            const std::string what = " (code " + std::to_string(code) + ")";
            if (e->FellBackOnLoad()) {
                ++notHeld;
                if (SentByDownload(intact, e->Name) && !named.count(e->Name))
                    fault("not held but not named by the load", e->Name + what);
                if (now.status.at(e->Name) != "invalid") fault("not held but exported ok", e->Name + what);
            } else if (!ofQuantity) {
                fault("held in a unit that says nothing of its size", e->Name + what);
            } else if (!ReadIn(units, *e, before.value, code)) {
                fault("held at another size", e->Name + " " + Shown(e->TransientValue) + what);
            }
        }
    }
    ASSERT_EQ(rig.Load(rig.Project()), "");
    EXPECT_EQ(met.size(), 256u);
    EXPECT_TRUE(faults.empty()) << numbers.size() << " numbers, " << rounds << " loads, " << notHeld
                                << " not held" << Faults(faults);
}

namespace {

using tolvane::VeltrumDataModel_2::UserUnitQuantities;

// One stored form of a user unit's factor or text line.
struct DefinitionForm {
    const char* name;
    bool factor;                   // the factor's line, else the text's
    std::optional<Variant> value;  // none: the line is missing
};

const DefinitionForm kDefinitionForms[] = {
    {"factor String \"abc\"", true, Variant("abc")},
    {"factor Empty", true, Variant()},
    {"factor missing", true, std::nullopt},
    {"factor of another kind", true, Variant::Bytes({1, 2})},
    {"factor a Boolean", true, Variant(true)},
    {"factor NaN", true, Variant(std::nanf(""))},
    {"factor 0", true, Variant(0.0f)},
    {"factor negative", true, Variant(-2.0f)},
    {"factor infinite", true, Variant(std::numeric_limits<float>::infinity())},
    {"text Empty", false, Variant()},
    {"text Null", false, Variant::Null()},
    {"text missing", false, std::nullopt},
    {"text of another kind", false, Variant(int32_t{5})},
    {"text as bytes", false, Variant::Bytes({0x41})},
};

}  // namespace

// Every user unit selected with a factor and a text of its own, and the values of its family stored in
// it; then each form of a factor or text line that defines no unit, given to every user unit but one (a
// witness, in turn): each value stored in a unit so left undefined is not held (named by the load, exported
// "invalid", never sent unasked, never read with another factor); the witness's values stay held.
TEST(StoredFormsTest, AValueStoredInAUserUnitIsHeldOnlyWithTheUnitsDefinition)
{
    StoredFormsRig rig;
    ASSERT_TRUE(rig.Ok());
    runtime::ParameterCollection& parameters = rig.Context().Parameters();
    const auto element = [&](std::string_view name) {
        return std::dynamic_pointer_cast<clsDataElement>(parameters.Find(std::string(name)));
    };
    ASSERT_EQ(rig.Load(rig.Project()), "");
    const auto quantities = UserUnitQuantities();
    for (size_t q = 0; q < quantities.size(); ++q) {
        const auto unit = element(quantities[q].UnitElement);
        ASSERT_NE(unit, nullptr);
        unit->TransientValue = Variant(quantities[q].UserCode);
        parameters.NotifyChanged(unit, "");
        const auto factor = element(quantities[q].FactorElement);
        factor->TransientValue = Variant(static_cast<float>(2 + q));
        parameters.NotifyChanged(factor, "");
        const auto text = element(quantities[q].TextElement);
        text->TransientValue = Variant("u" + std::to_string(q));
        parameters.NotifyChanged(text, "");
    }
    PropertyBag selected;
    rig.Context().WriteToPropBag(selected);
    ASSERT_EQ(rig.Load(selected), "");
    const Outcome intact = Look(rig);
    // The values each user unit holds: stored in it, and held as stored.
    std::vector<std::vector<ElementPtr>> members(quantities.size());
    std::map<std::string, Variant> stored;
    size_t memberCount = 0;
    for (const ElementPtr& e : rig.Elements())
        for (size_t q = 0; q < quantities.size(); ++q)
            if (DeviceValue(*e) && IsNumber(*e) && selected.Contains(e->UnitKey()) &&
                platform::CLng(selected.ReadProperty(e->UnitKey())) == quantities[q].UserCode) {
                members[q].push_back(e);
                stored[e->Name] = selected.ReadProperty(e->Name);
                ++memberCount;
                EXPECT_FALSE(e->FellBackOnLoad()) << e->Name;
            }
    for (size_t q = 0; q < quantities.size(); ++q)
        ASSERT_FALSE(members[q].empty()) << quantities[q].UnitElement;

    std::map<std::string, std::pair<size_t, std::string>> faults;
    const auto fault = [&](const std::string& what, const std::string& name) {
        auto& [count, example] = faults[what];
        if (count++ == 0) example = name;
    };
    size_t round = 0;
    for (const DefinitionForm& form : kDefinitionForms) {
        const size_t witness = round++ % quantities.size();
        PropertyBag project = selected;
        for (size_t q = 0; q < quantities.size(); ++q) {
            if (q == witness) continue;
            const std::string line(form.factor ? quantities[q].FactorElement : quantities[q].TextElement);
            if (form.value)
                project.WriteProperty(line, *form.value);
            else
                project.Remove(line);
        }
        ASSERT_EQ(rig.Load(project), "") << form.name;
        const Outcome now = Look(rig);
        const std::set<std::string> named = NamedByLoad(rig.Context());
        for (const auto& [name, bytes] : now.sent)
            if (const auto was = intact.sent.find(name); was == intact.sent.end() || was->second != bytes)
                fault(std::string(form.name) + ": sent unasked with other bytes", name);
        for (size_t q = 0; q < quantities.size(); ++q)
            for (const ElementPtr& e : members[q]) {
                if (q == witness) {
                    if (e->FellBackOnLoad() || !e->TransientValue.SameAs(stored[e->Name]))
                        fault(std::string(form.name) + ": the witness's value not held as stored", e->Name);
                    continue;
                }
                if (!e->FellBackOnLoad()) {
                    fault(std::string(form.name) + ": held without its unit's definition", e->Name);
                    continue;
                }
                if (SentByDownload(intact, e->Name) && !named.count(e->Name))
                    fault(std::string(form.name) + ": not held but not named by the load", e->Name);
                if (now.status.at(e->Name) != "invalid")
                    fault(std::string(form.name) + ": not held but exported ok", e->Name);
            }
    }
    ASSERT_EQ(rig.Load(rig.Project()), "");
    EXPECT_TRUE(faults.empty()) << std::size(kDefinitionForms) << " forms, " << memberCount
                                << " values stored in user units" << Faults(faults);
}
