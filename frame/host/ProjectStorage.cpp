#include "frame/host/ProjectStorage.h"

#include <pugixml.hpp>

#include <filesystem>
#include <iterator>
#include <memory>
#include <sstream>
#include <utility>

#include "frame/host/FileKind.h"
#include "platform/core/PropertyBag.h"
#include "platform/core/XmlHelpers.h"

namespace frame::ProjectStorage {
namespace {

namespace xml = platform::xml;

constexpr const char* kRoot = "CorvexProject";
// The deepest a project goes: the project, its instance, the data set's bag, and below it bags and a
// property's array items as deep as a bag loads. What the file keeps beside the data set goes no deeper.
constexpr int kMaxLevels = 4 + platform::PropertyBag::kMaxNesting;

// The bytes indentation would add: a line break and two spaces a level before each node but text, and
// before the end tag of an element with more than text in it.
struct Indentation : pugi::xml_tree_walker {
    size_t bytes = 0;
    bool for_each(pugi::xml_node& node) override
    {
        if (node.type() == pugi::node_pcdata) return true;
        const size_t line = 1 + 2 * static_cast<size_t>(depth());
        const pugi::xml_node first = node.first_child();
        bytes += first && (first.type() != pugi::node_pcdata || first.next_sibling()) ? 2 * line : line;
        return true;
    }
};

// Indented, unless indenting would more than double the file (a kept entry of many small elements
// deep down): then on one line, so the file stays in proportion to what it holds.
std::string Formatted(pugi::xml_document& doc)
{
    std::ostringstream raw;
    doc.save(raw, "", pugi::format_raw, pugi::encoding_utf8);
    Indentation indentation;
    doc.traverse(indentation);
    if (indentation.bytes > static_cast<size_t>(raw.tellp())) return raw.str();
    std::ostringstream indented;
    doc.save(indented, "  ", pugi::format_default, pugi::encoding_utf8);
    return indented.str();
}

}  // namespace

std::string Text(const ProjectInstance& instance)
{
    pugi::xml_document doc;
    pugi::xml_node node;
    if (instance.source) {
        doc.reset(*instance.source);
        node = doc.child(kRoot).child("Instance");
    }
    if (!node) {
        doc.reset();
        pugi::xml_node root = doc.append_child(kRoot);
        root.append_attribute("version") = 1;
        node = root.append_child("Instance");
    }
    pugi::xml_attribute tag = node.attribute("systemTag");
    if (!tag) tag = node.prepend_attribute("systemTag");
    tag.set_value(instance.systemTag.c_str());
    pugi::xml_node old = node.child("PropertyBag");
    instance.bag.SaveXml(node);
    if (old) {
        node.insert_move_before(node.last_child(), old);
        node.remove_child(old);
    }
    return Formatted(doc);
}

FileReplace::Refusal Replace(const ProjectInstance& instance, const std::string& path,
                             const FileReplace::Seen* expected, std::string& error,
                             FileReplace::Seen* written, const FileReplace::Folder* folder)
{
    const std::string text = Text(instance);
    const FileReplace::Refusal refusal =
        folder ? FileReplace::ReplaceIn(*folder, std::filesystem::path(path).filename().string(), text,
                                        expected, error)
               : FileReplace::Replace(path, text, expected, error);
    if (refusal == FileReplace::Refusal::None && written) *written = FileReplace::Seen::Of(text);
    return refusal;
}

bool Save(const ProjectInstance& instance, const std::string& path, std::string& error)
{
    return FileReplace::Write(path, Text(instance), error);
}

bool Load(const std::string& path, ProjectInstance& instance, std::string& error, size_t* instances,
          FileReplace::Seen* seen)
{
    std::string bytes, why;
    FileKind::Kind kind = FileKind::Kind::Missing;
    if (!FileKind::ReadRegular(path, bytes, kind, why)) {
        error = "XML file \"" + path + "\" " +
                (kind == FileKind::Kind::Missing   ? std::string("does not exist")
                 : kind == FileKind::Kind::Regular ? "cannot be read: " + why
                                                   : std::string("is not a regular file"));
        return false;
    }
    auto source = std::make_shared<pugi::xml_document>();
    pugi::xml_document& doc = *source;
    if (const pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size()); !parsed) {
        error = "XML file \"" + path + "\": " + platform::xml::ParseErrorText(parsed, bytes);
        return false;
    }
    if (xml::FirstNestedDeeperThan(doc, kMaxLevels)) {
        error = "XML file \"" + path + "\": elements nested deeper than " + std::to_string(kMaxLevels) +
                " levels, deeper than a project goes";
        return false;
    }
    pugi::xml_node root = doc.child(kRoot);
    if (!root || std::string_view(root.attribute("version").value()) != "1") {
        error = path + ": no project of version 1";
        return false;
    }
    pugi::xml_node node = root.child("Instance");
    if (instances)
        *instances = static_cast<size_t>(
            std::distance(root.children("Instance").begin(), root.children("Instance").end()));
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
    // The data set lives in the bag; the source keeps only its place.
    bagNode.remove_children();
    loaded.source = std::move(source);
    if (seen) *seen = FileReplace::Seen::Of(bytes);
    instance = std::move(loaded);
    return true;
}

}  // namespace frame::ProjectStorage
