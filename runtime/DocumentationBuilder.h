#pragma once
// The runtime's part of the FDT documentation XML: the document with its header and an empty or
// filled FDT/DocumentVariables, to which the DTM appends its own entries.
//
//   <FDT xmlns="x-schema:DTMDocumentationSchema.xml" xmlns:fdt="...">
//     <DocumentHeader title="..." dtmName="..." dtmVendor="..." dtmVersion="..." systemTag="..."
//                     deviceType="..." flags="..." text="..."/>
//     <DocumentVariables> <DocumentVariable fdt:name="..." .../> ... </DocumentVariables>
//   </FDT>
//
// The flags select the elements the runtime documents itself, by bits of their element mode (the
// bits the catalogue carries for the runtime, 0x100000 and 0x800000 among them) and, for 0x400000,
// by that bit of their status word, which the page host sets on the elements of the pages shown.
// Each selected element writes its own entry (IPrivateDataElement::WriteToDocVariable), in
// definition order; the element places it by its sort order.
#include <cstdint>
#include <string>

namespace runtime {

class DTMContext;

class DocumentationBuilder {
public:
    static constexpr int32_t kShownPagesFlag = 0x400000;

    // `section` names the dictionary section of the title ("func_doc", attribute "label"); `text`,
    // when not empty, is kept in the header.
    std::string Build(DTMContext& context, const std::string& section, int32_t flags,
                      const std::string& text);

    // Elements documented by the last Build.
    int32_t Documented() const { return documented_; }

private:
    int32_t documented_ = 0;
};

}  // namespace runtime
