#pragma once
// Pulmonary calculators (category "pulmonary"), in catalogue order:
// wells_pe, wells_dvt, perc, geneva, curb65, psi
#include "calculators/calculator.h"

#include <vector>

namespace clinova {

// The module's definitions in catalogue order, built on first use and constant afterwards.
const std::vector<Calculator> &pulmonaryCalculators();

} // namespace clinova
