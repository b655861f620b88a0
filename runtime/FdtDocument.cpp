/*
 * Creates and serializes the FDT frame and searches element trees by name. A caller starts with
 * NewRoot, fills the returned root and ends with Text, while Elements and FirstElement work on any
 * pugixml tree.
 */
#include "runtime/FdtDocument.h"

#include <cstring>
#include <sstream>

namespace runtime::FdtDocument {

pugi::xml_node NewRoot(pugi::xml_document& doc, const std::string& schema)
{
    // The reset destroys the former tree, so node handles taken from this document earlier are no
    // longer valid.
    doc.reset();
    pugi::xml_node root = doc.append_child("FDT");
    root.append_attribute("xmlns") = ("x-schema:" + schema).c_str();
    root.append_attribute("xmlns:fdt") = "x-schema:FDTDataTypesSchema.xml";
    return root;
}

std::string Text(const pugi::xml_document& doc)
{
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

std::vector<pugi::xml_node> Elements(const pugi::xml_node& root, const char* name)
{
    std::vector<pugi::xml_node> found;
    // Walks in document order without recursion: down to the first child, else to the next
    // sibling, else up until a parent has one. For a root holding a(b) and c it visits a, b, c.
    for (pugi::xml_node n = root.first_child(); n;) {
        // The type is tested too, because a processing instruction also has a name and could
        // otherwise match.
        if (n.type() == pugi::node_element && std::strcmp(n.name(), name) == 0) found.push_back(n);
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && n != root && !n.next_sibling()) n = n.parent();
        // Climbing back to the root ends the walk; going on to its sibling would leave the
        // subtree.
        if (!n || n == root) break;
        n = n.next_sibling();
    }
    return found;
}

pugi::xml_node FirstElement(const pugi::xml_node& root, const char* name)
{
    std::vector<pugi::xml_node> all = Elements(root, name);
    return all.empty() ? pugi::xml_node() : all.front();
}

}  // namespace runtime::FdtDocument
