/*
 * Feeds dates and typed strings to the date functions for tr, de and en and compares the results
 * with tables. Each _data() slot fills the rows that Qt Test hands one by one to the slot of the
 * same name without that suffix, so a column's name and type must match the QFETCH or QTEST that
 * reads it. Shown texts are also fed back to the parser, and the integer form of a date is checked
 * in both directions, with 0 for no date. The slots share no state.
 */
#include "text/date_text.h"

#include <QtTest>

using namespace clinova;

// Dates in the app language's forms, whatever the toolkit's locale: what a date field shows,
// what it reads from a typed text, and the names and first weekday of the calendar.
class TestDateText : public QObject
{
    Q_OBJECT
private slots:
    void shownForm_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("tr") << "tr" << QDate(2024, 3, 7) << "07.03.2024";
        QTest::newRow("de") << "de" << QDate(2024, 12, 31) << "31.12.2024";
        QTest::newRow("en names the month") << "en" << QDate(2024, 3, 7) << "07 Mar 2024";
        QTest::newRow("unknown language as tr") << "fr" << QDate(1900, 1, 1) << "01.01.1900";
        QTest::newRow("invalid date") << "tr" << QDate() << "";
    }
    void shownForm()
    {
        QFETCH(QString, lang);
        QFETCH(QDate, date);
        // QTEST fetches the expected value from the named column itself, so "text" has no QFETCH.
        QTEST(localDateText(date, lang), "text");
    }

    void typedForms_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date"); // invalid: names no date
        const QDate march7(2024, 3, 7);
        QTest::newRow("tr dotted") << "tr" << "07.03.2024" << march7;
        QTest::newRow("tr dotted, no zeros") << "tr" << "7.3.2024" << march7;
        QTest::newRow("tr slashes are day first") << "tr" << "07/03/2024" << march7;
        QTest::newRow("tr month name") << "tr" << QString::fromUtf16(u"7 Mart 2024") << march7;
        // The default Unicode lower case of U+0130 is "i" plus a combining dot, so comparing a
        // simply lowered "NİSAN" with "nisan" would fail.
        QTest::newRow("tr upper-case name with dotted I") << "tr" << QString::fromUtf16(u"1 NİSAN 2024") << QDate(2024, 4, 1);
        QTest::newRow("tr abbreviation") << "tr" << QString::fromUtf16(u"15 Ağu 2023") << QDate(2023, 8, 15);
        QTest::newRow("de dotted") << "de" << "31.12.2024" << QDate(2024, 12, 31);
        QTest::newRow("de month name with day dot") << "de" << QString::fromUtf16(u"7. März 2024") << march7;
        QTest::newRow("de dashes are day first") << "de" << "07-03-2024" << march7;
        QTest::newRow("en shown form") << "en" << "07 Mar 2024" << march7;
        QTest::newRow("en full month, lower case") << "en" << "7 march 2024" << march7;
        QTest::newRow("en dotted") << "en" << "7.3.2024" << march7;
        // In English this could be 7 March or 3 July, so the parser has to refuse it, while tr
        // takes the same text as day first.
        QTest::newRow("en slashes are ambiguous") << "en" << "07/03/2024" << QDate();
        QTest::newRow("ISO in every language") << "de" << "2024-03-07" << march7;
        QTest::newRow("spaces around") << "tr" << "  07.03.2024 " << march7;
        // Names are matched in the given language alone: "März" is read under de above and refused
        // here.
        QTest::newRow("German name in Turkish") << "tr" << QString::fromUtf16(u"7 März 2024") << QDate();
        // A day outside its month must give no date and may not roll over into 1 March.
        QTest::newRow("no such day") << "tr" << "30.02.2024" << QDate();
        QTest::newRow("leap day") << "tr" << "29.02.2024" << QDate(2024, 2, 29);
        QTest::newRow("month 13") << "de" << "01.13.2024" << QDate();
        // "24" is not completed to a century; four digits are required.
        QTest::newRow("two-digit year") << "tr" << "07.03.24" << QDate();
        QTest::newRow("incomplete") << "tr" << "07.03." << QDate();
        QTest::newRow("empty") << "tr" << "" << QDate();
        QTest::newRow("words") << "en" << "yesterday" << QDate();
    }
    void typedForms()
    {
        QFETCH(QString, lang);
        QFETCH(QString, text);
        QTEST(parseLocalDate(text, lang), "date");
    }

    void shownFormReadsBack_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::newRow("tr") << "tr";
        QTest::newRow("en") << "en";
        QTest::newRow("de") << "de";
    }
    void shownFormReadsBack()
    {
        QFETCH(QString, lang);
        for (int month = 1; month <= 12; ++month) {
            // Day 28 exists in all twelve months, so one loop can walk through every month name.
            const QDate date(2023, month, 28);
            QCOMPARE(parseLocalDate(localDateText(date, lang), lang), date);
            // The shown forms hold no full month names beyond the English "May", so this line is
            // what ties monthName() to the parser.
            QCOMPARE(parseLocalDate(QStringLiteral("28 %1 2023").arg(monthName(month, lang)), lang), date);
        }
    }

    void calendarNames_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("may");
        QTest::addColumn<QString>("monday");
        QTest::addColumn<QString>("sunday");
        QTest::addColumn<int>("firstDay");
        // Qt counts weekdays from Monday as 1 to Sunday as 7; the cast matches the int column,
        // since QTEST needs equal types.
        QTest::newRow("tr") << "tr" << QString::fromUtf16(u"Mayıs") << "Pzt" << "Paz" << int(Qt::Monday);
        QTest::newRow("de") << "de" << "Mai" << "Mo" << "So" << int(Qt::Monday);
        QTest::newRow("en") << "en" << "May" << "Mon" << "Sun" << int(Qt::Sunday);
    }
    void calendarNames()
    {
        QFETCH(QString, lang);
        QTEST(monthName(5, lang), "may");
        QTEST(weekdayShortName(Qt::Monday, lang), "monday");
        QTEST(weekdayShortName(Qt::Sunday, lang), "sunday");
        QTEST(firstDayOfWeek(lang), "firstDay");
        // Months run from 1 to 12 and weekdays from 1 to 7; a number outside gives an empty
        // string.
        QCOMPARE(monthName(0, lang), QString());
        QCOMPARE(monthName(13, lang), QString());
        QCOMPARE(weekdayShortName(8, lang), QString());
    }

    void dateNumbers()
    {
        // The number reads as year, month, day in decimal: 2024 * 10000 + 3 * 100 + 7 = 20240307.
        QCOMPARE(dateNumber(QDate(2024, 3, 7)), 20240307);
        QCOMPARE(dateNumber(QDate()), 0);
        QCOMPARE(dateFromNumber(20240307), QDate(2024, 3, 7));
        // The digits split into 30 February, so the result must be invalid.
        QVERIFY(!dateFromNumber(20240230).isValid());
        DateText view;
        QCOMPARE(view.parse(QStringLiteral("7.3.2024"), QStringLiteral("tr")), 20240307);
        // An unreadable text gives 0, the same number as an invalid date.
        QCOMPARE(view.parse(QStringLiteral("7.3.24"), QStringLiteral("tr")), 0);
        QCOMPARE(view.dateText(20240307, QStringLiteral("en")), QStringLiteral("07 Mar 2024"));
    }
};

// The .moc include below is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestDateText)
#include "tst_date_text.moc"
