#pragma once
// Emergency / trauma calculators (category "emergency"), in catalogue order:
// alvarado, nexus, ottawa, lrinec
#include "calculators/calculator.h"

#include <vector>

namespace clinova {

// The module's definitions in catalogue order, built on first use and constant afterwards.
const std::vector<Calculator> &emergencyCalculators();

} // namespace clinova
