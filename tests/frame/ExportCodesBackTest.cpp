// The export states each number by a text that codes back to the device's bytes: every family the device
// codes in a unit of its own, in every unit of its list and the free unit with a few factors, at 0, -0, the
// smallest normal float, denormals, small and plain numbers, each range's edges and a float step past
// them, and the largest float: read as an upload reads it, exported, given to a project that holds none of
// it (as `set` into a new project gives it), and written: the request carries the device's bytes. A number
// the project cannot hold is named by the upload; one that fails its check is not written. In process, on
// the data model with the simulated device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "HeldFamily.h"
#include "UploadedProject.h"
#include "frame/app/session/FrameSession.h"
#include "frame/sim/HartAddress.h"
#include "frame/sim/ObjectStore.h"
#include "frame/sim/SimulatedDevice.h"
#include "platform/core/FakeServices.h"
#include "platform/core/VbConv.h"
#include "runtime/DTMContext.h"
#include "runtime/HartUnitTable.h"
#include "runtime/ParameterCollection.h"
#include "runtime/TransactionRequest.h"
#include "tests/runtime/TempFolder.h"
#include "tests/support/TextBytes.h"
#include "tolvane/datamodel/DataModelSite.h"
#include "tolvane/datamodel/ElementFlags.h"
#include "tolvane/datamodel/HartCoding.h"
#include "tolvane/datamodel/HartEnvironment.h"
#include "tolvane/datamodel/HartTransactions.h"
#include "tolvane/datamodel/ObxCoding.h"
#include "tolvane/datamodel/ValueListCheck.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/datamodel/clsDataModel.h"
#include "tolvane/dtm/DTMMain.h"
#include "tolvane/dtm/UploadedCodings.h"
#include "tolvane/rules/UserUnits.h"

namespace exportcodesback {
namespace {

using frame::FrameSession;
using platform::Variant;
using Bytes = std::vector<uint8_t>;
using ElementPtr = std::shared_ptr<tolvane::clsDataElement>;
namespace HC = tolvane::HartCoding;

constexpr int16_t kObxDataStart = 5;  // an object's header before its data

// The free unit's factors: a third (no short decimal), tiny, an hour, huge.
constexpr float kFactors[] = {1.0f / 3.0f, 1e-30f, 3600.0f, 1e30f};

std::vector<float> BaseValues()
{
    // Zero and negative zero are both listed because their bits differ. FLT_TRUE_MIN is the
    // smallest denormal, and 1e-40f lies between it and FLT_MIN, so it is denormal as well.
    return {0.0f, -0.0f, FLT_MIN, -FLT_MIN, FLT_TRUE_MIN, -FLT_TRUE_MIN, 1e-40f,  0.001f,
            0.1f, 0.15f, 1.0f,    -1.0f,    0.0009f,      FLT_MAX,       -FLT_MAX};
}

// Where an element's bytes lie in the simulated device: number and sub find the object in its
// store, and offset counts from the first byte of that object's data, not from the start of a read
// response.
struct Place {
    uint16_t number = 0;
    uint8_t sub = 0;
    size_t offset = 0;
};

// One number of a family. The edges are the low and high limits of its ranges as single floats; a
// limit that is empty adds none.
struct Member {
    std::string name;
    Place place;
    std::vector<float> edges;
};

// A unit element with the numbers that depend on it. Families() returns only those with at least
// one member, and the order of members is the order in which Upload takes its values.
struct Family {
    std::string unit;
    Place unitPlace;
    std::vector<Place> copies;
    std::vector<int32_t> listed;
    std::vector<Member> members;
    // Null when the unit element has no free unit; factor and text then keep their default place
    // and must not be written to. The entry pointed to belongs to the table of quantities, not to
    // the family.
    const tolvane::VeltrumDataModel_2::UserUnitQuantity* user = nullptr;
    Place factor, text;
};

// Plays both ends of an upload on one open session: it puts bytes into the simulated device, reads
// them into the data model by real transactions, and later builds the write request to see which
// bytes would go back. It keeps references into the session, so the session must outlive it.
class Rig {
public:
    explicit Rig(FrameSession& s) : s_(s), context_(*s.Dtm()->DTMContext()), device_(*s.Device())
    {
        env_ = tolvane::CodingEnvironmentOf(&context_);
        // The test calls the transactions itself, so the environment is told that an upload is
        // running. The same environment serves the write requests built in Written.
        env_.UploadRunning = [] { return true; };
    }

