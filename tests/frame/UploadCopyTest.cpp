// An upload is a copy of the device. Generated tables, compared with what the device held:
// - Every number of every unit family the device codes in one unit while the project may hold it in another
//   (the ranges, limits and counter presets of the volume flow, mass flow, velocity, temperature,
//   conductivity, volume, mass, density and pulse weights, and the numbers of the DTM's own length, time and
//   current units), in every unit of its quantity the device can hold (the published ones, the DTM's own,
//   the free unit with each of nine factors), at each value from 0 to the largest float: read as an upload
//   reads it, the value goes back as the device's bytes, also after the project's save and load and a set
//   of its own export. This walk is the fast path: in process, the data model's own coding and settling
//   with an upload running, every object of the family read from the simulated device and every write
//   request built and compared. Units and numbers the project cannot hold are named instead.
// - Whole sessions (a representative subset): upload then download, and upload, save, load, set of the
//   project's own export, download: every object of the device unchanged; the cases found by hand; projects
//   held before the upload (the same device's, one whose free unit, factor or unit differs, damaged, marked
//   as not present) leave nothing of theirs in what the upload reads; states the project cannot hold are
//   named and nothing goes to the device at another size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "DeviceWrites.h"
#include "SimTestSupport.h"
#include "HeldFamily.h"
#include "UploadedProject.h"
#include "frame/app/session/FrameSession.h"
#include "frame/host/ProjectStorage.h"
#include "frame/sim/HartAddress.h"
#include "frame/sim/ObjectStore.h"
#include "frame/sim/SimulatedDevice.h"
#include "platform/core/FakeServices.h"
#include "platform/core/PropertyBagXml.h"
#include "platform/core/VbConv.h"
#include "runtime/DTMContext.h"
#include "runtime/HartUnitTable.h"
#include "runtime/ParameterCollection.h"
#include "runtime/TransactionRequest.h"
#include "tests/runtime/TempFolder.h"
#include "tolvane/datamodel/DataModelSite.h"
#include "tolvane/datamodel/HartCoding.h"
#include "tolvane/datamodel/HartEnvironment.h"
#include "tolvane/datamodel/HartTransactions.h"
#include "tolvane/datamodel/ObxCoding.h"
#include "tolvane/datamodel/ValueListCheck.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/datamodel/clsDataModel.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/dtm/DownloadCheck.h"
#include "tolvane/dtm/UploadedCodings.h"
#include "tolvane/rules/UserUnits.h"

namespace uploadcopy {

using frame::FrameSession;
using platform::Variant;
using Bytes = std::vector<uint8_t>;
using ElementPtr = std::shared_ptr<tolvane::clsDataElement>;
using tolvane::VeltrumDataModel_2::UserUnitQuantity;
namespace HC = tolvane::HartCoding;

constexpr int16_t kObxDataStart = 5;  // the bytes of an object's header before its data

// The factors the free unit takes, and the values every number takes, besides the edges of its ranges.
constexpr float kFactors[] = {1e-38f, 1e-30f, 0.001f, 0.5f, 2.0f, 10.0f, 3600.0f, 1e30f, 3e38f};
const std::vector<float> kValues = {0.0f,  FLT_MIN, -FLT_MIN, 0.001f, 0.1f, 0.15f, 1.0f, FLT_MAX};

ElementPtr Element(FrameSession& s, const std::string& name)
{
    return std::dynamic_pointer_cast<tolvane::clsDataElement>(s.Dtm()->DTMContext()->Parameters().Find(name));
}

runtime::HartUnitTable& Units(FrameSession& s)
{
    auto model = std::dynamic_pointer_cast<tolvane::clsDataModel>(s.Dtm()->DTMContext()->Parameters().DataModel());
    if (!model) throw std::runtime_error("no data model");
    return model->HartUnits();
}

std::string GroupOf(const std::string& name)
{
    return name.substr(0, name.rfind('/') + 1);
}

std::string Tail(const std::string& name)
{
    return name.substr(name.rfind('/') + 1);
}

// Where the device keeps an element's bytes.
struct Place {
    uint16_t number = 0;
    uint8_t sub = 0;
    size_t offset = 0;
    size_t length = 0;
};

std::optional<Place> PlaceOf(FrameSession& s, const tolvane::clsDataElement& e)
{
    if (e.HARTParamReadCommand != 128 || e.ReadResponsePosition < kObxDataStart) return std::nullopt;
    const ElementPtr header = Element(s, GroupOf(e.Name) + "header");
    const auto* address = header ? header->InitialValue.Get<platform::ByteArray>() : nullptr;
    if (!address || address->data.size() != 5) return std::nullopt;
    return Place{static_cast<uint16_t>(address->data[0] << 8 | address->data[1]), address->data[2],
                 static_cast<size_t>(e.ReadResponsePosition - kObxDataStart),
                 static_cast<size_t>(HC::CodedValueLength(e))};
}

Bytes Get(const frame::SimulatedDevice& device, const Place& p)
{
    const frame::ObjectStore::Object* object = device.Objects().Find(p.number, p.sub);
    if (!object || p.offset + p.length > object->data.size()) throw std::runtime_error("no such place");
    return Bytes(object->data.begin() + static_cast<long>(p.offset),
                 object->data.begin() + static_cast<long>(p.offset + p.length));
}

void Put(frame::SimulatedDevice& device, const Place& p, const Bytes& bytes)
{
    frame::ObjectStore::Object* object = device.Objects().Find(p.number, p.sub);
    if (!object || p.offset + bytes.size() > object->data.size()) throw std::runtime_error("no such place");
    std::copy(bytes.begin(), bytes.end(), object->data.begin() + static_cast<long>(p.offset));
}

Bytes Coded(float value, size_t length)
{
    return length == 8 ? tolvane::ObxCoding::EncodeDouble(value) : tolvane::ObxCoding::EncodeSingle(value);
}

Bytes TextBytes(const std::string& text, size_t length)
{
    Bytes bytes(text.begin(), text.end());
    bytes.resize(length, ' ');
    return bytes;
}

// Every object of the device, as its memory file holds it.
std::string DeviceObjects(const FrameSession& s)
{
    return frametest::DeviceObjects(*s.Device());
}

void CopyObjects(const frame::SimulatedDevice& from, frame::SimulatedDevice& to)
{
    for (const frame::ObjectStore::Object* object : from.Objects().All())
        to.Objects().Find(object->def.number, object->def.sub)->data = object->data;
}

// The lines in which two texts differ, at most `most` of them.
std::string Differences(const std::string& a, const std::string& b, size_t most = 12)
{
    std::istringstream left(a), right(b);
    std::string l, r, out;
    size_t line = 0, shown = 0;
    while (shown < most) {
        const bool more = static_cast<bool>(std::getline(left, l)), other = static_cast<bool>(std::getline(right, r));
        if (!more && !other) break;
        ++line;
        if (more && other && l == r) continue;
        out += "line " + std::to_string(line) + ":\n  - " + (more ? l : "") + "\n  + " + (other ? r : "") + "\n";
        ++shown;
    }
    return out;
}

// --- The families ----------------------------------------------------------------------------------

struct Member {
    std::string name;
    Place place;
    std::vector<float> edges;  // the limits of its ranges, in the unit the device codes it in
    std::vector<std::pair<float, float>> ranges;

