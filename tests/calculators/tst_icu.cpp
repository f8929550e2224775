// qSOFA, SOFA, APACHE II, SAPS II, Curreri and modified NUTRIC: definitions, bands, incomplete
// results, numbers inside the interpretations, languages.
#include "calculators/all_calculators.h"
#include "calculators/categories/icu.h"
#include "support/calculator_table_checks.h"
#include "support/calculator_test_helpers.h"

#include <QTest>

using namespace clinova;
using namespace clinova::test;

namespace {

// Checks six intensive-care calculators for their definitions, results, interpretation texts and
// translations. Builders make complete inputs, and rows then replace single fields with with(),
// often to cross a cut-off or to blank a required item. SAPS II has two such patients: one scoring
// 0, used to isolate the points of each item, and one scoring 40, used for band limits and
// mortality figures. Tables feed the matching slots row by row, while numbers buried in the
// interpretation have a table of their own because the result rows here do not look at them. The
// order of this list goes with the definition check.
const QStringList kIcuIds = {"qsofa", "sofa", "apache2", "saps2", "curreri", "nutric"};

// Takes the six component scores as they are, without limiting them to 0..4, so that a row can
// send a value outside the options.
ValuesMap sofa(int resp, int coag, int liver, int cardio, int cns, int renal)
{
    return vals({{"resp", resp}, {"coag", coag}, {"liver_s", liver}, {"cardio", cardio}, {"cns", cns}, {"renal", renal}});
}

// The APS is a double although the form steps in whole numbers; this lets rows reach fractional
// totals such as 4.6 + 5 = 9.6. The last argument is the GCS itself, and the calculator turns it
// into 15 - GCS points.
ValuesMap apache(double aps, int agePoints, int chronic, double gcs)
{
    return vals({{"aps", aps}, {"age_pts", agePoints}, {"chronic", chronic}, {"gcs_score", gcs}});
}

// Every SAPS II item in its 0-point band.
ValuesMap sapsZero()
{
    // The temperature checkbox is left out: it is not a required field, and an absent box counts
    // as unticked. The other fields must all be there, or the tests built on this patient would
    // get the prompt instead of a score.
    return vals({{"age", 30.0}, {"hr", 80.0}, {"sbp", 120.0}, {"pao2_fio2", 300.0}, {"urine", 1500.0}, {"bun", 10.0},
                 {"sodium", 140.0}, {"potassium", 4.0}, {"bicarb", 24.0}, {"bilirubin", 1.0}, {"wbc", 10.0},
                 {"gcs_score", 15.0}, {"chronic", 0}, {"admit", 0}});
}

// Age 60 (12) + HR 120 (4) + SBP 99 (5) + GCS 10 (7) + BUN 28 (6) + medical admission (6) = 40.
ValuesMap saps40()
{
    // Starts from the zero patient, so only the six fields replaced here add points. Changing a
    // value of that patient also changes this total and the mortality figures that depend on it.
    return sapsZero()
        .with("age", 60.0)
        .with("hr", 120.0)
        .with("sbp", 99.0)
        .with("gcs_score", 10.0)
        .with("bun", 28.0)
        .with("admit", 6);
}

// Takes option keys, not measurements: the apache2 and sofa arguments are bands of those scores
// and not the scores themselves.
ValuesMap nutric(const char *age, const char *apache2, const char *sofaBand, const char *comorbidities, const char *days)
{
    return vals({{"age", age}, {"apache2", apache2}, {"sofa", sofaBand}, {"comorbidities", comorbidities}, {"icu_days", days}});
}

} // namespace

// Slots ending in _data fill the table for the slot of the same name; the remaining ones run once.
class TestIcu : public QObject
{
    Q_OBJECT

private slots:
    void definitions();
    void results_data();
    void results();
    void sapsItemPoints_data();
    void sapsItemPoints();
    void interpretationNumbers_data();
    void interpretationNumbers();
    void everyCalculatorSpeaksEveryLanguage();
};

