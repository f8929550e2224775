#pragma once
// Cardiology calculators (category "cardiology"), in catalogue order:
// cha2ds2va, hasbled, heart, timi, map, qtc, addrs, ascvd, duke, sgarbossa
#include "calculators/calculator.h"

#include <vector>

namespace clinova {

// The module's definitions in catalogue order, built on first use and constant afterwards.
const std::vector<Calculator> &cardiologyCalculators();

} // namespace clinova
