// Typed numbers in the three languages: "1,5" and "1.5" everywhere, a thousands-grouped text of
// the language refused (never a decimal a thousand times too small), and the text a field shows
// for a number read back as that number.
#include "base/typed_number.h"

#include <QtTest>

using namespace clinova;

namespace {

// A reading as the table writes it: the number's digits, or "grouped", "empty", "nan".
QString described(const TypedNumber &read)
{
    switch (read.kind) {
    case TypedNumber::Kind::number:
        return QString::number(read.value, 'g', 17);
    case TypedNumber::Kind::empty:
        return QStringLiteral("empty");
    case TypedNumber::Kind::thousandsGrouped:
        return QStringLiteral("grouped");
    case TypedNumber::Kind::notANumber:
        return QStringLiteral("nan");
    }
    return {};
}

} // namespace

class TestTypedNumber : public QObject
{
    Q_OBJECT
private slots:
    void reads_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("en");
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("tr");
        // Either mark is a decimal mark wherever it cannot group thousands.
        QTest::newRow("decimal comma") << "1,5" << "1.5" << "1.5" << "1.5";
        QTest::newRow("decimal point") << "1.5" << "1.5" << "1.5" << "1.5";
        QTest::newRow("two decimals") << "1,50" << "1.5" << "1.5" << "1.5";
        QTest::newRow("four decimals") << "1.5000" << "1.5" << "1.5" << "1.5";
        QTest::newRow("leading zero, comma") << "0,125" << "0.125" << "0.125" << "0.125";
        QTest::newRow("leading zero, point") << "0.125" << "0.125" << "0.125" << "0.125";
        QTest::newRow("mark first") << ".5" << "0.5" << "0.5" << "0.5";
        QTest::newRow("mark last") << "5," << "5" << "5" << "5";
        QTest::newRow("white space around") << " 12,5 " << "12.5" << "12.5" << "12.5";
        QTest::newRow("sign") << "-2,5" << "-2.5" << "-2.5" << "-2.5";
        // A mark before three digits groups thousands in the language that groups with it.
        QTest::newRow("triglycerides 1,500") << "1,500" << "grouped" << "1.5" << "1.5";
        QTest::newRow("glucose 1.260") << "1.260" << "1.26" << "grouped" << "grouped";
        QTest::newRow("12,500") << "12,500" << "grouped" << "12.5" << "12.5";
        QTest::newRow("1234,500") << "1234,500" << "grouped" << "1234.5" << "1234.5";
        QTest::newRow("two groups, commas") << "1,500,000" << "grouped" << "nan" << "nan";
        QTest::newRow("two groups, points") << "1.500.000" << "nan" << "grouped" << "grouped";
        QTest::newRow("grouped with a sign") << "-4.000" << "-4" << "grouped" << "grouped";
        QTest::newRow("both marks, English order") << "1,500.5" << "grouped" << "grouped" << "grouped";
        QTest::newRow("both marks, German order") << "1.500,5" << "grouped" << "grouped" << "grouped";
        QTest::newRow("both marks, no groups") << "1,2.3" << "grouped" << "grouped" << "grouped";
        // Nothing, and texts that are no number.
        QTest::newRow("empty") << "" << "empty" << "empty" << "empty";
        QTest::newRow("blank") << "   " << "empty" << "empty" << "empty";
        QTest::newRow("two points") << "1.2.3" << "nan" << "nan" << "nan";
        QTest::newRow("a group too short") << "1,500,00" << "nan" << "nan" << "nan";
        QTest::newRow("lone point") << "." << "nan" << "nan" << "nan";
        QTest::newRow("lone comma") << "," << "nan" << "nan" << "nan";
        QTest::newRow("lone sign") << "-" << "nan" << "nan" << "nan";
        QTest::newRow("exponent") << "1e3" << "nan" << "nan" << "nan";
        QTest::newRow("letter O") << "7O" << "nan" << "nan" << "nan";
        QTest::newRow("inner space") << "1 500" << "nan" << "nan" << "nan";
        QTest::newRow("too large for a double") << QString(400, QLatin1Char('9')) << "nan" << "nan" << "nan";
    }
    void reads()
    {
        QFETCH(QString, text);
        QFETCH(QString, en);
        QFETCH(QString, de);
        QFETCH(QString, tr);
        QCOMPARE(described(readTypedNumber(text, u"en")), en);
        QCOMPARE(described(readTypedNumber(text, u"de")), de);
        QCOMPARE(described(readTypedNumber(text, u"tr")), tr);
        // Any other code reads as Turkish, as the translation lookups do.
        QCOMPARE(readTypedNumber(text, u"fr"), readTypedNumber(text, u"tr"));
    }

    // What a field shows for a number reads back as that number in the same language; in Turkish
    // and German with the decimal comma, so that 1.125 never shows as "1.125" (1125 there).
    void shownNumbersReadBack_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("en");
        QTest::addColumn<QString>("de");
        QTest::newRow("three decimals") << 1.125 << "1.125" << "1,125";
        QTest::newRow("whole") << 7.0 << "7.0" << "7,0";
        QTest::newRow("thousands") << 1500.0 << "1500.0" << "1500,0";
        QTest::newRow("below one") << 0.125 << "0.125" << "0,125";
        QTest::newRow("many decimals") << 1234.567 << "1234.567" << "1234,567";
        QTest::newRow("negative") << -2.5 << "-2.5" << "-2,5";
    }
    void shownNumbersReadBack()
    {
        QFETCH(double, value);
        QFETCH(QString, en);
        QFETCH(QString, de);
        QCOMPARE(typedNumberText(value, u"en"), en);
        QCOMPARE(typedNumberText(value, u"de"), de);
        QCOMPARE(typedNumberText(value, u"tr"), de);
        for (const QStringView lang : {u"en", u"de", u"tr"})
            QCOMPARE(readTypedNumber(typedNumberText(value, lang), lang).number(), std::optional<double>(value));
    }
};

QTEST_GUILESS_MAIN(TestTypedNumber)
#include "tst_typed_number.moc"
