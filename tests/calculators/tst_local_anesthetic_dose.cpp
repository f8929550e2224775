// The local-anaesthetic dose rule: the order of its refusals, the bands and ceilings of each
// agent, a single-dose ceiling on every preparation, no single dose above the 24-hour maximum of
// any agent and preparation, and the text forms of its types.
#include "calculators/local_anesthetic_dose.h"
#include "calculators/local_anesthetic_dose_service.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <optional>

using namespace clinova;

using Agent = LocalAnestheticAgent;
using State = VasoconstrictorState;
using Code = LocalAnestheticDoseErrorCode;
using OptionalNumber = std::optional<double>;

// Runs LocalAnestheticDoseService::calculate over Qt Test tables and checks either the fields of
// its result or the code of the exception it throws. Each slot ending in _data fills typed
// columns, and the slot of the same name fetches them row by row and passes them through the input
// helper to the service. The tests share no state, as service and result are built inside each
// slot. Expected codes and limits are compared as text, so a mismatch prints names. The metatype
// declarations let addColumn and QFETCH carry the types.
Q_DECLARE_METATYPE(LocalAnestheticAgent)
Q_DECLARE_METATYPE(VasoconstrictorState)
Q_DECLARE_METATYPE(LocalAnestheticDoseErrorCode)
Q_DECLARE_METATYPE(DoseLimitedBy)
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// Has the type OptionalNumber because a row takes each column's type from the streamed argument; a
// bare std::nullopt would not match an optional column. Present numbers are wrapped for the same
// reason.
constexpr OptionalNumber none = std::nullopt;

LocalAnestheticDoseInput input(Agent agent, State state, OptionalNumber weight, OptionalNumber concentration,
                               OptionalNumber age = std::nullopt)
{
    // Designated initializers must follow the declaration order of LocalAnestheticDoseInput, so
    // reordering its fields breaks this line.
    return {.agent = agent, .vasoconstrictorState = state, .weightKg = weight, .concentrationPercent = concentration,
            .ageYears = age};
}

// Every value of an enumeration, in order: the values up to the first one without a text form.
template<typename Enum>
QList<Enum> everyValue()
{
    QList<Enum> values;
    // Relies on enumerators that count up from 0 without gaps and on an empty text for the first
    // value past the last. A gap would end the list early, while a new enumerator with a text form
    // joins the sweep by itself.
    for (int i = 0; !toString(static_cast<Enum>(i)).isEmpty(); ++i)
        values << static_cast<Enum>(i);
    return values;
}

} // namespace

// Qt Test runs the private slots in the order declared. A _data slot is not a test but supplies
// the rows of its namesake, so both must be renamed together.
class TestLocalAnestheticDose : public QObject
{
    Q_OBJECT

private slots:
    void refusals_data();
    void refusals();
    void doses_data();
    void doses();
    void resultCarriesTheAgentRow();
    void everyPreparationHasASingleDoseCeiling_data();
    void everyPreparationHasASingleDoseCeiling();
    void noSingleDoseAboveTheDailyMaximum_data();
    void noSingleDoseAboveTheDailyMaximum();
    void textForms();
};

