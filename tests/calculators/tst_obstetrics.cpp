/*
 * Checks the due-date, APGAR and Bishop calculators, plus the ped_dose entry, by computing each by
 * its id from a map of form values and comparing the result. The _data slots fill rows through
 * shared helpers, and the matching slot runs once per row and leaves the comparison to
 * checkResultRow(). The due-date rows need a pinned date for today: dueDate() installs it before
 * anything is computed and cleanup() removes it, so the slot that relies on the system date meets
 * no leftover. Score rows name their texts by key, while englishTextsAsWritten() pins the English
 * labels themselves.
 */
#include "calculators/all_calculators.h"
#include "calculators/categories/obstetrics.h"
#include "text/i18n.h"
#include "support/calculator_table_checks.h"
#include "support/calculator_test_helpers.h"

#include <QTest>

using namespace clinova;
using namespace clinova::test;

namespace {
const QString kDash = QStringLiteral("\u2014");

// Fills all five components. Rows that need a gap or a bad value either call .with() on the
// returned map or build a shorter map by hand.
ValuesMap apgar(int appearance, int pulse, int grimace, int activity, int respiration)
{
    return vals({{"appearance", appearance}, {"pulse", pulse}, {"grimace", grimace}, {"activity", activity},
                 {"respiration", respiration}});
}

// The arguments follow the field order, and only the first three components reach 3, so bishop(3,
// 3, 3, 2, 2) is the highest valid form.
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
    // Qt Test calls this after every test function and after every data row. The empty source puts
    // the calculator back on the system date, even when a row failed halfway.
    void cleanup() { setEddTodaySource({}); }

    void definitions()
    {
        // The two lists are paired by index, so an id added here needs its icon at the same
        // position.
        const QStringList ids = {"edd", "apgar", "bishop"};
        const QStringList icons = {"calendar_today_outlined", "favorite_border", "access_time_outlined"};
        for (qsizetype i = 0; i < ids.size(); ++i) {
            const Calculator *calculator = findDefinedCalculatorById(ids[i]);
            // The pointer is checked before it is used: QVERIFY2 leaves the slot on failure, and
            // the message names the id because the loop would hide it.
            QVERIFY2(calculator, qPrintable(ids[i]));
            QCOMPARE(calculator->category, QStringLiteral("obstetrics"));
            QCOMPARE(calculator->icon, icons[i]);
            QCOMPARE(calculator->iconColor, 0xFFD53F8Cu);
            QVERIFY(calculator->combinable);
        }
        // Both dates pass false where the select fields below pass true. This fits dueDate_data(),
        // where either date alone gives a result.
        QCOMPARE(calculatorById("edd").fields, (QList<CalculatorField>{dateField("lmp", false), dateField("usg_edd", false)}));
        QCOMPARE(calculatorById("apgar").fields,
                 (QList<CalculatorField>{selectField("appearance", true, {0, 1, 2}), selectField("pulse", true, {0, 1, 2}),
                                         selectField("grimace", true, {0, 1, 2}), selectField("activity", true, {0, 1, 2}),
                                         selectField("respiration", true, {0, 1, 2})}));
        // Three components up to 3 and two up to 2 give a maximum of 9 + 4 = 13, the total of the
        // "bishop 13" row.
        QCOMPARE(calculatorById("bishop").fields,
                 (QList<CalculatorField>{selectField("dilation", true, {0, 1, 2, 3}),
                                         selectField("effacement", true, {0, 1, 2, 3}),
                                         selectField("station", true, {0, 1, 2, 3}),
                                         selectField("consistency", true, {0, 1, 2}),
                                         selectField("position", true, {0, 1, 2})}));
        // Only one end of each keyword list is pinned, so keywords may be added elsewhere in it
        // without touching this test.
        QCOMPARE(calculatorById("edd").keywords.last(), QStringLiteral("Entbindungstermin"));
        QCOMPARE(calculatorById("bishop").keywords.first(), QStringLiteral("servikal olgunluk"));

        // ped_dose belongs to the pharmacology category and has no form fields and no combinable
        // flag, so it is checked apart from the loop above.
        const Calculator &pedDose = calculatorById("ped_dose");
        QCOMPARE(pedDose.category, QStringLiteral("pharmacology"));
        QCOMPARE(pedDose.icon, QStringLiteral("medication_liquid_outlined"));
        QCOMPARE(pedDose.iconColor, 0xFF319795u);
        QVERIFY(!pedDose.combinable);
        QVERIFY(pedDose.fields.isEmpty());
        QCOMPARE(pedDose.keywords.size(), 18);
        QCOMPARE(pedDose.keywords.last(), QStringLiteral("pädiatrische Notfalldosis"));
    }

