#pragma once
// The frame of the FDT XML texts the runtime builds: an FDT root with the schema and data-type
// namespaces, and the text form of a finished document.
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace runtime::FdtDocument {

// Empties `doc` and gives it an FDT root declaring the given schema; returns the root.
pugi::xml_node NewRoot(pugi::xml_document& doc, const std::string& schema);
// The document as text, with the XML declaration.
std::string Text(const pugi::xml_document& doc);
// Every element of that exact name below `root` (root excluded), in document order.
std::vector<pugi::xml_node> Elements(const pugi::xml_node& root, const char* name);
// The first of them, or a null node.
pugi::xml_node FirstElement(const pugi::xml_node& root, const char* name);

}  // namespace runtime::FdtDocument
