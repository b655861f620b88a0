// The component dictionary: texts by library, control and key from the host's dictionary, and the
// check of the shipped dictionary file against the checksum the library was built with.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/VbError.h"
#include "tests/wayfell/panes/ShippedDictionary.h"
#include "wayfell/dictionary/CrcCalculator.h"

namespace wayfell::test {
namespace {

namespace fs = std::filesystem;

// Stands in for the host's dictionary. The request is recorded before the failure is thrown, so a
// failing look-up leaves its trace in asked too.
class RecordingDictionary : public platform::ComObject, public IDTMDictionary {
public:
    platform::Variant GetTextEntry(std::string section, std::string& key, std::string& attribute) override
    {
        asked = section + "|" + key + "|" + attribute;
        if (fail) throw platform::VbError(5, "dictionary", "failed");
        return answer;
    }
    std::string asked;
    platform::Variant answer = platform::Variant(std::string("text"));
    bool fail = false;
};

// Gives an empty folder, deleting whatever an earlier run left under that name. Two tests must not
// share a name, since the second call would remove the files of the first. CORVEX_TEST_TMP takes
// precedence over the system's temporary folder.
fs::path TestFolder(const std::string& name)
{
    const char* tmp = std::getenv("CORVEX_TEST_TMP");
    const fs::path folder = fs::path(tmp ? tmp : fs::temp_directory_path().string()) / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

TEST(clsCompDictionaryTest, AsksTheHostUnderLibraryControlAndKey)
{
    clsCompDictionary component;
    auto host = std::make_shared<RecordingDictionary>();
    component.SetDTMDictionary(host);
    EXPECT_EQ(component.GetDictText("ctlActionArea", "acbcOKBtn", "text"), "text");
    // The section is the fixed word keys, and the entry name joins library, control and key with
    // underscores, so equal keys of two controls stay apart.
    EXPECT_EQ(host->asked, "keys|Wayfell_ctlActionArea_acbcOKBtn|text");
}

TEST(clsCompDictionaryTest, EveryFailureGivesAnEmptyText)
{
    clsCompDictionary component;
    EXPECT_EQ(component.GetDictText("ctlActionArea", "acbcOKBtn", "text"), "") << "no dictionary";
    auto host = std::make_shared<RecordingDictionary>();
    component.SetDTMDictionary(host);
    host->fail = true;
    EXPECT_EQ(component.GetDictText("c", "k", "text"), "") << "a failing look-up";
    // The failure is switched off again so that the look-up gets as far as the Null answer.
    host->fail = false;
    host->answer = platform::Variant::Null();
    EXPECT_EQ(component.GetDictText("c", "k", "text"), "") << "a Null answer";
    // The component dictionary itself serves as the object that cannot answer. The setter takes it
    // without complaint, and the look-up turns the failure into an empty text.
    component.SetDTMDictionary(std::make_shared<clsCompDictionary>());
    EXPECT_EQ(component.GetDictText("c", "k", "text"), "") << "an object without GetTextEntry";
    component.SetDTMDictionary(nullptr);
    EXPECT_EQ(component.GetDictText("c", "k", "text"), "") << "cleared";
}

TEST(clsCompDictionaryTest, TheShippedFileIsFoundAndPassesItsCheck)
{
    clsCompDictionary component;
    const std::string path = component.GetDictionaryPath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(fs::path(path).filename(), "WayfellDictionary.xml");
    EXPECT_TRUE(component.IsDictionaryCRCValid());
}

TEST(clsCompDictionaryTest, AChangedMissingOrDirectoryFileFailsTheCheck)
{
    const fs::path shipped = clsCompDictionary().GetDictionaryPath();
    const fs::path changed = TestFolder("dictionary_changed");
    fs::copy_file(shipped, changed / "WayfellDictionary.xml");
    // The copy passing first shows that the result depends on the content and not on the folder,
    // so the failure below must come from the added blank.
    EXPECT_TRUE(clsCompDictionary(changed).IsDictionaryCRCValid()) << "an exact copy";
    // The temporary stream is closed at the end of this statement, so the blank is on disk before
    // the checksum is read.
    std::ofstream(changed / "WayfellDictionary.xml", std::ios::app) << " ";
    EXPECT_FALSE(clsCompDictionary(changed).IsDictionaryCRCValid());

    const fs::path missing = TestFolder("dictionary_missing");
    EXPECT_EQ(clsCompDictionary(missing).GetDictionaryPath(), "");
    EXPECT_FALSE(clsCompDictionary(missing).IsDictionaryCRCValid());

    const fs::path directory = TestFolder("dictionary_directory");
    // A directory bearing the file's name exists but cannot be read as a dictionary, so a bare
    // existence test would not be enough for GetDictionaryPath.
    fs::create_directory(directory / "WayfellDictionary.xml");
    EXPECT_EQ(clsCompDictionary(directory).GetDictionaryPath(), "");
}

TEST(clsCompDictionaryTest, TheChecksumIsZlibsCrc32)
{
    const fs::path file = TestFolder("crc") / "check.txt";
    std::ofstream(file, std::ios::binary) << "123456789";
    int32_t crc = 0;
    EXPECT_EQ(CrcCalculator().GetFileCrc(file.string(), crc), 1);
    // This is the well-known CRC-32 check value for the nine digits. It exceeds the range of
    // int32_t, where it reads as -873187034, so it is compared unsigned.
    EXPECT_EQ(static_cast<uint32_t>(crc), 0xCBF43926u);
    EXPECT_EQ(CrcCalculator().GetFileCrc("", crc), 0);
}

TEST(clsCompDictionaryTest, TheShippedDictionaryHasTheActionAreaTexts)
{
    auto component = ShippedDictionary::Component();
    // A failed look-up gives an empty text and no error, so a missing key shows up here as an
    // empty string.
    for (const char* key : {"acbcOKBtn", "acbcCancelBtn", "acbcApplyBtn", "acbcCloseBtn"})
        EXPECT_FALSE(component->GetDictText("ctlActionArea", key, "text").empty()) << key;
}

TEST(clsCompDictionaryTest, TheShippedDictionaryHasTheContainerReports)
{
    auto component = ShippedDictionary::Component();
    for (const char* key :
         {"NodeNotSelected", "PagesNotShown", "PageNotCreated", "ReadFailed", "WriteFailed"}) {
        // Each report needs both placeholders, since a text without one would drop a detail when
        // it is filled in. A missing text fails both checks.
        const std::string text = component->GetDictText("ctlNavigation", key, "text");
        EXPECT_NE(text.find("%1"), std::string::npos) << key;
        EXPECT_NE(text.find("%2"), std::string::npos) << key;
    }
}

}  // namespace
}  // namespace wayfell::test
