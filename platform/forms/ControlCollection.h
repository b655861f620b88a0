#pragma once
// The Controls collection of a form: every control of the form, nested ones included, in the order of
// the form table, then those loaded at run time. The order decides nested invoke ids, request order
// and print order.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/VbError.h"
#include "platform/forms/Control.h"

namespace platform {

class ControlCollection {
public:
    using Ptr = std::shared_ptr<Control>;

    size_t Count() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    // Zero-based, as VB's Controls(i). Raises VbError 9 out of range.
    Control& Item(size_t i) const;
    const Ptr& ItemPtr(size_t i) const;

    // The control of that name (case-insensitive, as VB names are) that is not an array member, or the
    // array member with that index; nullptr when there is none.
    Control* Find(std::string_view name) const;
    Control* Find(std::string_view name, int index) const;
    // The members of a control array, in ascending index order.
    std::vector<Control*> Array(std::string_view name) const;

    // A control of the given type; raises VbError 9 when missing, 13 when of another type.
    template <typename T>
    T& Get(std::string_view name, int index = -1) const
    {
        Control* c = index < 0 ? Find(name) : Find(name, index);
        if (!c) throw VbError(9, std::string(name), "No control " + std::string(name) + " on the form");
        auto* t = dynamic_cast<T*>(c);
        if (!t) throw VbError(13, std::string(name), "Control " + std::string(name) + " has another type");
        return *t;
    }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    void Add(Ptr control) { items_.push_back(std::move(control)); }
    // Removes and returns the control; nullptr when it is not in the collection.
    Ptr Remove(const Control& control);
    void Clear() { items_.clear(); }

private:
    std::vector<Ptr> items_;
};

bool SameControlName(std::string_view a, std::string_view b);

}  // namespace platform
