/*
 * Loads XML into pugixml documents and looks nodes up in the trees. Parse failures come back as a
 * LoadResult whose text ParseErrorText builds from the parsed source. LoadFile reads the disk
 * itself, while LoadDataFile takes the text from FileCache and passes it to LoadDataText, which
 * adds the nesting check; both routes parse in ParseFileText. The attribute look-ups share Matches
 * and compare values directly, and the descendant searches run it inside one non-recursive walk,
 * so a deep tree costs no call stack. SelectNodes alone compiles XPath.
 */
#include "platform/core/XmlHelpers.h"

#include <array>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/core/FileCache.h"

namespace platform::xml {

namespace {

// Folds only A to Z, whatever the locale. Other bytes must be equal, so in UTF-8 "Ä" and "ä"
// differ.
bool EqualsAsciiNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

bool Matches(const pugi::xml_node& node, const AttributeMatch& m)
{
    if (node.type() != pugi::node_element) return false;
    if (!m.element.empty() && m.element != node.name()) return false;
    // The first attribute with the name decides, and a later one of the same name is not tried. A
    // node without the attribute fails even when the wanted value is empty. ignoreCase loosens the
    // value only, not the names.
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
        if (m.attribute != a.name()) continue;
        return m.ignoreCase ? EqualsAsciiNoCase(a.value(), m.value) : m.value == a.value();
    }
    return false;
}

// Walks the subtree below `root` in document order; stops when `visit` returns false.
template <typename Visit>
void WalkDescendants(const pugi::xml_node& root, Visit visit)
{
    pugi::xml_node cur = root.first_child();
    while (cur) {
        if (!visit(cur)) return;
        if (cur.first_child()) {
            cur = cur.first_child();
            continue;
        }
        while (cur && cur != root && !cur.next_sibling()) cur = cur.parent();
        // The climb above stops at the nearest ancestor with a next sibling. Reaching `root` means
        // the subtree is done; taking a sibling there would leave it.
        if (!cur || cur == root) return;
        cur = cur.next_sibling();
    }
}

}  // namespace

std::string ParseErrorText(const pugi::xml_parse_result& result, std::string_view source)
{
    if (result) return {};
    std::ostringstream out;
    out << result.description();
    const auto offset = static_cast<size_t>(result.offset < 0 ? 0 : result.offset);
    if (!source.empty()) {
        size_t line = 1, column = 1;
        for (size_t i = 0; i < offset && i < source.size(); ++i) {
            if (source[i] == '\n') {
                ++line;
                column = 1;
            } else if ((static_cast<unsigned char>(source[i]) & 0xC0) != 0x80) {
                ++column;
            }
        }
        out << " at line " << line << ", column " << column;
    }
    out << " (offset " << offset << ")";
    return out.str();
}

LoadResult LoadString(pugi::xml_document& doc, std::string_view text, unsigned options)
{
    const pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (r) return LoadResult{true, {}};
    return LoadResult{false, "XML error: " + ParseErrorText(r, text)};
}

namespace {

// The rest of the stream, read in blocks rather than one character at a time.
std::string ReadToEnd(std::ifstream& in, std::uintmax_t sizeHint)
{
    std::string text;
    text.reserve(static_cast<size_t>(sizeHint));
    std::array<char, 65536> block{};
    // The last short block sets the stream's fail state but still has a count, so the second test
    // keeps it. 70000 bytes arrive as 65536, then 4464, then 0, which ends the loop.
    while (in.read(block.data(), block.size()) || in.gcount() > 0)
        text.append(block.data(), static_cast<size_t>(in.gcount()));
    return text;
}

LoadResult ParseFileText(pugi::xml_document& doc, const std::filesystem::path& path, std::string_view text,
                         unsigned options)
{
    // Encoding detection (BOM, declaration) is left to pugixml, as for any file.
    const pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size(), options);
    if (r) return LoadResult{true, {}};
    return LoadResult{false, "XML file \"" + path.string() + "\": " + ParseErrorText(r, text)};
}

}  // namespace

