#pragma once
// Renal function and electrolyte calculators (category "nephrology"), in catalogue order:
// egfr_ckdepi, egfr_mdrd, crcl, corr_ca, corr_na, fwd
#include "calculators/calculator.h"

#include <vector>

namespace clinova {

// The module's definitions in catalogue order, built on first use and constant afterwards.
const std::vector<Calculator> &nephrologyCalculators();

} // namespace clinova
