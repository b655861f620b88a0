#pragma once
// The FDT DTM information XML (IDtmInformation): the DTM's own version information from the data
// model and the device types it supports, as DTMInformation.xml in the XML folder lists them.
//
//   <FDT xmlns="x-schema:DTMInformationSchema.xml" xmlns:fdt="...">
//     <DtmInfo>
//       <fdt:VersionInformation name="..." vendor="..." version="..." date="2026-12-12" descriptor="..."/>
//       <DtmDeviceTypes> ... as in DTMInformation.xml ... </DtmDeviceTypes>
//     </DtmInfo>
//   </FDT>
#include <string>

namespace runtime {

class DTMContext;

class InformationBuilder {
public:
    std::string Build(DTMContext& context);
    // Why the device types are missing from the last result; empty when they are there.
    const std::string& LastErrorText() const { return lastError_; }

private:
    std::string lastError_;
};

}  // namespace runtime
