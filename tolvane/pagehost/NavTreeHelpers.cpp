// The tree steps of the page host's pane procedures.
#include <exception>
#include <sstream>

#include <pugixml.hpp>

#include "platform/core/ComObject.h"
#include "runtime/DTMContext.h"
#include "runtime/Dictionary.h"
#include "tolvane/datamodel/LanguageHelpers.h"
#include "tolvane/dtm/DTMState.h"
#include "tolvane/dtm/NavHelpers.h"
#include "tolvane/dtm/clsNavigation.h"
#include "tolvane/pagehost/NavCtrlHelpers.h"
#include "tolvane/pagehost/NavStyleGuideHelpers.h"
#include "tolvane/pagehost/PageHelpers.h"
#include "wayfell/frame/IPrivateTreeView.h"

namespace tolvane::NavCtrlHelpers {

namespace {

// This id is not searched for as a node: it stands for the undivided structure, with "Node0" as
// the start node.
constexpr int32_t kWholeNavigation = 10;
constexpr int32_t kTreeStyleLinesPicturesText = 5;

// Tests the context as well, so callers that got a tree may dereference it.
std::shared_ptr<wayfell::IPrivateTreeView> TreeOf(const PanePtr& pane, runtime::DTMContext* context)
{
    if (!context) return nullptr;
    return platform::QueryInterface<wayfell::IPrivateTreeView>(pane);
}

std::string CurrentTreeStructure(runtime::DTMContext& context)
{
    DTMState* state = DTMStateOf(context);
    if (!state || !state->Navigation) return {};
    // A failure gives the same empty text as a missing navigation.
    try {
        return state->Navigation->CurTreeStructure();
    } catch (const std::exception&) {
        return {};
    }
}

std::string TranslatedText(const std::string& text, runtime::DTMContext& context)
{
    auto& dictionary = context.Dictionary();
    // The second expansion works on the result of the first, so it also sees references which the
    // "keys" texts brought in or left standing.
    const std::string keys = LanguageHelpers::ExpandTextReferences(text, context, dictionary.Section("keys"));
    return LanguageHelpers::ExpandTextReferencesIn(keys, context, dictionary.Section("DTMFunctions"),
                                                   "label");
}

// The references are expanded in each attribute value, so that a text holding a quote, "&" or "<"
// stays a value of the tree instead of breaking its XML. A text that is no XML is expanded as it is.
std::string TranslatedTreeXml(const std::string& treeXml, runtime::DTMContext& context)
{
    // Without a reference the text goes back untouched, not even reformatted by a parse and save.
    if (treeXml.find("$(") == std::string::npos) return treeXml;
    pugi::xml_document document;
    // pugixml drops the XML declaration by default; parse_declaration keeps it as a node, so that
    // it is written out again.
    if (!document.load_string(treeXml.c_str(), pugi::parse_default | pugi::parse_declaration))
        return TranslatedText(treeXml, context);
    for (const pugi::xpath_node& found : document.select_nodes("//*")) {
        for (pugi::xml_attribute attribute : found.node().attributes()) {
            const std::string value = attribute.value();
            // A reference whose text is "A & B" is set as that plain value, and saving writes it
            // as "A &amp; B".
            if (value.find("$(") != std::string::npos)
                attribute.set_value(TranslatedText(value, context).c_str());
        }
    }
    std::ostringstream out;
    // The tree keeps its own declaration, if any; the translation adds none.
    document.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

}  // namespace

void ConfigureTreeView(const PanePtr& pane, runtime::DTMContext* context,
                       const platform::ComObjectPtr& imageList)
{
    const auto tree = TreeOf(pane, context);
    if (!tree || NavStyleGuideHelpers::GetUsedStyleGuide(context) != 1) return;
    tree->SetBackColor(StyleGuideLightColor());
    // Starts from the tree's present font, so what is not set here, such as its weight, is kept.
    platform::FontSpec font = tree->Font();
    font.name = "Arial";
    font.size = 9;
    tree->SetFont(font);
    // The icon keys below name pictures of this list, so the list is set first.
    tree->SetImageList2(imageList);
    tree->SetIcon(wayfell::tviOpen, "tviOpen");
    tree->SetIcon(wayfell::tviClosed, "tviClosed");
    tree->SetIcon(wayfell::tviItem, "tviItem");
    tree->SetStyle(kTreeStyleLinesPicturesText);
    tree->SetLineStyle(0);
}

std::string DerivedTreeStructure(const PanePtr& pane, runtime::DTMContext* context, int32_t functionId)
{
    // Without a tree the result is empty even if there is a structure; this also covers the
    // dereference of `context` below.
    if (!TreeOf(pane, context)) return {};
    std::string structure = CurrentTreeStructure(*context);
    if (functionId != kWholeNavigation) {
        try {
            structure = NavHelpers::GetBranchXml(structure, "functionId", std::to_string(functionId), true);
        } catch (const std::exception&) {
            // `structure` still holds the whole tree at this point. Without the clear, a failed
            // search for a branch would show the entire navigation.
            structure.clear();
        }
    }
    return structure;
}

void PlaceTreeStructure(const PanePtr& pane, runtime::DTMContext* context, const std::string& structure)
{
    const auto tree = TreeOf(pane, context);
    if (!tree) return;
    // An exception from the tree ends here, so LoadTreeStructure returns the derived text whether
    // or not the tree took it.
    try {
        tree->SetStructure(structure);
    } catch (const std::exception&) {
    }
}

std::string LoadTreeStructure(const PanePtr& pane, runtime::DTMContext* context, int32_t functionId)
{
    std::string structure = DerivedTreeStructure(pane, context, functionId);
    PlaceTreeStructure(pane, context, structure);
    return structure;
}

void SelectStartNode(const PanePtr& pane, runtime::DTMContext* context, int32_t functionId,
                     const std::string& previousNodeKey)
{
    const auto tree = TreeOf(pane, context);
    if (!tree) return;
    // A remembered node wins over the function. Without one, function 10 selects "Node0" and a
    // function such as 12 the node whose functionId is "12".
    if (!previousNodeKey.empty())
        tree->SetSelectedItemByAttribute("key", previousNodeKey);
    else if (functionId == kWholeNavigation)
        tree->SetSelectedItemByAttribute("key", "Node0");
    else
        tree->SetSelectedItemByAttribute("functionId", std::to_string(functionId));
}

void TranslateTree(const PanePtr& pane, const std::string& treeXml, runtime::DTMContext* context)
{
    const auto tree = TreeOf(pane, context);
    if (!tree) return;
    // Unlike in PlaceTreeStructure, an exception from the tree reaches the caller.
    tree->SetStructure(TranslatedTreeXml(treeXml, *context));
}

}  // namespace tolvane::NavCtrlHelpers
