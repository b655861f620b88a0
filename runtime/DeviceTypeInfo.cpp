/*
 * Reads a device type's identity from XML or from a stored property bag, and writes it back to the
 * bag. The XML loaders pass through ReadFrom, which, like ReadFromPropBag, fills a fresh object
 * and assigns it to this one only on success, so a failed read changes nothing. Unread flags link
 * load and save: ReadFromPropBag sets one for an entry it cannot take, WriteToPropBag then leaves
 * that key out, and RestoreUnreadEntries clears the flags of the entries it supplies from a
 * supported device type.
 */
#include "runtime/DeviceTypeInfo.h"

#include <optional>

#include <pugixml.hpp>

#include "platform/core/PropertyBag.h"
#include "platform/core/XmlHelpers.h"
#include "runtime/DTMContext.h"
#include "runtime/FdtXml.h"
#include "runtime/XMLHelper.h"

namespace runtime {

namespace {

platform::Variant LongOrEmpty(const pugi::xml_node& node, const char* name)
{
    const auto v = fdtxml::IntAttribute(node, name);
    return v ? platform::Variant(*v) : platform::Variant();
}

// pugixml does not resolve namespace prefixes, so both spellings are compared and another prefix
// for the same namespace is not matched.
bool IsDeviceType(const pugi::xml_node& n)
{
    std::string_view name = n.name();
    return n.type() == pugi::node_element && (name == "DtmDeviceType" || name == "fdt:DtmDeviceType");
}

// An identity entry the bag keeps in a kind it does not take (a number for a name, a fraction for the
// revision, a line no reader takes, a nested bag) is none.
std::optional<std::string> StoredText(const platform::PropertyBag& bag, const char* key)
{
    // A missing key gives an empty text, not nullopt, so it counts as read and the next save
    // writes it; nullopt is kept for a key that is there in the wrong kind.
    if (!bag.Contains(key)) return std::string();
    const platform::Variant stored = bag.ReadProperty(key);
    const auto* text = stored.Get<std::string>();
    if (!text) return std::nullopt;
    return *text;
}

// An entry copied from the supported entry that the bag keeps as a line no reader takes, or as a
// nested bag; any value is one.
bool Unreadable(const platform::PropertyBag& bag, const char* key)
{
    return bag.Unread(key) || bag.ReadBag(key) != nullptr;
}

// An absent key gives an Empty revision, an ordinary unknown; a key that is present but Empty or
// not a Long gives nullopt, which makes the save leave it alone.
std::optional<platform::Variant> StoredRevision(const platform::PropertyBag& bag, const char* key)
{
    if (!bag.Contains(key)) return platform::Variant();
    platform::Variant revision = bag.ReadProperty(key);
    if (revision.IsEmpty() || !revision.Get<int32_t>()) return std::nullopt;
    return revision;
}

}  // namespace

bool DeviceTypeInfo::ReadFrom(const pugi::xml_node& deviceType)
{
    // The frame's device type says DeviceIdentification; the DTM's own identity file DeviceIdInformation.
    pugi::xml_node id = fdtxml::FindElement(deviceType, "DeviceIdentification");
    if (!id) id = fdtxml::FindElement(deviceType, "DeviceIdInformation");
    // Both ids must read as numbers before anything is filled in; FindSupported dereferences them
    // on the strength of this check.
    if (!id || !fdtxml::IntAttribute(id, "manufacturerId") || !fdtxml::IntAttribute(id, "deviceTypeId"))
        return false;
    const pugi::xml_node version = fdtxml::FindElement(deviceType, "VersionInformation");

    // A fresh object also starts with its unread flags false, so after a load from XML the next
    // save writes each entry.
    DeviceTypeInfo read;
    read.manufacturerId_ = LongOrEmpty(id, "manufacturerId");
    read.deviceTypeId_ = LongOrEmpty(id, "deviceTypeId");
    read.deviceRevision_ = LongOrEmpty(id, "deviceRevision");
    read.deviceTypeName_ = id.attribute("deviceTypeName").value();
    read.vendorName_ = id.attribute("vendorName").value();
    // protocol wins over protocolId, and HART stands in when neither attribute exists.
    const pugi::xml_attribute protocol =
        id.attribute("protocol") ? id.attribute("protocol") : id.attribute("protocolId");
    read.entryA_ = platform::Variant(std::string(protocol.as_string("HART")));
    read.entryB_ = platform::Variant(std::string(version.attribute("version").value()));
    read.entryC_ = platform::Variant(std::string(version.attribute("name").value()));

    platform::VariantArray languages;
    if (const pugi::xml_node list = fdtxml::FindElement(deviceType, "SupportedLanguages")) {
        for (const pugi::xml_node lang : list.children()) {
            if (const auto lcid = fdtxml::IntAttribute(lang, "id")) languages.items.emplace_back(*lcid);
        }
    }
    // A list without one readable id leaves the languages Empty rather than an empty array.
    if (!languages.items.empty()) read.languages_ = platform::Variant(std::move(languages));
    *this = std::move(read);
    return true;
}

bool DeviceTypeInfo::LoadDeviceType(const std::string& deviceType, DTMContext& /*context*/)
{
    pugi::xml_document doc;
    if (!platform::xml::LoadString(doc, deviceType)) return false;
    // A root that is itself a device type is taken; otherwise the first one found depth-first.
    pugi::xml_node node =
        IsDeviceType(doc.document_element()) ? doc.document_element() : doc.find_node(IsDeviceType);
    if (!node) node = doc.document_element();  // a bare identification is accepted as well
    return ReadFrom(node);
}

std::shared_ptr<DeviceTypeInfo> DeviceTypeInfo::FindSupported(DTMContext& context) const
{
    const auto* man = manufacturerId_.Get<int32_t>();
    const auto* type = deviceTypeId_.Get<int32_t>();
    if (!man || !type) return nullptr;
    pugi::xml_document doc;
    if (!platform::xml::LoadFile(doc, context.XMLHelpers().Path() + "DTMInformation.xml")) return nullptr;
    std::shared_ptr<DeviceTypeInfo> found;
    // The first match in document order wins, as a true result ends find_node; an entry that
    // ReadFrom refuses is passed over.
    doc.find_node([&](const pugi::xml_node& n) {
        if (!IsDeviceType(n)) return false;
        auto entry = std::make_shared<DeviceTypeInfo>();
        if (!entry->ReadFrom(n)) return false;
        if (*entry->manufacturerId_.Get<int32_t>() != *man || *entry->deviceTypeId_.Get<int32_t>() != *type)
            return false;
        found = std::move(entry);
        return true;
    });
    return found;
}

std::shared_ptr<DeviceTypeInfo> DeviceTypeInfo::OnlySupported(DTMContext& context)
{
    pugi::xml_document doc;
    if (!platform::xml::LoadFile(doc, context.XMLHelpers().Path() + "DTMInformation.xml")) return nullptr;
    std::shared_ptr<DeviceTypeInfo> only;
    size_t count = 0;
    doc.find_node([&](const pugi::xml_node& n) {
        if (!IsDeviceType(n)) return false;
        auto entry = std::make_shared<DeviceTypeInfo>();
        if (entry->ReadFrom(n)) only = std::move(entry);
        // Refused entries count too: one readable and one unreadable device type make 2, hence
        // nullptr, and a single unreadable one makes 1 with only still null.
        return ++count > 1;
    });
    return count == 1 ? only : nullptr;
}

void DeviceTypeInfo::WriteToPropBag(platform::PropertyBag& bag) const
{
    // Without both ids the bag stays as it is, including a device type stored there earlier.
    if (manufacturerId_.IsEmpty() || deviceTypeId_.IsEmpty()) return;
    platform::PropertyBag kept;
    kept.WriteProperty("ManufacturerId", manufacturerId_);
    kept.WriteProperty("DeviceTypeId", deviceTypeId_);
    // An entry the load could not take is saved as the bag states it.
    if (!unreadRevision_) kept.WriteProperty("DeviceRevision", deviceRevision_);
    if (!unreadTypeName_) kept.WriteProperty("DeviceTypeName", platform::Variant(deviceTypeName_));
    if (!unreadVendorName_) kept.WriteProperty("VendorName", platform::Variant(vendorName_));
    if (!unreadLanguages_) kept.WriteProperty("Languages", languages_);
    if (!unreadEntryA_) kept.WriteProperty("EntryPropertyA", entryA_);
    if (!unreadEntryB_) kept.WriteProperty("EntryPropertyB", entryB_);
    if (!unreadEntryC_) kept.WriteProperty("EntryPropertyC", entryC_);
    // Into the stored bag: what a newer build keeps there stays.
    bag.MergeBag(kBagKey, kept);
}

bool DeviceTypeInfo::ReadFromPropBag(const platform::PropertyBag& bag)
{
    const platform::PropertyBag* kept = bag.ReadBag(kBagKey);
    if (!kept) return false;
    DeviceTypeInfo read;
    read.manufacturerId_ = kept->ReadProperty("ManufacturerId");
    read.deviceTypeId_ = kept->ReadProperty("DeviceTypeId");
    if (!read.manufacturerId_.Get<int32_t>() || !read.deviceTypeId_.Get<int32_t>()) return false;
    const std::optional<platform::Variant> revision = StoredRevision(*kept, "DeviceRevision");
    const std::optional<std::string> typeName = StoredText(*kept, "DeviceTypeName");
    const std::optional<std::string> vendorName = StoredText(*kept, "VendorName");
    read.deviceRevision_ = revision.value_or(platform::Variant());
    read.deviceTypeName_ = typeName.value_or(std::string());
    read.vendorName_ = vendorName.value_or(std::string());
    // Only nullopt sets a flag: a revision stored in another kind leaves deviceRevision_ Empty
    // with the flag true, a missing one leaves it Empty with the flag false.
    read.unreadRevision_ = !revision;
    read.unreadTypeName_ = !typeName;
    read.unreadVendorName_ = !vendorName;
    read.unreadLanguages_ = Unreadable(*kept, "Languages");
    read.unreadEntryA_ = Unreadable(*kept, "EntryPropertyA");
    read.unreadEntryB_ = Unreadable(*kept, "EntryPropertyB");
    read.unreadEntryC_ = Unreadable(*kept, "EntryPropertyC");
    // These are read even when flagged; the flag, not the value, decides whether a save writes the
    // entry.
    read.languages_ = kept->ReadProperty("Languages");
    read.entryA_ = kept->ReadProperty("EntryPropertyA");
    read.entryB_ = kept->ReadProperty("EntryPropertyB");
    read.entryC_ = kept->ReadProperty("EntryPropertyC");
    *this = std::move(read);
    return true;
}

void DeviceTypeInfo::RestoreUnreadEntries(const DeviceTypeInfo& supported)
{
    // Clearing the flag lets the next WriteToPropBag write the entry again. Revision and names
    // keep their flags, since they are not among the entries copied from a supported device type.
    const auto restore = [](bool& unread, platform::Variant& value, const platform::Variant& known) {
        if (!unread) return;
        value = known;
        unread = false;
    };
    restore(unreadLanguages_, languages_, supported.languages_);
    restore(unreadEntryA_, entryA_, supported.entryA_);
    restore(unreadEntryB_, entryB_, supported.entryB_);
    restore(unreadEntryC_, entryC_, supported.entryC_);
}

}  // namespace runtime
