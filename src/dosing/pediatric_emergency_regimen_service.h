#pragma once
// The lookups of the pediatric emergency regimen catalogue and the dose of one regimen for one
// child: checked against general bounds and the regimen's age window and minimum weight, computed
// by the regimen's dose rule, and for oral regimens turned into millilitres and 5-mL spoons.
#include "dosing/pediatric_emergency_regimen.h"

#include <QList>

namespace clinova {

// Pure and stateless. `calculate` throws PediatricEmergencyRegimenException with the first
// failing code, in the order of PediatricEmergencyRegimenErrorCode.
class PediatricEmergencyRegimenService
{
public:
    // The catalogue row of the id (every id has exactly one).
    const PediatricEmergencyRegimen &regimenFor(PediatricEmergencyRegimenId id) const;
    // The drugs offered for an indication, each once, in the order of their first row.
    QList<PediatricEmergencyDrug> drugsFor(PediatricEmergencyIndication indication) const;
    // The routes of a drug for an indication, each once, in catalogue order.
    QList<PediatricEmergencyRoute> routesFor(PediatricEmergencyDrug drug, PediatricEmergencyIndication indication) const;
    // The one row with all three; std::out_of_range for a combination that drugsFor and routesFor
    // never offer.
    const PediatricEmergencyRegimen &regimenForSelection(PediatricEmergencyDrug drug,
                                                         PediatricEmergencyIndication indication,
                                                         PediatricEmergencyRoute route) const;

    PediatricEmergencyRegimenResult calculate(const PediatricEmergencyRegimenInput &input) const;
};

} // namespace clinova
