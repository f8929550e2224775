/*
 * Gives the basis and error enumerations their text forms and builds the text of the exception
 * that carries an error code. Two constant tables hold the value names, and each overload only
 * picks the table for its type: the bare name or the one qualified with the enumeration. The
 * exception's text is put together from the bare name of its code.
 */
#include "dosing/pediatric_liquid_dose.h"

#include "dosing/enum_names.h"

namespace clinova {

namespace {

using dosing::EnumNames;

constexpr EnumNames<PediatricDoseBasis, 3> kBasisNames{
    QLatin1StringView("PediatricDoseBasis"),
    {QLatin1StringView("mgPerKgPerDose"), QLatin1StringView("mgPerKgPerDay"), QLatin1StringView("fixedMgPerDose")},
};

// Position is the only link between a name and its code, so a code inserted or moved in the
// enumeration needs the same change here.
constexpr EnumNames<PediatricLiquidDoseErrorCode, 14> kErrorCodeNames{
    QLatin1StringView("PediatricLiquidDoseErrorCode"),
    {
        QLatin1StringView("invalidWeightKg"),
        QLatin1StringView("weightKgOutOfRange"),
        QLatin1StringView("invalidPrescribedDose"),
        QLatin1StringView("dosesPerDayOutOfRange"),
        QLatin1StringView("invalidConcentrationAmountMg"),
        QLatin1StringView("invalidConcentrationVolumeMl"),
        QLatin1StringView("invalidRoundingIncrementMl"),
        QLatin1StringView("invalidMaxSingleDoseMg"),
        QLatin1StringView("invalidMaxDailyDoseMg"),
        QLatin1StringView("invalidDurationDays"),
        QLatin1StringView("invalidBottleVolumeMl"),
        QLatin1StringView("bottleVolumeRequiresDuration"),
        QLatin1StringView("roundingIncrementTooCoarse"),
        QLatin1StringView("calculationOutOfRange"),
    },
};

} // namespace

QString name(PediatricDoseBasis basis)
{
    return kBasisNames.name(basis);
}

QString name(PediatricLiquidDoseErrorCode code)
{
    return kErrorCodeNames.name(code);
}

QString toString(PediatricDoseBasis basis)
{
    return kBasisNames.qualified(basis);
}

QString toString(PediatricLiquidDoseErrorCode code)
{
    return kErrorCodeNames.qualified(code);
}

// m_code is declared before m_what and so is set first; toString() reads it while m_what is being
// built. Storing the text lets what() return a pointer that lasts as long as the exception.
PediatricLiquidDoseException::PediatricLiquidDoseException(PediatricLiquidDoseErrorCode code)
    : m_code(code), m_what(toString().toStdString())
{
}

QString PediatricLiquidDoseException::toString() const
{
    return QStringLiteral("PediatricLiquidDoseException(") + name(m_code) + u')';
}

} // namespace clinova
