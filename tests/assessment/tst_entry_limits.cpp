// A number outside its field's limits (or a text that is no number, which the form stores as
// null) reaches the calculator as not entered, on the calculator page and in the combined
// assessment alike: the result names the refused field (a null without the text typed reads
// incomplete) and fires no rule, while numbers within the limits compute as before.
#include "assessment/calculator_screen_model.h"
#include "assessment/combined_assessment_model.h"
#include "support/calculator_test_helpers.h"
#include "support/test_scope.h"

#include <QSignalSpy>
#include <QtTest>

using namespace clinova;
using clinova::test::vals;

class TestEntryLimits : public QObject
{
    Q_OBJECT
    // The calculator page reads the language and favourites of a scope.
    clinova::test::TestScope m_scope;

private slots:
    void pageAndAssessmentReceiveTheSameValues_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<ValuesMap>("values"); // as the form stores them
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("label");
        const QString dash = QStringLiteral("—");
        const QString complete = QStringLiteral("Complete Required Inputs");
        const auto check = [](const char *label) { return QStringLiteral("Check the entry: ") + QString::fromUtf8(label); };
        // BMI: weight 1 – 500 kg, height 50 – 250 cm.
        QTest::newRow("600 kg") << "bmi" << vals({{"weight", 600.0}, {"height", 175.0}}) << dash
                                << check("Weight (kg)");
        QTest::newRow("twenty-digit weight") << "bmi" << vals({{"weight", 1e20}, {"height", 175.0}}) << dash
                                             << check("Weight (kg)");
        QTest::newRow("17 cm on the way to 175") << "bmi" << vals({{"weight", 70.0}, {"height", 17.0}}) << dash
                                                 << check("Height (cm)");
        QTest::newRow("height 1.7.5 (stored as null)") << "bmi" << vals({{"weight", 70.0}, {"height", nullptr}})
                                                       << dash << complete;
        // eGFR: age 18 – 110, creatinine 0.1 – 30.
        QTest::newRow("creatinine 0.05") << "egfr_ckdepi" << vals({{"age", 60.0}, {"creatinine", 0.05}}) << dash
                                         << check("Serum Creatinine (mg/dL)");
        QTest::newRow("age 15") << "egfr_ckdepi" << vals({{"age", 15.0}, {"creatinine", 1.0}}) << dash
                                << check("Age");
        // QTc: heart rate 20 – 300; 0 no longer reaches the formula.
        QTest::newRow("heart rate 0") << "qtc" << vals({{"qt", 400.0}, {"hr", 0.0}, {"formula", "bazett"}}) << dash
                                      << check("Heart Rate (bpm)");

        // HbA1c: the value's limits follow the direction (3 – 20 %, 1 – 1000 mg/dL).
        const auto a1c = [](const char *mode, double value) { return vals({{"mode", mode}, {"value", value}}); };
        QTest::newRow("HbA1c 154 %") << "hba1c" << a1c("hba1c_to_glucose", 154) << dash
                                     << check("HbA1c (%) or mean glucose (mg/dL)");
        QTest::newRow("HbA1c 2.9 %") << "hba1c" << a1c("hba1c_to_glucose", 2.9) << dash
                                     << check("HbA1c (%) or mean glucose (mg/dL)");
        QTest::newRow("HbA1c 20 %") << "hba1c" << a1c("hba1c_to_glucose", 20) << "527" << "ADAG eAG Estimate";
        QTest::newRow("glucose 154 mg/dL") << "hba1c" << a1c("glucose_to_hba1c", 154) << "7.0"
                                           << "Estimated HbA1c from Mean Glucose";
        QTest::newRow("glucose 1000.1 mg/dL") << "hba1c" << a1c("glucose_to_hba1c", 1000.1) << dash
                                              << check("HbA1c (%) or mean glucose (mg/dL)");

        // Within the limits, and on them: as before. 70 / 1.75^2 = 22.86; 500 / 2.5^2 = 80.
        QTest::newRow("70 kg, 175 cm") << "bmi" << vals({{"weight", 70.0}, {"height", 175.0}}) << "22.9" << "";
        QTest::newRow("500 kg, 250 cm") << "bmi" << vals({{"weight", 500.0}, {"height", 250.0}}) << "80.0" << "";
        // 142 (1.36/0.9)^-1.2 0.9938^60 = 59.58, printed 59.6 (G3a).
        QTest::newRow("eGFR 59.58") << "egfr_ckdepi" << vals({{"age", 60.0}, {"creatinine", 1.36}}) << "59.6"
                                    << "G3a — Mild-Mod Decrease";
    }
    void pageAndAssessmentReceiveTheSameValues()
    {
        QFETCH(QString, id);
        QFETCH(ValuesMap, values);
        QFETCH(QString, value);
        QFETCH(QString, label);

        CalculatorScreenModel page;
        page.setLang(QStringLiteral("en"));
        page.setCalculatorId(id);
        QSignalSpy failed(&page, &CalculatorScreenModel::computeFailed);
        page.edit(values);
        QCOMPARE(failed.count(), 0);
        QVERIFY(page.hasResult());
        QCOMPARE(page.currentResult()->value, value);
        if (!label.isEmpty())
            QCOMPARE(page.currentResult()->label, label);
        // The page keeps what was typed.
        QCOMPARE(page.valuesMap(), values);

        CombinedAssessmentModel assessment;
        assessment.setLang(QStringLiteral("en"));
        assessment.setCalcIds({id});
        assessment.updateCalculatorValues(id, values);
        assessment.computeAll();
        const std::optional<CalculatorResult> combined = assessment.resultFor(id);
        QVERIFY(combined);
        QCOMPARE(*combined, *page.currentResult());
        QVERIFY(!assessment.data(assessment.index(0), CombinedAssessmentModel::ShowsMissingDataRole).toBool());
        QCOMPARE(assessment.values().value(id), values);
    }

    // A refused BMI fires no rule, though the number typed would (BMI 195.9 >= 30).
    void refusedNumbersFireNoRule()
    {
        const ValuesMap obese = vals({{"weight", 600.0}, {"height", 175.0}});
        CalculatorScreenModel page;
        page.setLang(QStringLiteral("en"));
        page.setCalculatorId(QStringLiteral("bmi"));
        page.edit(obese);
        QVERIFY(page.ruleBanners().isEmpty());
        page.edit(obese.with(QStringLiteral("weight"), 100.0));
        QCOMPARE(page.ruleBanners().size(), 1);

        CombinedAssessmentModel assessment;
        assessment.setCalcIds({QStringLiteral("bmi")});
        assessment.updateCalculatorValues(QStringLiteral("bmi"), obese);
        assessment.computeAll();
        QVERIFY(assessment.recommendations().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestEntryLimits)
#include "tst_entry_limits.moc"
