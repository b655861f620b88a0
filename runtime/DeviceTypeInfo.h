#pragma once
// The device type of a data set, from the device-type XML the frame hands to IDtm::InitNew, and the
// device types this DTM supports, from DTMInformation.xml in the XML folder (XMLHelper::Path).
// Both use one element per device type:
//   <fdt:DtmDeviceType>
//     <fdt:VersionInformation name="Corvex HART DTM" vendor="..." version="2.0.7"/>
//     <fdt:DeviceIdentification protocol="HART" manufacturerId="..." deviceTypeId="..."
//                               deviceRevision="2" deviceTypeName="Corvex" vendorName="..."/>
//     <fdt:SupportedLanguages><fdt:LanguageId id="9"/>...</fdt:SupportedLanguages>
//   </fdt:DtmDeviceType>
// Element names with or without the prefix "fdt:"; numbers decimal or hexadecimal ("0x..").
#include <memory>
#include <string>

#include "platform/core/Variant.h"

namespace pugi {
class xml_node;
}

namespace platform {
class PropertyBag;
}

namespace runtime {

class DTMContext;

class DeviceTypeInfo {
public:
    // False when the XML does not parse or holds no device type with manufacturer and device type id;
    // nothing changes then.
    bool LoadDeviceType(const std::string& deviceType, DTMContext& context);
    // The entry of DTMInformation.xml with this manufacturer and device type id, or nullptr (also when
    // the file is missing or does not parse).
    std::shared_ptr<DeviceTypeInfo> FindSupported(DTMContext& context) const;
    // The entry of DTMInformation.xml when it lists exactly one device type; nullptr otherwise.
    static std::shared_ptr<DeviceTypeInfo> OnlySupported(DTMContext& context);

    // The device type kept with the data set, as the nested bag kBagKey of the data set's bag, so that
    // a loaded data set knows its device type as after InitNew; entries of that bag it does not know
    // stay. Nothing is written while the manufacturer or device type id is unknown.
    static constexpr const char* kBagKey = "DeviceType";
    void WriteToPropBag(platform::PropertyBag& bag) const;
    // False when the bag keeps no device type with manufacturer and device type id; nothing changes then.
    // A name or revision stored in a kind it does not take reads as unknown, and a save keeps its line.
    bool ReadFromPropBag(const platform::PropertyBag& bag);

    // Long values; Empty while unknown.
    const platform::Variant& ManufacturerId() const { return manufacturerId_; }
    const platform::Variant& DeviceTypeId() const { return deviceTypeId_; }
    const platform::Variant& DeviceRevision() const { return deviceRevision_; }
    void SetManufacturerId(platform::Variant v) { manufacturerId_ = std::move(v); }
    void SetDeviceTypeId(platform::Variant v) { deviceTypeId_ = std::move(v); }
    void SetDeviceRevision(platform::Variant v) { deviceRevision_ = std::move(v); }

    // The supported language ids as a variant array of Longs; Empty when the device type lists none.
    const platform::Variant& Languages() const { return languages_; }
    void SetLanguages(platform::Variant v) { languages_ = std::move(v); }

    // Runtime properties copied from a supported entry: A the protocol, B the DTM version of the
    // entry, C the DTM name of the entry.
    const platform::Variant& EntryPropertyA() const { return entryA_; }
    const platform::Variant& EntryPropertyB() const { return entryB_; }
    const platform::Variant& EntryPropertyC() const { return entryC_; }
    void SetEntryPropertyA(platform::Variant v) { entryA_ = std::move(v); }
    void SetEntryPropertyB(platform::Variant v) { entryB_ = std::move(v); }
    void SetEntryPropertyC(platform::Variant v) { entryC_ = std::move(v); }

    // The entries copied from the supported entry that the stored bag keeps in a kind the load does not
    // take (kept there as they stand) become the supported entry's again, to be saved so.
    void RestoreUnreadEntries(const DeviceTypeInfo& supported);

    const std::string& DeviceTypeName() const { return deviceTypeName_; }
    const std::string& VendorName() const { return vendorName_; }

private:
    bool ReadFrom(const pugi::xml_node& deviceType);

    platform::Variant manufacturerId_;
    platform::Variant deviceTypeId_;
    platform::Variant deviceRevision_;
    platform::Variant languages_;
    platform::Variant entryA_;
    platform::Variant entryB_;
    platform::Variant entryC_;
    std::string deviceTypeName_;
    std::string vendorName_;
    // Entries of the stored bag in a kind the load does not take: kept there as they stand.
    bool unreadRevision_ = false;
    bool unreadTypeName_ = false;
    bool unreadVendorName_ = false;
    bool unreadLanguages_ = false;
    bool unreadEntryA_ = false;
    bool unreadEntryB_ = false;
    bool unreadEntryC_ = false;
};

}  // namespace runtime
