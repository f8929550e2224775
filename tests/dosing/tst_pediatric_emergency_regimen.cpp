// The pediatric emergency dose calculation: which refusal wins, the dose rules (caps, the 0.1 to
// 0.5 mg clamp, puffs by age, second doses and daily maxima), volumes and spoons of oral
// regimens with their 0.1 to 100 mL bounds, and the lookups behind the selection lists.
#include "dosing/pediatric_emergency_regimen.h"
#include "dosing/pediatric_emergency_regimen_service.h"

#include "dosing/dosing_test_helpers.h"

#include <QTest>

#include <limits>
#include <optional>
#include <stdexcept>

using namespace clinova;

using Id = PediatricEmergencyRegimenId;
using Drug = PediatricEmergencyDrug;
using Indication = PediatricEmergencyIndication;
using Route = PediatricEmergencyRoute;
using Unit = PediatricEmergencyDoseUnit;
using PrimaryKind = PediatricEmergencyPrimaryDoseKind;
using SecondaryKind = PediatricEmergencySecondaryDoseKind;
using Code = PediatricEmergencyRegimenErrorCode;
using Input = PediatricEmergencyRegimenInput;
using OptionalNumber = std::optional<double>;

namespace {

// As a weight, NaN fails ordinary range tests unless it is looked for, because comparisons such as
// NaN < 0 and NaN > 100 are both false. Rows that pair it with a bad age show that the age is
// judged first.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();
// Means the user gave no value at all, which is a different case from notANumber: a missing half
// of a concentration expects concentrationRequired, a present but unusable one
// invalidConcentration.
constexpr OptionalNumber none = std::nullopt;

// What a calculation should give; spoons are the volumes over 5 mL, worked out by hand.
struct Expected
{
    // The one field without a default, since each row has to state it. A field a row leaves out is
    // still compared in doses(), so an omission asserts that the result has no such value, or has
    // the default unit, kind or flag.
    double primaryDose;
    Unit unit = Unit::milligram;
    PrimaryKind primaryKind = PrimaryKind::dose;
    OptionalNumber secondaryDose{};
    std::optional<SecondaryKind> secondaryKind{};
    // In the same unit as the primary dose. Among the rows, paracetamol and ibuprofen set it; for
    // the others the result must carry no daily maximum.
    OptionalNumber maximumDailyDose{};
    std::optional<int> puffs{};
    // Volumes and spoons belong to the oral regimens. Rows for injected or inhaled drugs leave all
    // four empty, matching the rule in refusals_data() that those regimens take no concentration.
    OptionalNumber primaryVolumeMl{};
    OptionalNumber secondaryVolumeMl{};
    OptionalNumber primarySpoons{};
    OptionalNumber secondarySpoons{};
    // Expected when the primary or the secondary dose was cut to its cap. A dose that merely
    // equals the cap leaves it false.
    bool loweredToMaximum = false;
    // The counterpart for the 0.1 mg floor: true when the weight-based dose was below it, false
    // when it lands exactly on it.
    bool raisedToMinimum = false;
};

// Leaving off the last two arguments means no concentration, which is what non-oral regimens need
// and what oral ones must refuse. The designated initializers have to follow the order in which
// the input struct declares its members, so reordering that struct breaks this function.
Input ask(Id id, qint64 ageMonths, double weightKg, OptionalNumber amountMg = none, OptionalNumber volumeMl = none)
{
    return {.regimenId = id,
            .ageMonths = ageMonths,
            .weightKg = weightKg,
            .concentrationAmountMg = amountMg,
            .concentrationVolumeMl = volumeMl};
}

// Turns an optional kind into text so that doses() can compare two of them without dereferencing
// an empty one. Two absent kinds both become "(none)" and match, while an absent and a present
// kind differ and print readably on failure.
QString optionalName(const std::optional<SecondaryKind> &kind)
{
    return kind ? name(*kind) : QStringLiteral("(none)");
}

} // namespace

// Lets these types be stored as test data columns and fetched again. The macro specializes a Qt
// template, so it has to stand at global scope, outside the anonymous namespace; the names used
// here are the real types behind the aliases Input, Code, Indication and Drug.
Q_DECLARE_METATYPE(PediatricEmergencyRegimenInput)
Q_DECLARE_METATYPE(PediatricEmergencyRegimenErrorCode)
Q_DECLARE_METATYPE(Expected)
Q_DECLARE_METATYPE(PediatricEmergencyIndication)
Q_DECLARE_METATYPE(PediatricEmergencyDrug)
Q_DECLARE_METATYPE(QList<PediatricEmergencyDrug>)
Q_DECLARE_METATYPE(QList<PediatricEmergencyRoute>)

