/*
 * Creates objects by ProgID or CLSID from two maps that are kept in step: one from the lower-case
 * ProgID to the registration, one from the CLSID to that key. Add checks everything before it
 * writes to either map, and Unregister removes from both. The creating methods look up an entry
 * and leave the factory call to Make. Nothing here locks, so registering must not overlap with
 * lookups on other threads.
 */
#include "platform/core/ClassRegistry.h"

#include <stdexcept>

namespace platform {

namespace {

// The result is a view into the caller's text and lives no longer than that.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

ClassRegistry& ClassRegistry::Global()
{
    // Built on the first call, so code that registers during static initialization already finds
    // it ready.
    static ClassRegistry registry;
    return registry;
}

// Changes only A to Z, independent of the locale: "Paramix.ctlCheckBox" becomes
// "paramix.ctlcheckbox". Each access by ProgID has to go through it.
std::string ClassRegistry::Key(std::string_view progId)
{
    std::string key(progId);
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

void ClassRegistry::Register(const std::string& progId, const Guid& clsid, Factory factory)
{
    // The empty Kind means that the class is unknown, so CreateAs can check it only after creating
    // the object.
    Add(progId, clsid, std::move(factory), Kind{});
}

// The pointer leads into the map and is valid until that ProgID is unregistered.
const ClassRegistry::Entry* ClassRegistry::Find(std::string_view progId) const
{
    const auto it = byProgId_.find(Key(progId));
    return it == byProgId_.end() ? nullptr : &it->second;
}

void ClassRegistry::Add(const std::string& progId, const Guid& clsid, Factory factory, Kind kind)
{
    if (progId.empty()) throw std::invalid_argument("ClassRegistry: empty ProgID");
    if (clsid.IsNull()) throw std::invalid_argument("ClassRegistry: null CLSID for " + progId);
    if (!factory) throw std::invalid_argument("ClassRegistry: no factory for " + progId);
    const std::string key = Key(progId);
    // Together the two checks keep ProgID and CLSID one to one. Registering the same pair again
    // passes both and replaces the factory, the kind and the letter case.
    if (auto it = byProgId_.find(key); it != byProgId_.end() && it->second.clsid != clsid)
        throw std::invalid_argument("ClassRegistry: " + progId + " is registered with another CLSID");
    if (auto it = byClsid_.find(clsid); it != byClsid_.end() && it->second != key)
        throw std::invalid_argument("ClassRegistry: CLSID " + clsid.ToString() + " belongs to " +
                                    byProgId_.at(it->second).progId);
    byProgId_[key] = Entry{progId, clsid, std::move(factory), kind};
    byClsid_[clsid] = key;
}

void ClassRegistry::Unregister(const std::string& progId)
{
    auto it = byProgId_.find(Key(progId));
    if (it == byProgId_.end()) return;
    // Goes first, because the CLSID is read from the entry that the next statement destroys.
    byClsid_.erase(it->second.clsid);
    byProgId_.erase(it);
}

bool ClassRegistry::IsRegistered(std::string_view progId) const
{
    return byProgId_.count(Key(progId)) != 0;
}

std::optional<Guid> ClassRegistry::ClsidFromProgId(std::string_view progId) const
{
    auto it = byProgId_.find(Key(progId));
    if (it == byProgId_.end()) return std::nullopt;
    return it->second.clsid;
}

std::optional<std::string> ClassRegistry::ProgIdFromClsid(const Guid& clsid) const
{
    auto it = byClsid_.find(clsid);
    if (it == byClsid_.end()) return std::nullopt;
    return byProgId_.at(it->second).progId;
}

// `name` is the ProgID or CLSID the caller asked for and serves only the message.
ComObjectPtr ClassRegistry::Make(const Entry& e, std::string_view name, std::string* error) const
{
    ComObjectPtr obj = e.factory();
    if (!obj && error) *error = "Class \"" + std::string(name) + "\" could not be created";
    return obj;
}

ComObjectPtr ClassRegistry::Create(std::string_view progId, std::string* error) const
{
    auto it = byProgId_.find(Key(progId));
    if (it == byProgId_.end()) {
        if (error) *error = "Class \"" + std::string(progId) + "\" is not registered";
        return nullptr;
    }
    return Make(it->second, progId, error);
}

ComObjectPtr ClassRegistry::CreateByClsid(const Guid& clsid, std::string* error) const
{
    auto it = byClsid_.find(clsid);
    if (it == byClsid_.end()) {
        if (error) *error = "Class " + clsid.ToString() + " is not registered";
        return nullptr;
    }
    return Make(byProgId_.at(it->second), clsid.ToString(), error);
}

ComObjectPtr ClassRegistry::CreateByName(std::string_view classId, std::string* error) const
{
    std::string_view name = Trim(classId);
    // A bare "clsid:" with nothing after it is too short for this branch and ends up being looked
    // up as a ProgID.
    if (name.size() > 6 && Key(name.substr(0, 6)) == "clsid:") {
        name = Trim(name.substr(6));
        auto guid = Guid::Parse(name);
        if (!guid) {
            if (error) *error = "\"" + std::string(classId) + "\" is not a valid class id";
            return nullptr;
        }
        return CreateByClsid(*guid, error);
    }
    // A text that parses as a GUID is looked up only as a CLSID, without falling back to the
    // ProgIDs.
    if (auto guid = Guid::Parse(name)) return CreateByClsid(*guid, error);
    return Create(name, error);
}

}  // namespace platform
