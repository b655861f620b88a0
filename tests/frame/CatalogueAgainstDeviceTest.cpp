// The DTM's data set against the simulated device's own object table: both are written from the
// device's documentation independently, so any difference in an address, access kind, size or
// factory value is a fault on one side.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "SimTestSupport.h"
#include "frame/sim/ObjectStore.h"
#include "frame/sim/SimObjectTable.h"
#include "platform/core/Cp1252.h"
#include "platform/core/FakeServices.h"
#include "platform/core/VbConv.h"
#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "runtime/TransactionRequest.h"
#include "tolvane/catalogue/CatalogueTable.h"
#include "tolvane/datamodel/ObxCoding.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/datamodel/clsDataModel.h"
#include "tolvane/dtm/DTMInformation.h"
#include "tolvane/dtm/TraceFile.h"
#include "tolvane/rules/CNumberMapping.h"

namespace {

using frame::SimAccess;
using tolvane::clsDataElement;
using ElementPtr = std::shared_ptr<clsDataElement>;

constexpr int16_t kObjectCommand = 128;
constexpr int16_t kFunctionCommand = 129;

// Objects the calibration methods and the module diagnosis define while they run; the data set of a
// freshly built model does not hold them.
const std::set<std::pair<int, int>> kRunTimeObjects = {
    {42401, 33}, {33145, 33}, {33145, 37}, {1105, 33},  {1105, 5},   {1105, 13},  {1102, 13},  {1114, 13},
    {1279, 29},  {1278, 29},  {1277, 29},  {1276, 29},  {15232, 29}, {32421, 29}, {32640, 29}, {32641, 29},
    {23554, 29}, {23810, 29}, {24066, 29}, {4992, 29},  {42484, 33}, {42485, 33}, {33159, 33}, {23557, 29},
    {23558, 29}, {23559, 29}, {23560, 29}, {23561, 5},  {23813, 29}, {23814, 29}, {23815, 29}, {23816, 29},
    {23817, 5},  {24069, 29}, {24070, 29}, {24071, 29}, {24072, 29}, {24073, 5},
};

// The data set of a new model: the fixed elements and both catalogue builders, built once.
class CatalogueDataSet {
public:
    CatalogueDataSet()
    {
        static std::atomic<int> counter{0};
        const char* base = std::getenv("CORVEX_TEST_TMP");
        folder_ = (base ? std::filesystem::path(base) : std::filesystem::temp_directory_path()) /
                  ("h14-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(folder_ / "Resources");
        std::ofstream(folder_ / "Resources" / "DTM.ini") << "[TimeCritical]\nTrace=Off\n";
        tolvane::SetTolvaneFolder(folder_);
        tolvane::ResetTraceMode();
        context_.Init(nullptr, model_, nullptr, nullptr);
        context_.SetDataFolder(folder_);
        model_->CreateModel(context_);
        context_.InitNewDataSet();
    }
    ~CatalogueDataSet()
    {
        tolvane::SetTolvaneFolder({});
        tolvane::ResetTraceMode();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    CatalogueDataSet(const CatalogueDataSet&) = delete;
    CatalogueDataSet& operator=(const CatalogueDataSet&) = delete;

    runtime::ParameterCollection& Parameters() { return context_.Parameters(); }
    runtime::DTMContext& Context() { return context_; }

    // One transaction of the group with the device, through the data model's own request building
    // and response reading; empty when it went through without an error in any element.
    std::string Exchange(frame::SimulatedDevice& device, const std::string& groupTag, bool write)
    {
        const auto group = context_.Parameters().Item(groupTag);
        runtime::TransactionRequest transaction;
        if (!model_->BuildTransactionRequest(context_, transaction, write, group)) return "no request built";
        const auto command = static_cast<uint8_t>(platform::CLng(transaction.CommandNumber()));
        const frame::SimTransaction answer = device.Transact(frame::HartAddress::Long(device.UniqueAddress()),
                                                             command, transaction.RequestBytes());
        if (!answer.answered) return "no answer";
        if (answer.responseCode != 0) return "response code " + std::to_string(answer.responseCode);
        transaction.SetResponseData(platform::Variant::Bytes(answer.data));
        transaction.SetResponseCode(answer.responseCode);
        transaction.SetDeviceStatus(answer.deviceStatus);
        if (!model_->ReadTransactionResponse(context_, transaction, write, group)) return "response refused";
        std::string errors;
        for (const auto& member : context_.Parameters().GetGroupMembers(groupTag)) {
            const int32_t flags = member->GetStatusFlags();
            if (flags & (tolvane::StatusBits::CommErrorMask | tolvane::StatusBits::DeviceErrorMask))
                errors += " " + member->GetName();
        }
        return errors.empty() ? "" : "error in" + errors;
    }

private:
    std::filesystem::path folder_;
    platform::FakeServices services_;
    std::shared_ptr<tolvane::clsDataModel> model_ = std::make_shared<tolvane::clsDataModel>();
    runtime::DTMContext context_;
};

enum class Kind { ReadWrite, ReadOnly, WriteOnly, Function };

const char* AccessName(SimAccess access)
{
    switch (access) {
        case SimAccess::ReadWrite:
            return "read/write";
        case SimAccess::ReadOnly:
            return "read-only";
        case SimAccess::WriteOnly:
            return "write-only";
    }
    return "?";
}

struct Member {
    ElementPtr element;
    int position = -1;    // in the command data, header included
    int length = 0;       // coded bytes
    std::string initial;  // taken when the data set was new: rules may change initial values later
};

struct CatalogueObject {
    std::string tag;
    std::vector<uint8_t> header;
    Kind kind = Kind::ReadWrite;
    std::vector<Member> members;

    // A function carries the function flag 0x80 in the high byte.
    int Number() const { return (kind == Kind::Function ? header[0] & 0x7F : header[0]) << 8 | header[1]; }
    int Sub() const { return header[2]; }
    // Data bytes behind the header that the members reach.
    int Extent() const
    {
        int end = 5;
        for (const Member& m : members) end = std::max(end, m.position + m.length);
        return end - 5;
    }
};

// An element's initial value as text, numbers of value type 8 as singles.
std::string InitialValue(const clsDataElement& e)
{
    const int type = e.ValueTypeInDevice != 0 ? e.ValueTypeInDevice : e.ValueType;
    if (type == 14) {
        std::string text = e.InitialValue.IsEmpty() ? "" : platform::CStr(e.InitialValue);
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }
    std::ostringstream out;
    out.precision(9);
    const double value = e.InitialValue.IsEmpty() ? 0.0 : platform::CDbl(e.InitialValue);
    if (type == 8)
        out << static_cast<float>(value);
    else
        out << value;
    return out.str();
}

// Bytes an element's value takes in OBX data.
int CodedLength(const clsDataElement& e)
{
    const int type = e.ValueTypeInDevice != 0 ? e.ValueTypeInDevice : e.ValueType;
    switch (type) {
        case 1:
            return e.ValueTypeLength;
        case 2:
        case 10:
            return 1;
        case 3:
        case 5:
            return 2;
        case 4:
        case 6:
        case 11:
            return 3;
        case 7:
        case 8:
        case 16:
            return 4;
        case 9:
            return 8;
        case 14:
            return e.bPackedCoding ? tolvane::ObxCoding::PackedByteCount(e.ValueTypeLength)
                                   : e.ValueTypeLength;
        default:
            return 0;
    }
}

int MemberPosition(const clsDataElement& e, int16_t command)
{
    int position = -1;
    if (e.HARTParamReadCommand == command) position = std::max<int>(position, e.ReadResponsePosition);
    if (e.HARTParamWriteCommand == command) {
        position = std::max<int>(position, e.WriteRequestPosition);
        position = std::max<int>(position, e.WriteResponsePosition);
    }
    return position;
}

std::vector<CatalogueObject> CollectObjects(runtime::ParameterCollection& parameters)
{
    std::vector<CatalogueObject> objects;
    for (const auto& any : parameters.Elements()) {
        auto group = std::dynamic_pointer_cast<clsDataElement>(any);
        if (!group || group->Name.empty() || group->Name.back() != '/' || group->ValueType != 0) continue;
        const bool function = group->HARTParamWriteCommand == kFunctionCommand;
        if (!function && group->HARTParamWriteCommand != kObjectCommand &&
            group->HARTParamReadCommand != kObjectCommand)
            continue;
        auto header = std::dynamic_pointer_cast<clsDataElement>(parameters.Find(group->Name + "header"));
        if (!header) continue;
        const platform::ByteArray* bytes = header->InitialValue.Get<platform::ByteArray>();
        if (!bytes || bytes->data.size() != 5) continue;

        CatalogueObject object;
        object.tag = group->Name;
        object.header = bytes->data;
        if (function)
            object.kind = Kind::Function;
        else if (group->HARTParamReadCommand != kObjectCommand)
            object.kind = Kind::WriteOnly;
        else if (group->ElementMode & tolvane::ElementMode::Download)
            object.kind = Kind::ReadWrite;
        else
            object.kind = Kind::ReadOnly;
        const int16_t command = function ? kFunctionCommand : kObjectCommand;
        for (const auto& m : parameters.GetGroupMembers(group->Name)) {
            auto member = std::dynamic_pointer_cast<clsDataElement>(m);
            if (!member || member == header) continue;
            object.members.push_back(
                {member, MemberPosition(*member, command), CodedLength(*member), InitialValue(*member)});
        }
        objects.push_back(std::move(object));
    }
    return objects;
}

// The group tags the two catalogue builders define.
std::set<std::string> CatalogueGroupTags()
{
    std::set<std::string> tags;
    for (auto sections : {tolvane::DeviceCatalogue1Sections(), tolvane::DeviceCatalogue2Sections()})
        for (const auto& section : sections)
            for (const auto& step : section.steps)
                if (step.kind == tolvane::CatalogueStepKind::Object) tags.insert(step.group);
    return tags;
}

class CatalogueAgainstDevice : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dataSet_ = new CatalogueDataSet();
        objects_ = new std::vector<CatalogueObject>(CollectObjects(dataSet_->Parameters()));
    }
    static void TearDownTestSuite()
    {
        delete objects_;
        delete dataSet_;
        objects_ = nullptr;
        dataSet_ = nullptr;
    }

