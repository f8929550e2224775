/*
 * Checks the fixed table of clinical conditions: its order, the calculators each condition names,
 * the lookup by id, and the card colours derived from a condition's accent. The first test reads
 * the table directly; the colour test goes through the ClinicalConditions object and takes its
 * cases from the _data function, which Qt Test runs first to fill one row per case.
 */
#include "calculators/all_calculators.h"
#include "assessment/clinical_conditions.h"
#include "assessment/clinical_conditions_qml.h"

#include <QtTest>

using namespace clinova;

class TestClinicalConditions : public QObject
{
    Q_OBJECT
private slots:
    void tableOrderAndCalculators()
    {
        QStringList ids;
        for (const ClinicalCondition &condition : clinicalConditions()) {
            ids.append(condition.conditionId);
            for (const QString &calculatorId : condition.calculatorIds) {
                const Calculator *calculator = findDefinedCalculatorById(calculatorId);
                QVERIFY2(calculator && calculator->combinable, qPrintable(calculatorId));
            }
        }
        QCOMPARE(ids, QStringList({"pancreatitis", "sepsis", "pulmonary_embolism", "chest_pain_acs",
                                   "atrial_fibrillation", "pneumonia", "stroke_tia", "dvt", "metabolic_acidosis",
                                   "burns", "icu_monitoring", "cardiovascular_risk"}));
        // Compares addresses, not contents: each call has to hand out the same list, so that a
        // pointer or reference into it stays good after a later call.
        QCOMPARE(&clinicalConditions(), &clinicalConditions());
        QCOMPARE(findClinicalCondition("stroke_tia")->flowchartIds,
                 QStringList({"neuro_stroke", "neuro_ich", "neuro_sah", "neuro_altered_consciousness"}));
        // The stored id is "sepsis", so the lookup is case-sensitive, and a miss gives null.
        QVERIFY(!findClinicalCondition("Sepsis"));
    }

    void cardColours_data()
    {
        // Colours are #AARRGGBB. The dark background has alpha 0x26, 38 of 255 or 15 %, and the
        // border 0x66, 102 of 255 or 40 %; the light background is opaque.
        QTest::addColumn<QString>("conditionId");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("foreground");
        QTest::addColumn<QString>("border");
        // 0x3F51B5 blended 55 % towards white: 63+0.55*192, 81+0.55*174, 181+0.55*74 (169, 177, 222);
        // 0xD35400: 211+0.55*44, 84+0.55*171, 0+0.55*255 (235, 178, 140).
        QTest::newRow("stroke dark") << "stroke_tia" << true << "#263F51B5" << "#FFA9B1DE" << "#663F51B5";
        // The indigo reads 5.8:1 on its background and stays as it is.
        QTest::newRow("stroke light") << "stroke_tia" << false << "#FFE8EAF6" << "#FF3F51B5" << "#663F51B5";
        QTest::newRow("burns dark") << "burns" << true << "#26D35400" << "#FFEBB28C" << "#66D35400";
    }
    void cardColours()
    {
        QFETCH(QString, conditionId);
        QFETCH(bool, dark);
        const QVariantMap colors = ClinicalConditions().cardColors(conditionId, dark);
        QTEST(colors.value("background").toString(), "background");
        QTEST(colors.value("foreground").toString(), "foreground");
        QTEST(colors.value("border").toString(), "border");
    }
};

QTEST_GUILESS_MAIN(TestClinicalConditions)
#include "tst_clinical_conditions.moc"