class TestPediatricEmergencyRegimen : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs each private slot as a test and pairs it by name with the slot ending in _data,
    // calling the test once per row. Renaming one of a pair without the other leaves the test
    // without its rows.
    void refusals_data();
    void refusals();
    void doses_data();
    void doses();
    void drugsForIndication_data();
    void drugsForIndication();
    void routesForDrug_data();
    void routesForDrug();
    void selectionOutsideTheCatalogue();
    void textForms();
};

// Many rows break two rules at once, and the expected code then fixes the order of the checks:
// general age, the regimen's age window, general weight, the regimen's own minimum weight,
// concentration, and last the computed volumes. Moving a check in the service shows up here as a
// different code.
void TestPediatricEmergencyRegimen::refusals_data()
{
    // The column types must match both the values streamed into each row and the types in QFETCH,
    // and the column names are the variable names that QFETCH uses.
    QTest::addColumn<Input>("input");
    QTest::addColumn<Code>("code");

    // General age bounds before the regimen's window, the window before the weight.
    QTest::newRow("age 216") << ask(Id::paracetamolAcutePainOral, 216, 10, 120, 5) << Code::ageOutOfRange;
    // A negative age gets the same code as one that is too high, not a code of its own.
    QTest::newRow("age -1 (no valid age)") << ask(Id::paracetamolAcutePainOral, -1, 10, 120, 5) << Code::ageOutOfRange;
    QTest::newRow("age 216 before weight") << ask(Id::epinephrineCardiacArrestIntravenous, 216, notANumber)
                                           << Code::ageOutOfRange;
    // Age 0 passes the general bounds but lies below this regimen's window, hence ageNotEligible
    // and not ageOutOfRange. The window opens at 1 month, an age that doses_data() accepts with
    // the same 4 kg.
    QTest::newRow("paracetamol at 0 months") << ask(Id::paracetamolAcutePainOral, 0, 4, 120, 5) << Code::ageNotEligible;
    QTest::newRow("age window before weight") << ask(Id::paracetamolAcutePainOral, 0, notANumber)
                                              << Code::ageNotEligible;
    // Just below the window: doses_data() accepts ibuprofen at 4 months.
    QTest::newRow("ibuprofen at 3 months") << ask(Id::ibuprofenAcutePainOral, 3, 6, 100, 5) << Code::ageNotEligible;
    QTest::newRow("azithromycin at 5 months") << ask(Id::azithromycinPertussisOral, 5, 7, 200, 5)
                                              << Code::ageNotEligible;

    // Weight: general bounds before the regimen's minimum, all before the concentration.
    QTest::newRow("weight 0 before missing concentration") << ask(Id::paracetamolAcutePainOral, 12, 0)
                                                           << Code::invalidWeightKg;
    // Lidocaine serves for the plain weight rows because it takes no concentration, so the weight
    // is the sole thing wrong with the input.
    QTest::newRow("weight negative") << ask(Id::lidocaineCardiacArrestIntravenous, 12, -4) << Code::invalidWeightKg;
    QTest::newRow("weight not a number") << ask(Id::lidocaineCardiacArrestIntravenous, 12, notANumber)
                                         << Code::invalidWeightKg;
    // Infinity counts as an invalid weight, not as one above the upper bound, so finiteness has to
    // be tested before the range.
    QTest::newRow("weight infinite") << ask(Id::lidocaineCardiacArrestIntravenous, 12, infinity)
                                     << Code::invalidWeightKg;
    // Positive and finite but under the general lower bound, which gives weightKgOutOfRange; zero,
    // negative and non-finite weights give invalidWeightKg.
    QTest::newRow("weight 0.49") << ask(Id::lidocaineCardiacArrestIntravenous, 12, 0.49) << Code::weightKgOutOfRange;
    // The upper bound itself is allowed: doses_data() calculates doses for exactly 100 kg.
    QTest::newRow("weight 100.1") << ask(Id::lidocaineCardiacArrestIntravenous, 12, 100.1) << Code::weightKgOutOfRange;
    // 0.49 kg breaks the general bound as well as ibuprofen's own minimum, and the general code
    // must win.
    QTest::newRow("general weight bound before own minimum") << ask(Id::ibuprofenAcutePainOral, 6, 0.49)
                                                             << Code::weightKgOutOfRange;
    // The concentration is valid here, so weight is the one reason to refuse. At 5 kg ibuprofen is
    // accepted, see the 4 month row in doses_data().
    QTest::newRow("ibuprofen 6 months 4.9 kg") << ask(Id::ibuprofenAcutePainOral, 6, 4.9, 100, 5)
                                               << Code::weightNotEligible;
    QTest::newRow("own minimum weight before concentration") << ask(Id::ibuprofenAcutePainOral, 6, 4.9)
                                                             << Code::weightNotEligible;

    // Concentration.
    QTest::newRow("amount for a non-oral regimen") << ask(Id::epinephrineCardiacArrestIntravenous, 12, 10, 1, none)
                                                   << Code::concentrationNotAllowed;
    // Either half of a concentration is enough for a refusal when the regimen is not oral; this
    // row gives the volume, the one before it the amount.
    QTest::newRow("volume for a non-oral regimen") << ask(Id::salbutamolAsthmaInhaled, 72, 20, none, 5)
                                                   << Code::concentrationNotAllowed;
    // Half a concentration counts as a missing one, whichever half is absent.
    QTest::newRow("amount alone for an oral regimen") << ask(Id::paracetamolAcutePainOral, 12, 10, 120, none)
                                                      << Code::concentrationRequired;
    QTest::newRow("volume alone for an oral regimen") << ask(Id::paracetamolAcutePainOral, 12, 10, none, 5)
                                                      << Code::concentrationRequired;
    QTest::newRow("no concentration") << ask(Id::dexamethasoneCroupOral, 24, 12) << Code::concentrationRequired;
    // The amount 0 is invalid too, but the check that both halves are present comes before the
    // check of their values.
    QTest::newRow("missing volume before invalid amount") << ask(Id::paracetamolAcutePainOral, 12, 10, 0, none)
                                                          << Code::concentrationRequired;
    // Zero has to be stopped ahead of the arithmetic: an amount of 0 would make the concentration
    // 0 and the dose volume a division by zero, and a volume of 0 would already break the
    // concentration.
    QTest::newRow("amount 0") << ask(Id::paracetamolAcutePainOral, 12, 10, 0, 5) << Code::invalidConcentration;
    QTest::newRow("volume 0") << ask(Id::paracetamolAcutePainOral, 12, 10, 120, 0) << Code::invalidConcentration;
    // An optional holding NaN does have a value, so it passes the presence check and must be
    // caught as invalid.
    QTest::newRow("amount typed but no number") << ask(Id::paracetamolAcutePainOral, 12, 10, notANumber, 5)
                                                << Code::invalidConcentration;
    QTest::newRow("volume infinite") << ask(Id::paracetamolAcutePainOral, 12, 10, 120, infinity)
                                     << Code::invalidConcentration;

    // Volumes: 300 mg of 1 mg/5 mL is 1500 mL; 60 mg of 6000 mg/mL is 0.01 mL.
    QTest::newRow("oral volume above 100 mL") << ask(Id::amoxicillinPneumoniaOral, 12, 10, 1, 5)
                                              << Code::oralVolumeOutOfRange;
    // The same child and dose pass with 120 mg/5 mL in doses_data(), where 60 mg is 2.5 mL, so the
    // strong concentration alone causes the refusal.
    QTest::newRow("oral volume below 0.1 mL") << ask(Id::paracetamolAcutePainOral, 1, 4, 6000, 1)
                                              << Code::oralVolumeOutOfRange;
    // 100 mg of 1000 mg/1.5 mL is 0.15 mL; the 50 mg of days 2 to 5 only 0.075 mL.
    QTest::newRow("second oral volume below 0.1 mL") << ask(Id::azithromycinPertussisOral, 12, 10, 1000, 1.5)
                                                     << Code::oralVolumeOutOfRange;
    // Both numbers are positive and finite, so they pass the concentration check, but 1e-300 /
    // 1e300 is too small for a double and becomes 0. That must be reported as a calculation error,
    // not as a volume out of range.
    QTest::newRow("concentration underflows") << ask(Id::paracetamolAcutePainOral, 12, 10, 1e-300, 1e300)
                                              << Code::calculationOutOfRange;
    // 1e300 / 1e-300 exceeds the largest double and becomes infinity. Dividing a dose by it would
    // give 0 mL and look like a volume below 0.1 mL, so the concentration has to be checked before
    // it is used.
    QTest::newRow("concentration overflows") << ask(Id::paracetamolAcutePainOral, 12, 10, 1e300, 1e-300)
                                             << Code::calculationOutOfRange;
}

