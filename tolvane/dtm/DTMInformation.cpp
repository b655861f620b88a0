/*
 * Locates the folder that holds the DTM's resource and XML files, gives the version data, and
 * keeps the DTM name used for tracing. ReadDTMInformation fills the name and the problem text,
 * which are both empty until then unless SetTraceDTMName was called. The folder override, the name
 * and the problem are function-local statics, so each exists from its first use, whatever the
 * order of static initialisation.
 */
#include "tolvane/dtm/DTMInformation.h"

#include <utility>

#include "platform/core/LibraryFolder.h"
#include "platform/core/XmlHelpers.h"

namespace tolvane {

namespace {

std::filesystem::path& FolderOverride()
{
    static std::filesystem::path folder;
    return folder;
}

std::string& DtmName()
{
    static std::string name;
    return name;
}

std::string& InformationProblem()
{
    static std::string problem;
    return problem;
}

constexpr TolvaneVersionInfo kVersion{1,           0, 0, "Tolvane", "Veltrum", "Corvex HART DTM for FDT 1.2",
                                      "2026-12-12"};

}  // namespace

std::filesystem::path TolvaneFolder()
{
    // Tested on each call, ahead of the cached folder, so an override works even after the first
    // lookup, and setting an empty path ends it.
    if (!FolderOverride().empty()) return FolderOverride();
    // The library does not move while it is loaded; finding it asks the loader and the file system.
    static const std::filesystem::path folder =
        platform::LibraryFolder(reinterpret_cast<const void*>(&TolvaneFolder));
    return folder;
}

void SetTolvaneFolder(std::filesystem::path folder)
{
    FolderOverride() = std::move(folder);
}

std::filesystem::path DtmIniPath()
{
    return TolvaneFolder() / "Resources" / "DTM.ini";
}

const TolvaneVersionInfo& TolvaneVersion()
{
    return kVersion;
}

std::string TolvaneVersionText()
{
    return std::to_string(kVersion.Major) + "." + std::to_string(kVersion.Minor) + "." +
           std::to_string(kVersion.Revision);
}

const std::string& TraceDTMName()
{
    return DtmName();
}

void SetTraceDTMName(std::string name)
{
    DtmName() = std::move(name);
}

void ReadDTMInformation()
{
    pugi::xml_document doc;
    const std::filesystem::path file = TolvaneFolder() / "XMLData" / "DTMInformation.xml";
    const platform::xml::LoadResult loaded = platform::xml::LoadDataFile(doc, file);
    // Replaced on each read, so an earlier problem does not linger. Both early returns below leave
    // the former DTM name in place.
    InformationProblem() = loaded.error;
    if (!loaded) return;
    // A constant path: the prefixed steps are matched literally, as the file writes them.
    const pugi::xml_node node =
        doc.select_node("FDT/DtmInfo/DtmDeviceTypes/fdt:DtmDeviceType/fdt:VersionInformation").node();
    if (!node) {
        InformationProblem() = "XML file \"" + file.string() + "\" holds no FDT/DtmInfo/DtmDeviceTypes/" +
                               "fdt:DtmDeviceType/fdt:VersionInformation";
        return;
    }
    const platform::Variant name = GetXmlAttribute("name", node);
    // A node without the attribute gives an empty string, which clears the name without recording
    // a problem.
    SetTraceDTMName(name.IsString() ? *name.Get<std::string>() : std::string());
}

const std::string& DTMInformationProblem()
{
    return InformationProblem();
}

platform::Variant GetXmlAttribute(const std::string& name, pugi::xml_node node)
{
    // Empty stands for a missing node, an empty string for a missing or blank attribute.
    if (!node) return {};
    const pugi::xml_attribute attribute = node.attribute(name.c_str());
    if (!attribute) return std::string();
    return std::string(attribute.value());
}

}  // namespace tolvane
