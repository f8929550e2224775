// How the dosing screens read typed numbers (comma or point, trimmed, optional and whole fields)
// and write the numbers they show (decimals by mode, decimal comma outside English, signs, the
// "—" of a value that is not finite) and the weight handed from one mode to another.
#include "dosing/dosing_number_text.h"

#include "dosing/dosing_test_helpers.h"

#include <QTest>

#include <limits>

using namespace clinova;
using namespace Qt::Literals::StringLiterals;

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
}

class TestDosingNumberText : public QObject
{
    Q_OBJECT

private slots:
    void requiredNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<double>("expected");
        QTest::newRow("point") << "2.5" << "tr" << 2.5;
        QTest::newRow("comma") << "2,5" << "en" << 2.5;
        QTest::newRow("trimmed") << "  12,75 " << "de" << 12.75;
        QTest::newRow("whole") << "20" << "tr" << 20.0;
        QTest::newRow("leading point") << ".5" << "tr" << 0.5;
        QTest::newRow("empty") << "" << "tr" << kNaN;
        QTest::newRow("spaces") << "   " << "tr" << kNaN;
        QTest::newRow("comma and point") << "1,2.3" << "tr" << kNaN;
        QTest::newRow("two points") << "1.2.3" << "tr" << kNaN;
        QTest::newRow("lone comma") << "," << "tr" << kNaN;
        QTest::newRow("minus sign") << "-2" << "tr" << kNaN;
        QTest::newRow("plus sign") << " +2" << "tr" << kNaN;
        QTest::newRow("exponent") << "1e3" << "tr" << kNaN;
        QTest::newRow("letters") << "abc" << "tr" << kNaN;
        // A thousands-grouped maximum is no number, never 1 mg.
        QTest::newRow("1,000 in English") << "1,000" << "en" << kNaN;
        QTest::newRow("1,000 in Turkish") << "1,000" << "tr" << 1.0;
        QTest::newRow("1.000 in German") << "1.000" << "de" << kNaN;
        QTest::newRow("1.000 in English") << "1.000" << "en" << 1.0;
    }
    void requiredNumber()
    {
        QFETCH(QString, text);
        QFETCH(QString, lang);
        QFETCH(double, expected);
        QCOMPARE_REAL(parseDoseNumber(text, lang), expected);
    }

    void optionalNumber()
    {
        QVERIFY(!parseOptionalDoseNumber(u"", u"tr"_s).has_value());
        QVERIFY(!parseOptionalDoseNumber(u"   ", u"tr"_s).has_value());
        QCOMPARE_REAL(parseOptionalDoseNumber(u"7,5", u"tr"_s), std::optional<double>(7.5));
        // Text that is no number stays present, so the service refuses that field.
        const std::optional<double> broken = parseOptionalDoseNumber(u"1,2.3", u"tr"_s);
        QVERIFY(broken.has_value());
        QVERIFY(std::isnan(*broken));
    }

    // The screens refuse the first field whose text groups thousands in the language.
    void firstThousandsGroupedField()
    {
        const QStringList texts = {u"12"_s, u"2.5"_s, u"4,000"_s, u"1.000"_s};
        QCOMPARE(firstThousandsGrouped(texts, u"en"_s), std::optional<int>(2));
        QCOMPARE(firstThousandsGrouped(texts, u"de"_s), std::optional<int>(3));
        QCOMPARE(firstThousandsGrouped(texts.mid(0, 2), u"tr"_s), std::nullopt);
    }

    void wholeNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("expected"); // -1: none
        QTest::newRow("digits") << "3" << qint64(3);
        QTest::newRow("zero") << "0" << qint64(0);
        QTest::newRow("whole with point") << "2.0" << qint64(2);
        QTest::newRow("fraction") << "2,5" << qint64(-1);
        QTest::newRow("empty") << "" << qint64(-1);
        QTest::newRow("not a number") << "1.2.3" << qint64(-1);
        QTest::newRow("beyond exact integers") << "99999999999999999999" << qint64(-1);
    }
    void wholeNumber()
    {
        QFETCH(QString, text);
        QFETCH(qint64, expected);
        const std::optional<qint64> parsed = parseWholeNumber(text, u"tr"_s);
        QCOMPARE(parsed.value_or(-1), expected);
    }

    void shownNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("withSign");
        QTest::addColumn<QString>("expected");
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

    void handedOverWeight_data()
    {
        QTest::addColumn<double>("weight");
        QTest::addColumn<QString>("expected");
        QTest::newRow("12.5") << 12.5 << "12.5";
        QTest::newRow("20") << 20.0 << "20";
        QTest::newRow("12.75") << 12.75 << "12.75";
        QTest::newRow("0.5") << 0.5 << "0.5";
    }
    void handedOverWeight()
    {
        QFETCH(double, weight);
        QFETCH(QString, expected);
        QCOMPARE(weightFieldText(weight), expected);
    }
};

QTEST_GUILESS_MAIN(TestDosingNumberText)
#include "tst_dosing_number_text.moc"