// Passes when calculate() throws the regimen exception with the expected code. An exception of
// another type is not caught here and so does not pass as a refusal.
void TestPediatricEmergencyRegimen::refusals()
{
    QFETCH(Input, input);
    QFETCH(Code, code);
    try {
        PediatricEmergencyRegimenService().calculate(input);
        // Reached when calculate() returns normally; without this line a missing refusal would
        // pass unnoticed.
        QFAIL("no exception");
    } catch (const PediatricEmergencyRegimenException &error) {
        // Compares the names and not the enum values, so a failure prints which refusal came
        // instead of the expected one.
        QCOMPARE(name(error.code()), name(code));
    }
}

// Expected numbers are worked out by hand from dose per kg, then cap or floor, then volume as dose
// over concentration, then spoons. Rows sit below, on and above a limit where possible, so that
// both the value and the flag are pinned.
void TestPediatricEmergencyRegimen::doses_data()
{
    QTest::addColumn<Input>("input");
    QTest::addColumn<Expected>("expected");

    // 15 mg/kg x 10 kg = 150 mg and 60 mg/kg a day = 600 mg. 120 mg/5 mL is 24 mg/mL, so 150 / 24
    // = 6.25 mL, or 1.25 spoons.
    QTest::newRow("paracetamol 10 kg, 120 mg/5 mL")
        << ask(Id::paracetamolAcutePainOral, 12, 10, 120, 5)
        << Expected{.primaryDose = 150, .maximumDailyDose = 600, .primaryVolumeMl = 6.25, .primarySpoons = 1.25};
    QTest::newRow("paracetamol 1 month 4 kg")
        << ask(Id::paracetamolAcutePainOral, 1, 4, 120, 5)
        << Expected{.primaryDose = 60, .maximumDailyDose = 240, .primaryVolumeMl = 2.5, .primarySpoons = 0.5};
    // Oldest accepted age, one month below the general limit. 15 x 70 = 1050 mg is cut to 1000,
    // and 60 x 70 = 4200 mg a day to 4000. The volume follows the capped dose: 1000 mg at 100
    // mg/mL is 10 mL, not 10.5.
    QTest::newRow("paracetamol 215 months 70 kg") << ask(Id::paracetamolAcutePainOral, 215, 70, 500, 5)
                                                  << Expected{.primaryDose = 1000,
                                                              .maximumDailyDose = 4000,
                                                              .primaryVolumeMl = 10,
                                                              .primarySpoons = 2,
                                                              .loweredToMaximum = true};
    // 10 mg/kg x 50 = 500 mg is cut to 400, while the daily maximum, 30 x 50 = 1500 mg, stays
    // under its own cap. The two are limited separately: it is not a multiple of the capped dose.
    QTest::newRow("ibuprofen 50 kg") << ask(Id::ibuprofenAcutePainOral, 180, 50, 100, 5)
                                     << Expected{.primaryDose = 400,
                                                 .maximumDailyDose = 1500,
                                                 .primaryVolumeMl = 20,
                                                 .primarySpoons = 4,
                                                 .loweredToMaximum = true};
    // 10 x 40 gives exactly 400 mg, so nothing was lowered and the flag stays false; the cap
    // applies to doses strictly above it.
    QTest::newRow("ibuprofen 40 kg: equal to the cap")
        << ask(Id::ibuprofenAcutePainOral, 150, 40, 100, 5)
        << Expected{.primaryDose = 400, .maximumDailyDose = 1200, .primaryVolumeMl = 20, .primarySpoons = 4};
    // The lowest age and the lowest weight accepted for ibuprofen in this file, together in one
    // row.
    QTest::newRow("ibuprofen 4 months 5 kg")
        << ask(Id::ibuprofenAcutePainOral, 4, 5, 100, 5)
        << Expected{.primaryDose = 50, .maximumDailyDose = 150, .primaryVolumeMl = 2.5, .primarySpoons = 0.5};
    // 30 x 90 = 2700 mg a day is capped at 2400. The single dose, 10 x 90 = 900 mg cut to 400,
    // accounts for the flag.
    QTest::newRow("ibuprofen 90 kg: daily maximum capped, no flag from it")
        << ask(Id::ibuprofenAcutePainOral, 200, 90, 200, 5) << Expected{.primaryDose = 400,
                                                                        .maximumDailyDose = 2400,
                                                                        .primaryVolumeMl = 10,
                                                                        .primarySpoons = 2,
                                                                        .loweredToMaximum = true};
    // 30 mg/kg x 10 = 300 mg at 3 mg/mL is 100 mL, and the upper volume bound is inclusive.
    QTest::newRow("amoxicillin 10 kg, exactly 100 mL")
        << ask(Id::amoxicillinPneumoniaOral, 12, 10, 15, 5)
        << Expected{.primaryDose = 300, .primaryVolumeMl = 100, .primarySpoons = 20};
    // 30 x 40 = 1200 mg is cut to 1000 mg, which at 100 mg/mL is 10 mL.
    QTest::newRow("amoxicillin 40 kg") << ask(Id::amoxicillinPneumoniaOral, 150, 40, 500, 5)
                                       << Expected{.primaryDose = 1000,
                                                   .primaryVolumeMl = 10,
                                                   .primarySpoons = 2,
                                                   .loweredToMaximum = true};
    // 150 mg at 1500 mg/mL is 0.1 mL: the lower bound is inclusive too. It applies to the volume,
    // not to the spoons, which are only 0.02.
    QTest::newRow("paracetamol exactly 0.1 mL")
        << ask(Id::paracetamolAcutePainOral, 12, 10, 1500, 1)
        << Expected{.primaryDose = 150, .maximumDailyDose = 600, .primaryVolumeMl = 0.1, .primarySpoons = 0.02};
    // 15 x 4.1 = 61.5 mg computes as 61.49999999999999, and 61.5 / 615 as 0.09999999999999999 mL.
    QTest::newRow("decimal 0.1 mL a hair below it in binary")
        << ask(Id::paracetamolAcutePainOral, 1, 4.1, 615, 1)
        << Expected{.primaryDose = 61.5, .maximumDailyDose = 246, .primaryVolumeMl = 0.1, .primarySpoons = 0.02};
    // 33 mg of 1.65 mg/5 mL is 100 mL, computed as 100.00000000000001.
    QTest::newRow("decimal 100 mL a hair above it in binary")
        << ask(Id::paracetamolAcutePainOral, 1, 2.2, 1.65, 5)
        << Expected{.primaryDose = 33, .maximumDailyDose = 132, .primaryVolumeMl = 100, .primarySpoons = 20};
    // Day 1 is 10 mg/kg and the later days 5 mg/kg. Each dose gets its own volume at 40 mg/mL: 100
    // mg is 2.5 mL, 50 mg is 1.25 mL.
    QTest::newRow("azithromycin 10 kg, 200 mg/5 mL") << ask(Id::azithromycinPertussisOral, 12, 10, 200, 5)
                                                     << Expected{.primaryDose = 100,
                                                                 .primaryKind = PrimaryKind::day1,
                                                                 .secondaryDose = 50,
                                                                 .secondaryKind = SecondaryKind::days2To5,
                                                                 .primaryVolumeMl = 2.5,
                                                                 .secondaryVolumeMl = 1.25,
                                                                 .primarySpoons = 0.5,
                                                                 .secondarySpoons = 0.25};
    // 600 mg is cut to 500 and 300 mg to 250, each by its own cap; one flag covers both.
    QTest::newRow("azithromycin 60 kg: both doses capped") << ask(Id::azithromycinPertussisOral, 200, 60, 200, 5)
                                                           << Expected{.primaryDose = 500,
                                                                       .primaryKind = PrimaryKind::day1,
                                                                       .secondaryDose = 250,
                                                                       .secondaryKind = SecondaryKind::days2To5,
                                                                       .primaryVolumeMl = 12.5,
                                                                       .secondaryVolumeMl = 6.25,
                                                                       .primarySpoons = 2.5,
                                                                       .secondarySpoons = 1.25,
                                                                       .loweredToMaximum = true};
    // 0.15 mg/kg x 20 = 3 mg; 4 mg/5 mL is 0.8 mg/mL, so 3 / 0.8 = 3.75 mL.
    QTest::newRow("ondansetron 20 kg, 4 mg/5 mL")
        << ask(Id::ondansetronGastroenteritisOral, 60, 20, 4, 5)
        << Expected{.primaryDose = 3, .primaryVolumeMl = 3.75, .primarySpoons = 0.75};
    // 0.15 x 60 = 9 mg, cut to 8 mg.
    QTest::newRow("ondansetron 60 kg") << ask(Id::ondansetronGastroenteritisOral, 140, 60, 4, 5)
                                       << Expected{.primaryDose = 8,
                                                   .primaryVolumeMl = 10,
                                                   .primarySpoons = 2,
                                                   .loweredToMaximum = true};
    // 0.6 mg/kg x 20 = 12 mg, with nothing lowered. At 1 mg/mL the volume equals the dose in
    // number, and 12 / 5 gives 2.4 spoons.
    QTest::newRow("dexamethasone oral 20 kg")
        << ask(Id::dexamethasoneCroupOral, 48, 20, 1, 1)
        << Expected{.primaryDose = 12, .primaryVolumeMl = 12, .primarySpoons = 2.4};
    // 0.6 x 25 = 15 mg, cut to 12 mg. Not an oral regimen, so no volume or spoons are expected.
    QTest::newRow("dexamethasone intramuscular 25 kg") << ask(Id::dexamethasoneCroupIntramuscular, 72, 25)
                                                       << Expected{.primaryDose = 12, .loweredToMaximum = true};
    QTest::newRow("dexamethasone life-threatening 10 kg") << ask(Id::dexamethasoneLifeThreateningCroupIntravenous, 18, 10)
                                                          << Expected{.primaryDose = 6};
    // Last month of the younger group: 6 puffs of 100 micrograms make 600. The next row changes
    // nothing but the age, to 72 months, and the puffs double to 12.
    QTest::newRow("salbutamol 71 months")
        << ask(Id::salbutamolAsthmaInhaled, 71, 20) << Expected{.primaryDose = 600, .unit = Unit::microgram, .puffs = 6};
    QTest::newRow("salbutamol 72 months") << ask(Id::salbutamolAsthmaInhaled, 72, 20)
                                          << Expected{.primaryDose = 1200, .unit = Unit::microgram, .puffs = 12};
    // 60 kg at 24 months still gets the 6 puffs of the younger group, though the weight must still
    // pass the general checks.
    QTest::newRow("salbutamol by age, not weight") << ask(Id::salbutamolAsthmaInhaled, 24, 60)
                                                   << Expected{.primaryDose = 600, .unit = Unit::microgram, .puffs = 6};
    // 21 micrograms a puff: 4 puffs give 84 and, from 72 months, 8 puffs give 168.
    QTest::newRow("ipratropium 71 months")
        << ask(Id::ipratropiumAsthmaInhaled, 71, 20) << Expected{.primaryDose = 84, .unit = Unit::microgram, .puffs = 4};
    QTest::newRow("ipratropium 72 months") << ask(Id::ipratropiumAsthmaInhaled, 72, 20)
                                           << Expected{.primaryDose = 168, .unit = Unit::microgram, .puffs = 8};
    // 0.01 mg/kg x 5 = 0.05 mg, raised to the 0.1 mg floor.
    QTest::newRow("epinephrine anaphylaxis 5 kg: raised")
        << ask(Id::epinephrineAnaphylaxisIntramuscular, 3, 5) << Expected{.primaryDose = 0.1, .raisedToMinimum = true};
    // 0.01 x 10 is already 0.1 mg, so raisedToMinimum must stay false.
    QTest::newRow("epinephrine anaphylaxis 10 kg: at the floor") << ask(Id::epinephrineAnaphylaxisIntramuscular, 12, 10)
                                                                 << Expected{.primaryDose = 0.1};
    QTest::newRow("epinephrine anaphylaxis 30 kg") << ask(Id::epinephrineAnaphylaxisIntramuscular, 100, 30)
                                                   << Expected{.primaryDose = 0.3};
    QTest::newRow("epinephrine anaphylaxis 50 kg: at the ceiling") << ask(Id::epinephrineAnaphylaxisIntramuscular, 160, 50)
                                                                   << Expected{.primaryDose = 0.5};
    // 0.01 x 60 = 0.6 mg, cut to 0.5 mg; the 50 kg row reaches 0.5 mg exactly and is not flagged.
    QTest::newRow("epinephrine anaphylaxis 60 kg: lowered") << ask(Id::epinephrineAnaphylaxisIntramuscular, 180, 60)
                                                            << Expected{.primaryDose = 0.5, .loweredToMaximum = true};
    QTest::newRow("epinephrine cardiac arrest 20 kg") << ask(Id::epinephrineCardiacArrestIntravenous, 60, 20)
                                                      << Expected{.primaryDose = 0.2};
    // 0.01 mg/kg at the heaviest accepted weight gives 1 mg, above the 0.5 mg at which the same
    // drug stops for anaphylaxis. The limits belong to the regimen, not to the drug.
    QTest::newRow("epinephrine cardiac arrest 100 kg: equal to the cap")
        << ask(Id::epinephrineCardiacArrestIntraosseous, 200, 100) << Expected{.primaryDose = 1};
    // 5 mg/kg x 70 = 350 mg for both doses, but the caps differ: 300 mg for the first and 150 mg
    // for a subsequent one.
    QTest::newRow("amiodarone 70 kg") << ask(Id::amiodaroneCardiacArrestIntravenous, 200, 70)
                                      << Expected{.primaryDose = 300,
                                                  .primaryKind = PrimaryKind::firstDose,
                                                  .secondaryDose = 150,
                                                  .secondaryKind = SecondaryKind::subsequentDose,
                                                  .loweredToMaximum = true};
    QTest::newRow("amiodarone 20 kg") << ask(Id::amiodaroneCardiacArrestIntraosseous, 60, 20)
                                      << Expected{.primaryDose = 100,
                                                  .primaryKind = PrimaryKind::firstDose,
                                                  .secondaryDose = 100,
                                                  .secondaryKind = SecondaryKind::subsequentDose};
    // 5 x 40 = 200 mg is under the first cap and over the second, so a cut in the secondary dose
    // alone must be enough to set the flag.
    QTest::newRow("amiodarone 40 kg: only the subsequent dose capped")
        << ask(Id::amiodaroneCardiacArrestIntravenous, 150, 40) << Expected{.primaryDose = 200,
                                                                           .primaryKind = PrimaryKind::firstDose,
                                                                           .secondaryDose = 150,
                                                                           .secondaryKind = SecondaryKind::subsequentDose,
                                                                           .loweredToMaximum = true};
    // 1 mg/kg with a fractional weight: neither the weight nor the dose is rounded to a whole
    // number.
    QTest::newRow("lidocaine 12.5 kg") << ask(Id::lidocaineCardiacArrestIntravenous, 30, 12.5)
                                       << Expected{.primaryDose = 12.5};
    QTest::newRow("lidocaine 100 kg: no cap") << ask(Id::lidocaineCardiacArrestIntraosseous, 200, 100)
                                              << Expected{.primaryDose = 100};
    // 0.02 mg/kg x 4 = 0.08 mg, raised to 0.1 mg. At 5 kg the product is 0.1 mg and no flag is
    // set.
    QTest::newRow("atropine 4 kg: raised") << ask(Id::atropineBradycardiaIntravenous, 1, 4)
                                           << Expected{.primaryDose = 0.1, .raisedToMinimum = true};
    QTest::newRow("atropine 5 kg: at the floor") << ask(Id::atropineBradycardiaIntraosseous, 2, 5)
                                                 << Expected{.primaryDose = 0.1};
    // 0.02 x 30 = 0.6 mg, cut to 0.5 mg.
    QTest::newRow("atropine 30 kg: lowered") << ask(Id::atropineBradycardiaIntravenous, 110, 30)
                                             << Expected{.primaryDose = 0.5, .loweredToMaximum = true};
}

