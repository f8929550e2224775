// How the dosing screens read typed numbers (comma or point, trimmed, optional and whole fields)
// and write the numbers they show (decimals by mode, decimal comma outside English, signs, the
// "—" of a value that is not finite) and the weight handed from one mode to another.
#include "dosing/dosing_number_text.h"

#include "dosing/dosing_test_helpers.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace clinova;
using namespace Qt::Literals::StringLiterals;

namespace {
// Checks how typed dose numbers are read and how computed ones are written. Each `_data` slot
// fills a table and the slot of the same name runs once per row. On the reading side a row ends in
// a number, in NaN for a refused text, or in an empty optional. On the writing side it ends in a
// text, and the last pair of slots joins both by writing a weight and reading it back.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
}

class TestDosingNumberText : public QObject
{
    Q_OBJECT

private slots:
    // Either mark is a decimal mark in any of the languages as long as the digits after it cannot
    // form a thousands group: "2.5" is 2.5 in Turkish and "2,5" is 2.5 in English.
    void requiredNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<double>("expected");
        QTest::addColumn<bool>("withoutRange"); // read as a field without a range of its own
        QTest::newRow("point") << "2.5" << "tr" << 2.5 << false;
        QTest::newRow("comma") << "2,5" << "en" << 2.5 << false;
        QTest::newRow("trimmed") << "  12,75 " << "de" << 12.75 << false;
        QTest::newRow("whole") << "20" << "tr" << 20.0 << false;
        QTest::newRow("leading point") << ".5" << "tr" << 0.5 << false;
        QTest::newRow("empty") << "" << "tr" << kNaN << false;
        QTest::newRow("spaces") << "   " << "tr" << kNaN << false;
        // A second mark refuses the whole text. Reading up to it would turn "1,2.3" into 1.2, a
        // plausible but wrong dose.
        QTest::newRow("comma and point") << "1,2.3" << "tr" << kNaN << false;
        QTest::newRow("two points") << "1.2.3" << "tr" << kNaN << false;
        QTest::newRow("lone comma") << "," << "tr" << kNaN << false;
        // Signs and exponents are refused although general number conversions accept them; "1e3"
        // must not become 1000.
        QTest::newRow("minus sign") << "-2" << "tr" << kNaN << false;
        QTest::newRow("plus sign") << " +2" << "tr" << kNaN << false;
        QTest::newRow("exponent") << "1e3" << "tr" << kNaN << false;
        QTest::newRow("letters") << "abc" << "tr" << kNaN << false;
        // A thousands-grouped weight is no number, never 1 kg; a maximum (no range of its own) is
        // no number in any language when a mark stands before three digits, never 1 mg.
        QTest::newRow("1,000 in English") << "1,000" << "en" << kNaN << false;
        // The comma is the decimal mark in Turkish, so the text refused in English is exactly 1
        // here. The German and English rows for "1.000" mirror this with the point.
        QTest::newRow("1,000 in Turkish") << "1,000" << "tr" << 1.0 << false;
        QTest::newRow("1.000 in German") << "1.000" << "de" << kNaN << false;
        QTest::newRow("1.000 in English") << "1.000" << "en" << 1.0 << false;
        QTest::newRow("maximum 1.000 in English") << "1.000" << "en" << kNaN << true;
        QTest::newRow("maximum 1,000 in Turkish") << "1,000" << "tr" << kNaN << true;
        QTest::newRow("maximum 1,000 in German") << "1,000" << "de" << kNaN << true;
        QTest::newRow("maximum 1000 in English") << "1000" << "en" << 1000.0 << true;
        // Two digits after the mark cannot be a thousands group, so the text has one reading even
        // without a range to check it against.
        QTest::newRow("maximum 1,25 in German") << "1,25" << "de" << 1.25 << true;
        // Three digits follow the mark, yet a group cannot start with a lone 0, so this stays the
        // decimal 0.125.
        QTest::newRow("maximum 0.125 in English") << "0.125" << "en" << 0.125 << true;
    }
    void requiredNumber()
    {
        QFETCH(QString, text);
        QFETCH(QString, lang);
        QFETCH(double, expected);
        QFETCH(bool, withoutRange);
        // `realsMatch` accepts NaN for an expected NaN and for nothing else, so a refused text
        // cannot pass by yielding 0 or a number read from its start.
        QCOMPARE_REAL(parseDoseNumber(text, lang, {withoutRange ? FieldRange::none : FieldRange::own, {}}), expected);
    }

    // An optional field has three outcomes that must stay apart: left blank gives no value, a
    // readable text gives its number, and an unreadable text gives a present NaN.
    void optionalNumber()
    {
        QVERIFY(!parseOptionalDoseNumber(u"", u"tr"_s, FieldRange::none).has_value());
        QVERIFY(!parseOptionalDoseNumber(u"   ", u"tr"_s, FieldRange::none).has_value());
        QCOMPARE_REAL(parseOptionalDoseNumber(u"7,5", u"tr"_s, FieldRange::none), std::optional<double>(7.5));
        // Text that is no number stays present, so the service refuses that field.
        const std::optional<double> broken = parseOptionalDoseNumber(u"1,2.3", u"tr"_s, FieldRange::none);
        // QVERIFY leaves the slot on failure, so the optional is read in the next step only when
        // it holds a value.
        QVERIFY(broken.has_value());
        QVERIFY(std::isnan(*broken));
    }

    void wholeNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("expected"); // -1: none
        QTest::newRow("digits") << "3" << qint64(3);
        QTest::newRow("zero") << "0" << qint64(0);
        QTest::newRow("whole with point") << "2.0" << qint64(2);
        // A fraction yields no value; it is not rounded to 2 or 3.
        QTest::newRow("fraction") << "2,5" << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
        QTest::newRow("not a number") << "1.2.3" << qint64(-1);
        // Twenty digits exceed qint64, whose largest value is about 9.2e18, so the result has to
        // be empty and not a wrapped or clipped number.
        QTest::newRow("beyond exact integers") << "99999999999999999999" << qint64(-1);
    }
    void wholeNumber()
    {
        QFETCH(QString, text);
        QFETCH(qint64, expected);
        const std::optional<qint64> parsed = parseWholeNumber(text, u"tr"_s, FieldRange::own);
        // No row expects a negative number, which leaves -1 free to stand for the empty optional.
        QCOMPARE(parsed.value_or(-1), expected);
    }

    void shownNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("withSign");
        QTest::addColumn<QString>("expected");
        // `decimals` is an upper limit: 7.5 with three decimals is "7,5", not "7,500", which could
        // be taken for a thousands group.
        QTest::newRow("7.5 tr") << 7.5 << "tr" << 3 << false << "7,5";
        QTest::newRow("7.5 de") << 7.5 << "de" << 3 << false << "7,5";
        QTest::newRow("7.5 en") << 7.5 << "en" << 3 << false << "7.5";
        QTest::newRow("0.01 tr") << 0.01 << "tr" << 3 << false << "0,01";
        QTest::newRow("0.01 en") << 0.01 << "en" << 3 << false << "0.01";
        QTest::newRow("whole") << 100.0 << "tr" << 3 << false << "100";
        QTest::newRow("three decimals en") << 12.3456 << "en" << 3 << false << "12.346";
        QTest::newRow("three decimals de") << 12.3456 << "de" << 3 << false << "12,346";
        QTest::newRow("below a thousandth") << 0.0004 << "en" << 3 << false << "0";
        QTest::newRow("no thousands separator") << 1234.5 << "en" << 3 << false << "1234.5";
        QTest::newRow("negative deviation en") << -5.263 << "en" << 1 << true << "-5.3";
        QTest::newRow("negative deviation tr") << -5.263 << "tr" << 1 << true << "-5,3";
        QTest::newRow("positive deviation") << 2.7027 << "en" << 1 << true << "+2.7";
        // Nothing of -0.04 is left at one decimal, and the text is a bare "0" without the minus
        // sign.
        QTest::newRow("tiny deviation") << -0.04 << "en" << 1 << true << "0";
        QTest::newRow("tiny positive deviation") << 0.09 << "de" << 1 << true << "0";
        QTest::newRow("two decimals") << 191.25 << "tr" << 2 << false << "191,25";
        QTest::newRow("not a number") << kNaN << "en" << 3 << false << "\u2014";
        QTest::newRow("infinity") << kInf << "tr" << 3 << false << "\u2014";
    }
    void shownNumber()
    {
        QFETCH(double, value);
        QFETCH(QString, lang);
        QFETCH(int, decimals);
        QFETCH(bool, withSign);
        QFETCH(QString, expected);
        QCOMPARE(formatDoseNumber(value, lang, decimals, withSign), expected);
    }

    // The weight handed over is written as the weight field reads it in the language.
    void handedOverWeight_data()
    {
        QTest::addColumn<double>("weight");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("expected");
        QTest::newRow("12.5 en") << 12.5 << "en" << "12.5";
        QTest::newRow("12.5 tr") << 12.5 << "tr" << "12,5";
        QTest::newRow("20 de") << 20.0 << "de" << "20";
        QTest::newRow("12.75 de") << 12.75 << "de" << "12,75";
        QTest::newRow("0.5 en") << 0.5 << "en" << "0.5";
        QTest::newRow("two decimals at most") << 12.754 << "en" << "12.75";
    }
    void handedOverWeight()
    {
        QFETCH(double, weight);
        QFETCH(QString, lang);
        QFETCH(QString, expected);
        QCOMPARE(weightFieldText(weight, lang), expected);
        // The field reads it back as the weight to two decimals.
        QCOMPARE(parseDoseNumber(expected, lang, FieldRange::own), std::round(weight * 100) / 100);
    }
};

QTEST_GUILESS_MAIN(TestDosingNumberText)
#include "tst_dosing_number_text.moc"
