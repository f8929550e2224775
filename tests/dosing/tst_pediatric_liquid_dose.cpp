// The pediatric liquid-dose calculation: which refusal wins when several inputs are bad, and the
// validation that lists every one of them; the caps in mg and in whole device steps, the rounding
// of steps (halves up, also when a decimal half lands a hair below it in binary), the snap of a
// cap that is a whole number of steps, course totals and bottles, and the guards against counts
// too large to hold exactly.
#include "dosing/pediatric_liquid_dose.h"
#include "dosing/pediatric_liquid_dose_service.h"

#include "dosing/dosing_test_helpers.h"

#include <QTest>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>

using namespace clinova;

using Basis = PediatricDoseBasis;
using Code = PediatricLiquidDoseErrorCode;
using Input = PediatricLiquidDoseInput;
using OptionalNumber = std::optional<double>;
using OptionalCount = std::optional<qint64>;

// Checks the dose calculation and the input validation with Qt Test data tables: a method ending
// in _data fills rows of inputs and expected values, and the method of the same name runs once for
// each row, fetching the columns by name. Rows start from one valid prescription and change just
// the values under test, so a result can be traced to that change. The inputs then go to calculate
// or validate on a service built for that call, so rows share no state. The metatype declarations
// here let the input, the error code and the optionals travel through the table as columns.
Q_DECLARE_METATYPE(PediatricLiquidDoseInput)
Q_DECLARE_METATYPE(PediatricLiquidDoseErrorCode)
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();
// From 2^53 upwards a double can no longer tell neighbouring whole numbers apart: 2^53 + 1 has no
// double of its own. The rows use it as the first refused count of steps or bottles, and one less
// as the last accepted count of steps.
constexpr double twoTo53 = 9007199254740992.0;
// Has the optional's type, not that of std::nullopt, and stands for a value left blank. That
// differs from notANumber in an optional field, which is a value that was given but is unusable.
constexpr OptionalNumber none = std::nullopt;

// 20 kg, 10 mg/kg per dose, 3 doses a day, 100 mg in 5 mL, 1 mL steps, no maxima.
Input base(const std::function<void(Input &)> &change = {})
{
    // Works out to 20 x 10 = 200 mg per dose, 100 / 5 = 20 mg/mL, hence 10 mL or ten steps, and
    // 600 mg or 30 mL a day. Many expected values below rest on these numbers, so changing one
    // here changes those rows too. The fields not named here keep their defaults.
    Input input{.basis = Basis::mgPerKgPerDose,
                .weightKg = 20,
                .prescribedDose = 10,
                .dosesPerDay = 3,
                .concentrationAmountMg = 100,
                .concentrationVolumeMl = 5,
                .roundingIncrementMl = 1};
    // The default argument is an empty std::function, and calling that would throw
    // std::bad_function_call.
    if (change)
        change(input);
    return input;
}

// A fixed dose per day count of a 1 mg/mL liquid measured in 1 mL steps.
Input fixedDose(double mg, const std::function<void(Input &)> &change = {})
{
    // With 1 mg/mL and 1 mL steps, the mg, the mL and the number of steps are the same figure, so
    // a row can ask for a step count directly: fixedDose(1e300) is 1e300 steps. The weight stays
    // at 20 kg because it is checked even when the dose does not depend on it. The caller's change
    // runs last and can override anything set here, such as the concentration. Capturing by
    // reference works because base calls the lambda before it returns.
    return base([&](Input &input) {
        input.basis = Basis::fixedMgPerDose;
        input.prescribedDose = mg;
        input.dosesPerDay = 1;
        input.concentrationAmountMg = 1;
        input.concentrationVolumeMl = 1;
        if (change)
            change(input);
    });
}

PediatricLiquidDoseResult calculate(const Input &input)
{
    return PediatricLiquidDoseService().calculate(input);
}

// Turns codes into their names so that a failed comparison prints readable text instead of bare
// enum values.
QStringList names(const QList<Code> &codes)
{
    QStringList list;
    for (const Code code : codes)
        list.append(name(code));
    return list;
}

} // namespace

// Qt Test finds the test functions among the private slots and pairs each with its _data slot by
// name, so a renamed test needs its _data slot renamed with it.
class TestPediatricLiquidDose : public QObject
{
    Q_OBJECT

private slots:
    void refusals_data();
    void refusals();
    void validationListsEveryProblem_data();
    void validationListsEveryProblem();
    void boundsAccepted_data();
    void boundsAccepted();
    void doses_data();
    void doses();
    void courseAndBottles_data();
    void courseAndBottles();
    void nonBindingMaximumNeverFails_data();
    void nonBindingMaximumNeverFails();
    void textForms();
};

