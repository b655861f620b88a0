#pragma once
// Creation of classes by ProgID or CLSID. It is the allow-list of the system: a name that no
// library registered (from NavTree "ctl", a frameset classid, ...) creates nothing. Create returns
// nullptr then and, when asked, says why in `error`; nothing is thrown.
// ProgIDs compare case-insensitively (ASCII), as COM does.
// A registration knows the class its factory returns, so that CreateAs can refuse a class of the
// wrong kind (a DTM named where a page belongs) before it makes one.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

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
    // The same for a factory that returns std::shared_ptr<C>: the registry keeps C as the class's kind.
    template <typename F>
    requires(!std::is_same_v<std::decay_t<F>, Factory>) &&
        std::is_invocable_v<F&> void Register(const std::string& progId, const Guid& clsid, F factory)
    {
        using C = typename std::invoke_result_t<F&>::element_type;
        Add(progId, clsid, Factory(std::move(factory)),
            Kind{[] { throw static_cast<C*>(nullptr); }, std::is_final_v<C>});
    }
    void Unregister(const std::string& progId);

    // Whether the class registered under `progId` implements T, known without creating it: True or
    // False, or nullopt when the registration cannot tell (a factory of a base class that is not final)
    // or the name is not registered.
    template <typename T>
    std::optional<bool> Implements(std::string_view progId) const
    {
        const Entry* e = Find(progId);
        if (!e || !e->kind.throwNull) return std::nullopt;
        try {
            e->kind.throwNull();
        } catch (T*) {
            return true;
        } catch (...) {
            if (e->kind.exact) return false;
        }
        return std::nullopt;
    }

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
        if (Implements<T>(progId) == false) {
            if (error) *error = "Class \"" + std::string(progId) + "\" lacks the requested interface";
            return nullptr;
        }
        auto obj = Create(progId, error);
        auto typed = std::dynamic_pointer_cast<T>(obj);
        if (obj && !typed && error)
            *error = "Class \"" + std::string(progId) + "\" lacks the requested interface";
        return typed;
    }

private:
    // Throwing a null pointer of the class lets a handler for T* tell whether T is a public base.
    struct Kind {
        void (*throwNull)() = nullptr;
        bool exact = false;  // the class is final: what the factory returns is of this class
    };
    struct Entry {
        std::string progId;
        Guid clsid;
        Factory factory;
        Kind kind;
    };
    static std::string Key(std::string_view progId);
    void Add(const std::string& progId, const Guid& clsid, Factory factory, Kind kind);
    const Entry* Find(std::string_view progId) const;
    ComObjectPtr Make(const Entry& e, std::string_view name, std::string* error) const;

    std::map<std::string, Entry> byProgId_;  // key: lower-case ProgID
    std::map<Guid, std::string> byClsid_;    // CLSID -> key
};

}  // namespace platform
