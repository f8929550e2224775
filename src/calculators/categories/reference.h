#pragma once
// Reference cards (category "reference"), each a single definition, in catalogue order:
// lab_values, ped_vitals. They compute nothing from measurements and show a reference text.
#include "calculators/calculator.h"

namespace clinova {

const Calculator *labValuesRef();  // lab_values: adult laboratory reference intervals
const Calculator *pedVitalsRef();  // ped_vitals: paediatric vital-sign bands by age group

} // namespace clinova
