/*
 * A constant table maps function ids to a user-interface object and to documentation flags, and
 * the two lookup functions read it. Both documentation builders start from the document the
 * runtime's builder produces, then append entries under FDT/DocumentVariables for the parameters
 * that a page, created by its ProgID, reports as printable. A failure on the way is thrown, traced
 * and answered by building the runtime's document afresh, so a half-extended one is not handed
 * back. The online functions are switched apart from this, by an ini setting and the state of the
 * communication.
 */
#include "tolvane/dtm/FunctionManHelpers.h"

#include <exception>
#include <sstream>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbString.h"
#include "platform/core/XmlHelpers.h"
#include "runtime/CommunicationManager.h"
#include "runtime/DTMContext.h"
#include "runtime/Dictionary.h"
#include "runtime/DocumentationBuilder.h"
#include "runtime/FunctionListBuilder.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/ParameterCollection.h"
#include "runtime/XMLHelper.h"
#include "tolvane/datamodel/DataModelSite.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMInformation.h"
#include "tolvane/dtm/DTMState.h"
#include "tolvane/dtm/IPrivatePrint.h"
#include "tolvane/dtm/PruneTreeByHardware.h"
#include "tolvane/dtm/TraceFile.h"
#include "tolvane/dtm/VeltrumReadWriteIniFiles.h"
#include "tolvane/dtm/clsDTMOptions.h"