// Rows come in four groups: one bad value alone, two bad values where the earlier check must win,
// doses of less than one device step, and numbers that leave the range of a double or of exact
// counting.
void TestPediatricLiquidDose::refusals_data()
{
    QTest::addColumn<Input>("input");
    QTest::addColumn<Code>("code");

    QTest::newRow("weight 0") << base([](Input &i) { i.weightKg = 0; }) << Code::invalidWeightKg;
    QTest::newRow("weight negative") << base([](Input &i) { i.weightKg = -3; }) << Code::invalidWeightKg;
    QTest::newRow("weight not a number") << base([](Input &i) { i.weightKg = notANumber; }) << Code::invalidWeightKg;
    QTest::newRow("weight infinite") << base([](Input &i) { i.weightKg = infinity; }) << Code::invalidWeightKg;
    // 0.49 is a usable number, so it gets the range code and not the invalid one. Together with
    // the accepted rows for 0.5 and 100 this fixes both limits as inclusive.
    QTest::newRow("weight 0.49") << base([](Input &i) { i.weightKg = 0.49; }) << Code::weightKgOutOfRange;
    QTest::newRow("weight 100.01") << base([](Input &i) { i.weightKg = 100.01; }) << Code::weightKgOutOfRange;
    QTest::newRow("dose 0") << base([](Input &i) { i.prescribedDose = 0; }) << Code::invalidPrescribedDose;
    QTest::newRow("dose not a number") << base([](Input &i) { i.prescribedDose = notANumber; }) << Code::invalidPrescribedDose;
    // The count of doses has a single code: zero, negative and too many are all out of range,
    // unlike the weight, which has one code for an unusable value and another for the limits.
    QTest::newRow("0 doses a day") << base([](Input &i) { i.dosesPerDay = 0; }) << Code::dosesPerDayOutOfRange;
    QTest::newRow("25 doses a day") << base([](Input &i) { i.dosesPerDay = 25; }) << Code::dosesPerDayOutOfRange;
    QTest::newRow("negative doses a day") << base([](Input &i) { i.dosesPerDay = -1; }) << Code::dosesPerDayOutOfRange;
    QTest::newRow("amount 0") << base([](Input &i) { i.concentrationAmountMg = 0; })
                              << Code::invalidConcentrationAmountMg;
    QTest::newRow("volume not a number") << base([](Input &i) { i.concentrationVolumeMl = notANumber; })
                                         << Code::invalidConcentrationVolumeMl;
    QTest::newRow("increment 0") << base([](Input &i) { i.roundingIncrementMl = 0; }) << Code::invalidRoundingIncrementMl;
    QTest::newRow("maximum single 0") << base([](Input &i) { i.maxSingleDoseMg = 0; }) << Code::invalidMaxSingleDoseMg;
    QTest::newRow("maximum daily negative") << base([](Input &i) { i.maxDailyDoseMg = -5; })
                                            << Code::invalidMaxDailyDoseMg;
    // A duration that is present but not a number must be refused; treating it like a blank one
    // would silently drop the course total.
    QTest::newRow("duration typed but no number") << base([](Input &i) { i.durationDays = notANumber; })
                                                  << Code::invalidDurationDays;
    QTest::newRow("bottle 0") << base([](Input &i) {
        // The valid duration leaves the bottle volume as the only problem in this row.
        i.durationDays = 5;
        i.bottleVolumeMl = 0;
    }) << Code::invalidBottleVolumeMl;
    // The volume itself is fine, but without a course length there is no total to divide into
    // bottles.
    QTest::newRow("bottle without duration") << base([](Input &i) { i.bottleVolumeMl = 100; })
                                             << Code::bottleVolumeRequiresDuration;

    // Which code wins when two inputs are bad: the earlier check.
    QTest::newRow("weight before dose") << base([](Input &i) {
        i.weightKg = notANumber;
        i.prescribedDose = 0;
    }) << Code::invalidWeightKg;
    QTest::newRow("weight range before dose") << base([](Input &i) {
        i.weightKg = 101;
        i.prescribedDose = 0;
    }) << Code::weightKgOutOfRange;
    QTest::newRow("dose before doses a day") << base([](Input &i) {
        i.prescribedDose = -1;
        i.dosesPerDay = 0;
    }) << Code::invalidPrescribedDose;
    QTest::newRow("doses a day before amount") << base([](Input &i) {
        i.dosesPerDay = 30;
        i.concentrationAmountMg = 0;
    }) << Code::dosesPerDayOutOfRange;
    QTest::newRow("amount before volume") << base([](Input &i) {
        i.concentrationAmountMg = 0;
        i.concentrationVolumeMl = 0;
    }) << Code::invalidConcentrationAmountMg;
    QTest::newRow("volume before increment") << base([](Input &i) {
        i.concentrationVolumeMl = 0;
        i.roundingIncrementMl = 0;
    }) << Code::invalidConcentrationVolumeMl;
    QTest::newRow("increment before maximum") << base([](Input &i) {
        i.roundingIncrementMl = -1;
        i.maxSingleDoseMg = 0;
    }) << Code::invalidRoundingIncrementMl;
    QTest::newRow("single before daily maximum") << base([](Input &i) {
        i.maxSingleDoseMg = notANumber;
        i.maxDailyDoseMg = 0;
    }) << Code::invalidMaxSingleDoseMg;
    QTest::newRow("daily maximum before duration") << base([](Input &i) {
        i.maxDailyDoseMg = 0;
        i.durationDays = 0;
    }) << Code::invalidMaxDailyDoseMg;
    QTest::newRow("duration before bottle") << base([](Input &i) {
        i.durationDays = 0;
        i.bottleVolumeMl = 0;
    }) << Code::invalidDurationDays;
    // Two codes apply here, the unusable volume and the missing duration. The calculation reports
    // the first; the validation test further down expects both for the same input.
    QTest::newRow("invalid bottle before missing duration") << base([](Input &i) { i.bottleVolumeMl = 0; })
                                                            << Code::invalidBottleVolumeMl;
    QTest::newRow("invalid maximum before bottle without duration") << base([](Input &i) {
        i.maxDailyDoseMg = 0;
        i.bottleVolumeMl = 100;
    }) << Code::invalidMaxDailyDoseMg;
    // 0.3 mL in 1 mL steps would be refused as too coarse, but that only shows once the dose is
    // worked out. The missing duration is an input problem and so comes first.
    QTest::newRow("all input checks before the calculation") << fixedDose(0.3, [](Input &i) {
        i.bottleVolumeMl = 100;
    }) << Code::bottleVolumeRequiresDuration;

    // Fewer than one device step.
    QTest::newRow("0.3 mL in 1 mL steps") << fixedDose(0.3) << Code::roundingIncrementTooCoarse;
    // 1 mg is capped to 0.9 mg, or 0.9 of a step. Rounding would give one step, which is 1 mg and
    // above the cap, and no whole step fits beneath it, so there is nothing left to give.
    QTest::newRow("cap below one step") << fixedDose(1, [](Input &i) { i.maxSingleDoseMg = 0.9; })
                                        << Code::roundingIncrementTooCoarse;

    // Overflows, underflows and counts a double cannot hold exactly.
    QTest::newRow("dose x weight overflows") << base([](Input &i) { i.prescribedDose = 1e307; })
                                             << Code::calculationOutOfRange;
    // 24 x 1e308 is beyond the largest double, about 1.8e308, although the single dose is still
    // finite. The 1e308 steps of that dose would be refused with the same code.
    QTest::newRow("mg per day overflows") << fixedDose(1e308, [](Input &i) { i.dosesPerDay = 24; })
                                          << Code::calculationOutOfRange;
    // Both values are positive and finite and pass the input checks, but 1e-300 / 1e300 underflows
    // to 0, and a concentration of 0 cannot be divided by.
    QTest::newRow("concentration underflows") << base([](Input &i) {
        i.concentrationAmountMg = 1e-300;
        i.concentrationVolumeMl = 1e300;
    }) << Code::calculationOutOfRange;
    // One step past the limit; the row for 2^53 - 1 steps among the accepted bounds is its
    // counterpart.
    QTest::newRow("2^53 steps") << fixedDose(twoTo53) << Code::calculationOutOfRange;
    QTest::newRow("1e300 steps") << fixedDose(1e300) << Code::calculationOutOfRange;
    // 1 mL a day for 2^53 days is 2^53 mL, so 1 mL bottles bring the count to the refused limit.
    // With 2 mL bottles the same course is accepted, at 2^52 bottles.
    QTest::newRow("2^53 bottles") << fixedDose(1, [](Input &i) {
        i.durationDays = twoTo53;
        i.bottleVolumeMl = 1;
    }) << Code::calculationOutOfRange;
    // The huge increment keeps the dose at about 1e10 steps, well within the limit, so the refusal
    // has to come from the course total: 1e300 x 1e100 overflows. No bottle volume is set, so the
    // total is guarded even when no bottles are counted.
    QTest::newRow("course total overflows") << fixedDose(1e300, [](Input &i) {
        i.roundingIncrementMl = 1e290;
        i.durationDays = 1e100;
    }) << Code::calculationOutOfRange;
}

