#pragma once
// Fluid calculators (category "fluid"), in catalogue order:
// fluid_holliday, parkland, tbsa, anion_gap, osmolarity, bicarb_deficit
#include "calculators/calculator.h"

#include <vector>

namespace clinova {

// The module's definitions in catalogue order, built on first use and constant afterwards.
const std::vector<Calculator> &fluidCalculators();

} // namespace clinova