namespace tolvane::FunctionManHelpers {
namespace {

// UpdateOnlineFunctions treats these as one group, so a name added here is removed or disabled
// together with the others.
constexpr const char* kOnlineFunctions[] = {"Observe", "Simulation", "Diagnosis"};

struct FunctionEntry {
    int32_t id;
    const char* object;  // nullptr: no user interface
    int32_t docFlags;    // 0 with hasFlags false: none
    // Tells a flag value of 0 from no flags at all: id 501 sets the caller's flags to 0, while id
    // 60 leaves them as they were.
    bool hasFlags;
};

constexpr FunctionEntry kFunctions[] = {
    {10, "ctlNavigContainer", 0x2000000, true},
    {20, nullptr, 0x8000000, true},
    {30, nullptr, 0x800000, true},
    {40, "measured_values", 0x800000, true},
    {41, "measured_values2", 0x800000, true},
    {50, "diagnosis", 0x100000, true},
    {60, "simulation", 0, false},
    {100, "ctlStyleGuide", 0, false},
    {101, "device_detect", 0, false},
    {102, "ctlMonitor", 0, false},
    {110, nullptr, 0x80000, true},
    {501, nullptr, 0, true},
    {502, nullptr, 0x400000, true},
};

// Linear search in which the first match wins, so ids must stay unique. An unknown id gives null,
// which both callers test for.
const FunctionEntry* Find(int32_t id)
{
    for (const FunctionEntry& e : kFunctions)
        if (e.id == id) return &e;
    return nullptr;
}

// The runtime's documentation alone.
void RuntimeDocumentation(runtime::DTMContext& context, pugi::xml_document& document, int32_t flags)
{
    // A builder of its own, because the caller's may already have gone through a Build by the time
    // the fallback is needed.
    runtime::DocumentationBuilder fresh;
    document.reset();
    context.XMLHelpers().createDocFromXML(document, fresh.Build(context, "DTMDoc", flags, ""));
}

// An entry for each printable parameter control whose element exists and is valid.
void AppendParameterEntries(runtime::DTMContext& context, pugi::xml_node variables,
                            const std::vector<PrintableControl>& controls)
{
    runtime::XMLHelper& xml = context.XMLHelpers();
    for (const PrintableControl& control : controls) {
        if (!control.isParameterControl) continue;
        const auto found = context.Parameters().Find(control.parameterTag);
        // The cast gives null both for a tag that finds nothing and for an element of another
        // class, so the test below skips either case.
        auto* element = dynamic_cast<clsDataElement*>(found.get());
        if (!element || !element->Validity()) continue;
        pugi::xml_node entry = xml.AddChild("DocumentVariable", variables);
        xml.SetAttribute("fdt:name", platform::Variant(element->GetName()), entry);
        found->WriteToDocVariable(entry, &context);
    }
}

// The printable controls of the page `progId` names. A page that cannot be created is a failure; one
// that prints nothing (a wizard, the style guide, the monitor) is one too when `mustPrint`, otherwise
// it documents no parameters.
std::vector<PrintableControl> PrintableControlsOf(const std::string& progId, bool mustPrint)
{
    std::string error;
    const auto page = platform::ClassRegistry::Global().Create(progId, &error);
    if (!page) throw std::runtime_error(error.empty() ? "The page " + progId + " cannot be created." : error);
    // Null when the page does not implement IPrivatePrint; what that means is left to `mustPrint`.
    const auto printable = std::dynamic_pointer_cast<IPrivatePrint>(page);
    if (printable) return printable->GetParameters("");
    if (mustPrint) throw std::runtime_error("The page " + progId + " has no printable controls.");
    return {};
}

}  // namespace

// Id 41 gives "Tolvane.measured_values2"; id 20, which has no user interface, and an id outside
// the table both give the empty text.
std::string GetGUIProgId(int32_t functionId)
{
    const FunctionEntry* e = Find(functionId);
    if (!e || !e->object) return {};
    return std::string(kLibraryName) + "." + e->object;
}

void GetFunctionDocFlags(int32_t& flags, int32_t functionId)
{
    const FunctionEntry* e = Find(functionId);
    if (e && e->hasFlags) flags = e->docFlags;
}

void BuildDeviceDocumentation(runtime::DTMContext& context, pugi::xml_document& document, int32_t flags,
                              runtime::DocumentationBuilder& builder)
{
    pugi::xml_document tree;
    const std::filesystem::path treeFile = TolvaneFolder() / "XMLData" / "NavTree.xml";
    if (!platform::xml::LoadDataFile(tree, treeFile)) {
        // Without the tree the frame still gets the runtime's documentation.
        WriteTrace("clsFunctionMan-BuildDeviceDocumentation", "NavTree.xml not loaded: " + treeFile.string(),
                   context);
        RuntimeDocumentation(context, document, flags);
        return;
    }
    try {
        // Pruning comes before the nodes are selected, so a node it takes out gets no heading and
        // its page is not created.
        PruneTreeByHardware(context, tree);
        document.reset();
        if (!context.XMLHelpers().createDocFromXML(document, builder.Build(context, "DTMDoc", flags, "")))
            throw std::runtime_error("documentation not readable");
        // If the built document lacks this element, `variables` is an empty node: the loop still
        // translates captions and creates pages, and can still fail, but it adds nothing.
        pugi::xml_node variables = document.child("FDT").child("DocumentVariables");
        runtime::XMLHelper& xml = context.XMLHelpers();
        for (pugi::xpath_node found : tree.select_nodes("//node")) {
            const pugi::xml_node node = found.node();
            const pugi::xml_attribute invisible = node.attribute("invisibleStatus");
            if (!invisible) continue;
            const std::string state = invisible.value();
            // An empty value or "false" in any letter case means visible, whereas a node without
            // the attribute was skipped above. Each node is judged by its own attribute, so the
            // children of a skipped node are still considered.
            if (!state.empty() && platform::UCase(state) != "FALSE") continue;
            const pugi::xml_attribute captionAttribute = node.attribute("caption");
            // One visible node without a caption gives up the whole extended document, including
            // the headings already added, in favour of the fallback.
            if (!captionAttribute) throw std::runtime_error("a node without caption");
            std::string caption = captionAttribute.value();
            context.Dictionary().TranslateDocument(context, caption, "DTMFunctions", "label");
            if (variables) {
                // A heading takes two entries, the caption in capitals and a rule of 23 hyphens,
                // and it is written before the page is looked at. A node without parameters
                // therefore still has its heading.
                xml.SetAttribute("fdt:name", platform::Variant(platform::UCase(caption)),
                                 xml.AddChild("DocumentVariable", variables));
                xml.SetAttribute("fdt:name", platform::Variant(std::string(23, '-')),
                                 xml.AddChild("DocumentVariable", variables));
            }
            const std::string ctl = node.attribute("ctl").value();
            // The marker may stand anywhere in the attribute; such a node keeps its heading and no
            // page is created for it.
            if (ctl.find("no_contents") != std::string::npos) continue;
            // With false, a page that does not print adds nothing below its heading, but a page
            // that cannot be created still throws and ends in the fallback.
            const std::vector<PrintableControl> controls = PrintableControlsOf(ctl, false);
            if (variables) AppendParameterEntries(context, variables, controls);
        }
    } catch (const std::exception& e) {
        WriteTrace("clsFunctionMan-BuildDeviceDocumentation", e.what(), context);
        RuntimeDocumentation(context, document, flags);
    }
}

// `flags` serves only the fallback here; the normal path builds with the fixed value 0x2000000,
// the same one the table holds for id 10.
void BuildPageDocumentation(runtime::DTMContext& context, pugi::xml_document& document, int32_t flags,
                            runtime::DocumentationBuilder& builder)
{
    try {
        document.reset();
        if (!context.XMLHelpers().createDocFromXML(document, builder.Build(context, "DTMDoc", 0x2000000, "")))
            throw std::runtime_error("documentation not readable");
        pugi::xml_node variables = document.child("FDT").child("DocumentVariables");
        // An entry without a name goes ahead of the parameter entries.
        if (variables) context.XMLHelpers().AddChild("DocumentVariable", variables);
        // Id 41 stands for both measured-value functions. With true, a page without printable
        // controls is a failure, so the caller gets the runtime's document and not one lacking its
        // parameters.
        const std::vector<PrintableControl> controls = PrintableControlsOf(GetGUIProgId(41), true);
        if (variables) AppendParameterEntries(context, variables, controls);
    } catch (const std::exception& e) {
        WriteTrace("clsFunctionMan-BuildPageDocumentation", e.what(), context);
        RuntimeDocumentation(context, document, flags);
    }
}

void UpdateOnlineFunctions(runtime::DTMContext& context, runtime::FunctionListBuilder& builder)
{
    const auto removeAll = [&] {
        for (const char* name : kOnlineFunctions) builder.RemoveFunction(name);
    };
    const auto disableAll = [&] {
        for (const char* name : kOnlineFunctions) builder.SetFunctionEnabled(name, false, false);
    };
    const std::string offline =
        VeltrumReadWriteIniFiles::ReadIniString(DtmIniPath(), "Advanced", "ViewCtrlsOffline");
    // The setting outranks the connection: when it is "TRUE" in any letter case, the function
    // returns before the communication is looked at.
    if (platform::UCase(offline) == "TRUE") {
        removeAll();
        return;
    }
    const auto communication = CommunicationOf(context);
    const DTMState* state = DTMStateOf(context);
    // A missing state or missing options count as AutoConnect switched off.
    const bool autoConnect = state && state->DTMOptions && state->DTMOptions->AutoConnect();
    if (autoConnect) {
        if (communication && communication->IsConnected())
            removeAll();
        else
            disableAll();
    } else {
        // Without AutoConnect an existing channel is enough, connected or not; with it, only an
        // established connection counts.
        if (!communication || !communication->Channel())
            disableAll();
        else
            removeAll();
    }
}

void HartUnitsHook(runtime::HartUnitTable& /*units*/) {}

}  // namespace tolvane::FunctionManHelpers