    // Null when no parameter has the name or when it is not a data element. Families tests for
    // this on dependents before it uses them.
    ElementPtr Element(const std::string& name)
    {
        return std::dynamic_pointer_cast<tolvane::clsDataElement>(context_.Parameters().Find(name));
    }

    const runtime::HartUnitTable& Units()
    {
        return std::dynamic_pointer_cast<tolvane::clsDataModel>(context_.Parameters().DataModel())
            ->HartUnits();
    }

    // Gives no place for an element that is not read by command 128 or whose position falls within
    // the object header. The address comes from the initial value of the group's header element,
    // high byte first: bytes 01 02 03 name object 258, sub 3, and a response position of 9 gives
    // offset 4.
    std::optional<Place> PlaceOf(const tolvane::clsDataElement& e)
    {
        if (e.HARTParamReadCommand != 128 || e.ReadResponsePosition < kObxDataStart) return std::nullopt;
        const ElementPtr header = Element(Group(e.Name) + "header");
        const auto* address = header ? header->InitialValue.Get<platform::ByteArray>() : nullptr;
        if (!address || address->data.size() != 5) return std::nullopt;
        return Place{static_cast<uint16_t>(address->data[0] << 8 | address->data[1]), address->data[2],
                     static_cast<size_t>(e.ReadResponsePosition - kObxDataStart)};
    }

    // Keeps the trailing slash, so "a/b" gives "a/", which is both the name of the group's own
    // element and the prefix for its header. A name without a slash gives the empty text.
    static std::string Group(const std::string& name) { return name.substr(0, name.rfind('/') + 1); }

    // Changes the stored object directly, with no write command to the device. The bytes must fit
    // within the object's present size. A failed assertion leaves only this function; the caller
    // runs on with the test marked as failed.
    void Put(const Place& p, const Bytes& bytes)
    {
        frame::ObjectStore::Object* object = device_.Objects().Find(p.number, p.sub);
        ASSERT_TRUE(object && p.offset + bytes.size() <= object->data.size());
        std::copy(bytes.begin(), bytes.end(), object->data.begin() + static_cast<long>(p.offset));
    }

    Bytes Get(const Place& p, size_t length)
    {
        const frame::ObjectStore::Object* object = device_.Objects().Find(p.number, p.sub);
        return Bytes(object->data.begin() + static_cast<long>(p.offset),
                     object->data.begin() + static_cast<long>(p.offset + length));
    }

