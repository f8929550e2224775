// Child-Pugh, MELD-Na, Ranson and Glasgow-Blatchford: definitions, bands, incomplete and
// review results, languages.
#include "calculators/all_calculators.h"
#include "calculators/categories/liver.h"
#include "support/calculator_table_checks.h"
#include "support/calculator_test_helpers.h"

#include <QTest>

using namespace clinova;
using namespace clinova::test;

namespace {

// Used twice: definitions() checks the calculator list against these ids, and the language test
// compares its length with the number of calculators. A calculator added to the category needs its
// id here too, or the count no longer matches.
const QStringList kLiverIds = {"child_pugh", "meld_na", "ranson", "gbs"};

// A complete Glasgow-Blatchford laboratory set that scores 0, optionally with the four history
// checkboxes present (all unticked, as after any checkbox change in the form).
ValuesMap gbsBase(bool historyReviewed)
{
    // Each value scores 0, so a row that changes one of them with with() shows that value's points
    // alone: BUN 18.2 gives a total of 2, pulse 100 a total of 1.
    ValuesMap values = vals({{"bun", 10.0}, {"hgb", 15.0}, {"sex", "male"}, {"sbp", 120.0}, {"hr", 80.0}});
    // The keys are left out, not set to false, when the history is unreviewed: an absent key means
    // not yet looked at, a false one means looked at and denied. The two maps score the same 0 but
    // give different results.
    if (historyReviewed) {
        for (const char *key : {"melena", "syncope", "hepatic_disease", "heart_failure"})
            values.insert(QString::fromLatin1(key), false);
    }
    return values;
}

// The arguments are points from 1 to 3, not measurements, and their sum is the score. They must
// stay int: a double 2.0 for bilirubin is refused as a measured value, while an int 2 counts as
// two points.
ValuesMap childPugh(int bilirubin, int albumin, int inr, int ascites, int enceph)
{
    return vals({{"bilirubin", bilirubin}, {"albumin", albumin}, {"inr", inr}, {"ascites", ascites}, {"enceph", enceph}});
}

// The dialysis key is present in each map built here, false unless asked for. Rows about a missing
// or blank input build their map with vals() instead, since this helper fills in all five.
ValuesMap meld(double bilirubin, double creatinine, double inr, double sodium, bool dialysis = false)
{
    return vals({{"bilirubin", bilirubin}, {"creatinine", creatinine}, {"inr", inr}, {"sodium", sodium}, {"dialysis", dialysis}});
}

// Stands for a form whose criteria were gone through, so an empty list is a final score of 0,
// unlike an empty ValuesMap, which has no score yet. Rows for a preliminary result use vals() to
// leave the 48-hour keys out.
ValuesMap ranson(std::initializer_list<const char *> ticked)
{
    return reviewedCheckboxes(QStringLiteral("ranson"), ticked);
}

} // namespace

// Qt Test runs the private slots as tests and pairs each with the slot of the same name plus
// "_data", calling the test once per row. Renaming one of a pair without the other cuts the test
// off from its rows.
class TestLiver : public QObject
{
    Q_OBJECT

private slots:
    void definitions();
    void results_data();
    void results();
    void meldInterpretationCarriesBothScores_data();
    void meldInterpretationCarriesBothScores();
    void everyCalculatorSpeaksEveryLanguage();
};

