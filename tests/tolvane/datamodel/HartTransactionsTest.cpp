/*
 * Runs the building of HART requests and the decoding of their responses against an in-memory
 * parameter collection, with no device or transport. A test registers elements, has Build code a
 * request from them, and passes the same transaction to Respond, which fills in a response code,
 * device status and data and has them decoded. The outcome is then read from the elements' values,
 * status words and error texts, and from the names the page recorded. Elements, busy count and
 * repeat count last for a whole test, so an earlier response can affect a later one.
 */
#include "tolvane/datamodel/HartTransactions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HartTestElements.h"
#include "platform/core/VbConv.h"
#include "runtime/DTMContext.h"
#include "runtime/Dictionary.h"
#include "runtime/GUIManager.h"
#include "runtime/HartUnitTable.h"
#include "runtime/IPrivateGUI.h"
#include "runtime/ParameterCollection.h"
#include "runtime/TransactionRequest.h"

using namespace tolvane;
using platform::Variant;
using tolvane::testing::MakeElement;
using tolvane::testing::MakeObxMember;
using Bytes = std::vector<uint8_t>;
using ElementPtr = std::shared_ptr<clsDataElement>;

namespace {

// Records every element announced to the pages, in order.
class RecordingPage : public runtime::IPrivateGUI {
public:
    // Respond empties this before decoding, so after a call it holds just the names announced by
    // that response; the order matters to the tests that look at front() or back().
    std::vector<std::string> changed;
    bool CloseGUI() override { return true; }
    void LockStateChanged(bool) override {}
    void ParameterChanged(const std::shared_ptr<runtime::IPrivateDataElement>& e) override
    {
        changed.push_back(e->GetName());
    }
    void ParameterSetChanged() override {}
    void ValidateParameters() override {}
    void SetLanguage(int32_t) override {}
};

// A value that holds no byte array gives an empty vector, so a missing header shows up as a failed
// comparison and not as a null dereference.
Bytes BytesOf(const Variant& v)
{
    auto p = v.Get<platform::ByteArray>();
    return p ? p->data : Bytes{};
}

// GoogleTest constructs a new fixture for each test, so registered elements and both counters
// start afresh.
class HartTransactionsTest : public ::testing::Test {
protected:
    runtime::DTMContext context;
    runtime::HartUnitTable units;
    std::vector<std::string> unitCollection;
    int repeats = 0;
    int32_t busyCount = 0;
    // The environment keeps pointers to the members above and a lambda capturing this, so it must
    // not outlive the fixture. The last callback just counts: nothing is sent again, and a test
    // plays the repeated answer by calling Respond once more.
    HartEnvironment env{&context.Parameters(), &units, &unitCollection, [] { return false; },
                        [this] { ++repeats; }};
    std::shared_ptr<RecordingPage> page = std::make_shared<RecordingPage>();
    ElementPtr tag, devState;

    // These two elements are not passed to the code under test, yet it uses them: the tag's
    // CmdErrList is the common error list for elements without a matching text of their own, and
    // DevState receives the device status.
    void SetUp() override
    {
        context.GUIManager().RegisterGUI("page", page, true);
        tag = Add(MakeElement("~/Tag", 14, 8));
        tag->CmdErrList = "132:Parameter too small|16:Access restricted";
        devState = Add(MakeElement("DevState", 2, 1));
    }

    // Hands the pointer back so that a test can go on setting fields after registration; the
    // builds see those later changes.
    ElementPtr Add(ElementPtr e)
    {
        context.Parameters().Add(e);
        return e;
    }
    // An OBX object as the catalogue defines it: group, header, then the members.
    ElementPtr Object(const std::string& group, Bytes header)
    {
        // The group has the commands but keeps its positions at -1, since it occupies no bytes
        // itself. Its name has to end in a slash: header and members are tied to it by that
        // prefix.
        auto g = Add(MakeElement(group, 0, 0));
        g->HARTParamReadCommand = g->HARTParamWriteCommand = 128;
        g->ElementMode = 3;
        auto h = Add(MakeObxMember(group + "header", 1, 5, 0));
        h->TransientValue = Variant::Bytes(std::move(header));
        return g;
    }
    // The cast gives null for an item of another type, and callers dereference the result
    // directly, so ask for names that were registered as clsDataElement.
    ElementPtr Element(const std::string& name)
    {
        return std::dynamic_pointer_cast<clsDataElement>(context.Parameters().Item(name));
    }

