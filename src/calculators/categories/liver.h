#pragma once
// Liver calculators and the Glasgow-Blatchford score (category "liver"), in catalogue order:
// child_pugh, meld_na, ranson, gbs
#include "calculators/calculator.h"

#include <vector>

namespace clinova {

// The module's definitions in catalogue order, built on first use and constant afterwards.
const std::vector<Calculator> &liverCalculators();

} // namespace clinova