void TestIcu::definitions()
{
    // Option lists matter beyond display here. The field id chronic appears in both APACHE II
    // {0,2,5} and SAPS II {0,9,10,17}, and the result rows rely on each calculator refusing the
    // other's points.
    const QList<CalculatorExpectation> expected = {
        {"qsofa", "icu warning_amber_outlined ffe53e3e 1",
         {"rr22:checkbox +1", "gcs14:checkbox +1", "sbp100:checkbox +1"},
         {"sepsis", "hızlı sepsis tarama", "quick SOFA", "qSOFA", "sepsis tarama",
          "hızlı sepsis", "Sepsis-Screening", "schneller SOFA"}},
        {"sofa", "icu weekend_outlined ffe53e3e 1",
         {"resp:select* {0,1,2,3,4}", "coag:select* {0,1,2,3,4}", "liver_s:select* {0,1,2,3,4}",
          "cardio:select* {0,1,2,3,4}", "cns:select* {0,1,2,3,4}", "renal:select* {0,1,2,3,4}"},
         {"organ yetmezliği", "sepsis şiddeti", "organ failure", "sepsis", "yoğun bakım",
          "organ yetmezliği skoru", "Organversagen", "sepsis şiddet"}},
        // The APS is entered without its GCS item: 0..48.
        {"apache2", "icu check_circle_outline ffe53e3e 1",
         {"aps:number* 0..48/1", "age_pts:select* {0,2,3,5,6}", "chronic:select* {0,2,5}",
          "gcs_score:number* 3..15/1"},
         {"YBÜ mortalite", "yoğun bakım", "ICU mortality", "APACHE", "yoğun bakım skoru",
          "yoğun bakım prognozu", "Intensivstation-Mortalität"}},
        {"saps2", "icu grid_view_outlined ffe53e3e 1",
         {"age:number* 18..110/1", "hr:number* 0..300/1", "sbp:number* 0..300/1",
          "temp39:checkbox +3", "pao2_fio2:number* 30..600/1", "urine:number* 0..10000/100",
          "bun:number* 0..300/1", "sodium:number* 100..200/1", "potassium:number* 1..10/0.1",
          "bicarb:number* 1..50/1", "bilirubin:number* 0..100/0.1", "wbc:number* 0..100/0.1",
          "gcs_score:number* 3..15/1", "chronic:select* {0,9,10,17}", "admit:select* {0,6,8}"},
         {"yoğun bakım skoru", "ICU", "simplified acute physiology", "YBÜ", "mortalite",
          "YBÜ skoru", "Vereinfachter akuter Physiologiescore"}},
        {"curreri", "icu local_fire_department ffe53e3e 1",
         {"weight:number* 20..300/0.1", "tbsa:number* 0..100/1"},
         {"curreri", "yanık kalori", "burn nutrition", "TBSA", "yanık hastası", "burn patient",
          "caloric needs burn", "Verbrennungsernährung", "yanık enerji ihtiyacı"}},
        {"nutric", "icu local_hospital_outlined ff805ad5 1",
         {"age:select* {lt50,age50_74,ge75}", "apache2:select* {lt15,apc15_19,apc20_27,ge28}",
          "sofa:select* {lt6,sf6_9,ge10}", "comorbidities:select* {com0_1,ge2}",
          "icu_days:select* {day0,ge1}"},
         {"NUTRIC", "YBÜ beslenme riski", "ICU nutrition risk", "yoğun bakım beslenme",
          "critical care nutrition", "nutric score", "Ernährungsrisiko ICU"}},
    };
    const auto failure = checkDefinitions(icuCalculators(), kIcuIds, expected);
    QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
}

