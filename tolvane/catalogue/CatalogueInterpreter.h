#pragma once
// Feeds catalogue tables to the element factory, the object definitions and the element setters, in
// table order.
#include <span>

#include "tolvane/catalogue/CatalogueTable.h"

namespace runtime {
class ParameterCollection;
}

namespace tolvane {

// Creates every object and element of the sections. Errors of the factory, the definitions or the data
// set reach the caller; what was created before stays.
void RunCatalogueSections(runtime::ParameterCollection& Parameters,
                          std::span<const CatalogueSection> Sections);

}  // namespace tolvane