    // The catalogue's objects by device address (functions apart).
    static std::map<std::pair<int, int>, std::vector<const CatalogueObject*>> ByAddress()
    {
        std::map<std::pair<int, int>, std::vector<const CatalogueObject*>> map;
        for (const CatalogueObject& o : *objects_)
            if (o.kind != Kind::Function) map[{o.Number(), o.Sub()}].push_back(&o);
        return map;
    }

    frame::ObjectStore store_{frame::SimObjectTable()};
    static CatalogueDataSet* dataSet_;
    static std::vector<CatalogueObject>* objects_;
};

CatalogueDataSet* CatalogueAgainstDevice::dataSet_ = nullptr;
std::vector<CatalogueObject>* CatalogueAgainstDevice::objects_ = nullptr;

TEST_F(CatalogueAgainstDevice, TheDataSetHoldsEveryObjectOfBothBuilders)
{
    const std::set<std::string> catalogue = CatalogueGroupTags();
    ASSERT_EQ(catalogue.size(), 272u + 150u);
    std::set<std::string> found;
    for (const CatalogueObject& o : *objects_) found.insert(o.tag);
    for (const std::string& tag : catalogue) EXPECT_TRUE(found.count(tag)) << tag << " is no device object";
}

TEST_F(CatalogueAgainstDevice, EveryObjectExistsInTheDeviceWithItsAccessAndSize)
{
    for (const auto& [address, group] : ByAddress()) {
        std::string tags;
        bool readable = false, writable = false;
        int extent = 0;
        for (const CatalogueObject* o : group) {
            tags += " " + o->tag;
            readable = readable || o->kind != Kind::WriteOnly;
            writable = writable || o->kind == Kind::ReadWrite || o->kind == Kind::WriteOnly;
            extent = std::max(extent, o->Extent());
        }
        const frame::ObjectStore::Object* device = store_.Find(address.first, address.second);
        const std::string where = std::to_string(address.first) + "/" + std::to_string(address.second) + tags;
        if (!device) {
            ADD_FAILURE() << where << ": not in the device";
            continue;
        }
        const SimAccess expected = readable && writable ? SimAccess::ReadWrite
                                   : readable           ? SimAccess::ReadOnly
                                                        : SimAccess::WriteOnly;
        EXPECT_STREQ(AccessName(device->def.access), AccessName(expected)) << where;
        EXPECT_EQ(device->def.size, extent)
            << where << ": device object of " << int(device->def.size) << " bytes, members reach " << extent;
        for (const CatalogueObject* o : group)
            for (const Member& m : o->members) {
                EXPECT_GE(m.position, 5) << m.element->Name << " has no place behind the header";
                EXPECT_GT(m.length, 0) << m.element->Name << " has no coded length";
            }
    }
}

TEST_F(CatalogueAgainstDevice, EveryObjectOfTheDeviceIsAddressedByTheDataSetOrARunningMethod)
{
    const auto addressed = ByAddress();
    for (const frame::ObjectStore::Object* o : store_.All()) {
        const std::pair<int, int> address{o->def.number, o->def.sub};
        EXPECT_TRUE(addressed.count(address) || kRunTimeObjects.count(address))
            << o->def.number << "/" << int(o->def.sub) << " is addressed by nobody";
    }
}

TEST_F(CatalogueAgainstDevice, TheDeviceRunsEveryFunctionOfTheDataSet)
{
    int functions = 0;
    for (const CatalogueObject& o : *objects_) {
        if (o.kind != Kind::Function) continue;
        ++functions;
        // A fresh device for each: some functions restart it.
        frame::SimulatedDevice device;
        std::vector<uint8_t> request = o.header;
        request.resize(5 + static_cast<size_t>(o.Extent()), 0);
        frame::SimTransaction answer = frametest::Send(device, kFunctionCommand, frametest::Hex(request));
        ASSERT_TRUE(answer.answered) << o.tag;
        EXPECT_EQ(answer.responseCode, 0) << o.tag;
        ASSERT_GE(answer.data.size(), 5u) << o.tag;
        EXPECT_EQ(frametest::Hex({answer.data.begin(), answer.data.begin() + 5}), frametest::Hex(o.header))
            << o.tag;
    }
    EXPECT_EQ(functions, 6);
}

// The value a member reads from the device's factory contents, in the form of its initial value.
std::string FactoryValue(const clsDataElement& e, const std::vector<uint8_t>& data, int offset, int length)
{
    namespace obx = tolvane::ObxCoding;
    const std::span<const uint8_t> bytes(data.data() + offset, static_cast<size_t>(length));
    std::ostringstream out;
    out.precision(9);
    switch (e.ValueTypeInDevice != 0 ? e.ValueTypeInDevice : e.ValueType) {
        case 2:
        case 10:
            out << int(bytes[0]);
            break;
        case 3:
        case 4:
            out << obx::DecodeUnsigned(bytes, length);
            break;
        case 8:
            out << obx::DecodeSingle(bytes);
            break;
        case 9:
            out << obx::DecodeDouble(bytes);
            break;
        case 16:
            out << obx::DecodeUInt32(bytes);
            break;
        case 14: {
            std::string text = platform::Cp1252ToUtf8(std::string(bytes.begin(), bytes.end()));
            text.erase(text.find_last_not_of(' ') + 1);
            return text;
        }
        default:
            return "?";
    }
    return out.str();
}

TEST_F(CatalogueAgainstDevice, AFactoryNewDeviceReportsTheInitialValuesOfTheCatalogue)
{
    const std::set<std::string> catalogue = CatalogueGroupTags();
    // The device's own trim of its current outputs, unlike the defaults the trim writes.
    const auto trimmed = [](const std::string& tag) {
        return tag.find("_customer_calibration_point_") != std::string::npos;
    };
    int compared = 0;
    for (const CatalogueObject& o : *objects_) {
        if (!catalogue.count(o.tag) || o.kind == Kind::Function || o.kind == Kind::WriteOnly ||
            trimmed(o.tag))
            continue;
        const frame::ObjectStore::Object* device = store_.Find(o.Number(), o.Sub());
        if (!device) continue;  // reported by the address test
        for (const Member& m : o.members) {
            if (m.position < 5 || m.position + m.length - 5 > int(device->data.size())) continue;
            EXPECT_EQ(FactoryValue(*m.element, device->data, m.position - 5, m.length), m.initial)
                << m.element->Name;
            ++compared;
        }
    }
    EXPECT_GT(compared, 500);
}

}  // namespace