    bool Takes(float v) const
    {
        return ranges.empty() || std::any_of(ranges.begin(), ranges.end(),
                                             [v](const auto& r) { return r.first <= v && v <= r.second; });
    }
};

struct Family {
    std::string unit;                // the unit element
    std::optional<Place> unitPlace;  // where the device holds it; none for a unit of the DTM's own
    std::vector<Place> copies;       // the objects' copies of it
    int32_t base = 0;                // the unit the device codes the family's numbers in
    std::vector<int32_t> codes;      // every unit of its quantity the device can hold, the free unit aside
    std::vector<int32_t> listed;     // of them, those of the unit's list
    std::vector<Member> members;
    const UserUnitQuantity* user = nullptr;
    Place factor, text;
};

const UserUnitQuantity* UserUnitOf(const std::string& unit)
{
    for (const UserUnitQuantity& q : tolvane::VeltrumDataModel_2::UserUnitQuantities())
        if (q.UnitElement == unit) return &q;
    return nullptr;
}

// Every unit element with numbers the device codes in the element's own unit (HartCoding::KeepsCoding).
std::vector<Family> Families(FrameSession& s)
{
    runtime::DTMContext& context = *s.Dtm()->DTMContext();
    const runtime::HartUnitTable& units = Units(s);
    std::vector<Family> families;
    for (const std::string& name : tolvane::DataModelSiteOf(context)->UnitCollection()) {
        const ElementPtr unit = Element(s, name);
        Family f;
        f.unit = name;
        for (const std::string& dependent : unit->UnitDependentNames()) {
            const ElementPtr e = Element(s, dependent);
            // The numbers a download writes (a measured value read alone is settled as they are).
            if (!e || !HC::KeepsCoding(*e) || e->HARTParamWriteCommand != 128) continue;
            const std::optional<Place> place = PlaceOf(s, *e);
            if (!place) continue;
            Member m{dependent, *place, {}, {}};
            Variant low, high;
            for (int32_t i = 0; e->GetRange(i, low, high); ++i) {
                for (const Variant& limit : {low, high})
                    if (!limit.IsEmpty()) m.edges.push_back(platform::CSng(limit));
                m.ranges.emplace_back(low.IsEmpty() ? -FLT_MAX : platform::CSng(low),
                                      high.IsEmpty() ? FLT_MAX : platform::CSng(high));
            }
            f.base = e->nInitUnit;
            f.members.push_back(std::move(m));
        }
        if (f.members.empty()) continue;
        f.unitPlace = PlaceOf(s, *unit);
        if (f.unitPlace)
            for (const auto& item : context.Parameters().Elements()) {
                const auto e = std::dynamic_pointer_cast<tolvane::clsDataElement>(item);
                if (!e || e == unit || Tail(e->Name) != Tail(name)) continue;
                if (const std::optional<Place> copy = PlaceOf(s, *e)) f.copies.push_back(*copy);
            }
        f.user = UserUnitOf(name);
        if (f.user) {
            f.factor = *PlaceOf(s, *Element(s, std::string(f.user->FactorElement)));
            f.text = *PlaceOf(s, *Element(s, std::string(f.user->TextElement)));
        }
        for (const int32_t code : units.UnitsOfValue(f.base)) {
            if (f.user && code == f.user->UserCode) continue;
            f.codes.push_back(code);
            if (tolvane::InValueList(*unit, Variant(code))) f.listed.push_back(code);
        }
        families.push_back(std::move(f));
    }
    return families;
}

// The value a number `v` the device codes in `base` is in `unit`, by the unit table's sizes, when the
// project can hold it there as a 4-byte float: none where it lies beyond, or so near 0 that a float holds it
// as 0 (a unit of a factor alone; a denormal is held), or the unit states no size.
std::optional<float> Shown(const runtime::HartUnitTable& units, int32_t base, int32_t unit, float v)
{
    const runtime::HartUnit* from = units.Find(base);
    const runtime::HartUnit* to = units.Find(unit);
    if (!from || !to || !to->holdsValue || from->quantity != to->quantity) return std::nullopt;
    if (!(to->factor > 0.0) || !std::isfinite(to->factor)) return std::nullopt;
    const auto in = [&](double x) { return (x - from->offset) / from->factor * to->factor + to->offset; };
    const double d = in(v);
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return std::nullopt;
    if (in(0.0) == 0.0 && (v == 0.0f ? d != 0.0 : static_cast<float>(d) == 0.0f)) return std::nullopt;
    return static_cast<float>(d);
}

// --- The fast path: the data model's coding with an upload running ---------------------------------

struct Tally {
    size_t states = 0;       // device states walked (a unit, with a factor for the free unit)
    size_t numbers = 0;      // numbers read
    size_t held = 0;         // of them held and written back as the device's bytes
    size_t notHeld = 0;      // of them named as not held
    size_t failing = 0;      // of them held but failing their check (named too)
    size_t lined = 0;        // of the held ones, saved with their coding's line
    std::set<float> values;  // every value walked
    std::set<float> factors;
    std::set<int32_t> units;
};

class Walker {
public:
    explicit Walker(FrameSession& s)
        : s_(s), context_(*s.Dtm()->DTMContext()), device_(*s.Device()), units_(Units(s))
    {
        env_ = tolvane::CodingEnvironmentOf(&context_);
        env_.UploadRunning = [] { return true; };
    }

    // Reads the group as an upload does, from the simulated device.
    void Read(const std::string& group) { EXPECT_TRUE(Taken(group)) << group; }

    // Reads the group as a page's Read does, outside an upload.
    void ReadOutsideUpload(const std::string& group)
    {
        env_.UploadRunning = [] { return false; };
        Taken(group);
        env_.UploadRunning = [] { return true; };
    }