void TestLiver::definitions()
{
    // A field is written as id, type, then range and step or the options. The star stands on
    // inputs such as sodium or sex, without which the result stays incomplete. The number after a
    // plus is the points of a tick: melena +1 takes a Glasgow-Blatchford score from 0 to 1.
    // Dialysis is +0 because it acts through the creatinine, not by points of its own.
    const QList<CalculatorExpectation> expected = {
        {"child_pugh", "liver account_tree_outlined ffe67e22 1",
         {"bilirubin:select* {1,2,3}", "albumin:select* {1,2,3}", "inr:select* {1,2,3}",
          "ascites:select* {1,2,3}", "enceph:select* {1,2,3}"},
         {"karaciğer sirozu", "siroz", "hepatik yetmezlik", "liver cirrhosis", "karaciğer",
          "karaciğer skoru", "Leberzirrhose", "Zirrhose"}},
        {"meld_na", "liver warning_amber_outlined ffe67e22 1",
         {"bilirubin:number* 0.1..100/0.1", "creatinine:number* 0.1..30/0.01",
          "inr:number* 0.5..20/0.1", "sodium:number* 100..160/1", "dialysis:checkbox +0"},
         {"karaciğer transplantı", "siroz prognoz", "MELD", "UNOS", "karaciğer",
          "UNOS sıralaması", "Lebertransplantation", "Prognose"}},
        {"ranson", "liver star_border ffd69e2e 1",
         {"age55:checkbox +1", "wbc16:checkbox +1", "gluc200:checkbox +1", "ldh350:checkbox +1",
          "ast250:checkbox +1", "hct10:checkbox +1", "bun5:checkbox +1", "ca8:checkbox +1",
          "po260:checkbox +1", "base4:checkbox +1", "fluid6:checkbox +1"},
         {"akut pankreatit", "pankreas", "pancreatitis", "Ranson", "akut pankreatit şiddeti",
          "Pankreatitis"}},
        {"gbs", "liver bloodtype_outlined ffe53e3e 1",
         {"bun:number* 1..200/0.1", "hgb:number* 1..25/0.1", "sex:select* {male,female}",
          "sbp:number* 30..250/1", "hr:number* 30..250/1", "melena:checkbox +1",
          "syncope:checkbox +2", "hepatic_disease:checkbox +2", "heart_failure:checkbox +2"},
         {"üst GI kanama", "gastrointestinal kanama", "GI bleeding", "Glasgow Blatchford",
          "mide kanaması", "üst sindirim kanaması", "GI-Blutung", "obere GI-Blutung", "GBS skoru",
          "hematemez", "melena", "upper GI bleed", "GI bleeding risk", "Gastrointestinalblutung"}},
    };
    // The check returns a description of the failure, or nothing when all is as expected. value_or
    // keeps the message expression valid in the passing case as well.
    const auto failure = checkDefinitions(liverCalculators(), kLiverIds, expected);
    QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
}

