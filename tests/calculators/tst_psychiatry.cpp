/*
 * Checks three scored screening forms, PHQ-9, STOP-BANG and Centor/McIsaac, from their stored
 * definitions to the result a user reads. Small builders turn answers or ticked boxes into a
 * ValuesMap, and table rows pair such a map with a language and the expected value, unit,
 * severity, label and opening words. One slot runs each row through computeById and compares the
 * returned CalculatorResult with that row's columns. Rows sit on both sides of the score cut-offs
 * and also cover incomplete forms, where a missing answer must not be scored as zero. Further
 * slots pin the full PHQ-9 text and hand one sample per calculator to a language check.
 */
#include "calculators/all_calculators.h"
#include "text/i18n.h"
#include "support/calculator_table_checks.h"
#include "support/calculator_test_helpers.h"

#include <QTest>

using namespace clinova;
using clinova::test::calculatorById;
using clinova::test::computeById;
using clinova::test::reviewedCheckboxes;
using clinova::test::vals;
using clinova::test::checkSpeaksEveryLanguage;

namespace {
// Expected value when a PHQ-9 or STOP-BANG form cannot be scored. Centor's incomplete rows expect
// an empty string instead, so the two are not interchangeable.
const QString kDash = QStringLiteral("\u2014");

// The nine PHQ-9 answers in item order.
ValuesMap phq(std::initializer_list<int> answers)
{
    // The length of the list is not checked: eight answers simply leave q9 absent, which the "phq9
    // eight items" row relies on.
    ValuesMap values;
    // Counting starts at 1 because the field ids run from q1 to q9; the post-increment below
    // stores the first answer under q1.
    int item = 1;
    for (int answer : answers)
        values.insert(QStringLiteral("q%1").arg(item++), answer);
    return values;
}

// A STOP-BANG or Centor form with every box stored and the named ones ticked, plus extra values.
ValuesMap boxes(const QString &id, std::initializer_list<const char *> ticked, std::initializer_list<ValuesMap::Entry> extra = {})
{
    // Boxes that are not ticked are still stored, which matters because a STOP-BANG or Centor form
    // with an absent key counts as incomplete rather than as a "no".
    ValuesMap values = reviewedCheckboxes(id, ticked);
    // Centor's age_band is a select field, not a checkbox, so it arrives through extra. Leaving it
    // out gives a form with its boxes reviewed but no age.
    for (const auto &[key, value] : extra)
        values.insert(key, value);
    return values;
}
} // namespace

// Qt Test calls the private slots itself and runs a slot ending in _data first, to fill the table
// for the slot of the same name. Renaming one of such a pair without the other breaks the link.
class TestPsychiatry : public QObject
{
    Q_OBJECT

private slots:
    // Pins the definitions field by field, so a changed id, order, option or weight fails here and
    // not just as an odd score further down.
    void definitions()
    {
        // ids and icons are read by the same index, so an id added here needs its icon at the same
        // position in the list below.
        const QStringList ids = {"phq9", "stop_bang", "centor"};
        const QStringList icons = {"grid_on_outlined", "mic_outlined", "mic_none_outlined"};
        for (qsizetype i = 0; i < ids.size(); ++i) {
            // The lookup gives a pointer that may be null. QVERIFY2 leaves the slot on failure, so
            // the comparisons after it never dereference a null calculator.
            const Calculator *calculator = findDefinedCalculatorById(ids[i]);
            QVERIFY2(calculator, qPrintable(ids[i]));
            QCOMPARE(calculator->category, QStringLiteral("psychiatry"));
            QCOMPARE(calculator->icon, icons[i]);
            QCOMPARE(calculator->iconColor, 0xFFD53F8Cu);
            QVERIFY(calculator->combinable);
            for (const CalculatorField &field : calculator->fields)
                QVERIFY2(field.required, qPrintable(field.id));
        }
        // Nine fields with answers from 0 to 3 give the 27 that the result rows show as the
        // denominator.
        const Calculator &phq9 = calculatorById("phq9");
        QCOMPARE(phq9.fields.size(), 9);
        QCOMPARE(phq9.fields.first(), selectField("q1", true, {0, 1, 2, 3}));
        QCOMPARE(phq9.fields.last(), selectField("q9", true, {0, 1, 2, 3}));
        // The list is wrapped in parentheses because the preprocessor would otherwise take the
        // commas between the braces as separators of QCOMPARE arguments. The comparison is also
        // sensitive to field order.
        QCOMPARE(calculatorById("stop_bang").fields,
                 (QList<CalculatorField>{requiredCheckbox("snoring", 1), requiredCheckbox("tired", 1),
                                         requiredCheckbox("observed", 1), requiredCheckbox("bp", 1),
                                         requiredCheckbox("bmi35", 1), requiredCheckbox("age50", 1),
                                         requiredCheckbox("neck40", 1), requiredCheckbox("male", 1)}));
        // The age band has no weight in this definition, yet it moves the score: the rows below
        // expect 1 for fever with 15_44 and 2 for fever with 3_14.
        QCOMPARE(calculatorById("centor").fields,
                 (QList<CalculatorField>{requiredCheckbox("exudate", 1), requiredCheckbox("nodes", 1),
                                         requiredCheckbox("no_cough", 1), requiredCheckbox("fever", 1),
                                         selectField("age_band", true, {"3_14", "15_44", "45_plus"})}));
        // Checking the first and last keyword pins both ends of the list, so a new keyword
        // appended at the end changes what the second check sees.
        QCOMPARE(phq9.keywords.first(), QStringLiteral("depresyon"));
        QCOMPARE(phq9.keywords.last(), QStringLiteral("Stimmung"));
        QCOMPARE(calculatorById("stop_bang").keywords.size(), 9);
        QCOMPARE(calculatorById("centor").keywords.last(), QStringLiteral("Streptokokken"));
    }

