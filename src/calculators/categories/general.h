#pragma once
// General calculators (category "general"), in catalogue order:
// bmi, bsa, ibw, abw, lbw, bfp, harris_benedict, nrs_2002
#include "calculators/calculator.h"

#include <vector>

namespace clinova {

// The module's definitions in catalogue order, built on first use and constant afterwards.
const std::vector<Calculator> &generalCalculators();

} // namespace clinova
