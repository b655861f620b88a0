#include "frame/host/ProjectStorage.h"

#include <pugixml.hpp>

#include <filesystem>
#include <system_error>
#include "platform/core/XmlHelpers.h"

namespace frame::ProjectStorage {
namespace {

constexpr const char* kRoot = "CorvexProject";

}  // namespace

bool Save(const ProjectInstance& instance, const std::string& path, std::string& error)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(kRoot);
    root.append_attribute("version") = 1;
    pugi::xml_node node = root.append_child("Instance");
    node.append_attribute("systemTag") = instance.systemTag.c_str();
    instance.bag.SaveXml(node);

    const std::string temporary = path + ".saving";
    if (!doc.save_file(temporary.c_str(), "  ", pugi::format_default, pugi::encoding_utf8)) {
        error = "cannot write " + temporary;
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        error = "cannot replace " + path + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

bool Load(const std::string& path, ProjectInstance& instance, std::string& error)
{
    pugi::xml_document doc;
    if (const auto loaded = platform::xml::LoadFile(doc, path); !loaded) {
        error = loaded.error;
        return false;
    }
    pugi::xml_node root = doc.child(kRoot);
    if (!root || std::string_view(root.attribute("version").value()) != "1") {
        error = path + ": no project of version 1";
        return false;
    }
    pugi::xml_node node = root.child("Instance");
    pugi::xml_node bagNode = node.child("PropertyBag");
    if (!node || !bagNode) {
        error = path + ": the project holds no instance with a property bag";
        return false;
    }
    ProjectInstance loaded;
    loaded.systemTag = node.attribute("systemTag").value();
    std::string bagError;
    if (!loaded.bag.LoadXml(bagNode, &bagError)) {
        error = path + ": " + bagError;
        return false;
    }
    instance = std::move(loaded);
    return true;
}

}  // namespace frame::ProjectStorage
