/*
 * Parses into a local document and assigns phase_ last, so a rejected text can't change the phase.
 */
#include "runtime/OperationPhaseInfo.h"

#include <pugixml.hpp>

#include "platform/core/XmlHelpers.h"

namespace runtime {

bool OperationPhaseInfo::Init(const std::string& operationState, DTMContext& /*context*/)
{
    pugi::xml_document doc;
    if (!platform::xml::LoadString(doc, operationState)) return false;
    const auto hasPhase = [](const pugi::xml_node& n) { return !n.attribute("operationPhase").empty(); };
    pugi::xml_node node = hasPhase(doc.document_element()) ? doc.document_element() : doc.find_node(hasPhase);
    if (!node) return false;
    const std::string phase = node.attribute("operationPhase").value();
    // An attribute that is present but empty ends the search and is refused here, even if a later
    // element names a phase.
    if (phase.empty()) return false;
    phase_ = phase;
    return true;
}

}  // namespace runtime
