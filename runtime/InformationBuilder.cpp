/*
 * Puts the XML together in two independent steps, the version attributes from the data model and a
 * copy of the device type list from disk. Either source may fail without stopping the other: Build
 * still returns a document with what it got and leaves a text in lastError_, which it clears at
 * the start.
 */
#include "runtime/InformationBuilder.h"

#include <cstdio>
#include <exception>

#include "platform/core/VbConv.h"
#include "platform/core/XmlHelpers.h"
#include "runtime/DTMContext.h"
#include "runtime/FdtDocument.h"
#include "runtime/IPrivateDataModel.h"
#include "runtime/XMLHelper.h"

namespace runtime {
namespace {

// ISO form, whatever the locale.
std::string DateText(const platform::Variant& date)
{
    try {
        // A missing date or serial 0 gives an empty text, and so does a conversion that throws.
        if (date.IsEmpty() || platform::CDbl(date) == 0.0) return {};
        const platform::DateParts d = platform::SplitDateSerial(platform::CDbl(date));
        char text[16];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
        return text;
    } catch (...) {
        return {};
    }
}

}  // namespace

std::string InformationBuilder::Build(DTMContext& context)
{
    lastError_.clear();
    pugi::xml_document doc;
    pugi::xml_node info = FdtDocument::NewRoot(doc, "DTMInformationSchema.xml").append_child("DtmInfo");
    pugi::xml_node version = info.append_child("fdt:VersionInformation");
    if (std::shared_ptr<IPrivateDataModel> model = context.DataModel()) {
        // Attributes written before a getter throws stay: if DTMVersion fails, name and vendor are
        // kept and the rest is absent.
        try {
            version.append_attribute("name") = model->DTMName().c_str();
            version.append_attribute("vendor") = model->DTMVendor().c_str();
            version.append_attribute("version") = model->DTMVersion().c_str();
            version.append_attribute("date") = DateText(model->DTMDate()).c_str();
            version.append_attribute("descriptor") = model->DTMDescriptor().c_str();
        } catch (const std::exception& e) {
            lastError_ = std::string("The data model gave no version information: ") + e.what();
        }
    }

    pugi::xml_document identity;
    const platform::xml::LoadResult loaded =
        platform::xml::LoadFile(identity, context.XMLHelpers().Path() + "DTMInformation.xml");
    // A failed load gives a null node too, so the one test below covers both cases.
    pugi::xml_node types = loaded ? FdtDocument::FirstElement(identity, "DtmDeviceTypes") : pugi::xml_node();
    if (types)
        info.append_copy(types);
    else
        lastError_ = loaded ? "DTMInformation.xml lists no device types." : loaded.error;
    return FdtDocument::Text(doc);
}

}  // namespace runtime