// Checks every field of the result for each row, including those that must be absent, so a value
// that appears where none belongs fails as well.
void TestPediatricEmergencyRegimen::doses()
{
    QFETCH(Input, input);
    QFETCH(Expected, expected);
    // Kept in a named variable, unlike the temporaries in the other tests, because the result
    // holds a pointer to a regimen that is compared with a lookup on the same service afterwards.
    const PediatricEmergencyRegimenService service;
    const PediatricEmergencyRegimenResult r = service.calculate(input);
    // Compares addresses: the result has to point at the very entry regimenFor() returns, and an
    // equal copy would not do.
    QCOMPARE(r.regimen, &service.regimenFor(input.regimenId));
    QCOMPARE_REAL(r.primaryDose, expected.primaryDose);
    QCOMPARE(name(r.doseUnit), name(expected.unit));
    QCOMPARE(name(r.primaryDoseKind), name(expected.primaryKind));
    QCOMPARE_REAL(r.secondaryDose, expected.secondaryDose);
    QCOMPARE(optionalName(r.secondaryDoseKind), optionalName(expected.secondaryKind));
    QCOMPARE_REAL(r.maximumDailyDose, expected.maximumDailyDose);
    // An exact comparison of optionals: regimens not given in puffs must leave this empty, not 0.
    QCOMPARE(r.puffs, expected.puffs);
    QCOMPARE_REAL(r.primaryVolumeMl, expected.primaryVolumeMl);
    QCOMPARE_REAL(r.secondaryVolumeMl, expected.secondaryVolumeMl);
    QCOMPARE_REAL(r.primarySpoons, expected.primarySpoons);
    QCOMPARE_REAL(r.secondarySpoons, expected.secondarySpoons);
    // Checked in every row, so the rows that land exactly on a cap or floor also prove that no
    // flag is set there.
    QCOMPARE(r.loweredToMaximum, expected.loweredToMaximum);
    QCOMPARE(r.raisedToMinimum, expected.raisedToMinimum);
}

