#pragma once
// The unit-converter entry (category "tools"): unit_converter. Its route opens the
// unit-converter screen; the compute function returns the constant empty result.
#include "calculators/calculator.h"

#include <vector>

namespace clinova {

const Calculator &unitConverterCalculator();
// The module's list: the one entry above.
const std::vector<Calculator> &unitConverterCalculators();

} // namespace clinova
