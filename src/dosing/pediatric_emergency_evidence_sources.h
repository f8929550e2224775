#pragma once
// The evidence sources of the pediatric emergency regimens: one record per source with the title
// shown on its source card (the same in every language) and the address of the guideline page.
#include "dosing/pediatric_emergency_regimen.h"

#include <QLatin1StringView>

#include <span>

namespace clinova {

struct PediatricEmergencyEvidenceSource
{
    PediatricEmergencySource source;
    QLatin1StringView title; // never translated
    QLatin1StringView url;   // opened in the system browser
};

// All records, one per source, in the order of PediatricEmergencySource.
std::span<const PediatricEmergencyEvidenceSource> pediatricEmergencyEvidenceSources();

// The record of a source.
const PediatricEmergencyEvidenceSource &pediatricEmergencyEvidenceSource(PediatricEmergencySource source);

} // namespace clinova
