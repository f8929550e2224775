#pragma once
// Obstetric calculators (category "obstetrics") and, last, the pediatric dosing entry
// (category "pharmacology", routed to its own screen), in catalogue order:
// edd, apgar, bishop, ped_dose
#include "calculators/calculator.h"

#include <QDate>

#include <functional>
#include <vector>

namespace clinova {

// The module's definitions in catalogue order, built on first use and constant afterwards.
const std::vector<Calculator> &obstetricsCalculators();

// The date up to which the due-date calculator counts the gestational age: today's local date
// unless another source is set. Tests set a fixed date; an empty function restores the system
// clock. Not thread-safe: set it before computing.
using TodaySource = std::function<QDate()>;
void setEddTodaySource(TodaySource source);

} // namespace clinova