    // Each row streams its cells in the order in which the columns are added here, and results()
    // fetches them by column name. A new column therefore needs a cell in every row and a matching
    // read in results().
    void results_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<ValuesMap>("values");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<SevClass>("severity");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("interpretationStart"); // empty: not checked

        // PHQ-9: 0-4 minimal, 5-9 mild, 10-14 moderate, 15-19 moderately severe, 20+ severe
        QTest::newRow("phq9 all zero") << "phq9" << phq({0, 0, 0, 0, 0, 0, 0, 0, 0}) << "en" << "0/27" << ""
                                       << SevClass::low << "Minimal" << "PHQ-9 Severity: 0–4 Minimal";
        // Four ones give 4, the top of the minimal band; the next row adds one point and crosses
        // into mild.
        QTest::newRow("phq9 4 minimal") << "phq9" << phq({1, 1, 1, 1, 0, 0, 0, 0, 0}) << "en" << "4/27" << ""
                                        << SevClass::low << "Minimal" << "";
        // Severity is low on both sides of this cut-off, so the label alone shows that 5 has left
        // the minimal band.
        QTest::newRow("phq9 5 mild") << "phq9" << phq({1, 1, 1, 1, 1, 0, 0, 0, 0}) << "en" << "5/27" << ""
                                     << SevClass::low << "Mild" << "";
        // 3 + 3 + 3 = 9 is the last mild score.
        QTest::newRow("phq9 9 mild tr") << "phq9" << phq({3, 3, 3, 0, 0, 0, 0, 0, 0}) << "tr" << "9/27" << ""
                                        << SevClass::low << "Hafif Depresyon" << "PHQ-9 Şiddet:";
        // One point more than the row above reaches 10, where the severity changes from low to mod
        // together with the label.
        QTest::newRow("phq9 10 moderate") << "phq9" << phq({3, 3, 3, 1, 0, 0, 0, 0, 0}) << "en" << "10/27" << ""
                                          << SevClass::mod << "Moderate" << "";
        // 4 × 3 + 2 = 14 is the last moderate score.
        QTest::newRow("phq9 14 moderate de") << "phq9" << phq({3, 3, 3, 3, 2, 0, 0, 0, 0}) << "de" << "14/27" << ""
                                             << SevClass::mod << "Moderat" << "PHQ-9 Schweregrad:";
        // 5 × 3 = 15 is the first score with severity high. Item 9 stays at 0, because a positive
        // answer there would change the severity for another reason.
        QTest::newRow("phq9 15 moderately severe") << "phq9" << phq({3, 3, 3, 3, 3, 0, 0, 0, 0}) << "en" << "15/27"
                                                   << "" << SevClass::high << "Moderately Severe" << "";
        // 6 × 3 + 1 = 19 is the last score before the severe band.
        QTest::newRow("phq9 19 moderately severe") << "phq9" << phq({3, 3, 3, 3, 3, 3, 1, 0, 0}) << "en" << "19/27"
                                                   << "" << SevClass::high << "Moderately Severe" << "";
        // From 19 to 20 the severity stays high and the label changes, so a comparison of severity
        // alone would miss this cut-off.
        QTest::newRow("phq9 20 severe") << "phq9" << phq({3, 3, 3, 3, 3, 3, 2, 0, 0}) << "en" << "20/27" << ""
                                        << SevClass::high << "Severe Depression" << "";
        QTest::newRow("phq9 20 severe tr") << "phq9" << phq({3, 3, 3, 3, 3, 3, 2, 0, 0}) << "tr" << "20/27" << ""
                                           << SevClass::high << "Şiddetli Depresyon" << "";
        // 5 × 3 + 1 = 16 keeps the label of the 15-19 band, while the single point on item 9
        // raises the severity to critical and puts the alert in front of the text.
        QTest::newRow("phq9 item 9 positive") << "phq9" << phq({3, 3, 3, 3, 3, 0, 0, 0, 1}) << "en" << "16/27" << ""
                                              << SevClass::critical << "Moderately Severe"
                                              << "⚠ SAFETY ALERT: Item 9 is positive";
        // With a total of 1 the label is still Minimal, but the severity is critical: item 9
        // overrides the severity whatever the band, and leaves the label alone.
        QTest::newRow("phq9 item 9 positive at minimal de") << "phq9" << phq({0, 0, 0, 0, 0, 0, 0, 0, 1}) << "de"
                                                            << "1/27" << "" << SevClass::critical << "Minimal"
                                                            << "⚠ SICHERHEITSHINWEIS: Frage 9 positiv";
        // 9 × 3 = 27 is the highest total, and since item 9 is among the answers the severity is
        // critical, not high.
        QTest::newRow("phq9 maximum") << "phq9" << phq({3, 3, 3, 3, 3, 3, 3, 3, 3}) << "en" << "27/27" << ""
                                      << SevClass::critical << "Severe Depression" << "⚠ SAFETY ALERT";
        // The eight answers add up to 8, which would read as mild if the absent q9 counted as 0.
        // The form has to ask for completion instead.
        QTest::newRow("phq9 eight items") << "phq9" << phq({1, 1, 1, 1, 1, 1, 1, 1}) << "en" << kDash << ""
                                          << SevClass::mod << "Complete Required Inputs"
                                          << "Complete all 9 items before interpreting PHQ-9 severity.";
        // Here the key q9 exists but holds null, which must be treated like an absent answer and
        // not like a zero.
        QTest::newRow("phq9 null item tr") << "phq9" << phq({1, 1, 1, 1, 1, 1, 1, 1}).with("q9", nullptr) << "tr"
                                           << kDash << "" << SevClass::mod << "Gerekli Verileri Tamamlayın"
                                           << "PHQ-9 şiddetini yorumlamadan önce";
        // With q1 at 9 the sum would be 9 + 24 = 33, above the maximum of 27. The answer is
        // neither clamped nor added; the whole form counts as incomplete.
        QTest::newRow("phq9 answer outside the scale") << "phq9" << phq({3, 3, 3, 3, 3, 3, 3, 3, 3}).with("q1", 9)
                                                       << "en" << kDash << "" << SevClass::mod
                                                       << "Complete Required Inputs" << "";
        // An empty map takes the same path as a partly filled one: a dash, severity mod and a
        // request to complete the form.
        QTest::newRow("phq9 untouched") << "phq9" << ValuesMap() << "de" << kDash << "" << SevClass::mod
                                        << "Pflichtangaben ergänzen" << "Vor der Interpretation des PHQ-9";

