#include "calculators/local_anesthetic_dose_service.h"

#include <array>
#include <initializer_list>

namespace clinova {

namespace {

struct _Band
{
    double mgPerKg;
    std::optional<double> capMg;
};

struct _AgentLimits
{
    std::optional<_Band> plain;
    std::optional<_Band> withVasoconstrictor;
    std::optional<double> max24hMg;
    bool useLeanBodyWeight;
    std::optional<double> minAgeYears;
};

constexpr double kMinWeightKg = 0.5;
constexpr double kMaxWeightKg = 250;
constexpr double kMinConcentrationPercent = 0.05;
constexpr double kMaxConcentrationPercent = 10;

// One row per agent, in the order of LocalAnestheticAgent. Every band carries the single-dose
// ceiling of its product label, each below the agent's 24-hour maximum; bupivacaine with
// adrenaline stops at 225 mg (the US label), however heavy the patient.
constexpr std::array<_AgentLimits, 6> _agentLimits = {{
    /* lidocaine */ {_Band{4.5, 300.0}, _Band{7.0, 500.0}, std::nullopt, false, std::nullopt},
    /* bupivacaine */ {_Band{2.0, 150.0}, _Band{2.5, 225.0}, 400.0, false, std::nullopt},
    /* mepivacaine */ {_Band{4.4, 300.0}, _Band{7.0, 500.0}, 1000.0, false, std::nullopt},
    /* prilocaine */ {_Band{6.0, 400.0}, _Band{8.0, 600.0}, std::nullopt, true, std::nullopt},
    /* articaine */ {std::nullopt, _Band{7.0, 500.0}, std::nullopt, false, 4.0},
    /* levobupivacaine */ {std::nullopt, std::nullopt, 400.0, false, std::nullopt},
}};
static_assert(_agentLimits.size() == static_cast<std::size_t>(LocalAnestheticAgent::levobupivacaine) + 1,
              "one row per agent");

// A band of an agent with a 24-hour maximum needs a ceiling at or below it: the weight-based dose
// grows with the weight, and no single dose may exceed what is allowed in a whole day.
constexpr bool singleDosesStayWithinTheDailyMaximum()
{
    for (const _AgentLimits &limits : _agentLimits) {
        if (!limits.max24hMg)
            continue;
        for (const std::optional<_Band> &band : {limits.plain, limits.withVasoconstrictor})
            if (band && !(band->capMg && *band->capMg <= *limits.max24hMg))
                return false;
    }
    return true;
}
static_assert(singleDosesStayWithinTheDailyMaximum(), "a single-dose ceiling above the 24-hour maximum");

[[noreturn]] void fail(LocalAnestheticDoseErrorCode code)
{
    static const std::array<LocalAnestheticDoseException, 7> kErrors = {
        LocalAnestheticDoseException(LocalAnestheticDoseErrorCode::noWeightBasedCeiling),
        LocalAnestheticDoseException(LocalAnestheticDoseErrorCode::belowMinimumAge),
        LocalAnestheticDoseException(LocalAnestheticDoseErrorCode::combinationNotStated),
        LocalAnestheticDoseException(LocalAnestheticDoseErrorCode::weightMissing),
        LocalAnestheticDoseException(LocalAnestheticDoseErrorCode::weightOutOfRange),
        LocalAnestheticDoseException(LocalAnestheticDoseErrorCode::concentrationMissing),
        LocalAnestheticDoseException(LocalAnestheticDoseErrorCode::concentrationOutOfRange),
    };
    throw kErrors[static_cast<std::size_t>(code)];
}

// Written so that a NaN is outside every range.
bool within(double value, double min, double max)
{
    return value >= min && value <= max;
}

} // namespace

LocalAnestheticDoseResult LocalAnestheticDoseService::calculate(const LocalAnestheticDoseInput &input) const
{
    const _AgentLimits &limits = _agentLimits[static_cast<std::size_t>(input.agent)];
    if (!limits.plain && !limits.withVasoconstrictor)
        fail(LocalAnestheticDoseErrorCode::noWeightBasedCeiling);
    if (limits.minAgeYears && input.ageYears && !(*input.ageYears >= *limits.minAgeYears))
        fail(LocalAnestheticDoseErrorCode::belowMinimumAge);

    const std::optional<_Band> &band =
        input.vasoconstrictorState == VasoconstrictorState::plain ? limits.plain : limits.withVasoconstrictor;
    if (!band)
        fail(LocalAnestheticDoseErrorCode::combinationNotStated);

    if (!input.weightKg)
        fail(LocalAnestheticDoseErrorCode::weightMissing);
    if (!within(*input.weightKg, kMinWeightKg, kMaxWeightKg))
        fail(LocalAnestheticDoseErrorCode::weightOutOfRange);
    if (!input.concentrationPercent)
        fail(LocalAnestheticDoseErrorCode::concentrationMissing);
    if (!within(*input.concentrationPercent, kMinConcentrationPercent, kMaxConcentrationPercent))
        fail(LocalAnestheticDoseErrorCode::concentrationOutOfRange);

    LocalAnestheticDoseResult result;
    result.mgPerKg = band->mgPerKg;
    result.weightBasedMg = *input.weightKg * band->mgPerKg;
    result.capMg = band->capMg;
    // Equal to the ceiling counts as limited by weight.
    if (band->capMg && result.weightBasedMg > *band->capMg) {
        result.maxDoseMg = *band->capMg;
        result.limitedBy = DoseLimitedBy::adultCeiling;
    } else {
        result.maxDoseMg = result.weightBasedMg;
        result.limitedBy = DoseLimitedBy::weight;
    }
    result.concentrationPercent = *input.concentrationPercent;
    result.mgPerMl = 10 * *input.concentrationPercent;
    result.maxVolumeMl = result.maxDoseMg / result.mgPerMl;
    result.useLeanBodyWeight = limits.useLeanBodyWeight;
    result.max24hMg = limits.max24hMg;
    return result;
}

} // namespace clinova
