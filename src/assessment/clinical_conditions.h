#pragma once
// The built-in clinical conditions, in the order the home screen shows them.
#include "assessment/clinical_condition.h"

#include <QString>
#include <vector>

namespace clinova {

// The twelve conditions, built once on first use and never changed; the same list on every call.
const std::vector<ClinicalCondition> &clinicalConditions();

// The first condition with exactly this id, or nullptr.
const ClinicalCondition *findClinicalCondition(const QString &conditionId);

} // namespace clinova
