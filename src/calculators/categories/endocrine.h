#pragma once
// Endocrine calculators (category "endocrine"), in catalogue order:
// homa_ir, hba1c, insulin_bsa
#include "calculators/calculator.h"

#include <vector>

namespace clinova {

// The module's definitions in catalogue order, built on first use and constant afterwards.
const std::vector<Calculator> &endocrineCalculators();

} // namespace clinova
