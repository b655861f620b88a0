#include "tolvane/datamodel/DeviceText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "HartTestElements.h"
#include "platform/core/Cp1252.h"
#include "platform/core/NumberLocale.h"
#include "platform/core/PropertyBag.h"
#include "platform/core/VbConv.h"
#include "runtime/ByteBuffer.h"
#include "runtime/TransactionRequest.h"
#include "tests/support/TextBytes.h"
#include "tolvane/datamodel/ElementFlags.h"
#include "tolvane/datamodel/GivenValue.h"
#include "tolvane/datamodel/HartCoding.h"
#include "tolvane/datamodel/HartEnvironment.h"

using namespace tolvane;
using platform::Variant;

namespace {

using TextBytes = std::vector<uint8_t>;
constexpr int16_t kPosition = 5;

// A free unit's text as the data set has it: seven bytes, one a character, no range of characters.
std::shared_ptr<clsDataElement> FreeText(int32_t length = 7)
{
    auto e = tolvane::testing::MakeObxMember("free_text/free_text", 14, length, kPosition);
    e->bPackedCoding = false;
    return e;
}

// Byte patterns of `length` bytes: NULs first, inside and trailing, 0xFF, every control character, DEL,
// the undefined codes of cp1252, blanks around, all blanks, and printable texts of full length.
std::vector<TextBytes> Patterns(size_t length)
{
    const auto text = [length](std::initializer_list<uint8_t> start) {
        return testsupport::Padded(length, start);
    };
    std::vector<TextBytes> patterns = {
        text({0x00, 'a', 'b', 'c'}), text({'l', '/', 's', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
        text({'a', 0x00, 'b', 'c'}), text({'a', ' ', ' ', 0x00}),
        TextBytes(length, 0x00),     TextBytes(length, 0xFF),
        text({'a', 'b', 0xFF}),      text({0x7F}),
        text({'x', 0x7F, 'y'}),      text({' ', 'l', '/', 's'}),
        text({0x80, 0xA0, 0xE4}),  // the euro sign, a no-break space, a-umlaut: characters a document carries
        TextBytes(length, ' '),
    };
    TextBytes printable(length);
    for (size_t i = 0; i < length; ++i) printable[i] = static_cast<uint8_t>('0' + i % 10);
    patterns.push_back(printable);
    for (uint8_t c = 0x01; c < 0x20; ++c) patterns.push_back(text({'x', c, 'y'}));
    for (const uint8_t c : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) patterns.push_back(text({'x', c}));
    for (TextBytes& p : patterns) p.resize(length, ' ');
    return patterns;
}

TextBytes Written(clsDataElement& e)
{
    runtime::TransactionRequest t;
    t.SetCommandNumber(128);
    runtime::ByteBuffer buffer;
    EXPECT_TRUE(HartCoding::EncodeElement(HartEnvironment{}, buffer, t, e, true));
    const std::vector<uint8_t> all = buffer.Bytes();
    return TextBytes(all.begin() + kPosition, all.end());
}

void Read(clsDataElement& e, const TextBytes& bytes)
{
    std::vector<uint8_t> response(kPosition, 0);
    response.insert(response.end(), bytes.begin(), bytes.end());
    runtime::TransactionRequest t;
    t.SetCommandNumber(128);
    runtime::ByteBuffer buffer(response);
    ASSERT_TRUE(HartCoding::DecodeElement(HartEnvironment{}, buffer, t, e, false));
}

// The element's DtmVariable as a parameter document carries it: written, saved and parsed again.
std::string ExportedDocument(clsDataElement& e)
{
    pugi::xml_document doc;
    pugi::xml_node node = doc.append_child("DtmVariable");
    node.append_attribute("name") = e.Name.c_str();
    e.WriteToDtmVariable(node, nullptr);
    std::ostringstream text;
    doc.save(text);
    return text.str();
}

bool SetFromDocument(clsDataElement& e, const std::string& document)
{
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(document.c_str()));
    return e.ReadFromDtmVariable(doc.child("DtmVariable"), nullptr);
}

}  // namespace

// Every pattern of a device's text bytes: held as its characters without trailing blanks where a document
// carries them, else as the text of its bytes; it passes its check, shows no control character, goes
// through a parameter document and the project file as the same value (its own export is no change) and
// is written back as the same bytes.
TEST(DeviceTextBytes, EveryPatternComesBackAsTheSameBytes)
{
    for (const int32_t length : {7, 16}) {
        int raw = 0, plain = 0;
        for (const TextBytes& bytes : Patterns(static_cast<size_t>(length))) {
            SCOPED_TRACE(testsupport::SpacedHex(bytes));
            auto e = FreeText(length);
            Read(*e, bytes);
            const Variant held = e->TransientValue;
            ASSERT_TRUE(held.IsString());
            if (testsupport::HoldsControl(bytes)) {
                ++raw;
                EXPECT_EQ(platform::CStr(held), DeviceText::RawText(bytes));
            } else {
                ++plain;
                std::string characters = platform::Cp1252ToUtf8(std::string(bytes.begin(), bytes.end()));
                characters.erase(characters.find_last_not_of(' ') + 1);
                EXPECT_EQ(platform::CStr(held), characters);
            }
            EXPECT_EQ(e->CalcParamErrorFlags(nullptr, held), 0);
            EXPECT_FALSE(
                testsupport::ShowsControl(e->GetDisplayValue(held, nullptr, platform::NumberLocale{})));
            EXPECT_EQ(Written(*e), bytes);

            const std::string document = ExportedDocument(*e);
            EXPECT_TRUE(SetFromDocument(*e, document)) << document;
            EXPECT_TRUE(e->TransientValue.SameAs(held));
            EXPECT_EQ(Written(*e), bytes);

            platform::PropertyBag bag;
            ASSERT_TRUE(e->WriteToPropBag(bag, nullptr));
            platform::PropertyBag stored;
            ASSERT_TRUE(stored.FromXml(bag.ToXml()));
            auto loaded = FreeText(length);
            ASSERT_TRUE(loaded->ReadFromPropBag(stored, nullptr));
            EXPECT_TRUE(loaded->TransientValue.SameAs(held));
            EXPECT_EQ(Written(*loaded), bytes);
        }
        EXPECT_GT(raw, 40);
        EXPECT_GT(plain, 5);
    }
}

// A project of earlier builds stored a device's text as the characters of its bytes without trailing
// blanks, NULs and other control characters included: it is read as the bytes the device held.
TEST(DeviceTextBytes, AnEarlierBuildsProjectIsReadAsTheBytesItMeant)
{
    for (const TextBytes& bytes : Patterns(7)) {
        if (!testsupport::HoldsControl(bytes)) continue;
        SCOPED_TRACE(testsupport::SpacedHex(bytes));
        std::string stored = platform::Cp1252ToUtf8(std::string(bytes.begin(), bytes.end()));
        stored.erase(stored.find_last_not_of(' ') + 1);
        platform::PropertyBag bag;
        bag.WriteProperty("free_text/free_text", Variant(stored));
        platform::PropertyBag file;
        ASSERT_TRUE(file.FromXml(bag.ToXml()));
        auto e = FreeText();
        ASSERT_TRUE(e->ReadFromPropBag(file, nullptr));
        EXPECT_EQ(platform::CStr(e->TransientValue), DeviceText::RawText(bytes));
        EXPECT_EQ(e->CalcParamErrorFlags(nullptr, e->TransientValue), 0);
        EXPECT_EQ(Written(*e), bytes);
    }
}

// The text of a device's bytes is taken back only as the bytes the element holds (no change): as a new
// value it would write characters no person gives. Every other form of it is a text like any other
// (too long for the element), and a text with a control character given is refused the same way.
TEST(DeviceTextGiven, TheTextOfDeviceBytesIsTakenOnlyAsTheBytesHeld)
{
    const TextBytes nulFirst = {0x00, 'L', '/', 'S', ' ', ' ', ' '};
    const TextBytes nulsTrailing = {'l', '/', 's', 0, 0, 0, 0};
    const std::string first = DeviceText::RawText(nulFirst);
    const std::string trailing = DeviceText::RawText(nulsTrailing);
    std::string lower = first;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return std::tolower(c); });
    struct Given {
        std::string text;
        int32_t asNew;  // the error when the element holds other bytes or a text
    };
    const Given given[] = {
        {first, StatusBits::InputCharOutOfRange},
        {trailing, StatusBits::InputCharOutOfRange},
        {std::string("\0L/S", 4), StatusBits::InputCharOutOfRange},  // the characters of `first`
        {std::string("l/s\0\0\0\0", 7), StatusBits::InputCharOutOfRange},
        {"a\tb", StatusBits::InputCharOutOfRange},
        {lower, StatusBits::InputTextTooLong},
        {"0X" + first.substr(2), StatusBits::InputTextTooLong},
        {first.substr(0, first.size() - 2), StatusBits::InputTextTooLong},
        {first + "20", StatusBits::InputTextTooLong},
        {DeviceText::RawText(TextBytes{'a', 'b', 'c', ' ', ' ', ' ', ' '}), StatusBits::InputTextTooLong},
        {"abc", 0},
    };
    const struct {
        const char* what;
        Variant held;
    } holdings[] = {
        {"a text", Variant("abc")}, {"NUL first", Variant(first)}, {"NULs trailing", Variant(trailing)}};
    for (const auto& holding : holdings) {
        for (const Given& g : given) {
            SCOPED_TRACE(std::string(holding.what) + " given " +
                         testsupport::SpacedHex(TextBytes(g.text.begin(), g.text.end())));
            auto e = FreeText();
            e->TransientValue = holding.held;
            const Variant typed = e->GetTypedValue(Variant(g.text));
            const int32_t error = CheckGivenValue(*e, nullptr, Variant(g.text));
            if (typed.SameAs(holding.held)) {
                EXPECT_EQ(error, 0);
            } else {
                EXPECT_EQ(error, g.asNew);
            }
        }
    }
}

