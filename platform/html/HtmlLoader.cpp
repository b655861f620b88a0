/*
 * Turns a local XHTML file into a tree of windows, documents and elements. Resolve maps a URL to a
 * file in the data folder, Load parses and checks it, Convert builds its elements, and LoadFrames
 * gives each FRAME a window and calls Load again for its page, so nested framesets load depth
 * first. A failure is reported and ends only the page or frame concerned. The frame count runs on
 * over the pages one loader reads, so the limit covers them together.
 */
#include "platform/html/HtmlLoader.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "platform/core/VbString.h"
#include "platform/core/XmlHelpers.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// "scheme:" of a URL; empty when the text has none.
std::string SchemeOf(const std::string& url)
{
    size_t i = 0;
    while (i < url.size() && (std::isalnum(static_cast<unsigned char>(url[i])) || url[i] == '+' ||
                              url[i] == '-' || url[i] == '.'))
        ++i;
    // The scheme must start with a letter and be followed directly by the colon; "page.htm" has no
    // colon and counts as a relative path.
    if (i == 0 || i >= url.size() || url[i] != ':' || !std::isalpha(static_cast<unsigned char>(url[0])))
        return {};
    return LCase(url.substr(0, i));
}

std::string PercentDecoded(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only a "%" with two hex digits after it is decoded, so "a%20b" becomes "a b" and a stray
        // "%" stays as it is.
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Compares the path text only, so both paths must have gone through Canonical. A file elsewhere
// gives a relative path that starts with "..", and one with no common root gives an empty path.
bool Inside(const fs::path& file, const fs::path& folder)
{
    const auto rel = file.lexically_relative(folder);
    return !rel.empty() && *rel.begin() != ".." && rel.is_relative();
}

// The weak form also accepts a path whose last parts don't exist, so a missing page gets as far as
// its own report in Resolve.
fs::path Canonical(const fs::path& p)
{
    std::error_code ec;
    auto c = fs::weakly_canonical(p, ec);
    return ec ? p.lexically_normal() : c;
}

size_t CountFrames(pugi::xml_node root)
{
    struct Counter : pugi::xml_tree_walker {
        size_t frames = 0;
        bool for_each(pugi::xml_node& node) override
        {
            // Ignores case because Convert puts tag names in capitals, so "frame" and "FRAME" both
            // become frames.
            if (node.type() == pugi::node_element && LCase(node.name()) == "frame") ++frames;
            return true;
        }
    } counter;
    root.traverse(counter);
    return counter.frames;
}

}  // namespace

HtmlLoader::HtmlLoader(fs::path dataFolder, Reporter reporter)
    : dataFolder_(Canonical(dataFolder)), report_(std::move(reporter))
{
}

std::optional<fs::path> HtmlLoader::Resolve(const std::string& url, const fs::path& baseFolder) const
{
    std::string path = Trim(url);
    if (path.empty()) {
        report_("A frame names no page.");
        return std::nullopt;
    }
    const std::string scheme = SchemeOf(path);
    if (scheme == "file") {
        path = PercentDecoded(path.substr(5));
        while (path.starts_with("//")) path.erase(0, 1);
    } else if (!scheme.empty()) {
        report_("\"" + url + "\" is not a local file; it was not loaded.");
        return std::nullopt;
    }
    std::replace(path.begin(), path.end(), '\\', '/');
    fs::path file = fs::path(path).is_absolute() ? fs::path(path) : baseFolder / path;
    file = Canonical(file);
    // Must follow decoding, the slash replacement and Canonical, since each of them can change
    // which folder the path leads to.
    if (!Inside(file, dataFolder_)) {
        report_("\"" + url + "\" lies outside the data folder; it was not loaded.");
        return std::nullopt;
    }
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        report_("The page \"" + url + "\" (" + file.string() + ") does not exist.");
        return std::nullopt;
    }
    return file;
}

void HtmlLoader::Load(const std::shared_ptr<HtmlWindow>& window, const fs::path& file)
{
    auto document = std::make_shared<HtmlDocument>(file.string());
    // Set before any check, so a refused page still leaves a document with its URL but no root.
    // LoadFrames and LoadsAncestor also read the document from the window.
    window->SetDocument(document);
    pugi::xml_document xml;
    if (auto result = xml::LoadFile(xml, file); !result) {
        report_("The page \"" + file.string() + "\" is not well-formed: " + result.error);
        return;
    }
    // Convert and the walk behind All recurse once per level, so the depth is limited before
    // either runs.
    if (xml::FirstNestedDeeperThan(xml, xml::kMaxNesting)) {
        report_("The page \"" + file.string() + "\" nests its elements deeper than " +
                std::to_string(xml::kMaxNesting) + " levels; it was not loaded.");
        return;
    }
    const size_t frames = CountFrames(xml);
    // With 250 frames loaded, a page with 10 more would make 260 and is refused; its frames are
    // then not added to the count.
    if (frames_ + frames > kMaxFrames) {
        report_("The page \"" + file.string() + "\" would bring the navigation to " +
                std::to_string(frames_ + frames) + " frames, more than it can show (at most " +
                std::to_string(kMaxFrames) + "); it was not loaded.");
        return;
    }
    // Counted before LoadFrames, so the pages loaded below see this page's frames in the total.
    frames_ += frames;
    document->SetDocumentElement(Convert(xml.document_element(), document));
    LoadFrames(window, file.parent_path());
}

std::shared_ptr<HtmlElement> HtmlLoader::Convert(const pugi::xml_node& node,
                                                 const std::shared_ptr<HtmlDocument>& document)
{
    auto element = std::make_shared<HtmlElement>(UCase(node.name()), document);
    for (const auto& a : node.attributes()) element->SetAttribute(a.name(), a.value());
    for (const auto& child : node.children()) {
        // Only elements are kept; text and comments are dropped.
        if (child.type() == pugi::node_element) element->AppendChild(Convert(child, document));
    }
    return element;
}

void HtmlLoader::LoadFrames(const std::shared_ptr<HtmlWindow>& window, const fs::path& folder)
{
    for (const auto& e : window->Document()->All()) {
        if (e->TagName() != "FRAME") continue;
        auto frameWindow = std::make_shared<HtmlWindow>(window, e);
        e->SetContentWindow(frameWindow);
        const auto file = Resolve(e->GetAttribute("src"), folder);
        if (!file) {
            // The frame keeps its window even when refused, with an empty document whose URL is
            // the src as written.
            frameWindow->SetDocument(std::make_shared<HtmlDocument>(e->GetAttribute("src")));
        } else if (LoadsAncestor(window, *file)) {
            report_("The frame \"" + e->Id() + "\" would load its own frameset \"" + file->string() +
                    "\"; it was not loaded.");
            frameWindow->SetDocument(std::make_shared<HtmlDocument>(file->string()));
        } else {
            Load(frameWindow, *file);
        }
    }
}

// Checks the window itself and then each parent, comparing path strings with the document URLs. A
// page may therefore appear in two sibling frames, but not inside itself.
bool HtmlLoader::LoadsAncestor(const std::shared_ptr<HtmlWindow>& window, const fs::path& file) const
{
    for (auto w = window;; w = w->Parent()) {
        if (w->Document() && w->Document()->URL() == file.string()) return true;
        if (w->Parent() == w) return false;
    }
}

}  // namespace platform
