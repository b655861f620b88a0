/*
 * Checks that masking a HART transaction document hides the value bytes of the listed objects
 * while their header and the document's length stay as they were.
 */
#include <gtest/gtest.h>

#include "runtime/ObxMask.h"
#include "runtime/fdt/HartCommunicationXml.h"

namespace {

namespace Xml = fdt::HartCommunicationXml;
using runtime::ObxMask::MaskDocument;

// 43161 is 0xA899 and 33 is 0x21, so this entry matches data that begins with A8 99 21.
const runtime::ObxMask::ObjectSet kSecret = {{43161, 33}};

TEST(ObxMaskTest, HidesTheDataOfSecretObjectsOnlyAndKeepsTheirHeader)
{
    struct Case {
        const char* what;
        int command;
        std::vector<uint8_t> data;
        const char* bytes;  // the byteArray written afterwards
    };
    const Case cases[] = {
        {"read answer of the secret", 128, {0xA8, 0x99, 0x21, 0x01, 0x02, 0x04, 0xD2}, "A899210102****"},
        {"another sub-number", 128, {0xA8, 0x99, 0x22, 0x01, 0x02, 0x04, 0xD2}, "A89922010204D2"},
        {"another object", 128, {0xA8, 0x98, 0x21, 0x01, 0x02, 0x04, 0xD2}, "A89821010204D2"},
        {"header only", 128, {0xA8, 0x99, 0x21, 0x84, 0x00}, "A899218400"},
        {"a HART command with the same bytes",
         17,
         {0xA8, 0x99, 0x21, 0x01, 0x02, 0x04, 0xD2},
         "A89921010204D2"},
    };
    // The first five bytes stay readable, so of A8 99 21 01 02 04 D2 only 04 D2 turns into four
    // asterisks, one for each hex digit.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string document = Xml::BuildTransactionResponse({c.command, 0, 0, c.data});
        const std::string masked = MaskDocument(document, kSecret);
        EXPECT_NE(masked.find(std::string("\"") + c.bytes + "\""), std::string::npos) << masked;
        EXPECT_EQ(masked.size(), document.size());
    }
    // A byteArray value without its closing quote comes back unchanged.
    EXPECT_EQ(MaskDocument("<FDT byteArray=\"A89921", kSecret), "<FDT byteArray=\"A89921");
}

}  // namespace