// Many rows break several rules at once; the expected code then shows which check comes first.
void TestLocalAnestheticDose::refusals_data()
{
    QTest::addColumn<Agent>("agent");
    QTest::addColumn<State>("state");
    QTest::addColumn<OptionalNumber>("weight");
    QTest::addColumn<OptionalNumber>("concentration");
    QTest::addColumn<OptionalNumber>("age");
    QTest::addColumn<Code>("code");
    // Comparisons with NaN are false, so a range check written as "below the minimum or above the
    // maximum" would let it pass. The NaN row holds it to weightOutOfRange.
    const double nan = std::numeric_limits<double>::quiet_NaN();

    QTest::newRow("levobupivacaine before anything else")
        << Agent::levobupivacaine << State::withEpinephrine << none << none << OptionalNumber(1) << Code::noWeightBasedCeiling;
    // Both the age and the plain preparation are refusable here, and the age must win.
    QTest::newRow("articaine age before preparation")
        << Agent::articaine << State::plain << none << none << OptionalNumber(3.9) << Code::belowMinimumAge;
    QTest::newRow("articaine age before weight")
        << Agent::articaine << State::withEpinephrine << none << none << OptionalNumber(3) << Code::belowMinimumAge;
    // A missing age is no refusal in itself: with weight and concentration both given, the check
    // goes on to the preparation.
    QTest::newRow("articaine plain without age") << Agent::articaine << State::plain << OptionalNumber(70)
                                                 << OptionalNumber(4) << none << Code::combinationNotStated;
    // The minimum age is inclusive: 4 passes, 3.9 does not, so the next failure is the missing
    // weight.
    QTest::newRow("articaine at 4 years reaches the weight")
        << Agent::articaine << State::withEpinephrine << none << none << OptionalNumber(4) << Code::weightMissing;
    QTest::newRow("weight before concentration") << Agent::lidocaine << State::plain << none << none << none
                                                 << Code::weightMissing;
    // The concentration is missing too, so this also shows that the weight's range is judged
    // first. The nearest accepted weight in the tables is 0.5.
    QTest::newRow("weight 0.4") << Agent::lidocaine << State::plain << OptionalNumber(0.4) << none << none
                                << Code::weightOutOfRange;
    QTest::newRow("weight 250.1") << Agent::lidocaine << State::plain << OptionalNumber(250.1) << none << none
                                  << Code::weightOutOfRange;
    QTest::newRow("weight NaN") << Agent::lidocaine << State::plain << OptionalNumber(nan) << OptionalNumber(1) << none
                                << Code::weightOutOfRange;
    QTest::newRow("concentration missing") << Agent::bupivacaine << State::plain << OptionalNumber(70) << none << none
                                           << Code::concentrationMissing;
    QTest::newRow("concentration 0.04") << Agent::bupivacaine << State::plain << OptionalNumber(70) << OptionalNumber(0.04)
                                        << none << Code::concentrationOutOfRange;
    QTest::newRow("concentration 10.5") << Agent::bupivacaine << State::plain << OptionalNumber(70) << OptionalNumber(10.5)
                                        << none << Code::concentrationOutOfRange;
}

void TestLocalAnestheticDose::refusals()
{
    QFETCH(Agent, agent);
    QFETCH(State, state);
    QFETCH(OptionalNumber, weight);
    QFETCH(OptionalNumber, concentration);
    QFETCH(OptionalNumber, age);
    QFETCH(Code, code);
    try {
        LocalAnestheticDoseService().calculate(input(agent, state, weight, concentration, age));
        // Reached only when calculate returns. The catch takes the dose exception alone, so an
        // exception of another type is not mistaken for a refusal.
        QFAIL("no exception");
    } catch (const LocalAnestheticDoseException &error) {
        QCOMPARE(toString(error.code()), toString(code));
    }
}

void TestLocalAnestheticDose::doses_data()
{
    QTest::addColumn<Agent>("agent");
    QTest::addColumn<State>("state");
    QTest::addColumn<double>("weight");
    QTest::addColumn<double>("concentration");
    QTest::addColumn<double>("weightBasedMg");
    QTest::addColumn<double>("maxDoseMg");
    QTest::addColumn<DoseLimitedBy>("limitedBy");
    QTest::addColumn<double>("maxVolumeMl");

    // 70 kg at 4.5 mg/kg gives 315 mg, cut to the 300 mg ceiling; 1% is 10 mg/mL, hence 30 mL.
    QTest::newRow("lidocaine plain above ceiling")
        << Agent::lidocaine << State::plain << 70.0 << 1.0 << 315.0 << 300.0 << DoseLimitedBy::adultCeiling << 30.0;
    QTest::newRow("lidocaine adrenaline") << Agent::lidocaine << State::withEpinephrine << 50.0 << 2.0 << 350.0 << 350.0
                                          << DoseLimitedBy::weight << 17.5;
    // 75 kg at 2 mg/kg lands exactly on the 150 mg ceiling. A tie counts as limited by weight, so
    // the ceiling is named only when it lowers the dose.
    QTest::newRow("bupivacaine plain at ceiling")
        << Agent::bupivacaine << State::plain << 75.0 << 0.5 << 150.0 << 150.0 << DoseLimitedBy::weight << 30.0;
    QTest::newRow("bupivacaine adrenaline at ceiling")
        << Agent::bupivacaine << State::withEpinephrine << 90.0 << 0.5 << 225.0 << 225.0 << DoseLimitedBy::weight << 45.0;
    QTest::newRow("bupivacaine adrenaline above ceiling")
        << Agent::bupivacaine << State::withEpinephrine << 100.0 << 0.5 << 250.0 << 225.0 << DoseLimitedBy::adultCeiling
        << 45.0;
    // weightBasedMg keeps the uncapped 500 mg, while the volume follows the capped dose: 225 mg at
    // 2.5 mg/mL is 90 mL.
    QTest::newRow("bupivacaine adrenaline 200 kg")
        << Agent::bupivacaine << State::withEpinephrine << 200.0 << 0.25 << 500.0 << 225.0 << DoseLimitedBy::adultCeiling
        << 90.0;
    QTest::newRow("mepivacaine adrenaline above ceiling")
        << Agent::mepivacaine << State::withEpinephrine << 80.0 << 2.0 << 560.0 << 500.0 << DoseLimitedBy::adultCeiling
        << 25.0;
    QTest::newRow("prilocaine adrenaline") << Agent::prilocaine << State::withEpinephrine << 70.0 << 2.0 << 560.0 << 560.0
                                           << DoseLimitedBy::weight << 28.0;
    // No age reaches the service in this test, and articaine still gets a dose: 490 mg at 40 mg/mL
    // is 12.25 mL.
    QTest::newRow("articaine adrenaline") << Agent::articaine << State::withEpinephrine << 70.0 << 4.0 << 490.0 << 490.0
                                          << DoseLimitedBy::weight << 12.25;
    // The lightest weight and strongest solution accepted: 0.5 kg at 4.5 mg/kg is 2.25 mg, and at
    // 100 mg/mL that is 0.0225 mL.
    QTest::newRow("range ends") << Agent::lidocaine << State::plain << 0.5 << 10.0 << 2.25 << 2.25
                                << DoseLimitedBy::weight << 0.0225;
}

