#include "frame/host/UserInterfaceFunctions.h"

#include <cstring>
#include <pugixml.hpp>

#include "frame/host/ActiveXHost.h"
#include "runtime/fdt/IDtm.h"
#include "runtime/fdt/IDtmActiveXInformation.h"

namespace frame {
namespace {

bool IsFunctionElement(const char* name)
{
    if (std::strncmp(name, "fdt:", 4) == 0) name += 4;
    return std::strcmp(name, "Function") == 0 || std::strcmp(name, "StandardFunction") == 0;
}

}  // namespace

bool ReadUserInterfaceFunctions(const std::shared_ptr<fdt::IDtm>& dtm,
                                std::vector<UserInterfaceFunction>& functions)
{
    functions.clear();
    const auto information = std::dynamic_pointer_cast<fdt::IDtmActiveXInformation>(dtm);
    pugi::xml_document list;
    if (!information || !list.load_string(dtm->GetFunctions("<FDT operationPhase=\"engineering\"/>").c_str()))
        return false;
    for (const pugi::xpath_node& found : list.select_nodes("//*[@functionId]")) {
        const pugi::xml_node element = found.node();
        if (!IsFunctionElement(element.name())) continue;
        const int32_t id = element.attribute("functionId").as_int();
        if (information->GetActiveXProgId(ActiveXHost::FunctionCallXml(id)).empty()) continue;
        functions.push_back({id, element.attribute("label").value()});
    }
    return true;
}

}  // namespace frame
