/*
 * Serves the help and print buttons of the toolbar and the choice of a print menu entry. Help
 * opens the documentation file named in the dictionary. Print walks the function list and writes
 * the labels into the menu entries, whose keys carry the function ids. The chosen key comes back
 * through SendPrintRequest, which turns it into a function id and asks the frame to open that
 * function. For the current pages, the elements they display are marked in the data set before the
 * request goes out.
 */
#include "tolvane/pagehost/HelpAndPrintRequests.h"

#include <filesystem>

#include <pugixml.hpp>

#include "platform/core/Services.h"
#include "platform/core/VbConv.h"
#include "platform/forms/Control.h"
#include "runtime/DTMContext.h"
#include "runtime/Dictionary.h"
#include "runtime/FunctionCall.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/IPrivateFunctions.h"
#include "runtime/OperationPhaseInfo.h"
#include "runtime/ParameterCollection.h"
#include "runtime/XMLHelper.h"
#include "runtime/fdt/IFdtContainer.h"
#include "runtime/fdt/IFdtContainerNotifications.h"
#include "tolvane/datamodel/LanguageHelpers.h"
#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMInformation.h"
#include "tolvane/dtm/DTMState.h"
#include "tolvane/dtm/TraceFile.h"
#include "tolvane/pagehost/IPrivateGUIExtenstions.h"
#include "wayfell/frame/IPrivateStdToolbar.h"
#include "wayfell/frame/IPrivateStdToolbarPrintMenu.h"
#include "wayfell/frame/WayfellEnums.h"

