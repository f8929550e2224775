/*
 * Turns an emergency regimen, a weight and an age into doses and, for an oral regimen, into
 * millilitres and spoons. A calculation runs in a fixed order: the regimen's catalogue row is
 * looked up, the input is checked against that row, the rule of the row's formula is applied, and
 * oral doses are divided by the strength of the liquid. The later steps rely on the earlier checks
 * and do not repeat them. Refused input leaves as a PediatricEmergencyRegimenException, while a
 * row absent from the catalogue raises std::out_of_range. The lookups for drugs, routes and
 * selections scan the same catalogue in row order.
 */
#include "dosing/pediatric_emergency_regimen_service.h"

#include "dosing/dose_arithmetic.h"
#include "dosing/dosing_limits.h"
#include "dosing/pediatric_emergency_regimen_catalogue.h"

#include <array>
#include <cstddef>
#include <stdexcept>

namespace clinova {

namespace {

using Code = PediatricEmergencyRegimenErrorCode;
using Formula = PediatricEmergencyFormula;
using Unit = PediatricEmergencyDoseUnit;
using PrimaryKind = PediatricEmergencyPrimaryDoseKind;
using SecondaryKind = PediatricEmergencySecondaryDoseKind;
using dosing::isPositiveFinite;

constexpr double kMinOralVolumeMl = 0.1;
constexpr double kMaxOralVolumeMl = 100;
// Divides a volume into spoons: 6.25 mL is 1.25 spoons.
constexpr double kSpoonMl = 5;
// Both limits are shared by every clamped rule, so changing one moves the dose of each formula of
// that kind.
constexpr double kClampMinMg = 0.1;
constexpr double kClampMaxMg = 0.5;
constexpr qint64 kOlderChildPuffsFromMonths = 72; // 6 years

// Throws a copy of the prepared exception whose position equals the numeric value of the code. The
// table must therefore stay in the order of the error enum; a code added there without an entry
// here would raise the wrong error, or std::out_of_range from at().
[[noreturn]] void _fail(Code code)
{
    static const std::array<PediatricEmergencyRegimenException, 10> kErrors = {
        PediatricEmergencyRegimenException(Code::ageOutOfRange),
        PediatricEmergencyRegimenException(Code::ageNotEligible),
        PediatricEmergencyRegimenException(Code::invalidWeightKg),
        PediatricEmergencyRegimenException(Code::weightKgOutOfRange),
        PediatricEmergencyRegimenException(Code::weightNotEligible),
        PediatricEmergencyRegimenException(Code::concentrationNotAllowed),
        PediatricEmergencyRegimenException(Code::concentrationRequired),
        PediatricEmergencyRegimenException(Code::invalidConcentration),
        PediatricEmergencyRegimenException(Code::oralVolumeOutOfRange),
        PediatricEmergencyRegimenException(Code::calculationOutOfRange),
    };
    throw kErrors.at(static_cast<std::size_t>(code));
}

// How a rule turns the weight (or the age) into the primary dose.
enum class _RuleKind {
    capped,  // perKg x weight, lowered to the cap (none: no cap)
    clamped, // perKg x weight, held between 0.1 and 0.5 mg
    puffs,   // a number of inhaler puffs by age, times the strength of a puff
};

// perKg x weight lowered to capMg.
struct _PerKgCap
{
    double perKg;
    double capMg;
};

// Which fields count depends on the kind: capped reads perKg and capMg, clamped reads perKg alone,
// puffs reads the last three. The second dose and the daily maximum are worked out from the weight
// for any kind that sets them.
struct _DoseRule
{
    _RuleKind kind;
    double perKg = 0;
    // Without a value the dose grows with the weight unchecked by a cap: 1 mg/kg at 60 kg gives 60
    // mg.
    std::optional<double> capMg{};
    // A label only; nothing is converted by it. A puffs rule has to set microgram because its dose
    // is a multiple of micrograms, and a rule used for an oral regimen has to stay in milligrams
    // because its dose is divided by mg/mL.
    Unit unit = Unit::milligram;
    PrimaryKind primaryKind = PrimaryKind::dose;
    std::optional<_PerKgCap> secondaryDose{}; // a capped second dose...
    std::optional<SecondaryKind> secondaryKind{}; // ...and what it is
    std::optional<_PerKgCap> maximumDaily{};      // never sets loweredToMaximum
    int youngerPuffs = 0;                         // below 72 months
    int olderPuffs = 0;                           // from 72 months
    double micrograms = 0;                        // per puff
};

// One rule per formula, in the order of PediatricEmergencyFormula. Factors in mg/kg, caps in mg.
constexpr std::array<_DoseRule, 13> kDoseRules{{
    /* paracetamolAcutePain */
    {.kind = _RuleKind::capped, .perKg = 15, .capMg = 1000, .maximumDaily = _PerKgCap{60, 4000}},
    /* ibuprofenAcutePain */
    {.kind = _RuleKind::capped, .perKg = 10, .capMg = 400, .maximumDaily = _PerKgCap{30, 2400}},
    /* amoxicillinPneumonia */
    {.kind = _RuleKind::capped, .perKg = 30, .capMg = 1000},
    /* azithromycinPertussis */
    {.kind = _RuleKind::capped,
     .perKg = 10,
     .capMg = 500,
     .primaryKind = PrimaryKind::day1,
     .secondaryDose = _PerKgCap{5, 250},
     .secondaryKind = SecondaryKind::days2To5},
    /* ondansetronGastroenteritis */
    {.kind = _RuleKind::capped, .perKg = 0.15, .capMg = 8},
    /* dexamethasoneCroup */
    {.kind = _RuleKind::capped, .perKg = 0.6, .capMg = 12},
    /* salbutamolAsthma */
    {.kind = _RuleKind::puffs, .unit = Unit::microgram, .youngerPuffs = 6, .olderPuffs = 12, .micrograms = 100},
    /* ipratropiumAsthma */
    {.kind = _RuleKind::puffs, .unit = Unit::microgram, .youngerPuffs = 4, .olderPuffs = 8, .micrograms = 21},
    /* epinephrineAnaphylaxis */
    {.kind = _RuleKind::clamped, .perKg = 0.01},
    /* epinephrineCardiacArrest */
    {.kind = _RuleKind::capped, .perKg = 0.01, .capMg = 1},
    /* amiodaroneCardiacArrest */
    {.kind = _RuleKind::capped,
     .perKg = 5,
     .capMg = 300,
     .primaryKind = PrimaryKind::firstDose,
     .secondaryDose = _PerKgCap{5, 150},
     .secondaryKind = SecondaryKind::subsequentDose},
    /* lidocaineCardiacArrest */
    {.kind = _RuleKind::capped, .perKg = 1},
    /* atropineBradycardia */
    {.kind = _RuleKind::clamped, .perKg = 0.02},
}};

struct _CappedDose
{
    double value;
    bool capped;
};

// At most one of the two flags is true; both are false for a value within the limits or equal to
// one.
struct _ClampedDose
{
    double value;
    bool raisedToMinimum;
    bool loweredToMaximum;
};

// A value equal to the cap is not capped.
_CappedDose _capped(double value, double cap)
{
    return value > cap ? _CappedDose{cap, true} : _CappedDose{value, false};
}

// At 0.01 mg/kg, 8 kg gives 0.08 mg, raised to 0.1; 60 kg gives 0.6 mg, lowered to 0.5; 20 kg
// keeps its 0.2 mg.
_ClampedDose _clamped(double value)
{
    if (value < kClampMinMg)
        return {kClampMinMg, true, false};
    if (value > kClampMaxMg)
        return {kClampMaxMg, false, true};
    return {value, false, false};
}

// Hands the value back so that it can wrap an expression. Positive finite operands are no
// guarantee of such a result: a quotient of extreme numbers can overflow to infinity or underflow
// to 0.
double _requireCalculated(double value)
{
    if (!isPositiveFinite(value))
        _fail(Code::calculationOutOfRange);
    return value;
}

// 0.1 mL and 100 mL themselves pass, also when the quotient lands a hair beyond them in binary
// (61.5 mg of a 615 mg/mL liquid is 0.1 mL).
void _requireOralVolumeInRange(double volumeMl)
{
    // The tolerance applies only to the comparison; the volume itself is not rounded to the limit.
    // NaN would fail both comparisons and pass, so callers send the volume through
    // _requireCalculated first.
    const bool belowMinimum = volumeMl < kMinOralVolumeMl && !dosing::liesNear(volumeMl, kMinOralVolumeMl);
    const bool aboveMaximum = volumeMl > kMaxOralVolumeMl && !dosing::liesNear(volumeMl, kMaxOralVolumeMl);
    if (belowMinimum || aboveMaximum)
        _fail(Code::oralVolumeOutOfRange);
}

// The first failing check decides the error, so the order of the checks settles what is reported
// when several inputs are wrong: age, then weight, then concentration.
void _validate(const PediatricEmergencyRegimenInput &input, const PediatricEmergencyRegimen &regimen)
{
    if (input.ageMonths < 0 || input.ageMonths > dosing::kMaxAgeMonths)
        _fail(Code::ageOutOfRange);
    // The upper bound is exclusive: with a bound of 72 months, 71 is accepted and 72 refused.
    if (input.ageMonths < regimen.minAgeMonths || input.ageMonths >= regimen.maxAgeMonthsExclusive)
        _fail(Code::ageNotEligible);
    // Has to precede the range check, because NaN compares false with both bounds and would slip
    // through it. It also makes a weight of 0 an invalid weight instead of one out of range.
    if (!isPositiveFinite(input.weightKg))
        _fail(Code::invalidWeightKg);
    if (input.weightKg < dosing::kMinWeightKg || input.weightKg > dosing::kMaxWeightKg)
        _fail(Code::weightKgOutOfRange);
    if (regimen.minWeightKg && input.weightKg < *regimen.minWeightKg)
        _fail(Code::weightNotEligible);
    // Tests whether a value is present, not its size, so a concentration of 0 counts as given. A
    // non-oral regimen refuses it as not allowed; an oral one lets it past the presence check and
    // then refuses it as invalid.
    const bool anyConcentration = input.concentrationAmountMg || input.concentrationVolumeMl;
    if (regimen.route != PediatricEmergencyRoute::oral) {
        if (anyConcentration)
            _fail(Code::concentrationNotAllowed);
        return;
    }
    if (!input.concentrationAmountMg || !input.concentrationVolumeMl)
        _fail(Code::concentrationRequired);
    if (!isPositiveFinite(*input.concentrationAmountMg) || !isPositiveFinite(*input.concentrationVolumeMl))
        _fail(Code::invalidConcentration);
}

// The doses of the rule, before any volume.
PediatricEmergencyRegimenResult _dose(const _DoseRule &rule, double weightKg, qint64 ageMonths)
{
    PediatricEmergencyRegimenResult result;
    result.doseUnit = rule.unit;
    result.primaryDoseKind = rule.primaryKind;
    switch (rule.kind) {
    case _RuleKind::capped: {
        const double raw = rule.perKg * weightKg;
        // A rule without a cap never reports a lowered dose.
        const _CappedDose primary = rule.capMg ? _capped(raw, *rule.capMg) : _CappedDose{raw, false};
        result.primaryDose = primary.value;
        result.loweredToMaximum = primary.capped;
        break;
    }
    case _RuleKind::clamped: {
        const _ClampedDose primary = _clamped(rule.perKg * weightKg);
        result.primaryDose = primary.value;
        result.raisedToMinimum = primary.raisedToMinimum;
        result.loweredToMaximum = primary.loweredToMaximum;
        break;
    }
    case _RuleKind::puffs: {
        // The weight plays no part here. With 6 and 12 puffs of 100 mcg, a child of 71 months gets
        // 600 mcg and one of 72 months 1200 mcg.
        const int puffs = ageMonths >= kOlderChildPuffsFromMonths ? rule.olderPuffs : rule.youngerPuffs;
        result.puffs = puffs;
        result.primaryDose = puffs * rule.micrograms;
        break;
    }
    }
    if (rule.secondaryDose) {
        const _CappedDose secondary = _capped(rule.secondaryDose->perKg * weightKg, rule.secondaryDose->capMg);
        result.secondaryDose = secondary.value;
        result.secondaryDoseKind = rule.secondaryKind;
        // Keeps a flag already set by the primary dose and adds that of the second. With caps of
        // 300 and 150 mg at 5 mg/kg, 40 kg gives a first dose of 200 mg, uncapped, and a second
        // lowered from 200 to 150 mg, so the flag is set by the second alone.
        result.loweredToMaximum = result.loweredToMaximum || secondary.capped;
    }
    if (rule.maximumDaily)
        result.maximumDailyDose = _capped(rule.maximumDaily->perKg * weightKg, rule.maximumDaily->capMg).value;
    return result;
}

} // namespace

const PediatricEmergencyRegimen &PediatricEmergencyRegimenService::regimenFor(PediatricEmergencyRegimenId id) const
{
    for (const PediatricEmergencyRegimen &regimen : pediatricEmergencyRegimens()) {
        if (regimen.id == id)
            return regimen;
    }
    // Signals a gap in the catalogue, not refused input, hence a different exception type from
    // that of _fail.
    throw std::out_of_range("no emergency regimen " + toString(id).toStdString());
}

// Drugs come in the order of their first row in the catalogue, each once even if it has several
// routes; an indication without rows gives an empty list. Reordering the rows changes which drug
// is offered first.
QList<PediatricEmergencyDrug> PediatricEmergencyRegimenService::drugsFor(PediatricEmergencyIndication indication) const
{
    QList<PediatricEmergencyDrug> drugs;
    for (const PediatricEmergencyRegimen &regimen : pediatricEmergencyRegimens()) {
        if (regimen.indication == indication && !drugs.contains(regimen.drug))
            drugs.append(regimen.drug);
    }
    return drugs;
}

// Both the drug and the indication must match, so a route the drug has only for another indication
// is left out. The order is again that of the catalogue rows.
QList<PediatricEmergencyRoute> PediatricEmergencyRegimenService::routesFor(PediatricEmergencyDrug drug,
                                                                          PediatricEmergencyIndication indication) const
{
    QList<PediatricEmergencyRoute> routes;
    for (const PediatricEmergencyRegimen &regimen : pediatricEmergencyRegimens()) {
        if (regimen.indication == indication && regimen.drug == drug && !routes.contains(regimen.route))
            routes.append(regimen.route);
    }
    return routes;
}

// Returns the first matching row, so a second row with the same drug, indication and route could
// never be reached. A combination not offered by drugsFor and routesFor throws.
const PediatricEmergencyRegimen &PediatricEmergencyRegimenService::regimenForSelection(
    PediatricEmergencyDrug drug, PediatricEmergencyIndication indication, PediatricEmergencyRoute route) const
{
    for (const PediatricEmergencyRegimen &regimen : pediatricEmergencyRegimens()) {
        if (regimen.drug == drug && regimen.indication == indication && regimen.route == route)
            return regimen;
    }
    throw std::out_of_range("no emergency regimen for " + toString(drug).toStdString() + ", "
                            + toString(indication).toStdString() + ", " + toString(route).toStdString());
}

PediatricEmergencyRegimenResult PediatricEmergencyRegimenService::calculate(const PediatricEmergencyRegimenInput &input) const
{
    const PediatricEmergencyRegimen &regimen = regimenFor(input.regimenId);
    _validate(input, regimen);

    PediatricEmergencyRegimenResult result =
        _dose(kDoseRules.at(static_cast<std::size_t>(regimen.formula)), input.weightKg, input.ageMonths);
    // The result points at the catalogue row instead of copying it, so the row must outlive every
    // use of the result.
    result.regimen = &regimen;
    _requireCalculated(result.primaryDose);
    if (result.secondaryDose)
        _requireCalculated(*result.secondaryDose);
    if (result.maximumDailyDose)
        _requireCalculated(*result.maximumDailyDose);

    if (regimen.route == PediatricEmergencyRoute::oral) {
        // The daily maximum is never turned into a volume.
        const double mgPerMl = _requireCalculated(*input.concentrationAmountMg / *input.concentrationVolumeMl);
        // For 150 mg of a liquid with 120 mg in 5 mL, the strength is 24 mg/mL, the volume 6.25 mL
        // and the spoons 1.25. Reading both concentration values is valid here because _validate
        // has refused an oral regimen lacking either.
        result.primaryVolumeMl = _requireCalculated(result.primaryDose / mgPerMl);
        result.primarySpoons = _requireCalculated(*result.primaryVolumeMl / kSpoonMl);
        _requireOralVolumeInRange(*result.primaryVolumeMl);
        if (result.secondaryDose) {
            result.secondaryVolumeMl = _requireCalculated(*result.secondaryDose / mgPerMl);
            result.secondarySpoons = _requireCalculated(*result.secondaryVolumeMl / kSpoonMl);
            // The second volume is checked on its own, as a smaller dose can fall below the
            // minimum when the first does not: at 625 mg/mL, 100 mg is 0.16 mL and passes, but 50
            // mg is 0.08 mL and the whole calculation is refused.
            _requireOralVolumeInRange(*result.secondaryVolumeMl);
        }
    }
    return result;
}

} // namespace clinova