    // The expectation is non-fatal, so the transaction is returned after a failed build too, and a
    // test can check that it was left empty.
    runtime::TransactionRequest Build(const ElementPtr& e, bool bWrite, bool expectBuilt = true)
    {
        runtime::TransactionRequest t;
        EXPECT_EQ(HartTransactions::BuildTransactionRequest(env, t, bWrite, e), expectBuilt) << e->Name;
        return t;
    }
    // One built transaction can be answered several times, as the busy tests do. busyCount belongs
    // to the fixture and is updated by the call, so a run of busy answers carries over from one
    // Respond to the next.
    bool Respond(runtime::TransactionRequest& t, const ElementPtr& e, bool bWrite, uint8_t code, Bytes data,
                 uint8_t status = 0)
    {
        t.SetResponseCode(code);
        t.SetDeviceStatus(status);
        t.SetResponseData(Variant::Bytes(std::move(data)));
        page->changed.clear();
        return HartTransactions::ReadTransactionResponse(env, t, bWrite, e, busyCount);
    }
};

// A value outside any object: two bytes at position 0, high byte first, so 0x12 0x34 reads as
// 0x1234. Members of a command-128 object have the low byte first, and there 0x34 0x12 gives the
// same number.
ElementPtr SingleHart(const std::string& name)
{
    auto e = MakeElement(name, 3, 2);
    e->HARTParamReadCommand = 40;
    e->ReadResponsePosition = 0;
    return e;
}

}  // namespace

TEST_F(HartTransactionsTest, ReadRequestOfAnObjectIsItsHeaderAskingToRead)
{
    auto g = Object("p14004_32_hart_tag/", {0x36, 0xB4, 0x21, 0x00, 0x00});
    auto m = Add(MakeObxMember("p14004_32_hart_tag/p14004_32_hart_tag", 14, 8, 5));
    m->bPackedCoding = false;
    auto t = Build(g, false);
    EXPECT_EQ(platform::CLng(t.CommandNumber()), 128);
    // Just the five header bytes go out: the control byte at index 3 becomes 0xC0, the length
    // stays 0, and the member at position 5 adds nothing to a read.
    EXPECT_EQ(t.RequestBytes(), (Bytes{0x36, 0xB4, 0x21, 0xC0, 0x00}));
    // The control byte is set in the request alone; building a read leaves the stored header as it
    // was.
    EXPECT_EQ(BytesOf(Element("p14004_32_hart_tag/header")->TransientValue), (Bytes{0x36, 0xB4, 0x21, 0, 0}));

    // As the runtime hands the element over.
    runtime::TransactionRequest viaRuntime;
    // The pointer has the interface type here, so the call must find its way to the same element
    // and produce the same bytes as with the concrete type.
    const std::shared_ptr<runtime::IPrivateDataElement> asRuntimeSees = g;
    EXPECT_TRUE(HartTransactions::BuildTransactionRequest(env, viaRuntime, false, asRuntimeSees));
    EXPECT_EQ(viaRuntime.RequestBytes(), t.RequestBytes());
}

TEST_F(HartTransactionsTest, WriteRequestCarriesControlC1AndTheLength)
{
    auto g = Object("s100_4_pair/", {0x00, 0x64, 0x05, 0x00, 0x00});
    Add(MakeObxMember("s100_4_pair/a", 8, 4, 5))->TransientValue = Variant(1.0);
    Add(MakeObxMember("s100_4_pair/b", 7, 4, 9))->TransientValue = Variant(int32_t{-1});
    auto t = Build(g, true);
    // The length byte counts what follows the header: two members of four bytes make 8, and the
    // whole request is 13 bytes. Members are coded low byte first, so 1.0, as a float 0x3F800000,
    // becomes 00 00 80 3F.
    EXPECT_EQ(t.RequestBytes(),
              (Bytes{0x00, 0x64, 0x05, 0xC1, 0x08, 0, 0, 0x80, 0x3F, 0xFF, 0xFF, 0xFF, 0xFF}));
    // The header element keeps the control byte of the write; its length byte stays.
    EXPECT_EQ(BytesOf(Element("s100_4_pair/header")->TransientValue), (Bytes{0x00, 0x64, 0x05, 0xC1, 0x00}));
    // A later read still asks to read.
    EXPECT_EQ(Build(g, false).RequestBytes(), (Bytes{0x00, 0x64, 0x05, 0xC0, 0x00}));
}

