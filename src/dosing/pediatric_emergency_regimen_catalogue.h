#pragma once
// The built-in catalogue of pediatric emergency regimens: 21 rows, one per
// PediatricEmergencyRegimenId, in the order in which drugs and routes are offered. Read through
// PediatricEmergencyRegimenService; constant for the life of the program.
#include "dosing/pediatric_emergency_regimen.h"

#include <span>

namespace clinova {

std::span<const PediatricEmergencyRegimen> pediatricEmergencyRegimens();

} // namespace clinova
