#pragma once
// The runtime's view of one data element: the data set keeps, persists, transfers and documents
// every element through these members only. The DTM's own code uses the element class directly
// (dynamic_cast from this interface).
#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "platform/core/Variant.h"

namespace platform {
class PropertyBag;
}

namespace runtime {

class DTMContext;

class IPrivateDataElement {
public:
    virtual ~IPrivateDataElement();

    virtual std::string GetName() const = 0;
    virtual void LetName(const std::string& value) = 0;
    virtual int32_t GetValueType() const = 0;
    virtual void LetValueType(int32_t value) = 0;
    virtual int32_t GetValueTypeLength() const = 0;
    virtual void LetValueTypeLength(int32_t value) = 0;
    // The status word without the attribute bits 0x0F000000; assigning keeps them.
    virtual int32_t GetStatusFlags() const = 0;
    virtual void LetStatusFlags(int32_t value) = 0;
    virtual int32_t GetElementMode() const = 0;
    virtual void LetElementMode(int32_t value) = 0;
    virtual platform::Variant GetTransientValue() const = 0;
    virtual void LetTransientValue(const platform::Variant& value) = 0;
    virtual platform::Variant GetPersistentValue() const = 0;
    virtual void LetPersistentValue(const platform::Variant& value) = 0;
    virtual platform::Variant GetDeviceValue() const = 0;
    virtual void LetDeviceValue(const platform::Variant& value) = 0;

    // A new data set: the transient value takes the initial value, device and persistent values empty.
    // Both arguments are the runtime's own and may be null/Empty; the element does not use them.
    virtual bool InitNew(DTMContext* context, const platform::Variant& extra) = 0;

    // Persistence and FDT XML. The context may be null: then no unit table is available and unit
    // texts stay unresolved.
    virtual bool ReadFromPropBag(platform::PropertyBag& bag, DTMContext* context) = 0;
    virtual bool WriteToPropBag(platform::PropertyBag& bag, DTMContext* context) = 0;
    virtual bool ReadFromDtmVariable(pugi::xml_node node, DTMContext* context) = 0;
    virtual bool WriteToDtmVariable(pugi::xml_node node, DTMContext* context) = 0;
    // May move the node inside its document (sorting); the node passed in is then gone.
    virtual bool WriteToDocVariable(pugi::xml_node node, DTMContext* context) = 0;

    // Transfer selection; a null context counts as user level 0.
    virtual bool IsUploadParam(DTMContext* context) const = 0;
    virtual bool IsDownloadParam(DTMContext* context) const = 0;
    virtual bool IsDeviceCommand(DTMContext* context) const = 0;

    virtual int32_t GetNestProcessLevel() const = 0;
    virtual void LetNestProcessLevel(int32_t value) = 0;

    // An optional parameter that a device may lack: a read answered "command not implemented" switches
    // it off instead of failing the transfer.
    virtual bool MayBeNotImplemented() const { return false; }
    // What the error response code of the element's last answer means, in the session's language;
    // empty after an answer without error or where no text is known.
    virtual std::string ResponseCodeMeaning() const { return {}; }
};

}  // namespace runtime