void TestLocalAnestheticDose::doses()
{
    QFETCH(Agent, agent);
    QFETCH(State, state);
    QFETCH(double, weight);
    QFETCH(double, concentration);
    const LocalAnestheticDoseResult r = LocalAnestheticDoseService().calculate(input(agent, state, weight, concentration));
    // QTEST looks the expected value up by column name and compares doubles with a relative
    // tolerance, so rounding in the last digits does not fail a row.
    QTEST(r.weightBasedMg, "weightBasedMg");
    QTEST(r.maxDoseMg, "maxDoseMg");
    QFETCH(DoseLimitedBy, limitedBy);
    QCOMPARE(toString(r.limitedBy), toString(limitedBy));
    QTEST(r.maxVolumeMl, "maxVolumeMl");
    QCOMPARE(r.concentrationPercent, concentration);
    // A percentage is grams per 100 mL, so 1% holds 10 mg in each mL.
    QCOMPARE(r.mgPerMl, 10 * concentration);
}

void TestLocalAnestheticDose::resultCarriesTheAgentRow()
{
    const LocalAnestheticDoseService service;
    const auto bupivacaine = service.calculate(input(Agent::bupivacaine, State::withEpinephrine, 200, 0.5));
    QCOMPARE(bupivacaine.mgPerKg, 2.5);
    // QCOMPARE wants the same type on both sides, hence the wrapped number.
    QCOMPARE(bupivacaine.capMg, OptionalNumber(225));
    QCOMPARE(bupivacaine.max24hMg, OptionalNumber(400));
    QVERIFY(!bupivacaine.useLeanBodyWeight);

    // Age 1 is accepted here, so the minimum age that stops articaine does not apply to
    // prilocaine.
    const auto prilocaine = service.calculate(input(Agent::prilocaine, State::plain, 60, 2, 1));
    QCOMPARE(prilocaine.mgPerKg, 6.0);
    QCOMPARE(prilocaine.capMg, OptionalNumber(400));
    // An agent may have no 24-hour maximum, so max24hMg must be tested before it is dereferenced.
    QCOMPARE(prilocaine.max24hMg, std::nullopt);
    QVERIFY(prilocaine.useLeanBodyWeight);

    const auto mepivacaine = service.calculate(input(Agent::mepivacaine, State::plain, 60, 1));
    QCOMPARE(mepivacaine.mgPerKg, 4.4);
    QCOMPARE(mepivacaine.capMg, OptionalNumber(300));
    QCOMPARE(mepivacaine.max24hMg, OptionalNumber(1000));
}

// At the heaviest weight the form takes, every preparation that gets a dose stops at a ceiling of
// its own, and no ceiling lies above the agent's 24-hour maximum.
void TestLocalAnestheticDose::everyPreparationHasASingleDoseCeiling_data()
{
    QTest::addColumn<Agent>("agent");
    QTest::addColumn<State>("state");
    QTest::addColumn<double>("capMg");
    QTest::newRow("lidocaine plain") << Agent::lidocaine << State::plain << 300.0;
    QTest::newRow("lidocaine adrenaline") << Agent::lidocaine << State::withEpinephrine << 500.0;
    QTest::newRow("bupivacaine plain") << Agent::bupivacaine << State::plain << 150.0;
    QTest::newRow("bupivacaine adrenaline") << Agent::bupivacaine << State::withEpinephrine << 225.0;
    QTest::newRow("mepivacaine plain") << Agent::mepivacaine << State::plain << 300.0;
    QTest::newRow("mepivacaine adrenaline") << Agent::mepivacaine << State::withEpinephrine << 500.0;
    QTest::newRow("prilocaine plain") << Agent::prilocaine << State::plain << 400.0;
    QTest::newRow("prilocaine adrenaline") << Agent::prilocaine << State::withEpinephrine << 600.0;
    // Plain articaine and levobupivacaine have no row because they are refused before a dose
    // exists.
    QTest::newRow("articaine adrenaline") << Agent::articaine << State::withEpinephrine << 500.0;
}