    // The bytes the write requests of the family's objects carry for each of its numbers.
    std::map<std::string, Bytes> Written(const Family& f)
    {
        std::map<std::string, Bytes> written;
        std::map<std::string, Bytes> requests;
        for (const Member& m : f.members) {
            const std::string group = GroupOf(m.name);
            if (!requests.count(group)) {
                const ElementPtr header = Element(s_, group + "header");
                const Variant kept = header->TransientValue;
                runtime::TransactionRequest t;
                const bool built = tolvane::HartTransactions::BuildTransactionRequest(env_, t, true, Element(s_, group));
                header->TransientValue = kept;
                requests[group] = built ? t.RequestBytes() : Bytes();
            }
            const Bytes& request = requests[group];
            const ElementPtr e = Element(s_, m.name);
            const size_t at = static_cast<size_t>(e->WriteRequestPosition);
            const size_t length = static_cast<size_t>(HC::CodedValueLength(*e));
            written[m.name] = at + length <= request.size() ? Bytes(request.begin() + static_cast<long>(at),
                                                                    request.begin() + static_cast<long>(at + length))
                                                            : Bytes();
        }
        return written;
    }

    // The numbers' entries through a project file's text: saved, each entry written as the file writes it
    // and read back, loaded. Returns how many were saved with their coding's line.
    size_t SaveAndLoad(const Family& f)
    {
        platform::PropertyBag saved;
        for (const Member& m : f.members) EXPECT_TRUE(Element(s_, m.name)->WriteToPropBag(saved, &context_));
        platform::PropertyBag loaded;
        size_t lined = 0;
        pugi::xml_document doc;
        for (const std::string& name : saved.Names()) {
            pugi::xml_node node = doc.append_child("Property");
            platform::propertybagxml::WriteValue(node, saved.ReadProperty(name));
            Variant back;
            std::string error;
            EXPECT_EQ(platform::propertybagxml::ReadValue(node, back, error, 4),
                      platform::propertybagxml::ReadResult::Read)
                << error;
            loaded.WriteProperty(name, back);
            lined += name.ends_with(".Coding");
        }
        for (const Member& m : f.members) EXPECT_TRUE(Element(s_, m.name)->ReadFromPropBag(loaded, &context_));
        return lined;
    }

    // The numbers' own export given back to them.
    void ExportAndSet(const Family& f)
    {
        pugi::xml_document doc;
        for (const Member& m : f.members) {
            pugi::xml_node node = doc.append_child("DtmVariable");
            node.append_attribute("name") = m.name.c_str();
            EXPECT_TRUE(Element(s_, m.name)->WriteToDtmVariable(node, &context_));
        }
        for (pugi::xml_node node : doc.children("DtmVariable"))
            Element(s_, node.attribute("name").value())->ReadFromDtmVariable(node, &context_);
    }

    // The values of the family hold 0, which every unit takes (a value the walk does not read, a measured
    // value, a simulation's, too: outside an upload a unit is taken only with its whole family), and none is
    // lacked: what a round finds is its own.
    void Clear(const Family& f)
    {
        frametest::ZeroHeldFamily(s_.Dtm()->DTMContext()->Parameters(), f.unit);
    }

    // One device state of the family: its unit (and the free unit's factor and text) and a value for each
    // number; read as an upload reads it and settled. Returns what the settling named.
    tolvane::UploadedCodings::Settled Upload(const Family& f, int32_t unit, std::optional<float> factor,
                                             const std::string& text, const std::vector<float>& values)
    {
        Clear(f);
        if (f.unitPlace) {
            Put(device_, *f.unitPlace, {static_cast<uint8_t>(unit)});
            for (const Place& copy : f.copies) Put(device_, copy, {static_cast<uint8_t>(unit)});
        } else {
            // The DTM's own unit: the project's, which the device does not hold.
            const ElementPtr u = Element(s_, f.unit);
            u->TransientValue = u->GetTypedValue(Variant(unit), 0);
            context_.Parameters().NotifyChanged(u, "");
        }
        if (f.user && factor) {
            Put(device_, f.factor, tolvane::ObxCoding::EncodeSingle(*factor));
            Put(device_, f.text, TextBytes(text, f.text.length));
        }
        for (size_t i = 0; i < f.members.size(); ++i)
            Put(device_, f.members[i].place, Coded(values[i], f.members[i].place.length));
        if (f.unitPlace) Read(GroupOf(f.unit));
        if (f.user && factor) {
            Read(GroupOf(std::string(f.user->FactorElement)));
            Read(GroupOf(std::string(f.user->TextElement)));
        }
        std::set<std::string> groups;
        for (const Member& m : f.members)
            if (groups.insert(GroupOf(m.name)).second) Read(GroupOf(m.name));
        return tolvane::UploadedCodings::Settle(context_);
    }

    // The element's entries through a project file: saved, written, read and loaded back.
    void SaveAndLoad(tolvane::clsDataElement& e)
    {
        frame::ProjectInstance saved;
        ASSERT_TRUE(e.WriteToPropBag(saved.bag, &context_));
        const std::filesystem::path file = std::filesystem::path(folder_.Path()) / "element.xml";
        std::string error;
        ASSERT_TRUE(frame::ProjectStorage::Save(saved, file.string(), error)) << error;
        frame::ProjectInstance loaded;
        ASSERT_TRUE(frame::ProjectStorage::Load(file.string(), loaded, error)) << error;
        ASSERT_TRUE(e.ReadFromPropBag(loaded.bag, &context_));
    }

    // The element's own export given back to it.
    void ExportAndSet(tolvane::clsDataElement& e)
    {
        pugi::xml_document doc;
        pugi::xml_node node = doc.append_child("DtmVariable");
        node.append_attribute("name") = e.Name.c_str();
        ASSERT_TRUE(e.WriteToDtmVariable(node, &context_));
        e.ReadFromDtmVariable(node, &context_);
    }

    const runtime::HartUnitTable& Table() const { return units_; }
    runtime::DTMContext& Context() { return context_; }

private:
    bool Taken(const std::string& group)
    {
        const ElementPtr g = Element(s_, group);
        runtime::TransactionRequest t;
        if (!g || !tolvane::HartTransactions::BuildTransactionRequest(env_, t, false, g)) {
            ADD_FAILURE() << "no request for " << group;
            return false;
        }
        const frame::SimTransaction answer =
            device_.Transact(frame::HartAddress::Long(device_.UniqueAddress()), 128, t.RequestBytes());
        if (!answer.answered) {
            ADD_FAILURE() << "no answer for " << group;
            return false;
        }
        t.SetResponseCode(answer.responseCode);
        t.SetDeviceStatus(answer.deviceStatus);
        t.SetResponseData(Variant::Bytes(answer.data));
        int32_t busy = 0;
        return tolvane::HartTransactions::ReadTransactionResponse(env_, t, false, g, busy);
    }

