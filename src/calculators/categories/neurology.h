#pragma once
// Neurology calculators (category "neurology"), in catalogue order:
// gcs, gcs_ped, nihss, abcd2
#include "calculators/calculator.h"

#include <vector>

namespace clinova {

// The module's definitions in catalogue order, built on first use and constant afterwards.
const std::vector<Calculator> &neurologyCalculators();

} // namespace clinova
