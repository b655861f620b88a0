#pragma once
// A reference that does not keep its object alive (a child's back reference to its owner). Reading
// it after the object is gone gives null instead of a dead object.
#include <memory>

#include "platform/core/ComObject.h"

namespace wayfell {

class clsHiddenRef {
public:
    void SetItem(const platform::ComObjectPtr& aObject) { item_ = aObject; }
    platform::ComObjectPtr Item() const { return item_.lock(); }

private:
    std::weak_ptr<platform::ComObject> item_;
};

}  // namespace wayfell