void TestIcu::results_data()
{
    // Must run before any row is added, since Qt fixes the columns first.
    addResultColumns();
    const char *dash = "\u2014";

    // qSOFA
    addResultRow("qsofa untouched", "qsofa", ValuesMap(), "en", "", "points", SevClass::low, "Evaluate All Criteria");
    // A qSOFA form nobody has touched gives an empty value with its unit, not the dash used by the
    // other calculators, and asks for the criteria to be evaluated.
    addResultRow("qsofa untouched, de", "qsofa", ValuesMap(), "de", "", "Punkte", SevClass::low,
        "Alle Kriterien prüfen");
    // Boxes that were looked at and left unticked are a real score of 0. This must stay distinct
    // from the untouched form above, which has no score yet.
    addResultRow("qsofa all unticked", "qsofa", reviewedCheckboxes("qsofa"), "en", "0", "points", SevClass::low,
        "Low qSOFA");
    addResultRow("qsofa 1", "qsofa", reviewedCheckboxes("qsofa", {"rr22"}), "en", "1", "points", SevClass::low,
        "Low qSOFA");
    // Two criteria are enough for a positive screen; the severity jumps from low to high with no
    // step between.
    addResultRow("qsofa 2", "qsofa", reviewedCheckboxes("qsofa", {"rr22", "sbp100"}), "en", "2", "points",
        SevClass::high, "qSOFA Positive");
    addResultRow("qsofa 3, tr", "qsofa", reviewedCheckboxes("qsofa", {"rr22", "gcs14", "sbp100"}), "tr", "3", "puan",
        SevClass::high, "qSOFA Pozitif");

    // SOFA: 0-1 low, 2-5 mod, 6-9 mod, 10+ high
    addResultRow("sofa 0", "sofa", sofa(0, 0, 0, 0, 0, 0), "en", "0", "points", SevClass::low,
        "Low Measured Organ Dysfunction");
    addResultRow("sofa 1", "sofa", sofa(1, 0, 0, 0, 0, 0), "en", "1", "points", SevClass::low,
        "Low Measured Organ Dysfunction");
    // The first total of the second band, reached with two organs at 1 point each.
    addResultRow("sofa 2", "sofa", sofa(1, 1, 0, 0, 0, 0), "en", "2", "points", SevClass::mod,
        "Organ Dysfunction Present");
    addResultRow("sofa 5", "sofa", sofa(2, 2, 1, 0, 0, 0), "en", "5", "points", SevClass::mod,
        "Organ Dysfunction Present");
    // From 5 to 6 the severity stays mod and only the label changes, so the label is the part that
    // proves this cut-off.
    addResultRow("sofa 6", "sofa", sofa(2, 2, 2, 0, 0, 0), "en", "6", "points", SevClass::mod,
        "Substantial Organ Dysfunction Burden");
    addResultRow("sofa 9", "sofa", sofa(3, 3, 3, 0, 0, 0), "en", "9", "points", SevClass::mod,
        "Substantial Organ Dysfunction Burden");
    // 3 + 3 + 3 + 1 = 10 is the first total with severity high; the 9 in the row above is still
    // mod.
    addResultRow("sofa 10", "sofa", sofa(3, 3, 3, 1, 0, 0), "en", "10", "points", SevClass::high,
        "Very High Organ Dysfunction Burden");
    addResultRow("sofa 24, de", "sofa", sofa(4, 4, 4, 4, 4, 4), "de", "24", "Punkte", SevClass::high,
        "Sehr hohe Organdysfunktionslast");
    // The five remaining components would add up to 5, but a partial sum is never shown, as it
    // would look like a milder state.
    addResultRow("sofa one component missing", "sofa", sofa(1, 1, 1, 1, 1, 1).with("renal", Value()), "en", dash, "",
        SevClass::mod, "Complete Required Inputs");
    // The 7 is not among the options 0..4, so it is handled like a missing entry. Simply adding it
    // would give 12 and a false high band.
    addResultRow("sofa value outside its options", "sofa", sofa(1, 1, 1, 1, 1, 7), "en", dash, "", SevClass::mod,
        "Complete Required Inputs");
    // Here the blank is a nullptr and above it is an empty Value; both must count as missing.
    addResultRow("sofa one component missing, tr", "sofa", sofa(1, 1, 1, 1, 1, 1).with("cns", nullptr), "tr", dash, "",
        SevClass::mod, "Gerekli Alanları Tamamlayın");

    // APACHE II: total = APS + age + chronic + (15 - GCS); <10 low, 10-19 mod, >=20 high
    addResultRow("apache 4", "apache2", apache(4, 0, 0, 15), "en", "4", "points", SevClass::low, "Low");
    // The score is whole: 9.6 is the score 10, banded as 10.
    addResultRow("apache 9.6 is 10, moderate", "apache2", apache(4.6, 0, 0, 10), "en", "10", "points",
        SevClass::mod, "Moderate");
    // 5 + (15 - 10) = 10 without any rounding, to compare with the rounded 9.6 above.
    addResultRow("apache exactly 10", "apache2", apache(5, 0, 0, 10), "en", "10", "points", SevClass::mod, "Moderate");
    // 9 + 5 + 5 = 19 is the last moderate total; one more APS point in the next row makes it high.
    addResultRow("apache 19", "apache2", apache(9, 5, 0, 10), "en", "19", "points", SevClass::mod, "Moderate");
    addResultRow("apache exactly 20", "apache2", apache(10, 5, 0, 10), "en", "20", "points", SevClass::high, "High");
    // 48 + 6 + 5 + (15 - 3) = 71. The APS stops at 48 because its GCS part is entered separately
    // and must not be counted twice.
    addResultRow("apache maximum 71, de", "apache2", apache(48, 6, 5, 3), "de", "71", "Punkte", SevClass::high, "Hoch");
    // Without the GCS its points are unknown, and leaving them at 0 would mean assuming a full 15.
    addResultRow("apache missing gcs", "apache2", vals({{"aps", 10.0}, {"age_pts", 2}, {"chronic", 0}}), "en", dash, "",
        SevClass::mod, "Complete Required Inputs");
    // SAPS II chronic-disease points shared under the same field id are not APACHE II points.
    addResultRow("apache chronic 9 from SAPS II", "apache2", apache(10, 2, 0, 15).with("chronic", 9), "en", dash, "",
        SevClass::mod, "Complete Required Inputs");
    addResultRow("apache missing aps, de", "apache2", apache(10, 2, 0, 15).with("aps", nullptr), "de", dash, "",
        SevClass::mod, "Pflichtangaben ergänzen");

    // SAPS II: <=19 low, 20-39 mod, >=40 high
    addResultRow("saps all zero", "saps2", sapsZero(), "en", "0", "points", SevClass::low, "Low");
    // Age 75 gives 16 and potassium 2.9 gives 3, so the total is 19, the last one in the low band.
    addResultRow("saps 19", "saps2", sapsZero().with("age", 75.0).with("potassium", 2.9), "en", "19", "points",
        SevClass::low, "Low");
    // Age 70 gives 15 and sodium 124 gives 5, so the total is 20, the first moderate one.
    addResultRow("saps 20", "saps2", sapsZero().with("age", 70.0).with("sodium", 124.0), "en", "20", "points",
        SevClass::mod, "Moderate");
    // Heart rate 119 takes away 4 points and the temperature box adds 3: 40 - 4 + 3 = 39, just
    // under the high band.
    addResultRow("saps 39", "saps2", saps40().with("hr", 119.0).with("temp39", true), "en", "39", "points",
        SevClass::mod, "Moderate");
    addResultRow("saps 40", "saps2", saps40(), "en", "40", "points", SevClass::high, "High");
    addResultRow("saps 40, tr", "saps2", saps40(), "tr", "40", "puan", SevClass::high, "Yüksek");
    // An empty checkbox is a valid "no", so the score still comes out. The next row shows the
    // opposite for a required number.
    addResultRow("saps unticked temp39 absent is complete", "saps2", sapsZero().with("temp39", Value()), "en", "0",
        "points", SevClass::low, "Low");
    // BUN scores 0 in this patient anyway, so counting the blank as 0 would give the same total
    // and hide that the item was never entered.
    addResultRow("saps missing bun", "saps2", sapsZero().with("bun", Value()), "en", dash, "", SevClass::mod,
        "Complete Required Inputs");
    // The mirror image of the APACHE II row: 5 is a chronic option there but not here, so it must
    // not be added.
    addResultRow("saps chronic 5 from APACHE II", "saps2", sapsZero().with("chronic", 5), "en", dash, "", SevClass::mod,
        "Complete Required Inputs");
    addResultRow("saps missing admission type, de", "saps2", sapsZero().with("admit", nullptr), "de", dash, "",
        SevClass::mod, "Pflichtangaben ergänzen");

    // Curreri: 25 x kg + 40 x %TBSA; TBSA <20 low, 20-39 mod, >=40 high
    addResultRow("curreri 70 kg 30%", "curreri", vals({{"weight", 70.0}, {"tbsa", 30.0}}), "en", "2950", "kcal/day",
        SevClass::mod, "Major Burn — Legacy Estimate");
    // 25 x 70 + 40 x 19 = 1750 + 760 = 2510. The weight stays at 70 in the neighbouring rows, so
    // the band moves with the burned area alone.
    addResultRow("curreri tbsa 19", "curreri", vals({{"weight", 70.0}, {"tbsa", 19.0}}), "en", "2510", "kcal/day",
        SevClass::low, "Smaller Burn — Legacy Estimate");
    // 1750 + 40 x 20 = 2550. One percent more area than the row above moves the severity from low
    // to mod.
    addResultRow("curreri tbsa 20", "curreri", vals({{"weight", 70.0}, {"tbsa", 20.0}}), "en", "2550", "kcal/day",
        SevClass::mod, "Major Burn — Legacy Estimate");
    addResultRow("curreri tbsa 39", "curreri", vals({{"weight", 70.0}, {"tbsa", 39.0}}), "en", "3310", "kcal/day",
        SevClass::mod, "Major Burn — Legacy Estimate");
    // 1750 + 40 x 40 = 3350, with 40 % as the first area in the high band.
    addResultRow("curreri tbsa 40, de", "curreri", vals({{"weight", 70.0}, {"tbsa", 40.0}}), "de", "3350", "kcal/Tag",
        SevClass::high, "Ausgedehnte Verbrennung — historische Schätzung");
    // 25 x 70.5 + 40 x 10 = 2162.5 -> halves away from zero
    addResultRow("curreri half rounds up", "curreri", vals({{"weight", 70.5}, {"tbsa", 10.0}}), "tr", "2163",
        "kcal/gün", SevClass::low, "Daha Küçük Yanık — Eski Tahmin");
    // An area left blank is not the same as 0 %, which is a valid entry; reading it as 0 would
    // report 1750 kcal for the weight alone.
    addResultRow("curreri missing tbsa", "curreri", vals({{"weight", 70.0}}), "en", dash, "", SevClass::mod,
        "Complete Required Inputs");
    addResultRow("curreri missing weight, de", "curreri", vals({{"tbsa", 30.0}}), "de", dash, "", SevClass::mod,
        "Erforderliche Angaben vervollständigen");

    // Modified NUTRIC: <5 low, >=5 high
    addResultRow("nutric 0", "nutric", nutric("lt50", "lt15", "lt6", "com0_1", "day0"), "en", "0", "points",
        SevClass::low, "Lower Nutrition Risk");
    // Age adds 2 and the APACHE II band 2, giving 4, the last total of the low band.
    addResultRow("nutric 4", "nutric", nutric("ge75", "apc20_27", "lt6", "com0_1", "day0"), "en", "4", "points",
        SevClass::low, "Lower Nutrition Risk");
    // The comorbidity option adds the one point that takes 4 to 5 and turns the result high.
    addResultRow("nutric 5", "nutric", nutric("ge75", "apc20_27", "lt6", "ge2", "day0"), "en", "5", "points",
        SevClass::high, "Higher Nutrition Risk");
    // 2 + 3 + 2 + 1 + 1 = 9, the highest option of every field.
    addResultRow("nutric 9, de", "nutric", nutric("ge75", "ge28", "ge10", "ge2", "ge1"), "de", "9", "Punkte",
        SevClass::high, "Höheres Ernährungsrisiko");
    // The middle option of the three fields that have one gives 1 point each, so the total is 3.
    addResultRow("nutric middle bands", "nutric", nutric("age50_74", "apc15_19", "sf6_9", "com0_1", "day0"), "en", "3",
        "points", SevClass::low, "Lower Nutrition Risk");
    // The age key is unknown and adds nothing, so 9 - 2 = 7. This differs from SOFA, APACHE II and
    // SAPS II, where a value outside the options stops the calculation.
    addResultRow("nutric unknown option counts 0", "nutric", nutric("xyz", "ge28", "ge10", "ge2", "ge1"), "en", "7",
        "points", SevClass::high, "Higher Nutrition Risk");
    // A blank field does stop it, even though the other four options here score 0.
    addResultRow("nutric missing icu days", "nutric",
        nutric("lt50", "lt15", "lt6", "com0_1", "day0").with("icu_days", nullptr), "en",
        dash, "", SevClass::mod, "Complete Required Inputs");
}

