#include "tolvane/dtm/clsNavigation.h"

#include <sstream>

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
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string name = child.name();
        if (name == "Function" || name == "StandardFunction") out.push_back(child);
        CollectFunctions(child, out);
    }
}

void TraceNav(const std::string& text, runtime::DTMContext& context)
{
    WriteTrace("clsNavigation-UpdateCurTreeStructure", text, context);
}

}  // namespace

void clsNavigation::AttachDTMContext(const std::shared_ptr<runtime::DTMContext>& context)
{
    context_.Item(context);
    initialTreeStructure_.clear();
    loadError_.clear();
    if (context) {
        pugi::xml_document doc;
        const std::string path = context->XMLHelpers().Path() + "NavTree.xml";
        fileLoad_.result = pugi::xml_parse_result();
        if (NavHelpers::LoadXmlFile(doc, path, fileLoad_)) {
            initialTreeStructure_ = XmlText(doc);
        } else {
            loadError_ = NavHelpers::XmlParseErrorText(&fileLoad_);
            WriteTrace("clsNavigation-AttachDTMContext", "NavTree.xml not loaded: " + loadError_,
                       context.get());
        }
    }
    curTreeStructure_ = initialTreeStructure_;
}

void clsNavigation::CurTreeStructure(const std::string& structure)
{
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
    if (treeErrorShown_) return;
    treeErrorShown_ = true;
    context.MessageBox(text, 0);
}

std::string clsNavigation::CurTreeStructure()
{
    const auto context = context_.Item();
    if (!context) return {};
    pugi::xml_document tree;
    NavHelpers::XmlLoadState state;
    if (!NavHelpers::LoadXmlText(tree, curTreeStructure_, state)) {
        ReportUnreadableTree(*context, state);
        return {};
    }

    std::string functions;
    if (const auto manager = context->FunctionManager()) {
        auto* dtmState = dynamic_cast<DTMState*>(context->State().get());
        runtime::OperationPhaseInfo defaultPhase;
        const runtime::OperationPhaseInfo& phase =
            (dtmState && dtmState->LastOpPhase) ? *dtmState->LastOpPhase : defaultPhase;
        functions = manager->GetFunctions(*context, phase);
    }
    pugi::xml_document list;
    if (!context->XMLHelpers().createDocFromXML(list, functions)) {
        context->ShowError(context->XMLHelpers().ParseErrorText(list));
        return {};
    }
    std::vector<pugi::xml_node> entries;
    CollectFunctions(list.child("FDT").child("Functions"), entries);
    for (const pugi::xml_node& entry : entries) {
        const std::string id = entry.attribute("functionId").value();
        pugi::xml_node node = NavHelpers::FindNodeByAttribute(tree, "functionId", id);
        if (!node) continue;
        const pugi::xml_node status = entry.child("Status");
        if (!status)
            throw platform::VbError(91, "clsNavigation",
                                    "The function " + id + " of the function list has no Status.");
        const bool enabled = std::string(status.attribute("enabled").value()) == "1";
        pugi::xml_attribute invisible = node.attribute("invisibleStatus");
        if (!invisible) invisible = node.append_attribute("invisibleStatus");
        invisible.set_value(enabled ? "false" : "true");
    }
    PruneTreeByHardware(*context, tree);
    return XmlText(tree);
}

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
