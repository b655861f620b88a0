#pragma once
// The DTM's own per-instance settings, persisted with the data set as one XML text under
// "PersistMan.PropertyBag": a root PersistMan and, for a property named "a/b", the elements a and b
// nested below it, b carrying the attribute "Value".
#include <memory>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "platform/core/ComObject.h"
#include "platform/core/Event.h"
#include "platform/core/Variant.h"
#include "runtime/IPrivatePersist.h"

namespace tolvane {

class clsPersistMan : public platform::ComObject, public runtime::IPrivatePersist {
public:
    static constexpr const char* kPropertyBagKey = "PersistMan.PropertyBag";

    clsPersistMan();
    ~clsPersistMan() override;

    // --- IPrivatePersist ---
    void InitNew(runtime::DTMContext* context) override;
    void ReadFromPropBag(const platform::PropertyBag& bag) override;
    void WriteToPropBag(platform::PropertyBag& bag) override;

    // The stored value as text (Null for an element without "Value"), else DefaultValue (Empty
    // without one).
    platform::Variant ReadProperty(const std::string& Name,
                                   const std::optional<platform::Variant>& DefaultValue = std::nullopt) const;
    // Stores the value unless it equals the given default; always returns Empty.
    platform::Variant WriteProperty(const std::string& Name, const platform::Variant& Value,
                                    const std::optional<platform::Variant>& DefaultValue = std::nullopt);

    bool HasDocument() const { return document_ != nullptr; }
    // The document's XML text; empty without a document.
    std::string DocumentXml() const;

    platform::Event<> OnReadFromPropBag;
    platform::Event<> OnWriteToPropBag;

private:
    std::unique_ptr<pugi::xml_document> document_;
};

}  // namespace tolvane
