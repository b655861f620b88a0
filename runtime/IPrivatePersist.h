#pragma once
// An object the runtime persists together with the data set (registered with
// DTMContext::AddPersistObject).
namespace platform {
class PropertyBag;
}

namespace runtime {

class DTMContext;

class IPrivatePersist {
public:
    virtual ~IPrivatePersist();

    // A new data set; `context` is the runtime context that initialises it.
    virtual void InitNew(DTMContext* context) = 0;
    virtual void ReadFromPropBag(const platform::PropertyBag& bag) = 0;
    virtual void WriteToPropBag(platform::PropertyBag& bag) = 0;
};

}  // namespace runtime
