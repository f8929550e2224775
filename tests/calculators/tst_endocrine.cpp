/*
 * Checks three endocrine calculators from two sides: how they are declared, and what they compute
 * for given inputs. Qt Test fills the table of a slot ending in _data first, then runs the slot of
 * the same name once for each row, so a new case is usually one more row. The result rows carry
 * inputs, language and expected output, and one shared checker judges them. A last pair of slots
 * runs complete and rejected inputs through the three languages. No state passes between slots;
 * each computation starts from its own map of values.
 */
#include "calculators/all_calculators.h"
#include "support/calculator_table_checks.h"
#include "support/calculator_test_helpers.h"

#include <QTest>

using namespace clinova;
using namespace clinova::test;

namespace {
// Expected value in rows where the calculator must refuse to give a number. Those rows also expect
// an empty unit and the mod severity, so a refusal differs from a real result in more than its
// text.
const QString kDash = QStringLiteral("\u2014");
}

class TestEndocrine : public QObject
{
    Q_OBJECT

private slots:
    // Compares declarations only, nothing is computed. The properties common to the three
    // calculators are checked in the loop, the field lists and keywords one by one after it.
    void definitions()
    {
        const QStringList ids = {"homa_ir", "hba1c", "insulin_bsa"};
        // Paired with ids by position: a new id needs its icon at the same index, or icons[i] runs
        // past the end.
        const QStringList icons = {"edit_note", "crop_square_outlined", "favorite_border"};
        for (qsizetype i = 0; i < ids.size(); ++i) {
            // The pointer is tested before it is used because a failed QVERIFY2 returns from the
            // slot, so the lines below never dereference null.
            const Calculator *calculator = findDefinedCalculatorById(ids[i]);
            QVERIFY2(calculator, qPrintable(ids[i]));
            QCOMPARE(calculator->category, QStringLiteral("endocrine"));
            QCOMPARE(calculator->icon, icons[i]);
            QCOMPARE(calculator->iconColor, 0xFFD69E2Eu);
            QVERIFY(calculator->combinable);
            for (const CalculatorField &field : calculator->fields)
                QVERIFY2(field.required, qPrintable(field.id));
        }
        // List equality covers order as well as content, so swapping glucose and insulin, or
        // changing one limit or step, fails here.
        QCOMPARE(calculatorById("homa_ir").fields,
                 (QList<CalculatorField>{numberField("glucose", true, 50, 600, 1),
                                         numberField("insulin", true, 0.1, 500, 0.1)}));
        // One value field for both directions: 1 - 1000 mg/dL of mean glucose, 3 - 20 % of HbA1c.
        CalculatorField hba1cValue = numberField("value", true, 1, 1000, 0.1);
        // The field's own range has to be wide enough for glucose, so the narrower HbA1c range
        // hangs on the mode option. Without this entry 154 would pass as a percentage.
        hba1cValue.limitsByOption = {{"mode", "hba1c_to_glucose", 3, 20}};
        QCOMPARE(calculatorById("hba1c").fields,
                 (QList<CalculatorField>{selectField("mode", true, {"hba1c_to_glucose", "glucose_to_hba1c"}),
                                         hba1cValue}));
        QCOMPARE(calculatorById("insulin_bsa").fields,
                 (QList<CalculatorField>{numberField("weight", true, 1, 500, 0.1),
                                         numberField("height", true, 50, 250, 0.1),
                                         numberField("glucose", true, 50, 1000, 1)}));
        QCOMPARE(calculatorById("homa_ir").keywords,
                 (QStringList{"insülin direnci", "insulin resistance", "diyabet", "diabetes", "HOMA", "diyabet tarama",
                              "Insulinresistenz"}));
        // Only the number of keywords is held here, so adding one to the calculator means raising
        // this count.
        QCOMPARE(calculatorById("hba1c").keywords.size(), 8);
        QCOMPARE(calculatorById("insulin_bsa").keywords.last(), QStringLiteral("Insulindosierung"));
    }

