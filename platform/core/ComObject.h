#pragma once
// Common base of every object created by name through the class registry. "Does it implement X"
// is a dynamic_cast from this base to the interface.
#include <memory>

namespace platform {

class ComObject {
public:
    virtual ~ComObject() = default;

protected:
    ComObject() = default;
    ComObject(const ComObject&) = default;
    ComObject& operator=(const ComObject&) = default;
};

using ComObjectPtr = std::shared_ptr<ComObject>;

// The object as interface T, or nullptr when it does not implement T.
template <typename T>
std::shared_ptr<T> QueryInterface(const ComObjectPtr& object)
{
    return std::dynamic_pointer_cast<T>(object);
}

}  // namespace platform