    // The unit elements whose written numbers the device codes in a unit of their own, with the units of
    // their lists.
    std::vector<Family> Families()
    {
        // Starts from the unit elements and follows each to its dependents, then gathers what
        // Upload needs to set a consistent device state: the unit's own place, its copies in other
        // objects, and the free unit's factor and text.
        std::vector<Family> families;
        for (const std::string& name : tolvane::DataModelSiteOf(context_)->UnitCollection()) {
            const ElementPtr unit = Element(name);
            const std::optional<Place> unitPlace = PlaceOf(*unit);
            if (!unitPlace) continue;  // a unit of the DTM's own
            Family f;
            f.unit = name;
            f.unitPlace = *unitPlace;
            // The initial unit of the last member accepted below; it selects the units from which
            // the listed codes are drawn.
            int32_t base = 0;
            for (const std::string& dependent : unit->UnitDependentNames()) {
                const ElementPtr e = Element(dependent);
                // A member must be written by command 128 and be coded in four bytes, because
                // Upload stores a single float for it and Written cuts four bytes out of the
                // request.
                if (!e || !HC::KeepsCoding(*e) || e->HARTParamWriteCommand != 128 ||
                    HC::CodedValueLength(*e) != 4)
                    continue;
                const std::optional<Place> place = PlaceOf(*e);
                if (!place) continue;
                Member m{dependent, *place, {}};
                Variant low, high;
                // An element can have several ranges; GetRange returns false once the index is
                // past the last. A range open at one side has an empty limit there, which gives no
                // edge.
                for (int32_t i = 0; e->GetRange(i, low, high); ++i)
                    for (const Variant& limit : {low, high})
                        if (!limit.IsEmpty()) m.edges.push_back(platform::CSng(limit));
                base = e->nInitUnit;
                f.members.push_back(std::move(m));
            }
            // A unit without such numbers has nothing to compare, and the test divides by the
            // number of members, so an empty family must not get through.
            if (f.members.empty()) continue;
            for (const auto& item : context_.Parameters().Elements()) {
                const auto e = std::dynamic_pointer_cast<tolvane::clsDataElement>(item);
                // A copy is another element with the same last name part, such as "x/unit" beside
                // "y/unit". Its byte is set together with the unit's, so that the device does not
                // state two units for one family.
                if (!e || e == unit ||
                    e->Name.substr(e->Name.rfind('/') + 1) != name.substr(name.rfind('/') + 1))
                    continue;
                if (const std::optional<Place> copy = PlaceOf(*e)) f.copies.push_back(*copy);
            }
            for (const auto& q : tolvane::VeltrumDataModel_2::UserUnitQuantities())
                if (q.UnitElement == name) f.user = &q;
            if (f.user) {
                // Both elements must have a place in the device: the optional is taken without a
                // test here.
                f.factor = *PlaceOf(*Element(std::string(f.user->FactorElement)));
                f.text = *PlaceOf(*Element(std::string(f.user->TextElement)));
            }
            // The free unit's code is left out because the test adds it separately, once for each
            // factor. The others count only if the unit element's own value list has them.
            for (const int32_t code : Units().UnitsOfValue(base))
                if ((!f.user || code != f.user->UserCode) && tolvane::InValueList(*unit, Variant(code)))
                    f.listed.push_back(code);
            families.push_back(std::move(f));
        }
        return families;
    }

    // The family's device state read as an upload reads it, and settled.
    void Upload(const Family& f, int32_t unit, std::optional<float> factor, const std::vector<float>& values)
    {
        frametest::ZeroHeldFamily(context_.Parameters(), f.unit);
        // The unit is a single byte in the device, so the code is cut to its low eight bits.
        Put(f.unitPlace, {static_cast<uint8_t>(unit)});
        for (const Place& copy : f.copies) Put(copy, {static_cast<uint8_t>(unit)});
        // The objects to read, each held once however many members share it.
        std::set<std::string> groups{Group(f.unit)};
        // The factor and the text matter only for the free unit; with a listed unit they stay as
        // the device has them and their objects are not added to the reads. The text is padded
        // with spaces to the element's full length.
        if (f.user && factor) {
            Put(f.factor, tolvane::ObxCoding::EncodeSingle(*factor));
            Bytes text{'q', 'q', '/', 'x'};
            text.resize(static_cast<size_t>(Element(std::string(f.user->TextElement))->ValueTypeLength), ' ');
            Put(f.text, text);
            groups.insert(Group(std::string(f.user->FactorElement)));
            groups.insert(Group(std::string(f.user->TextElement)));
        }
        // Needs at least one value per member, in the order of members.
        for (size_t i = 0; i < f.members.size(); ++i)
            Put(f.members[i].place, tolvane::ObxCoding::EncodeSingle(values[i]));
        for (const Member& m : f.members) groups.insert(Group(m.name));
        // The unit's object goes first, since the set is walked in name order and could otherwise
        // reach a member's object before its unit is known. That object is in the set too, so it
        // is read twice.
        Read(Group(f.unit));
        for (const std::string& g : groups) Read(g);
        // Settled only after the last read, when the unit, the factor and the numbers are all in.
        tolvane::UploadedCodings::Settle(context_);
    }

