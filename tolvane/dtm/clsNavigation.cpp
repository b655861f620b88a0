/*
 * Keeps the navigation tree as XML text and derives from it the tree that user interfaces show.
 * Attaching a context loads the initial text, which also becomes the current one. Reading the
 * current tree parses the stored text, sets the visibility of its nodes from the function
 * manager's list and then prunes it by the hardware; the stored text itself stays unmarked.
 * Setting a different text, or calling the update directly, sends the derived tree to the open
 * interfaces that accept one. The marked tree is cached before pruning, together with the two
 * texts it depends on.
 */
#include "tolvane/dtm/clsNavigation.h"

#include <cstring>
#include <sstream>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/VbError.h"
#include "runtime/DTMContext.h"
#include "runtime/GUIManager.h"
#include "runtime/IPrivateFunctions.h"
#include "runtime/IPrivateGUI.h"
#include "runtime/OperationPhaseInfo.h"
#include "runtime/XMLHelper.h"
#include "tolvane/dtm/DTMState.h"
#include "tolvane/dtm/INavigContainer.h"
#include "tolvane/dtm/PruneTreeByHardware.h"
#include "tolvane/dtm/TraceFile.h"

namespace tolvane {
namespace {

std::string XmlText(const pugi::xml_document& doc)
{
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

// Every "Function" and "StandardFunction" below FDT/Functions, at any depth, in document order.
void CollectFunctions(pugi::xml_node node, std::vector<pugi::xml_node>& out)
{
    // The search goes on below a function that was found, so functions nested in others are
    // collected too, after their parent.
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string name = child.name();
        if (name == "Function" || name == "StandardFunction") out.push_back(child);
        CollectFunctions(child, out);
    }
}

using FunctionNodes = std::unordered_map<std::string_view, pugi::xml_node>;

// The first element "node" below `parent` of every functionId value, in document order: one walk of
// the tree instead of one for each function of the list.
void IndexFunctionNodes(const pugi::xml_node& parent, FunctionNodes& nodes)
{
    for (pugi::xml_node child : parent.children()) {
        if (child.type() != pugi::node_element) continue;
        if (std::strcmp(child.name(), "node") == 0) {
            // emplace keeps the entry already there, so the first node in document order wins when
            // an id occurs twice. The keys are views into the tree's own attribute text: the tree
            // must outlive the map, and functionId must not be changed while the map is in use.
            if (const pugi::xml_attribute id = child.attribute("functionId"))
                nodes.emplace(id.value(), child);
        }
        IndexFunctionNodes(child, nodes);
    }
}

void TraceNav(const std::string& text, runtime::DTMContext& context)
{
    WriteTrace("clsNavigation-UpdateCurTreeStructure", text, context);
}

}  // namespace

// The results of an earlier load are cleared first, so a null context leaves the trees and the
// error texts empty.
void clsNavigation::AttachDTMContext(const std::shared_ptr<runtime::DTMContext>& context)
{
    context_.Item(context);
    initialTreeStructure_.clear();
    loadError_.clear();
    treeFile_.clear();
    loadProblem_.clear();
    if (context) {
        pugi::xml_document doc;
        const std::string path = context->XMLHelpers().Path() + "NavTree.xml";
        fileLoad_.result = pugi::xml_parse_result();
        if (NavHelpers::LoadXmlFile(doc, path, fileLoad_)) {
            initialTreeStructure_ = XmlText(doc);
        } else {
            loadError_ = NavHelpers::XmlParseErrorText(&fileLoad_);
            treeFile_ = path;
            // A missing file gets a fixed wording without a position. For other failures a refusal
            // text, if there is one, goes before the parser's description, and the offset follows,
            // as in "... at byte 120".
            loadProblem_ = fileLoad_.result.status == pugi::status_file_not_found
                               ? "the file is missing or cannot be read"
                               : (fileLoad_.refusal.empty() ? std::string(fileLoad_.result.description())
                                                            : fileLoad_.refusal) +
                                     " at byte " + std::to_string(fileLoad_.result.offset);
            WriteTrace("clsNavigation-AttachDTMContext", "NavTree.xml not loaded: " + loadError_,
                       context.get());
        }
    }
    // Runs after a failed load too: the current tree is then empty, which is how the error report
    // recognises that the file was the cause.
    curTreeStructure_ = initialTreeStructure_;
}

void clsNavigation::CurTreeStructure(const std::string& structure)
{
    // Besides saving work, this ends the chain when an interface hands back the text already
    // stored.
    if (structure == curTreeStructure_) return;
    curTreeStructure_ = structure;
    UpdateCurTreeStructure();
}

void clsNavigation::ReportUnreadableTree(runtime::DTMContext& context, const NavHelpers::XmlLoadState& state)
{
    // The file's own error says more than the parse error of the empty text it left behind.
    const std::string text = (curTreeStructure_.empty() && !loadError_.empty())
                                 ? loadError_
                                 : NavHelpers::XmlParseErrorText(&state);
    WriteTrace("clsNavigation-CurTreeStructure", text, context);
    // The trace gets an entry for each failure, but the message box appears once in the life of
    // this object, because the tree is derived again and again.
    if (treeErrorShown_) return;
    treeErrorShown_ = true;
    context.MessageBox(text, 0);
}

std::string clsNavigation::FunctionList(runtime::DTMContext& context) const
{
    const auto manager = context.FunctionManager();
    if (!manager) return {};
    return manager->GetFunctions(context, LastOpPhaseOf(context));
}

// Joins the function list to the tree by functionId and writes invisibleStatus on the nodes found.
// Nodes that the list does not mention keep the attribute they had. When the list names an id
// twice, the later entry decides.
bool clsNavigation::MarkFunctions(runtime::DTMContext& context, pugi::xml_document& tree,
                                  const std::string& functions) const
{
    pugi::xml_document list;
    if (!context.XMLHelpers().createDocFromXML(list, functions)) {
        context.ShowError(context.XMLHelpers().ParseErrorText(list));
        return false;
    }
    std::vector<pugi::xml_node> entries;
    CollectFunctions(list.child("FDT").child("Functions"), entries);
    FunctionNodes nodes;
    IndexFunctionNodes(tree, nodes);
    for (const pugi::xml_node& entry : entries) {
        const std::string id = entry.attribute("functionId").value();
        const auto found = nodes.find(id);
        // Functions without a node in the tree are skipped before their Status is looked at, so a
        // missing Status matters only for functions the tree shows.
        if (found == nodes.end()) continue;
        pugi::xml_node node = found->second;
        const pugi::xml_node status = entry.child("Status");
        if (!status)
            throw platform::VbError(91, "clsNavigation",
                                    "The function " + id + " of the function list has no Status.");
        // Only the exact text "1" counts as enabled. The attribute states the reverse: enabled "1"
        // gives invisibleStatus "false", and "0" or a missing attribute gives "true".
        const bool enabled = std::string(status.attribute("enabled").value()) == "1";
        pugi::xml_attribute invisible = node.attribute("invisibleStatus");
        if (!invisible) invisible = node.append_attribute("invisibleStatus");
        invisible.set_value(enabled ? "false" : "true");
    }
    return true;
}

bool clsNavigation::LoadStoredTree(runtime::DTMContext& context, pugi::xml_document& tree)
{
    NavHelpers::XmlLoadState state;
    if (NavHelpers::LoadXmlText(tree, curTreeStructure_, state)) return true;
    ReportUnreadableTree(context, state);
    return false;
}

std::string clsNavigation::CurTreeStructure()
{
    const auto context = context_.Item();
    if (!context) return {};
    // The marked tree follows from the stored tree and the function list alone; when both texts are the
    // ones of the last derivation, it is taken from there instead of being parsed and walked again.
    const bool sameTree = marks_.valid && marks_.stored == curTreeStructure_;
    pugi::xml_document tree;
    // A changed tree is parsed before the function list is requested, so an unreadable tree is
    // reported without asking the function manager.
    if (!sameTree && !LoadStoredTree(*context, tree)) return {};
    const std::string functions = FunctionList(*context);
    if (!sameTree || marks_.functions != functions) {
        // The cache is declared invalid before the work starts and valid only after its fields are
        // filled. If marking fails or throws in between, the next call derives the tree anew.
        marks_.valid = false;
        // With an unchanged tree the parse above was skipped, so the document is still empty here
        // and has to be loaded before the new function list can mark it.
        if (sameTree && !LoadStoredTree(*context, tree)) return {};
        if (!MarkFunctions(*context, tree, functions)) return {};
        marks_.stored = curTreeStructure_;
        marks_.functions = functions;
        marks_.text = XmlText(tree);
        marks_.tree.reset(tree);
        marks_.valid = true;
    }
    // Pruning works on a copy, so nodes removed for the present hardware are still in the cache
    // for the next call. It runs on each call because the hardware is not among the texts compared
    // above.
    tree.reset(marks_.tree);
    PruneTreeByHardware(*context, tree);
    return XmlText(tree);
}

// Works in two passes: first the open interfaces that can take a tree are collected, then the tree
// is derived once and handed to them. An exception from the derivation itself, such as the one for
// a missing Status, is not caught here and reaches the caller.
void clsNavigation::UpdateCurTreeStructure()
{
    const auto context = context_.Item();
    if (!context) return;
    TraceNav("Begin", *context);
    const std::vector<std::string> ids = context->GUIManager().InvokeIds();
    TraceNav("Set coll", *context);
    std::vector<std::shared_ptr<runtime::IPrivateGUI>> containers;
    for (const std::string& id : ids) {
        TraceNav("Set NavigContainer = Nothing", *context);
        try {
            auto gui = context->GUIManager().GUI(id);
            TraceNav("Set NavigContainer", *context);
            // The shared pointer is kept, not just the cast result, so the interface stays alive
            // until the second pass has used it.
            if (dynamic_cast<INavigContainer*>(gui.get())) containers.push_back(std::move(gui));
        } catch (const std::exception&) {
            // a user interface that cannot be reached is skipped
        }
    }
    // Without a navigation container nobody shows the tree: nothing to derive, nothing to report.
    if (!containers.empty()) {
        const std::string tree = CurTreeStructure();
        for (const auto& gui : containers) {
            try {
                dynamic_cast<INavigContainer&>(*gui).GuiTreeStructure(tree);
            } catch (const std::exception&) {
                // a user interface that fails to take the tree is skipped
            }
        }
    }
    TraceNav("End", *context);
}

}  // namespace tolvane
