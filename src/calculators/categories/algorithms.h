#pragma once
// Emergency decision algorithms (category "algorithms"), each a single definition, in catalogue
// order: acls, hyperkalemia, anaphylaxis, status_epilepticus, asthma_algo, opioid_toxicity,
// cannabis_toxicity.
#include "calculators/calculator.h"

namespace clinova {

// Each returns its definition (built on first use, constant afterwards); nullptr while a
// definition is not written yet, which the registry skips.
const Calculator *aclsAlgorithm(); // acls
const Calculator *hyperkalemiaAlgorithm(); // hyperkalemia
const Calculator *anaphylaxisAlgorithm(); // anaphylaxis
const Calculator *statusEpilepticusAlgorithm(); // status_epilepticus
const Calculator *asthmaAlgorithm(); // asthma_algo
const Calculator *opioidToxicityAlgorithm(); // opioid_toxicity
const Calculator *cannabisToxicityAlgorithm(); // cannabis_toxicity

} // namespace clinova
