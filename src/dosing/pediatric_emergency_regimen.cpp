/*
 * Gives the values of the pediatric emergency enumerations their text forms and implements the
 * exception that carries a refusal code. Each enumeration has one constant table with its type
 * name and its value names, read by two thin overloads: name() for the bare value name and
 * toString() for the name with the enumeration in front. The tables hold texts without the values
 * they belong to, so position is the link between them and each table has to follow the
 * declaration order in the header. The panel model builds translation keys and control keys from
 * many of the bare names, so a changed spelling here changes those keys too.
 */
#include "dosing/pediatric_emergency_regimen.h"

#include "dosing/enum_names.h"

namespace clinova {

namespace {

using dosing::EnumNames;

// Entry i belongs to the enumerator with value i: paracetamolAcutePainOral is 0 and
// atropineBradycardiaIntraosseous is 20. An id inserted in the middle of the header's list needs
// its name at the same place here and a larger size, or the ids after it would carry a neighbour's
// name.
constexpr EnumNames<PediatricEmergencyRegimenId, 21> kRegimenIdNames{
    QLatin1StringView("PediatricEmergencyRegimenId"),
    {
        QLatin1StringView("paracetamolAcutePainOral"),
        QLatin1StringView("ibuprofenAcutePainOral"),
        QLatin1StringView("amoxicillinPneumoniaOral"),
        QLatin1StringView("azithromycinPertussisOral"),
        QLatin1StringView("ondansetronGastroenteritisOral"),
        QLatin1StringView("dexamethasoneCroupOral"),
        QLatin1StringView("dexamethasoneCroupIntramuscular"),
        QLatin1StringView("dexamethasoneCroupIntravenous"),
        QLatin1StringView("dexamethasoneLifeThreateningCroupIntramuscular"),
        QLatin1StringView("dexamethasoneLifeThreateningCroupIntravenous"),
        QLatin1StringView("salbutamolAsthmaInhaled"),
        QLatin1StringView("ipratropiumAsthmaInhaled"),
        QLatin1StringView("epinephrineAnaphylaxisIntramuscular"),
        QLatin1StringView("epinephrineCardiacArrestIntravenous"),
        QLatin1StringView("epinephrineCardiacArrestIntraosseous"),
        QLatin1StringView("amiodaroneCardiacArrestIntravenous"),
        QLatin1StringView("amiodaroneCardiacArrestIntraosseous"),
        QLatin1StringView("lidocaineCardiacArrestIntravenous"),
        QLatin1StringView("lidocaineCardiacArrestIntraosseous"),
        QLatin1StringView("atropineBradycardiaIntravenous"),
        QLatin1StringView("atropineBradycardiaIntraosseous"),
    },
};

// The panel appends these to its drugs family and to a control key prefix: salbutamol gives
// calcs.ped_dose.emergency.drugs.salbutamol and pedEmergencyDrugField_salbutamol.
constexpr EnumNames<PediatricEmergencyDrug, 12> kDrugNames{
    QLatin1StringView("PediatricEmergencyDrug"),
    {
        QLatin1StringView("paracetamol"),
        QLatin1StringView("ibuprofen"),
        QLatin1StringView("amoxicillin"),
        QLatin1StringView("azithromycin"),
        QLatin1StringView("ondansetron"),
        QLatin1StringView("dexamethasone"),
        QLatin1StringView("salbutamol"),
        QLatin1StringView("ipratropium"),
        QLatin1StringView("epinephrine"),
        QLatin1StringView("amiodarone"),
        QLatin1StringView("lidocaine"),
        QLatin1StringView("atropine"),
    },
};

// The order here serves the lookup. The panel's indication list takes its order from
// kPediatricEmergencyIndications in the header, so a new indication has to be added in both
// places.
constexpr EnumNames<PediatricEmergencyIndication, 12> kIndicationNames{
    QLatin1StringView("PediatricEmergencyIndication"),
    {
        QLatin1StringView("acutePain"),
        QLatin1StringView("communityAcquiredPneumonia"),
        QLatin1StringView("pertussis"),
        QLatin1StringView("gastroenteritisOralRehydrationSupport"),
        QLatin1StringView("severeCroup"),
        QLatin1StringView("lifeThreateningCroup"),
        QLatin1StringView("acuteAsthma"),
        QLatin1StringView("severeAcuteAsthma"),
        QLatin1StringView("anaphylaxis"),
        QLatin1StringView("cardiacArrest"),
        QLatin1StringView("refractoryShockableCardiacArrest"),
        QLatin1StringView("compromisedBradycardia"),
    },
};

constexpr EnumNames<PediatricEmergencyRoute, 5> kRouteNames{
    QLatin1StringView("PediatricEmergencyRoute"),
    {
        QLatin1StringView("oral"),
        QLatin1StringView("inhaled"),
        QLatin1StringView("intramuscular"),
        QLatin1StringView("intravenous"),
        QLatin1StringView("intraosseous"),
    },
};

// The numbers inside a name, such as 4 and 6 in every4To6HoursMax4, are part of the key. The panel
// looks up a text by the whole name and computes nothing from it.
constexpr EnumNames<PediatricEmergencySchedule, 11> kScheduleNames{
    QLatin1StringView("PediatricEmergencySchedule"),
    {
        QLatin1StringView("every4To6HoursMax4"),
        QLatin1StringView("every6To8HoursMax3"),
        QLatin1StringView("threeTimesDaily3To5Days"),
        QLatin1StringView("onceDaily5Days"),
        QLatin1StringView("singleDoseThenOralRehydration"),
        QLatin1StringView("singleDose"),
        QLatin1StringView("every20MinutesThreeDoses"),
        QLatin1StringView("repeatOnceAfter5Minutes"),
        QLatin1StringView("repeatOnce"),
        QLatin1StringView("mayRepeatUpToThreeDoses"),
        QLatin1StringView("every3To5Minutes"),
    },
};

// Unlike the regimen ids, these names leave out the route, so the three dexamethasoneCroup ids
// have one counterpart here, dexamethasoneCroup.
constexpr EnumNames<PediatricEmergencyFormula, 13> kFormulaNames{
    QLatin1StringView("PediatricEmergencyFormula"),
    {
        QLatin1StringView("paracetamolAcutePain"),
        QLatin1StringView("ibuprofenAcutePain"),
        QLatin1StringView("amoxicillinPneumonia"),
        QLatin1StringView("azithromycinPertussis"),
        QLatin1StringView("ondansetronGastroenteritis"),
        QLatin1StringView("dexamethasoneCroup"),
        QLatin1StringView("salbutamolAsthma"),
        QLatin1StringView("ipratropiumAsthma"),
        QLatin1StringView("epinephrineAnaphylaxis"),
        QLatin1StringView("epinephrineCardiacArrest"),
        QLatin1StringView("amiodaroneCardiacArrest"),
        QLatin1StringView("lidocaineCardiacArrest"),
        QLatin1StringView("atropineBradycardia"),
    },
};

// The panel uses a caution's name twice, for the translated text and for the key of its warning
// box. paracetamolIdealBodyWeight also supplies the text of the dosing weight warning.
constexpr EnumNames<PediatricEmergencyCaution, 5> kCautionNames{
    QLatin1StringView("PediatricEmergencyCaution"),
    {
        QLatin1StringView("paracetamolIdealBodyWeight"),
        QLatin1StringView("paracetamolConservativeDailyLimit"),
        QLatin1StringView("ondansetronPatientSelection"),
        QLatin1StringView("lifeThreateningCroupAirway"),
        QLatin1StringView("algorithmDoseOnly"),
    },
};

// An identifier cannot hold a decimal point, so 0.1 mg/mL is spelled 0Point1, and the text repeats
// the enumerator letter for letter.
constexpr EnumNames<PediatricEmergencyPreparation, 2> kPreparationNames{
    QLatin1StringView("PediatricEmergencyPreparation"),
    {
        QLatin1StringView("epinephrineIm1MgPerMl"),
        QLatin1StringView("epinephrineIvIo0Point1MgPerMl"),
    },
};

// The panel uses these for the keys of the source cards; the title on a card comes from the
// evidence record, whose table has to follow the same order.
constexpr EnumNames<PediatricEmergencySource, 9> kSourceNames{
    QLatin1StringView("PediatricEmergencySource"),
    {
        QLatin1StringView("rchPain"),
        QLatin1StringView("nhsIbuprofen"),
        QLatin1StringView("rchPneumonia"),
        QLatin1StringView("rchPertussis"),
        QLatin1StringView("cpsOndansetron"),
        QLatin1StringView("rchCroup"),
        QLatin1StringView("rchAsthma"),
        QLatin1StringView("rchAnaphylaxis"),
        QLatin1StringView("ahaPals2025"),
    },
};

// The panel derives the unit texts mg and mcg from the value itself and does not read these names.
constexpr EnumNames<PediatricEmergencyDoseUnit, 2> kDoseUnitNames{
    QLatin1StringView("PediatricEmergencyDoseUnit"),
    {
        QLatin1StringView("milligram"),
        QLatin1StringView("microgram"),
    },
};

// The panel looks up primary and secondary kinds in the same doseKinds family, so a name used in
// both tables would share one translation.
constexpr EnumNames<PediatricEmergencyPrimaryDoseKind, 3> kPrimaryDoseKindNames{
    QLatin1StringView("PediatricEmergencyPrimaryDoseKind"),
    {
        QLatin1StringView("dose"),
        QLatin1StringView("day1"),
        QLatin1StringView("firstDose"),
    },
};

constexpr EnumNames<PediatricEmergencySecondaryDoseKind, 2> kSecondaryDoseKindNames{
    QLatin1StringView("PediatricEmergencySecondaryDoseKind"),
    {
        QLatin1StringView("days2To5"),
        QLatin1StringView("subsequentDose"),
    },
};

// The bare name goes into the exception text. For the message on screen the panel maps the code
// with errorKey(), where the ending can differ: ageNotEligible leads to errors.ageEligible.
constexpr EnumNames<PediatricEmergencyRegimenErrorCode, 10> kRegimenErrorCodeNames{
    QLatin1StringView("PediatricEmergencyRegimenErrorCode"),
    {
        QLatin1StringView("ageOutOfRange"),
        QLatin1StringView("ageNotEligible"),
        QLatin1StringView("invalidWeightKg"),
        QLatin1StringView("weightKgOutOfRange"),
        QLatin1StringView("weightNotEligible"),
        QLatin1StringView("concentrationNotAllowed"),
        QLatin1StringView("concentrationRequired"),
        QLatin1StringView("invalidConcentration"),
        QLatin1StringView("oralVolumeOutOfRange"),
        QLatin1StringView("calculationOutOfRange"),
    },
};

} // namespace

// The argument's type picks the overload and with it the table. The enumerations are scoped, so a
// value does not convert silently to another enumeration and end up in the wrong table.
QString name(PediatricEmergencyRegimenId value)
{
    return kRegimenIdNames.name(value);
}

QString name(PediatricEmergencyDrug value)
{
    return kDrugNames.name(value);
}

QString name(PediatricEmergencyIndication value)
{
    return kIndicationNames.name(value);
}

QString name(PediatricEmergencyRoute value)
{
    return kRouteNames.name(value);
}

QString name(PediatricEmergencySchedule value)
{
    return kScheduleNames.name(value);
}

QString name(PediatricEmergencyFormula value)
{
    return kFormulaNames.name(value);
}

QString name(PediatricEmergencyCaution value)
{
    return kCautionNames.name(value);
}

QString name(PediatricEmergencyPreparation value)
{
    return kPreparationNames.name(value);
}

QString name(PediatricEmergencySource value)
{
    return kSourceNames.name(value);
}

QString name(PediatricEmergencyDoseUnit value)
{
    return kDoseUnitNames.name(value);
}

QString name(PediatricEmergencyPrimaryDoseKind value)
{
    return kPrimaryDoseKindNames.name(value);
}

QString name(PediatricEmergencySecondaryDoseKind value)
{
    return kSecondaryDoseKindNames.name(value);
}

QString name(PediatricEmergencyRegimenErrorCode value)
{
    return kRegimenErrorCodeNames.name(value);
}

// These overloads read the same tables as name(), so the two forms of a value cannot drift apart.
QString toString(PediatricEmergencyRegimenId value)
{
    return kRegimenIdNames.qualified(value);
}

QString toString(PediatricEmergencyDrug value)
{
    return kDrugNames.qualified(value);
}

QString toString(PediatricEmergencyIndication value)
{
    return kIndicationNames.qualified(value);
}

QString toString(PediatricEmergencyRoute value)
{
    return kRouteNames.qualified(value);
}

QString toString(PediatricEmergencySchedule value)
{
    return kScheduleNames.qualified(value);
}

QString toString(PediatricEmergencyFormula value)
{
    return kFormulaNames.qualified(value);
}

QString toString(PediatricEmergencyCaution value)
{
    return kCautionNames.qualified(value);
}

QString toString(PediatricEmergencyPreparation value)
{
    return kPreparationNames.qualified(value);
}

QString toString(PediatricEmergencySource value)
{
    return kSourceNames.qualified(value);
}

QString toString(PediatricEmergencyDoseUnit value)
{
    return kDoseUnitNames.qualified(value);
}

QString toString(PediatricEmergencyPrimaryDoseKind value)
{
    return kPrimaryDoseKindNames.qualified(value);
}

QString toString(PediatricEmergencySecondaryDoseKind value)
{
    return kSecondaryDoseKindNames.qualified(value);
}

QString toString(PediatricEmergencyRegimenErrorCode value)
{
    return kRegimenErrorCodeNames.qualified(value);
}

// Building m_what calls the member toString(), which reads m_code. That works because m_code is
// declared before m_what in the class and members are initialised in declaration order; with the
// declarations swapped, the text would be made from an uninitialised code. Storing the text lets
// what() return a pointer without allocating, valid as long as the exception object lives.
PediatricEmergencyRegimenException::PediatricEmergencyRegimenException(PediatricEmergencyRegimenErrorCode code)
    : m_code(code), m_what(toString().toStdString())
{
}

QString PediatricEmergencyRegimenException::toString() const
{
    // Uses the bare name, not the qualified one, so ageOutOfRange gives
    // "PediatricEmergencyRegimenException(ageOutOfRange)".
    return QStringLiteral("PediatricEmergencyRegimenException(") + name(m_code) + u')';
}

} // namespace clinova