namespace {

TEST_F(CatalogueAgainstDevice, EveryObjectUploadsAndDownloadsWithoutErrorAndTheDeviceKeepsItsContents)
{
    frame::SimulatedDevice device;
    std::map<std::pair<int, int>, std::vector<uint8_t>> before;
    for (const frame::ObjectStore::Object* o : device.Objects().All())
        before[{o->def.number, o->def.sub}] = o->data;

    int uploaded = 0, downloaded = 0;
    for (const CatalogueObject& o : *objects_) {
        if (o.kind == Kind::Function || o.kind == Kind::WriteOnly) continue;
        EXPECT_EQ(dataSet_->Exchange(device, o.tag, false), "") << "reading " << o.tag;
        ++uploaded;
    }
    for (const CatalogueObject& o : *objects_) {
        if (o.kind != Kind::ReadWrite) continue;
        EXPECT_EQ(dataSet_->Exchange(device, o.tag, true), "") << "writing " << o.tag;
        ++downloaded;
    }
    EXPECT_GT(uploaded, 380);
    EXPECT_GT(downloaded, 330);
    for (const frame::ObjectStore::Object* o : device.Objects().All())
        EXPECT_EQ(frametest::Hex(o->data), frametest::Hex(before[{o->def.number, o->def.sub}]))
            << o->def.number << "/" << int(o->def.sub) << " changed by writing back what was read";
}

}  // namespace

