#pragma once
// The largest single dose of a local anaesthetic for a body weight, with or without adrenaline.
#include "calculators/local_anesthetic_dose.h"

namespace clinova {

// Pure and stateless. Checks the input in the order of LocalAnestheticDoseErrorCode and throws a
// LocalAnestheticDoseException for the first failed check; otherwise returns the dose.
class LocalAnestheticDoseService
{
public:
    LocalAnestheticDoseResult calculate(const LocalAnestheticDoseInput &input) const;
};

} // namespace clinova