// The lists are compared element by element, so the rows fix the order of the drugs as well as
// their number.
void TestPediatricEmergencyRegimen::drugsForIndication_data()
{
    QTest::addColumn<Indication>("indication");
    QTest::addColumn<QList<Drug>>("drugs");

    QTest::newRow("acute pain") << Indication::acutePain << QList<Drug>{Drug::paracetamol, Drug::ibuprofen};
    QTest::newRow("pneumonia") << Indication::communityAcquiredPneumonia << QList<Drug>{Drug::amoxicillin};
    // Three regimens match this indication, yet dexamethasone must be listed once; without
    // removing duplicates it would show up per route.
    QTest::newRow("severe croup: one drug for three routes") << Indication::severeCroup
                                                             << QList<Drug>{Drug::dexamethasone};
    QTest::newRow("refractory shockable arrest") << Indication::refractoryShockableCardiacArrest
                                                 << QList<Drug>{Drug::amiodarone, Drug::lidocaine};
    QTest::newRow("cardiac arrest") << Indication::cardiacArrest << QList<Drug>{Drug::epinephrine};
    QTest::newRow("anaphylaxis") << Indication::anaphylaxis << QList<Drug>{Drug::epinephrine};
}

void TestPediatricEmergencyRegimen::drugsForIndication()
{
    QFETCH(Indication, indication);
    // QTEST compares with the column of that name in the current row, which is why the expected
    // list is not fetched first. Its type has to be exactly the column's type.
    QTEST(PediatricEmergencyRegimenService().drugsFor(indication), "drugs");
}