namespace {

// The counter value and its commands are one object of the device: a preset written through one
// group is the counter value another group reads.
TEST_F(CatalogueAgainstDevice, ACounterPresetIsTheValueTheCounterObjectReads)
{
    frame::SimulatedDevice device;
    ASSERT_EQ(dataSet_->Exchange(device, "p6146_28_Set_Zaehler_A_volume/", true), "");
    ASSERT_EQ(dataSet_->Exchange(device, "TC_Counter_A_Volume/", false), "");
    const auto counter = std::dynamic_pointer_cast<clsDataElement>(
        dataSet_->Parameters().Item("TC_Counter_A_Volume/TC_Counter_A_Volume"));
    EXPECT_EQ(platform::CDbl(counter->DeviceValue), 100.0);
    EXPECT_EQ(frametest::Hex(device.Objects().Find(6146, 29)->data), "00 00 00 00 00 00 59 40");

    ASSERT_EQ(dataSet_->Exchange(device, "p6146_28_Zaehler_A/", true), "");
    ASSERT_EQ(dataSet_->Exchange(device, "TC_Counter_A_Mass/", false), "");
    EXPECT_EQ(frametest::Hex(device.Objects().Find(6146, 29)->data), "00 00 00 00 00 00 00 00");
}

}  // namespace