        // STOP-BANG: 0-2 low, 3-4 moderate, 5-8 high; every box must be stored
        QTest::newRow("stop_bang none") << "stop_bang" << boxes("stop_bang", {}) << "en" << "0/8" << ""
                                        << SevClass::low << "Low Risk" << "Low screening risk";
        // Two boxes are the top of the low band; the next row ticks a third and moves to moderate.
        QTest::newRow("stop_bang 2 low") << "stop_bang" << boxes("stop_bang", {"snoring", "male"}) << "en" << "2/8"
                                         << "" << SevClass::low << "Low Risk" << "";
        QTest::newRow("stop_bang 3 moderate") << "stop_bang" << boxes("stop_bang", {"snoring", "tired", "bp"}) << "en"
                                              << "3/8" << "" << SevClass::mod << "Moderate Risk"
                                              << "Intermediate screening risk.";
        QTest::newRow("stop_bang 4 moderate de") << "stop_bang" << boxes("stop_bang", {"snoring", "tired", "bp", "male"})
                                                 << "de" << "4/8" << "" << SevClass::mod << "Intermediäres Risiko" << "";
        // The fifth box turns the moderate result of the row above into a high one.
        QTest::newRow("stop_bang 5 high") << "stop_bang"
                                          << boxes("stop_bang", {"snoring", "tired", "bp", "male", "age50"}) << "en"
                                          << "5/8" << "" << SevClass::high << "High Risk" << "High screening risk.";
        QTest::newRow("stop_bang all tr") << "stop_bang"
                                          << boxes("stop_bang", {"snoring", "tired", "observed", "bp", "bmi35", "age50",
                                                                 "neck40", "male"})
                                          << "tr" << "8/8" << "" << SevClass::high << "Yüksek Risk" << "";
        // Built with vals because boxes() would store the eighth key. Seven ticks would already be
        // in the high band, but without "male" no score is given.
        QTest::newRow("stop_bang one key missing") << "stop_bang" << vals({{"snoring", true}, {"tired", true},
                                                                           {"observed", true}, {"bp", true},
                                                                           {"bmi35", true}, {"age50", true},
                                                                           {"neck40", true}})
                                                   << "en" << kDash << "" << SevClass::mod << "Complete Required Inputs"
                                                   << "Review all 8 STOP-BANG criteria";
        QTest::newRow("stop_bang untouched") << "stop_bang" << ValuesMap() << "tr" << kDash << "" << SevClass::mod
                                             << "Gerekli Verileri Tamamlayın" << "";