void TestIcu::results()
{
    const auto failure = checkResultRow();
    QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
}

void TestIcu::sapsItemPoints_data()
{
    QTest::addColumn<QString>("field");
    // The column holds a Value because the items differ in type: numbers, whole-number options and
    // one checkbox.
    QTest::addColumn<Value>("value");
    QTest::addColumn<int>("points");

    // Builds the row name from field and value, for example "hr 39", so a failing limit can be
    // read straight from the test output.
    const auto row = [](const char *field, const Value &value, int points) {
        QTest::addRow("%s %s", field, qPrintable(value.toString())) << QString::fromLatin1(field) << value << points;
    };
    // Each row moves one item of the all-zero patient; the total is that item's points.
    for (const auto &[age, points] : {std::pair{39.0, 0}, {40.0, 7}, {59.0, 7}, {60.0, 12}, {69.0, 12}, {70.0, 15},
                                      {74.0, 15}, {75.0, 16}, {79.0, 16}, {80.0, 18}})
        row("age", age, points);
    // Heart rate scores in both directions: 39 gives 11, 70 to 119 give 0, and 160 gives 7. Only
    // the first pair spells out its type; it fixes the element type as double and int for the
    // whole list, so that first value must stay a double.
    for (const auto &[hr, points] : {std::pair{39.0, 11}, {40.0, 2}, {69.0, 2}, {70.0, 0}, {119.0, 0}, {120.0, 4},
                                     {159.0, 4}, {160.0, 7}})
        row("hr", hr, points);
    // Low pressure weighs far more than high pressure: 69 gives 13 points, 200 only 2.
    for (const auto &[sbp, points] : {std::pair{69.0, 13}, {70.0, 5}, {99.0, 5}, {100.0, 0}, {199.0, 0}, {200.0, 2}})
        row("sbp", sbp, points);
    row("temp39", true, 3);
    // The zero patient has 300 here. The points grow as the ratio falls, and exactly 100 and 200
    // already belong to the milder band.
    for (const auto &[ratio, points] : {std::pair{99.0, 11}, {100.0, 9}, {199.0, 9}, {200.0, 0}})
        row("pao2_fio2", ratio, points);
    for (const auto &[urine, points] : {std::pair{499.0, 11}, {500.0, 4}, {999.0, 4}, {1000.0, 0}})
        row("urine", urine, points);
    // Unlike the urine and oxygen rows, higher is worse here: 28 and 84 are the first values of
    // their bands.
    for (const auto &[bun, points] : {std::pair{27.9, 0}, {28.0, 6}, {83.9, 6}, {84.0, 10}})
        row("bun", bun, points);
    for (const auto &[sodium, points] : {std::pair{124.0, 5}, {125.0, 0}, {144.0, 0}, {145.0, 1}})
        row("sodium", sodium, points);
    // Both ends of the scale give the same 3 points, and the normal range takes in 3.0 but not
    // 5.0.
    for (const auto &[potassium, points] : {std::pair{2.9, 3}, {3.0, 0}, {4.9, 0}, {5.0, 3}})
        row("potassium", potassium, points);
    for (const auto &[bicarb, points] : {std::pair{14.0, 6}, {15.0, 3}, {19.9, 3}, {20.0, 0}})
        row("bicarb", bicarb, points);
    for (const auto &[bilirubin, points] : {std::pair{3.9, 0}, {4.0, 4}, {5.9, 4}, {6.0, 9}})
        row("bilirubin", bilirubin, points);
    // A count below 1 is the heavy end with 12 points, while 20 or more adds 3.
    for (const auto &[wbc, points] : {std::pair{0.9, 12}, {1.0, 0}, {19.9, 0}, {20.0, 3}})
        row("wbc", wbc, points);
    // Published GCS points: 14-15 0, 11-13 5, 9-10 7, 6-8 13, <6 26
    for (const auto &[gcs, points] : {std::pair{14.0, 0}, {13.0, 5}, {11.0, 5}, {10.0, 7}, {9.0, 7}, {8.0, 13}, {6.0, 13},
                                      {5.0, 26}, {3.0, 26}})
        row("gcs_score", gcs, points);
    // For chronic disease and admission type the option value is itself the number of points, so
    // it serves as input and as expectation. The option 0 is what the zero patient already has.
    for (int chronic : {9, 10, 17})
        row("chronic", chronic, chronic);
    for (int admit : {6, 8})
        row("admit", admit, admit);
}

