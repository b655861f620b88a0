/*
 * Exercises how ProjectStorage writes a project to disk and reads it back. Each fixture test works
 * in a folder of its own, with instances from Sample() or Deepest() and hand-written XML from
 * Nested(). Most tests save or plant a file, load it and compare bags, since equality of the bags
 * is the measure of a faithful round trip. The failure tests also check that the caller's instance
 * keeps its content and that error says something. Entries() then shows whether a save left a
 * temporary file, whatever its name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include <pugixml.hpp>

#include "frame/host/ProjectStorage.h"
#include "platform/core/XmlHelpers.h"

namespace {

using namespace frame;

// The folder carries the name of the running test, so tests with different names do not meet each
// other's files, even when they run in separate processes.
class ProjectStorageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* base = std::getenv("CORVEX_TEST_TMP");
        // CORVEX_TEST_TMP wins over the system's temporary folder when it is set.
        // SavedProjectLoadsBackUnchanged then works in "project-SavedProjectLoadsBackUnchanged"
        // below it.
        folder_ = std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
                  (std::string("project-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended before TearDown may have left files here, and they would upset the
        // checks of Entries(). Removing a folder that does not exist is no error.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Joins the path without creating anything. The name may contain folders, as in
    // "real/one.xml"; the test has to create those first.
    std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }
    // Lists the direct entries, not what lies in subfolders. They are sorted because
    // directory_iterator promises no order and the tests compare against a fixed list.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path folder_;
};

// Mixes a string, a byte, a single, a 16-bit integer and a nested bag, so a type lost on the way
// to the file breaks the comparison. Each call builds a new, equal instance, which lets a test
// compare against Sample() after its own copy may have been touched.
ProjectInstance Sample()
{
    ProjectInstance instance{"Corvex_1", {}, {}};
    instance.bag.WriteProperty("~/Tag", platform::Variant(std::string("FT-101")));
    instance.bag.WriteProperty("UC000/DevTypeId", platform::Variant(static_cast<uint8_t>(197)));
    instance.bag.WriteProperty("Zero", platform::Variant(0.25f));
    platform::PropertyBag settings;
    settings.WriteProperty("UsedStyleGuide", platform::Variant(static_cast<int16_t>(1)));
    instance.bag.WriteBag("PersistMan", settings);
    return instance;
}

TEST_F(ProjectStorageTest, SavedProjectLoadsBackUnchanged)
{
    const ProjectInstance saved = Sample();
    std::string error;
    ASSERT_TRUE(ProjectStorage::Save(saved, PathOf("project.xml"), error)) << error;
    EXPECT_FALSE(std::filesystem::exists(PathOf("project.xml.saving")));

    ProjectInstance loaded;
    ASSERT_TRUE(ProjectStorage::Load(PathOf("project.xml"), loaded, error)) << error;
    EXPECT_EQ(loaded.systemTag, "Corvex_1");
    EXPECT_TRUE(loaded.bag == saved.bag);

    // Saving again replaces the file.
    ProjectInstance changed = saved;
    changed.bag.WriteProperty("~/Tag", platform::Variant(std::string("FT-102")));
    ASSERT_TRUE(ProjectStorage::Save(changed, PathOf("project.xml"), error)) << error;
    // The instance still holds the first load here. The comparison passes only if the second load
    // replaces the old tag FT-101 with FT-102.
    ASSERT_TRUE(ProjectStorage::Load(PathOf("project.xml"), loaded, error));
    EXPECT_TRUE(loaded.bag == changed.bag);
}

TEST_F(ProjectStorageTest, UnusableFilesLeaveTheInstanceAlone)
{
    // The last text carries the tag 'x' but no bag. A load that took over the tag before it missed
    // the bag would show up in the check for "Corvex_1" below.
    const struct {
        const char* what;
        const char* text;
    } cases[] = {
        {"not XML", "<CorvexProject"},
        {"other root", "<Project version='1'/>"},
        {"other version", "<CorvexProject version='2'><Instance><PropertyBag/></Instance></CorvexProject>"},
        {"no instance", "<CorvexProject version='1'/>"},
        {"no bag", "<CorvexProject version='1'><Instance systemTag='x'/></CorvexProject>"},
    };
    for (const auto& c : cases) {
        // The unnamed stream is destroyed at the end of this statement, which closes the file, so
        // the text is on disk before Load opens it. Opening it also drops the text of the case
        // before.
        std::ofstream(PathOf("bad.xml")) << c.text;
        // Starts from a filled instance, because a load that cleared or half filled it would go
        // unnoticed on an empty one.
        ProjectInstance instance = Sample();
        std::string error;
        EXPECT_FALSE(ProjectStorage::Load(PathOf("bad.xml"), instance, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(instance.systemTag, "Corvex_1") << c.what;
        EXPECT_TRUE(instance.bag == Sample().bag) << c.what;
    }
    ProjectInstance instance;
    std::string error;
    EXPECT_FALSE(ProjectStorage::Load(PathOf("missing.xml"), instance, error));
}

TEST_F(ProjectStorageTest, FailedSaveKeepsTheOldProject)
{
    std::string error;
    ASSERT_TRUE(ProjectStorage::Save(Sample(), PathOf("project.xml"), error));
    // The parent folders do not exist, and the save is expected to fail rather than create them.
    EXPECT_FALSE(ProjectStorage::Save(Sample(), PathOf("no/such/folder/project.xml"), error));
    EXPECT_FALSE(error.empty());
    // A folder in the way of the rename: the old content stays readable.
    std::filesystem::create_directories(PathOf("taken.xml"));
    // With something inside, the folder can be neither replaced by renaming a file onto it nor
    // deleted by a plain remove, so the save has to fail at its last step.
    std::filesystem::create_directories(PathOf("taken.xml/inside"));
    EXPECT_FALSE(ProjectStorage::Save(Sample(), PathOf("taken.xml"), error));
    EXPECT_FALSE(std::filesystem::exists(PathOf("taken.xml.saving")));
    ProjectInstance loaded;
    EXPECT_TRUE(ProjectStorage::Load(PathOf("project.xml"), loaded, error));
    // Catches a leftover under any name, where the check for "taken.xml.saving" knows just one.
    // The folder "inside" does not appear, as subfolders are not searched.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"project.xml", "taken.xml"})) << "no temporary file left";
}

TEST_F(ProjectStorageTest, ADeeplyNestedProjectIsRefusedWithAClearError)
{
    std::string bags;
    // All the start tags come before the first end tag, so each bag lies inside the one before it
    // and the depth is 30,000.
    for (int i = 0; i < 30000; ++i) bags += "<PropertyBag name=\"n\">";
    for (int i = 0; i < 30000; ++i) bags += "</PropertyBag>";
    std::ofstream(PathOf("deep.xml"))
        << "<CorvexProject version=\"1\"><Instance systemTag=\"x\"><PropertyBag>" << bags
        << "</PropertyBag></Instance></CorvexProject>";
    ProjectInstance instance = Sample();
    std::string error;
    EXPECT_FALSE(ProjectStorage::Load(PathOf("deep.xml"), instance, error));
    EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error;
    EXPECT_EQ(instance.systemTag, "Corvex_1");
}

// Nested("a", 2, "x") gives "<a><a>x</a></a>". The name goes into the end tags as well, so it must
// be a bare element name without attributes. With zero levels the result is just the inside text.
std::string Nested(const std::string& name, int levels, const std::string& inside = {})
{
    std::string text;
    for (int i = 0; i < levels; ++i) text += "<" + name + ">";
    text += inside;
    for (int i = 0; i < levels; ++i) text += "</" + name + ">";
    return text;
}

// A data set as deep as a bag loads: bags 64 levels deep, an array in the deepest.
ProjectInstance Deepest()
{
    platform::PropertyBag bag;
    bag.WriteProperty("v", platform::Variant(platform::VariantArray{{platform::Variant(int32_t{1})}, 0}));
    // Counts from 1 because the bag holding the array is already the first level: 63 rounds wrap
    // it into 64 bags. Each round needs a fresh outer bag, which takes the one so far under "b"
    // and then replaces it.
    for (int i = 1; i < platform::PropertyBag::kMaxNesting; ++i) {
        platform::PropertyBag outer;
        outer.WriteBag("b", bag);
        bag = outer;
    }
    return ProjectInstance{"Corvex_1", bag, {}};
}

// What the file holds beside the data set may go as deep as the data set can, and no deeper: a
// deeper file is refused at once, without a walk of its depth on the stack.
TEST_F(ProjectStorageTest, AProjectNestedDeeperThanItsDataSetCanGoIsRefused)
{
    std::string error;
    ASSERT_TRUE(ProjectStorage::Save(Deepest(), PathOf("deepest.xml"), error)) << error;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(PathOf("deepest.xml").c_str()));
    // Together the two checks pin the depth to exactly 68: something lies below level 67 and
    // nothing below 68. The project and its instance take two levels and the bags 64, which leaves
    // two for the array in the deepest bag.
    ASSERT_TRUE(platform::xml::FirstNestedDeeperThan(doc, 67)) << "the data set reaches level 68";
    ASSERT_FALSE(platform::xml::FirstNestedDeeperThan(doc, 68));
    ProjectInstance loaded;
    ASSERT_TRUE(ProjectStorage::Load(PathOf("deepest.xml"), loaded, error)) << error;
    EXPECT_TRUE(loaded.bag == Deepest().bag);

    // The project and its instance are levels 1 and 2.
    const auto project = [](const std::string& instance, const std::string& beside) {
        // The first argument lands inside the data set's bag, the second next to that bag within
        // the instance.
        return "<CorvexProject version=\"1\"><Instance systemTag=\"x\"><PropertyBag>" + instance +
               "</PropertyBag>" + beside + "</Instance></CorvexProject>";
    };
    // Kept entries start at level 3, beside the bag. 66 nested Notes therefore fill levels 3 to 68
    // and load, while 67 reach level 69 and are refused. The value in the last case is itself at
    // level 4, so its content starts at level 5.
    const struct {
        const char* what;
        std::string text;
        bool loads;
    } cases[] = {
        {"a kept entry as deep as the data set", project({}, Nested("Notes", 66)), true},
        {"a kept entry one level deeper", project({}, Nested("Notes", 67)), false},
        {"a kept entry 200,000 levels deep", project({}, Nested("Notes", 200000)), false},
        {"deep content of a value",
         project("<Property name=\"a\" type=\"Long\" value=\"1\">" + Nested("x", 100000) + "</Property>", {}),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(PathOf("deep.xml")) << c.text;
        ProjectInstance instance = Sample();
        EXPECT_EQ(ProjectStorage::Load(PathOf("deep.xml"), instance, error), c.loads) << error;
        if (c.loads) continue;
        // The whole message is compared, so the path, the limit of 68 and the wording are all
        // fixed here. The test with 30,000 bags looks for a part of it only.
        EXPECT_EQ(error, "XML file \"" + PathOf("deep.xml") +
                             "\": elements nested deeper than 68 levels, deeper than a project goes");
        EXPECT_TRUE(instance.bag == Sample().bag);
    }
}

// A project of the frame's own is saved indented; what the file keeps beside it can make it larger,
// but not more than twice what it holds.
TEST_F(ProjectStorageTest, TheSavedFileStaysInProportionToWhatItHolds)
{
    std::string error;
    ASSERT_TRUE(ProjectStorage::Save(Sample(), PathOf("project.xml"), error)) << error;
    std::ifstream saved(PathOf("project.xml"));
    // Compares the complete text, so the order of the entries, the indent of two spaces and the
    // type names count too. The uint8_t 197 is stored as Byte, the float 0.25 as Single and the
    // int16_t 1 as Integer.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}),
              "<?xml version=\"1.0\"?>\n"
              "<CorvexProject version=\"1\">\n"
              "  <Instance systemTag=\"Corvex_1\">\n"
              "    <PropertyBag>\n"
              "      <Property name=\"~/Tag\" type=\"String\" value=\"FT-101\" />\n"
              "      <Property name=\"UC000/DevTypeId\" type=\"Byte\" value=\"197\" />\n"
              "      <Property name=\"Zero\" type=\"Single\" value=\"0.25\" />\n"
              "      <PropertyBag name=\"PersistMan\">\n"
              "        <Property name=\"UsedStyleGuide\" type=\"Integer\" value=\"1\" />\n"
              "      </PropertyBag>\n"
              "    </PropertyBag>\n"
              "  </Instance>\n"
              "</CorvexProject>\n");

    std::string many;
    for (int i = 0; i < 20000; ++i) many += "<a/>";
    // Indentation grows with depth. Below 60 Notes each <a/> sits at level 63 and would get 124
    // spaces for its 4 characters, about 2.5 million spaces for a text of some 81,000 characters.
    // The chain of 66 Notes would get about 9,000 spaces for some 1,100 characters. Both would
    // pass the limit of twice the size, so they are expected without indentation.
    const struct {
        const char* what;
        std::string beside;
        bool indented;
        size_t as;  // <a> elements it holds
    } cases[] = {
        {"a few entries", "<FrameLayout width=\"800\"/><Notes><Note text=\"n\"/></Notes>", true, 0},
        {"many small elements deep down", Nested("Notes", 60, many), false, 20000},
        {"a long chain", Nested("Notes", 66), false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = "<CorvexProject version=\"1\"><Instance systemTag=\"x\"><PropertyBag/>" +
                                 c.beside + "</Instance></CorvexProject>";
        std::ofstream(PathOf("kept.xml")) << text;
        ProjectInstance loaded;
        ASSERT_TRUE(ProjectStorage::Load(PathOf("kept.xml"), loaded, error)) << error;
        ASSERT_TRUE(ProjectStorage::Save(loaded, PathOf("kept.xml"), error)) << error;
        const auto size = std::filesystem::file_size(PathOf("kept.xml"));
        EXPECT_LE(size, 2 * text.size());
        std::ifstream file(PathOf("kept.xml"));
        const std::string written(std::istreambuf_iterator<char>(file), {});
        // The input has no line breaks, so a line break and two spaces before the instance can
        // come from an indented save alone.
        EXPECT_EQ(written.find("\n  <Instance") != std::string::npos, c.indented) << written.substr(0, 200);

        ProjectInstance again;
        ASSERT_TRUE(ProjectStorage::Load(PathOf("kept.xml"), again, error)) << error;
        EXPECT_TRUE(again.bag == loaded.bag);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(PathOf("kept.xml").c_str()));
        // Counts the elements named a at any depth: 20,000 in the second case and none in the
        // others, as c.as says.
        EXPECT_EQ(doc.select_nodes("//a").size(), c.as) << "the kept entry whole";
    }
}

TEST_F(ProjectStorageTest, SaveNeverWritesThroughALinkBesideTheProject)
{
    // The name a save once used for its temporary file, planted as a link to another file.
    std::ofstream(PathOf("victim.txt")) << "keep me";
    // Opening this name for writing would follow the link and empty victim.txt.
    std::filesystem::create_symlink(PathOf("victim.txt"), PathOf("project.xml.saving"));
    std::string error;
    ASSERT_TRUE(ProjectStorage::Save(Sample(), PathOf("project.xml"), error)) << error;
    std::ifstream victim(PathOf("victim.txt"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "keep me");
    // Had the link itself been renamed into place, the project would now be a link to victim.txt.
    EXPECT_FALSE(std::filesystem::is_symlink(PathOf("project.xml")));
    ProjectInstance loaded;
    ASSERT_TRUE(ProjectStorage::Load(PathOf("project.xml"), loaded, error)) << error;
    EXPECT_TRUE(loaded.bag == Sample().bag);
}

TEST_F(ProjectStorageTest, AProjectGivenAsALinkStaysALinkAndTheFileItLeadsToIsReplaced)
{
    std::filesystem::create_directories(PathOf("real"));
    // The order matters: the chain goes through relative.xml, which the first case creates. A
    // relative target counts from the folder of the link, not from the working directory.
    const struct {
        const char* what;
        std::string link;
        std::string leadsTo;  // as the link holds it
        std::string file;     // the file it ends at
    } cases[] = {
        {"relative", PathOf("relative.xml"), "real/one.xml", PathOf("real/one.xml")},
        {"absolute", PathOf("absolute.xml"), PathOf("real/two.xml"), PathOf("real/two.xml")},
        {"chain", PathOf("chain.xml"), "relative.xml", PathOf("real/one.xml")},
        {"to a file not there yet", PathOf("new.xml"), "real/new.xml", PathOf("real/new.xml")},
    };
    ProjectInstance changed = Sample();
    changed.bag.WriteProperty("~/Tag", platform::Variant(std::string("FT-202")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        if (std::string(c.what) != "to a file not there yet") {
            // Puts the old content back into the target. The chain ends at the same file as the
            // first case, which already holds the changed bag by then, so without this its check
            // would pass even if the save wrote nothing.
            ASSERT_TRUE(ProjectStorage::Save(Sample(), c.file, error)) << error;
            // Read and write for the owner alone is narrower than what new files usually get, so
            // the check after the save can tell whether the mode was carried over.
            std::filesystem::permissions(c.file, std::filesystem::perms(0600));
        }
        if (!std::filesystem::is_symlink(c.link)) std::filesystem::create_symlink(c.leadsTo, c.link);
        ASSERT_TRUE(ProjectStorage::Save(changed, c.link, error)) << error;
        EXPECT_TRUE(std::filesystem::is_symlink(c.link));
        // Reads the text stored in the link: a relative target has to stay relative, and the chain
        // still has to lead to relative.xml instead of straight to the final file.
        EXPECT_EQ(std::filesystem::read_symlink(c.link).string(), c.leadsTo);
        ProjectInstance loaded;
        ASSERT_TRUE(ProjectStorage::Load(c.file, loaded, error)) << error;
        EXPECT_TRUE(loaded.bag == changed.bag) << "the file the link leads to holds the save";
        if (std::string(c.what) != "to a file not there yet") {
            EXPECT_EQ(std::filesystem::status(c.file).permissions(), std::filesystem::perms(0600));
        }
    }
    EXPECT_EQ(Entries(),
              (std::vector<std::string>{"absolute.xml", "chain.xml", "new.xml", "real", "relative.xml"}));
    // Entries() stops at the top folder, so the folder of the targets is listed on its own; a
    // temporary file made beside a target would be left here.
    std::vector<std::string> real;
    for (const auto& entry : std::filesystem::directory_iterator(PathOf("real")))
        real.push_back(entry.path().filename().string());
    std::sort(real.begin(), real.end());
    EXPECT_EQ(real, (std::vector<std::string>{"new.xml", "one.xml", "two.xml"})) << "no temporary file left";

    // A loop of links is no file: nothing is written.
    std::filesystem::create_symlink("loop-b.xml", PathOf("loop-a.xml"));
    std::filesystem::create_symlink("loop-a.xml", PathOf("loop-b.xml"));
    std::string error;
    EXPECT_FALSE(ProjectStorage::Save(changed, PathOf("loop-a.xml"), error));
    EXPECT_NE(error.find("loop-a.xml"), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_symlink(PathOf("loop-a.xml")));
}

TEST_F(ProjectStorageTest, SavesAtTheSameTimeLeaveOneWholeProject)
{
    std::vector<ProjectInstance> instances;
    for (const char* tag : {"Corvex_1", "Corvex_2"}) {
        ProjectInstance instance = Sample();
        instance.systemTag = tag;
        // The 2,000 names start with the tag of their own instance, so a file pieced together from
        // both saves equals neither bag.
        for (int i = 0; i < 2000; ++i)
            instance.bag.WriteProperty(std::string(tag) + "/" + std::to_string(i),
                                       platform::Variant(int32_t{i}));
        instances.push_back(instance);
    }
    const std::string path = PathOf("project.xml");
    std::atomic<int> failures{0};
    std::vector<std::thread> savers;
    // The threads refer to the elements of instances directly. That vector must not grow or go
    // away before the joins below.
    for (const ProjectInstance& instance : instances)
        savers.emplace_back([&] {
            for (int i = 0; i < 20; ++i) {
                std::string error;
                // Each save has an error string of its own; the counter is shared between the
                // threads and therefore atomic.
                if (!ProjectStorage::Save(instance, path, error)) ++failures;
            }
        });
    for (std::thread& t : savers) t.join();
    EXPECT_EQ(failures, 0);
    ProjectInstance loaded;
    std::string error;
    ASSERT_TRUE(ProjectStorage::Load(path, loaded, error)) << error;
    // Which thread saves last is open, so the tag in the file picks the instance to compare with.
    const ProjectInstance& winner = loaded.systemTag == "Corvex_1" ? instances[0] : instances[1];
    EXPECT_TRUE(loaded.bag == winner.bag) << "one save whole, not a mix";
    EXPECT_EQ(Entries(), std::vector<std::string>{"project.xml"});
}

// What the file holds beside the data set (another bag of the instance, what a newer frame wrote) is
// kept by a save of the loaded project.
TEST_F(ProjectStorageTest, WhatElseTheFileHoldsIsKeptByASave)
{
    const std::string path = PathOf("project.xml");
    std::string error;
    ASSERT_TRUE(ProjectStorage::Save(Sample(), path, error)) << error;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(path.c_str()));
    pugi::xml_node root = doc.child("CorvexProject");
    root.append_child("FrameLayout").append_attribute("width") = 800;
    pugi::xml_node instance = root.child("Instance");
    instance.append_attribute("createdBy") = "another frame";
    // The copy equals the data set until it gets its name. From then on the name and the later
    // position are what tell the two bags apart.
    pugi::xml_node notes = instance.append_copy(instance.child("PropertyBag"));
    notes.prepend_attribute("name") = "FrameNotes";
    ASSERT_TRUE(doc.save_file(path.c_str()));

    ProjectInstance loaded;
    ASSERT_TRUE(ProjectStorage::Load(path, loaded, error)) << error;
    // Changes the data set alone. The copy must still say FT-101 after the save, so mixing up the
    // two bags shows either way.
    loaded.bag.WriteProperty("~/Tag", platform::Variant(std::string("FT-202")));
    ASSERT_TRUE(ProjectStorage::Save(loaded, path, error)) << error;

    ASSERT_TRUE(doc.load_file(path.c_str()));
    // Loading again discards the old tree, so root and instance have to be fetched anew; the
    // earlier handles point into nodes that are gone.
    root = doc.child("CorvexProject");
    EXPECT_EQ(root.child("FrameLayout").attribute("width").as_int(), 800);
    instance = root.child("Instance");
    EXPECT_STREQ(instance.attribute("createdBy").value(), "another frame");
    EXPECT_STREQ(instance.first_child().name(), "PropertyBag") << "the data set first, where it was";
    platform::PropertyBag kept;
    ASSERT_TRUE(kept.LoadXml(instance.find_child_by_attribute("PropertyBag", "name", "FrameNotes"), &error))
        << error;
    EXPECT_TRUE(kept == Sample().bag) << "the other bag as it was";
    ProjectInstance again;
    ASSERT_TRUE(ProjectStorage::Load(path, again, error)) << error;
    EXPECT_TRUE(again.bag == loaded.bag) << "the data set as saved";
}

}  // namespace