void TestPediatricLiquidDose::refusals()
{
    QFETCH(Input, input);
    QFETCH(Code, code);
    // A calculation that returns normally reaches QFAIL, which ends the row there. An exception of
    // another type is not caught here and fails the test as well.
    try {
        calculate(input);
        QFAIL("no exception");
    } catch (const PediatricLiquidDoseException &error) {
        QCOMPARE(name(error.code()), name(code));
    }
    // The validation names the same first problem; what only the calculation finds, it passes.
    const QList<Code> problems = PediatricLiquidDoseService().validate(input);
    // Relies on the order of the enumerators: codes for input problems come before
    // roundingIncrementTooCoarse, those found by the calculation from there on. An input code
    // added after it would wrongly be expected to leave the validation empty. Reading the list
    // with value(0) gives an empty string when there are no problems, so that case fails the
    // comparison instead of an index check.
    if (code < Code::roundingIncrementTooCoarse)
        QCOMPARE(names(problems).value(0), name(code));
    else
        QVERIFY(problems.isEmpty());
}

void TestPediatricLiquidDose::validationListsEveryProblem_data()
{
    QTest::addColumn<Input>("input");
    QTest::addColumn<QList<Code>>("problems");

    QTest::newRow("none") << base() << QList<Code>{};
    QTest::newRow("weight, dose, doses a day") << base([](Input &i) {
        i.weightKg = notANumber;
        i.prescribedDose = 0;
        i.dosesPerDay = 0;
    }) << QList<Code>{Code::invalidWeightKg, Code::invalidPrescribedDose, Code::dosesPerDayOutOfRange};
    // One problem a value: a weight of 0 is no weight, not also one out of range.
    QTest::newRow("weight 0") << base([](Input &i) { i.weightKg = 0; }) << QList<Code>{Code::invalidWeightKg};
    // Problems are listed in the order of the checks, whatever lies between them; the valid dose,
    // count and amount add nothing.
    QTest::newRow("weight range and volume") << base([](Input &i) {
        i.weightKg = 101;
        i.concentrationVolumeMl = -1;
    }) << QList<Code>{Code::weightKgOutOfRange, Code::invalidConcentrationVolumeMl};
    // Ten bad values give ten codes. The bottle volume adds no bottleVolumeRequiresDuration,
    // because a duration is given, even though -2 is itself invalid.
    QTest::newRow("every value") << base([](Input &i) {
        i.weightKg = -1;
        i.prescribedDose = notANumber;
        i.dosesPerDay = 25;
        i.concentrationAmountMg = 0;
        i.concentrationVolumeMl = infinity;
        i.roundingIncrementMl = 0;
        i.maxSingleDoseMg = 0;
        i.maxDailyDoseMg = notANumber;
        i.durationDays = -2;
        i.bottleVolumeMl = 0;
    }) << QList<Code>{Code::invalidWeightKg,        Code::invalidPrescribedDose,        Code::dosesPerDayOutOfRange,
                      Code::invalidConcentrationAmountMg, Code::invalidConcentrationVolumeMl,
                      Code::invalidRoundingIncrementMl,   Code::invalidMaxSingleDoseMg,
                      Code::invalidMaxDailyDoseMg,        Code::invalidDurationDays,
                      Code::invalidBottleVolumeMl};
    // Fixing the bottle volume alone would still leave the course length to give.
    QTest::newRow("invalid bottle without duration") << base([](Input &i) { i.bottleVolumeMl = 0; })
                                                     << QList<Code>{Code::invalidBottleVolumeMl,
                                                                    Code::bottleVolumeRequiresDuration};
    QTest::newRow("maximum and bottle without duration") << base([](Input &i) {
        i.maxSingleDoseMg = -5;
        i.bottleVolumeMl = 100;
    }) << QList<Code>{Code::invalidMaxSingleDoseMg, Code::bottleVolumeRequiresDuration};
}