void TestIcu::sapsItemPoints()
{
    QFETCH(QString, field);
    QFETCH(Value, value);
    QFETCH(int, points);
    // Goes through the complete calculator, not through a function for one item. As the other
    // items add 0, the displayed total is the points of the replaced field.
    const CalculatorResult result = computeById(QStringLiteral("saps2"), sapsZero().with(field, value), QStringLiteral("en"));
    QCOMPARE(result.value, QString::number(points));
}

void TestIcu::interpretationNumbers_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<ValuesMap>("values");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("expected"); // a part of the interpretation

    // APACHE II historical band: <5 4%, <10 8%, <15 15%, <20 25%, <25 40%, else >55%; on the whole score.
    QTest::newRow("apache 4") << "apache2" << apache(4, 0, 0, 15) << "en" << "mortality band: 4%.";
    // A total of 5 leaves the 4% band: the limits are exclusive at the top, so each limit value
    // belongs to the next band.
    QTest::newRow("apache 5") << "apache2" << apache(5, 0, 0, 15) << "en" << "mortality band: 8%.";
    // 4.6 + 5 = 9.6 is rounded to 10 before the band is chosen. The unrounded total would still be
    // below 10 and give 8%, which would contradict the displayed score.
    QTest::newRow("apache 9.6 is 10") << "apache2" << apache(4.6, 0, 0, 10) << "en" << "mortality band: 15%.";
    QTest::newRow("apache 10") << "apache2" << apache(5, 0, 0, 10) << "en" << "mortality band: 15%.";
    QTest::newRow("apache 15") << "apache2" << apache(10, 0, 0, 10) << "en" << "mortality band: 25%.";
    QTest::newRow("apache 20") << "apache2" << apache(10, 5, 0, 10) << "en" << "mortality band: 40%.";
    // 14.9 + 5 + 5 = 24.9 becomes 25 and so reaches the last band; without rounding it would read
    // 40%.
    QTest::newRow("apache 24.9 is 25") << "apache2" << apache(14.9, 5, 0, 10) << "en" << "mortality band: >55%.";
    QTest::newRow("apache 25") << "apache2" << apache(15, 5, 0, 10) << "tr" << "mortalite bandı: >55%.";
    // SAPS II mortality: logit = -7.7631 + 0.0737 t + 0.9971 ln(t + 1)
    QTest::newRow("saps 0 -> 0.0") << "saps2" << sapsZero() << "en" << "mortality estimate: 0.0%.";
    // For t = 40 the logit is -7.7631 + 2.948 + 0.9971 x 3.7136 = -1.112, and 1 / (1 + e^1.112) =
    // 0.247, shown as 24.7%.
    QTest::newRow("saps 40 -> 24.7") << "saps2" << saps40() << "en" << "mortality estimate: 24.7%.";
    // 40 + 9 + 3 = 52 points. The logit is then about 0.028, just above 0, which gives a little
    // over one half: 50.7%.
    QTest::newRow("saps 52 -> 50.7") << "saps2" << saps40().with("chronic", 9).with("temp39", true) << "en"
                                     << "mortality estimate: 50.7%.";
    // German puts a space before the percent sign but keeps the decimal point.
    QTest::newRow("saps 40, de") << "saps2" << saps40() << "de" << "historischem Modell: 24.7 %.";
    // Turkish writes the percent sign in front of the number, so the sign has to be part of the
    // translated text and cannot be appended to the figure.
    QTest::newRow("saps 40, tr") << "saps2" << saps40() << "tr" << "mortalite tahmini: %24.7.";
    // Curreri echoes weight and area as entered.
    QTest::newRow("curreri") << "curreri" << vals({{"weight", 70.0}, {"tbsa", 30.0}}) << "en" << "Weight: 70 kg | %TBSA: 30.";
    // Both inputs have a half, so rounding either of them in the echoed text would be noticed.
    QTest::newRow("curreri rounded, de") << "curreri" << vals({{"weight", 70.5}, {"tbsa", 29.5}}) << "de"
                                         << "Gewicht: 70.5 kg | %KÖVF: 29.5.";
}