// A drug's routes depend on the indication, so dexamethasone and epinephrine each appear with two
// indications and different lists. Order counts here too.
void TestPediatricEmergencyRegimen::routesForDrug_data()
{
    QTest::addColumn<Drug>("drug");
    QTest::addColumn<Indication>("indication");
    QTest::addColumn<QList<Route>>("routes");

    QTest::newRow("dexamethasone, severe croup")
        << Drug::dexamethasone << Indication::severeCroup
        << QList<Route>{Route::oral, Route::intramuscular, Route::intravenous};
    // The oral route offered for severe croup must be missing here: filtering by drug alone would
    // wrongly include it.
    QTest::newRow("dexamethasone, life-threatening croup") << Drug::dexamethasone << Indication::lifeThreateningCroup
                                                           << QList<Route>{Route::intramuscular, Route::intravenous};
    QTest::newRow("epinephrine, cardiac arrest") << Drug::epinephrine << Indication::cardiacArrest
                                                 << QList<Route>{Route::intravenous, Route::intraosseous};
    QTest::newRow("epinephrine, anaphylaxis") << Drug::epinephrine << Indication::anaphylaxis
                                              << QList<Route>{Route::intramuscular};
    QTest::newRow("paracetamol, acute pain") << Drug::paracetamol << Indication::acutePain << QList<Route>{Route::oral};
    // Both values are valid on their own but do not occur together; the lookup answers with an
    // empty list and does not throw.
    QTest::newRow("drug not offered for the indication") << Drug::paracetamol << Indication::cardiacArrest
                                                         << QList<Route>{};
}