    FrameSession& s_;
    runtime::DTMContext& context_;
    frame::SimulatedDevice& device_;
    runtime::HartUnitTable& units_;
    tolvane::HartEnvironment env_;
    runtime::test::TempFolder folder_{"upload_copy_walk"};
};

// The values of one family's numbers, in rounds: the values every number takes and the edges of every
// number's ranges, each given to some number in some round, as few rounds as the numbers allow.
std::vector<std::vector<float>> Rounds(const Family& f)
{
    std::vector<float> values = kValues;
    for (const Member& m : f.members)
        for (const float edge : m.edges)
            if (std::find(values.begin(), values.end(), edge) == values.end()) values.push_back(edge);
    // A parameter the device keeps in two objects (a copy the data set couples) is one value: each takes
    // the value of its parameter.
    std::map<std::string, size_t> parameter;
    for (const Member& m : f.members) parameter.emplace(Tail(m.name), parameter.size());
    const size_t count = parameter.size();
    const size_t rounds = (values.size() + count - 1) / count;
    std::vector<std::vector<float>> all(rounds);
    for (size_t r = 0; r < rounds; ++r)
        for (const Member& m : f.members)
            all[r].push_back(values[(r * count + parameter.at(Tail(m.name))) % values.size()]);
    return all;
}

// What the settling named, as one text.
std::string Named(const std::vector<runtime::ExchangeFailure>& failures)
{
    std::string text;
    for (const runtime::ExchangeFailure& f : failures) text += f.reason + "\n";
    return text;
}

// One device state: every number held goes back as the device's bytes, directly, through a save and load,
// and through a set of its own export; every number the project cannot hold is named and lacked.
void CheckState(Walker& walk, FrameSession& s, const Family& f, int32_t unit, std::optional<float> factor,
                const std::vector<float>& values, Tally& tally)
{
    const std::string state = f.unit + " in [#" + std::to_string(unit) + "]" +
                              (factor ? " factor " + platform::CStrRoundTrip(Variant(*factor)) : "");
    SCOPED_TRACE(state);
    const tolvane::UploadedCodings::Settled settled = walk.Upload(f, unit, factor, "qq/x", values);
    ++tally.states;
    tally.units.insert(unit);
    if (factor) tally.factors.insert(*factor);
    const std::string named = Named(settled.notHeld);
    const std::string failing = Named(settled.failing);
    tolvane::DownloadCheck::ValueNames names(walk.Context());
    std::vector<std::optional<float>> shown;
    for (const float v : values) shown.push_back(Shown(walk.Table(), f.base, unit, v));
    const auto expectHeld = [&](const char* when) {
        const std::map<std::string, Bytes> written = walk.Written(f);
        for (size_t i = 0; i < f.members.size(); ++i) {
            if (!shown[i]) continue;
            const Member& m = f.members[i];
            const ElementPtr e = Element(s, m.name);
            SCOPED_TRACE(m.name + " = " + platform::CStrRoundTrip(Variant(values[i])) + " " + when);
            EXPECT_FALSE(e->FellBackOnLoad()) << named;
            EXPECT_EQ(e->nUnit, unit);
            EXPECT_EQ(platform::CStrRoundTrip(e->TransientValue), platform::CStrRoundTrip(Variant(*shown[i])));
            EXPECT_EQ(frametest::Hex(written.at(m.name)), frametest::Hex(Coded(values[i], m.place.length)));
        }
    };
    for (size_t i = 0; i < f.members.size(); ++i) {
        const Member& m = f.members[i];
        const ElementPtr e = Element(s, m.name);
        ++tally.numbers;
        tally.values.insert(values[i]);
        if (!shown[i]) {
            ++tally.notHeld;
            EXPECT_TRUE(e->FellBackOnLoad()) << m.name << ": a number the project cannot hold is lacked";
            EXPECT_NE(named.find(names(*e)), std::string::npos) << m.name << " is named:\n" << named;
            continue;
        }
        ++tally.held;
        if ((e->StatusFlags() & tolvane::StatusBits::InputErrorMask) != 0) {
            ++tally.failing;
            EXPECT_NE(failing.find(names(*e)), std::string::npos) << m.name << ": a number that fails its check is named";
        }
    }
    expectHeld("read");
    tally.lined += walk.SaveAndLoad(f);
    expectHeld("saved and loaded");
    walk.ExportAndSet(f);
    expectHeld("set from its own export");
    EXPECT_EQ(named.empty(), std::all_of(shown.begin(), shown.end(), [](const auto& x) { return x.has_value(); }))
        << named;
}

// --- Fixtures ----------------------------------------------------------------------------------------

class UploadCopyTest : public frametest::UploadedProjectTest {
protected:
    // A session of the given verb on a copy of the uploaded project, opened.
    std::unique_ptr<FrameSession> Opened(const std::string& verb = "upload")
    {
        frame::SessionOptions o;
        o.verb = verb;
        auto session = SessionOnCopy(folder_.Path(), out_, err_, o);
        EXPECT_TRUE(session->Open()) << err_.str();
        return session;
    }