void TestPediatricLiquidDose::validationListsEveryProblem()
{
    QFETCH(Input, input);
    QFETCH(QList<Code>, problems);
    // Compares the whole lists, so a missing code, an extra one or a different order fails.
    QCOMPARE(names(PediatricLiquidDoseService().validate(input)), names(problems));
}

void TestPediatricLiquidDose::boundsAccepted_data()
{
    QTest::addColumn<Input>("input");
    QTest::addColumn<double>("mgPerDose");

    // 0.5 kg x 10 mg/kg is 5 mg or 0.25 mL. In the usual 1 mL steps that would round to nothing
    // and be refused, so the finer increment is needed to test the weight limit alone; it makes 25
    // steps.
    QTest::newRow("weight 0.5") << base([](Input &i) {
        i.weightKg = 0.5;
        i.roundingIncrementMl = 0.01;
    }) << 5.0;
    QTest::newRow("weight 100") << base([](Input &i) { i.weightKg = 100; }) << 1000.0;
    // The base dose is given per dose, so 1 and 24 doses a day both leave it at 200 mg; only the
    // amounts per day differ.
    QTest::newRow("1 dose a day") << base([](Input &i) { i.dosesPerDay = 1; }) << 200.0;
    QTest::newRow("24 doses a day") << base([](Input &i) { i.dosesPerDay = 24; }) << 200.0;
    QTest::newRow("2^53 - 1 steps") << fixedDose(twoTo53 - 1) << twoTo53 - 1;
    // The course total of 2^53 mL is accepted, since it is an amount and not a count; the limit
    // applies to the bottles, here 2^53 / 2 = 2^52.
    QTest::newRow("2^52 bottles") << fixedDose(1, [](Input &i) {
        i.durationDays = twoTo53;
        i.bottleVolumeMl = 2;
    }) << 1.0;
}

