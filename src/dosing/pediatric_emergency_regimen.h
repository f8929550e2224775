#pragma once
// Value types of the pediatric emergency regimens: the catalogue record and the enumerations that
// name its drugs, indications, routes, schedules, formulas, cautions, preparations and sources,
// and the input, result and refusal of the dose calculation (PediatricEmergencyRegimenService).
#include <QString>
#include <QtGlobal>

#include <array>
#include <exception>
#include <optional>
#include <span>
#include <string>

namespace clinova {

// One value per catalogue row; the id names drug, condition and route, and selects the dose rule.
enum class PediatricEmergencyRegimenId {
    paracetamolAcutePainOral,
    ibuprofenAcutePainOral,
    amoxicillinPneumoniaOral,
    azithromycinPertussisOral,
    ondansetronGastroenteritisOral,
    dexamethasoneCroupOral,
    dexamethasoneCroupIntramuscular,
    dexamethasoneCroupIntravenous,
    dexamethasoneLifeThreateningCroupIntramuscular,
    dexamethasoneLifeThreateningCroupIntravenous,
    salbutamolAsthmaInhaled,
    ipratropiumAsthmaInhaled,
    epinephrineAnaphylaxisIntramuscular,
    epinephrineCardiacArrestIntravenous,
    epinephrineCardiacArrestIntraosseous,
    amiodaroneCardiacArrestIntravenous,
    amiodaroneCardiacArrestIntraosseous,
    lidocaineCardiacArrestIntravenous,
    lidocaineCardiacArrestIntraosseous,
    atropineBradycardiaIntravenous,
    atropineBradycardiaIntraosseous,
};

enum class PediatricEmergencyDrug {
    paracetamol,
    ibuprofen,
    amoxicillin,
    azithromycin,
    ondansetron,
    dexamethasone,
    salbutamol,
    ipratropium,
    epinephrine,
    amiodarone,
    lidocaine,
    atropine,
};

// In the order of the indication list.
enum class PediatricEmergencyIndication {
    acutePain,
    communityAcquiredPneumonia,
    pertussis,
    gastroenteritisOralRehydrationSupport,
    severeCroup,
    lifeThreateningCroup,
    acuteAsthma,
    severeAcuteAsthma,
    anaphylaxis,
    cardiacArrest,
    refractoryShockableCardiacArrest,
    compromisedBradycardia,
};

// An oral regimen needs the concentration of the liquid and yields volumes.
enum class PediatricEmergencyRoute { oral, inhaled, intramuscular, intravenous, intraosseous };

// How often and how long; shown as a text only.
enum class PediatricEmergencySchedule {
    every4To6HoursMax4,
    every6To8HoursMax3,
    threeTimesDaily3To5Days,
    onceDaily5Days,
    singleDoseThenOralRehydration,
    singleDose,
    every20MinutesThreeDoses,
    repeatOnceAfter5Minutes,
    repeatOnce,
    mayRepeatUpToThreeDoses,
    every3To5Minutes,
};

// The dose rule in words, one per dose rule; shown as a text only.
enum class PediatricEmergencyFormula {
    paracetamolAcutePain,
    ibuprofenAcutePain,
    amoxicillinPneumonia,
    azithromycinPertussis,
    ondansetronGastroenteritis,
    dexamethasoneCroup,
    salbutamolAsthma,
    ipratropiumAsthma,
    epinephrineAnaphylaxis,
    epinephrineCardiacArrest,
    amiodaroneCardiacArrest,
    lidocaineCardiacArrest,
    atropineBradycardia,
};

enum class PediatricEmergencyCaution {
    paracetamolIdealBodyWeight,
    paracetamolConservativeDailyLimit,
    ondansetronPatientSelection,
    lifeThreateningCroupAirway,
    algorithmDoseOnly,
};

// The high-alert preparation a regimen is given with.
enum class PediatricEmergencyPreparation {
    epinephrineIm1MgPerMl,         // 1 mg/mL for intramuscular use
    epinephrineIvIo0Point1MgPerMl, // 0.1 mg/mL for intravenous or intraosseous use
};

// Shown by the title of its evidence record, never translated.
enum class PediatricEmergencySource {
    rchPain,
    nhsIbuprofen,
    rchPneumonia,
    rchPertussis,
    cpsOndansetron,
    rchCroup,
    rchAsthma,
    rchAnaphylaxis,
    ahaPals2025,
};

enum class PediatricEmergencyDoseUnit { milligram, microgram };
enum class PediatricEmergencyPrimaryDoseKind { dose, day1, firstDose };
enum class PediatricEmergencySecondaryDoseKind { days2To5, subsequentDose };

// In the order the service checks them.
enum class PediatricEmergencyRegimenErrorCode {
    ageOutOfRange,
    ageNotEligible,
    invalidWeightKg,
    weightKgOutOfRange,
    weightNotEligible,
    concentrationNotAllowed,
    concentrationRequired,
    invalidConcentration,
    oralVolumeOutOfRange,
    calculationOutOfRange,
};

// Every value in declaration order, for lists and tables.
inline constexpr std::array kPediatricEmergencyRegimenIds{
    PediatricEmergencyRegimenId::paracetamolAcutePainOral,
    PediatricEmergencyRegimenId::ibuprofenAcutePainOral,
    PediatricEmergencyRegimenId::amoxicillinPneumoniaOral,
    PediatricEmergencyRegimenId::azithromycinPertussisOral,
    PediatricEmergencyRegimenId::ondansetronGastroenteritisOral,
    PediatricEmergencyRegimenId::dexamethasoneCroupOral,
    PediatricEmergencyRegimenId::dexamethasoneCroupIntramuscular,
    PediatricEmergencyRegimenId::dexamethasoneCroupIntravenous,
    PediatricEmergencyRegimenId::dexamethasoneLifeThreateningCroupIntramuscular,
    PediatricEmergencyRegimenId::dexamethasoneLifeThreateningCroupIntravenous,
    PediatricEmergencyRegimenId::salbutamolAsthmaInhaled,
    PediatricEmergencyRegimenId::ipratropiumAsthmaInhaled,
    PediatricEmergencyRegimenId::epinephrineAnaphylaxisIntramuscular,
    PediatricEmergencyRegimenId::epinephrineCardiacArrestIntravenous,
    PediatricEmergencyRegimenId::epinephrineCardiacArrestIntraosseous,
    PediatricEmergencyRegimenId::amiodaroneCardiacArrestIntravenous,
    PediatricEmergencyRegimenId::amiodaroneCardiacArrestIntraosseous,
    PediatricEmergencyRegimenId::lidocaineCardiacArrestIntravenous,
    PediatricEmergencyRegimenId::lidocaineCardiacArrestIntraosseous,
    PediatricEmergencyRegimenId::atropineBradycardiaIntravenous,
    PediatricEmergencyRegimenId::atropineBradycardiaIntraosseous,
};

inline constexpr std::array kPediatricEmergencyIndications{
    PediatricEmergencyIndication::acutePain,
    PediatricEmergencyIndication::communityAcquiredPneumonia,
    PediatricEmergencyIndication::pertussis,
    PediatricEmergencyIndication::gastroenteritisOralRehydrationSupport,
    PediatricEmergencyIndication::severeCroup,
    PediatricEmergencyIndication::lifeThreateningCroup,
    PediatricEmergencyIndication::acuteAsthma,
    PediatricEmergencyIndication::severeAcuteAsthma,
    PediatricEmergencyIndication::anaphylaxis,
    PediatricEmergencyIndication::cardiacArrest,
    PediatricEmergencyIndication::refractoryShockableCardiacArrest,
    PediatricEmergencyIndication::compromisedBradycardia,
};

// The value's name: the last part of its translation key and the suffix of its control keys.
QString name(PediatricEmergencyRegimenId value);
QString name(PediatricEmergencyDrug value);
QString name(PediatricEmergencyIndication value);
QString name(PediatricEmergencyRoute value);
QString name(PediatricEmergencySchedule value);
QString name(PediatricEmergencyFormula value);
QString name(PediatricEmergencyCaution value);
QString name(PediatricEmergencyPreparation value);
QString name(PediatricEmergencySource value);
QString name(PediatricEmergencyDoseUnit value);
QString name(PediatricEmergencyPrimaryDoseKind value);
QString name(PediatricEmergencySecondaryDoseKind value);
QString name(PediatricEmergencyRegimenErrorCode value);

// "<Enumeration>.<value>", e.g. "PediatricEmergencyRoute.intraosseous".
QString toString(PediatricEmergencyRegimenId value);
QString toString(PediatricEmergencyDrug value);
QString toString(PediatricEmergencyIndication value);
QString toString(PediatricEmergencyRoute value);
QString toString(PediatricEmergencySchedule value);
QString toString(PediatricEmergencyFormula value);
QString toString(PediatricEmergencyCaution value);
QString toString(PediatricEmergencyPreparation value);
QString toString(PediatricEmergencySource value);
QString toString(PediatricEmergencyDoseUnit value);
QString toString(PediatricEmergencyPrimaryDoseKind value);
QString toString(PediatricEmergencySecondaryDoseKind value);
QString toString(PediatricEmergencyRegimenErrorCode value);

// One regimen: one drug by one route for one indication. Exists only as a constant of the
// catalogue and is shared by reference.
struct PediatricEmergencyRegimen
{
    PediatricEmergencyRegimenId id;
    PediatricEmergencyDrug drug;
    PediatricEmergencyIndication indication;
    PediatricEmergencyRoute route;
    PediatricEmergencySchedule schedule;
    PediatricEmergencyFormula formula;
    int minAgeMonths;          // youngest eligible age, inclusive
    int maxAgeMonthsExclusive; // first age no longer eligible
    std::optional<double> minWeightKg; // lowest eligible weight, inclusive; none: no own minimum
    bool critical;                     // high-alert regimen
    std::span<const PediatricEmergencySource> sources;       // in display order
    std::optional<PediatricEmergencyPreparation> preparation; // the high-alert preparation to use
    std::span<const PediatricEmergencyCaution> cautions;     // in display order, may be empty
};

struct PediatricEmergencyRegimenInput
{
    PediatricEmergencyRegimenId regimenId = PediatricEmergencyRegimenId::paracetamolAcutePainOral;
    qint64 ageMonths = -1; // -1 when no valid age was entered
    double weightKg = 0;   // not-a-number when no number was entered
    std::optional<double> concentrationAmountMg{}; // oral regimens only: mg in concentrationVolumeMl
    std::optional<double> concentrationVolumeMl{};
};

struct PediatricEmergencyRegimenResult
{
    const PediatricEmergencyRegimen *regimen = nullptr; // the catalogue row; never null in a result
    double primaryDose = 0;                             // in doseUnit, as every dose of the result
    PediatricEmergencyDoseUnit doseUnit = PediatricEmergencyDoseUnit::milligram;
    PediatricEmergencyPrimaryDoseKind primaryDoseKind = PediatricEmergencyPrimaryDoseKind::dose;
    std::optional<double> secondaryDose{};
    std::optional<PediatricEmergencySecondaryDoseKind> secondaryDoseKind{}; // exactly with secondaryDose
    std::optional<double> maximumDailyDose{};
    std::optional<int> puffs{};                // inhaled regimens
    std::optional<double> primaryVolumeMl{};   // oral regimens
    std::optional<double> secondaryVolumeMl{}; // oral regimens with a secondary dose
    std::optional<double> primarySpoons{};     // primaryVolumeMl / 5
    std::optional<double> secondarySpoons{};   // secondaryVolumeMl / 5
    bool loweredToMaximum = false; // a cap or the upper clamp lowered a dose
    bool raisedToMinimum = false;  // the lower clamp raised the dose
};

// The service's refusal: one error code. Text form "PediatricEmergencyRegimenException(<code name>)".
class PediatricEmergencyRegimenException : public std::exception
{
public:
    explicit PediatricEmergencyRegimenException(PediatricEmergencyRegimenErrorCode code);

    PediatricEmergencyRegimenErrorCode code() const noexcept { return m_code; }
    QString toString() const;
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    PediatricEmergencyRegimenErrorCode m_code;
    std::string m_what;
};

} // namespace clinova
