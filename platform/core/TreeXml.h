#pragma once
// Tree XML routines the navigation model of the DTM and the navigation library share: loading with
// the parse-error report, the look-up of a tree node by one of its attributes, cutting out a branch
// and the treeview wrapper.
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace platform::TreeXml {

// The outcome of loading a tree document, kept beside it (pugixml keeps no error on the document).
struct XmlLoadState {
    pugi::xml_parse_result result;
    std::string source;   // the text that was loaded
    std::string url;      // the file it came from, empty for a text
    std::string refusal;  // why a document that parsed was refused (nested too deep), else empty
};

// Loads a file or a text into `doc` and remembers how it went in `state`; True when it parsed and
// nests its elements no deeper than the data files may (xml::kMaxNesting).
bool LoadXmlFile(pugi::xml_document& doc, const std::string& path, XmlLoadState& state);
bool LoadXmlText(pugi::xml_document& doc, std::string_view text, XmlLoadState& state);

// "Your XML Document failed to loaddue the following error." and the labelled lines of the error:
// code, reason, line, line position, position in the file, source text and document address.
// The empty text without a document.
std::string XmlParseErrorText(const XmlLoadState* state);

// The first element "node" at any depth below `root`, in document order, whose attribute `name`
// equals `value` exactly; a null node when there is none. The value is compared, never put into a query.
pugi::xml_node FindNodeByAttribute(const pugi::xml_node& root, std::string_view name, std::string_view value);

// "<?xml version="1.0"?><treeview>" + text + "</treeview>".
std::string WrapTreeviewXml(std::string_view text);

// The branch of the first "node" whose attribute `name` equals `value`, as tree XML: the element with
// its subtree (wholeNode) or only its children. The empty text when nothing matches, and after a
// message box with the parse-error text when `treeXml` does not load.
std::string GetBranchXml(std::string_view treeXml, std::string_view name, std::string_view value,
                         bool wholeNode);

}  // namespace platform::TreeXml