void TestPediatricLiquidDose::boundsAccepted()
{
    QFETCH(Input, input);
    // Mainly shows that the input is accepted: a refusal would throw before there was anything to
    // compare.
    QTEST(calculate(input).mgPerDose, "mgPerDose");
}

void TestPediatricLiquidDose::doses_data()
{
    // The values in each row below are matched to these columns by position and must have the same
    // types, so inserting or moving a column means changing every row.
    QTest::addColumn<Input>("input");
    QTest::addColumn<double>("mgPerDose");
    QTest::addColumn<bool>("cappedBySingleDose");
    QTest::addColumn<bool>("cappedByDailyDose");
    QTest::addColumn<double>("mgPerDay");
    QTest::addColumn<double>("concentrationMgPerMl");
    QTest::addColumn<double>("exactMlPerDose");
    QTest::addColumn<double>("roundedMlPerDose");
    QTest::addColumn<double>("roundingDeltaPercent");
    QTest::addColumn<bool>("roundedDownForCap");
    QTest::addColumn<double>("deliveredMgPerDose");
    QTest::addColumn<double>("mlPerDay");

    // 200 mg capped to 190 mg = 9.5 mL; 9.5 steps round to 10, but only 9 fit under the cap.
    QTest::newRow("single cap keeps the rounding within it")
        << base([](Input &i) { i.maxSingleDoseMg = 190; }) << 190.0 << true << false << 570.0 << 20.0 << 9.5 << 9.0
        << (9.0 - 9.5) / 9.5 * 100 << true << 180.0 << 27.0;
    // 185 mg = 9.25 mL; 18.5 steps of 0.5 mL round to 19 = 9.5 mL = 190 mg, exactly the cap.
    QTest::newRow("rounding up to exactly the cap") << base([](Input &i) {
        i.basis = Basis::fixedMgPerDose;
        i.prescribedDose = 185;
        i.maxSingleDoseMg = 190;
        i.roundingIncrementMl = 0.5;
    }) << 185.0 << false << false << 555.0 << 20.0 << 9.25 << 9.5 << (9.5 - 9.25) / 9.25 * 100 << false << 190.0
       << 28.5;
    // 600 mg -> 500 mg (single) -> 400 mg (1200 mg over 3 doses); 250 mg/5 mL in 0.1 mL steps.
    QTest::newRow("both caps") << base([](Input &i) {
        // Both flags are expected although the daily limit alone decides the final 400 mg: each
        // cap lowers the dose it is handed, and a cap that lowered it stays marked.
        i.prescribedDose = 30;
        i.maxSingleDoseMg = 500;
        i.maxDailyDoseMg = 1200;
        i.concentrationAmountMg = 250;
        i.roundingIncrementMl = 0.1;
    }) << 400.0 << true << true << 1200.0 << 50.0 << 8.0 << 8.0 << 0.0 << false << 400.0 << 24.0;
    // 200 mg -> 150 mg (600 mg over 4 doses) = 7.5 mL; 8 steps round up, 7 fit under the cap.
    QTest::newRow("daily cap alone") << base([](Input &i) {
        i.dosesPerDay = 4;
        i.maxDailyDoseMg = 600;
    }) << 150.0 << false << true << 600.0 << 20.0 << 7.5 << 7.0 << (7.0 - 7.5) / 7.5 * 100 << true << 140.0 << 28.0;
    // 19 kg x 10 mg/kg = 190 mg is not above the 190 mg maximum, but 9.5 steps still may not round up.
    QTest::newRow("dose equal to the maximum is not capped")
        << base([](Input &i) {
               // The capped flag asks whether the dose was lowered, the rounding whether the
               // measured amount would exceed the maximum. Ten steps would deliver 200 mg, so nine
               // are given and only roundedDownForCap is set.
               i.weightKg = 19;
               i.maxSingleDoseMg = 190;
           })
        << 190.0 << false << false << 570.0 << 20.0 << 9.5 << 9.0 << (9.0 - 9.5) / 9.5 * 100 << true << 180.0 << 27.0;
    // 3 x 200 mg is exactly 600 mg, and only a dose above the limit counts as capped.
    QTest::newRow("dose equal to the daily limit is not capped") << base([](Input &i) {
        i.maxDailyDoseMg = 600;
    }) << 200.0 << false << false << 600.0 << 20.0 << 10.0 << 10.0 << 0.0 << false << 200.0 << 30.0;
    // 10 mg at 20 mg/mL is 0.5 mL. With no maximum set nothing holds the rounding back, so one
    // full step delivers 20 mg, a deviation of +100 %.
    QTest::newRow("half a step rounds up to one") << fixedDose(10, [](Input &i) {
        i.concentrationAmountMg = 100;
        i.concentrationVolumeMl = 5;
    }) << 10.0 << false << false << 10.0 << 20.0 << 0.5 << 1.0 << 100.0 << false << 20.0 << 1.0;
    // 16 kg x 90 mg/kg is 1440 mg for the day, divided over 2 doses into 720 mg each; at 400 / 5 =
    // 80 mg/mL that is 9 mL.
    QTest::newRow("mg/kg per day spread over the doses") << base([](Input &i) {
        i.basis = Basis::mgPerKgPerDay;
        i.weightKg = 16;
        i.prescribedDose = 90;
        i.dosesPerDay = 2;
        i.concentrationAmountMg = 400;
    }) << 720.0 << false << false << 1440.0 << 80.0 << 9.0 << 9.0 << 0.0 << false << 720.0 << 18.0;
    // 0.3 / 0.1 computes as 2.9999999999999996 steps, both for the dose and for the cap.
    QTest::newRow("cap of exactly three steps allows three") << fixedDose(0.3, [](Input &i) {
        // Cutting the computed cap down to whole steps would allow only two, or 0.2 mg, although
        // the prescribed 0.3 mg is exactly the maximum.
        i.maxSingleDoseMg = 0.3;
        i.roundingIncrementMl = 0.1;
    }) << 0.3 << false << false << 0.3 << 1.0 << 0.3 << 0.3 << 0.0 << false << 0.3 << 0.3;
    // 2564 / 20 / 0.01 computes as 12819.999999999998 steps: 1.8e-12 below 12820.
    QTest::newRow("cap that is whole in decimal is given in full") << fixedDose(2564, [](Input &i) {
        // Plain truncation would allow 12819 steps, or 128.19 mL, and deliver 2563.8 mg instead of
        // the permitted 2564 mg.
        i.maxSingleDoseMg = 2564;
        i.concentrationAmountMg = 100;
        i.concentrationVolumeMl = 5;
        i.roundingIncrementMl = 0.01;
    }) << 2564.0 << false << false << 2564.0 << 20.0 << 128.2 << 128.2 << 0.0 << false << 2564.0 << 128.2;
    // 1.2 mg of 120 mg/5 mL is 0.05 mL = half a 0.1 mL step, computed as 0.49999999999999994.
    QTest::newRow("decimal half a step below it in binary rounds up") << fixedDose(1.2, [](Input &i) {
        // Without the tolerance this would round to no steps at all and be refused as too coarse.
        // Rounded up it gives one 0.1 mL step: 0.1 x 24 = 2.4 mg, twice the dose.
        i.concentrationAmountMg = 120;
        i.concentrationVolumeMl = 5;
        i.roundingIncrementMl = 0.1;
    }) << 1.2 << false << false << 1.2 << 24.0 << 0.05 << 0.1 << 100.0 << false << 2.4 << 0.1;
    // So many steps that the tolerance spans half a step: a whole count stays as it is.
    QTest::newRow("a billion steps") << fixedDose(1e9) << 1e9 << false << false << 1e9 << 1.0 << 1e9 << 1e9 << 0.0
                                     << false << 1e9 << 1e9;
    // 0.15 mg of 1 mg/mL is 1.5 steps of 0.1 mL, computed as 1.4999999999999998.
    QTest::newRow("decimal one and a half steps round to two") << fixedDose(0.15, [](Input &i) {
        // Rounding the computed value as it stands would give one step, or 0.1 mL. Two steps are
        // 0.2 mL, about 33 % above the exact volume.
        i.roundingIncrementMl = 0.1;
    }) << 0.15 << false << false << 0.15 << 1.0 << 0.15 << 0.2 << (0.2 - 0.15) / 0.15 * 100 << false << 0.2 << 0.2;
}