void TestLiver::results_data()
{
    // The columns must exist before the first row is added. Each row then gives tag, calculator
    // id, inputs and language, followed by the expected value, unit, severity and result text.
    addResultColumns();
    // The dash is the value expected when a required input is missing or unusable. An empty value
    // is a different outcome: inputs are there or optional, but a review is still due, as in the
    // untouched Ranson form.
    const char *dash = "\u2014";

    // Child-Pugh: A 5-6, B 7-9, C 10-15; value "total (class)".
    addResultRow("cp all 1 -> 5 (A)", "child_pugh", childPugh(1, 1, 1, 1, 1), "en", "5 (A)", "", SevClass::low,
        "Child-Pugh A");
    // 2 + 1 + 1 + 1 + 1 = 6, the last total of class A; one more point in the next row moves it to
    // B.
    addResultRow("cp 6 still A", "child_pugh", childPugh(2, 1, 1, 1, 1), "en", "6 (A)", "", SevClass::low,
        "Child-Pugh A");
    addResultRow("cp 7 -> B", "child_pugh", childPugh(2, 2, 1, 1, 1), "en", "7 (B)", "", SevClass::mod, "Child-Pugh B");
    addResultRow("cp 9 still B", "child_pugh", childPugh(3, 3, 1, 1, 1), "en", "9 (B)", "", SevClass::mod,
        "Child-Pugh B");
    addResultRow("cp 10 -> C", "child_pugh", childPugh(3, 3, 2, 1, 1), "en", "10 (C)", "", SevClass::high,
        "Child-Pugh C");
    addResultRow("cp all 3 -> 15 (C), tr", "child_pugh", childPugh(3, 3, 3, 3, 3), "tr", "15 (C)", "", SevClass::high,
        "Child-Pugh C");
    addResultRow("cp missing encephalopathy", "child_pugh",
        vals({{"bilirubin", 1}, {"albumin", 1}, {"inr", 1}, {"ascites", 1}}), "en", dash, "", SevClass::mod,
        "Complete Required Inputs");
    // A key that is present but null must count as unanswered, the same as the absent key in the
    // row before.
    addResultRow("cp null encephalopathy, de", "child_pugh",
        vals({{"bilirubin", 1}, {"albumin", 1}, {"inr", 1}, {"ascites", 1}, {"enceph", nullptr}}), "de", dash, "",
        SevClass::mod, "Erforderliche Angaben vervollständigen");
    // A measured bilirubin (mg/dL) shared from MELD-Na under the same field id is not a point value.
    addResultRow("cp measured bilirubin 5.2 is not points", "child_pugh",
        childPugh(1, 1, 1, 1, 1).with("bilirubin", 5.2), "en", dash, "", SevClass::mod, "Complete Required Inputs");
    // 2.0 equals a valid point value, so a check of the number alone would accept it. The type
    // tells the two apart.
    addResultRow("cp measured bilirubin 2.0 is not points", "child_pugh",
        childPugh(1, 1, 1, 1, 1).with("bilirubin", 2.0), "en", dash, "", SevClass::mod, "Complete Required Inputs");
    addResultRow("cp empty form, tr", "child_pugh", ValuesMap(), "tr", dash, "", SevClass::mod,
        "Gerekli Alanları Tamamlayın");

    // MELD-Na. MELD = 3.78 ln B + 11.2 ln I + 9.57 ln C + 6.43 (B, I, C at least 1; C at most 4).
    addResultRow("meld all 1 -> 6.43", "meld_na", meld(1, 1, 1, 140), "en", "6", "points", SevClass::low,
        "Lower 90-Day Risk");
    // Without the floor the logarithms would turn negative: -2.62 - 2.50 - 6.63 + 6.43 is about
    // -5.3 instead of 6.43.
    addResultRow("meld values below 1 count as 1", "meld_na", meld(0.5, 0.5, 0.8, 140), "en", "6", "points",
        SevClass::low, "Lower 90-Day Risk");
    // C = 4: MELD = 9.57 ln 4 + 6.43 = 19.697; sodium 137 adds nothing.
    addResultRow("meld dialysis sets creatinine 4", "meld_na", meld(1, 1, 1, 137, true), "en", "20", "points",
        SevClass::mod, "Intermediate 90-Day Risk");
    // Uncapped, 9.57 ln 6 + 6.43 = 23.58 would show as 24.
    addResultRow("meld creatinine 6 counts as 4", "meld_na", meld(1, 6, 1, 137), "en", "20", "points", SevClass::mod,
        "Intermediate 90-Day Risk");
    // Above 137 the sodium term would turn negative: -3 * (1.32 - 0.65) is about -2, and the score
    // would drop to 18.
    addResultRow("meld sodium 140 counts as 137", "meld_na", meld(1, 4, 1, 140), "en", "20", "points", SevClass::mod,
        "Intermediate 90-Day Risk");
    // Na 125: 19.697 + 1.32*12 - 0.033*19.697*12 = 27.737
    addResultRow("meld sodium 125", "meld_na", meld(1, 4, 1, 125), "en", "28", "points", SevClass::high,
        "Higher 90-Day Risk");
    // Taken as 120, sodium would add 17 * 0.67 = 11.4 and show 31, so the floor at 125 holds the
    // score at 28.
    addResultRow("meld sodium 120 counts as 125", "meld_na", meld(1, 4, 1, 120), "en", "28", "points", SevClass::high,
        "Higher 90-Day Risk");
    // Na 129.5: 19.697 + 7.5*(1.32 - 0.65) = 24.722 -> the whole score 25, and the band of 25.
    addResultRow("meld-na 24.72 is 25, higher band", "meld_na", meld(1, 4, 1, 129.5), "en", "25", "points",
        SevClass::high, "Higher 90-Day Risk");
    // 19.697 + 7 * 0.67 = 24.39 rounds down and stays intermediate. With the row above, which
    // rounds up from 24.72, it pins the band to the rounded score, not to the raw one.
    addResultRow("meld-na 24.39", "meld_na", meld(1, 4, 1, 130), "en", "24", "points", SevClass::mod,
        "Intermediate 90-Day Risk");
    addResultRow("meld-na 25.06", "meld_na", meld(1, 4, 1, 129), "en", "25", "points", SevClass::high,
        "Higher 90-Day Risk");
    // C 2.4: 9.57 ln 2.4 + 6.43 = 14.808 -> the whole score 15 (mod); C 2.5: 15.199 (mod).
    addResultRow("meld-na 14.81 is 15, intermediate band", "meld_na", meld(1, 2.4, 1, 137), "en", "15", "points",
        SevClass::mod, "Intermediate 90-Day Risk");
    addResultRow("meld-na 15.20", "meld_na", meld(1, 2.5, 1, 137), "en", "15", "points", SevClass::mod,
        "Intermediate 90-Day Risk");
    // The logarithms alone sum to about 70.7 with the constant, far past the cap.
    addResultRow("meld capped at 40, de", "meld_na", meld(100, 4, 20, 125), "de", "40", "Punkte", SevClass::high,
        "Höheres 90-Tage-Risiko");
    addResultRow("meld missing sodium", "meld_na", vals({{"bilirubin", 2.0}, {"creatinine", 1.0}, {"inr", 1.5}}), "en",
        dash, "", SevClass::mod, "Complete Required Inputs");
    // A text of spaces is an input left empty, not a sodium of 0 that would then be raised to 125.
    addResultRow("meld blank sodium, de", "meld_na",
        vals({{"bilirubin", 2.0}, {"creatinine", 1.0}, {"inr", 1.5}, {"sodium", "  "}}),
        "de", dash, "", SevClass::mod, "Pflichtangaben ergänzen");

    // Ranson: preliminary until a 48-hour key is present; then 0-2 low, 3-4 mod, 5-6 high, 7+ high.
    addResultRow("ranson untouched", "ranson", ValuesMap(), "en", "", "", SevClass::mod, "Evaluate Criteria");
    addResultRow("ranson admission only, five ticked", "ranson",
        vals({{"age55", true}, {"wbc16", true}, {"gluc200", true}, {"ldh350", true}, {"ast250", true}}), "en", "5",
        "criteria", SevClass::mod, "Preliminary — 48h Required");
    // Presence of the key decides, not its tick: fluid6 is false and adds nothing, yet it makes
    // the 3 a final score. The row above has five ticks and stays preliminary because it holds
    // admission keys alone.
    addResultRow("ranson one unticked 48h key completes", "ranson",
        vals({{"age55", true}, {"wbc16", true}, {"gluc200", true}, {"fluid6", false}}), "en", "3", "criteria", SevClass::mod,
        "Higher Legacy Risk");
    addResultRow("ranson reviewed 0", "ranson", ranson({}), "en", "0", "criteria", SevClass::low, "Lower Legacy Risk");
    addResultRow("ranson 2", "ranson", ranson({"age55", "ca8"}), "en", "2", "criteria", SevClass::low,
        "Lower Legacy Risk");
    addResultRow("ranson 3", "ranson", ranson({"age55", "ca8", "bun5"}), "en", "3", "criteria", SevClass::mod,
        "Higher Legacy Risk");
    addResultRow("ranson 4", "ranson", ranson({"age55", "ca8", "bun5", "po260"}), "en", "4", "criteria", SevClass::mod,
        "Higher Legacy Risk");
    addResultRow("ranson 5", "ranson", ranson({"age55", "ca8", "bun5", "po260", "wbc16"}), "en", "5", "criteria",
        SevClass::high, "Very High Legacy Risk");
    addResultRow("ranson 6", "ranson", ranson({"age55", "ca8", "bun5", "po260", "wbc16", "hct10"}), "en", "6",
        "criteria", SevClass::high, "Very High Legacy Risk");
    // From 6 to 7 the severity stays high and the text alone changes, so a check of the severity
    // would miss this step.
    addResultRow("ranson 7", "ranson", ranson({"age55", "ca8", "bun5", "po260", "wbc16", "hct10", "base4"}), "en", "7",
        "criteria", SevClass::high, "Extreme Legacy Risk");
    addResultRow("ranson 7, tr", "ranson", ranson({"age55", "ca8", "bun5", "po260", "wbc16", "hct10", "base4"}), "tr",
        "7", "kriter", SevClass::high, "Aşırı Yüksek Legacy Risk");
    // A final score of 1 would be low. While the 48-hour criteria are open the severity is
    // moderate, so a small early count does not pass for a low risk.
    addResultRow("ranson preliminary, de", "ranson", vals({{"age55", true}}), "de", "1", "Kriterien", SevClass::mod,
        "Vorläufig — 48 h erforderlich");

    // Glasgow-Blatchford.
    addResultRow("gbs no sex", "gbs", vals({{"bun", 10.0}, {"hgb", 15.0}, {"sbp", 120.0}, {"hr", 80.0}}), "en", dash,
        "", SevClass::info, "Complete Required Inputs");
    addResultRow("gbs null sex", "gbs", gbsBase(true).with("sex", nullptr), "en", dash, "", SevClass::info,
        "Complete Required Inputs");
    // Zero is a number but no usable pulse; it must end as incomplete instead of being scored like
    // a normal one.
    addResultRow("gbs pulse 0 is missing, de", "gbs", gbsBase(true).with("hr", 0.0), "de", dash, "", SevClass::info,
        "Pflichtangaben vervollständigen");
    addResultRow("gbs negative bun is missing", "gbs", gbsBase(true).with("bun", -5.0), "en", dash, "", SevClass::info,
        "Complete Required Inputs");
    addResultRow("gbs unparsable hgb is missing, tr", "gbs", gbsBase(true).with("hgb", "abc"), "tr", dash, "",
        SevClass::info, "Gerekli Verileri Tamamlayın");
    addResultRow("gbs score 0, history not reviewed", "gbs", gbsBase(false), "en", "", "", SevClass::mod,
        "Review All Risk Features");
    // Pulse 100 gives 1 point, and the empty Value() takes back the answer for heart_failure. One
    // open history item is enough to withhold a score of 1, since a tick there would add 2 and
    // leave the very low band.
    addResultRow("gbs score 1, three of four reviewed", "gbs",
        gbsBase(true).with("hr", 100.0).with("heart_failure", Value()), "en",
        "", "", SevClass::mod, "Review All Risk Features");
    addResultRow("gbs score 0, history reviewed", "gbs", gbsBase(true), "en", "0", "points", SevClass::low,
        "Very Low Risk");
    // At 2 points the very low band is already left, and unanswered history items could only add
    // points, so the score is shown without them.
    addResultRow("gbs score 2 skips the review", "gbs", gbsBase(false).with("bun", 18.2), "en", "2", "points",
        SevClass::mod, "Not Very Low Risk");
    // The total is 1, as in the row held back for review, and three history keys are absent. The
    // tick itself makes the difference.
    addResultRow("gbs one ticked history item skips the review", "gbs", gbsBase(false).with("melena", true), "en", "1",
        "points", SevClass::low, "Very Low Risk");
    addResultRow("gbs hgb 12.5 male scores 1", "gbs", gbsBase(true).with("hgb", 12.5), "en", "1", "points",
        SevClass::low, "Very Low Risk");
    // The same haemoglobin scores 1 for a man and 0 for a woman, which is why a missing sex leaves
    // the result incomplete.
    addResultRow("gbs hgb 12.5 female scores 0", "gbs", gbsBase(true).with("hgb", 12.5).with("sex", "female"), "en",
        "0", "points", SevClass::low, "Very Low Risk");
    // BUN 70 (6) + male Hb 11 (3) + SBP 105 (1) + pulse 100 (1) = 11; melaena makes 12.
    const ValuesMap gbs11 = gbsBase(true).with("bun", 70.0).with("hgb", 11.0).with("sbp", 105.0).with("hr", 100.0);
    addResultRow("gbs 11 high", "gbs", gbs11, "en", "11", "points", SevClass::high, "High Intervention Risk");
    addResultRow("gbs 12 critical", "gbs", gbs11.with("melena", true), "en", "12", "points", SevClass::critical,
        "Very High Intervention Risk");
    addResultRow("gbs 12 critical, de", "gbs", gbs11.with("melena", true), "de", "12", "Punkte", SevClass::critical,
        "Sehr hohes Interventionsrisiko");
}