    // The bytes the write request of the member's object carries for it.
    Bytes Written(const Member& m)
    {
        // The header's value is kept and put back after the build, so that asking for the bytes
        // leaves the header as it was for the next member of the same object.
        const ElementPtr header = Element(Group(m.name) + "header");
        const Variant kept = header->TransientValue;
        runtime::TransactionRequest t;
        const bool built =
            tolvane::HartTransactions::BuildTransactionRequest(env_, t, true, Element(Group(m.name)));
        header->TransientValue = kept;
        const Bytes request = built ? t.RequestBytes() : Bytes();
        const ElementPtr e = Element(m.name);
        const auto at = static_cast<size_t>(e->WriteRequestPosition);
        // A request that was not built or ends too early gives no bytes. That differs from the
        // device's four, so the test reports it as a fault rather than reading past the end.
        return at + 4 <= request.size() ? Bytes(request.begin() + static_cast<long>(at),
                                                request.begin() + static_cast<long>(at + 4))
                                        : Bytes();
    }

    runtime::DTMContext& Context() { return context_; }

private:
    // One read of an object as the data model does it: the request is built from the group's
    // element, answered by the simulated device under its long address, and the response is
    // decoded into the elements. A failed assertion ends this read only.
    void Read(const std::string& group)
    {
        runtime::TransactionRequest t;
        ASSERT_TRUE(tolvane::HartTransactions::BuildTransactionRequest(env_, t, false, Element(group)))
            << group;
        const frame::SimTransaction answer =
            device_.Transact(frame::HartAddress::Long(device_.UniqueAddress()), 128, t.RequestBytes());
        ASSERT_TRUE(answer.answered) << group;
        t.SetResponseCode(answer.responseCode);
        t.SetDeviceStatus(answer.deviceStatus);
        t.SetResponseData(Variant::Bytes(answer.data));
        int32_t busy = 0;
        tolvane::HartTransactions::ReadTransactionResponse(env_, t, false, Element(group), busy);
    }