void TestLocalAnestheticDose::everyPreparationHasASingleDoseCeiling()
{
    QFETCH(Agent, agent);
    QFETCH(State, state);
    QFETCH(double, capMg);
    // 250 kg pushes each row's weight-based dose past its ceiling; lidocaine plain, for one, comes
    // to 1125 mg against 300 mg.
    const LocalAnestheticDoseResult r = LocalAnestheticDoseService().calculate(input(agent, state, 250, 1));
    QCOMPARE(r.capMg, OptionalNumber(capMg));
    QCOMPARE(r.maxDoseMg, capMg);
    QCOMPARE(toString(r.limitedBy), toString(DoseLimitedBy::adultCeiling));
    // At 1% the volume is a tenth of the dose, so a 300 mg ceiling gives 30 mL.
    QCOMPARE(r.maxVolumeMl, capMg / 10);
    if (r.max24hMg)
        QVERIFY2(r.maxDoseMg <= *r.max24hMg, "a single dose above the 24-hour maximum");
}

// Every agent with every preparation, from the lightest to the heaviest weight the form takes:
// a computed dose never exceeds the band's ceiling nor the agent's 24-hour maximum, and a
// preparation without a dose is refused as such, whatever the weight.
void TestLocalAnestheticDose::noSingleDoseAboveTheDailyMaximum_data()
{
    QTest::addColumn<Agent>("agent");
    QTest::addColumn<State>("state");
    const QList<Agent> agents = everyValue<Agent>();
    const QList<State> states = everyValue<State>();
    // Guards the sweep itself: had everyValue stopped early, rows would be lost and the test would
    // pass without trying them.
    QVERIFY(agents.contains(Agent::levobupivacaine));
    QVERIFY(states.contains(State::withEpinephrine));
    for (const Agent agent : agents)
        for (const State state : states)
            QTest::addRow("%s %s", qPrintable(toString(agent)), qPrintable(toString(state))) << agent << state;
}

void TestLocalAnestheticDose::noSingleDoseAboveTheDailyMaximum()
{
    QFETCH(Agent, agent);
    QFETCH(State, state);
    for (const double weight : {0.5, 10.0, 70.0, 120.0, 250.0}) {
        // Names the weight in a failure message, since one row covers five weights.
        const QByteArray where = QByteArray::number(weight) + " kg";
        try {
            const LocalAnestheticDoseResult r = LocalAnestheticDoseService().calculate(input(agent, state, weight, 1));
            if (r.capMg)
                QVERIFY2(r.maxDoseMg <= *r.capMg, where.constData());
            if (r.max24hMg)
                QVERIFY2(r.maxDoseMg <= *r.max24hMg, where.constData());
        } catch (const LocalAnestheticDoseException &error) {
            // Only these two codes mean that a preparation has no dose. Any other, such as
            // weightOutOfRange, fails the test, as every weight in the loop is within range.
            QVERIFY2(error.code() == Code::noWeightBasedCeiling || error.code() == Code::combinationNotStated,
                     qPrintable(error.toString()));
        }
    }
}

void TestLocalAnestheticDose::textForms()
{
    QCOMPARE(toString(Agent::levobupivacaine), "LocalAnestheticAgent.levobupivacaine");
    QCOMPARE(toString(State::withEpinephrine), "VasoconstrictorState.withEpinephrine");
    QCOMPARE(toString(DoseLimitedBy::adultCeiling), "DoseLimitedBy.adultCeiling");
    const LocalAnestheticDoseException error(Code::concentrationOutOfRange);
    QCOMPARE(error.toString(), "LocalAnestheticDoseException(LocalAnestheticDoseErrorCode.concentrationOutOfRange)");
    // what() must carry the same text as toString(), encoded as UTF-8.
    QCOMPARE(QString::fromUtf8(error.what()), error.toString());
}

// Needs no display, as only a core application is created. The moc include below is required
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestLocalAnestheticDose)
#include "tst_local_anesthetic_dose.moc"