void TestPediatricLiquidDose::doses()
{
    QFETCH(Input, input);
    const PediatricLiquidDoseResult r = calculate(input);
    QFETCH(double, mgPerDose);
    QFETCH(double, mgPerDay);
    QFETCH(double, concentrationMgPerMl);
    QFETCH(double, exactMlPerDose);
    QFETCH(double, roundedMlPerDose);
    QFETCH(double, roundingDeltaPercent);
    QFETCH(double, deliveredMgPerDose);
    QFETCH(double, mlPerDay);
    // Amounts are compared as real numbers because values such as 128.2 or 0.05 have no exact
    // binary form; the flags below are compared directly with their columns.
    QCOMPARE_REAL(r.mgPerDose, mgPerDose);
    QTEST(r.cappedBySingleDose, "cappedBySingleDose");
    QTEST(r.cappedByDailyDose, "cappedByDailyDose");
    QCOMPARE_REAL(r.mgPerDay, mgPerDay);
    QCOMPARE_REAL(r.concentrationMgPerMl, concentrationMgPerMl);
    QCOMPARE_REAL(r.exactMlPerDose, exactMlPerDose);
    QCOMPARE_REAL(r.roundedMlPerDose, roundedMlPerDose);
    QCOMPARE_REAL(r.roundingDeltaPercent, roundingDeltaPercent);
    QTEST(r.roundedDownForCap, "roundedDownForCap");
    QCOMPARE_REAL(r.deliveredMgPerDose, deliveredMgPerDose);
    QCOMPARE_REAL(r.mlPerDay, mlPerDay);
    // No row of this table gives a duration or a bottle volume, so both results must be empty, not
    // zero. A row with a duration belongs in courseAndBottles_data.
    QCOMPARE(r.courseTotalMl, std::nullopt);
    QCOMPARE(r.bottleCount, std::nullopt);
}