TEST_F(HartTransactionsTest, DeviceFunctionKeepsItsFunctionCode)
{
    auto g = Add(MakeElement("WARMSTART/", 0, 0));
    g->HARTParamReadCommand = g->HARTParamWriteCommand = 129;
    auto h = Add(MakeElement("WARMSTART/header", 1, 5));
    // Commands and positions are set by hand because MakeObxMember would put the header into
    // command 128.
    h->HARTParamReadCommand = h->HARTParamWriteCommand = 129;
    h->ReadResponsePosition = h->WriteRequestPosition = h->WriteResponsePosition = 0;
    h->TransientValue = Variant::Bytes({0x80, 0x00, 0x00, 0x03, 0x00});
    auto t = Build(g, true);
    EXPECT_EQ(platform::CLng(t.CommandNumber()), 129);
    // With command 129 the fourth byte is part of the function header, so 0x03 must go out
    // unchanged; the 0xC1 of a command-128 write in its place would destroy it.
    EXPECT_EQ(t.RequestBytes(), (Bytes{0x80, 0x00, 0x00, 0x03, 0x00}));
}

TEST_F(HartTransactionsTest, HartCommandsCodeTheirMembersAtTheirPositions)
{
    auto g = Add(MakeElement("CC017/", 0, 0));
    g->HARTParamWriteCommand = 17;
    auto message = Add(MakeElement("CC017/Message", 14, 32));
    message->HARTParamWriteCommand = 17;
    message->WriteRequestPosition = 0;
    message->TransientValue = Variant("HELLO");
    // Packed ASCII takes six bits per character, so the full 32 characters need 32 * 6 / 8 = 24
    // bytes. The size follows the declared length, not the five letters of the value.
    EXPECT_EQ(Build(g, true).RequestBytes().size(), 24u);

    auto indexed = Add(MakeElement("CC033_x", 8, 4));
    indexed->HARTParamReadCommand = 33;
    // A read sends the index, not the value: nParamIndex 2 goes to request position 0 and is the
    // whole request.
    indexed->ReadIndexRequestPosition = 0;
    indexed->nParamIndex = 2;
    EXPECT_EQ(Build(indexed, false).RequestBytes(), (Bytes{2}));
}

TEST_F(HartTransactionsTest, RequestsThatCannotBeBuiltFailAndLeaveTheTransaction)
{
    // A write-only object has no read command.
    auto w = Add(MakeElement("p32767_28_copy/", 0, 0));
    // The read command keeps its default of -1, which is what makes the read below fail.
    w->HARTParamWriteCommand = 128;
    auto t = Build(w, false, false);
    EXPECT_TRUE(t.CommandNumber().IsEmpty());
    // A single member of an object read alone has no header to hold the length.
    Object("o/", {0, 1, 2, 0, 0});
    auto member = Add(MakeObxMember("o/v", 8, 4, 5));
    t = Build(member, false, false);
    EXPECT_TRUE(t.CommandNumber().IsEmpty());
    EXPECT_TRUE(t.RequestData().IsEmpty());
    // A value that does not fit its coding.
    auto narrow = Add(MakeObxMember("o/n", 5, 2, 9));
    // 40000 is above 32767, the largest signed two-byte number. The build has to give up the whole
    // request and not send a truncated value.
    narrow->TransientValue = Variant(int32_t{40000});
    t = Build(Element("o/"), true, false);
    EXPECT_TRUE(t.CommandNumber().IsEmpty());
    // A header without its bytes.
    Element("o/header")->TransientValue = Variant();
    narrow->TransientValue = Variant(int32_t{1});
    // A read of the object consists of its header bytes, so without them there is nothing to send,
    // whatever the members hold.
    Build(Element("o/"), false, false);
}

