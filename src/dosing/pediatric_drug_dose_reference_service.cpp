/*
 * Holds the reference-dose table and works out a drug's dose range for a weight. A calculation
 * checks the weight, finds the drug's row, multiplies both mg/kg ends by the weight and limits
 * them to the row's maximum. Refusals leave as exceptions carrying an error code. A result points
 * to its row in the constant table, so that pointer stays valid for the whole run.
 */
#include "dosing/pediatric_drug_dose_reference_service.h"

#include "dosing/dose_arithmetic.h"
#include "dosing/dosing_limits.h"

#include <array>
#include <stdexcept>

namespace clinova {

namespace {

using Drug = PediatricReferenceDrug;
using Basis = PediatricReferenceDoseBasis;
using Route = PediatricReferenceRoute;
using Code = PediatricDrugDoseReferenceErrorCode;


// The rows hold only spans over these note arrays, so the arrays must live as long as the table.
constexpr std::array<QLatin1StringView, 0> kNoNotes{};
constexpr std::array kAmoxicillinClavulanateNotes{QLatin1StringView("amoxClavComponent")};
constexpr std::array kCefuroximeAxetilNotes{QLatin1StringView("cefuroximeRoute")};
// Naproxen is given to children from 2 years of age only (juvenile idiopathic arthritis and
// similar indications); the note says so beside the range.
constexpr std::array kNaproxenNotes{QLatin1StringView("naproxenAge")};

// mg/kg and mg; per dose or per day by basis.
constexpr std::array<PediatricDrugDoseReference, 11> kTable{{
    {Drug::paracetamol, 10, 15, 1000, Basis::perDose, Route::oral, kNoNotes},
    {Drug::ibuprofen, 5, 10, 400, Basis::perDose, Route::oral, kNoNotes},
    {Drug::amoxicillin, 25, 90, 4000, Basis::perDay, Route::oral, kNoNotes},
    {Drug::amoxicillinClavulanate, 25, 45, 2000, Basis::perDay, Route::oral, kAmoxicillinClavulanateNotes},
    {Drug::azithromycin, 10, 10, 500, Basis::perDay, Route::oral, kNoNotes},
    {Drug::ceftriaxone, 50, 100, 4000, Basis::perDay, Route::ivOrIm, kNoNotes},
    {Drug::clarithromycin, 15, 15, 1000, Basis::perDay, Route::oral, kNoNotes},
    {Drug::cefixime, 8, 8, 400, Basis::perDay, Route::oral, kNoNotes},
    {Drug::cefuroximeAxetil, 20, 30, 1000, Basis::perDay, Route::oral, kCefuroximeAxetilNotes},
    {Drug::clindamycin, 20, 40, 1800, Basis::perDay, Route::oralOrIv, kNoNotes},
    {Drug::naproxen, 5, 5, 500, Basis::perDose, Route::oral, kNaproxenNotes},
}};

[[noreturn]] void _fail(Code code)
{
    throw PediatricDrugDoseReferenceException(code);
}

} // namespace

std::span<const PediatricDrugDoseReference> PediatricDrugDoseReferenceService::table()
{
    return kTable;
}

// Searches by drug rather than by position, so the result does not depend on row order. The throw
// is reached only by a value without a row; each of the eleven drugs has one.
const PediatricDrugDoseReference &PediatricDrugDoseReferenceService::referenceFor(PediatricReferenceDrug drug) const
{
    for (const PediatricDrugDoseReference &row : kTable) {
        if (row.drug == drug)
            return row;
    }
    throw std::out_of_range("no reference-dose row for " + toString(drug).toStdString());
}

PediatricDrugDoseReferenceResult PediatricDrugDoseReferenceService::calculate(PediatricReferenceDrug drug,
                                                                              double weightKg) const
{
    // Has to precede the range check: not-a-number compares false with both limits and would pass
    // it.
    if (!dosing::isPositiveFinite(weightKg))
        _fail(Code::invalidWeightKg);
    if (weightKg < dosing::kMinWeightKg || weightKg > dosing::kMaxWeightKg)
        _fail(Code::weightKgOutOfRange);
    const PediatricDrugDoseReference &row = referenceFor(drug);
    double low = row.minMgPerKg * weightKg;
    double high = row.maxMgPerKg * weightKg;
    if (!dosing::isPositiveFinite(low) || !dosing::isPositiveFinite(high))
        _fail(Code::calculationOutOfRange);
    // Decided before `high` is overwritten. Reaching the maximum exactly is not capped: ibuprofen
    // at 40 kg gives 200 to 400 mg uncapped, at 50 kg 250 to 400 mg capped from 500.
    const bool capped = high > row.maxMg;
    // Each end is limited on its own: at high weights the range closes to the maximum alone.
    if (low > row.maxMg)
        low = row.maxMg;
    // Both ends share one maximum, so `low` never exceeds `high`. Amoxicillin-clavulanate at 100
    // kg goes from 2500 and 4500 mg to 2000 for both.
    if (high > row.maxMg)
        high = row.maxMg;
    return {.reference = &row, .weightKg = weightKg, .lowMg = low, .highMg = high, .capped = capped};
}

} // namespace clinova
