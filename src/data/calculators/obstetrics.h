#pragma once
// Obstetric calculators (category "obstetrics") and, last, the pediatric dosing entry
// (category "pharmacology", routed to its own screen), in catalogue order:
// edd, apgar, bishop, ped_dose
#include "models/calculator.h"

#include <vector>

namespace clinova {

// The module's definitions in catalogue order, built on first use and constant afterwards.
const std::vector<Calculator> &obstetricsCalculators();

} // namespace clinova
