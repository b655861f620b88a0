#pragma once
// A text a control shows and did not take, kept with its element (clsDataElement::RefusedEntry): while
// the value held passes its check, the element's input error stands for that text alone, and a request
// built of the element sends the value held.
#include <string>

#include "tolvane/datamodel/clsDataElement.h"
#include "tolvane/dtm/DTMHelpers.h"

namespace tolvane::ShownInputErrors {

// The person typed `text`, which fails its check, over the value the element holds now.
inline void Mark(clsDataElement& element, const std::string& text)
{
    element.RefusedEntry() = clsDataElement::ShownEntry{text, element.TransientValue, {}};
}

inline void Clear(clsDataElement& element)
{
    element.RefusedEntry().reset();
}

inline bool Holds(const clsDataElement& element)
{
    return element.RefusedEntry().has_value();
}

// The entry, while the element still holds the value it was typed over; none once a value was given or
// read since.
inline const clsDataElement::ShownEntry* Standing(const clsDataElement& element)
{
    const auto& entry = element.RefusedEntry();
    return entry && DTMHelpers::IsSameValue(element.TransientValue, entry->over) ? &*entry : nullptr;
}

}  // namespace tolvane::ShownInputErrors