    // The result stays empty both without values and with a weight supplied, so entered values
    // must not make this entry compute anything.
    void pedDoseReturnsTheEmptyResult()
    {
        QCOMPARE(computeById("ped_dose", ValuesMap(), "en"), CalculatorResult::empty());
        QCOMPARE(computeById("ped_dose", vals({{"weight", 12.0}, {"x", "y"}}), "de"), CalculatorResult::empty());
    }

    void dueDate_data()
    {
        // The shared columns have to be declared first: each row streams today and note after the
        // values that addResultRow() has already written.
        addResultColumns();
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("note"); // result key the interpretation ends with, or empty

        const QDate june15(2025, 6, 15);
        // 2025-03-23 is 84 days before 15 June; + 280 days = 28 December 2025
        addResultRow("lmp only, 12 weeks exactly", "edd", vals({{"lmp", "2025-03-23"}}), "en", "12/28/2025", "",
            SevClass::info, "12w 0d", "Gestational age: 12 weeks 0 days\n\n") << june15 << "lmp_only";
        addResultRow("lmp only tr", "edd", vals({{"lmp", "2025-03-23"}}), "tr", "28.12.2025", "", SevClass::info,
            "12h 0g", "Gebelik yaşı: 12 hafta 0 gün\n\n") << june15 << "lmp_only";
        // The blanks around the date are ignored. From 24 March to 15 June is 83 days, 11 x 7 + 6,
        // hence 11w 6d.
        addResultRow("lmp with blanks, one day less", "edd", vals({{"lmp", " 2025-03-24 "}}), "en", "12/29/2025", "",
            SevClass::info, "11w 6d", "Gestational age: 11 weeks 6 days") << june15 << "lmp_only";
        // the ultrasound date wins; effective LMP 2025-12-01 - 280 = 2025-02-24, 111 days before 15 June
        addResultRow("ultrasound has priority de", "edd", vals({{"lmp", "2025-01-01"}, {"usg_edd", "2025-12-01"}}),
            "de", "01.12.2025", "", SevClass::info, "15W 6T",
            "Schwangerschaftsalter: 15 Wochen 6 Tage\n\n") << june15 << "usg_priority";
        // The same 15w 6d as in the row above, which also had an LMP of 1 January. That LMP would
        // have given 165 days, or 23w 4d, so the ultrasound date alone decides.
        addResultRow("ultrasound only en", "edd", vals({{"usg_edd", "2025-12-01"}}), "en", "12/01/2025", "",
            SevClass::info, "15w 6d", "") << june15 << "usg_priority";
        // An unreadable LMP does not spoil the form as long as the ultrasound date can be read.
        addResultRow("invalid lmp falls back to ultrasound", "edd",
            vals({{"lmp", "not a date"}, {"usg_edd", "2025-12-01"}}), "en", "12/01/2025", "", SevClass::info, "15w 6d",
            "") << june15 << "usg_priority";
        // 5 March 2025 prints month first in English only; 217 days from 2024-05-29 to 1 January 2025
        addResultRow("5 March en", "edd", vals({{"usg_edd", "2025-03-05"}}), "en", "03/05/2025", "", SevClass::info,
            "31w 0d", "") << QDate(2025, 1, 1) << "usg_priority";
        addResultRow("5 March de", "edd", vals({{"usg_edd", "2025-03-05"}}), "de", "05.03.2025", "", SevClass::info,
            "31W 0T", "") << QDate(2025, 1, 1) << "usg_priority";
        // 25 March to 1 April 2025 spans the European DST change (30 March): still a whole week
        addResultRow("across a DST change", "edd", vals({{"lmp", "2025-03-25"}}), "en", "12/30/2025", "",
            SevClass::info, "1w 0d", "") << QDate(2025, 4, 1) << "lmp_only";
        // Day zero is still a valid age. 15 June 2025 + 280 days is 22 March 2026.
        addResultRow("lmp today", "edd", vals({{"lmp", "2025-06-15"}}), "en", "03/22/2026", "", SevClass::info, "0w 0d",
            "Gestational age: 0 weeks 0 days") << june15 << "lmp_only";
        // With no usable date the label asks for one and the interpretation may be empty. The
        // empty note tells dueDate() to skip its check of the closing text.
        addResultRow("nothing entered", "edd", ValuesMap(), "en", kDash, "", SevClass::info, "Enter a date",
            "", Allow::emptyInterpretation) << june15 << "";
        // 30 February has the right format but is no calendar day, so it counts as not entered.
        addResultRow("lmp not a date", "edd", vals({{"lmp", "2025-02-30"}}), "de", kDash, "", SevClass::info,
            "Datum eingeben", "", Allow::emptyInterpretation) << june15 << "";
        addResultRow("null and blank", "edd", vals({{"lmp", nullptr}, {"usg_edd", "  "}}), "tr", kDash, "",
            SevClass::info, "Bir tarih girin", "", Allow::emptyInterpretation) << june15 << "";
        // A number is not read as a date, even when its digits would spell one.
        addResultRow("lmp not a text", "edd", vals({{"lmp", 20250323}}), "en", kDash, "", SevClass::info,
            "Enter a date", "", Allow::emptyInterpretation) << june15 << "";
        // An effective LMP after today has no gestational age.
        addResultRow("lmp after today", "edd", vals({{"lmp", "2025-06-16"}}), "en", kDash, "", SevClass::mod,
            "Check the Dates", "The LMP derived from the entered dates lies after today") << june15 << "";
        // 23 March 2026 - 280 days is 16 June 2025, one day after today, so the derived LMP is
        // refused just like a typed one.
        addResultRow("ultrasound date more than 280 days ahead", "edd", vals({{"usg_edd", "2026-03-23"}}), "tr", kDash,
            "", SevClass::mod, "Tarihleri Kontrol Edin", "") << june15 << "";
        // One day earlier the derived LMP is today itself, the last due date that still gives an
        // age.
        addResultRow("ultrasound date exactly 280 days ahead", "edd", vals({{"usg_edd", "2026-03-22"}}), "en",
            "03/22/2026", "", SevClass::info, "0w 0d", "") << june15 << "usg_priority";
    }
    void dueDate()
    {
        QFETCH(QDate, today);
        QFETCH(QString, lang);
        QFETCH(QString, note);
        // Must run before checkResultRow(), which computes the row. The lambda copies today
        // because the source stays installed until cleanup(), after this local has gone.
        setEddTodaySource([today] { return today; });
        const auto failure = checkResultRow();
        QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
        if (!note.isEmpty()) {
            QFETCH(ValuesMap, values);
            const QString interpretation = computeById("edd", values, lang).interpretation;
            // The note has to be the last paragraph, set off by a blank line. It is looked up by
            // key, so a reworded translation does not break the row.
            QVERIFY2(interpretation.endsWith(QStringLiteral("\n\n") + resultText("edd", note, lang)),
                     qPrintable(interpretation));
        }
    }

