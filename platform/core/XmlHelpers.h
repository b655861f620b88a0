#pragma once
// pugixml helpers: loading with readable errors and look-ups that never build XPath from values.
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace platform::xml {

struct LoadResult {
    bool ok = false;
    std::string error;  // empty when ok
    explicit operator bool() const { return ok; }
};

// "<description> at line L, column C (offset O)"; line and column only when `source` is given.
std::string ParseErrorText(const pugi::xml_parse_result& result, std::string_view source = {});

// Data files nest their elements at most this deep (the document element is level 1); a deeper file
// is refused, as a project file with deeper property bags is.
inline constexpr int kMaxNesting = 64;
// The first element more than `levels` levels below `root` (its children are level 1), in document
// order; a null node when there is none. Walks without recursion.
pugi::xml_node FirstNestedDeeperThan(const pugi::xml_node& root, int levels);

// Loads a file or a text into `doc`. Errors name the file (when any), the position and pugixml's
// description; a missing or unreadable file says so.
LoadResult LoadFile(pugi::xml_document& doc, const std::filesystem::path& path,
                    unsigned options = pugi::parse_default);
// A data file of the libraries (NavTree.xml, ...): its text comes from the FileCache, so the file is
// read again only when it changed. A file nested deeper than kMaxNesting is refused.
LoadResult LoadDataFile(pugi::xml_document& doc, const std::filesystem::path& path,
                        unsigned options = pugi::parse_default);
// The text of such a file, as the FileCache gave it, parsed and checked as LoadDataFile does.
LoadResult LoadDataText(pugi::xml_document& doc, const std::filesystem::path& path, std::string_view text,
                        unsigned options = pugi::parse_default);
LoadResult LoadString(pugi::xml_document& doc, std::string_view text, unsigned options = pugi::parse_default);

// Element names and attribute names are matched literally, prefixes included ("fdt:Value").
// An empty `element` matches any element. Values compare exactly, or ASCII case-insensitively with
// `ignoreCase`.
struct AttributeMatch {
    std::string_view element;
    std::string_view attribute;
    std::string_view value;
    bool ignoreCase = false;
};

// The first direct child that matches, or a null node.
pugi::xml_node FindChild(const pugi::xml_node& parent, const AttributeMatch& match);
// The first descendant (document order, `root` itself excluded) that matches, or a null node.
pugi::xml_node FindDescendant(const pugi::xml_node& root, const AttributeMatch& match);
// All descendants that match, in document order.
std::vector<pugi::xml_node> FindAllDescendants(const pugi::xml_node& root, const AttributeMatch& match);

// Runs an XPath query whose outside values are bound as string variables ("$name" in the query),
// never pasted into its text. A malformed query throws pugi::xpath_exception.
struct XPathVariable {
    const char* name;
    std::string value;
};
pugi::xpath_node_set SelectNodes(const pugi::xml_node& node, const char* query,
                                 std::initializer_list<XPathVariable> variables = {});

// The node's XML text (for property bags, documentation).
std::string ToString(const pugi::xml_node& node, const char* indent = "", unsigned flags = pugi::format_raw);

}  // namespace platform::xml
