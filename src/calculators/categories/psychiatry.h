#pragma once
// Psychiatry calculators (category "psychiatry"), in catalogue order:
// phq9, stop_bang, centor
#include "calculators/calculator.h"

#include <vector>

namespace clinova {

// The module's definitions in catalogue order, built on first use and constant afterwards.
const std::vector<Calculator> &psychiatryCalculators();

} // namespace clinova
