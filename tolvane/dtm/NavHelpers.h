#pragma once
// XML routines the navigation model and the navigation library share: the text of a tree document's
// parse error and the look-up of a tree node by one of its attributes.
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace tolvane::NavHelpers {

// The outcome of loading a tree document, kept beside it (pugixml keeps no error on the document).
struct XmlLoadState {
    pugi::xml_parse_result result;
    std::string source;  // the text that was loaded
    std::string url;     // the file it came from, empty for a text
};

// Loads a file or a text into `doc` and remembers how it went in `state`; True when it parsed.
bool LoadXmlFile(pugi::xml_document& doc, const std::string& path, XmlLoadState& state);
bool LoadXmlText(pugi::xml_document& doc, std::string_view text, XmlLoadState& state);

// "Your XML Document failed to loaddue the following error." and the labelled lines of the error:
// code, reason, line, line position, position in the file, source text and document address.
// The empty text without a document.
std::string XmlParseErrorText(const XmlLoadState* state);

// The first element "node" at any depth below `root`, in document order, whose attribute `name`
// equals `value` exactly; a null node when there is none.
pugi::xml_node FindNodeByAttribute(const pugi::xml_node& root, std::string_view name, std::string_view value);

}  // namespace tolvane::NavHelpers