    platform::FakeServices fakes_;
    runtime::test::TempFolder folder_{"upload_copy"};
    std::ostringstream out_;
    std::ostringstream err_;
};

// The families the walk covers: each unit element whose numbers the device codes in a unit of its own.
const std::vector<std::string> kFamilies = {
    "p42202_32_einheitxgeschwindigkeit/p42202_32_einheitxgeschwindigkeit",
    "p42206_32_einheitxvolumendurchfluss/p42206_32_einheitxvolumendurchfluss",
    "p42210_32_einheitxmassendurchfluss/p42210_32_einheitxmassendurchfluss",
    "p42218_32_einheitxleitfaehigkeit/p42218_32_einheitxleitfaehigkeit",
    "p42214_32_einheitxtemperatur/p42214_32_einheitxtemperatur",
    "p42198_32_einheitxvolumen/p42198_32_einheitxvolumen",
    "p42199_32_einheitxmasse/p42199_32_einheitxmasse",
    "p42197_32_einheitxdichte/p42197_32_einheitxdichte",
    "Length_Unit",
    "Time_Unit",
    "Current_Unit",
    "UNIT_SELECTION_GRAPHIC_PAGE",
    "p42192_32_einheit_volumen_pro_puls/p42192_32_einheit_volumen_pro_puls",
    "p42191_32_einheitxmasse_pro_puls/p42191_32_einheitxmasse_pro_puls",
};

TEST_F(UploadCopyTest, TheWalkCoversEveryFamilyOfTheDataSet)
{
    auto session = Opened();
    std::set<std::string> found;
    for (const Family& f : Families(*session)) found.insert(f.unit);
    EXPECT_EQ(found, std::set<std::string>(kFamilies.begin(), kFamilies.end()));
    EXPECT_TRUE(session->Close());
}

// Outside an upload no end settles what was read: a number the unit its family stands in cannot hold (3e38
// m³/s in m³/h) is not taken, as without a coding, and keeps the value, unit and coding it had.
TEST_F(UploadCopyTest, AReadOutsideAnUploadTakesNoNumberItsUnitCannotHold)
{
    auto session = Opened();
    Walker walk(*session);
    for (const Family& f : Families(*session)) {
        if (f.unit != "p42206_32_einheitxvolumendurchfluss/p42206_32_einheitxvolumendurchfluss") continue;
        ASSERT_EQ(Element(*session, f.unit)->TransientValue.SameAs(Variant(uint8_t{19})), true);
        for (const Member& m : f.members) {
            SCOPED_TRACE(m.name);
            const ElementPtr e = Element(*session, m.name);
            const Variant value = e->TransientValue;
            const uint8_t unit = e->nUnit;
            const std::optional<Bytes> coding = e->Coding();
            Put(*session->Device(), m.place, Coded(3e38f, m.place.length));
            walk.ReadOutsideUpload(GroupOf(m.name));
            EXPECT_EQ(platform::CStrRoundTrip(e->TransientValue), platform::CStrRoundTrip(value));
            EXPECT_EQ(e->nUnit, unit);
            EXPECT_EQ(e->Coding(), coding);
        }
    }
    EXPECT_TRUE(session->Close());
}

class UploadCopyWalk : public UploadCopyTest, public ::testing::WithParamInterface<std::string> {};

// Every unit of the family's quantity the device can hold, and the free unit with every factor, each at
// every value of every number.
TEST_P(UploadCopyWalk, EveryNumberGoesBackAsTheDevicesBytesInEveryUnitAndFactor)
{
    auto session = Opened();
    const std::vector<Family> families = Families(*session);
    const auto f = std::find_if(families.begin(), families.end(), [](const Family& x) { return x.unit == GetParam(); });
    ASSERT_NE(f, families.end());
    Walker walk(*session);
    Tally tally;
    for (const std::vector<float>& values : Rounds(*f)) {
        for (const int32_t unit : f->codes) CheckState(walk, *session, *f, unit, std::nullopt, values, tally);
        if (!f->user) continue;
        for (const float factor : kFactors) {
            // The free unit as the device defines it: it is registered as the device gives its factor.
            CheckState(walk, *session, *f, f->user->UserCode, factor, values, tally);
        }
    }
    std::cout << "[ walk ] " << GetParam() << ": " << tally.states << " device states, " << tally.units.size()
              << " units, " << tally.factors.size() << " factors, " << tally.values.size() << " values, "
              << tally.numbers << " numbers: " << tally.held << " held (" << tally.lined
              << " saved with their coding, " << tally.failing << " failing their check), " << tally.notHeld
              << " named as not held\n";
    EXPECT_GT(tally.held, 0u);
    EXPECT_TRUE(session->Close());
}

INSTANTIATE_TEST_SUITE_P(Families, UploadCopyWalk, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param.substr(0, info.param.find('/'));
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

// Units the project cannot hold a family's numbers in (a code that names no unit, is unknown, of another
// quantity or without a conversion) and free factors that define no size (0, negative, not-a-number,
// infinite): the settling names each number, lacks it, and so sends none of them at another size.
TEST_F(UploadCopyTest, AStateTheProjectCannotHoldIsNamedWithEveryNumberOfItsFamily)
{
    auto session = Opened();
    Walker walk(*session);
    const runtime::HartUnitTable& units = walk.Table();
    size_t states = 0;
    for (const Family& f : Families(*session)) {
        if (!f.unitPlace) continue;
        SCOPED_TRACE(f.unit);
        std::vector<float> values(f.members.size(), 0.15f);
        std::vector<int32_t> codes = {0, 200, 250, 251, 252, 253};
        // Codes of three other quantities, and one without a conversion.
        std::set<runtime::UnitQuantity> quantities{units.QuantityOf(f.base)};
        for (int32_t code = 1; code < 250 && quantities.size() < 5; ++code)
            if (units.IsKnown(code) && quantities.insert(units.QuantityOf(code)).second) codes.push_back(code);
        if (f.unit.starts_with("p42206")) codes.insert(codes.end(), {23, 40, 42, 48, 66, 67, 68, 69, 121, 122});
        for (const int32_t code : codes) {
            const bool holds = Shown(units, f.base, code, 0.15f).has_value();
            const auto settled = walk.Upload(f, code, std::nullopt, "", values);
            ++states;
            for (const Member& m : f.members)
                EXPECT_EQ(Element(*session, m.name)->FellBackOnLoad(), !holds) << m.name << " [#" << code << "]";
            EXPECT_EQ(settled.notHeld.empty(), holds) << code << ": " << Named(settled.notHeld);
            // A code the project holds the numbers in that is off the unit's list is named for its check.
            if (holds && !Named(settled.failing).empty()) {
                EXPECT_EQ(settled.failing.front().element, f.unit);
            }
        }
        if (!f.user) continue;
        for (const float factor : {0.0f, -0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN(),
                                   std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
            const auto settled = walk.Upload(f, f.user->UserCode, factor, "hl/s", values);
            ++states;
            // The family named once with why, then each number of it.
            ASSERT_EQ(settled.notHeld.size(), f.members.size() + 1) << Named(settled.notHeld);
            EXPECT_EQ(settled.notHeld.front().element, f.unit);
            for (const runtime::ExchangeFailure& failure : settled.notHeld)
                EXPECT_EQ(failure.cause, runtime::ExchangeFailure::Cause::NotHeld);
            EXPECT_NE(settled.notHeld.front().reason.find("factor"), std::string::npos) << Named(settled.notHeld);
            for (const Member& m : f.members) EXPECT_TRUE(Element(*session, m.name)->FellBackOnLoad()) << m.name;
        }
    }
    std::cout << "[ walk ] " << states << " device states the project cannot hold, each named\n";
    EXPECT_TRUE(session->Close());
}

// --- Whole sessions ----------------------------------------------------------------------------------

// A device state: what each family of the device holds, written into a session's simulated device.
struct DeviceState {
    struct Setting {
        int32_t unit = 0;
        std::optional<float> factor;  // the free unit's, where it is the family's unit
        std::string text;
        std::vector<float> values;    // one for each number of the family
    };
    std::map<std::string, Setting> families;  // by unit element

    void Apply(FrameSession& s, const std::vector<Family>& all) const
    {
        frame::SimulatedDevice& device = *s.Device();
        for (const Family& f : all) {
            const auto it = families.find(f.unit);
            if (it == families.end() || !f.unitPlace) continue;
            const Setting& set = it->second;
            Put(device, *f.unitPlace, {static_cast<uint8_t>(set.unit)});
            for (const Place& copy : f.copies) Put(device, copy, {static_cast<uint8_t>(set.unit)});
            if (f.user && set.factor) Put(device, f.factor, tolvane::ObxCoding::EncodeSingle(*set.factor));
            if (f.user && !set.text.empty()) Put(device, f.text, TextBytes(set.text, f.text.length));
            for (size_t i = 0; i < f.members.size() && i < set.values.size(); ++i)
                Put(device, f.members[i].place, Coded(set.values[i], f.members[i].place.length));
        }
    }
};

// Values of a family that the project can hold in `unit` (of the free unit's factor as registered in
// `units`) and that pass their check, from the walk's values and edges, each number one in turn: a download
// writes them all.
std::vector<float> HeldValues(const runtime::HartUnitTable& units, const Family& f, int32_t unit, size_t shift)
{
    std::vector<float> all;
    for (const std::vector<float>& round : Rounds(f))
        for (const float v : round)
            if (std::find(all.begin(), all.end(), v) == all.end()) all.push_back(v);
    std::map<std::string, float> parameter;
    std::vector<float> values;
    for (const Member& m : f.members) {
        if (!parameter.count(Tail(m.name))) {
            std::vector<float> taken;
            for (const float v : all)
                if (Shown(units, f.base, unit, v) && m.Takes(v)) taken.push_back(v);
            const float none = m.ranges.empty() ? 0.0f : m.ranges.front().first;
            parameter[Tail(m.name)] = taken.empty() ? none : taken[(parameter.size() + shift) % taken.size()];
        }
        values.push_back(parameter.at(Tail(m.name)));
    }
    return values;
}

// Sets `name`'s line in the project file as `type` and `value` (no type: the line is removed).
void Restate(const std::filesystem::path& project, const std::string& name, const std::string& type,
             const std::string& value = {})
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(project.c_str()));
    pugi::xml_node bag = doc.child("CorvexProject").child("Instance").child("PropertyBag");
    pugi::xml_node line = bag.find_child_by_attribute("Property", "name", name.c_str());
    if (type.empty()) {
        if (line) bag.remove_child(line);
    } else {
        if (!line) {
            line = bag.append_child("Property");
            line.append_attribute("name") = name.c_str();
        }
        line.remove_attribute("type");
        line.remove_attribute("value");
        line.append_attribute("type") = type.c_str();
        if (type != "Empty" && type != "Null") line.append_attribute("value") = value.c_str();
    }
    ASSERT_TRUE(doc.save_file(project.c_str(), "  "));
}

std::string LineOf(const std::filesystem::path& project, const std::string& name)
{
    pugi::xml_document doc;
    if (!doc.load_file(project.c_str())) return {};
    const pugi::xml_node line = doc.child("CorvexProject").child("Instance").child("PropertyBag")
                                    .find_child_by_attribute("Property", "name", name.c_str());
    return line ? std::string(line.attribute("type").value()) + " " + line.attribute("value").value() : "none";
}

class UploadCopySession : public ::testing::Test {
protected:
    struct Outcome {
        bool uploaded = false;
        std::string said;       // standard error of the upload
        std::string failures;   // the upload's failures, one a line
        std::string exported;   // the export after the upload
        std::string before;     // the device's objects before the upload
        std::string afterDownload;
        std::string afterSetDownload;
    };

