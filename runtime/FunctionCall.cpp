/*
 * Converts between a function call object and its XML text. Parse reads the id, phase and document
 * into the members, and ToXml writes them back in the form Parse accepts.
 */
#include "runtime/FunctionCall.h"

#include <pugixml.hpp>

#include "platform/core/XmlHelpers.h"
#include "runtime/FdtXml.h"
#include "runtime/XMLHelper.h"

namespace runtime {

bool FunctionCall::Parse(const std::string& functionCall, DTMContext& /*context*/)
{
    pugi::xml_document doc;
    if (!platform::xml::LoadString(doc, functionCall)) return false;
    const pugi::xml_node call = fdtxml::FindElement(doc.document_element(), "FunctionCall");
    if (!call) return false;
    const auto id = fdtxml::IntAttribute(call, "functionId");
    // All checks come before the first assignment, which is what keeps the object unchanged on
    // failure.
    if (!id) return false;
    functionId_ = *id;
    // A missing attribute reads as empty text, so the phase of an earlier call does not survive a
    // successful Parse.
    operationPhase_ = call.attribute("operationPhase").value();
    const pugi::xml_attribute document = call.attribute("document");
    // Tells an absent document from an empty one: document="" gives an empty string, no attribute
    // gives Empty.
    document_ = document ? platform::Variant(std::string(document.value())) : platform::Variant();
    return true;
}

std::string FunctionCall::ToXml(DTMContext& /*context*/) const
{
    pugi::xml_document doc;
    pugi::xml_node call = doc.append_child("FDT").append_child("FunctionCall");
    // The id is always written, also the -1 of a call that was never set.
    call.append_attribute("functionId").set_value(functionId_);
    if (!operationPhase_.empty()) call.append_attribute("operationPhase").set_value(operationPhase_.c_str());
    if (!document_.IsEmpty())
        call.append_attribute("document").set_value(XMLHelper::ValueText(document_).c_str());
    return platform::xml::ToString(doc);
}

}  // namespace runtime
