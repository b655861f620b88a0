// The setup pages on the uploaded session, each created by its ProgID as the navigation creates it:
// their interfaces, what they show after the upload, reading what the device holds and writing a
// changed value in the bytes the catalogue codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/host/TransactionLog.h"
#include "platform/core/ClassRegistry.h"
#include "runtime/GUIManager.h"
#include "tolvane/dtm/IPrivatePrint.h"
#include "tolvane/pages/setup/SetupPageSupport.h"
#include "tolvane/widgets/ctlReadWrite.h"
#include "wayfell/frame/IPrivateGUIReadWriteSaveLoad.h"

namespace pagetest {
namespace {

struct PageKind {
    const char* progId;
    // Whether the page must offer the read/write interface; false means that it must not.
    bool readWrite;
};

constexpr PageKind kSetupPages[] = {
    {"Tolvane.corvex", false},
    {"Tolvane.quick_setup", false},
    {"Tolvane.no_contents", false},
    {"Tolvane.kalibrierung", true},
    {"Tolvane.filter_prozesseingang", true},
    {"Tolvane.selbsttest", true},
    {"Tolvane.information", true},
    {"Tolvane.hardware", true},
    {"Tolvane.hart", true},
};

// "Tolvane.hart" becomes "h29-hart".
std::string PictureName(const char* progId)
{
    return std::string("h29-") + (std::string(progId).substr(std::string("Tolvane.").size()));
}

class SetupPages : public SessionTest, public ::testing::WithParamInterface<PageKind> {};

TEST_P(SetupPages, AreRegisteredWithTheInterfacesOfTheirVariant)
{
    // Created without a host or Init, since the interfaces belong to the object itself.
    const auto object = platform::ClassRegistry::Global().Create(GetParam().progId);
    ASSERT_NE(object, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<fdt::IDtmActiveXControl>(object), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<tolvane::IPrivatePrint>(object), nullptr);
    // Comparing the cast's result with the flag checks both ways: a page without parameters fails
    // if it does offer the interface.
    EXPECT_EQ(std::dynamic_pointer_cast<wayfell::IPrivateGUIReadWriteSaveLoad>(object) != nullptr,
              GetParam().readWrite);
}

TEST_P(SetupPages, ShowNoRawKeyAfterTheUploadAndReleaseCleanly)
{
    RegisteredPage p(GetParam().progId);
    ASSERT_NE(p.page, nullptr);
    ASSERT_TRUE(p.Init());
    for (const ShownText& t : ShownTexts(*p.page)) {
        // An empty unit, value or list entry is allowed; an empty label is not, because the row
        // would then have no name.
        EXPECT_FALSE(t.text.empty() && t.where.find(" label") != std::string::npos) << t.where;
        EXPECT_FALSE(LooksLikeRawKey(t.text)) << t.where << ": " << t.text;
    }
    // The picture is taken while the page is still open, before the release below.
    EXPECT_TRUE(p.SavePicture(PictureName(GetParam().progId)));
    EXPECT_TRUE(Session().Messages().calls.empty());
    EXPECT_TRUE(p.page->PrepareToRelease());
    // "{page}" is the default id of RegisteredPage::Init. After the release the GUI manager must
    // no longer find a page under it.
    EXPECT_EQ(Session().Context().GUIManager().GUI("{page}"), nullptr);
}

// substr(4) cuts the "h29-" prefix, leaving for example "hart". Test names may not contain the dot
// of a ProgID or the hyphen of a picture name.
INSTANTIATE_TEST_SUITE_P(AfterUpload, SetupPages, ::testing::ValuesIn(kSetupPages),
                         [](const auto& info) { return PictureName(info.param.progId).substr(4); });

// A row of a page, the device object behind it and what goes over the wire when it is written.
struct ReadWriteCase {
    const char* progId;
    int row;
    // The device's object number, which comes back as the first two bytes after "TX 128" in
    // writeLine.
    uint16_t object;
    std::vector<uint8_t> deviceBytes;  // what the device holds before the read
    const char* shownAfterRead;
    const char* written;    // the value the user enters
    const char* writeLine;  // the object command that carries it
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReadWriteCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ReadWriteCase& c, std::ostream* os)
{
    *os << c.progId << " row " << c.row;
}

std::vector<ReadWriteCase> ReadWriteCases()
{
    // In a write line the object number is followed by 21 C1, the data length and the data. Number
    // 33129 is 81 69, and 6.5 as a float with its low byte first is 04 00 00 D0 40. The HART text
    // has the fixed length 0x10: the 9 characters of "NEW DESCR" are filled up with 7 blanks.
    return {
        {"Tolvane.kalibrierung",
         3,
         33129,
         {0x00, 0x00, 0xE8, 0x40},
         "7.25",
         "6.5",
         "TX 128 81 69 21 C1 04 00 00 D0 40"},
        {"Tolvane.filter_prozesseingang",
         10,
         33162,
         {0x00, 0x00, 0x40, 0x40},
         "3",
         "1.5",
         "TX 128 81 8A 21 C1 04 00 00 C0 3F"},
        {"Tolvane.selbsttest", 1, 33141, {0x01}, "1", "0", "TX 128 81 75 21 C1 01 00"},
        {"Tolvane.information", 4, 33110, {0x33}, "51", "53", "TX 128 81 56 21 C1 01 35"},
        {"Tolvane.hardware", 17, 42097, {0x04}, "4", "5", "TX 128 A4 71 21 C1 01 05"},
        {"Tolvane.hart",
         6,
         14006,
         {'R', 'E', 'A', 'D', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '},
         "READ",
         "NEW DESCR",
         "TX 128 36 B6 21 C1 10 4E 45 57 20 44 45 53 43 52 20 20 20 20 20 20 20"},
    };
}

// Joins what was logged since the mark, so a failed count shows the real exchange.
std::string LinesFrom(const testsupport::LogMark& from)
{
    std::string text;
    for (const std::string& line : from.Lines()) text += line + "\n";
    return text;
}

class SetupPageDevice : public SessionTest, public ::testing::WithParamInterface<ReadWriteCase> {};

TEST_P(SetupPageDevice, ReadsWhatTheDeviceHoldsAndWritesTheChangedValue)
{
    const ReadWriteCase& c = GetParam();
    frame::ObjectStore::Object* object = Session().Device().Objects().Find(c.object, 33);
    ASSERT_NE(object, nullptr);
    const std::vector<uint8_t> before = object->data;
    // The bytes are planted before the page opens and reach the row through the read below.
    object->data = c.deviceBytes;
    RegisteredPage p(c.progId);
    ASSERT_TRUE(p.Init());

    ASSERT_TRUE(p.page->ReadWrite() && p.page->ReadWrite()->ReadParameter());
    ASSERT_TRUE(p.WaitForReadWrite());
    EXPECT_EQ(Shown(p.Row(c.row)), c.shownAfterRead);

    // Marked after the read, so the count below covers the write exchange alone.
    const testsupport::LogMark start = Session().MarkLog();
    p.Row(c.row).SetValue(platform::Variant(std::string(c.written)));
    ASSERT_TRUE(p.page->ReadWrite()->WriteParameter());
    ASSERT_TRUE(p.WaitForReadWrite());
    EXPECT_TRUE(p.page->ReadWrite()->LastFailures().empty());
    // Exactly once: a missing, repeated or differently coded write fails.
    EXPECT_EQ(start.Count(c.writeLine), 1u) << LinesFrom(start);
    EXPECT_TRUE(Session().Messages().calls.empty());

    // The device gets its old bytes first; the read that follows then brings the project back to
    // them as well.
    object->data = before;
    ASSERT_TRUE(p.page->ReadWrite()->ReadParameter());
    ASSERT_TRUE(p.WaitForReadWrite());
}

INSTANTIATE_TEST_SUITE_P(OnTheSimulatedDevice, SetupPageDevice, ::testing::ValuesIn(ReadWriteCases()),
                         [](const auto& info) {
                             // Names the test after the ProgID without its prefix, which is unique
                             // as each page occurs once in the cases.
                             return std::string(info.param.progId).substr(std::string("Tolvane.").size());
                         });

}  // namespace
}  // namespace pagetest
