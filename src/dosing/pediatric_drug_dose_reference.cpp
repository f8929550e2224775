/*
 * Gives the reference-dose enumerations their text forms and builds the text of the service's
 * exception. Each value is looked up by its position in a constant table, either bare or qualified
 * with its type. The panel model appends the bare names to translation and control keys, so a
 * changed spelling here breaks those lookups.
 */
#include "dosing/pediatric_drug_dose_reference.h"

#include "dosing/enum_names.h"

namespace clinova {

namespace {

using dosing::EnumNames;

// Entries follow the declaration order of the enumeration, because the lookup uses the numeric
// value as index: ceftriaxone is value 5 and reads entry 5. Two swapped entries would still
// compile and label one drug as the other.
constexpr EnumNames<PediatricReferenceDrug, 11> kDrugNames{
    QLatin1StringView("PediatricReferenceDrug"),
    {
        QLatin1StringView("paracetamol"),
        QLatin1StringView("ibuprofen"),
        QLatin1StringView("amoxicillin"),
        QLatin1StringView("amoxicillinClavulanate"),
        QLatin1StringView("azithromycin"),
        QLatin1StringView("ceftriaxone"),
        QLatin1StringView("clarithromycin"),
        QLatin1StringView("cefixime"),
        QLatin1StringView("cefuroximeAxetil"),
        QLatin1StringView("clindamycin"),
        QLatin1StringView("naproxen"),
    },
};

constexpr EnumNames<PediatricReferenceDoseBasis, 2> kBasisNames{
    QLatin1StringView("PediatricReferenceDoseBasis"),
    {QLatin1StringView("perDose"), QLatin1StringView("perDay")},
};

constexpr EnumNames<PediatricReferenceRoute, 3> kRouteNames{
    QLatin1StringView("PediatricReferenceRoute"),
    {QLatin1StringView("oral"), QLatin1StringView("ivOrIm"), QLatin1StringView("oralOrIv")},
};

constexpr EnumNames<PediatricDrugDoseReferenceErrorCode, 3> kErrorCodeNames{
    QLatin1StringView("PediatricDrugDoseReferenceErrorCode"),
    {QLatin1StringView("invalidWeightKg"), QLatin1StringView("weightKgOutOfRange"),
     QLatin1StringView("calculationOutOfRange")},
};

} // namespace

QString name(PediatricReferenceDrug drug)
{
    return kDrugNames.name(drug);
}

QString name(PediatricReferenceDoseBasis basis)
{
    return kBasisNames.name(basis);
}

QString name(PediatricReferenceRoute route)
{
    return kRouteNames.name(route);
}

QString name(PediatricDrugDoseReferenceErrorCode code)
{
    return kErrorCodeNames.name(code);
}

QString toString(PediatricReferenceDrug drug)
{
    return kDrugNames.qualified(drug);
}

QString toString(PediatricReferenceDoseBasis basis)
{
    return kBasisNames.qualified(basis);
}

QString toString(PediatricReferenceRoute route)
{
    return kRouteNames.qualified(route);
}

QString toString(PediatricDrugDoseReferenceErrorCode code)
{
    return kErrorCodeNames.qualified(code);
}

// The text is built once and kept, since what() hands out a pointer into it. toString() reads
// m_code here, which works because m_code is declared, and so initialised, before m_what.
PediatricDrugDoseReferenceException::PediatricDrugDoseReferenceException(PediatricDrugDoseReferenceErrorCode code)
    : m_code(code), m_what(toString().toStdString())
{
}

QString PediatricDrugDoseReferenceException::toString() const
{
    return QStringLiteral("PediatricDrugDoseReferenceException(") + name(m_code) + u')';
}

} // namespace clinova