void TestIcu::interpretationNumbers()
{
    QFETCH(QString, id);
    QFETCH(ValuesMap, values);
    QFETCH(QString, lang);
    QFETCH(QString, expected);
    const QString interpretation = computeById(id, values, lang).interpretation;
    // Looks for a fragment, so the rest of the wording is free to change. On failure the whole
    // interpretation is printed to show what was there instead.
    QVERIFY2(interpretation.contains(expected), qPrintable(interpretation));
}

void TestIcu::everyCalculatorSpeaksEveryLanguage()
{
    // Each sample is a complete form, including ticked-through qSOFA boxes, so that the texts
    // compared are those of a finished score.
    const QList<LanguageSample> complete = {
        {"qsofa", reviewedCheckboxes("qsofa", {"gcs14"})},
        {"sofa", sofa(1, 2, 0, 1, 0, 2)},
        {"apache2", apache(12, 3, 2, 13)},
        {"saps2", saps40()},
        {"curreri", vals({{"weight", 80.0}, {"tbsa", 25.0}})},
        {"nutric", nutric("age50_74", "apc15_19", "sf6_9", "ge2", "ge1")},
    };
    // Compares with the samples themselves, so a calculator added to icuCalculators() without a
    // sample here fails at once. The cast turns Qt's signed size into the unsigned type on the
    // left.
    QCOMPARE(icuCalculators().size(), size_t(complete.size()));
    const auto failure = checkSpeaksEveryLanguage(complete);
    QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
}

QTEST_APPLESS_MAIN(TestIcu)
#include "tst_icu.moc"
