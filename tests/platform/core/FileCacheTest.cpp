/*
 * Checks that ini and XML files are served from memory until they change on disk. The tests write
 * files to a temporary folder, load them through the ordinary readers and compare a global count
 * of disk reads before and after. A file's age matters, because a recently written file is read
 * again on each load.
 */
#include "platform/core/FileCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "TempFolder.h"
#include "platform/core/IniFile.h"
#include "platform/core/XmlHelpers.h"

using platform::FileCache::DiskReads;
using platform::FileCache::Text;

namespace {

// Data files lie unchanged for a while; a file changed within the last seconds is read each time.
void Age(const std::filesystem::path& file)
{
    // Sets the write time an hour back, so a test gets a settled file without waiting.
    std::filesystem::last_write_time(file,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
}

}  // namespace

TEST(FileCache, AFileIsReadOnceAndAgainOnlyWhenItChanged)
{
    testsupport::TempFolder folder;
    const auto ini = folder.Write("Resources/DTM.ini", "[TreeView]\nHideNonActiveTreeElements=True\n");
    Age(ini);
    // The counter may already hold reads from other tests, so only differences from this value are
    // checked.
    const size_t before = DiskReads();
    for (int i = 0; i < 57; ++i)
        EXPECT_EQ(platform::ReadPrivateProfileString(ini, "treeview", "HideNonActiveTreeElements"), "True");
    EXPECT_EQ(DiskReads() - before, 1u);

    // Same size, new contents: the file's times tell it apart; until it has aged it is read each time.
    folder.Write("Resources/DTM.ini", "[TreeView]\nHideNonActiveTreeElements=Fals\n");
    // Fals and Tru_ are as long as True, so the size alone could not show the change. Each of
    // these two loads adds a read, 1 + 2 = 3.
    EXPECT_EQ(platform::IniFile::Load(ini).ReadString("TreeView", "HideNonActiveTreeElements"), "Fals");
    folder.Write("Resources/DTM.ini", "[TreeView]\nHideNonActiveTreeElements=Tru_\n");
    EXPECT_EQ(platform::IniFile::Load(ini).ReadString("TreeView", "HideNonActiveTreeElements"), "Tru_");
    EXPECT_EQ(DiskReads() - before, 3u);
    Age(ini);
    for (int i = 0; i < 3; ++i) platform::IniFile::Load(ini);
    // Ageing changes the write time, so the first of the three loads reads the file again and the
    // other two use the cache.
    EXPECT_EQ(DiskReads() - before, 4u);

    std::filesystem::remove(ini);
    // A deleted file must not live on in the cache: the text is null and the ini reports that it
    // is not loaded.
    EXPECT_EQ(Text(ini), nullptr);
    EXPECT_FALSE(platform::IniFile::Load(ini).Loaded());
    folder.Write("Resources/DTM.ini", "[A]\nk=v\n");
    EXPECT_EQ(platform::ReadPrivateProfileString(ini, "A", "k"), "v");
}

TEST(FileCache, XmlDataFilesComeFromTheCache)
{
    testsupport::TempFolder folder;
    const auto tree = folder.Write("XMLData/NavTree.xml", "<tree><node key=\"a\"/></tree>");
    Age(tree);
    const size_t before = DiskReads();
    for (int i = 0; i < 26; ++i) {
        pugi::xml_document doc;
        ASSERT_TRUE(platform::xml::LoadDataFile(doc, tree));
        // Each pass fills a new document, so the tree is complete every time although the file is
        // read from disk once.
        EXPECT_STREQ(doc.child("tree").child("node").attribute("key").value(), "a");
    }
    EXPECT_EQ(DiskReads() - before, 1u);

    pugi::xml_document doc;
    const auto broken = folder.Write("XMLData/Broken.xml", "<tree>");
    const platform::xml::LoadResult r = platform::xml::LoadDataFile(doc, broken);
    EXPECT_FALSE(r);
    // The root element is never closed, so parsing fails, and the message has to name the file.
    EXPECT_NE(r.error.find("Broken.xml"), std::string::npos) << r.error;
    EXPECT_FALSE(platform::xml::LoadDataFile(doc, folder.Path() / "XMLData" / "Missing.xml"));
    EXPECT_FALSE(platform::xml::LoadDataFile(doc, folder.Path()));  // a folder is no file
}
