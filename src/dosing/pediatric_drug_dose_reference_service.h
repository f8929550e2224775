#pragma once
// The built-in pediatric reference-dose table and the usual dose range in mg for a body weight:
// the drug's mg/kg range times the weight, each end limited by the drug's absolute maximum.
#include "dosing/pediatric_drug_dose_reference.h"

#include <span>

namespace clinova {

// Pure and stateless. `calculate` checks the weight, then throws
// PediatricDrugDoseReferenceException(calculationOutOfRange) when a product is not a finite
// positive number.
class PediatricDrugDoseReferenceService
{
public:
    // The table in the order of the drug list.
    static std::span<const PediatricDrugDoseReference> table();

    // The first row of the drug; std::out_of_range for a drug without a row.
    const PediatricDrugDoseReference &referenceFor(PediatricReferenceDrug drug) const;

    PediatricDrugDoseReferenceResult calculate(PediatricReferenceDrug drug, double weightKg) const;
};

} // namespace clinova