namespace tolvane {
namespace {

constexpr const char* kPrefix = "ctlNavigContainer";
constexpr int32_t kPrintAll = 501;
constexpr int32_t kPrintCurrent = 502;
// A single bit of the element mode, so it can be set and cleared without touching the others.
constexpr int32_t kCurrentPagesMode = 0x400000;

std::string Text(runtime::DTMContext& context, const std::string& suffix,
                 const LanguageHelpers::OptionalArg& arg = {})
{
    return LanguageHelpers::GetLangText(context, std::string(kPrefix) + suffix, arg);
}

void SetMenuText(wayfell::IPrivateStdToolbar& toolbar, const std::string& key, const std::string& text)
{
    // A key the menu has no entry for is passed over.
    if (const auto entry = toolbar.PrintMenus(key)) entry->SetText(text);
}

struct PrintableEntry {
    bool printable = false;
    std::string label;
};

// What the function list says of one element; `label` comes in with the text of the element before.
PrintableEntry Examine(runtime::DTMContext& context, const pugi::xml_node& element, std::string label)
{
    const std::string name = element.name();
    PrintableEntry entry{false, std::move(label)};
    if (name == "StandardFunction") {
        // A standard function is printable unless its attribute says otherwise; a Function further
        // down is printable only when its attribute says so.
        entry.printable = true;
        if (const pugi::xml_attribute flag = element.attribute("printableStandardFunction")) {
            try {
                entry.printable = platform::CBool(platform::Variant(std::string(flag.value())));
            } catch (const std::exception&) {
                entry.printable = true;  // a value that is no Boolean leaves it printable
            }
        }
        const pugi::xml_node application = element.child("appId:ApplicationId");
        // Without an application id, or when not printable, the element keeps the label that came
        // in.
        if (entry.printable && application) {
            const std::string key = std::string("func_") + application.attribute("applicationId").value();
            entry.label = platform::CStr(context.Dictionary().GetText("DTMFunctions", key, "label"));
        }
    } else if (name == "Function") {
        if (const pugi::xml_attribute flag = element.attribute("printable"))
            entry.printable = platform::CBool(platform::Variant(std::string(flag.value())));
        // A missing label attribute gives an empty text here, not the label of the element before.
        entry.label = element.attribute("label").value();
    }
    return entry;
}

// Every element below `parent`, in document order.
void AddFunctionEntries(runtime::DTMContext& context, wayfell::IPrivateStdToolbar* toolbar,
                        const pugi::xml_node& parent, std::string& label)
{
    for (const pugi::xml_node& element : parent.children()) {
        // Text and comment nodes are no entries.
        if (element.type() != pugi::node_element) continue;
        try {
            // Examine works on a copy of the label, so one that throws leaves the carried label as
            // it was.
            const PrintableEntry entry = Examine(context, element, label);
            label = entry.label;
            // Without a toolbar the walk still goes on, but no menu text is set.
            if (entry.printable && toolbar)
                SetMenuText(*toolbar, std::string("ID") + element.attribute("functionId").value(), label);
        } catch (const std::exception&) {
            // an entry that cannot be examined is not printable
        }
        // Stands outside the try block, so the children of an entry that could not be examined are
        // still visited. The label is passed by reference and runs on through all levels.
        AddFunctionEntries(context, toolbar, element, label);
    }
}

void FillPrintMenu(runtime::DTMContext& context, wayfell::IPrivateStdToolbar* toolbar)
{
    if (toolbar) {
        SetMenuText(*toolbar, "All", Text(context, "_Toolbar_PrintAll"));
        SetMenuText(*toolbar, "Current", Text(context, "_Toolbar_PrintCurGUIs"));
    }
    const auto manager = context.FunctionManager();
    if (!manager) return;
    const std::string xml = manager->GetFunctions(context, LastOpPhaseOf(context));
    pugi::xml_document list;
    // A list that cannot be parsed is reported, and only the two fixed entries have their texts by
    // then.
    if (!context.XMLHelpers().createDocFromXML(list, xml)) {
        context.ShowError(context.XMLHelpers().ParseErrorText(list));
        return;
    }
    // One label for the whole walk, empty until an element supplies a text.
    std::string label;
    AddFunctionEntries(context, toolbar, list.child("FDT").child("Functions"), label);
}

// Bit 0x400000 on exactly the elements the displayed pages report, numbered in their order.
void MarkDisplayedElements(runtime::DTMContext& context,
                           const std::vector<std::shared_ptr<platform::Control>>& displayed)
{
    ElementCollection collected;
    for (const auto& control : displayed)
        if (auto* page = dynamic_cast<IPrivateGUIExtenstions*>(control.get()))
            page->GetDisplayedParameters(collected);
    runtime::ParameterCollection& parameters = context.Parameters();
    // The bit is cleared on every element first; otherwise those marked for an earlier request
    // would be printed along with the present pages.
    for (const auto& element : parameters.Elements())
        element->LetElementMode(element->GetElementMode() & ~kCurrentPagesMode);
    int32_t order = 0;
    for (int i = 1; i <= collected.Count(); ++i) {
        const auto& element = collected.Item(i);
        const auto target = parameters.Find(element->GetName());
        // An element the data set does not hold takes no number: if the second of three is
        // missing, the others get 1 and 2.
        if (!target) continue;
        target->LetElementMode(target->GetElementMode() | kCurrentPagesMode);
        if (auto* data = dynamic_cast<clsDataElement*>(element.get())) data->TempSortOrder = ++order;
    }
}

// The function id of a menu key: "All", "Current" or "ID" followed by the id; 0 for any other key.
int32_t PrintFunctionId(const std::string& key)
{
    if (key == "All") return kPrintAll;
    if (key == "Current") return kPrintCurrent;
    // A key of two characters or fewer has nothing after its prefix to convert.
    if (key.size() <= 2) return 0;
    try {
        // "ID41" gives "41" and so 41; a rest that cannot be converted gives 0, which
        // SendPrintRequest turns down.
        return platform::CLng(platform::Variant(key.substr(2)));
    } catch (const std::exception&) {
        return 0;
    }
}

void Trace(runtime::DTMContext& context, const char* procedure, const std::string& text)
{
    WriteTrace(std::string(kPrefix) + "-" + procedure, text, context);
}

}  // namespace

bool OpenDocumentation(runtime::DTMContext& context)
{
    const std::string name = platform::CStr(context.Dictionary().GetText("DTMFunctions", "func_doc", "path"));
    const std::string path = TolvaneFolder().string() + "/" + name;
    // With an error code, is_regular_file reports a failed query as false instead of throwing, so
    // it ends in the same message as a missing file.
    std::error_code error;
    // An empty name is caught by itself, because the path would then be just the folder.
    if (name.empty() || !std::filesystem::is_regular_file(path, error)) {
        Trace(context, "HandleToolbarClick", "documentation not found: " + path);
        context.ShowError(Text(context, "_Help_NotFound", platform::Variant(path)));
        return false;
    }
    std::string why;
    if (!platform::Services::Current().ShellOpen().Open(path, &why)) {
        Trace(context, "HandleToolbarClick", "documentation not opened: " + path + ": " + why);
        context.ShowError(Text(context, "_Help_NotOpened", platform::Variant(path)));
        return false;
    }
    return true;
}

void HandleToolbarClick(runtime::DTMContext& context, wayfell::IPrivateStdToolbar* toolbar, int32_t Index)
{
    if (Index == wayfell::stbcHelpBtn) OpenDocumentation(context);
    // The click only prepares the menu texts; the request itself goes out through
    // SendPrintRequest.
    if (Index == wayfell::stbcPrintbtn) FillPrintMenu(context, toolbar);
}

bool SendPrintRequest(runtime::DTMContext& context,
                      const std::vector<std::shared_ptr<platform::Control>>& displayed,
                      const std::string& Key)
{
    const int32_t functionId = PrintFunctionId(Key);
    if (functionId == 0) {
        Trace(context, "SendPrintRequest", "no function for the menu key " + Key);
        return false;
    }
    // The key is compared as well, since "ID502" leads to the same function id but leaves the
    // marks as they are.
    if (functionId == kPrintCurrent && Key == "Current") MarkDisplayedElements(context, displayed);
    runtime::FunctionCall call;
    // The call carries the same operation phase that FillPrintMenu asked the function list for.
    call.SetOperationPhase(LastOpPhaseOf(context).OperationPhase());
    call.SetFunctionId(functionId);
    // Null when there is no frame container or it does not take such notifications; both end in
    // the trace below and false.
    const auto frame = std::dynamic_pointer_cast<fdt::IFdtContainerNotifications>(context.FrameContainer());
    if (frame && frame->OpenActiveXControlRequest(context.SystemTag(), call.ToXml(context))) return true;
    Trace(context, "SendPrintRequest", "the frame did not take the print request");
    return false;
}

}  // namespace tolvane
