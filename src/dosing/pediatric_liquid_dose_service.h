#pragma once
// Turns a prescribed pediatric dose into a volume of an oral liquid that a measuring device can
// give: caps in mg, rounding to whole device steps that never go past a cap, the deviation this
// causes, the daily volume and, when asked, the course total and the number of bottles.
#include "dosing/pediatric_liquid_dose.h"

#include <QList>

namespace clinova {

// Pure and stateless. Checks the input in the order of PediatricLiquidDoseErrorCode and throws a
// PediatricLiquidDoseException with the first failing code; a value that overflows, underflows
// or is too large to count in whole steps or bottles gives calculationOutOfRange.
class PediatricLiquidDoseService
{
public:
    PediatricLiquidDoseResult calculate(const PediatricLiquidDoseInput &input) const;
    // Every check of the input that fails, in check order (at most one per value: a weight that
    // is no positive number is not also out of range); empty when the input may be calculated.
    // The first is the code `calculate` throws for it.
    QList<PediatricLiquidDoseErrorCode> validate(const PediatricLiquidDoseInput &input) const;
};

} // namespace clinova