namespace {

std::shared_ptr<clsDataElement> DataElement(CatalogueDataSet& dataSet, const std::string& tag)
{
    return std::dynamic_pointer_cast<clsDataElement>(dataSet.Parameters().Item(tag));
}

// The INFO_TEXT function answers its text where the catalogue places the member (ten characters,
// one byte each, behind the header).
TEST_F(CatalogueAgainstDevice, TheInfoTextFunctionAnswersWhatItsMemberDescribes)
{
    const CatalogueObject* info = nullptr;
    for (const CatalogueObject& o : *objects_)
        if (o.tag == "INFO_TEXT/") info = &o;
    ASSERT_NE(info, nullptr);
    frame::SimulatedDevice device;
    const frame::SimTransaction answer =
        frametest::Send(device, kFunctionCommand, frametest::Hex(info->header));
    ASSERT_EQ(answer.responseCode, 0);
    const auto text = DataElement(*dataSet_, "INFO_TEXT/TEXT");
    ASSERT_TRUE(text);
    ASSERT_GE(answer.data.size(), static_cast<size_t>(text->WriteResponsePosition + text->ValueTypeLength));
    EXPECT_EQ(std::string(answer.data.begin() + text->WriteResponsePosition,
                          answer.data.begin() + text->WriteResponsePosition + text->ValueTypeLength),
              "CORVEX EMF");
    EXPECT_EQ(dataSet_->Exchange(device, "INFO_TEXT/", true), "");
}

// The polling address object reads what HART command 6 set.
TEST_F(CatalogueAgainstDevice, ThePollingAddressObjectReadsTheAddressCommand6Set)
{
    frame::SimulatedDevice device;
    ASSERT_EQ(frametest::Send(device, 6, "07").responseCode, 0);
    ASSERT_EQ(dataSet_->Exchange(device, "p14003_32_hart_polling_address/", false), "");
    const auto address =
        DataElement(*dataSet_, "p14003_32_hart_polling_address/p14003_32_hart_polling_address");
    ASSERT_TRUE(address);
    EXPECT_EQ(platform::CLng(address->DeviceValue), 7);
}

// The DTM's own mapping of an order code onto the hardware elements gives what a device built with
// that code reports, for every row of the device's table.
TEST(OrderCodeAgainstDevice, TheDtmMapsAnOrderCodeOntoTheHardwareTheDeviceReports)
{
    namespace mapping = tolvane::VeltrumIOConfigTableHelpers;
    const struct {
        const char* tag;
        bool (*map)(runtime::DTMContext&, const mapping::CNumberElement&);
    } targets[] = {
        {"p39100_32_hardware_platform", mapping::Mapping_CNr_To_HardwarePlattform},
        {"p42070_32_hardware_detekt_a", mapping::Mapping_CNr_To_HardwareA},
        {"p42096_32_hardware_a", mapping::Mapping_CNr_To_HardwareA},
        {"p42060_32_hardware_detekt_b", mapping::Mapping_CNr_To_HardwareB},
        {"p42097_32_hardware_b", mapping::Mapping_CNr_To_HardwareB},
        {"p42080_32_hardware_detekt_c", mapping::Mapping_CNr_To_HardwareC},
        {"p42098_32_hardware_c", mapping::Mapping_CNr_To_HardwareC},
        {"p42050_32_hardware_detekt_d", mapping::Mapping_CNr_To_HardwareD},
        {"p42099_32_hardware_d", mapping::Mapping_CNr_To_HardwareD},
    };
    CatalogueDataSet dataSet;
    const auto code = DataElement(dataSet, "TC_C_Number_Detected/C_NUMBER_DETECTED");
    ASSERT_TRUE(code);
    for (const char* orderCode :
         {"TX52011100", "TX520111AB", "TX52011D10", "TX52011F10", "TX520114AC", "TX52011205", "TX52011D00",
          "TX520114GG", "TX5201198A", "TX52011CBB", "TX52011EHA", "TX52011EBL", "TX52011EAB", "TX52011FC0",
          "TX52011FA1", "TX52011E8F", "TX52011320", "TX5201104C", "TX52011d10", "TX52011488", "TX52011200"}) {
        frame::SimulatedDevice device;
        std::vector<uint16_t> unmapped;
        ASSERT_TRUE(device.SetOrderCode(orderCode, &unmapped));
        code->TransientValue = platform::Variant(std::string(orderCode));
        for (const auto& target : targets) {
            const std::string group = std::string(target.tag) + "/";
            const auto element = DataElement(dataSet, group + target.tag);
            ASSERT_TRUE(element) << target.tag;
            element->TransientValue = platform::Variant(std::string("99"));
            const bool mapped = target.map(dataSet.Context(), code);
            const std::string dtm = mapped ? platform::CStr(element->TransientValue) : "none";
            const uint16_t number = static_cast<uint16_t>(std::stoi(std::string(target.tag).substr(1, 5)));
            const bool deviceMapped = std::find(unmapped.begin(), unmapped.end(), number) == unmapped.end();
            std::string reported = "none";
            if (deviceMapped) {
                ASSERT_EQ(dataSet.Exchange(device, group, false), "") << orderCode << " " << target.tag;
                reported = std::to_string(platform::CLng(element->DeviceValue));
            }
            EXPECT_EQ(dtm, reported) << orderCode << " " << target.tag;
        }
    }
}

}  // namespace
