#pragma once
// Intensive-care scores (category "icu"), in catalogue order:
// qsofa, sofa, apache2, saps2, curreri, nutric
#include "calculators/calculator.h"

#include <vector>

namespace clinova {

// The module's definitions in catalogue order, built on first use and constant afterwards.
const std::vector<Calculator> &icuCalculators();

} // namespace clinova
