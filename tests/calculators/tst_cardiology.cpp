/*
 * Runs ten cardiology calculators through their definitions, their results at the band limits and
 * their texts in Turkish, English and German. The tests are mostly table-driven: Qt Test runs a
 * slot's "_data" partner first, then the slot once per row, and the slot reads the current row.
 * Result rows give a form and a language and state the expected value, unit, severity, label and
 * part of the interpretation. The remaining slots check single field definitions, the error for an
 * impossible heart rate, and that a complete form gives different wording in each translation than
 * in English.
 */
#include "calculators/all_calculators.h"
#include "support/calculator_table_checks.h"
#include "support/calculator_test_helpers.h"
#include "base/number_format.h"

#include <QTest>

using namespace clinova;
using namespace clinova::test;

namespace {

// Expected as the value when a required answer is missing. The language sweep also uses it to
// notice a form that was not complete after all.
const QString kDash = QStringLiteral("\u2014");

// A fully answered, valid form of each calculator, for the language sweep.
ValuesMap completeForm(const QString &id)
{
    if (id == u"heart")
        return vals({{"history", 1}, {"ecg", 1}, {"age", 1}, {"risk", 1}, {"troponin", 1}});
    if (id == u"map")
        return vals({{"sbp", 120.0}, {"dbp", 80.0}});
    if (id == u"qtc")
        return vals({{"qt", 400.0}, {"hr", 100.0}, {"formula", "bazett"}});
    // The three checkboxes are left out on purpose: they are not required, so the risk is still
    // calculated without them.
    if (id == u"ascvd")
        return vals({{"age", 55.0}, {"sex", "male"}, {"totalChol", 213.0}, {"hdl", 50.0}, {"sbp", 120.0}});
    // The remaining calculators consist of checkboxes only. With no ids named, the form counts as
    // reviewed with nothing ticked, which the result rows tell apart from an untouched, empty
    // form.
    return reviewedCheckboxes(id);
}

} // namespace

