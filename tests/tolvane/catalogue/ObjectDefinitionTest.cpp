/*
 * Checks how device objects are defined in the data set and what request bytes result from them. A
 * definition adds a group element, whose tag ends in a slash, and a five-byte header element;
 * members are added behind them at offsets from 5. The tests define an object, call InitNew so
 * that the initial values become current, and let HartTransactions build the request. The rest
 * covers byte splitting, overflow and the rebuilding of the unit collection.
 */
#include "tolvane/catalogue/ObjectDefinition.h"

#include <gtest/gtest.h>

#include "platform/core/VbError.h"
#include "runtime/DTMContext.h"
#include "runtime/ParameterCollection.h"
#include "runtime/TransactionRequest.h"
#include "tolvane/datamodel/HartTransactions.h"
#include "tolvane/datamodel/clsDataElement.h"

using namespace tolvane;
using namespace tolvane::VeltrumHelpersObx2Hart;
using platform::Variant;
using Bytes = std::vector<uint8_t>;
using ElementPtr = std::shared_ptr<clsDataElement>;

namespace {

class ObjectDefinitionTest : public ::testing::Test {
protected:
    // The order of these three matters: parameters and env both refer to context, and members are
    // initialised in the order they are declared.
    runtime::DTMContext context;
    runtime::ParameterCollection& parameters = context.Parameters();
    HartEnvironment env{&context.Parameters(), nullptr, nullptr, {}, {}};

    ElementPtr Element(const std::string& name)
    {
        return std::dynamic_pointer_cast<clsDataElement>(parameters.Item(name));
    }
    // A new data set: every element takes its initial value.
    void InitNew()
    {
        for (const auto& e : parameters.Elements()) e->InitNew(&context, Variant());
    }
    Bytes Request(const std::string& name, bool bWrite)
    {
        runtime::TransactionRequest t;
        EXPECT_TRUE(HartTransactions::BuildTransactionRequest(env, t, bWrite, Element(name)));
        return t.RequestBytes();
    }
    // Adds a member by hand with one offset for reading, writing and the write response. The
    // scaling factor of 1 lets the value reach the request unchanged, and the -1 positions switch
    // off the index and unit fields.
    ElementPtr Member(const std::string& name, int32_t type, int32_t length, int16_t position,
                      const Variant& value)
    {
        auto e = std::make_shared<clsDataElement>();
        e->Name = name;
        e->ValueType = type;
        e->ValueTypeLength = length;
        e->ScalingFactor = 1.0f;
        e->AccessMask = 255;
        e->Validity(true);
        e->InUse(true);
        e->ReadIndexRequestPosition = e->WriteIndexRequestPosition = -1;
        e->ReadUnitResponsePosition = e->WriteUnitRequestPosition = e->WriteUnitResponsePosition = -1;
        e->HARTParamReadCommand = e->HARTParamWriteCommand = 128;
        e->ReadResponsePosition = e->WriteRequestPosition = e->WriteResponsePosition = position;
        // The current value is set directly, so a member must be added after InitNew, which would
        // otherwise replace it with the initial value.
        e->TransientValue = value;
        parameters.Add(e);
        return e;
    }
};

// Gives an empty vector when the value is not a byte array, so a comparison fails instead of
// following a null pointer.
Bytes BytesOf(const Variant& v)
{
    auto p = v.Get<platform::ByteArray>();
    return p ? p->data : Bytes{};
}

}  // namespace

TEST_F(ObjectDefinitionTest, ReadableObjectHasGroupAndHeader)
{
    DefineDeviceObject(parameters, "p14004_32_hart_tag", false, 14004, 33, 0);
    ASSERT_EQ(parameters.Names(),
              (std::vector<std::string>{"p14004_32_hart_tag/", "p14004_32_hart_tag/header"}));
    auto group = Element("p14004_32_hart_tag/");
    EXPECT_EQ(group->ValueType, 0);
    EXPECT_TRUE(group->InitialValue.IsEmpty());
    EXPECT_EQ(group->ElementMode, 3);
    EXPECT_EQ(group->HARTParamReadCommand, 128);
    EXPECT_EQ(group->HARTParamWriteCommand, 128);
    // The group has the commands but no place in the data; the bytes start with the header at
    // position 0.
    EXPECT_EQ(group->ReadResponsePosition, -1);
    EXPECT_EQ(group->WriteRequestPosition, -1);

    auto header = Element("p14004_32_hart_tag/header");
    EXPECT_EQ(header->ValueType, 1);
    EXPECT_EQ(header->ValueTypeLength, 5);
    // 14004 is 0x36B4, so the number gives 36 B4, and 33 gives 21. The last two bytes stay 0 in
    // the definition.
    EXPECT_EQ(BytesOf(header->InitialValue), (Bytes{0x36, 0xB4, 0x21, 0x00, 0x00}));
    EXPECT_EQ(header->ElementMode, 16);
    EXPECT_EQ(header->HARTParamReadCommand, 128);
    EXPECT_EQ(header->HARTParamWriteCommand, 128);
    EXPECT_EQ(header->ReadResponsePosition, 0);
    EXPECT_EQ(header->WriteRequestPosition, 0);
    EXPECT_EQ(header->WriteResponsePosition, 0);
    EXPECT_EQ(header->RequiredUserLevel, 1);

    InitNew();
    // A read request puts C0 into the fourth header byte, where a write request has C1.
    EXPECT_EQ(Request("p14004_32_hart_tag/", false), (Bytes{0x36, 0xB4, 0x21, 0xC0, 0x00}));
}

