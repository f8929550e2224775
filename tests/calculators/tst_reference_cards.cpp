/*
 * Pins down the two reference cards, the vital signs bands by age group and the list of laboratory
 * intervals, as users see them in Turkish, English and German. The definitions are read straight
 * from the card objects, while the texts and results come from looking a card up by id with a
 * values map and a language code. The slots share no state, so they can run alone or in any order.
 * Expected texts are literal, so a changed word, unit, dash or line break in a checked passage has
 * to be changed here as well.
 */
#include "calculators/categories/reference.h"
#include "text/i18n.h"
#include "support/calculator_test_helpers.h"

#include <QTest>

using namespace clinova;
using clinova::test::computeById;
using clinova::test::vals;

// Qt Test calls each private slot as a test. A slot whose name ends in _data is not a test itself:
// it fills the table for the slot of the same name, which then runs once per row.
class TestReferenceCards : public QObject
{
    Q_OBJECT

private slots:
    void definitions()
    {
        const Calculator &ped = *pedVitalsRef();
        QCOMPARE(ped.id, QStringLiteral("ped_vitals"));
        QCOMPARE(ped.category, QStringLiteral("reference"));
        QCOMPARE(ped.icon, QStringLiteral("child_friendly_outlined"));
        QCOMPARE(ped.iconColor, 0xFF1ABC9Cu);
        QVERIFY(ped.combinable);
        QVERIFY(ped.keywords.isEmpty());
        QCOMPARE(ped.fields.size(), 1);
        // The field is compared as a whole, so the option ids and their order count. These ids are
        // also the inputs of the band tests below.
        QCOMPARE(ped.fields[0], selectField("ped_age", true, {"neonate", "infant", "toddler", "preschool", "school", "adolescent"}));

        const Calculator &lab = *labValuesRef();
        QCOMPARE(lab.id, QStringLiteral("lab_values"));
        QCOMPARE(lab.category, QStringLiteral("reference"));
        QCOMPARE(lab.icon, QStringLiteral("biotech_outlined"));
        QCOMPARE(lab.iconColor, 0xFF673AB7u);
        QVERIFY(lab.combinable);
        QVERIFY(lab.fields.isEmpty());
        // The size plus the first and last entry catch an added, dropped or moved end keyword
        // without repeating the whole list. A swap in the middle would still pass.
        QCOMPARE(lab.keywords.size(), 81);
        QCOMPARE(lab.keywords.first(), QStringLiteral("laboratuvar"));
        QCOMPARE(lab.keywords.last(), QStringLiteral("creatinine"));
    }

    void pedVitalsBands_data()
    {
        // Column names and types must match the QFETCH lines in pedVitalsBands, since Qt looks
        // them up by name at run time.
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("lastLines");
        QTest::newRow("school en") << "school" << "en" << "References" << "Approximate Bands"
                                   << "Heart Rate: 70-120 bpm\nRespiratory Rate: 18-25 /min\nSystolic BP: 85-120 mmHg";
        QTest::newRow("neonate tr") << "neonate" << "tr" << "Referanslar" << "Yaklaşık bantlar"
                                    << "Kalp Hızı: 100-180 atım/dk\nSolunum Hızı: 30-60 /dk\nSistolik KB: 60-80 mmHg";
        QTest::newRow("infant de") << "infant" << "de" << "Referenzen" << "Ungefähre Bereiche"
                                   << "Herzfrequenz: 100-160 SpM\nAtemfrequenz: 30-53 /min\nSystolischer BD: 70-100 mmHg";
        QTest::newRow("toddler en") << "toddler" << "en" << "References" << "Approximate Bands"
                                    << "Heart Rate: 90-150 bpm\nRespiratory Rate: 22-37 /min\nSystolic BP: 80-110 mmHg";
        QTest::newRow("preschool en") << "preschool" << "en" << "References" << "Approximate Bands"
                                      << "Heart Rate: 80-140 bpm\nRespiratory Rate: 20-28 /min\nSystolic BP: 80-110 mmHg";
        // A language without its own texts falls back to English: "fr" must give the English unit,
        // label and lines.
        QTest::newRow("adolescent other language reads English")
            << "adolescent" << "fr" << "References" << "Approximate Bands"
            << "Heart Rate: 60-100 bpm\nRespiratory Rate: 12-20 /min\nSystolic BP: 95-130 mmHg";
        // An option outside the list is not treated like a missing one. The three lines still
        // appear, but with an empty band, which leaves two spaces in a row, as in "Heart Rate:
        // bpm".
        QTest::newRow("unknown option leaves bands empty")
            << "senior" << "en" << "References" << "Approximate Bands"
            << "Heart Rate:  bpm\nRespiratory Rate:  /min\nSystolic BP:  mmHg";
    }
    void pedVitalsBands()
    {
        QFETCH(QString, option);
        QFETCH(QString, lang);
        QFETCH(QString, value);
        QFETCH(QString, label);
        QFETCH(QString, lastLines);
        const CalculatorResult r = computeById("ped_vitals", vals({{"ped_age", option}}), lang);
        QCOMPARE(r.value, value);
        QCOMPARE(r.unit, QString());
        QCOMPARE(r.label, label);
        QCOMPARE(r.severity, SevClass::info);
        // The leading newline forces the heart rate to begin its own line, so extra text in front
        // of it on that line fails. The message prints the full interpretation, because a failed
        // endsWith alone shows nothing useful.
        QVERIFY2(r.interpretation.endsWith(QLatin1Char('\n') + lastLines), qPrintable(r.interpretation));
        // Three line breaks mean four lines: one introduction and the three bands. An introduction
        // that wraps or a blank line in between would raise the count.
        QCOMPARE(r.interpretation.count(QLatin1Char('\n')), 3);
    }