// Whatever the bytes, the text of bytes stands only for bytes a document cannot carry: the text of bytes
// it carries, of other lengths, or in other spellings is none.
TEST(DeviceTextForms, RawBytesReadOnlyTheTextOfBytesANoDocumentCarries)
{
    const TextBytes controls = {0x00, 'a', 0x1F, 0x7F, 0x9D, 0xFF, ' '};
    EXPECT_EQ(DeviceText::RawBytes(DeviceText::RawText(controls), 7), controls);
    EXPECT_EQ(DeviceText::RawBytes(DeviceText::RawText(controls), 8), std::nullopt);
    EXPECT_EQ(DeviceText::RawBytes(DeviceText::RawText(TextBytes{'a', 0x80, 0xA0, 0xFF}), 4), std::nullopt);
    EXPECT_EQ(DeviceText::RawBytes("0x00616263202020", 7), (TextBytes{0, 'a', 'b', 'c', ' ', ' ', ' '}));
    for (const char* other : {"0x0061626320202", "0x006162632020200", "0x00616263202G20", "0X00616263202020",
                              "0x00616263 20202", "000x616263202020", "0x00616263202020 "}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(DeviceText::RawBytes(other, 7), std::nullopt);
    }
    // A text with a character the one-byte coding lacks, or longer than the element, stays as given.
    EXPECT_EQ(DeviceText::Held("\tΩ", 7), "\tΩ");
    EXPECT_EQ(DeviceText::Held(std::string("12345678\0", 9), 7), std::string("12345678\0", 9));
    EXPECT_EQ(DeviceText::Held(std::string("ab\0", 3), 4), "0x61620020");
    EXPECT_EQ(DeviceText::Held("µl/s", 7), "µl/s");
}
