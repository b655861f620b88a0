#pragma once
// A copy of a project whose String values are made long: each keeps its own text and is filled up to
// the length asked.
#include <filesystem>
#include <string>

#include <pugixml.hpp>

namespace frametest {

// With `headers` false the coding headers ("…/header") stay as they are: the DTM builds them again on
// load. False when a file cannot be read or written.
inline bool LengthenStrings(const std::filesystem::path& from, const std::filesystem::path& to, size_t length,
                            bool headers = true)
{
    pugi::xml_document project;
    if (!project.load_file(from.c_str())) return false;
    std::string filler;
    while (filler.size() < length) filler += "abcdefghij";
    for (const pugi::xpath_node& found : project.select_nodes("//Property[@type='String']")) {
        const std::string name = found.node().attribute("name").value();
        if (!headers && name.ends_with("/header")) continue;
        pugi::xml_attribute value = found.node().attribute("value");
        value.set_value((value.value() + filler).substr(0, length).c_str());
    }
    return project.save_file(to.c_str());
}

}  // namespace frametest