    void pedVitalsIntroPerLanguage()
    {
        // One age group is enough here, as only the opening sentence is compared. The bands after
        // it are covered by the table above.
        const ValuesMap values = vals({{"ped_age", "school"}});
        QVERIFY(computeById("ped_vitals", values, "en").interpretation.startsWith(
            "Approximate age-band acute care references, not universal normal values."));
        QVERIFY(computeById("ped_vitals", values, "tr").interpretation.startsWith(
            "Yaklaşık akut bakım yaş bantlarıdır; evrensel normal değerler değildir."));
        QVERIFY(computeById("ped_vitals", values, "de").interpretation.startsWith(
            "Ungefähre altersbezogene Akutreferenzen, keine universellen Normalwerte."));
    }

    void pedVitalsWithoutSelectionShowsDashOnly_data()
    {
        QTest::addColumn<ValuesMap>("values");
        QTest::newRow("empty form") << ValuesMap();
        QTest::newRow("other keys") << vals({{"weight", 12.0}});
        // The key is present but holds null, which must count as no selection, just like a map
        // without the key.
        QTest::newRow("null") << vals({{"ped_age", nullptr}});
    }
    void pedVitalsWithoutSelectionShowsDashOnly()
    {
        QFETCH(ValuesMap, values);
        for (const char *lang : {"tr", "en", "de"}) {
            // Only value is set and the other members keep their defaults, so the comparison of
            // whole results also rejects a label or interpretation given without an age group.
            const CalculatorResult expected{.value = QStringLiteral("—")};
            QCOMPARE(computeById("ped_vitals", values, lang), expected);
        }
    }

