#pragma once
// The catalogue: every built-in calculator in its fixed order, and the lookups by id. The only
// way the rest of the application reaches calculator definitions; nothing adds any at run time.
#include "calculators/calculator.h"

#include <QString>
#include <vector>

namespace clinova {

// The catalogue in its fixed order (lab_values first, unit_converter last): the same list
// object on every call, read-only. Copy it to sort or filter.
const std::vector<Calculator> &allCalculators();

// True when a calculator has exactly this id (case-sensitive, no trimming).
bool isCalculatorDefined(const QString &id);

// The calculator with this id, or nullptr. The pointer stays valid for the whole run.
const Calculator *findDefinedCalculatorById(const QString &id);

} // namespace clinova
