#pragma once
// The elements whose input error stands for a text a control shows and did not take, the value the
// element holds passing its check: a request built of such an element sends the value held.
#include <unordered_set>

namespace tolvane {

class clsDataElement;

namespace ShownInputErrors {

inline std::unordered_set<const clsDataElement*>& Marked()
{
    static std::unordered_set<const clsDataElement*> marked;
    return marked;
}

inline void Mark(const clsDataElement& element, bool shownOnly)
{
    if (shownOnly)
        Marked().insert(&element);
    else
        Marked().erase(&element);
}

inline bool Holds(const clsDataElement& element)
{
    return Marked().count(&element) > 0;
}

}  // namespace ShownInputErrors
}  // namespace tolvane