void TestPediatricEmergencyRegimen::routesForDrug()
{
    QFETCH(Drug, drug);
    QFETCH(Indication, indication);
    QTEST(PediatricEmergencyRegimenService().routesFor(drug, indication), "routes");
}

// Paracetamol, the oral route and cardiac arrest each exist in the catalogue, but not in this
// combination. Unlike routesFor(), which returns an empty list, regimenForSelection() has no
// regimen to return and must throw.
void TestPediatricEmergencyRegimen::selectionOutsideTheCatalogue()
{
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, PediatricEmergencyRegimenService().regimenForSelection(
                                                    Drug::paracetamol, Indication::cardiacArrest, Route::oral));
}

// Two text forms are fixed: toString() puts the type name and a dot before the value, name() gives
// the value alone. The literals repeat the enumerator spelling, so renaming an enumerator means
// changing its text here too.
void TestPediatricEmergencyRegimen::textForms()
{
    const PediatricEmergencyRegimenException error(Code::oralVolumeOutOfRange);
    QCOMPARE(error.toString(), "PediatricEmergencyRegimenException(oralVolumeOutOfRange)");
    // what() must carry the same text as toString(), encoded as UTF-8, so code that catches a
    // plain std::exception still sees the refusal code.
    QCOMPARE(QString::fromUtf8(error.what()), error.toString());
    QCOMPARE(toString(Id::dexamethasoneLifeThreateningCroupIntravenous),
             "PediatricEmergencyRegimenId.dexamethasoneLifeThreateningCroupIntravenous");
    QCOMPARE(toString(Route::intraosseous), "PediatricEmergencyRoute.intraosseous");
    QCOMPARE(toString(PediatricEmergencySource::ahaPals2025), "PediatricEmergencySource.ahaPals2025");
    QCOMPARE(name(Indication::gastroenteritisOralRehydrationSupport), "gastroenteritisOralRehydrationSupport");
    QCOMPARE(name(PediatricEmergencySchedule::singleDoseThenOralRehydration), "singleDoseThenOralRehydration");
    QCOMPARE(name(PediatricEmergencyFormula::atropineBradycardia), "atropineBradycardia");
    QCOMPARE(name(PediatricEmergencyCaution::algorithmDoseOnly), "algorithmDoseOnly");
    QCOMPARE(name(PediatricEmergencyPreparation::epinephrineIvIo0Point1MgPerMl), "epinephrineIvIo0Point1MgPerMl");
    QCOMPARE(name(SecondaryKind::days2To5), "days2To5");
    QCOMPARE(name(PrimaryKind::firstDose), "firstDose");
    QCOMPARE(name(Unit::microgram), "microgram");
    QCOMPARE(name(Code::calculationOutOfRange), "calculationOutOfRange");
}

// Supplies main() with a QCoreApplication, so no display is needed. The moc file is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestPediatricEmergencyRegimen)
#include "tst_pediatric_emergency_regimen.moc"