        // Centor/McIsaac: four boxes + age band (3-14 +1, 45+ -1); <=1 low, 2-3 test, >=4 test first
        QTest::newRow("centor -1") << "centor" << boxes("centor", {}, {{"age_band", "45_plus"}}) << "en" << "-1"
                                   << "points" << SevClass::low << "Testing Usually Unnecessary"
                                   << "A score of -1 falls into a historically very-low-probability band. This is a "
                                      "historical triage aid";
        // No box and no age adjustment gives 0. The text uses the same very-low wording as for -1,
        // while a score of 1 gets its own wording under the same label.
        QTest::newRow("centor 0") << "centor" << boxes("centor", {}, {{"age_band", "15_44"}}) << "en" << "0"
                                  << "points" << SevClass::low << "Testing Usually Unnecessary"
                                  << "A score of 0 falls into a historically very-low-probability band.";
        QTest::newRow("centor 1") << "centor" << boxes("centor", {"fever"}, {{"age_band", "15_44"}}) << "en" << "1"
                                  << "points" << SevClass::low << "Testing Usually Unnecessary"
                                  << "A score of 1 falls into a historically low-probability band.";
        // Fever gives 1 and the 3_14 band adds 1, so 2 is reached with a single box and the advice
        // changes to testing.
        QTest::newRow("centor 2") << "centor" << boxes("centor", {"fever"}, {{"age_band", "3_14"}}) << "en" << "2"
                                  << "points" << SevClass::mod << "Test for GAS"
                                  << "A score of 2 falls into an intermediate-probability band. Obtain RADT";
        QTest::newRow("centor 3 de") << "centor" << boxes("centor", {"fever", "nodes", "exudate"}, {{"age_band", "15_44"}})
                                     << "de" << "3" << "Punkte" << SevClass::mod << "Auf GAS testen"
                                     << "Ein Score von 3 liegt in eine intermediär bis höhere Wahrscheinlichkeitsgruppe. Vor";
        // Four boxes with a neutral age give 4. The label changes from the one at 2 and 3, but the
        // severity stays at mod.
        QTest::newRow("centor 4") << "centor"
                                  << boxes("centor", {"fever", "nodes", "exudate", "no_cough"}, {{"age_band", "15_44"}})
                                  << "en" << "4" << "points" << SevClass::mod << "Test First, Then Treat If Positive"
                                  << "A score of 4 falls into a higher-probability band. A high score";
        // 4 + 1 = 5 is the highest possible score, with all four boxes and the youngest band.
        QTest::newRow("centor 5 tr") << "centor"
                                     << boxes("centor", {"fever", "nodes", "exudate", "no_cough"}, {{"age_band", "3_14"}})
                                     << "tr" << "5" << "puan" << SevClass::mod << "Önce Test Et, Sonuca Göre Tedavi Et"
                                     << "Skor 5 ile yüksek olasılık bandı gösteriyor. Yüksek skor";
        // A valid age band alone is not enough: no box key is stored, so the value and unit stay
        // empty instead of showing 0.
        QTest::newRow("centor age only") << "centor" << vals({{"age_band", "15_44"}}) << "en" << "" << ""
                                         << SevClass::mod << "Complete Required Inputs"
                                         << "Do not interpret the Centor/McIsaac score";
        // The reverse case: the four box keys are present but the age band is missing, so the one
        // point for fever is not shown.
        QTest::newRow("centor boxes without age de") << "centor" << boxes("centor", {"fever"}) << "de" << "" << ""
                                                     << SevClass::mod << "Erforderliche Angaben vervollständigen" << "";
        // The no_cough key is absent. Fever and the 3_14 band would make 2, but a missing box
        // blocks the score just as a missing age does.
        QTest::newRow("centor one box key missing tr") << "centor"
                                                       << vals({{"exudate", false}, {"nodes", false}, {"fever", true},
                                                                {"age_band", "3_14"}})
                                                       << "tr" << "" << "" << SevClass::mod << "Gerekli Alanları Tamamlayın"
                                                       << "Centor/McIsaac skoru";
        // An age band of another calculator (burns) is not one of Centor's bands.
        QTest::newRow("centor foreign age band") << "centor" << boxes("centor", {"fever"}, {{"age_band", "adult"}})
                                                 << "en" << "" << "" << SevClass::mod << "Complete Required Inputs" << "";
    }
    // Runs once per table row. QFETCH reads a cell into a local variable, while QTEST compares a
    // field of the result with the cell of the named column.
    void results()
    {
        QFETCH(QString, id);
        QFETCH(ValuesMap, values);
        QFETCH(QString, lang);
        QFETCH(QString, interpretationStart);
        const CalculatorResult r = computeById(id, values, lang);
        QTEST(r.value, "value");
        QTEST(r.unit, "unit");
        QTEST(r.severity, "severity");
        QTEST(r.label, "label");
        // The text is matched by its beginning so that rows can stay short. On a mismatch the
        // actual text is printed, because startsWith alone would report just a false condition.
        if (!interpretationStart.isEmpty())
            QVERIFY2(r.interpretation.startsWith(interpretationStart), qPrintable(r.interpretation));
    }

    // The table rows check how the interpretation begins; this slot compares the complete text,
    // including the blank lines between its parts.
    void phq9InterpretationLayout()
    {
        const CalculatorResult plain = computeById("phq9", phq({1, 1, 1, 1, 1, 0, 0, 0, 0}), "en");
        QCOMPARE(plain.interpretation,
                 QStringLiteral("PHQ-9 Severity: 0–4 Minimal | 5–9 Mild | 10–14 Moderate | 15–19 Moderately Severe | "
                                "20–27 Severe\n\nScreening tool only — confirm diagnosis, functional impact, and "
                                "safety with clinical assessment."));
        // Item 9 raises the total from 5 to 6, still in the 5–9 band. The alert must be put in
        // front of an otherwise unchanged text, so the expectation is built from
        // plain.interpretation.
        const CalculatorResult alert = computeById("phq9", phq({1, 1, 1, 1, 1, 0, 0, 0, 1}), "en");
        QCOMPARE(alert.interpretation,
                 QStringLiteral("⚠ SAFETY ALERT: Item 9 is positive — Immediate suicide-risk assessment by a "
                                "qualified clinician is required.\n\n")
                     + plain.interpretation);
    }

    // Each sample is complete, so the check reaches the texts of a scored result and not those of
    // the request for missing input.
    void textsResolveInEveryLanguage_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<ValuesMap>("values");
        QTest::newRow("phq9") << "phq9" << phq({2, 2, 2, 2, 2, 2, 2, 2, 0});
        QTest::newRow("stop_bang") << "stop_bang" << boxes("stop_bang", {"snoring"});
        QTest::newRow("centor") << "centor" << boxes("centor", {"fever"}, {{"age_band", "3_14"}});
    }
    void textsResolveInEveryLanguage()
    {
        QFETCH(QString, id);
        QFETCH(ValuesMap, values);
        // The helper returns an optional message that is empty on success; value_or gives QVERIFY2
        // a string to print in either case.
        const auto failure = checkSpeaksEveryLanguage({{id, values}});
        QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
    }
};

// Runs the slots without creating an application object. The .moc include after it must stay
// because the Q_OBJECT class is declared in this .cpp, and moc's output needs to see the class
// first.
QTEST_APPLESS_MAIN(TestPsychiatry)
#include "tst_psychiatry.moc"
