#pragma once
// Creation of classes by ProgID or CLSID. It is the allow-list of the system: a name that no
// library registered (from NavTree "ctl", a frameset classid, ...) creates nothing. Create returns
// nullptr then and, when asked, says why in `error`; nothing is thrown.
// ProgIDs compare case-insensitively (ASCII), as COM does.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/ComObject.h"
#include "platform/core/Guid.h"

namespace platform {

class ClassRegistry {
public:
    using Factory = std::function<ComObjectPtr()>;

    // The registry of the process; each library fills it from its registerClasses().
    static ClassRegistry& Global();

    // Registers (or replaces) a class. Throws std::invalid_argument for an empty ProgID, a null CLSID,
    // an empty factory, or a ProgID/CLSID already bound to another CLSID/ProgID.
    void Register(const std::string& progId, const Guid& clsid, Factory factory);
    void Unregister(const std::string& progId);

    bool IsRegistered(std::string_view progId) const;
    std::optional<Guid> ClsidFromProgId(std::string_view progId) const;
    // The ProgID as it was registered (original letter case).
    std::optional<std::string> ProgIdFromClsid(const Guid& clsid) const;

    ComObjectPtr Create(std::string_view progId, std::string* error = nullptr) const;
    ComObjectPtr CreateByClsid(const Guid& clsid, std::string* error = nullptr) const;
    // Accepts "clsid:{...}" (as an HTML object tag writes it), a bare GUID text or a ProgID;
    // surrounding blanks are ignored, as a browser ignores them in the attribute.
    ComObjectPtr CreateByName(std::string_view classId, std::string* error = nullptr) const;

    // Creates and casts; nullptr (with the reason) when unregistered or not implementing T.
    template <typename T>
    std::shared_ptr<T> CreateAs(std::string_view progId, std::string* error = nullptr) const
    {
        auto obj = Create(progId, error);
        auto typed = std::dynamic_pointer_cast<T>(obj);
        if (obj && !typed && error)
            *error = "Class \"" + std::string(progId) + "\" lacks the requested interface";
        return typed;
    }

private:
    struct Entry {
        std::string progId;
        Guid clsid;
        Factory factory;
    };
    static std::string Key(std::string_view progId);
    ComObjectPtr Make(const Entry& e, std::string_view name, std::string* error) const;

    std::map<std::string, Entry> byProgId_;  // key: lower-case ProgID
    std::map<Guid, std::string> byClsid_;    // CLSID -> key
};

}  // namespace platform