    // Installs no source, so it passes only if an empty source means the system date. Ten days
    // back is 1 x 7 + 3, hence 1w 3d.
    void dueDateUsesTheSystemDateByDefault()
    {
        const QString lmp = QDate::currentDate().addDays(-10).toString(Qt::ISODate);
        QCOMPARE(computeById("edd", vals({{"lmp", lmp}}), "en").label, QStringLiteral("1w 3d"));
    }

    // The last two arguments of addKeyedResultRow() are keys for the label and the interpretation,
    // which keeps these rows free of translated wording.
    void scores_data()
    {
        addResultColumns();

        // APGAR: >=7 reassuring, 4-6 moderate, <4 severe
        addKeyedResultRow("apgar 10", "apgar", apgar(2, 2, 2, 2, 2), "en", "10/10", "", SevClass::low, "reassuring",
            "reassuring_interp");
        addKeyedResultRow("apgar 7", "apgar", apgar(2, 2, 2, 1, 0), "en", "7/10", "", SevClass::low, "reassuring",
            "reassuring_interp");
        // One point below the previous row, 2+2+1+1+0 = 6, and the band changes from low to mod.
        addKeyedResultRow("apgar 6", "apgar", apgar(2, 2, 1, 1, 0), "en", "6/10", "", SevClass::mod, "mod", "interp");
        addKeyedResultRow("apgar all 1 tr", "apgar", apgar(1, 1, 1, 1, 1), "tr", "5/10", "", SevClass::mod, "mod",
            "interp");
        addKeyedResultRow("apgar 4", "apgar", apgar(1, 1, 1, 1, 0), "en", "4/10", "", SevClass::mod, "mod", "interp");
        addKeyedResultRow("apgar 3", "apgar", apgar(1, 1, 1, 0, 0), "de", "3/10", "", SevClass::high, "severe",
            "interp");
        // A total of 0 is a real score and must not be mistaken for an empty form.
        addKeyedResultRow("apgar 0", "apgar", apgar(0, 0, 0, 0, 0), "en", "0/10", "", SevClass::high, "severe",
            "interp");
        // Whole-number reals count like integers: 2 + 2.0 + 1.0 + 2 + 2 = 9.
        addKeyedResultRow("apgar reals read as points", "apgar",
            apgar(2, 2, 2, 2, 2).with("pulse", 2.0).with("grimace", 1.0), "en", "9/10", "", SevClass::low, "reassuring",
            "reassuring_interp");
        // The four entered components already add up to 8, which would read as reassuring, but no
        // partial total is shown.
        addKeyedResultRow("apgar one missing", "apgar",
            vals({{"appearance", 2}, {"pulse", 2}, {"grimace", 2},
                                                                       {"activity", 2}}),
            "en", kDash, "", SevClass::mod, "complete", "complete_interp");
        addKeyedResultRow("apgar null de", "apgar", apgar(2, 2, 2, 2, 2).with("respiration", nullptr), "de", kDash, "",
            SevClass::mod, "complete", "complete_interp");
        // Values that are not one of the component's points (another calculator's "activity", a
        // number outside the scale) are not scored: the total would mean nothing or pass 10.
        addKeyedResultRow("apgar foreign activity", "apgar", apgar(2, 2, 2, 2, 2).with("activity", "sedentary"), "en",
            kDash, "", SevClass::mod, "complete", "complete_interp");
        addKeyedResultRow("apgar pulse out of scale", "apgar", apgar(2, 2, 2, 2, 2).with("pulse", 120), "en", kDash, "",
            SevClass::mod, "complete", "complete_interp");
        addKeyedResultRow("apgar untouched", "apgar", ValuesMap(), "tr", kDash, "", SevClass::mod, "complete",
            "complete_interp");

        // Bishop: >=8 favourable, 6-7 moderate, <6 unfavourable
        addKeyedResultRow("bishop 13", "bishop", bishop(3, 3, 3, 2, 2), "en", "13", "points", SevClass::low,
            "favorable", "favorable_interp");
        addKeyedResultRow("bishop 8", "bishop", bishop(2, 2, 2, 1, 1), "en", "8", "points", SevClass::low, "favorable",
            "favorable_interp");
        addKeyedResultRow("bishop 7 de", "bishop", bishop(2, 2, 1, 1, 1), "de", "7", "Punkte", SevClass::mod, "mod",
            "mod_interp");
        addKeyedResultRow("bishop 6", "bishop", bishop(2, 2, 2, 0, 0), "en", "6", "points", SevClass::mod, "mod",
            "mod_interp");
        // 2+2+1+0+0 = 5, the highest total in the unfavorable band.
        addKeyedResultRow("bishop 5 tr", "bishop", bishop(2, 2, 1, 0, 0), "tr", "5", "puan", SevClass::high,
            "unfavorable", "interp");
        addKeyedResultRow("bishop 0", "bishop", bishop(0, 0, 0, 0, 0), "en", "0", "points", SevClass::high,
            "unfavorable", "interp");
        addKeyedResultRow("bishop missing", "bishop", vals({{"dilation", 3}}), "en", kDash, "", SevClass::mod,
            "complete", "complete_interp");
        // Each component is checked against its own scale: 3 is valid for station but not for
        // position, and the sum of 14 would pass the maximum.
        addKeyedResultRow("bishop position 3 is off the scale", "bishop", bishop(3, 3, 3, 2, 3), "en", kDash, "",
            SevClass::mod, "complete", "complete_interp");
    }
    void scores()
    {
        // The exact mode compares the whole interpretation with the keyed text, not just a part of
        // it.
        const auto failure = checkResultRow(InterpretationMatch::exact);
        QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
    }