TEST_F(ObjectDefinitionTest, ReadOnlyFlagAndTrailingSlash)
{
    // A tag that already ends in a slash does not get a second one, so the header is found under
    // the same form of name as before.
    DefineDeviceObject(parameters, "s42_4_pair/", true, 42, 5, 0);
    EXPECT_EQ(Element("s42_4_pair/")->ElementMode, 1);
    EXPECT_EQ(Element("s42_4_pair/")->HARTParamWriteCommand, 128);  // kept out of downloads by its mode only
    EXPECT_TRUE(parameters.Contains("s42_4_pair/header"));
    EXPECT_EQ(parameters.Count(), 2);
}

TEST_F(ObjectDefinitionTest, WriteRequestCarriesC1AndTheLength)
{
    DefineDeviceObject(parameters, "s100_4_pair", false, 100, 5, 0);
    InitNew();
    Member("s100_4_pair/a", 8, 4, 5, Variant(2.0));
    Member("s100_4_pair/b", 16, 4, 9, Variant(4294967295.0));
    // The header is 100 as 00 64, then 5, C1 and the data length 8, from two members of four
    // bytes. The value 2.0 is the float 0x40000000 sent low byte first, as 0 0 0 40, and
    // 4294967295 fills the last four bytes with FF.
    EXPECT_EQ(Request("s100_4_pair/", true),
              (Bytes{0x00, 0x64, 0x05, 0xC1, 0x08, 0, 0, 0, 0x40, 0xFF, 0xFF, 0xFF, 0xFF}));
    // Building the request leaves C1 in the header element's own value, but the length goes only
    // into the request bytes.
    EXPECT_EQ(BytesOf(Element("s100_4_pair/header")->TransientValue), (Bytes{0x00, 0x64, 0x05, 0xC1, 0x00}));
}

TEST_F(ObjectDefinitionTest, WriteOnlyObjectRefusesReading)
{
    DefineDeviceWriteObject(parameters, "p32767_28_copy_data_active_to_factory", 32767, 29, 0);
    auto group = Element("p32767_28_copy_data_active_to_factory/");
    auto header = Element("p32767_28_copy_data_active_to_factory/header");
    EXPECT_EQ(group->ElementMode, 4);
    EXPECT_EQ(group->HARTParamReadCommand, -1);
    EXPECT_EQ(group->HARTParamWriteCommand, 128);
    EXPECT_EQ(header->ElementMode, 16);
    EXPECT_EQ(header->HARTParamReadCommand, -1);
    EXPECT_EQ(header->ReadResponsePosition, -1);
    EXPECT_EQ(header->WriteRequestPosition, 0);
    EXPECT_EQ(header->WriteResponsePosition, 0);
    EXPECT_EQ(BytesOf(header->InitialValue), (Bytes{0x7F, 0xFF, 29, 0, 0}));

    InitNew();
    runtime::TransactionRequest t;
    // With a read command of -1 the builder returns false for the group and for the header, and
    // the request is left without a command number.
    EXPECT_FALSE(HartTransactions::BuildTransactionRequest(env, t, false, group));
    EXPECT_FALSE(HartTransactions::BuildTransactionRequest(env, t, false, header));
    EXPECT_TRUE(t.CommandNumber().IsEmpty());
    // The object has no members, so the length byte is 0.
    EXPECT_EQ(Request("p32767_28_copy_data_active_to_factory/", true), (Bytes{0x7F, 0xFF, 29, 0xC1, 0}));
}