    std::filesystem::path Path(const std::string& name) const { return folder_.Path() / name; }

    std::unique_ptr<FrameSession> Session(const std::string& verb, const std::filesystem::path& project)
    {
        frame::SessionOptions o;
        o.verb = verb;
        o.project = project.string();
        auto session = std::make_unique<FrameSession>(o, out_, err_);
        EXPECT_TRUE(session->Open()) << err_.str();
        return session;
    }

    // Upload of `state` into `project` (a file that does not exist is a new project), then the download;
    // with `setToo`, the project saved, loaded in a new session, its own export set and downloaded again.
    Outcome Run(const DeviceState& state, const std::filesystem::path& project, bool setToo,
                const std::function<void(FrameSession&)>& beforeUpload = {})
    {
        Outcome o;
        err_.str({});
        auto s = Session("upload", project);
        const std::vector<Family> families = Families(*s);
        state.Apply(*s, families);
        if (beforeUpload) beforeUpload(*s);
        o.before = DeviceObjects(*s);
        // The verb as the program runs it: a failed upload leaves the project file as it was.
        o.uploaded = s->RunVerb();
        for (const runtime::ExchangeFailure& f : s->Dtm()->LastTransferFailures()) o.failures += f.reason + "\n";
        o.exported = s->Dtm()->GetParameters("");
        s->Transfer(false);
        o.afterDownload = DeviceObjects(*s);
        o.said = err_.str();
        if (setToo && o.uploaded) {
            const std::filesystem::path saved = Path("saved.xml");
            EXPECT_TRUE(s->SaveProject(saved.string())) << err_.str();
            auto loaded = Session("set", saved);
            CopyObjects(*s->Device(), *loaded->Device());
            frame::SimulatedDevice& device = *loaded->Device();
            // The device as it was before the first download.
            (void)device;
            const std::string exported = loaded->Dtm()->GetParameters("");
            EXPECT_TRUE(loaded->Dtm()->SetParameters("", exported)) << loaded->Dtm()->LastSetParametersError();
            EXPECT_EQ(Differences(o.exported, loaded->Dtm()->GetParameters("")), "")
                << "the loaded project exports what the upload held";
            EXPECT_TRUE(loaded->Transfer(false)) << err_.str();
            o.afterSetDownload = DeviceObjects(*loaded);
            EXPECT_TRUE(loaded->Close());
        }
        s->Close();
        return o;
    }

    std::vector<Family> FamiliesOfTheDataSet()
    {
        auto s = Session("upload", Path("families.xml"));
        std::vector<Family> families = Families(*s);
        units_ = std::make_unique<runtime::HartUnitTable>(Units(*s));
        s->Close();
        return families;
    }

