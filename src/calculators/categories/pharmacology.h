#pragma once
// Pharmacology and toxicology calculators (category "pharmacology"), in catalogue order:
// vasoactive, ped_resuscitation, steroid, opioid, vanco, aminoglycoside,
// local_anesthetic_max, lipid_rescue, rumack_matthew, nac_regimen
#include "calculators/calculator.h"

#include <vector>

namespace clinova {

// The module's definitions in catalogue order, built on first use and constant afterwards.
const std::vector<Calculator> &pharmacologyCalculators();

} // namespace clinova