void TestPediatricLiquidDose::courseAndBottles_data()
{
    QTest::addColumn<Input>("input");
    QTest::addColumn<OptionalNumber>("courseTotalMl");
    QTest::addColumn<OptionalCount>("bottleCount");

    // 24 mg of 20 mg/mL = 1.2 mL (twelve 0.1 mL steps) five times a day for 10 days: 60 mL,
    // computed as 60.00000000000001, is one 60 mL bottle.
    const auto twelveSteps = [](OptionalNumber days, OptionalNumber bottle) {
        // The days and the bottle volume are captured by value, and either may be none to leave
        // that field blank.
        return fixedDose(24, [=](Input &i) {
            i.dosesPerDay = 5;
            i.concentrationAmountMg = 100;
            i.concentrationVolumeMl = 5;
            i.roundingIncrementMl = 0.1;
            i.durationDays = days;
            i.bottleVolumeMl = bottle;
        });
    };
    // Rounding the computed 60.00000000000001 / 60 up to whole bottles would ask for a second one,
    // so the count needs a tolerance for binary noise.
    QTest::newRow("exactly one bottle") << twelveSteps(10, 60) << OptionalNumber(60) << OptionalCount(1);
    QTest::newRow("exactly two bottles") << twelveSteps(10, 30) << OptionalNumber(60) << OptionalCount(2);
    // The counterpart to the tolerance: 60 / 59 is about 1.017, a real excess of 1 mL, and must
    // still lead to a second bottle.
    QTest::newRow("a little more than one bottle") << twelveSteps(10, 59) << OptionalNumber(60) << OptionalCount(2);
    // The total needs only the duration; without a bottle volume the count stays empty.
    QTest::newRow("duration without bottle") << twelveSteps(10, none) << OptionalNumber(60) << OptionalCount();
    QTest::newRow("no duration") << twelveSteps(none, none) << OptionalNumber() << OptionalCount();
    // 27 mL a day for 7.5 days = 202.5 mL: three 100 mL bottles.
    QTest::newRow("fraction of a day") << base([](Input &i) {
        // The cap brings the dose down to 9 mL, so the day takes 27 mL. This shows that the total
        // is built from the rounded volume: the exact 9.5 mL would give 28.5 x 7.5 = 213.75 mL.
        i.maxSingleDoseMg = 190;
        i.durationDays = 7.5;
        i.bottleVolumeMl = 100;
    }) << OptionalNumber(202.5) << OptionalCount(3);
    // 30 mL is 0.3 of a bottle, and a part of a bottle counts as a whole one.
    QTest::newRow("less than one bottle") << base([](Input &i) {
        i.durationDays = 1;
        i.bottleVolumeMl = 100;
    }) << OptionalNumber(30) << OptionalCount(1);
}