    FrameSession& s_;
    runtime::DTMContext& context_;
    frame::SimulatedDevice& device_;
    tolvane::HartEnvironment env_;
};

// Compares the coded bytes, since == would call 0 and -0 equal and so drop one of them from the
// values.
bool SameBits(float a, float b)
{
    return tolvane::ObxCoding::EncodeSingle(a) == tolvane::ObxCoding::EncodeSingle(b);
}

class ExportCodesBack : public frametest::UploadedProjectTest {
protected:
    platform::FakeServices fakes_;
    runtime::test::TempFolder folder_{"export_codes_back"};
    std::ostringstream out_, err_;
};

// For each family, unit and round: set and read a device state, export the numbers, clear them,
// take the export back, and compare the bytes of the write request with those the device was
// given.
TEST_F(ExportCodesBack, TheExportSetIntoANewProjectWritesTheDevicesBytes)
{
    frame::SessionOptions o;
    o.verb = "upload";
    auto session = SessionOnCopy(folder_.Path(), out_, err_, o);
    ASSERT_TRUE(session->Open()) << err_.str();
    Rig rig(*session);
    // Each member of each state is counted in exactly one of compared, notHeld and failing.
    size_t states = 0, compared = 0, notHeld = 0, failing = 0;
    std::set<std::string> walked;
    // Collected over the whole walk and checked once at the end, so one run names every number
    // that differs.
    std::string faults;
    for (const Family& f : rig.Families()) {
        walked.insert(f.unit);
        // Each number takes every value in turn: the values every number takes, its edges, a step past them.
        std::vector<float> values = BaseValues();
        // An edge of 100 adds 100 itself and its float neighbours, about 99.9999924 and
        // 100.0000076. The steps aim at the largest floats and not at infinity, so an edge of
        // FLT_MAX stays finite; values already listed by their bits are not added again.
        for (const Member& m : f.members)
            for (const float edge : m.edges)
                for (const float v : {edge, std::nextafter(edge, -FLT_MAX), std::nextafter(edge, FLT_MAX)})
                    if (std::none_of(values.begin(), values.end(), [v](float w) { return SameBits(v, w); }))
                        values.push_back(v);
        std::vector<std::pair<int32_t, std::optional<float>>> units;
        for (const int32_t code : f.listed) units.emplace_back(code, std::nullopt);
        // Only the free unit carries a factor; a listed unit has none, which tells Upload to leave
        // the factor and text alone.
        if (f.user)
            for (const float factor : kFactors) units.emplace_back(f.user->UserCode, factor);
        for (const auto& [unit, factor] : units) {
            const size_t rounds = (values.size() + f.members.size() - 1) / f.members.size();
            for (size_t r = 0; r < rounds; ++r) {
                std::vector<float> given;
                for (size_t i = 0; i < f.members.size(); ++i)
                    given.push_back(values[(r * f.members.size() + i * 7) % values.size()]);
                rig.Upload(f, unit, factor, given);
                ++states;
                // The export of every number, then a project that holds none of them takes it.
                pugi::xml_document doc;
                // Runs parallel to the members. A null entry marks a number left out of the
                // export, so the later loops skip it and the indexes still match.
                std::vector<ElementPtr> held;
                for (const Member& m : f.members) {
                    const ElementPtr e = rig.Element(m.name);
                    // The project could not hold the device's number, so there is nothing of it to
                    // export.
                    if (e->FellBackOnLoad()) {
                        ++notHeld;
                        held.push_back(nullptr);
                        continue;
                    }
                    // A number that fails its check is counted and left out, as it is not to be
                    // written.
                    if ((e->StatusFlags() & tolvane::StatusBits::InputErrorMask) != 0) {
                        ++failing;
                        held.push_back(nullptr);
                        continue;
                    }
                    pugi::xml_node node = doc.append_child("DtmVariable");
                    node.append_attribute("name") = m.name.c_str();
                    EXPECT_TRUE(e->WriteToDtmVariable(node, &rig.Context()));
                    held.push_back(e);
                }
                // Every number loses its value and its kept coding before the first one is read
                // back. Whatever is written afterwards must come from the document; a coding left
                // here would let a poor export pass.
                for (const ElementPtr& e : held) {
                    if (!e) continue;
                    e->TransientValue = e->GetTypedValue(Variant(0.0), 0);
                    e->Coding(std::nullopt);
                }
                for (pugi::xml_node node : doc.children("DtmVariable")) {
                    const ElementPtr e = rig.Element(node.attribute("name").value());
                    // A refusal is noted and the walk goes on; the number is still compared below.
                    if (!e->ReadFromDtmVariable(node, &rig.Context()))
                        faults += "\n  " + e->Name + ": its export is refused: " +
                                  node.child("fdt:Value").child("fdt:Display").attribute("string").value();
                }
                for (size_t i = 0; i < f.members.size(); ++i) {
                    if (!held[i]) continue;
                    ++compared;
                    // The expected bytes come from the value put into the device, not from the
                    // element, so a loss at any step from reading to writing shows.
                    const Bytes device = tolvane::ObxCoding::EncodeSingle(given[i]);
                    const Bytes written = rig.Written(f.members[i]);
                    if (written != device)
                        faults +=
                            "\n  " + f.members[i].name + " [#" + std::to_string(unit) + "]" +
                            (factor ? " factor " + platform::CStrRoundTrip(Variant(*factor)) : "") + ": " +
                            testsupport::SpacedHex(device) + " exported as " +
                            doc.find_child_by_attribute("DtmVariable", "name", f.members[i].name.c_str())
                                .child("fdt:Value")
                                .child("fdt:Display")
                                .attribute("string")
                                .value() +
                            ", written " + testsupport::SpacedHex(written);
                }
            }
        }
    }
    std::cout << "[ walk ] " << walked.size() << " families, " << states << " device states, " << compared
              << " numbers exported and written back, " << notHeld << " named as not held, " << failing
              << " failing their check\n";
    EXPECT_EQ(faults, "");
    // Guards against an empty pass: with no families found, or nearly all numbers left out, the
    // faults would be empty too.
    EXPECT_GT(compared, 1000u);
    EXPECT_TRUE(session->Close());
}

}  // namespace
}  // namespace exportcodesback