TEST_F(HartTransactionsTest, ResponseCodeClasses)
{
    struct Case {
        uint8_t code;
        int32_t bits;
        bool decoded;
    };
    // The class sits in bits 0xF00000. Bit 7 of the code does not count towards it: 0x84 is
    // classed like 4 and 0xC0 like 64. Codes with no class of their own, such as 1 or 17, get
    // 0xF00000. Classes 0x200000 and 0x100000 are the ones that leave the value alone; the other
    // errors still decode the data that came with them.
    const Case cases[] = {
        {0, 0, true},          {2, 0x400000, true},     {3, 0x400000, true},   {0x84, 0x400000, true},
        {5, 0x500000, true},   {6, 0x600000, true},     {7, 0x300000, true},   {8, 0x700000, true},
        {15, 0x700000, true},  {16, 0x300000, true},    {32, 0x200000, false}, {64, 0x100000, false},
        {1, 0xF00000, true},   {17, 0xF00000, true},    {33, 0xF00000, true},  {65, 0xF00000, true},
        {127, 0xF00000, true}, {0xC0, 0x100000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("response code " + std::to_string(c.code));
        auto e = Add(SingleHart("v" + std::to_string(c.code)));
        e->TransientValue = Variant(int32_t{1});
        // Starting from an old class shows that the new one replaces it: for code 2, or-ing
        // 0x400000 onto 0x900000 would leave 0xD00000.
        e->SetStatusFlag(0x900000 | StatusBits::Needed);
        auto t = Build(e, false);
        EXPECT_TRUE(Respond(t, e, false, c.code, {0x12, 0x34}));
        // Only a value decoded ends the needed mark.
        EXPECT_EQ(e->StatusFlags() & 0xF00008, c.bits | (c.decoded ? 0 : StatusBits::Needed));
        EXPECT_EQ(platform::CLng(e->TransientValue), c.decoded ? 0x1234 : 1);
        EXPECT_EQ(page->changed.front(), e->Name);
        // Code 32 raises the count, so it is reset to let each row start from zero.
        busyCount = 0;
    }
}

TEST_F(HartTransactionsTest, CommandErrorTextComesFromTheElementOrTheCommonList)
{
    auto e = Add(SingleHart("v"));
    // Entries have the form code:text and are separated by a bar. Code 16 is in the tag's list as
    // well, with another text, so the check below proves that the element's own list comes first.
    e->CmdErrList = "16:Locked by the device";
    auto t = Build(e, false);
    Respond(t, e, false, 16, {0, 1});
    EXPECT_EQ(e->CmdErr, "Locked by the device");
    Respond(t, e, false, 0x84, {0, 1});
    EXPECT_EQ(e->CmdErr, "Parameter too small");  // looked up with the whole code, 132
    // Success has to clear the text, or the last error would stay on display beside a good value.
    Respond(t, e, false, 0, {0, 1});
    EXPECT_EQ(e->CmdErr, "");
}

TEST_F(HartTransactionsTest, TheShippedCommonListHasATextForEveryErrorCode)
{
    runtime::Dictionary dictionary;
    // An ASSERT, since without the file the loop below would report every code as lacking a text.
    ASSERT_TRUE(dictionary.LoadFile(std::filesystem::path(CORVEX_SOURCE_DIR) / "data" / "Dictionary" /
                                    "DTMDictionary.xml"));
    // Replaces the short list from SetUp. The element below has no list of its own, so its lookups
    // end here.
    tag->CmdErrList = platform::CStr(dictionary.GetText("keys", "error_codes", "text"));
    auto e = Add(SingleHart("v"));
    auto t = Build(e, false);
    // The counter is an int because a uint8_t wraps from 255 to 0 and the loop would not end.
    for (int code = 1; code <= 255; ++code) {
        if (code == 128) continue;  // success with bit 7: class 0, no error
        Respond(t, e, false, static_cast<uint8_t>(code), {0, 1});
        EXPECT_FALSE(e->CmdErr.empty()) << "response code " << code;
        // Keeps busy answers from adding up over the codes, so no code depends on those before it.
        busyCount = 0;
    }
    Respond(t, e, false, 0x84, {0, 1});
    EXPECT_EQ(e->CmdErr, "Passed parameter too small");
    Respond(t, e, false, 64, {0, 1});
    EXPECT_EQ(e->CmdErr, "Command not implemented");
}

TEST_F(HartTransactionsTest, BusyIsRepeatedSixTimesInARow)
{
    auto e = Add(SingleHart("v"));
    auto t = Build(e, false);
    // Each of the first six busy answers asks for one repeat and raises the count by one.
    for (int i = 1; i <= 6; ++i) {
        Respond(t, e, false, 32, {});
        EXPECT_EQ(repeats, i);
        EXPECT_EQ(busyCount, i);
    }
    Respond(t, e, false, 32, {});  // the seventh stands
    EXPECT_EQ(repeats, 6);
    // Giving up sets the count back to zero, so the next busy answer starts a new run of six.
    EXPECT_EQ(busyCount, 0);
    EXPECT_EQ(e->StatusFlags() & 0xF00000, 0x200000);

    // Classes with bit 0x200000 keep the count; the others reset it.
    Respond(t, e, false, 32, {});
    // Code 6 has class 0x600000, which contains bit 0x200000, so the count stays at 1 and the next
    // busy answer makes it 2. Code 4 has class 0x400000 without that bit and resets it.
    Respond(t, e, false, 6, {0, 1});
    EXPECT_EQ(busyCount, 1);
    Respond(t, e, false, 32, {});
    EXPECT_EQ(busyCount, 2);
    Respond(t, e, false, 4, {0, 1});
    EXPECT_EQ(busyCount, 0);
}

TEST_F(HartTransactionsTest, SuccessfulGroupReadDecodesEveryMemberAndMirrorsTheDeviceStatus)
{
    auto g = Object("o/", {0x01, 0x02, 0x03, 0, 0});
    auto a = Add(MakeObxMember("o/a", 3, 2, 5));
    auto b = Add(MakeObxMember("o/b", 8, 4, 7));
    a->SetStatusFlag(0x400000 | StatusBits::Needed);
    // Has no read command and no read position, so a read must neither decode nor announce it. Nor
    // may its write position 11 count towards the expected length: the response below ends at
    // index 10.
    auto writeOnly = Add(MakeElement("o/cmd", 2, 1));
    writeOnly->HARTParamWriteCommand = 128;
    writeOnly->WriteRequestPosition = 11;
    g->StatusFlags(0x30000);
    auto t = Build(g, false);
    // Five header bytes with control 0x01 and length 6, then a at position 5 (34 12) and b at
    // position 7 (00 00 80 3F, the float 1.0).
    EXPECT_TRUE(Respond(t, g, false, 0, {0x01, 0x02, 0x03, 0x01, 0x06, 0x34, 0x12, 0, 0, 0x80, 0x3F}, 0x40));
    EXPECT_EQ(BytesOf(Element("o/header")->TransientValue), (Bytes{1, 2, 3, 1, 6}));
    EXPECT_EQ(platform::CLng(a->TransientValue), 0x1234);
    EXPECT_EQ(platform::CDbl(b->DeviceValue), 1.0);
    EXPECT_EQ(a->StatusFlags() & 0xF00008, 0);  // old error and needed bit cleared
    EXPECT_EQ(a->DeviceStatus, 0x40);
    // Members are announced in the order they were registered, and DevState comes last, after the
    // values.
    EXPECT_EQ(page->changed, (std::vector<std::string>{"o/header", "o/a", "o/b", "DevState"}));
    EXPECT_EQ(g->StatusFlags(), 0x30000);  // the group's own word is the runtime's
    EXPECT_EQ(platform::CLng(devState->TransientValue), 0x40);
    EXPECT_EQ(devState->StatusFlags() & 0xFF0000, 0x30000);

    // The same status again changes nothing and announces nothing about DevState.
    Respond(t, g, false, 0, {0x01, 0x02, 0x03, 0x01, 0x06, 0x34, 0x12, 0, 0, 0x80, 0x3F}, 0x40);
    // The list was emptied for this response, so a last entry of o/b means that DevState was not
    // announced again.
    EXPECT_EQ(page->changed.back(), "o/b");
}

TEST_F(HartTransactionsTest, WriteResponseKeepsTheWrittenMembers)
{
    auto g = Object("o/", {0x01, 0x02, 0x03, 0, 0});
    auto a = Add(MakeObxMember("o/a", 3, 2, 5));
    a->TransientValue = Variant(int32_t{7});
    a->SetStatusFlag(StatusBits::OnlineValueTaken);
    auto t = Build(g, true);
    // The FF FF at the member's position differs from the 7 that was written, to show that a write
    // response is not decoded into the members.
    EXPECT_TRUE(Respond(t, g, true, 0, {0x01, 0x02, 0x03, 0x01, 0x02, 0xFF, 0xFF}));
    EXPECT_EQ(BytesOf(Element("o/header")->TransientValue), (Bytes{1, 2, 3, 0x01, 0x02}));
    EXPECT_EQ(platform::CLng(a->TransientValue), 7);
    // After an accepted write the written value counts as the device's value as well.
    EXPECT_EQ(platform::CLng(a->DeviceValue), 7);
    EXPECT_EQ(a->StatusFlags() & StatusBits::OnlineValueTaken, 0);

    // A busy answer in the control byte still reaches the header, where the calibration pages look.
    t = Build(g, true);
    // Five bytes are enough here, and the call succeeds. For a read, the same control byte 0x84
    // makes the response a failed one.
    EXPECT_TRUE(Respond(t, g, true, 0, {0x01, 0x02, 0x03, 0x84, 0x00}));
    EXPECT_EQ(BytesOf(Element("o/header")->TransientValue)[3], 0x84);

    // A refusal (0x81, 0x41) is no answer to take: the header keeps the request's control byte.
    for (uint8_t control : {0x81, 0x41}) {
        // Building again puts 0xC1 back into the stored header, which still holds the 0x84 taken
        // from the busy answer; the check below relies on that.
        t = Build(g, true);
        EXPECT_FALSE(Respond(t, g, true, 0, {0x01, 0x02, 0x03, control, 0x02, 0xFF, 0xFF}));
        EXPECT_EQ(BytesOf(Element("o/header")->TransientValue)[3], 0xC1);
        EXPECT_EQ(a->StatusFlags() & 0xFF0000, 0x520000);
    }
}

TEST_F(HartTransactionsTest, BusyAndNotImplementedAnswersDecodeNothingAndSetTheirClass)
{
    auto single = Add(SingleHart("v"));
    single->TransientValue = Variant(int32_t{3});
    auto t = Build(single, false);
    EXPECT_TRUE(Respond(t, single, false, 64, {}));
    // The old value stays, as the response has no data to replace it.
    EXPECT_EQ(platform::CLng(single->TransientValue), 3);
    EXPECT_EQ(single->StatusFlags() & 0xF00000, 0x100000);
    EXPECT_EQ(page->changed, (std::vector<std::string>{"v"}));  // DevState is not touched

    // A busy or not-implemented answer to a group decodes nothing into its members, even one that
    // carries the object's bytes: they keep their values and their mark.
    auto g = Object("o/", {0x01, 0x02, 0x03, 0, 0});
    auto a = Add(MakeObxMember("o/a", 3, 2, 5));
    auto header = Element("o/header");
    struct Case {
        uint8_t code;
        bool bWrite;
        Bytes response;
        int32_t status;
    };
    // A complete and matching answer that would decode to 0x1234 if it were taken, so the 9 set
    // before each case proves that the response code alone prevents decoding.
    const Bytes whole{0x01, 0x02, 0x03, 0x01, 0x02, 0x34, 0x12};
    const Case cases[] = {
        {64, false, {}, 0x100000},   {64, false, whole, 0x100000}, {32, false, whole, 0x200000},
        {64, true, whole, 0x100000}, {32, true, whole, 0x200000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "code " << int{c.code} << (c.bWrite ? " write" : " read") << ", "
                                          << c.response.size() << " bytes");
        a->TransientValue = Variant(int32_t{9});
        a->DeviceValue = Variant();
        a->SetStatusFlag(StatusBits::Needed);
        auto t = Build(g, c.bWrite);
        // Taken after Build, because building a write changes the control byte in the stored
        // header.
        const Bytes headerBefore = BytesOf(header->TransientValue);
        EXPECT_TRUE(Respond(t, g, c.bWrite, c.code, c.response, 0x10));
        busyCount = 0;
        EXPECT_EQ(platform::CLng(a->TransientValue), 9);
        EXPECT_TRUE(a->DeviceValue.IsEmpty());
        EXPECT_EQ(BytesOf(header->TransientValue), headerBefore);
        // The mask also covers bit 0x20000, so this checks that a busy or not-implemented answer
        // is not marked as a communication error.
        EXPECT_EQ(a->StatusFlags() & 0xFF0008, c.status | StatusBits::Needed);
        // The device status is stored even though no value was decoded.
        EXPECT_EQ(a->DeviceStatus, 0x10);
    }
}

TEST_F(HartTransactionsTest, ResponseThatDoesNotAnswerTheRequestChangesNoValue)
{
    auto g = Object("o/", {0x01, 0x02, 0x03, 0, 0});
    auto a = Add(MakeObxMember("o/a", 3, 2, 5));
    auto b = Add(MakeObxMember("o/b", 7, 4, 7));
    a->TransientValue = Variant(int32_t{1});
    b->TransientValue = Variant(int32_t{2});
    b->SetStatusFlag(StatusBits::Needed);
    auto header = Element("o/header");
    // One copy serves all the cases, because building a read does not touch the stored header.
    const Bytes headerBefore = BytesOf(header->TransientValue);
    struct Case {
        const char* what;
        uint8_t code;
        Bytes response;
        int32_t status;  // communication error and device/command class afterwards
    };
    // A response that cannot be the answer sets 0x20000 beside a class: 0x500000 when the code was
    // 0, or the class of the code itself, as with 8, which gives 0x720000. An error code without
    // data is a plain device error and sets no 0x20000, but the call still returns false.
    const Case cases[] = {
        {"too short for the last member", 0, {0x01, 0x02, 0x03, 0x01, 0x06, 0x34, 0x12, 0xAA}, 0x520000},
        {"shorter than the header", 0, {0x01, 0x02}, 0x520000},
        {"another object", 0, {0x01, 0x02, 0x04, 0x01, 0x06, 0x34, 0x12, 1, 2, 3, 4}, 0x520000},
        {"the request echoed", 0, {0x01, 0x02, 0x03, 0xC0, 0x06, 0x34, 0x12, 1, 2, 3, 4}, 0x520000},
        {"a refusal of the object", 0, {0x01, 0x02, 0x03, 0x81, 0x06, 0x34, 0x12, 1, 2, 3, 4}, 0x520000},
        {"a busy object", 0, {0x01, 0x02, 0x03, 0x84, 0x06, 0x34, 0x12, 1, 2, 3, 4}, 0x520000},
        {"another object with a warning",
         8,
         {0x01, 0x02, 0x04, 0x01, 0x06, 0x34, 0x12, 1, 2, 3, 4},
         0x720000},
        {"an error code without data", 7, {}, 0x300000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto t = Build(g, false);
        EXPECT_FALSE(Respond(t, g, false, c.code, c.response));
        // In the first case both bytes of this member arrived and just the next member is cut off.
        // It must keep its value all the same: the response is checked as a whole before anything
        // is decoded.
        EXPECT_EQ(platform::CLng(a->TransientValue), 1);
        EXPECT_EQ(platform::CLng(b->TransientValue), 2);
        EXPECT_TRUE(b->DeviceValue.IsEmpty());
        EXPECT_EQ(BytesOf(header->TransientValue), headerBefore);
        EXPECT_EQ(b->StatusFlags() & 0xFF0000, c.status);
        // The mark stays because the value is still missing; clearing it would make a failed read
        // look finished.
        EXPECT_NE(b->StatusFlags() & StatusBits::Needed, 0);
        EXPECT_EQ(page->changed.front(), "o/header");  // the members are announced with their error
    }
    // The next answer that fits takes the values and clears the error.
    auto t = Build(g, false);
    // Control byte 0x21 is accepted like 0x01, so an answer is not tied to one exact control
    // value.
    EXPECT_TRUE(Respond(t, g, false, 0, {0x01, 0x02, 0x03, 0x21, 0x06, 0x34, 0x12, 4, 0, 0, 0}));
    EXPECT_EQ(platform::CLng(b->TransientValue), 4);
    EXPECT_EQ(b->StatusFlags() & 0xFF0008, 0);
}

TEST_F(HartTransactionsTest, ShortSingleResponseIsAFailedTransaction)
{
    auto e = Add(SingleHart("v"));
    e->TransientValue = Variant(int32_t{5});
    auto t = Build(e, false);
    // One byte for a two-byte value: the code reports success, yet the length check fails the
    // transaction and sets the same 0x520000 as for an object.
    EXPECT_FALSE(Respond(t, e, false, 0, {0x12}));
    EXPECT_EQ(platform::CLng(e->TransientValue), 5);
    EXPECT_EQ(e->StatusFlags() & 0xFF0000, 0x520000);
}

TEST_F(HartTransactionsTest, NoCommandOrNoResponseCodeChangesNothing)
{
    auto e = Add(SingleHart("v"));
    runtime::TransactionRequest t;
    // A new transaction has no command number, so there is no request that a response could belong
    // to.
    EXPECT_FALSE(HartTransactions::ReadTransactionResponse(env, t, false, e, busyCount));
    t = Build(e, false);
    // Called directly because Respond would set a response code; here the request is built but
    // nothing has come back.
    EXPECT_FALSE(HartTransactions::ReadTransactionResponse(env, t, false, e, busyCount));
    // Neither call may announce an element, since no value and no status has changed.
    EXPECT_TRUE(page->changed.empty());
}