class TestCardiology : public QObject
{
    Q_OBJECT

private slots:
    // Values must be streamed in column order and with the column's exact type, or Qt Test aborts.
    // Plain string literals are the exception: they are stored as QString, which is why the text
    // columns have that type.
    void definitions_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<quint32>("color");
        QTest::addColumn<QStringList>("fieldIds");
        QTest::addColumn<QStringList>("requiredIds");
        // Only the number of keywords is pinned per calculator, so adding or removing one means
        // changing the count in its row.
        QTest::addColumn<int>("keywordCount");
        QTest::newRow("cha2ds2va") << "cha2ds2va" << "favorite_border" << 0xFFE53E3Eu
                                   << QStringList{"chf", "htn", "age75", "dm", "stroke", "vascular", "age6574"}
                                   << QStringList{} << 11;
        QTest::newRow("hasbled") << "hasbled" << "shield_outlined" << 0xFFE53E3Eu
                                 << QStringList{"htn", "renal", "liver", "stroke_hx", "bleeding", "labile_inr", "elderly",
                                                "drugs", "alcohol"}
                                 << QStringList{} << 7;
        // None of the five fields is flagged as required, yet the result rows expect a request for
        // input when one is missing. The calculation makes that demand, not the field definition.
        QTest::newRow("heart") << "heart" << "monitor_heart_outlined" << 0xFFE53E3Eu
                               << QStringList{"history", "ecg", "age", "risk", "troponin"} << QStringList{} << 10;
        QTest::newRow("timi") << "timi" << "show_chart" << 0xFFE53E3Eu
                              << QStringList{"age65", "cad_risk3", "st_changes", "cardiac_mrk", "cad50", "asa7days",
                                             "angina2x"}
                              << QStringList{} << 9;
        QTest::newRow("map") << "map" << "speed" << 0xFF3182CEu << QStringList{"sbp", "dbp"}
                             << QStringList{"sbp", "dbp"} << 8;
        QTest::newRow("qtc") << "qtc" << "timeline" << 0xFFE67E22u << QStringList{"qt", "hr", "formula"}
                             << QStringList{"qt", "hr", "formula"} << 9;
        QTest::newRow("addrs") << "addrs" << "warning_amber_outlined" << 0xFFE53E3Eu
                               << QStringList{"high_risk_condition", "chest_pain", "perfusion_deficit"} << QStringList{}
                               << 7;
        // Hypertension, diabetes and smoking are fields but not required ones, so a form without
        // them is still complete.
        QTest::newRow("ascvd") << "ascvd" << "analytics_outlined" << 0xFFE53E3Eu
                               << QStringList{"age", "sex", "totalChol", "hdl", "sbp", "hypertension", "diabetes",
                                              "smoking"}
                               << QStringList{"age", "sex", "totalChol", "hdl", "sbp"} << 8;
        QTest::newRow("duke") << "duke" << "coronavirus_outlined" << 0xFF8E44ADu
                              << QStringList{"major_blood_cx", "major_echo", "minor_predisposed", "minor_fever",
                                             "minor_vascular", "minor_immuno", "minor_micro"}
                              << QStringList{} << 8;
        QTest::newRow("sgarbossa") << "sgarbossa" << "monitor_heart_outlined" << 0xFFE53E3Eu
                                   << QStringList{"crit1", "crit2", "crit3a", "crit3b"} << QStringList{} << 11;
    }

    void definitions()
    {
        QFETCH(QString, id);
        const Calculator *calculator = findDefinedCalculatorById(id);
        // Ends the row on a null pointer, before the lines below dereference it.
        QVERIFY(calculator);
        QCOMPARE(calculator->category, QStringLiteral("cardiology"));
        // QTEST compares with the named column of the current row, so the expected value needs no
        // separate QFETCH.
        QTEST(calculator->icon, "icon");
        QTEST(calculator->iconColor, "color");
        QVERIFY(calculator->combinable);
        QStringList fieldIds, requiredIds;
        // Both lists follow the order of the definition, so the required ids must appear in the
        // row in that same order. Reordering the fields fails the test even if the set is
        // unchanged.
        for (const CalculatorField &field : calculator->fields) {
            fieldIds << field.id;
            if (field.required)
                requiredIds << field.id;
        }
        QTEST(fieldIds, "fieldIds");
        QTEST(requiredIds, "requiredIds");
        // The cast is needed because size() is wider than int on 64-bit platforms, and QTEST wants
        // exactly the type of the column.
        QTEST(int(calculator->keywords.size()), "keywordCount");
    }

    // Compares whole fields with ones built by the same helpers, so a change in any compared
    // property shows up, not just the id and the required flag that the definition rows cover.
    void fieldDetails()
    {
        const Calculator &cha = calculatorById("cha2ds2va");
        // Both age boxes carry the same group name, with 2 points and 1 point. The result rows
        // show the effect: ticking both gives 2, not 3.
        QCOMPARE(*cha.field("age75"), checkbox("age75", 2, QStringLiteral("cha2ds2va_age")));
        QCOMPARE(*cha.field("age6574"), checkbox("age6574", 1, QStringLiteral("cha2ds2va_age")));
        QCOMPARE(*cha.field("stroke"), checkbox("stroke", 2));
        // Each HEART answer is worth 0, 1 or 2 points, so five answers give at most 10.
        QCOMPARE(*calculatorById("heart").field("troponin"), select3Field("troponin", false, {0, 1, 2}));
        QCOMPARE(*calculatorById("map").field("sbp"), numberField("sbp", true, 40, 300, 1));
        QCOMPARE(*calculatorById("qtc").field("formula"),
                 selectField("formula", true, {"bazett", "fridericia", "framingham"}));
        QCOMPARE(*calculatorById("ascvd").field("sex"), selectField("sex", true, {"male", "female"}));
        // Worth 0 points because this calculator does not add up points: the box is an input to
        // the risk equation.
        QCOMPARE(*calculatorById("ascvd").field("smoking"), checkbox("smoking", 0));
        QCOMPARE(*calculatorById("sgarbossa").field("crit1"), checkbox("crit1", 5));
        // Worth 0 points but not without effect: ticked alone it leaves the score at 0/10 and
        // still makes the result positive through the modified criteria.
        QCOMPARE(*calculatorById("sgarbossa").field("crit3b"), checkbox("crit3b", 0));
        // The first and last keyword pin the ends of the lists; the definition rows pin their
        // length.
        QCOMPARE(calculatorById("cha2ds2va").keywords.first(), QStringLiteral("atriyal fibrilasyon"));
        QCOMPARE(calculatorById("sgarbossa").keywords.last(), QStringLiteral("STEMI LBBB"));
    }

    void results_data()
    {
        // Columns must exist before the first row is added. Checkbox calculators are tested in
        // four states: untouched (empty map), partial (some keys missing), reviewed (all keys
        // present, ticked or not) and partial but final. In the last state the score has already
        // reached the top band, and since further ticks cannot lower it, the missing keys no
        // longer matter.
        addResultColumns(); // the interpretation column holds a part of the text

        // cha2ds2va
        addResultRow("cha untouched", "cha2ds2va", ValuesMap{}, "en", "", "points", SevClass::low,
            "Evaluate All Criteria", "not be treated as CHA₂DS₂-VA 0");
        addResultRow("cha untouched tr", "cha2ds2va", ValuesMap{}, "tr", "", "puan", SevClass::low,
            "Tüm Kriterleri Değerlendir", "");
        // Two points already reach the top band, so the five missing keys cannot change the advice
        // and no review is asked for.
        addResultRow("cha both age boxes count 2, final despite missing keys", "cha2ds2va",
            vals({{"age75", true}, {"age6574", true}}), "en", "2", "points", SevClass::high, "Recommend OAC", "");
        addResultRow("cha reviewed 0", "cha2ds2va", reviewedCheckboxes("cha2ds2va"), "en", "0", "points", SevClass::low,
            "No Routine OAC", "");
        addResultRow("cha reviewed 1", "cha2ds2va", reviewedCheckboxes("cha2ds2va", {"age6574"}), "en", "1", "points",
            SevClass::mod, "Consider OAC", "");
        addResultRow("cha reviewed 2", "cha2ds2va", reviewedCheckboxes("cha2ds2va", {"chf", "htn"}), "en", "2",
            "points", SevClass::high, "Recommend OAC", "");
        // 1 (chf) + 1 (htn) + 2 (age75) + 1 (dm) + 2 (stroke) + 1 (vascular) = 8. Adding the
        // second age box as well would give 9.
        addResultRow("cha all ticked, age counted once", "cha2ds2va",
            reviewedCheckboxes("cha2ds2va", {"chf", "htn", "age75", "dm", "stroke", "vascular", "age6574"}), "en", "8",
            "points", SevClass::high, "Recommend OAC", "");
        // The score is the same as in a reviewed form with 1 point, but one more tick would reach
        // 2 and change the advice. The label therefore asks for a review instead of stating the
        // advice.
        addResultRow("cha partial 1", "cha2ds2va", vals({{"htn", true}}), "en", "1", "points", SevClass::mod,
            "Review All Criteria", "can falsely lower");
        // A key that is present with the value false counts as touched. The form is then partial,
        // with moderate severity, and not untouched with low severity.
        addResultRow("cha partial 0", "cha2ds2va", vals({{"chf", false}}), "en", "0", "points", SevClass::mod,
            "Review All Criteria", "");
        addResultRow("cha reviewed 1 de", "cha2ds2va", reviewedCheckboxes("cha2ds2va", {"vascular"}), "de", "1",
            "Punkte", SevClass::mod, "OAK erwägen", "ESC 2024");

        // hasbled
        addResultRow("hasbled untouched", "hasbled", ValuesMap{}, "en", "", "points", SevClass::low,
            "Evaluate All Criteria", "");
        // Has the same score and severity as the reviewed form with 2 points below; only the label
        // tells the two apart.
        addResultRow("hasbled partial 2", "hasbled", vals({{"htn", true}, {"renal", true}}), "en", "2", "points",
            SevClass::mod, "Review All Criteria", "");
        // The top band starts at 3, so six missing keys do not hold the result back.
        addResultRow("hasbled partial 3 is final", "hasbled", vals({{"htn", true}, {"renal", true}, {"alcohol", true}}),
            "en", "3", "points", SevClass::high, "High Risk", "");
        addResultRow("hasbled reviewed 0", "hasbled", reviewedCheckboxes("hasbled"), "en", "0", "points", SevClass::low,
            "Low Risk", "");
        addResultRow("hasbled reviewed 1", "hasbled", reviewedCheckboxes("hasbled", {"elderly"}), "en", "1", "points",
            SevClass::low, "Low Risk", "");
        // Together with the rows for 1 and 3 this fixes the limits: 0 to 1 is low, 2 moderate, 3
        // and above high.
        addResultRow("hasbled reviewed 2", "hasbled", reviewedCheckboxes("hasbled", {"elderly", "drugs"}), "en", "2",
            "points", SevClass::mod, "Moderate Risk", "");
        addResultRow("hasbled reviewed 3", "hasbled", reviewedCheckboxes("hasbled", {"elderly", "drugs", "labile_inr"}),
            "en", "3", "points", SevClass::high, "High Risk", "");
        addResultRow("hasbled reviewed 2 de", "hasbled", reviewedCheckboxes("hasbled", {"liver", "bleeding"}), "de",
            "2", "Punkte", SevClass::mod, "Moderates Risiko", "");

        // heart
        const auto heart = [](int h, int e, int a, int r, int t) {
            // The arguments follow the order of the form: history, ECG, age, risk, troponin. They
            // are passed as integers; a separate row below passes doubles.
            return vals({{"history", h}, {"ecg", e}, {"age", a}, {"risk", r}, {"troponin", t}});
        };
        addResultRow("heart 0", "heart", heart(0, 0, 0, 0, 0), "en", "0", "points", SevClass::low, "Low Risk",
            "MACE estimate: 0.9–1.7%. Even when low risk");
        addResultRow("heart 3", "heart", heart(1, 1, 1, 0, 0), "en", "3", "points", SevClass::low, "Low Risk",
            "0.9–1.7%");
        // Scores 3 and 4 lie on either side of the first limit, 6 and 7 on either side of the
        // second: 0 to 3 is low, 4 to 6 moderate, 7 to 10 high.
        addResultRow("heart 4", "heart", heart(1, 1, 1, 1, 0), "en", "4", "points", SevClass::mod, "Moderate Risk",
            "12–16.6%");
        addResultRow("heart 5", "heart", heart(1, 1, 1, 1, 1), "en", "5", "points", SevClass::mod, "Moderate Risk",
            "MACE estimate: 12–16.6%. Intermediate-risk");
        addResultRow("heart 6", "heart", heart(2, 2, 2, 0, 0), "en", "6", "points", SevClass::mod, "Moderate Risk",
            "12–16.6%");
        addResultRow("heart 7", "heart", heart(2, 2, 2, 1, 0), "en", "7", "points", SevClass::high, "High Risk",
            "50–65%");
        addResultRow("heart 10", "heart", heart(2, 2, 2, 2, 2), "en", "10", "points", SevClass::high, "High Risk",
            "50–65%");
        // Answers stored as doubles must add up like integers: 2 + 1 + 0 + 1 + 0 = 4, shown as "4"
        // and not "4.0".
        addResultRow("heart reals from the form", "heart",
            vals({{"history", 2.0}, {"ecg", 1.0}, {"age", 0.0},
                                                                    {"risk", 1.0}, {"troponin", 0.0}}),
            "en", "4", "points", SevClass::mod, "Moderate Risk", "");
        addResultRow("heart 5 tr", "heart", heart(1, 1, 1, 1, 1), "tr", "5", "puan", SevClass::mod, "Orta Risk",
            "6 haftalık majör kardiyak olay riski: 12–16.6%");
        // A key with a null value counts as unanswered. The other four answers add up to 4, which
        // would read as a moderate risk, so no partial sum may be shown.
        addResultRow("heart deselected chip", "heart",
            vals({{"history", 1}, {"ecg", 1}, {"age", 1}, {"risk", 1},
                                                                {"troponin", nullptr}}),
            "en", kDash, "", SevClass::info, "Complete Required Inputs", "Do not interpret HEART");
        addResultRow("heart empty", "heart", ValuesMap{}, "en", kDash, "", SevClass::info, "Complete Required Inputs",
            "");
        addResultRow("heart incomplete de", "heart", vals({{"history", 1}}), "de", kDash, "", SevClass::info,
            "Pflichtangaben vervollständigen", "");
        // Years of age shared from another calculator are no HEART answer (would score 69 of 10).
        addResultRow("heart age in years is not an answer", "heart", heart(1, 1, 65, 1, 0), "en", kDash, "",
            SevClass::info, "Complete Required Inputs", "");

        // timi
        const auto timiReviewed = [](std::initializer_list<const char *> ticked) {
            return reviewedCheckboxes("timi", ticked);
        };
        addResultRow("timi untouched", "timi", ValuesMap{}, "en", "", "points", SevClass::low, "Evaluate All Criteria",
            "all 7 TIMI items");
        // The three bands are coarser than the risk figures. Scores 0 and 2 are both low risk but
        // quote 4.7% and 8.3%, so label and percentage have to be checked separately.
        addResultRow("timi reviewed 0", "timi", timiReviewed({}), "en", "0", "points", SevClass::low, "Low Risk",
            "revascularization risk: 4.7%.");
        addResultRow("timi reviewed 2", "timi", timiReviewed({"age65", "cad50"}), "en", "2", "points", SevClass::low,
            "Low Risk", "risk: 8.3%.");
        // Scores 2 and 3 mark the step from low to moderate; 4 and 5 mark the step from moderate
        // to high.
        addResultRow("timi reviewed 3", "timi", timiReviewed({"age65", "cad50", "asa7days"}), "en", "3", "points",
            SevClass::mod, "Moderate Risk", "risk: 13.2%.");
        addResultRow("timi reviewed 4", "timi", timiReviewed({"age65", "cad50", "asa7days", "angina2x"}), "en", "4",
            "points", SevClass::mod, "Moderate Risk", "risk: 19.9%.");
        addResultRow("timi reviewed 6", "timi",
            timiReviewed({"age65", "cad50", "asa7days", "angina2x", "st_changes", "cardiac_mrk"}), "en", "6", "points",
            SevClass::high, "High Risk", "risk: 40.9%.");
        // Scores 6 and 7 share one risk figure, so the full score must not run past the last
        // percentage.
        addResultRow("timi reviewed 7", "timi",
            timiReviewed({"age65", "cad_risk3", "cad50", "asa7days", "angina2x", "st_changes", "cardiac_mrk"}), "en",
            "7", "points", SevClass::high, "High Risk", "risk: 40.9%.");
        // Five points reach the high band with two items unanswered. The label is final, and the
        // percentage quoted is the one for 5 points.
        addResultRow("timi partial 5 is final", "timi",
            vals({{"age65", true}, {"cad_risk3", true}, {"st_changes", true}, {"cardiac_mrk", true}, {"cad50", true}}),
            "en", "5", "points", SevClass::high, "High Risk", "risk: 26.2%.");
        // One point short of the high band with three keys missing, so the result is still open:
        // the number is shown but the label asks for a review.
        addResultRow("timi partial 4", "timi",
            vals({{"age65", true}, {"cad_risk3", true}, {"st_changes", true},
                                                         {"cardiac_mrk", true}}),
            "en", "4", "points", SevClass::mod, "Review All Criteria", "");
        addResultRow("timi reviewed 5 de", "timi",
            timiReviewed({"age65", "cad50", "asa7days", "angina2x", "st_changes"}), "de", "5", "Punkte", SevClass::high,
            "Hohes Risiko", "Revaskularisierung: 26.2%.");

        // map: bands on the value, shown with the decimals that keep it in its band
        const auto bp = [](double sbp, double dbp) { return vals({{"sbp", sbp}, {"dbp", dbp}}); };
        // The expected values follow (systolic + 2 × diastolic) / 3. Here (120 + 160) / 3 = 93.33,
        // shown as 93 because rounding does not move it into another band.
        addResultRow("map 93", "map", bp(120, 80), "en", "93", "mmHg", SevClass::low, "Normal",
            "Target MAP ≥65 mmHg");
        addResultRow("map 63", "map", bp(90, 50), "en", "63", "mmHg", SevClass::mod, "Low", "");
        // (120 + 180) / 3 is exactly 100, which still belongs to the normal band; only values
        // above it are high.
        addResultRow("map exactly 100", "map", bp(120, 90), "en", "100", "mmHg", SevClass::low, "Normal", "");
        // 301 / 3 = 100.33. Rounded to "100" it would look normal beside the label "High", so one
        // decimal is kept.
        addResultRow("map 100.3", "map", bp(121, 90), "en", "100.3", "mmHg", SevClass::high, "High", "");
        addResultRow("map exactly 70", "map", bp(90, 60), "en", "70", "mmHg", SevClass::low, "Normal", "");
        // 209 / 3 = 69.67. As a whole number it would read 70, which is normal, as the row above
        // shows.
        addResultRow("map 69.7", "map", bp(89, 60), "en", "69.7", "mmHg", SevClass::mod, "Low", "");
        addResultRow("map exactly 60", "map", bp(80, 50), "en", "60", "mmHg", SevClass::mod, "Low", "");
        // 179 / 3 = 59.67, just below the 60 that still counts as merely low. "60" would
        // contradict the critical label, so the decimal stays.
        addResultRow("map 59.7", "map", bp(79, 50), "en", "59.7", "mmHg", SevClass::high, "Critically Low", "");
        addResultRow("map high de", "map", bp(160, 100), "de", "120", "mmHg", SevClass::high, "Erhöht", "Ziel-MAP");
        addResultRow("map missing dbp", "map", vals({{"sbp", 120.0}}), "en", kDash, "", SevClass::mod,
            "Complete Required Inputs", "Enter both systolic and diastolic");
        // Text made up of spaces counts as a missing value. It must not be read as a pressure of
        // 0.
        addResultRow("map blank sbp tr", "map", vals({{"sbp", "  "}, {"dbp", 80.0}}), "tr", kDash, "", SevClass::mod,
            "Gerekli Verileri Tamamlayın", "");

        // qtc
        const auto qtc = [](double qt, double hr, const char *formula) {
            return vals({{"qt", qt}, {"hr", hr}, {"formula", formula}});
        };
        // At 60 beats per minute the RR interval is 1 second and all three formulas return the QT
        // unchanged. The rows at the band limits use this to set the QTc directly through the QT.
        addResultRow("qtc hr 60 bazett", "qtc", qtc(400, 60, "bazett"), "en", "400", "ms", SevClass::low,
            "No Clear Prolongation", "Formula: bazett | RR: 1000 ms.");
        addResultRow("qtc hr 60 fridericia", "qtc", qtc(400, 60, "fridericia"), "en", "400", "ms", SevClass::low,
            "No Clear Prolongation", "RR: 1000 ms.");
        addResultRow("qtc hr 60 framingham", "qtc", qtc(400, 60, "framingham"), "en", "400", "ms", SevClass::low,
            "No Clear Prolongation", "");
        // RR is 60 / 100 = 0.6 s, and 400 / √0.6 = 516.4. The next two rows use the same QT and
        // rate with the other formulas, so a formula that is ignored would show up in both value
        // and severity.
        addResultRow("qtc bazett 516", "qtc", qtc(400, 100, "bazett"), "en", "516", "ms", SevClass::high,
            "Marked Prolongation (≥500 ms)", "Formula: bazett | RR: 600 ms.");
        // Fridericia divides by the cube root of RR: 400 / 0.843 = 474.3.
        addResultRow("qtc fridericia 474", "qtc", qtc(400, 100, "fridericia"), "en", "474", "ms", SevClass::mod,
            "Above Sex-Specific Limit", "");
        // Framingham is linear: 400 + 154 × (1 − 0.6) = 461.6, shown as 462.
        addResultRow("qtc framingham 462", "qtc", qtc(400, 100, "framingham"), "en", "462", "ms", SevClass::mod,
            "Above Sex-Specific Limit", "framingham | RR: 600 ms");
        addResultRow("qtc 449", "qtc", qtc(449, 60, "framingham"), "en", "449", "ms", SevClass::low,
            "No Clear Prolongation", "");
        // 450 is on the line: the text says "≥450", never ">450".
        addResultRow("qtc 450", "qtc", qtc(450, 60, "framingham"), "en", "450", "ms", SevClass::mod,
            "Above Sex-Specific Limit", "QTc ≥450 ms in men or ≥460 ms in women is generally prolonged");
        addResultRow("qtc 450 de", "qtc", qtc(450, 60, "framingham"), "de", "450", "ms", SevClass::mod,
            "Über geschlechtsspezifischer Grenze", "QTc ≥450 ms bei Männern oder ≥460 ms bei Frauen");
        addResultRow("qtc 450 tr", "qtc", qtc(450, 60, "framingham"), "tr", "450", "ms", SevClass::mod,
            "Cinsiyete Özgü Üst Sınır Üzerinde", "QTc ≥450 ms (erkek) veya ≥460 ms (kadın)");
        addResultRow("qtc 499", "qtc", qtc(499, 60, "framingham"), "en", "499", "ms", SevClass::mod,
            "Above Sex-Specific Limit", "");
        // The limit itself belongs to the upper band, as at 450: 499 is moderate, 500 is high.
        addResultRow("qtc 500", "qtc", qtc(500, 60, "framingham"), "en", "500", "ms", SevClass::high,
            "Marked Prolongation (≥500 ms)", "");
        // RR is 60000 / 70 = 857.14 ms, shown rounded to 857, and the QTc is 400 / ∛0.857 = 421.1.
        // The formula name stays untranslated in the German text.
        addResultRow("qtc rr rounded de", "qtc", qtc(400, 70, "fridericia"), "de", "421", "ms", SevClass::low,
            "Keine klare Verlängerung", "Formel: fridericia | RR: 857 ms.");
        // No default formula is assumed, because the choice alone can move a result into another
        // band.
        addResultRow("qtc missing formula", "qtc", vals({{"qt", 400.0}, {"hr", 60.0}}), "en", kDash, "", SevClass::mod,
            "Complete Required Inputs", "Enter QT, heart rate, and formula");
        // A null heart rate is missing input and is asked for again. A rate of 0 is a different
        // case and throws, see qtcThrowsWithoutHeartRate().
        addResultRow("qtc missing hr tr", "qtc", vals({{"qt", 400.0}, {"hr", nullptr}, {"formula", "bazett"}}), "tr",
            kDash, "", SevClass::mod, "Gerekli Verileri Tamamlayın", "");

        // addrs
        addResultRow("addrs untouched", "addrs", ValuesMap{}, "en", "", "points", SevClass::low,
            "Evaluate All Criteria", "");
        // Two of the three keys are present. The third could still raise the score from 1 to 2,
        // which is the high band, so a review is asked for.
        addResultRow("addrs partial 1", "addrs", vals({{"high_risk_condition", true}, {"chest_pain", false}}), "en",
            "1", "points", SevClass::mod, "Review All Criteria", "all 3 domains");
        // Here the third key is missing as well, but 2 points are already in the top band, and 3
        // would not change the label.
        addResultRow("addrs partial 2 is final", "addrs", vals({{"high_risk_condition", true}, {"chest_pain", true}}),
            "en", "2", "points", SevClass::high, "High Risk (>80%)", "");
        addResultRow("addrs reviewed 0", "addrs", reviewedCheckboxes("addrs"), "en", "0", "points", SevClass::low,
            "Low Risk (<8%)", "");
        addResultRow("addrs reviewed 1", "addrs", reviewedCheckboxes("addrs", {"perfusion_deficit"}), "en", "1",
            "points", SevClass::mod, "Moderate (~15%)", "");
        addResultRow("addrs reviewed 3", "addrs",
            reviewedCheckboxes("addrs", {"high_risk_condition", "chest_pain", "perfusion_deficit"}), "en", "3",
            "points", SevClass::high, "High Risk (>80%)", "");
        addResultRow("addrs reviewed 1 de", "addrs", reviewedCheckboxes("addrs", {"chest_pain"}), "de", "1", "Punkte",
            SevClass::mod, "Moderates Risiko (~15%)", "");

        // ascvd: expected percentages worked from the pooled cohort equations
        const auto pce = [](double age, const char *sex, double sbp, bool treated, bool smoker, bool diabetic,
                            double totalChol = 200, double hdl = 50) {
            // Watch the argument order: the lambda takes treated, smoker, diabetic, while the form
            // lists diabetes before smoking. "treated" fills the hypertension key. Cholesterol
            // defaults to 200 and HDL to 50 for rows that do not depend on them.
            return vals({{"age", age},
                         {"sex", sex},
                         {"totalChol", totalChol},
                         {"hdl", hdl},
                         {"sbp", sbp},
                         {"hypertension", treated},
                         {"diabetes", diabetic},
                         {"smoking", smoker}});
        };
        // The bands are below 5, from 5 to below 7.5, from 7.5 to below 20, and 20 and above. The
        // second and third share the moderate severity, so only the label separates them.
        addResultRow("ascvd man 5.4", "ascvd", pce(55, "male", 120, false, false, false, 213, 50), "en", "5.4", "%",
            SevClass::mod, "Borderline Risk", "5-7.5% is borderline risk; discuss");
        addResultRow("ascvd woman 3.0", "ascvd", pce(55, "female", 120, false, false, false, 213, 50), "en", "3.0", "%",
            SevClass::low, "Low Risk", "<5% is low risk");
        addResultRow("ascvd 4.94 below 5", "ascvd", pce(55, "male", 119, false, false, false), "en", "4.9", "%",
            SevClass::low, "Low Risk", "");
        // 5.01 is shown as "5.0". The trailing zero is kept, and the rounded number is still in
        // the band named by the label.
        addResultRow("ascvd 5.01 above 5", "ascvd", pce(55, "male", 120, false, false, false), "en", "5.0", "%",
            SevClass::mod, "Borderline Risk", "");
        // 7.499 becomes 7.5 with one decimal and 7.50 with two, and both would read as the next
        // band. Where more digits do not help, the limit itself is shown with "<".
        addResultRow("ascvd 7.499 below 7.5", "ascvd", pce(52, "male", 179, false, false, false), "en", "<7.5", "%",
            SevClass::mod, "Borderline Risk", "");
        addResultRow("ascvd 7.502 above 7.5", "ascvd", pce(55, "male", 152, false, false, false), "en", "7.5", "%",
            SevClass::mod, "Intermediate Risk", "");
        // 19.99 would become 20.0 with one decimal, which is high risk. Two decimals keep it below
        // the limit, so the "<" form is not needed.
        addResultRow("ascvd 19.99 below 20", "ascvd", pce(56, "male", 185, false, true, false), "en", "19.99", "%",
            SevClass::mod, "Intermediate Risk", "");
        addResultRow("ascvd 20.01 above 20", "ascvd", pce(57, "male", 179, false, true, false), "en", "20.0", "%",
            SevClass::high, "High Risk", "≥20% is high risk");
        addResultRow("ascvd treated smoker diabetic man", "ascvd", pce(65, "male", 150, true, true, true, 240, 40),
            "en", "53.1", "%", SevClass::high, "High Risk", "");
        addResultRow("ascvd treated smoker woman", "ascvd", pce(60, "female", 140, true, true, false, 220, 50), "en",
            "19.1", "%", SevClass::mod, "Intermediate Risk", "");
        // Same inputs as the woman at 3.0% above, apart from diabetes, so the rise to 7.0% comes
        // from that checkbox alone.
        addResultRow("ascvd diabetic woman", "ascvd", pce(55, "female", 120, false, false, true, 213, 50), "en", "7.0",
            "%", SevClass::mod, "Borderline Risk", "");
        // Uses the inputs of the first two rows: the result must be the man's 5.4, not the woman's
        // 3.0.
        addResultRow("ascvd other sex value uses men's equation", "ascvd",
            pce(55, "other", 120, false, false, false, 213, 50), "en", "5.4", "%", SevClass::mod, "Borderline Risk",
            "");
        addResultRow("ascvd tr", "ascvd", pce(60, "male", 140, true, false, false, 213, 50), "tr", "12.4", "%",
            SevClass::mod, "Orta Risk", "Mart 2026");
        // The three checkboxes are absent too, but sex is the only required key that is missing.
        addResultRow("ascvd sex missing", "ascvd",
            vals({{"age", 55.0}, {"totalChol", 213.0}, {"hdl", 50.0}, {"sbp", 120.0}}), "en", kDash, "", SevClass::mod,
            "Complete Required Inputs", "Enter age, sex, total cholesterol");
        // Logarithms of zero: no "NaN" high risk, the value is asked for again.
        addResultRow("ascvd hdl 0", "ascvd", pce(55, "female", 120, false, false, false, 213, 0), "de", kDash, "",
            SevClass::mod, "Pflichtangaben ergänzen", "");

        // duke
        const auto duke = [](std::initializer_list<const char *> ticked) { return reviewedCheckboxes("duke", ticked); };
        addResultRow("duke untouched", "duke", ValuesMap{}, "en", "", "", SevClass::low, "Evaluate Criteria",
            "endocarditis excluded");
        // Only minor_micro is missing. Two major criteria would give DEFINITE in a reviewed form,
        // but this calculator has no early final result: it asks for a review until all seven keys
        // are present.
        addResultRow("duke six keys, two majors", "duke",
            vals({{"major_blood_cx", true}, {"major_echo", true}, {"minor_predisposed", false},
                             {"minor_fever", false}, {"minor_vascular", false}, {"minor_immuno", false}}),
            "en", "", "", SevClass::mod, "Review All Criteria", "under-classify");
        // The verdict depends on the pair of counts, not on a sum. DEFINITE needs 2 major, 1 major
        // with 3 minor, or 5 minor; POSSIBLE needs 1 major with 1 minor, or 3 minor. Four minor
        // criteria are one short of DEFINITE.
        addResultRow("duke 4 minor", "duke",
            duke({"minor_predisposed", "minor_fever", "minor_vascular", "minor_immuno"}), "en", "POSSIBLE", "",
            SevClass::high, "0 Major, 4 Minor", "");
        addResultRow("duke 5 minor", "duke",
            duke({"minor_predisposed", "minor_fever", "minor_vascular", "minor_immuno", "minor_micro"}), "en",
            "DEFINITE", "", SevClass::critical, "0 Major, 5 Minor", "");
        // A single major criterion is not enough for POSSIBLE; the next row shows that one minor
        // criterion makes the difference.
        addResultRow("duke 1 major", "duke", duke({"major_echo"}), "en", "BELOW CLINICAL THRESHOLD", "", SevClass::low,
            "1 Major, 0 Minor", "\"Below clinical threshold\" does not by itself exclude IE");
        addResultRow("duke 1 major 1 minor", "duke", duke({"major_echo", "minor_fever"}), "en", "POSSIBLE", "",
            SevClass::high, "1 Major, 1 Minor", "");
        addResultRow("duke 1 major 2 minor", "duke", duke({"major_echo", "minor_fever", "minor_micro"}), "en",
            "POSSIBLE", "", SevClass::high, "1 Major, 2 Minor", "");
        // The third minor criterion turns 1 major from POSSIBLE into DEFINITE; the row above stops
        // at two.
        addResultRow("duke 1 major 3 minor", "duke",
            duke({"major_blood_cx", "minor_fever", "minor_micro", "minor_immuno"}), "en", "DEFINITE", "",
            SevClass::critical, "1 Major, 3 Minor", "");
        addResultRow("duke 2 major", "duke", duke({"major_blood_cx", "major_echo"}), "en", "DEFINITE", "",
            SevClass::critical, "2 Major, 0 Minor", "");
        addResultRow("duke 2 minor", "duke", duke({"minor_fever", "minor_micro"}), "en", "BELOW CLINICAL THRESHOLD", "",
            SevClass::low, "0 Major, 2 Minor", "");
        addResultRow("duke 3 minor", "duke", duke({"minor_fever", "minor_micro", "minor_vascular"}), "en", "POSSIBLE",
            "", SevClass::high, "0 Major, 3 Minor", "");
        // The label with the counts reads the same in German as in English; the verdict and the
        // interpretation are translated.
        addResultRow("duke definite de", "duke", duke({"major_blood_cx", "major_echo"}), "de", "SICHER", "",
            SevClass::critical, "2 Major, 0 Minor", "\"Unter klinischer Schwelle\" schließt");
        // An empty list still means a reviewed form, so a verdict is given. The empty map in the
        // untouched row gets the prompt instead.
        addResultRow("duke below tr", "duke", duke({}), "tr", "KLİNİK EŞİK ALTI", "", SevClass::low, "0 Major, 0 Minor",
            "\"reddedildi\" anlamına gelmez");

        // sgarbossa
        const auto sg = [](std::initializer_list<const char *> ticked) {
            return reviewedCheckboxes("sgarbossa", ticked);
        };
        addResultRow("sgarbossa untouched", "sgarbossa", ValuesMap{}, "en", "", "", SevClass::low, "Evaluate Criteria",
            "ECG criteria for acute MI");
        addResultRow("sgarbossa untouched tr", "sgarbossa", ValuesMap{}, "tr", "", "", SevClass::low,
            "Kriterleri Değerlendirin", "");
        addResultRow("sgarbossa partial crit3a", "sgarbossa", vals({{"crit3a", true}}), "en", "", "", SevClass::mod,
            "Review All Criteria", "");
        // Two separate rules are reported. The original score needs 3 points and crit3a gives only
        // 2; the modified rule does not count crit3a at all, hence "no criteria met".
        addResultRow("sgarbossa crit3a only", "sgarbossa", sg({"crit3a"}), "en", "2/10", "pts", SevClass::low,
            "Negative (MI Not Excluded)",
            "Original Sgarbossa: Negative (2 pts <3)\nSmith-Modified: Negative "
            "(no criteria met)\n\n⚠ Negative result does NOT exclude MI");
        // The reverse case: crit3b adds no points, so the original score stays negative at 0, but
        // it meets the modified rule. One positive rule is enough for a positive overall result.
        addResultRow("sgarbossa crit3b only", "sgarbossa", sg({"crit3b"}), "en", "0/10", "pts", SevClass::high,
            "Positive — Acute MI Suspected", "Negative (0 pts <3)\nSmith-Modified: Positive (≥1 criterion met)");
        // Exactly 3 points, so the limit itself counts as positive for the original score.
        addResultRow("sgarbossa crit2 only", "sgarbossa", sg({"crit2"}), "en", "3/10", "pts", SevClass::high,
            "Positive — Acute MI Suspected", "Positive (3 pts ≥3)");
        // Three keys are missing, but 5 points are already positive and no further tick can take
        // that back, so no review is asked for. The partial form with crit3a above is still open.
        addResultRow("sgarbossa crit1 alone is final", "sgarbossa", vals({{"crit1", true}}), "en", "5/10", "pts",
            SevClass::high, "Positive — Acute MI Suspected", "⚠ Urgent cardiology consultation");
        // 5 + 3 + 2 + 0 = 10, the maximum shown after the slash.
        addResultRow("sgarbossa all", "sgarbossa", sg({"crit1", "crit2", "crit3a", "crit3b"}), "en", "10/10", "pts",
            SevClass::high, "Positive — Acute MI Suspected", "");
        addResultRow("sgarbossa none", "sgarbossa", sg({}), "en", "0/10", "pts", SevClass::low,
            "Negative (MI Not Excluded)", "");
        addResultRow("sgarbossa positive de", "sgarbossa", sg({"crit1"}), "de", "5/10", "Pkt", SevClass::high,
            "Positiv — Akuter MI vermutet", "Original Sgarbossa: Positiv (5 Pkt ≥3)\nSmith-Modifiziert: Positiv");
    }

    void results()
    {
        // The helper returns a message on failure and nothing on success. The check itself stays
        // in the slot because a failing QVERIFY2 returns only from the function it is written in.
        // value_or keeps the message argument valid when there is no failure.
        const auto failure = checkResultRow(InterpretationMatch::contains);
        QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
    }

    // A heart rate of 0 has no RR interval; below 0 neither (no QTc for an impossible rhythm).
    void qtcThrowsWithoutHeartRate_data()
    {
        QTest::addColumn<double>("hr");
        QTest::addColumn<QString>("formula");
        // Three formulas with two rates each give six rows; the formula is part of the row name so
        // that a failure can be told apart.
        for (const char *formula : {"bazett", "fridericia", "framingham"}) {
            QTest::addRow("hr 0 %s", formula) << 0.0 << QString::fromLatin1(formula);
            QTest::addRow("hr -60 %s", formula) << -60.0 << QString::fromLatin1(formula);
        }
    }

    void qtcThrowsWithoutHeartRate()
    {
        QFETCH(double, hr);
        QFETCH(QString, formula);
        // The error must not depend on the arithmetic breaking down. At −60 the RR interval is −1
        // s, and Framingham would still give a finite 400 + 154 × 2 = 708, yet the row expects the
        // exception.
        QVERIFY_THROWS_EXCEPTION(IntegerConversionError,
                                 computeById("qtc", vals({{"qt", 400.0}, {"hr", hr}, {"formula", formula}}), "en"));
    }

    // A calculator added to this list also needs a case in completeForm() if it has fields other
    // than checkboxes.
    void everyLanguageHasItsTexts_data()
    {
        QTest::addColumn<QString>("id");
        for (const char *id :
             {"cha2ds2va", "hasbled", "heart", "timi", "map", "qtc", "addrs", "ascvd", "duke", "sgarbossa"})
            QTest::newRow(id) << QString::fromLatin1(id);
    }

    void everyLanguageHasItsTexts()
    {
        QFETCH(QString, id);
        const ValuesMap form = completeForm(id);
        // ascvd's "male"/"female" are labelled once, by the calculators that share them.
        const QStringList sharedOptions = id == u"ascvd" ? QStringList{QStringLiteral("sex")} : QStringList();
        // Options named in the third member are exempt from this calculator's own label check; for
        // the others the list is empty.
        const auto failure = checkSpeaksEveryLanguage({{id, form, sharedOptions}});
        QVERIFY2(!failure, qPrintable(failure.value_or(QString())));

        QStringList interpretations;
        // The order fixes the indexes used below: 0 is Turkish, 1 English, 2 German.
        for (const QString lang : {"tr", "en", "de"}) {
            const CalculatorResult result = computeById(id, form, lang);
            // With a required answer missing, the comparison below would only cover the prompt for
            // input, not the text of a real result.
            QVERIFY2(result.value != kDash, qPrintable(lang));
            interpretations << result.interpretation;
        }
        // The Turkish and German results are written in their own language, not the English text.
        QVERIFY(interpretations[0] != interpretations[1]);
        // English is the reference in both comparisons, so a translation that repeats the English
        // text word for word fails.
        QVERIFY(interpretations[2] != interpretations[1]);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestCardiology)
#include "tst_cardiology.moc"
