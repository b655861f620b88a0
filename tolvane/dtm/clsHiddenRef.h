#pragma once
// Holds one object without keeping it alive: the navigation model keeps the DTM context here, which
// owns the model in turn. Reading after the object has ended gives nothing instead of a dangling one.
#include <memory>

namespace tolvane {

template <typename T>
class clsHiddenRef {
public:
    void Item(const std::shared_ptr<T>& object) { item_ = object; }
    // A counted reference for the caller, or nullptr when none was stored or it has ended.
    std::shared_ptr<T> Item() const { return item_.lock(); }

private:
    std::weak_ptr<T> item_;
};

}  // namespace tolvane