    // Each row gives name, calculator id, inputs, language, then the expected value, unit,
    // severity, label and a part of the interpretation. The columns must exist before the first
    // row is added.
    void results_data()
    {
        addResultColumns(); // the interpretation column holds a part of the text

        // homa_ir: glucose / 18 x insulin / 22.5
        const auto homa = [](double glucose, double insulin) { return vals({{"glucose", glucose}, {"insulin", insulin}}); };
        // 90 x 10 / (18 x 22.5) = 900 / 405 = 2.222, shown with two decimals.
        addResultRow("homa 2.22", "homa_ir", homa(90, 10), "en", "2.22", "", SevClass::mod, "Higher HOMA-IR",
            "HOMA-IR 2.22. This is above many");
        // 810 / 405 is exactly 2, which fixes the cut-off as inclusive: 2 already belongs to the
        // higher band.
        addResultRow("homa exactly 2", "homa_ir", homa(90, 9), "en", "2.00", "", SevClass::mod, "Higher HOMA-IR",
            "HOMA-IR 2.00. This is above");
        // 801 / 405 = 1.978, just under the upper cut-off, so it must stay in the intermediate
        // band.
        addResultRow("homa 1.98", "homa_ir", homa(90, 8.9), "en", "1.98", "", SevClass::info, "Intermediate HOMA-IR",
            "HOMA-IR 1.98. This may fall");
        // 81 x 5 / 405 is exactly 1 and counts as intermediate; the lower band starts below it, as
        // 360 / 405 = 0.89 in the next row shows.
        addResultRow("homa exactly 1", "homa_ir", homa(81, 5), "en", "1.00", "", SevClass::info, "Intermediate HOMA-IR",
            "HOMA-IR 1.00. This may fall");
        addResultRow("homa 0.89", "homa_ir", homa(72, 5), "en", "0.89", "", SevClass::low, "Lower HOMA-IR",
            "HOMA-IR 0.89. This is a lower");
        addResultRow("homa de", "homa_ir", homa(90, 10), "de", "2.22", "", SevClass::mod, "Höherer HOMA-IR",
            "HOMA-IR 2.22. Dies liegt");
        addResultRow("homa tr", "homa_ir", homa(72, 5), "tr", "0.89", "", SevClass::low, "Daha Düşük HOMA-IR",
            "HOMA-IR 0.89. Daha düşük");
        // One input alone must not produce an index. The incomplete result takes the place of a
        // value computed with insulin as zero, which would land in the lower band.
        addResultRow("homa missing insulin", "homa_ir", vals({{"glucose", 90.0}}), "en", kDash, "", SevClass::mod,
            "Complete Required Inputs", "Complete both fasting glucose and fasting insulin");

        // hba1c: eAG = 28.7 x HbA1c - 46.7
        const auto a1c = [](const char *mode, double value) { return vals({{"mode", mode}, {"value", value}}); };
        // 28.7 x 7 - 46.7 = 154.2, shown as a whole number.
        addResultRow("eag from 7", "hba1c", a1c("hba1c_to_glucose", 7), "en", "154", "mg/dL", SevClass::info,
            "ADAG eAG Estimate", "Estimated average glucose for HbA1c 7%: 154 mg/dL.");
        // 186.55 - 46.7 = 139.85, so cutting off the decimals instead of rounding would show 139.
        addResultRow("eag from 6.5 rounds up", "hba1c", a1c("hba1c_to_glucose", 6.5), "en", "140", "mg/dL",
            SevClass::info, "ADAG eAG Estimate", "HbA1c 6.5%: 140 mg/dL");
        addResultRow("eag tr", "hba1c", a1c("hba1c_to_glucose", 7), "tr", "154", "mg/dL", SevClass::info,
            "ADAG eAG Tahmini", "HbA1c 7% için tahmini ortalama glukoz: 154 mg/dL.");
        // The inverse formula gives (154 + 46.7) / 28.7 = 6.993. One decimal is kept even when it
        // is zero, hence 7.0 and not 7.
        addResultRow("a1c from 154", "hba1c", a1c("glucose_to_hba1c", 154), "en", "7.0", "%", SevClass::info,
            "Estimated HbA1c from Mean Glucose", "If mean glucose is 154 mg/dL, the estimated HbA1c is 7.0%.");
        // 229.7 / 28.7 = 8.003. The German text keeps the decimal point, so numbers are not
        // reformatted with a comma for the language.
        addResultRow("a1c from 183 de", "hba1c", a1c("glucose_to_hba1c", 183), "de", "8.0", "%", SevClass::info,
            "Geschätztes HbA1c aus mittlerer Glukose",
            "Bei einer mittleren Glukose von 183 mg/dL beträgt das geschätzte HbA1c 8.0%.");
        // The value's limits follow the direction: an HbA1c of 3 - 20 %, what assays report, and a
        // mean glucose of 1 - 1000 mg/dL. Outside them the value counts as not entered, as the form
        // hands it over; 154 % is never converted to 4373 mg/dL.
        const QString incomplete = QStringLiteral("Complete Required Inputs");
        const QString completeFirst = QStringLiteral("Complete the mode and value");
        // The lowest accepted percentage: 86.1 - 46.7 = 39.4. Together with the 2.9 row it shows
        // that the limit itself is accepted.
        addResultRow("eag at 3 %", "hba1c", a1c("hba1c_to_glucose", 3), "en", "39", "mg/dL", SevClass::info,
            "ADAG eAG Estimate", "HbA1c 3%: 39 mg/dL.");
        addResultRow("eag at 20 %", "hba1c", a1c("hba1c_to_glucose", 20), "en", "527", "mg/dL", SevClass::info,
            "ADAG eAG Estimate", "HbA1c 20%: 527 mg/dL.");
        addResultRow("eag below 3 %", "hba1c", a1c("hba1c_to_glucose", 2.9), "en", kDash, "", SevClass::mod, incomplete,
            completeFirst);
        addResultRow("eag above 20 %", "hba1c", a1c("hba1c_to_glucose", 20.1), "en", kDash, "", SevClass::mod,
            incomplete, completeFirst);
        addResultRow("eag from 154 %", "hba1c", a1c("hba1c_to_glucose", 154), "de", kDash, "", SevClass::mod,
            "Pflichtangaben ergänzen", "Vor der Interpretation von HbA1c/eAG");
        // Unchecked, 1 % would give 28.7 - 46.7 = -18 mg/dL, a negative glucose.
        addResultRow("eag from 1 %", "hba1c", a1c("hba1c_to_glucose", 1), "tr", kDash, "", SevClass::mod,
            "Gerekli Verileri Tamamlayın", "HbA1c/eAG yorumlamadan önce");
        addResultRow("a1c from 1 mg/dL", "hba1c", a1c("glucose_to_hba1c", 1), "en", "1.7", "%", SevClass::info,
            "Estimated HbA1c from Mean Glucose", "If mean glucose is 1 mg/dL, the estimated HbA1c is 1.7%.");
        // 1046.7 / 28.7 = 36.47. The range of 3 to 20 % binds an HbA1c that is entered, not one
        // that is computed, so this result is shown although it lies above 20.
        addResultRow("a1c from 1000 mg/dL", "hba1c", a1c("glucose_to_hba1c", 1000), "en", "36.5", "%", SevClass::info,
            "Estimated HbA1c from Mean Glucose", "If mean glucose is 1000 mg/dL, the estimated HbA1c is 36.5%.");
        addResultRow("a1c below 1 mg/dL", "hba1c", a1c("glucose_to_hba1c", 0.9), "en", kDash, "", SevClass::mod,
            incomplete, completeFirst);
        addResultRow("a1c above 1000 mg/dL", "hba1c", a1c("glucose_to_hba1c", 1000.1), "en", kDash, "", SevClass::mod,
            incomplete, completeFirst);
        // 154 is a mean glucose in this direction.
        addResultRow("a1c from 154 mg/dL, within 1 - 1000", "hba1c", a1c("glucose_to_hba1c", 154), "en", "7.0", "%",
            SevClass::info, "Estimated HbA1c from Mean Glucose", "is 7.0%.");
        // 7 lies within the field's general range, but without a mode nothing tells which formula
        // applies, so no direction is assumed.
        addResultRow("hba1c missing mode", "hba1c", vals({{"value", 7.0}}), "en", kDash, "", SevClass::mod,
            "Complete Required Inputs", "Complete the mode and value");
        // Here the key is present with a null value, unlike the row above where a key is absent.
        // Both must count as not entered.
        addResultRow("hba1c blank value de", "hba1c", vals({{"mode", "hba1c_to_glucose"}, {"value", nullptr}}), "de",
            kDash, "", SevClass::mod, "Pflichtangaben ergänzen", "");

        // insulin_bsa: 1.5 x sqrt(height x weight / 3600) + (glucose - 150) / 50 above 150
        const auto insulin = [](double weight, double height, double glucose) {
            return vals({{"weight", weight}, {"height", height}, {"glucose", glucose}});
        };
        // Basal is 1.5 x sqrt(170 x 70 / 3600) = 1.5 x 1.818 = 2.727, and at exactly 150 the
        // correction is still zero.
        addResultRow("insulin glucose 150", "insulin_bsa", insulin(70, 170, 150), "en", "2.7", "U/hr", SevClass::mod,
            "Protocol-Derived Estimate",
            "BSA: 1.82 m². Formula output: basal 2.7 U/hr + correction 0.0 U/hr "
                                                        "= 2.7 U/hr. This is a rough");
        addResultRow("insulin glucose 250", "insulin_bsa", insulin(70, 170, 250), "en", "4.7", "U/hr", SevClass::mod,
            "Protocol-Derived Estimate", "basal 2.7 U/hr + correction 2.0 U/hr = 4.7 U/hr.");
        // The correction has a floor of zero: (100 - 150) / 50 = -1 would otherwise pull the rate
        // down to 1.7.
        addResultRow("insulin glucose 100 no correction", "insulin_bsa", insulin(70, 170, 100), "en", "2.7", "U/hr",
            SevClass::mod, "Protocol-Derived Estimate", "correction 0.0 U/hr");
        addResultRow("insulin de", "insulin_bsa", insulin(70, 170, 250), "de", "4.7", "E/Std", SevClass::mod,
            "Protokollabgeleitete Schätzung",
            "KOF: 1.82 m². Formelausgabe: basal 2.7 E/Std + Korrektur 2.0 E/Std = 4.7 E/Std.");
        addResultRow("insulin tr", "insulin_bsa", insulin(70, 170, 250), "tr", "4.7", "Ü/saat", SevClass::mod,
            "Protokol-Türevli Tahmin",
            "VYA: 1.82 m². Formül çıktısı: bazal 2.7 Ü/saat + düzeltme 2.0 Ü/saat = 4.7 Ü/saat.");
        addResultRow("insulin missing height", "insulin_bsa", vals({{"weight", 70.0}, {"glucose", 250.0}}), "en", kDash,
            "", SevClass::mod, "Complete Required Inputs", "Weight, height, and glucose must be completed");
        // No surface area without a body size: not a rate made of the correction alone.
        addResultRow("insulin weight 0", "insulin_bsa", insulin(0, 170, 300), "en", kDash, "", SevClass::mod,
            "Complete Required Inputs", "");
        // A negative product under the square root has no real result, so the height has to be
        // rejected before the formula runs.
        addResultRow("insulin negative height", "insulin_bsa", insulin(70, -170, 300), "en", kDash, "", SevClass::mod,
            "Complete Required Inputs", "");
    }

