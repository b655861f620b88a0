/*
 * Parses a DTM's function list as XML, collects the function elements with their ids and labels,
 * and keeps those for which the DTM names an ActiveX control.
 */
#include "frame/host/UserInterfaceFunctions.h"

#include <cstring>
#include <pugixml.hpp>

#include "frame/host/ActiveXHost.h"
#include "runtime/fdt/IDtm.h"
#include "runtime/fdt/IDtmActiveXInformation.h"

namespace frame {
namespace {

bool IsFunctionElement(const pugi::xml_node& node)
{
    if (node.type() != pugi::node_element) return false;
    const char* name = node.name();
    // pugixml leaves namespace prefixes in the name, so "fdt:Function" and "Function" are made
    // equal here.
    if (std::strncmp(name, "fdt:", 4) == 0) name += 4;
    return std::strcmp(name, "Function") == 0 || std::strcmp(name, "StandardFunction") == 0;
}

void CollectFunctions(const pugi::xml_node& node, std::vector<UserInterfaceFunction>& functions)
{
    for (const pugi::xml_node child : node.children()) {
        if (IsFunctionElement(child) && child.attribute("functionId"))
            functions.push_back({child.attribute("functionId").as_int(), child.attribute("label").value()});
        // Descends into every child, function or not, so nested functions follow their parent in
        // document order.
        CollectFunctions(child, functions);
    }
}

}  // namespace

std::optional<std::vector<UserInterfaceFunction>> ParseFunctionList(const std::string& functions)
{
    pugi::xml_document list;
    if (!list.load_string(functions.c_str())) return std::nullopt;
    std::vector<UserInterfaceFunction> found;
    CollectFunctions(list, found);
    return found;
}

bool ReadUserInterfaceFunctions(const std::shared_ptr<fdt::IDtm>& dtm,
                                std::vector<UserInterfaceFunction>& functions)
{
    functions.clear();
    // The cast gives null for a null `dtm` too, so the call below is reached only with an object.
    const auto information = std::dynamic_pointer_cast<fdt::IDtmActiveXInformation>(dtm);
    if (!information) return false;
    const auto listed = ParseFunctionList(dtm->GetFunctions("<FDT operationPhase=\"engineering\"/>"));
    if (!listed) return false;
    // An empty ProgID means no user interface. If none is left the result is still true, with an
    // empty list.
    for (const UserInterfaceFunction& function : *listed)
        if (!information->GetActiveXProgId(ActiveXHost::FunctionCallXml(function.id)).empty())
            functions.push_back(function);
    return true;
}

}  // namespace frame