    platform::FakeServices fakes_;
    runtime::test::TempFolder folder_{"upload_copy_session"};
    std::ostringstream out_;
    std::ostringstream err_;
    std::unique_ptr<runtime::HartUnitTable> units_;
};

const std::string kVolumeFlow = "p42206_32_einheitxvolumendurchfluss/p42206_32_einheitxvolumendurchfluss";
const std::string kMassFlow = "p42210_32_einheitxmassendurchfluss/p42210_32_einheitxmassendurchfluss";
const std::string kVolume = "p42198_32_einheitxvolumen/p42198_32_einheitxvolumen";
const std::string kMass = "p42199_32_einheitxmasse/p42199_32_einheitxmasse";
const std::string kDensity = "p42197_32_einheitxdichte/p42197_32_einheitxdichte";
const std::string kRangeA = "s42409_32_messbereich_a_volumendurchfluss/p42204_32_100xxwert_volumendurchfluss_a";
const std::string kFactorVolumeFlow = "p32389_32_user_unit_factor_volumenfluss/p32389_32_user_unit_factor_volumenfluss";

// Every family of the device in a unit other than the one it codes its numbers in, with values from the
// walk's, the free units with factors from 1e-38 to 3e38: the upload holds the device, and the download
// right after it, and the one after a save, a load and a set of the project's own export, leave every object
// of the device as it was. Round 0 holds the volume flow in gal/h with range A at 0.15 m³/s.
TEST_F(UploadCopySession, AnUploadThenADownloadLeaveEveryObjectOfTheDeviceAsItWas)
{
    const std::vector<Family> families = FamiliesOfTheDataSet();
    for (size_t round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        DeviceState state;
        size_t index = 0;
        for (const Family& f : families) {
            if (!f.unitPlace) continue;
            DeviceState::Setting set;
            const bool free = f.user && round >= 2;
            if (free) {
                // The next factor in turn at which every number has a value that passes its check.
                set.unit = f.user->UserCode;
                set.text = round == 2 ? "hl/s" : "ab c";
                for (size_t k = 0; k < std::size(kFactors); ++k) {
                    set.factor = kFactors[(round * 5 + index + k) % std::size(kFactors)];
                    units_->AddUnit(set.unit, *set.factor, 0, 0, set.text, "");
                    const std::vector<float> values = HeldValues(*units_, f, set.unit, 0);
                    bool all = true;
                    for (size_t i = 0; i < values.size(); ++i)
                        all = all && Shown(*units_, f.base, set.unit, values[i]) && f.members[i].Takes(values[i]);
                    if (all) break;
                }
            } else {
                set.unit = f.listed[(round * 7 + index * 3 + 1) % f.listed.size()];
            }
            if (round == 0 && f.unit == kVolumeFlow) set.unit = 136;  // gal/h
            set.values = HeldValues(*units_, f, set.unit, round + index);
            state.families[f.unit] = set;
            ++index;
        }
        const Outcome o = Run(state, Path("new" + std::to_string(round) + ".xml"), true);
        ASSERT_TRUE(o.uploaded) << o.said << o.failures;
        EXPECT_EQ(Differences(o.before, o.afterDownload), "") << "the download after the upload";
        EXPECT_EQ(Differences(o.before, o.afterSetDownload), "") << "the download after save, load and set";
    }
}

// A project whose free unit's factor is one no unit can have (1e-45) or a tiny one (1e-42, 1e-38), while the
// device holds 10 (and 2.5): the upload reads the numbers before the factor, and still holds the device's
// numbers (range A 1.5 hl/s, none lacked), and the download leaves the device as it was.
TEST_F(UploadCopySession, AProjectsFactorEntersNoValueTheUploadReads)
{
    const std::vector<Family> families = FamiliesOfTheDataSet();
    DeviceState state;
    // The device's own numbers (range A 0.15 m³/s), in its free units.
    for (const Family& f : families)
        if (f.user) state.families[f.unit] = {f.user->UserCode, f.unit == kVolumeFlow ? 10.0f : 2.5f, "hl/s", {}};
    const std::filesystem::path project = Path("tiny.xml");
    ASSERT_TRUE(Run(state, project, false).uploaded);
    const std::map<std::string, std::string> tiny = {{kVolumeFlow, "1e-45"}, {kMassFlow, "1e-42"}, {kVolume, "1e-38"},
                                                     {kMass, "1e-45"}, {kDensity, "1e-42"}};
    for (const Family& f : families)
        if (f.user) Restate(project, std::string(f.user->FactorElement), "Single", tiny.at(f.unit));
    const Outcome o = Run(state, project, true, [&](FrameSession& s) {
        EXPECT_EQ(platform::CSng(Element(s, kFactorVolumeFlow)->TransientValue), 1e-45f);
    });
    ASSERT_TRUE(o.uploaded) << o.said;
    EXPECT_EQ(LineOf(project, kRangeA), "Single 1.5");
    for (const Family& f : families) {
        if (!f.user) continue;
        for (const Member& m : f.members) {
            const std::string flags = LineOf(project, m.name + ".Flags");
            ASSERT_TRUE(flags.starts_with("Long ")) << m.name;
            EXPECT_EQ(std::stol(flags.substr(5)) & tolvane::StatusBits::Needed, 0) << m.name << " is held";
        }
    }
    EXPECT_EQ(Differences(o.before, o.afterDownload), "");
    EXPECT_EQ(Differences(o.before, o.afterSetDownload), "");
}

// The device's own numbers: the volume flow in gal/h (ranges A, B, C and the display ranges at 0.15 m³/s),
// in its free unit "hl/s" of factor 10 (the limit hystereses at 0.001 m³/s), and of factors 1e-30 and 1e37
// (the thresholds at 0.1 m³/s). The upload then the download leave every object of the device as it was.
TEST_F(UploadCopySession, TheVolumeFlowInGallonsOrItsFreeUnitGoesBackAsItCame)
{
    const std::vector<Family> families = FamiliesOfTheDataSet();
    const std::vector<std::pair<int32_t, std::optional<float>>> states = {
        {136, std::nullopt}, {245, 10.0f}, {245, 1e-30f}, {245, 1e37f}};
    for (const auto& [unit, factor] : states) {
        SCOPED_TRACE("[#" + std::to_string(unit) + "]" + (factor ? " factor " + std::to_string(*factor) : ""));
        DeviceState state;
        state.families[kVolumeFlow] = {unit, factor, factor ? "hl/s" : "", {}};
        const Outcome o = Run(state, Path("case" + std::to_string(unit) + ".xml"), false);
        ASSERT_TRUE(o.uploaded) << o.said << o.failures;
        EXPECT_EQ(Differences(o.before, o.afterDownload), "");
        if (unit == 136) {
            // The project states range A as a float in gal/h, and the device's bytes beside it.
            EXPECT_EQ(LineOf(Path("case136.xml"), kRangeA), "Single 142652.9");
            EXPECT_EQ(LineOf(Path("case136.xml"), kRangeA + ".Coding"), "Bytes 9A99193E");
        }
    }
}

// Device states the project cannot hold, several in one upload (free factors of -2,
// 0, not-a-number and infinity, a unit that names none, units of another quantity): the upload names each
// family with why and every value it did not take, ends with a failure, and the download after it sends
// nothing at another size (the device keeps every object). A unit the project holds but that is off its
// list (23 for the volume flow) is named by the download's refusal: the refused upload says only why.
TEST_F(UploadCopySession, ADeviceStateTheProjectCannotHoldIsNamedAndNothingIsSentAtAnotherSize)
{
    const std::vector<Family> families = FamiliesOfTheDataSet();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    const std::vector<std::vector<std::pair<std::string, DeviceState::Setting>>> cases = {
        {{kVolumeFlow, {245, -2.0f, "hl/s", {}}},
         {kMassFlow, {247, 0.0f, "kg/s", {}}},
         {kVolume, {242, nan, "hl", {}}},
         {kMass, {244, infinity, "kg", {}}},
         {kDensity, {252, std::nullopt, "", {}}}},
        {{kVolumeFlow, {23, std::nullopt, "", {}}},
         {"p42202_32_einheitxgeschwindigkeit/p42202_32_einheitxgeschwindigkeit", {40, std::nullopt, "", {}}},
         {"p42214_32_einheitxtemperatur/p42214_32_einheitxtemperatur", {250, std::nullopt, "", {}}},
         {"p42218_32_einheitxleitfaehigkeit/p42218_32_einheitxleitfaehigkeit", {121, std::nullopt, "", {}}}},
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE("case " + std::to_string(c));
        DeviceState state;
        for (const auto& [unit, setting] : cases[c]) state.families[unit] = setting;
        const Outcome o = Run(state, Path("states" + std::to_string(c) + ".xml"), false);
        EXPECT_FALSE(o.uploaded);
        EXPECT_NE(o.said.find("The project cannot hold every value the device holds"), std::string::npos) << o.said;
        size_t named = 0;
        for (const auto& [unit, setting] : cases[c]) {
            if (setting.unit == 23) {
                EXPECT_NE(o.said.find("the value \"23\" fails its check: it is no value of its list"), std::string::npos)
                    << o.said;
                continue;
            }
            ++named;
        }
        size_t families = 0;
        for (size_t at = o.failures.find("the project cannot hold the value"); at != std::string::npos;
             at = o.failures.find("the project cannot hold the value", at + 1))
            ++families;
        EXPECT_EQ(families, named) << o.failures;
        EXPECT_EQ(Differences(o.before, o.afterDownload), "") << o.said;
        // A failed upload leaves the project file as it was: a new project is not made.
        EXPECT_FALSE(std::filesystem::exists(Path("states" + std::to_string(c) + ".xml")));
    }
}

// Projects held before the upload: the same device's, one whose free unit has another factor or text or
// whose units are others, one damaged in every form the load meets, one marked as not present in the device.
// After the upload the project holds exactly what a new project's upload holds (the two exports are one), and
// the download leaves the device as it was.
TEST_F(UploadCopySession, NothingAProjectHeldBeforeEntersWhatTheUploadReads)
{
    const std::vector<Family> families = FamiliesOfTheDataSet();
    DeviceState state;
    state.families[kVolumeFlow] = {245, 10.0f, "hl/s", {}};
    state.families[kMassFlow] = {247, 2.5f, "kg/min", {}};
    state.families[kVolume] = {242, 3600.0f, "hl", {}};
    const Outcome fresh = Run(state, Path("fresh.xml"), false);
    ASSERT_TRUE(fresh.uploaded) << fresh.said;
    const std::string massFlowFactor = "p32397_32_user_unit_faktor_massefluss/p32397_32_user_unit_faktor_massefluss";
    const std::string massFlowText = "p32399_32_user_unit_text_massefluss/p32399_32_user_unit_text_massefluss";
    const std::string volumeFactor = "p32381_32_user_unit_factor_volume/p32381_32_user_unit_factor_volume";
    const std::string volumeText = "p32383_32_user_unit_text_volume/p32383_32_user_unit_text_volume";
    const std::string massFactor = "p32385_32_user_unit_factor_mass/p32385_32_user_unit_factor_mass";
    const std::string densityFactor = "p32401_32_user_unit_faktor_dichte/p32401_32_user_unit_faktor_dichte";
    const std::string rangeObject = "s42409_32_messbereich_a_volumendurchfluss/";
    const std::string hysteresis = "s42436_32_grenzwert_d_volumendurchfluss/p42285_32_hysterese_volumendurchf_d";
    using Line = std::tuple<std::string, std::string, std::string>;  // name, kind, value
    const std::vector<std::pair<std::string, std::vector<Line>>> before = {
        {"the same device's", {}},
        {"other factors, texts and units",
         {{kFactorVolumeFlow, "Single", "1e-45"},
          {massFlowFactor, "Single", "3e38"},
          {massFlowText, "String", "zz"},
          {volumeFactor, "Single", "1e-30"},
          {kMassFlow, "Byte", "73"},
          {kVolume, "Byte", "41"},
          {kRangeA, "Single", "12345.5"},
          {kRangeA + ".Unit", "Byte", "24"}}},
        {"damaged",
         {{kFactorVolumeFlow, "Empty", ""},
          {massFlowFactor, "String", "abc"},
          {volumeFactor, "Null", ""},
          {massFactor, "Boolean", "True"},
          {densityFactor, "Double", "1e300"},
          {massFlowText, "Long", "5"},
          {volumeText, "Empty", ""},
          {kRangeA, "Bytes", "00"},
          {kRangeA + ".Unit", "String", "?"},
          {hysteresis, "Single", "nan"},
          {hysteresis + ".Flags", "String", "x"},
          {kVolume, "Single", "1.5"},
          {kRangeA + ".Coding", "Bytes", "0102"},
          {kMassFlow, "", ""}}},
        {"damaged otherwise",
         {{kFactorVolumeFlow, "Single", "nan"},
          {massFlowFactor, "Single", "-2"},
          {volumeFactor, "Single", "0"},
          {kVolumeFlow, "String", "x"},
          {kRangeA, "", ""},
          {hysteresis + ".Coding", "Bytes", "6F12833B"}}},
        {"marked as not present in the device",
         {{kFactorVolumeFlow + ".Flags", "Long", "67108864"},
          {kVolumeFlow + ".Flags", "Long", "67108864"},
          {rangeObject + ".Flags", "Long", "67108864"},
          {hysteresis + ".Flags", "Long", "67108864"}}},
    };
    for (const auto& [what, lines] : before) {
        SCOPED_TRACE("a project " + what);
        const std::filesystem::path project = Path("before.xml");
        std::filesystem::copy_file(Path("fresh.xml"), project, std::filesystem::copy_options::overwrite_existing);
        for (const auto& [name, kind, value] : lines) Restate(project, name, kind, value);
        const Outcome o = Run(state, project, false);
        ASSERT_TRUE(o.uploaded) << o.said << o.failures;
        EXPECT_EQ(Differences(fresh.exported, o.exported), "") << "the export of a new project's upload";
        EXPECT_EQ(Differences(o.before, o.afterDownload), "") << "the download";
    }
}

}  // namespace uploadcopy