LoadResult LoadFile(pugi::xml_document& doc, const std::filesystem::path& path, unsigned options)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        // Emptied so that a reused document does not keep its earlier tree after a failed load.
        doc.reset();
        return LoadResult{false, "XML file \"" + path.string() + "\" does not exist"};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        doc.reset();
        return LoadResult{false, "XML file \"" + path.string() + "\" cannot be read"};
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // On failure file_size returns the largest value of its type, which reserve could not take, so
    // the hint becomes 0.
    const std::string text = ReadToEnd(in, ec ? 0 : size);
    return ParseFileText(doc, path, text, options);
}

LoadResult LoadDataFile(pugi::xml_document& doc, const std::filesystem::path& path, unsigned options)
{
    // Holding the pointer keeps the text alive during the parse; load_buffer copies it, so the
    // document does not need it afterwards.
    const std::shared_ptr<const std::string> text = FileCache::Text(path);
    if (!text) {
        doc.reset();
        return LoadResult{false, "XML file \"" + path.string() + "\" does not exist or cannot be read"};
    }
    return LoadDataText(doc, path, *text, options);
}

LoadResult LoadDataText(pugi::xml_document& doc, const std::filesystem::path& path, std::string_view text,
                        unsigned options)
{
    LoadResult loaded = ParseFileText(doc, path, text, options);
    if (loaded && FirstNestedDeeperThan(doc, kMaxNesting)) {
        doc.reset();
        return LoadResult{false, "XML file \"" + path.string() + "\": elements nested deeper than " +
                                     std::to_string(kMaxNesting) + " levels"};
    }
    return loaded;
}

pugi::xml_node FirstNestedDeeperThan(const pugi::xml_node& root, int levels)
{
    int depth = 1;
    pugi::xml_node cur = root.first_child();
    while (cur) {
        // `depth` is the level of `cur`. Only elements count: with 64 levels, text inside a
        // level-64 element sits at depth 65 and passes.
        if (cur.type() == pugi::node_element && depth > levels) return cur;
        if (cur.first_child()) {
            cur = cur.first_child();
            ++depth;
            continue;
        }
        while (cur && cur != root && !cur.next_sibling()) {
            cur = cur.parent();
            --depth;
        }
        if (!cur || cur == root) break;
        cur = cur.next_sibling();
    }
    return {};
}

pugi::xml_node FindChild(const pugi::xml_node& parent, const AttributeMatch& match)
{
    for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling()) {
        if (Matches(n, match)) return n;
    }
    return {};
}

pugi::xml_node FindDescendant(const pugi::xml_node& root, const AttributeMatch& match)
{
    pugi::xml_node found;
    WalkDescendants(root, [&](const pugi::xml_node& n) {
        if (!Matches(n, match)) return true;
        found = n;
        return false;
    });
    return found;
}

std::vector<pugi::xml_node> FindAllDescendants(const pugi::xml_node& root, const AttributeMatch& match)
{
    std::vector<pugi::xml_node> found;
    WalkDescendants(root, [&](const pugi::xml_node& n) {
        if (Matches(n, match)) found.push_back(n);
        return true;
    });
    return found;
}

pugi::xpath_node_set SelectNodes(const pugi::xml_node& node, const char* query,
                                 std::initializer_list<XPathVariable> variables)
{
    pugi::xpath_variable_set set;
    for (const XPathVariable& v : variables) set.set(v.name, v.value.c_str());
    // The variables must be set before this line, since pugixml resolves their names while
    // compiling, and the set must outlive the query that refers to it.
    const pugi::xpath_query compiled(query, &set);
    return compiled.evaluate_node_set(node);
}

std::string ToString(const pugi::xml_node& node, const char* indent, unsigned flags)
{
    std::ostringstream out;
    node.print(out, indent, flags);
    return out.str();
}

}  // namespace platform::xml
