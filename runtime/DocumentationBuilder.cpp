/*
 * Builds the documentation XML by walking the context's parameters once and letting each selected
 * element write its own entry. Build makes the header first from the dictionary, the data model
 * and the device type, then fills the variables list in the order the parameters come. Selected
 * decides by bit flags which elements take part, and TextOf turns variants into attribute text
 * without ever raising an error. The count of finished entries is kept in the object and starts
 * anew with each Build.
 */
#include "runtime/DocumentationBuilder.h"

#include <exception>

#include "platform/core/VbConv.h"
#include "runtime/DTMContext.h"
#include "runtime/DeviceTypeInfo.h"
#include "runtime/Dictionary.h"
#include "runtime/FdtDocument.h"
#include "runtime/IPrivateDataElement.h"
#include "runtime/IPrivateDataModel.h"
#include "runtime/ParameterCollection.h"

namespace runtime {
namespace {

// Empty, Null and values that CStr cannot convert all become an empty string, so a missing title
// or device type leaves an empty attribute instead of ending the build.
std::string TextOf(const platform::Variant& value)
{
    if (value.IsEmpty() || value.IsNull()) return {};
    try {
        return platform::CStr(value);
    } catch (...) {
        return {};
    }
}

// One common bit is enough. With flags 0x500000, an element of mode 0x100000 is taken by the first
// test; one of mode 0 is still taken when its status word has 0x400000, because the flags contain
// that bit too.
bool Selected(const IPrivateDataElement& element, int32_t flags)
{
    // Flags of 0 document nothing, and an element whose name ends in a slash is passed over
    // whatever its bits are.
    if (flags == 0 || element.GetName().ends_with('/')) return false;
    if ((element.GetElementMode() & flags) != 0) return true;
    return (flags & DocumentationBuilder::kShownPagesFlag) != 0 &&
           (element.GetStatusFlags() & DocumentationBuilder::kShownPagesFlag) != 0;
}

}  // namespace

std::string DocumentationBuilder::Build(DTMContext& context, const std::string& section, int32_t flags,
                                        const std::string& text)
{
    documented_ = 0;
    pugi::xml_document doc;
    pugi::xml_node root = FdtDocument::NewRoot(doc, "DTMDocumentationSchema.xml");
    pugi::xml_node header = root.append_child("DocumentHeader");
    header.append_attribute("title") =
        TextOf(context.Dictionary().GetText(section, "func_doc", "label")).c_str();
    // Without a data model the three dtm attributes are absent from the header, not empty.
    if (std::shared_ptr<IPrivateDataModel> model = context.DataModel()) {
        header.append_attribute("dtmName") = model->DTMName().c_str();
        header.append_attribute("dtmVendor") = model->DTMVendor().c_str();
        header.append_attribute("dtmVersion") = model->DTMVersion().c_str();
    }
    header.append_attribute("systemTag") = context.SystemTag().c_str();
    header.append_attribute("deviceType") = TextOf(context.DeviceType().EntryPropertyC()).c_str();
    header.append_attribute("flags") = flags;
    if (!text.empty()) header.append_attribute("text") = text.c_str();

    pugi::xml_node variables = root.append_child("DocumentVariables");
    for (const auto& element : context.Parameters().Elements()) {
        try {
            if (!Selected(*element, flags)) continue;
            pugi::xml_node node = variables.append_child("DocumentVariable");
            node.append_attribute("fdt:name") = element->GetName().c_str();
            element->WriteToDocVariable(node, &context);
            // Counted only after the element has written its entry, so one that raised an error is
            // not included even though its node remains.
            ++documented_;
        } catch (const std::exception&) {
            // An element that cannot document itself is left out; its entry may stay half written.
        }
    }
    return FdtDocument::Text(doc);
}

}  // namespace runtime
