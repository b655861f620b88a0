// Every dictionary shipped in data/ offers a language only whole: each language it has holds every key
// of every section that any of its languages holds, so no box mixes two languages.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include <pugixml.hpp>

namespace {

TEST(ShippedDictionaries, EveryLanguageADictionaryOffersHasEveryKeyOfIt)
{
    size_t dictionaries = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(CORVEX_SOURCE_DIR) / "data")) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || entry.path().extension() != ".xml" ||
            name.find("Dictionary") == std::string::npos)
            continue;
        SCOPED_TRACE(entry.path().string());
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(entry.path().c_str()));
        ++dictionaries;
        std::map<std::string, std::set<std::string>> keysOf;  // language -> "section/key"
        std::set<std::string> all;
        for (const pugi::xml_node language : doc.child("dictionary").children("language"))
            for (const pugi::xml_node section : language.children("section"))
                for (const pugi::xml_node e : section.children("entry")) {
                    const std::string key = std::string(section.attribute("name").value()) + "/" +
                                            e.attribute("key").value();
                    keysOf[language.attribute("name").value()].insert(key);
                    all.insert(key);
                }
        for (const auto& [language, keys] : keysOf)
            for (const std::string& key : all) EXPECT_TRUE(keys.count(key)) << language << " lacks " << key;
    }
    EXPECT_GE(dictionaries, 3u);
}

}  // namespace
