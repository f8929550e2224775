#pragma once
// Value types of the pediatric liquid-dose calculation (PediatricLiquidDoseService): a prescribed
// dose turned into a volume of an oral liquid measured in whole steps of a device.
#include <QString>
#include <QtGlobal>

#include <exception>
#include <optional>
#include <string>

namespace clinova {

// How the prescribed dose is read.
enum class PediatricDoseBasis {
    mgPerKgPerDose, // dose x weight per dose
    mgPerKgPerDay,  // dose x weight per day, spread over the doses of a day
    fixedMgPerDose, // mg per dose whatever the weight
};

// In the order the service checks them.
enum class PediatricLiquidDoseErrorCode {
    invalidWeightKg,
    weightKgOutOfRange,
    invalidPrescribedDose,
    dosesPerDayOutOfRange,
    invalidConcentrationAmountMg,
    invalidConcentrationVolumeMl,
    invalidRoundingIncrementMl,
    invalidMaxSingleDoseMg,
    invalidMaxDailyDoseMg,
    invalidDurationDays,
    invalidBottleVolumeMl,
    bottleVolumeRequiresDuration,
    roundingIncrementTooCoarse,
    calculationOutOfRange,
};

// The value's name ("mgPerKgPerDay", "weightKgOutOfRange"): the last part of its translation key.
QString name(PediatricDoseBasis basis);
QString name(PediatricLiquidDoseErrorCode code);
// "<Enumeration>.<value>", e.g. "PediatricDoseBasis.mgPerKgPerDay".
QString toString(PediatricDoseBasis basis);
QString toString(PediatricLiquidDoseErrorCode code);

struct PediatricLiquidDoseInput
{
    PediatricDoseBasis basis = PediatricDoseBasis::mgPerKgPerDose;
    double weightKg = 0;
    double prescribedDose = 0; // in the unit of `basis`
    qint64 dosesPerDay = 0;
    double concentrationAmountMg = 0; // mg in concentrationVolumeMl
    double concentrationVolumeMl = 0;
    std::optional<double> maxSingleDoseMg{};
    std::optional<double> maxDailyDoseMg{};
    std::optional<double> durationDays{}; // fractions allowed
    std::optional<double> bottleVolumeMl{};
    double roundingIncrementMl = 0; // smallest step of the measuring device
};

struct PediatricLiquidDoseResult
{
    double mgPerDose = 0; // target after the caps
    double mgPerDay = 0;
    bool cappedBySingleDose = false;
    bool cappedByDailyDose = false;
    double concentrationMgPerMl = 0;
    double exactMlPerDose = 0;
    double roundedMlPerDose = 0;     // whole device steps: the practical volume per dose
    double roundingDeltaPercent = 0; // (rounded - exact) / exact x 100
    bool roundedDownForCap = false;  // steps lowered so the volume stays within a maximum
    double deliveredMgPerDose = 0;   // what the practical volume contains
    double mlPerDay = 0;
    std::optional<double> courseTotalMl{}; // with a duration
    std::optional<qint64> bottleCount{};   // with a bottle volume
};

// The service's refusal: one error code. Text form "PediatricLiquidDoseException(<code name>)".
class PediatricLiquidDoseException : public std::exception
{
public:
    explicit PediatricLiquidDoseException(PediatricLiquidDoseErrorCode code);

    PediatricLiquidDoseErrorCode code() const noexcept { return m_code; }
    QString toString() const;
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    PediatricLiquidDoseErrorCode m_code;
    std::string m_what;
};

} // namespace clinova