    // The keyed rows would still pass if a translation changed, so the four English labels are
    // spelled out here.
    void englishTextsAsWritten()
    {
        QCOMPARE(computeById("apgar", apgar(2, 2, 2, 2, 2), "en").label, QStringLiteral("Generally Reassuring"));
        QCOMPARE(computeById("apgar", apgar(0, 0, 0, 0, 0), "en").label, QStringLiteral("Severe Depression"));
        QCOMPARE(computeById("bishop", bishop(3, 3, 3, 2, 2), "en").label, QStringLiteral("Favorable Cervix"));
        QCOMPARE(computeById("bishop", bishop(0, 0, 0, 0, 0), "en").label, QStringLiteral("Unfavorable"));
    }

    void textsResolveInEveryLanguage()
    {
        // Today is fixed so that the first LMP sample lies before it and the second, 1 July, after
        // it. Each then reaches its own set of texts.
        setEddTodaySource([] { return QDate(2025, 6, 15); });
        // An empty due-date form asks for a date and has nothing to explain yet.
        const QList<LanguageSample> samples = {
            {"edd", vals({{"lmp", "2025-03-23"}}), {}, Allow::emptyFormWithoutInterpretation},
            {"edd", vals({{"lmp", "2025-07-01"}}), {}, Allow::emptyFormWithoutInterpretation}, // check the dates
            {"apgar", apgar(1, 2, 1, 2, 1)},
            {"bishop", bishop(1, 2, 1, 2, 1)},
        };
        const auto failure = checkSpeaksEveryLanguage(samples);
        QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
    }

    void pedDoseHasItsDescriptions()
    {
        for (const QString lang : {"tr", "en", "de"}) {
            // A lookup that only hands back its own key has found no text, hence the comparison
            // with the key.
            QVERIFY(calcExtDesc("ped_dose", lang) != QStringLiteral("calcs.ped_dose.ext_desc"));
            QVERIFY(tSilent(QStringLiteral("calcs.ped_dose.reference"), lang).has_value());
        }
    }
};

// No application object is created for these tests. The moc include below is needed because the
// Q_OBJECT class lives in a .cpp file.
QTEST_APPLESS_MAIN(TestObstetrics)
#include "tst_obstetrics.moc"