TEST_F(ObjectDefinitionTest, DeviceFunctions)
{
    const std::pair<const char*, int32_t> functions[] = {
        {"WARMSTART", 3}, {"COLDSTART", 1}, {"ERRORRESET", 7}, {"INFO_TEXT", 0}};
    // Define all the functions before InitNew, so that the single call gives every header its
    // current value.
    for (auto [name, code] : functions) DefineDeviceFunction(parameters, name, false, 0, 0, Variant(code), 0);
    InitNew();
    for (auto [name, code] : functions) {
        SCOPED_TRACE(name);
        const std::string tag = std::string(name) + "/";
        auto group = Element(tag);
        auto header = Element(tag + "header");
        EXPECT_EQ(group->ElementMode, 4);
        EXPECT_EQ(group->HARTParamReadCommand, 129);
        EXPECT_EQ(group->HARTParamWriteCommand, 129);
        EXPECT_EQ(header->ElementMode, 4);
        EXPECT_EQ(header->RequiredUserLevel, 2);
        EXPECT_EQ(header->ReadResponsePosition, 0);
        // A function request is the header as defined: 0x80 in the first byte, the code in the
        // fourth, and no C1 as for objects. It also goes out under command 129 instead of 128.
        EXPECT_EQ(Request(tag, true), (Bytes{0x80, 0x00, 0x00, static_cast<uint8_t>(code), 0x00}));
    }
}

TEST_F(ObjectDefinitionTest, DeviceFunctionBeyond32767Overflows)
{
    try {
        // The first header byte is the high byte of the number plus 0x80. For 32767 that is 0x7F +
        // 0x80 = 0xFF, which still fits; 32768 gives 0x100 and overflows.
        DefineDeviceFunction(parameters, "F", false, 32768, 0, Variant(int32_t{1}), 0);
        FAIL() << "0x80 + 0x80 does not fit a byte";
    } catch (const platform::VbError& e) {
        EXPECT_EQ(e.Number(), platform::vbErrOverflow);
    }
    // The group is added before the header bytes are worked out, so a failed definition leaves the
    // group behind without its header.
    EXPECT_TRUE(parameters.Contains("F/"));
    EXPECT_FALSE(parameters.Contains("F/header"));
    // The code has to fit a single byte as well, so 256 fails.
    EXPECT_THROW(DefineDeviceFunction(parameters, "G", false, 1, 0, Variant(int32_t{256}), 0),
                 platform::VbError);
    EXPECT_FALSE(parameters.Contains("G/header"));
}

TEST_F(ObjectDefinitionTest, HighAndLowBytes)
{
    struct Case {
        int32_t value;
        uint8_t high, low;
    };
    // For values above 0xFFFF the high byte is not bits 8 to 15 but the first two hex digits:
    // 0x12345 gives 0x12, where a shift by 8 would give 0x23. Shorter values count as padded to
    // four digits, so 5 is 0005 and gives 0. The low byte is the last two digits in each case.
    const Case cases[] = {{0x1234, 0x12, 0x34},    {5, 0, 5},
                          {32767, 0x7F, 0xFF},     {42070, 0xA4, 0x56},
                          {14004, 0x36, 0xB4},     {0x12345, 0x12, 0x45},
                          {-1, 0xFF, 0xFF},        {0, 0, 0},
                          {255, 0, 0xFF},          {256, 1, 0},
                          {0x10000, 0x10, 0},      {0x123456, 0x12, 0x56},
                          {0x1234567, 0x12, 0x67}, {0x7FFFFFFF, 0x7F, 0xFF}};
    for (const auto& c : cases) {
        EXPECT_EQ(HighByteOf(c.value), c.high) << c.value;
        EXPECT_EQ(LowByteOf(c.value), c.low) << c.value;
    }
}

TEST_F(ObjectDefinitionTest, UnitCollectionHoldsTheUnitElementsInDataSetOrder)
{
    // The stale entry shows that old content is dropped even when the data set is empty.
    std::vector<std::string> units{"stale"};
    RebuildUnitCollection(parameters, units);
    EXPECT_TRUE(units.empty());

    // b_unit is added before a_unit, so a sorted result would differ from data set order and fail.
    for (const char* name : {"b_unit", "value", "a_unit"}) {
        auto e = std::make_shared<clsDataElement>();
        e->Name = name;
        e->IsUnit(std::string(name).find("unit") != std::string::npos);
        parameters.Add(e);
    }
    units = {"stale"};
    RebuildUnitCollection(parameters, units);
    EXPECT_EQ(units, (std::vector<std::string>{"b_unit", "a_unit"}));
    RebuildUnitCollection(parameters, units);
    EXPECT_EQ(units, (std::vector<std::string>{"b_unit", "a_unit"}));
}
