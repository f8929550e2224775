#include "data/all_calculators.h"
#include "data/calculators/obstetrics.h"
#include "data/l10n/i18n.h"
#include "support/calculator_test_helpers.h"

#include <QTest>

using namespace clinova;
using clinova::test::calculatorById;
using clinova::test::computeById;
using clinova::test::vals;

namespace {
const QString kDash = QStringLiteral("\u2014");

QString text(const QString &calcId, const char *name, const QString &lang)
{
    return t(QStringLiteral("calcs.%1.results.%2").arg(calcId, QLatin1String(name)), lang);
}

ValuesMap apgar(int appearance, int pulse, int grimace, int activity, int respiration)
{
    return vals({{"appearance", appearance}, {"pulse", pulse}, {"grimace", grimace}, {"activity", activity},
                 {"respiration", respiration}});
}

ValuesMap bishop(int dilation, int effacement, int station, int consistency, int position)
{
    return vals({{"dilation", dilation}, {"effacement", effacement}, {"station", station},
                 {"consistency", consistency}, {"position", position}});
}
} // namespace

class TestObstetrics : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { setEddTodaySource({}); }

    void definitions()
    {
        const QStringList ids = {"edd", "apgar", "bishop"};
        const QStringList icons = {"calendar_today_outlined", "favorite_border", "access_time_outlined"};
        for (qsizetype i = 0; i < ids.size(); ++i) {
            const Calculator *calculator = findDefinedCalculatorById(ids[i]);
            QVERIFY2(calculator, qPrintable(ids[i]));
            QCOMPARE(calculator->category, QStringLiteral("obstetrics"));
            QCOMPARE(calculator->icon, icons[i]);
            QCOMPARE(calculator->iconColor, 0xFFD53F8Cu);
            QVERIFY(calculator->combinable);
        }
        QCOMPARE(calculatorById("edd").fields, (QList<CalculatorField>{dateField("lmp", false), dateField("usg_edd", false)}));
        QCOMPARE(calculatorById("apgar").fields,
                 (QList<CalculatorField>{selectField("appearance", true, {0, 1, 2}), selectField("pulse", true, {0, 1, 2}),
                                         selectField("grimace", true, {0, 1, 2}), selectField("activity", true, {0, 1, 2}),
                                         selectField("respiration", true, {0, 1, 2})}));
        QCOMPARE(calculatorById("bishop").fields,
                 (QList<CalculatorField>{selectField("dilation", true, {0, 1, 2, 3}),
                                         selectField("effacement", true, {0, 1, 2, 3}),
                                         selectField("station", true, {0, 1, 2, 3}),
                                         selectField("consistency", true, {0, 1, 2}),
                                         selectField("position", true, {0, 1, 2})}));
        QCOMPARE(calculatorById("edd").keywords.last(), QStringLiteral("Entbindungstermin"));
        QCOMPARE(calculatorById("bishop").keywords.first(), QStringLiteral("servikal olgunluk"));

        const Calculator &pedDose = calculatorById("ped_dose");
        QCOMPARE(pedDose.category, QStringLiteral("pharmacology"));
        QCOMPARE(pedDose.icon, QStringLiteral("medication_liquid_outlined"));
        QCOMPARE(pedDose.iconColor, 0xFF319795u);
        QVERIFY(!pedDose.combinable);
        QVERIFY(pedDose.fields.isEmpty());
        QCOMPARE(pedDose.keywords.size(), 18);
        QCOMPARE(pedDose.keywords.last(), QStringLiteral("pädiatrische Notfalldosis"));
    }

    void pedDoseReturnsTheEmptyResult()
    {
        QCOMPARE(computeById("ped_dose", ValuesMap(), "en"), CalculatorResult::empty());
        QCOMPARE(computeById("ped_dose", vals({{"weight", 12.0}, {"x", "y"}}), "de"), CalculatorResult::empty());
    }

    void dueDate_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<ValuesMap>("values");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("value");
        QTest::addColumn<SevClass>("severity");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("interpretationStart");
        QTest::addColumn<QString>("note"); // result key the interpretation ends with, or empty

        const QDate june15(2025, 6, 15);
        // 2025-03-23 is 84 days before 15 June; + 280 days = 28 December 2025
        QTest::newRow("lmp only, 12 weeks exactly") << june15 << vals({{"lmp", "2025-03-23"}}) << "en" << "12/28/2025"
                                                    << SevClass::info << "12w 0d"
                                                    << "Gestational age: 12 weeks 0 days\n\n" << "lmp_only";
        QTest::newRow("lmp only tr") << june15 << vals({{"lmp", "2025-03-23"}}) << "tr" << "28.12.2025"
                                     << SevClass::info << "12h 0g" << "Gebelik yaşı: 12 hafta 0 gün\n\n" << "lmp_only";
        QTest::newRow("lmp with blanks, one day less") << june15 << vals({{"lmp", " 2025-03-24 "}}) << "en"
                                                       << "12/29/2025" << SevClass::info << "11w 6d"
                                                       << "Gestational age: 11 weeks 6 days" << "lmp_only";
        // the ultrasound date wins; effective LMP 2025-12-01 - 280 = 2025-02-24, 111 days before 15 June
        QTest::newRow("ultrasound has priority de") << june15 << vals({{"lmp", "2025-01-01"}, {"usg_edd", "2025-12-01"}})
                                                    << "de" << "01.12.2025" << SevClass::info << "15W 6T"
                                                    << "Schwangerschaftsalter: 15 Wochen 6 Tage\n\n" << "usg_priority";
        QTest::newRow("ultrasound only en") << june15 << vals({{"usg_edd", "2025-12-01"}}) << "en" << "12/01/2025"
                                            << SevClass::info << "15w 6d" << "" << "usg_priority";
        QTest::newRow("invalid lmp falls back to ultrasound") << june15
                                                              << vals({{"lmp", "not a date"}, {"usg_edd", "2025-12-01"}})
                                                              << "en" << "12/01/2025" << SevClass::info << "15w 6d" << ""
                                                              << "usg_priority";
        // 5 March 2025 prints month first in English only; 217 days from 2024-05-29 to 1 January 2025
        QTest::newRow("5 March en") << QDate(2025, 1, 1) << vals({{"usg_edd", "2025-03-05"}}) << "en" << "03/05/2025"
                                    << SevClass::info << "31w 0d" << "" << "usg_priority";
        QTest::newRow("5 March de") << QDate(2025, 1, 1) << vals({{"usg_edd", "2025-03-05"}}) << "de" << "05.03.2025"
                                    << SevClass::info << "31W 0T" << "" << "usg_priority";
        // 25 March to 1 April 2025 spans the European DST change (30 March): still a whole week
        QTest::newRow("across a DST change") << QDate(2025, 4, 1) << vals({{"lmp", "2025-03-25"}}) << "en"
                                             << "12/30/2025" << SevClass::info << "1w 0d" << "" << "lmp_only";
        QTest::newRow("lmp today") << june15 << vals({{"lmp", "2025-06-15"}}) << "en" << "03/22/2026"
                                   << SevClass::info << "0w 0d" << "Gestational age: 0 weeks 0 days" << "lmp_only";
        QTest::newRow("nothing entered") << june15 << ValuesMap() << "en" << kDash << SevClass::info << "Enter a date"
                                         << "" << "";
        QTest::newRow("lmp not a date") << june15 << vals({{"lmp", "2025-02-30"}}) << "de" << kDash << SevClass::info
                                        << "Datum eingeben" << "" << "";
        QTest::newRow("null and blank") << june15 << vals({{"lmp", nullptr}, {"usg_edd", "  "}}) << "tr" << kDash
                                        << SevClass::info << "Bir tarih girin" << "" << "";
        QTest::newRow("lmp not a text") << june15 << vals({{"lmp", 20250323}}) << "en" << kDash << SevClass::info
                                        << "Enter a date" << "" << "";
        // An effective LMP after today has no gestational age.
        QTest::newRow("lmp after today") << june15 << vals({{"lmp", "2025-06-16"}}) << "en" << kDash << SevClass::mod
                                         << "Check the Dates" << "The LMP derived from the entered dates lies after today"
                                         << "";
        QTest::newRow("ultrasound date more than 280 days ahead") << june15 << vals({{"usg_edd", "2026-03-23"}}) << "tr"
                                                                  << kDash << SevClass::mod << "Tarihleri Kontrol Edin"
                                                                  << "" << "";
        QTest::newRow("ultrasound date exactly 280 days ahead") << june15 << vals({{"usg_edd", "2026-03-22"}}) << "en"
                                                                << "03/22/2026" << SevClass::info << "0w 0d" << ""
                                                                << "usg_priority";
    }
    void dueDate()
    {
        QFETCH(QDate, today);
        QFETCH(ValuesMap, values);
        QFETCH(QString, lang);
        QFETCH(QString, interpretationStart);
        QFETCH(QString, note);
        setEddTodaySource([today] { return today; });
        const CalculatorResult r = computeById("edd", values, lang);
        QTEST(r.value, "value");
        QCOMPARE(r.unit, QString());
        QTEST(r.severity, "severity");
        QTEST(r.label, "label");
        if (!interpretationStart.isEmpty())
            QVERIFY2(r.interpretation.startsWith(interpretationStart), qPrintable(r.interpretation));
        if (!note.isEmpty())
            QVERIFY2(r.interpretation.endsWith(QStringLiteral("\n\n") + text("edd", note.toLatin1().constData(), lang)),
                     qPrintable(r.interpretation));
    }

    void dueDateUsesTheSystemDateByDefault()
    {
        const QString lmp = QDate::currentDate().addDays(-10).toString(Qt::ISODate);
        QCOMPARE(computeById("edd", vals({{"lmp", lmp}}), "en").label, QStringLiteral("1w 3d"));
    }

    void scores_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<ValuesMap>("values");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<SevClass>("severity");
        QTest::addColumn<QString>("labelKey");
        QTest::addColumn<QString>("interpretationKey");

        // APGAR: >=7 reassuring, 4-6 moderate, <4 severe
        QTest::newRow("apgar 10") << "apgar" << apgar(2, 2, 2, 2, 2) << "en" << "10/10" << "" << SevClass::low
                                  << "reassuring" << "reassuring_interp";
        QTest::newRow("apgar 7") << "apgar" << apgar(2, 2, 2, 1, 0) << "en" << "7/10" << "" << SevClass::low
                                 << "reassuring" << "reassuring_interp";
        QTest::newRow("apgar 6") << "apgar" << apgar(2, 2, 1, 1, 0) << "en" << "6/10" << "" << SevClass::mod << "mod"
                                 << "interp";
        QTest::newRow("apgar all 1 tr") << "apgar" << apgar(1, 1, 1, 1, 1) << "tr" << "5/10" << "" << SevClass::mod
                                        << "mod" << "interp";
        QTest::newRow("apgar 4") << "apgar" << apgar(1, 1, 1, 1, 0) << "en" << "4/10" << "" << SevClass::mod << "mod"
                                 << "interp";
        QTest::newRow("apgar 3") << "apgar" << apgar(1, 1, 1, 0, 0) << "de" << "3/10" << "" << SevClass::high
                                 << "severe" << "interp";
        QTest::newRow("apgar 0") << "apgar" << apgar(0, 0, 0, 0, 0) << "en" << "0/10" << "" << SevClass::high
                                 << "severe" << "interp";
        QTest::newRow("apgar reals read as points") << "apgar"
                                                    << apgar(2, 2, 2, 2, 2).with("pulse", 2.0).with("grimace", 1.0)
                                                    << "en" << "9/10" << "" << SevClass::low << "reassuring"
                                                    << "reassuring_interp";
        QTest::newRow("apgar one missing") << "apgar" << vals({{"appearance", 2}, {"pulse", 2}, {"grimace", 2},
                                                               {"activity", 2}})
                                           << "en" << kDash << "" << SevClass::mod << "complete" << "complete_interp";
        QTest::newRow("apgar null de") << "apgar" << apgar(2, 2, 2, 2, 2).with("respiration", nullptr) << "de" << kDash
                                       << "" << SevClass::mod << "complete" << "complete_interp";
        // Values that are not one of the component's points (another calculator's "activity", a
        // number outside the scale) are not scored: the total would mean nothing or pass 10.
        QTest::newRow("apgar foreign activity") << "apgar" << apgar(2, 2, 2, 2, 2).with("activity", "sedentary")
                                                << "en" << kDash << "" << SevClass::mod << "complete"
                                                << "complete_interp";
        QTest::newRow("apgar pulse out of scale") << "apgar" << apgar(2, 2, 2, 2, 2).with("pulse", 120) << "en" << kDash
                                                  << "" << SevClass::mod << "complete" << "complete_interp";
        QTest::newRow("apgar untouched") << "apgar" << ValuesMap() << "tr" << kDash << "" << SevClass::mod << "complete"
                                         << "complete_interp";

        // Bishop: >=8 favourable, 6-7 moderate, <6 unfavourable
        QTest::newRow("bishop 13") << "bishop" << bishop(3, 3, 3, 2, 2) << "en" << "13" << "points" << SevClass::low
                                   << "favorable" << "favorable_interp";
        QTest::newRow("bishop 8") << "bishop" << bishop(2, 2, 2, 1, 1) << "en" << "8" << "points" << SevClass::low
                                  << "favorable" << "favorable_interp";
        QTest::newRow("bishop 7 de") << "bishop" << bishop(2, 2, 1, 1, 1) << "de" << "7" << "Punkte" << SevClass::mod
                                     << "mod" << "mod_interp";
        QTest::newRow("bishop 6") << "bishop" << bishop(2, 2, 2, 0, 0) << "en" << "6" << "points" << SevClass::mod
                                  << "mod" << "mod_interp";
        QTest::newRow("bishop 5 tr") << "bishop" << bishop(2, 2, 1, 0, 0) << "tr" << "5" << "puan" << SevClass::high
                                     << "unfavorable" << "interp";
        QTest::newRow("bishop 0") << "bishop" << bishop(0, 0, 0, 0, 0) << "en" << "0" << "points" << SevClass::high
                                  << "unfavorable" << "interp";
        QTest::newRow("bishop missing") << "bishop" << vals({{"dilation", 3}}) << "en" << kDash << "" << SevClass::mod
                                        << "complete" << "complete_interp";
        QTest::newRow("bishop position 3 is off the scale") << "bishop" << bishop(3, 3, 3, 2, 3) << "en" << kDash << ""
                                                            << SevClass::mod << "complete" << "complete_interp";
    }
    void scores()
    {
        QFETCH(QString, id);
        QFETCH(ValuesMap, values);
        QFETCH(QString, lang);
        QFETCH(QString, labelKey);
        QFETCH(QString, interpretationKey);
        const CalculatorResult r = computeById(id, values, lang);
        QTEST(r.value, "value");
        QTEST(r.unit, "unit");
        QTEST(r.severity, "severity");
        QCOMPARE(r.label, text(id, labelKey.toLatin1().constData(), lang));
        QCOMPARE(r.interpretation, text(id, interpretationKey.toLatin1().constData(), lang));
    }

    void englishTextsAsWritten()
    {
        QCOMPARE(computeById("apgar", apgar(2, 2, 2, 2, 2), "en").label, QStringLiteral("Generally Reassuring"));
        QCOMPARE(computeById("apgar", apgar(0, 0, 0, 0, 0), "en").label, QStringLiteral("Severe Depression"));
        QCOMPARE(computeById("bishop", bishop(3, 3, 3, 2, 2), "en").label, QStringLiteral("Favorable Cervix"));
        QCOMPARE(computeById("bishop", bishop(0, 0, 0, 0, 0), "en").label, QStringLiteral("Unfavorable"));
    }

    void textsResolveInEveryLanguage_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<ValuesMap>("values");
        QTest::newRow("edd") << "edd" << vals({{"lmp", "2025-03-23"}});
        QTest::newRow("edd check dates") << "edd" << vals({{"lmp", "2025-07-01"}});
        QTest::newRow("apgar") << "apgar" << apgar(1, 2, 1, 2, 1);
        QTest::newRow("bishop") << "bishop" << bishop(1, 2, 1, 2, 1);
    }
    void textsResolveInEveryLanguage()
    {
        QFETCH(QString, id);
        QFETCH(ValuesMap, values);
        setEddTodaySource([] { return QDate(2025, 6, 15); });
        const Calculator &calculator = calculatorById(id);
        for (const QString lang : {"tr", "en", "de"}) {
            const CalculatorResult r = calculator.compute(values, lang);
            QVERIFY(!r.label.isEmpty());
            for (const QString &result : {r.value, r.unit, r.label, r.interpretation})
                QVERIFY2(!result.contains(QLatin1String("calcs.")), qPrintable(result));
            QVERIFY(calcExtDesc(id, lang) != QStringLiteral("calcs.%1.ext_desc").arg(id));
            QVERIFY(tSilent(QStringLiteral("calcs.%1.reference").arg(id), lang).has_value());
            for (const CalculatorField &field : calculator.fields) {
                QVERIFY2(tSilent(QStringLiteral("calcs.%1.fields.%2").arg(id, field.id), lang), qPrintable(field.id));
                for (qsizetype i = 0; i < field.optionCount(); ++i) {
                    const QString key = QStringLiteral("calcs.%1.options.%2.%3").arg(id, field.id, field.optionAt(i).toString());
                    QVERIFY2(tSilent(key, lang), qPrintable(key));
                }
            }
        }
    }

    void pedDoseHasItsDescriptions()
    {
        for (const QString lang : {"tr", "en", "de"}) {
            QVERIFY(calcExtDesc("ped_dose", lang) != QStringLiteral("calcs.ped_dose.ext_desc"));
            QVERIFY(tSilent(QStringLiteral("calcs.ped_dose.reference"), lang).has_value());
        }
    }
};

QTEST_APPLESS_MAIN(TestObstetrics)
#include "tst_obstetrics.moc"