    void cardTexts_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("ageLabel");
        QTest::addColumn<QString>("schoolLabel");
        QTest::newRow("tr") << "tr" << "Yaş Grubu" << "Okul Çağı (6–12 Yaş)";
        QTest::newRow("en") << "en" << "Age Group" << "School-age (6-12 Years)";
        QTest::newRow("de") << "de" << "Altersgruppe" << "Schulkind (6–12 Jahre)";
    }
    void cardTexts()
    {
        QFETCH(QString, lang);
        QFETCH(QString, ageLabel);
        QFETCH(QString, schoolLabel);
        QCOMPARE(fieldLabel("ped_vitals", "ped_age", lang), ageLabel);
        QCOMPARE(optLabel("ped_vitals", "ped_age", Value("school"), lang), schoolLabel);
        // A label equal to its raw option id, such as "toddler", counts as a missing text. This
        // covers the options whose exact wording is not listed in the table.
        for (const Value &option : pedVitalsRef()->fields[0].options.value())
            QVERIFY(optLabel("ped_vitals", "ped_age", option, lang) != option.toString());
        for (const char *id : {"ped_vitals", "lab_values"}) {
            const QString extKey = QStringLiteral("calcs.%1.ext_desc").arg(id);
            const QString referenceKey = QStringLiteral("calcs.%1.reference").arg(id);
            // The lookup must not hand back the key itself. The exact wording is left open, so
            // these texts can be edited without touching the test.
            QVERIFY(calcExtDesc(id, lang) != extKey);
            QVERIFY(t(referenceKey, lang) != referenceKey);
        }
    }

    void labValuesLanguages()
    {
        const QString en = computeById("lab_values", {}, "en").interpretation;
        const QString de = computeById("lab_values", {}, "de").interpretation;
        const QString tr = computeById("lab_values", {}, "tr").interpretation;
        QVERIFY(en.startsWith("Note: These representative adult reference intervals vary by laboratory"));
        QVERIFY(de.startsWith("Hinweis: "));
        QVERIFY(tr.startsWith("Not: "));
        QVERIFY(en.contains("- **Sodium (Na):** 135 - 145 mEq/L"));
        QVERIFY(de.contains("- **Natrium (Na):** 135 - 145 mmol/L"));
        // German differs in more than wording: calcium is given in mmol/L with mg/dL in brackets,
        // and sodium in mmol/L where the other two use mEq/L. A translation that only swaps names
        // would fail.
        QVERIFY(de.contains("- **Calcium (Ca):** 2.1 - 2.6 mmol/L (8.5 - 10.5 mg/dL)"));
        QVERIFY(tr.contains("- **Sodyum (Na):** 135 - 145 mEq/L"));
        QVERIFY(tr.contains("- **Transferrin satürasyonu:** %20 - 50"));
        // Both an unknown and an empty language code must give exactly the English text.
        QCOMPARE(computeById("lab_values", {}, "fr").interpretation, en);
        QCOMPARE(computeById("lab_values", {}, "").interpretation, en);
        for (const QString &text : {en, de, tr}) {
            // Counts headings that follow a line break, which is enough because each text opens
            // with its note and not with a heading. All three languages must have the same ten
            // sections.
            QCOMPARE(text.count("\n### "), 10);
            // A coarse guard against a truncated or doubled text. Both limits are exclusive, and
            // size() counts UTF-16 units, not bytes.
            QVERIFY(text.size() > 2500 && text.size() < 4000);
        }
    }

    void labValuesLayout()
    {
        const QString en = computeById("lab_values", {}, "en").interpretation;
        // Sub-lines by sex, the haemoglobin line has nothing after its colon.
        QVERIFY(en.contains("\n- **HGB:**\n  - Male: 13.5 - 17.5 g/dL\n  - Female: 12.0 - 15.5 g/dL\n"));
        // The rule is printed as a formula, not worked out. For age 60 it would mean 30 for men
        // and (60 + 10) / 2 = 35 for women.
        QVERIFY(en.contains("\n- **ESR (Westergren):** age and sex dependent (Miller rule)\n  - Men: age / 2\n"
                            "  - Women: (age + 10) / 2\n"));
        // A section heading has a blank line before it and none after it when a list follows
        // directly.
        QVERIFY(en.contains("\n\n### Arterial Blood Gas (ABG)\n- **pH:** 7.35 - 7.45\n"));
        // A paragraph after a list needs the blank line, otherwise Markdown would join it to the
        // last list item.
        QVERIFY(en.contains("- **Procalcitonin:** < 0.5 ng/mL\n\nHigh-sensitivity CRP (hs-CRP) is a separate test"));
        // The three HbA1c ranges meet without a gap at one decimal: 5.6 is normal, 5.7 to 6.4
        // prediabetes and 6.5 diabetes.
        QVERIFY(en.contains("### Diagnostic thresholds — these are NOT reference intervals\n\nThe values below are not "
                            "a laboratory's normal distribution but the cut-offs guidelines define for diagnosis (ADA "
                            "Standards of Care):\n- **HbA1c:** ≥ 6.5% diabetes · 5.7 - 6.4% prediabetes · < 5.7% normal\n"));
        // endsWith also rules out a trailing line break after the last paragraph.
        QVERIFY(en.endsWith("\n\n⚠ Lipid values are also risk categories rather than reference intervals: the LDL "
                            "target follows the patient's cardiovascular risk, and there is no single normal value."));
        const QString de = computeById("lab_values", {}, "de").interpretation;
        QVERIFY(de.contains("\n- **Ferritin:**\n  - Männer: 30 - 400 ng/mL\n  - Frauen: 15 - 150 ng/mL\n- **Serumeisen:**"));
        QVERIFY(de.contains("\n- **Folsäure:** > 4 ng/mL\n\n⚠ **Ferritin ist ein Akute-Phase-Protein.**"));
        const QString tr = computeById("lab_values", {}, "tr").interpretation;
        QVERIFY(tr.contains("\n- **HCT (Hematokrit):**\n  - Erkek: 41% - 50%\n  - Kadın: 36% - 48%"));
        QVERIFY(tr.endsWith("tek bir \"normal\" değeri yoktur."));
    }

    void labValuesIgnoresTheValuesMap()
    {
        const CalculatorResult plain = computeById("lab_values", {}, "tr");
        // Qt treats a null and an empty QString as equal, so either passes. The card's whole
        // content sits in the interpretation.
        QCOMPARE(plain.value, QString());
        QCOMPARE(plain.unit, QString());
        QCOMPARE(plain.label, QString());
        QCOMPARE(plain.severity, SevClass::info);
        // A key from the other card, a null and a number must change nothing, so the result is
        // compared as a whole with the one from an empty map.
        QCOMPARE(computeById("lab_values", vals({{"ped_age", "school"}, {"x", nullptr}, {"y", 3}}), "tr"), plain);
    }
};

// Runs the slots with a QCoreApplication only, so no display is needed. The moc include after it
// is required because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestReferenceCards)
#include "tst_reference_cards.moc"