void TestPediatricLiquidDose::courseAndBottles()
{
    QFETCH(Input, input);
    QFETCH(OptionalNumber, courseTotalMl);
    const PediatricLiquidDoseResult r = calculate(input);
    QCOMPARE_REAL(r.courseTotalMl, courseTotalMl);
    QTEST(r.bottleCount, "bottleCount");
}

void TestPediatricLiquidDose::nonBindingMaximumNeverFails_data()
{
    QTest::addColumn<Input>("input");

    // 100 mg/5 mL in 0.01 mL steps: 1.7e308 mg is more steps than a double can hold.
    const auto fine = [](OptionalNumber single, OptionalNumber daily) {
        // The dose remains 200 mg, or 1000 steps of 0.01 mL, far below any of the maxima used
        // here, so none of them may change or refuse it.
        return base([=](Input &i) {
            i.roundingIncrementMl = 0.01;
            i.maxSingleDoseMg = single;
            i.maxDailyDoseMg = daily;
        });
    };
    // One step holds 0.01 mL x 20 mg/mL = 0.2 mg, so 1.7e308 mg comes to 8.5e308 steps, which
    // overflows to infinity although the maximum itself is finite.
    QTest::newRow("single maximum overflowing in steps") << fine(1.7e308, none);
    QTest::newRow("single maximum of 1e300") << fine(1e300, none);
    // Multiplying by the 0.2 mg in a step gives a maximum of about 2^60 steps: finite and within a
    // 64-bit integer, but past the 2^53 limit that applies to the dose.
    QTest::newRow("single maximum of 2^60 steps") << fine(std::ldexp(1.0, 60) * 0.2, none);
    // Spread over 3 doses this is still about 5.7e307 mg each, or 2.8e308 steps, so the daily
    // limit overflows as well.
    QTest::newRow("daily maximum overflowing in steps") << fine(none, 1.7e308);
    QTest::newRow("both huge") << fine(1e308, 1.7e308);
}

void TestPediatricLiquidDose::nonBindingMaximumNeverFails()
{
    QFETCH(Input, input);
    // Must not throw: the limit on counts applies to the steps actually given, not to how many a
    // generous maximum would allow.
    const PediatricLiquidDoseResult r = calculate(input);
    QCOMPARE_REAL(r.mgPerDose, 200.0);
    QVERIFY(!r.cappedBySingleDose);
    QVERIFY(!r.cappedByDailyDose);
    QCOMPARE_REAL(r.roundedMlPerDose, 10.0);
    QVERIFY(!r.roundedDownForCap);
}

// These strings are spelled out, so renaming an enumerator or a type has to be matched here. name
// gives the bare enumerator, while toString puts the type and a dot before it.
void TestPediatricLiquidDose::textForms()
{
    const PediatricLiquidDoseException error(Code::weightKgOutOfRange);
    QCOMPARE(error.toString(), "PediatricLiquidDoseException(weightKgOutOfRange)");
    // what() must carry the same text as toString, encoded as UTF-8, so that code catching a plain
    // std::exception sees the error code too.
    QCOMPARE(QString::fromUtf8(error.what()), error.toString());
    QCOMPARE(name(Code::calculationOutOfRange), "calculationOutOfRange");
    QCOMPARE(name(Code::bottleVolumeRequiresDuration), "bottleVolumeRequiresDuration");
    QCOMPARE(name(Basis::fixedMgPerDose), "fixedMgPerDose");
    QCOMPARE(toString(Basis::mgPerKgPerDay), "PediatricDoseBasis.mgPerKgPerDay");
    QCOMPARE(toString(Code::invalidWeightKg), "PediatricLiquidDoseErrorCode.invalidWeightKg");
}

// Supplies main with a QCoreApplication, so the tests run without a display. The moc file included
// below is needed because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestPediatricLiquidDose)
#include "tst_pediatric_liquid_dose.moc"
