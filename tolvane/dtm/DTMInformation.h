#pragma once
// Where the DTM's files lie and who the DTM is: the folder of the Tolvane library (Resources/DTM.ini,
// XMLData/ and the trace file lie in it), the version resource of the library, and the DTM name read
// from XMLData/DTMInformation.xml for the trace lines.
#include <filesystem>
#include <string>

#include <pugixml.hpp>

#include "platform/core/Variant.h"

namespace tolvane {

// The folder of the library file; the folder set by SetTolvaneFolder while one is set.
std::filesystem::path TolvaneFolder();
// Points the DTM at another folder (tests, a host that keeps the data files elsewhere); an empty path
// goes back to the library's own folder.
void SetTolvaneFolder(std::filesystem::path folder);
// TolvaneFolder()/Resources/DTM.ini
std::filesystem::path DtmIniPath();

// The version resource of the library.
struct TolvaneVersionInfo {
    int Major;
    int Minor;
    int Revision;
    const char* Title;  // application title
    const char* CompanyName;
    const char* FileDescription;
    const char* Comments;  // the release date, "yyyy-mm-dd"
};
const TolvaneVersionInfo& TolvaneVersion();
// Major, minor and revision in decimal joined by ".".
std::string TolvaneVersionText();

// The DTM name of every trace line; empty until ReadDTMInformation found it. One for the process.
const std::string& TraceDTMName();
void SetTraceDTMName(std::string name);

// Reads attribute "name" of FDT/DtmInfo/DtmDeviceTypes/fdt:DtmDeviceType/fdt:VersionInformation of
// XMLData/DTMInformation.xml into TraceDTMName. A file that does not load or lacks the node leaves
// the name as it was; a node without the attribute empties it.
void ReadDTMInformation();
// Why the last ReadDTMInformation found no name, naming the file; empty when it found one.
const std::string& DTMInformationProblem();

// Empty without a node; the empty text when the node has no such attribute; else its text.
platform::Variant GetXmlAttribute(const std::string& name, pugi::xml_node node);

}  // namespace tolvane
