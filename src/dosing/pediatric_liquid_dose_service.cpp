#include "dosing/pediatric_liquid_dose_service.h"

#include "dosing/dose_arithmetic.h"
#include "dosing/dosing_limits.h"

#include <algorithm>
#include <cmath>

namespace clinova {

namespace {

using Code = PediatricLiquidDoseErrorCode;
using dosing::isPositiveFinite;
using dosing::liesNear;


[[noreturn]] void _fail(Code code)
{
    throw PediatricLiquidDoseException(code);
}

// An intermediate value must stay finite and above 0: an overflow to infinity or an underflow
// to zero ends the calculation.
double _requireCalculatedValue(double value)
{
    if (!isPositiveFinite(value))
        _fail(Code::calculationOutOfRange);
    return value;
}

double _requireFiniteValue(double value)
{
    if (!std::isfinite(value))
        _fail(Code::calculationOutOfRange);
    return value;
}

// A whole-valued count that a double still holds exactly; larger counts are refused rather than
// converted, so no input reaches an undefined conversion or a step count that multiplies back
// wrongly.
qint64 _requireExactCount(double wholeValue)
{
    const std::optional<qint64> count = dosing::exactCount(wholeValue);
    if (!count)
        _fail(Code::calculationOutOfRange);
    return *count;
}

// The checks of the input, in order; each adds its code to `problems` when it fails.
void _checkPositive(QList<Code> &problems, Code code, double value)
{
    if (!isPositiveFinite(value))
        problems.append(code);
}

void _checkOptionalPositive(QList<Code> &problems, const std::optional<double> &value, Code code)
{
    if (value)
        _checkPositive(problems, code, *value);
}

QList<Code> _validate(const PediatricLiquidDoseInput &input)
{
    QList<Code> problems;
    if (!isPositiveFinite(input.weightKg))
        problems.append(Code::invalidWeightKg);
    else if (input.weightKg < dosing::kMinWeightKg || input.weightKg > dosing::kMaxWeightKg)
        problems.append(Code::weightKgOutOfRange);
    _checkPositive(problems, Code::invalidPrescribedDose, input.prescribedDose);
    if (input.dosesPerDay < dosing::kMinDosesPerDay || input.dosesPerDay > dosing::kMaxDosesPerDay)
        problems.append(Code::dosesPerDayOutOfRange);
    _checkPositive(problems, Code::invalidConcentrationAmountMg, input.concentrationAmountMg);
    _checkPositive(problems, Code::invalidConcentrationVolumeMl, input.concentrationVolumeMl);
    _checkPositive(problems, Code::invalidRoundingIncrementMl, input.roundingIncrementMl);
    _checkOptionalPositive(problems, input.maxSingleDoseMg, Code::invalidMaxSingleDoseMg);
    _checkOptionalPositive(problems, input.maxDailyDoseMg, Code::invalidMaxDailyDoseMg);
    _checkOptionalPositive(problems, input.durationDays, Code::invalidDurationDays);
    _checkOptionalPositive(problems, input.bottleVolumeMl, Code::invalidBottleVolumeMl);
    if (input.bottleVolumeMl && !input.durationDays)
        problems.append(Code::bottleVolumeRequiresDuration);
    return problems;
}

double _rawMgPerDose(const PediatricLiquidDoseInput &input)
{
    switch (input.basis) {
    case PediatricDoseBasis::mgPerKgPerDose:
        return input.prescribedDose * input.weightKg;
    case PediatricDoseBasis::mgPerKgPerDay:
        return input.prescribedDose * input.weightKg / static_cast<double>(input.dosesPerDay);
    case PediatricDoseBasis::fixedMgPerDose:
        return input.prescribedDose;
    }
    return input.prescribedDose;
}

// The nearest whole number of steps, halves away from zero. A quotient that is a half in
// decimal arithmetic (0.05 mL in 0.1 mL steps) may land a hair below it in binary; it still
// rounds up. A quotient next to a whole number is that number, also for counts so large that
// the tolerance spans half a step.
qint64 _roundedStepCount(double steps)
{
    const double nearest = std::round(steps);
    const double lower = std::floor(steps);
    double whole = nearest;
    if (!liesNear(steps, nearest) && liesNear(steps, lower + 0.5))
        whole = lower + 1;
    return _requireExactCount(whole);
}

// The whole part of a cap in steps, taking a value that lies next to a whole number as that
// number: a cap of exactly three steps that computes as 2.9999999999999996 allows three.
double _floorIncrementCount(double steps)
{
    const double nearest = std::round(steps);
    return liesNear(steps, nearest) ? nearest : std::floor(steps);
}

// The bottles a course needs; a quotient a hair above a whole number does not add a bottle.
qint64 _ceilBottleCount(double bottles)
{
    const double nearest = std::round(bottles);
    const double whole = nearest > 0 && liesNear(bottles, nearest) ? nearest : std::ceil(bottles);
    return _requireExactCount(whole);
}

// The largest whole number of steps within the cap limit, or nothing when the limit allows more
// steps than any dose could need: a huge maximum that cannot bind never fails the calculation.
std::optional<qint64> _capInSteps(double capLimitMg, double concentrationMgPerMl, double incrementMl)
{
    const double steps = capLimitMg / concentrationMgPerMl / incrementMl;
    if (std::isinf(steps))
        return std::nullopt;
    const double whole = _floorIncrementCount(_requireCalculatedValue(steps));
    if (whole >= dosing::kFirstInexactCount)
        return std::nullopt;
    return _requireExactCount(whole);
}

} // namespace

QList<PediatricLiquidDoseErrorCode> PediatricLiquidDoseService::validate(const PediatricLiquidDoseInput &input) const
{
    return _validate(input);
}

PediatricLiquidDoseResult PediatricLiquidDoseService::calculate(const PediatricLiquidDoseInput &input) const
{
    if (const QList<Code> problems = _validate(input); !problems.isEmpty())
        _fail(problems.constFirst());
    const double dosesPerDay = static_cast<double>(input.dosesPerDay);
    PediatricLiquidDoseResult result;

    // The maxima apply to the dose in mg, before any rounding.
    double mgPerDose = _requireCalculatedValue(_rawMgPerDose(input));
    std::optional<double> capLimitMg = input.maxSingleDoseMg;
    if (input.maxSingleDoseMg && mgPerDose > *input.maxSingleDoseMg) {
        mgPerDose = *input.maxSingleDoseMg;
        result.cappedBySingleDose = true;
    }
    if (input.maxDailyDoseMg) {
        const double dailyLimitPerDose = _requireCalculatedValue(*input.maxDailyDoseMg / dosesPerDay);
        capLimitMg = capLimitMg ? std::min(*capLimitMg, dailyLimitPerDose) : dailyLimitPerDose;
        if (mgPerDose > dailyLimitPerDose) {
            mgPerDose = dailyLimitPerDose;
            result.cappedByDailyDose = true;
        }
    }
    result.mgPerDose = mgPerDose;
    result.mgPerDay = _requireCalculatedValue(mgPerDose * dosesPerDay);
    result.concentrationMgPerMl = _requireCalculatedValue(input.concentrationAmountMg / input.concentrationVolumeMl);
    result.exactMlPerDose = _requireCalculatedValue(mgPerDose / result.concentrationMgPerMl);

    // Whole device steps; rounding may go up, but only as far as the cap limit allows.
    qint64 steps = _roundedStepCount(_requireCalculatedValue(result.exactMlPerDose / input.roundingIncrementMl));
    if (capLimitMg) {
        const std::optional<qint64> capSteps =
            _capInSteps(*capLimitMg, result.concentrationMgPerMl, input.roundingIncrementMl);
        if (capSteps && *capSteps < steps) {
            steps = *capSteps;
            result.roundedDownForCap = true;
        }
    }
    if (steps < 1)
        _fail(Code::roundingIncrementTooCoarse);

    result.roundedMlPerDose = _requireCalculatedValue(static_cast<double>(steps) * input.roundingIncrementMl);
    result.roundingDeltaPercent =
        _requireFiniteValue((result.roundedMlPerDose - result.exactMlPerDose) / result.exactMlPerDose * 100);
    result.deliveredMgPerDose = _requireCalculatedValue(result.roundedMlPerDose * result.concentrationMgPerMl);
    result.mlPerDay = _requireCalculatedValue(dosesPerDay * result.roundedMlPerDose);
    if (input.durationDays)
        result.courseTotalMl = _requireCalculatedValue(*input.durationDays * result.mlPerDay);
    if (input.bottleVolumeMl)
        result.bottleCount = _ceilBottleCount(_requireCalculatedValue(*result.courseTotalMl / *input.bottleVolumeMl));
    return result;
}

} // namespace clinova