void TestLiver::results()
{
    // Takes no arguments: the inputs and expectations come from the current row, in the columns
    // that results_data() set up.
    const auto failure = checkResultRow();
    QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
}

void TestLiver::meldInterpretationCarriesBothScores_data()
{
    // QFETCH in the test must name these columns with exactly these types.
    QTest::addColumn<ValuesMap>("values");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("prefix");

    // Sodium 125 would add 12 * (1.32 - 0.033 * 6.43) = 13.3 and make MELD-Na 20; equal scores
    // show that the term is left out for so low a MELD.
    QTest::newRow("no sodium term below 12") << meld(1, 1, 1, 125) << "en" << "MELD: 6 | MELD-Na: 6. Interpret only";
    // MELD 19.697 -> 20; MELD-Na 27.737 -> 28
    QTest::newRow("sodium term, tr") << meld(1, 4, 1, 125) << "tr" << "MELD: 20 | MELD-Na: 28. Yalnız prognoz";
    // At the cap the sodium term cancels itself out: 0.033 * 40 = 1.32, so even sodium 125 adds
    // nothing to 40.
    QTest::newRow("caps, de") << meld(100, 4, 20, 125) << "de" << "MELD: 40 | MELD-Na: 40. Nur für Prognose";
}

void TestLiver::meldInterpretationCarriesBothScores()
{
    QFETCH(ValuesMap, values);
    QFETCH(QString, lang);
    QFETCH(QString, prefix);
    const QString interpretation = computeById(QStringLiteral("meld_na"), values, lang).interpretation;
    // The start of the text is compared, so the wording after the prefix can change without
    // breaking the test. On failure the whole interpretation is printed.
    QVERIFY2(interpretation.startsWith(prefix), qPrintable(interpretation));
}

void TestLiver::everyCalculatorSpeaksEveryLanguage()
{
    // The inputs are complete and the history or criteria reviewed, so each calculator gets past
    // its incomplete and preliminary results to a real score.
    const QList<LanguageSample> complete = {
        {"child_pugh", childPugh(2, 2, 2, 2, 2)},
        {"meld_na", meld(2, 1.5, 1.6, 130)},
        {"ranson", ranson({"age55"})},
        {"gbs", gbsBase(true).with("bun", 30.0), {"sex"}},
    };
    // QCOMPARE wants both sides of one type, hence the cast of the signed Qt size to size_t.
    QCOMPARE(liverCalculators().size(), size_t(kLiverIds.size()));
    const auto failure = checkSpeaksEveryLanguage(complete);
    QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
}

// No application object is created, so the calculators under test have to work without one.
QTEST_APPLESS_MAIN(TestLiver)
#include "tst_liver.moc"