    void results()
    {
        // The rows hold fragments of the interpretation, so the match has to be by containment.
        // The checker returns its message instead of failing itself, and QVERIFY2 raises it here
        // in the slot.
        const auto failure = checkResultRow(InterpretationMatch::contains);
        QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
    }

    void everyLanguageHasItsTexts_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<ValuesMap>("values");
        QTest::newRow("homa_ir") << "homa_ir" << vals({{"glucose", 90.0}, {"insulin", 10.0}});
        QTest::newRow("hba1c") << "hba1c" << vals({{"mode", "hba1c_to_glucose"}, {"value", 7.0}});
        // 1 % is below the accepted range, so this row takes the incomplete result through the
        // languages, not only the computed one.
        QTest::newRow("hba1c too low") << "hba1c" << vals({{"mode", "hba1c_to_glucose"}, {"value", 1.0}});
        QTest::newRow("insulin_bsa") << "insulin_bsa" << vals({{"weight", 70.0}, {"height", 170.0}, {"glucose", 250.0}});
    }

    void everyLanguageHasItsTexts()
    {
        QFETCH(QString, id);
        QFETCH(ValuesMap, values);
        const auto failure = checkSpeaksEveryLanguage({{id, values}});
        QVERIFY2(!failure, qPrintable(failure.value_or(QString())));

        // Index 0 is Turkish, 1 English and 2 German, following the order of the loop; the
        // comparisons below depend on it.
        QStringList labels;
        for (const QString lang : {"tr", "en", "de"})
            labels << computeById(id, values, lang).label;
        // Turkish and German are each compared with English, so a missing translation that falls
        // back to the English label is caught.
        QVERIFY(labels[0] != labels[1]);
        QVERIFY(labels[2] != labels[1]);
    }
};

// Runs with a QCoreApplication and no GUI. The moc include after it is needed because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestEndocrine)
#include "tst_endocrine.moc"
