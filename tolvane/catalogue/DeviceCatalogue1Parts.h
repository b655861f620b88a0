#pragma once
// The first builder's table is written in two sources; these join them.
#include <span>

#include "tolvane/catalogue/CatalogueTable.h"

namespace tolvane {

std::span<const CatalogueSection> DeviceCatalogue1FirstSections();     // sections 1 to 14
std::span<const CatalogueSection> DeviceCatalogue1TerminalSections();  // sections 15 to 21

}  // namespace tolvane
