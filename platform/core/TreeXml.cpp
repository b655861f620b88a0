/*
 * Loads tree XML with pugixml and reports failures as a labelled text, and cuts a branch out of a
 * tree as a new treeview document. Both loaders keep the source text in the caller's XmlLoadState,
 * parse it, then pass through Accept, which also refuses excessive nesting. XmlParseErrorText
 * later turns the kept source and byte offset into a line and column, so it needs the state of the
 * load it reports. GetBranchXml runs the whole chain on a document of its own.
 */
#include "platform/core/TreeXml.h"

#include <algorithm>

#include "platform/core/FileCache.h"
#include "platform/core/IMessageBox.h"
#include "platform/core/Services.h"
#include "platform/core/XmlHelpers.h"

namespace platform::TreeXml {
namespace {

// Line and column stay 0, and the text empty, when the offset is negative.
struct ErrorPosition {
    long line = 0;
    long column = 0;
    std::string lineText;
};

// Line and column (both from 1) of a byte offset, and the text of that line.
ErrorPosition PositionOf(const std::string& source, std::ptrdiff_t offset)
{
    ErrorPosition p;
    if (offset < 0) return p;
    const size_t at = std::min(static_cast<size_t>(offset), source.size());
    const size_t lineStart = source.rfind('\n', at == 0 ? 0 : at - 1);
    const size_t begin = (lineStart == std::string::npos || at == 0) ? 0 : lineStart + 1;
    p.line =
        1 + static_cast<long>(std::count(source.begin(), source.begin() + static_cast<long>(begin), '\n'));
    p.column = static_cast<long>(at - begin) + 1;
    size_t end = source.find('\n', begin);
    if (end == std::string::npos) end = source.size();
    p.lineText = source.substr(begin, end - begin);
    if (!p.lineText.empty() && p.lineText.back() == '\r') p.lineText.pop_back();
    return p;
}

// A document nested deeper than a data file may be is refused like one that does not parse, with
// the position of its first element too deep.
bool Accept(pugi::xml_document& doc, XmlLoadState& state)
{
    // A state may be reused, so the refusal of an earlier load must not survive into this one.
    state.refusal.clear();
    if (!state.result) return false;
    const pugi::xml_node deep = xml::FirstNestedDeeperThan(doc, xml::kMaxNesting);
    if (!deep) return true;
    state.refusal = "Elements nested deeper than " + std::to_string(xml::kMaxNesting) + " levels";
    // The parse succeeded, so the status is overwritten to make the result test as failed.
    state.result.status = pugi::status_internal_error;
    // The offset is read before the reset below, which destroys the node.
    state.result.offset = deep.offset_debug();
    doc.reset();
    return false;
}

}  // namespace

bool LoadXmlText(pugi::xml_document& doc, std::string_view text, XmlLoadState& state)
{
    state.source.assign(text);
    state.url.clear();
    state.result = doc.load_buffer(state.source.data(), state.source.size());
    return Accept(doc, state);
}

bool LoadXmlFile(pugi::xml_document& doc, const std::string& path, XmlLoadState& state)
{
    state.url = path;
    const std::shared_ptr<const std::string> text = platform::FileCache::Text(path);
    if (!text) {
        doc.reset();
        state.source.clear();
        state.result = pugi::xml_parse_result();
        state.result.status = pugi::status_file_not_found;
        state.result.offset = 0;
        state.refusal.clear();
        return false;
    }
    state.source = *text;
    state.result = doc.load_buffer(state.source.data(), state.source.size());
    return Accept(doc, state);
}

std::string XmlParseErrorText(const XmlLoadState* state)
{
    if (!state) return {};
    const ErrorPosition p = PositionOf(state->source, state->result.offset);
    // A refusal goes first because the status set with it would describe itself only as an
    // internal error.
    const std::string reason = state->refusal.empty() ? state->result.description() : state->refusal;
    std::string text = "Your XML Document failed to load";
    text += "due the following error.";
    text += "\r\n";
    text += "Error #: " + std::to_string(static_cast<int>(state->result.status)) + ": " + reason + "\r\n";
    text += "Line #: " + std::to_string(p.line) + "\r\n";
    text += "Line Position: " + std::to_string(p.column) + "\r\n";
    text += "Position In File: " + std::to_string(state->result.offset) + "\r\n";
    text += "Source Text: " + p.lineText + "\r\n";
    text += "Document URL: " + state->url;
    return text;
}

pugi::xml_node FindNodeByAttribute(const pugi::xml_node& root, std::string_view name, std::string_view value)
{
    return xml::FindDescendant(root, {"node", name, value});
}

// The text goes in unescaped, so it must already be well-formed XML content.
std::string WrapTreeviewXml(std::string_view text)
{
    std::string xml = "<?xml version=\"1.0\"?><treeview>";
    xml += text;
    xml += "</treeview>";
    return xml;
}

std::string GetBranchXml(std::string_view treeXml, std::string_view name, std::string_view value,
                         bool wholeNode)
{
    // Nodes are handles into this local document, so the branch is turned into text before
    // returning.
    pugi::xml_document doc;
    XmlLoadState state;
    if (!LoadXmlText(doc, treeXml, state)) {
        Services::Current().MessageBox().Show(XmlParseErrorText(&state), vbOKOnly);
        return {};
    }
    const pugi::xml_node node = FindNodeByAttribute(doc, name, value);
    if (!node) return {};
    std::string branch;
    if (wholeNode) {
        branch = xml::ToString(node);
    } else {
        // A matching node without children still yields an empty treeview element, which tells it
        // apart from the empty text of no match.
        for (const pugi::xml_node child : node.children()) branch += xml::ToString(child);
    }
    return WrapTreeviewXml(branch);
}

}  // namespace platform::TreeXml
