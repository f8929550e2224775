// Typed numbers in the three languages: "1,5" and "1.5" everywhere, a thousands-grouped text of
// the language refused (never a decimal a thousand times too small), on a field without a range
// of its own also a mark before exactly three digits in every language, a text refused in the
// language it was typed in still refused in another, the message of each refusal, and the text a
// field shows for a number read back as that number.
#include "base/typed_number.h"

#include <QtTest>

using namespace clinova;

namespace {

// A reading as the table writes it: the number's digits, or "grouped", "ambiguous", "empty", "nan".
QString described(const TypedNumber &read)
{
    switch (read.kind) {
    case TypedNumber::Kind::number:
        return QString::number(read.value, 'g', 17);
    case TypedNumber::Kind::empty:
        return QStringLiteral("empty");
    case TypedNumber::Kind::thousandsGrouped:
        return QStringLiteral("grouped");
    case TypedNumber::Kind::ambiguous:
        return QStringLiteral("ambiguous");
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
    // en, de and tr: the reading on a field with a range of its own. withoutRange: the reading in
    // all three languages on a field without one, where it differs.
    void reads_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("en");
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("tr");
        QTest::addColumn<QString>("withoutRange");
        // Either mark is a decimal mark wherever it cannot group thousands.
        QTest::newRow("decimal comma") << "1,5" << "1.5" << "1.5" << "1.5" << "";
        QTest::newRow("decimal point") << "1.5" << "1.5" << "1.5" << "1.5" << "";
        QTest::newRow("two decimals") << "1,25" << "1.25" << "1.25" << "1.25" << "";
        QTest::newRow("two decimals, trailing zero") << "1,50" << "1.5" << "1.5" << "1.5" << "";
        QTest::newRow("tens with a decimal") << "12,5" << "12.5" << "12.5" << "12.5" << "";
        QTest::newRow("four decimals") << "1.5000" << "1.5" << "1.5" << "1.5" << "";
        QTest::newRow("leading zero, comma") << "0,125" << "0.125" << "0.125" << "0.125" << "";
        QTest::newRow("leading zero, point") << "0.125" << "0.125" << "0.125" << "0.125" << "";
        QTest::newRow("leading zero, three zeros") << "0.500" << "0.5" << "0.5" << "0.5" << "";
        QTest::newRow("mark first") << ".5" << "0.5" << "0.5" << "0.5" << "";
        QTest::newRow("mark first, three digits") << ",125" << "0.125" << "0.125" << "0.125" << "";
        QTest::newRow("mark last") << "5," << "5" << "5" << "5" << "";
        QTest::newRow("white space around") << " 12,5 " << "12.5" << "12.5" << "12.5" << "";
        QTest::newRow("sign") << "-2,5" << "-2.5" << "-2.5" << "-2.5" << "";
        // A mark before three digits groups thousands in the language that groups with it; on a
        // field without a range it could be either reading in every language.
        QTest::newRow("triglycerides 1,500") << "1,500" << "grouped" << "1.5" << "1.5" << "ambiguous";
        QTest::newRow("glucose 1.260") << "1.260" << "1.26" << "grouped" << "grouped" << "ambiguous";
        QTest::newRow("maximum 1.000") << "1.000" << "1" << "grouped" << "grouped" << "ambiguous";
        QTest::newRow("bottle 2.500") << "2.500" << "2.5" << "grouped" << "grouped" << "ambiguous";
        QTest::newRow("12,500") << "12,500" << "grouped" << "12.5" << "12.5" << "ambiguous";
        QTest::newRow("250.500") << "250.500" << "250.5" << "grouped" << "grouped" << "ambiguous";
        QTest::newRow("grouped with a sign") << "-4.000" << "-4" << "grouped" << "grouped" << "ambiguous";
        // A first group of four digits is no thousands group of the other language.
        QTest::newRow("1234,500") << "1234,500" << "grouped" << "1234.5" << "1234.5" << "";
        QTest::newRow("1234.500") << "1234.500" << "1234.5" << "grouped" << "grouped" << "";
        QTest::newRow("two groups, commas") << "1,500,000" << "grouped" << "nan" << "nan" << "";
        QTest::newRow("two groups, points") << "1.500.000" << "nan" << "grouped" << "grouped" << "";
        QTest::newRow("both marks, English order") << "1,500.5" << "grouped" << "grouped" << "grouped" << "";
        QTest::newRow("both marks, German order") << "1.500,5" << "grouped" << "grouped" << "grouped" << "";
        // Both marks where those before the last group nothing: neither reading can be meant.
        QTest::newRow("both marks, no groups") << "1,2.3" << "ambiguous" << "ambiguous" << "ambiguous" << "";
        QTest::newRow("1.5,00") << "1.5,00" << "ambiguous" << "ambiguous" << "ambiguous" << "";
        QTest::newRow("1,5.00") << "1,5.00" << "ambiguous" << "ambiguous" << "ambiguous" << "";
        QTest::newRow("both marks, groups of two") << "1.50,000" << "ambiguous" << "ambiguous" << "ambiguous" << "";
        QTest::newRow("both marks, two groups") << "1.500.000,25" << "grouped" << "grouped" << "grouped" << "";
        // Nothing, and texts that are no number.
        QTest::newRow("empty") << "" << "empty" << "empty" << "empty" << "";
        QTest::newRow("blank") << "   " << "empty" << "empty" << "empty" << "";
        QTest::newRow("two points") << "1.2.3" << "nan" << "nan" << "nan" << "";
        QTest::newRow("a group too short") << "1,500,00" << "nan" << "nan" << "nan" << "";
        QTest::newRow("lone point") << "." << "nan" << "nan" << "nan" << "";
        QTest::newRow("lone comma") << "," << "nan" << "nan" << "nan" << "";
        QTest::newRow("lone sign") << "-" << "nan" << "nan" << "nan" << "";
        QTest::newRow("exponent") << "1e3" << "nan" << "nan" << "nan" << "";
        QTest::newRow("letter O") << "7O" << "nan" << "nan" << "nan" << "";
        // Spaces between thousands group them in every language: refused as grouped, never read
        // as 1 and 500, nor 1.5; any other space makes no number.
        QTest::newRow("grouped with a space") << "1 500" << "grouped" << "grouped" << "grouped" << "";
        QTest::newRow("5 000") << "5 000" << "grouped" << "grouped" << "grouped" << "";
        QTest::newRow("two groups with spaces") << "12 500 000" << "grouped" << "grouped" << "grouped" << "";
        QTest::newRow("a no-break space") << "1\u00A0500" << "grouped" << "grouped" << "grouped" << "";
        QTest::newRow("a thin space") << "1\u2009500" << "grouped" << "grouped" << "grouped" << "";
        QTest::newRow("a narrow no-break space") << "1\u202F500" << "grouped" << "grouped" << "grouped" << "";
        QTest::newRow("spaces and a decimal") << "1 500,5" << "grouped" << "grouped" << "grouped" << "";
        QTest::newRow("spaces with a sign") << "-1 500" << "grouped" << "grouped" << "grouped" << "";
        QTest::newRow("a space inside a number") << "1 5" << "nan" << "nan" << "nan" << "";
        QTest::newRow("a space before two digits") << "15 00" << "nan" << "nan" << "nan" << "";
        QTest::newRow("a space before four digits") << "1 5000" << "nan" << "nan" << "nan" << "";
        QTest::newRow("two spaces") << "1  500" << "nan" << "nan" << "nan" << "";
        QTest::newRow("a first group with a zero") << "0 500" << "nan" << "nan" << "nan" << "";
        QTest::newRow("a unit after a space") << "5 kg" << "nan" << "nan" << "nan" << "";
        // The minus sign of a pasted text is a minus.
        QTest::newRow("the minus sign") << "\u22125" << "-5" << "-5" << "-5" << "";
        QTest::newRow("the minus sign, a decimal") << "\u22122,5" << "-2.5" << "-2.5" << "-2.5" << "";
        QTest::newRow("the minus sign, grouped") << "\u22124.000" << "-4" << "grouped" << "grouped" << "ambiguous";
        QTest::newRow("the minus sign alone") << "\u2212" << "nan" << "nan" << "nan" << "";
        QTest::newRow("two signs") << "-\u22125" << "nan" << "nan" << "nan" << "";
        QTest::newRow("too large for a double") << QString(400, QLatin1Char('9')) << "nan" << "nan" << "nan" << "";
    }
    void reads()
    {
        QFETCH(QString, text);
        QFETCH(QString, en);
        QFETCH(QString, de);
        QFETCH(QString, tr);
        QFETCH(QString, withoutRange);
        const std::pair<QStringView, QString> languages[] = {{u"en", en}, {u"de", de}, {u"tr", tr}};
        for (const auto &[lang, withRange] : languages) {
            QCOMPARE(described(readTypedNumber(text, lang, FieldRange::own)), withRange);
            QCOMPARE(described(readTypedNumber(text, lang, FieldRange::none)),
                     withoutRange.isEmpty() ? withRange : withoutRange);
        }
        // Any other code reads as Turkish, as the translation lookups do.
        for (const FieldRange range : {FieldRange::own, FieldRange::none})
            QCOMPARE(readTypedNumber(text, u"fr", range), readTypedNumber(text, u"tr", range));
    }

    // A field whose range holds both readings of "1.000" (1 and 1000) is read as one without a
    // range; one whose range refuses a number a thousand times off keeps the language's rule.
    void rangeFromLimits_data()
    {
        QTest::addColumn<std::optional<double>>("min");
        QTest::addColumn<std::optional<double>>("max");
        QTest::addColumn<bool>("ownRange");
        const std::optional<double> none;
        QTest::newRow("opioid and steroid dose 0.1 - 10000") << std::optional(0.1) << std::optional(10000.0) << false;
        QTest::newRow("vasoactive concentration 0.001 - 1000") << std::optional(0.001) << std::optional(1000.0) << false;
        QTest::newRow("paracetamol level 0 - 2000") << std::optional(0.0) << std::optional(2000.0) << false;
        QTest::newRow("urine output 0 - 10000") << std::optional(0.0) << std::optional(10000.0) << false;
        QTest::newRow("HbA1c 1 - 1000") << std::optional(1.0) << std::optional(1000.0) << false;
        QTest::newRow("2 - 2000") << std::optional(2.0) << std::optional(2000.0) << false;
        QTest::newRow("no limits") << none << none << false;
        QTest::newRow("a minimum alone") << std::optional(5.0) << none << false;
        QTest::newRow("a maximum of 1000 alone") << none << std::optional(1000.0) << false;
        QTest::newRow("weight 1 - 300") << std::optional(1.0) << std::optional(300.0) << true;
        QTest::newRow("hours 0 - 72") << std::optional(0.0) << std::optional(72.0) << true;
        QTest::newRow("0.5 - 999.9") << std::optional(0.5) << std::optional(999.9) << true;
        QTest::newRow("2 - 1999") << std::optional(2.0) << std::optional(1999.0) << true;
        QTest::newRow("a maximum of 300 alone") << none << std::optional(300.0) << true;
    }
    void rangeFromLimits()
    {
        QFETCH(std::optional<double>, min);
        QFETCH(std::optional<double>, max);
        QFETCH(bool, ownRange);
        QCOMPARE(fieldRangeFor(min, max), ownRange ? FieldRange::own : FieldRange::none);
    }

    // The text a field shows for the number it read, after a change of language: the text as
    // typed while the new language reads it as that number, else the number in the new language.
    void shownTextKeepsTheNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("typedIn");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<bool>("ownRange");
        QTest::addColumn<QString>("shown");
        QTest::newRow("1.360 typed in English, in German") << "1.360" << "en" << 1.36 << "de" << true << "1,36";
        QTest::newRow("1.360 typed in English, in Turkish") << "1.360" << "en" << 1.36 << "tr" << true << "1,36";
        QTest::newRow("1,125 typed in German, in English") << "1,125" << "de" << 1.125 << "en" << true << "1.125";
        QTest::newRow("1,5 read alike") << "1,5" << "en" << 1.5 << "de" << true << "1,5";
        QTest::newRow("12.5 read alike") << "12.5" << "de" << 12.5 << "en" << true << "12.5";
        QTest::newRow("1,36 back in English") << "1,36" << "de" << 1.36 << "en" << true << "1,36";
        QTest::newRow("no range, four digits first") << "1234.567" << "en" << 1234.567 << "de" << false << "1234,567";
        QTest::newRow("no range, 0.125") << "0.125" << "en" << 0.125 << "de" << false << "0.125";
    }
    void shownTextKeepsTheNumber()
    {
        QFETCH(QString, text);
        QFETCH(QString, typedIn);
        QFETCH(double, value);
        QFETCH(QString, lang);
        QFETCH(bool, ownRange);
        QFETCH(QString, shown);
        const FieldRange range = ownRange ? FieldRange::own : FieldRange::none;
        const TypedText typed{text, typedIn};
        QCOMPARE(typed.read(typedIn, range).number(), std::optional<double>(value));
        QCOMPARE(typedNumberTextFor(typed, value, lang, range), shown);
        QCOMPARE(readTypedNumber(shown, lang, range).number(), std::optional<double>(value));
    }

    // A text read in another language than the one it was typed in: what the language it was
    // typed in refuses stays refused ("1,500" typed in English is no 1.5 in German), and what the
    // new language refuses is refused too.
    void readsAfterAChangeOfLanguage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("typedIn");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<bool>("withRange");
        QTest::addColumn<QString>("expected");
        QTest::newRow("1,500 typed in English, read in German") << "1,500" << "en" << "de" << true << "grouped";
        QTest::newRow("1.500 typed in German, read in English") << "1.500" << "de" << "en" << true << "grouped";
        QTest::newRow("1.260 typed in English, read in German") << "1.260" << "en" << "de" << true << "grouped";
        QTest::newRow("1,260 typed in Turkish, read in English") << "1,260" << "tr" << "en" << true << "grouped";
        QTest::newRow("two groups typed in English, read in German") << "1,500,000" << "en" << "de" << true << "grouped";
        QTest::newRow("1234,500 typed in English, no range") << "1234,500" << "en" << "de" << false << "grouped";
        QTest::newRow("1234,500 typed in German, no range") << "1234,500" << "de" << "en" << false << "grouped";
        QTest::newRow("1,000 with no range in any language") << "1,000" << "tr" << "en" << false << "ambiguous";
        QTest::newRow("decimals read alike") << "12,5" << "en" << "de" << true << "12.5";
        QTest::newRow("Turkish and German alike") << "1,500" << "tr" << "de" << true << "1.5";
        QTest::newRow("typed in the same language") << "1,500" << "de" << "de" << true << "1.5";
        QTest::newRow("no number, then a number") << "1.2.3" << "en" << "de" << true << "nan";
    }
    void readsAfterAChangeOfLanguage()
    {
        QFETCH(QString, text);
        QFETCH(QString, typedIn);
        QFETCH(QString, lang);
        QFETCH(bool, withRange);
        QFETCH(QString, expected);
        const FieldRange range = withRange ? FieldRange::own : FieldRange::none;
        QCOMPARE(described(readTypedNumber(text, lang, {range, typedIn})), expected);
    }

    // The message under a refused text names the text, its thousands reading written without
    // separators and, where the field's limits refuse that reading, how to write its decimal
    // reading, each as the field reads it back in the language; no message for other readings.
    void refusalMessages_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<bool>("withRange");
        QTest::addColumn<QVariantList>("limits"); // min and max, or empty for none known
        QTest::addColumn<QStringList>("refusal"); // key, text, thousands, decimal
        const QVariantList weight{0.5, 100.0};
        const QVariantList dose{0.1, 10000.0};
        const QString grouped = QStringLiteral("ui.noThousandsSeparator");
        const QString outOfRange = QStringLiteral("ui.thousandsOutOfRange");
        const QString ambiguous = QStringLiteral("ui.ambiguousThousands");
        const QString oneReading = QStringLiteral("ui.unclearNumberOneReading");
        const QVariantList level{0.0, 2000.0};
        QTest::newRow("1.500 on a weight in Turkish")
            << " 1.500 " << "tr" << true << weight << QStringList{outOfRange, "1.500", "1500", "1,5"};
        QTest::newRow("1,500 on a weight in English")
            << "1,500" << "en" << true << weight << QStringList{outOfRange, "1,500", "1500", "1.5"};
        QTest::newRow("1.500 typed in Turkish, on a weight in English")
            << "1.500" << "en" << true << weight << QStringList{outOfRange, "1.500", "1500", "1.5"};
        QTest::newRow("1.500.000 on a weight: no decimal")
            << "1.500.000" << "de" << true << weight << QStringList{outOfRange, "1.500.000", "1500000", ""};
        QTest::newRow("2.000 on a weight: a whole decimal")
            << "2.000" << "de" << true << weight << QStringList{outOfRange, "2.000", "2000", "2"};
        QTest::newRow("1,500 on a dose in English")
            << "1,500" << "en" << false << dose << QStringList{ambiguous, "1,500", "1500", "1.5"};
        QTest::newRow("1.125 on a dose in German: the decimal keeps four digits")
            << "1.125" << "de" << false << dose << QStringList{ambiguous, "1.125", "1125", "1,1250"};
        QTest::newRow("1.500,5 on a dose in German")
            << "1.500,5" << "de" << false << dose << QStringList{grouped, "1.500,5", "1500,5", ""};
        QTest::newRow("1,500.5 on a dose in English")
            << "1,500.5" << "en" << false << dose << QStringList{grouped, "1,500.5", "1500.5", ""};
        // Both marks that group nothing: no reading is offered, not 15 for "1.5,00".
        QTest::newRow("1.5,00 on a weight in German")
            << "1.5,00" << "de" << true << weight << QStringList{"ui.unclearNumber", "1.5,00", "", ""};
        QTest::newRow("1,5.00 on a dose in English")
            << "1,5.00" << "en" << false << dose << QStringList{"ui.unclearNumber", "1,5.00", "", ""};
        // One mark before three digits that the field could read either way, of which its limits
        // take one reading: unclear, that reading offered, no claim of a thousands separator.
        QTest::newRow("5.000 on a range of 1 - 2000")
            << "5.000"
            << "en" << false << QVariantList{1.0, 2000.0} << QStringList{oneReading, "5.000", "5000", "5"};
        QTest::newRow("1.000 on a range of 10 - 100000: the decimal is refused")
            << "1.000"
            << "en" << false << QVariantList{10.0, 100000.0} << QStringList{oneReading, "1.000", "1000", ""};
        QTest::newRow("4,687 on the paracetamol level in German")
            << "4,687"
            << "de" << false << level << QStringList{oneReading, "4,687", "4687", "4,6870"};
        QTest::newRow("4,687 on the paracetamol level in Turkish")
            << "4,687"
            << "tr" << false << level << QStringList{oneReading, "4,687", "4687", "4,6870"};
        QTest::newRow("4.687 on the paracetamol level in Turkish")
            << "4.687"
            << "tr" << false << level << QStringList{oneReading, "4.687", "4687", "4,6870"};
        QTest::newRow("4.687 on the paracetamol level in English")
            << "4.687"
            << "en" << false << level << QStringList{oneReading, "4.687", "4687", "4.6870"};
        QTest::newRow("1,500 on a range of 0.001 - 1000 in English")
            << "1,500"
            << "en" << false << QVariantList{0.001, 1000.0} << QStringList{oneReading, "1,500", "1500", "1.5"};
        QTest::newRow("1,500 whole only, no limits known")
            << "1,500"
            << "de" << false << QVariantList{} << QStringList{oneReading, "1,500", "1500", ""};
        // Neither reading within the limits (only a sign takes both below them).
        QTest::newRow("-4,000 on a range of 0 - 10000")
            << "-4,000"
            << "de" << false << QVariantList{0.0, 10000.0} << QStringList{outOfRange, "-4,000", "-4000", ""};
        // Spaces between thousands: the thousands message a grouping mark gets, with no decimal
        // reading, since a space is no decimal mark.
        QTest::newRow("1 500 on a dose in German")
            << "1 500" << "de" << false << dose << QStringList{grouped, "1 500", "1500", ""};
        QTest::newRow("5 000 on a dose in English")
            << "5 000" << "en" << false << dose << QStringList{grouped, "5 000", "5000", ""};
        QTest::newRow("1 500 on a weight in Turkish")
            << "1 500" << "tr" << true << weight << QStringList{outOfRange, "1 500", "1500", ""};
        QTest::newRow("1 500,5 on a dose in German")
            << "1 500,5" << "de" << false << dose << QStringList{grouped, "1 500,5", "1500,5", ""};
        QTest::newRow("a no-break space on a dose in English")
            << "1\u00A0500" << "en" << false << dose << QStringList{grouped, "1\u00A0500", "1500", ""};
        QTest::newRow("the minus sign, grouped with a space")
            << "\u22121 500" << "en" << false << dose << QStringList{outOfRange, "\u22121 500", "-1500", ""};
        QTest::newRow("dosing weight of its own range, no limits known")
            << "1.500" << "tr" << true << QVariantList{} << QStringList{outOfRange, "1.500", "1500", "1,5"};
        QTest::newRow("dosing amount without a range")
            << "1.500" << "tr" << false << QVariantList{} << QStringList{ambiguous, "1.500", "1500", "1,5"};
        QTest::newRow("a number") << "1,5" << "en" << false << QVariantList{} << QStringList{"", "", "", ""};
        QTest::newRow("empty") << "" << "en" << true << weight << QStringList{"", "", "", ""};
        QTest::newRow("no number") << "1.2.3" << "en" << true << weight << QStringList{"", "", "", ""};
    }
    void refusalMessages()
    {
        QFETCH(QString, text);
        QFETCH(QString, lang);
        QFETCH(bool, withRange);
        QFETCH(QVariantList, limits);
        QFETCH(QStringList, refusal);
        const FieldRange range = withRange ? FieldRange::own : FieldRange::none;
        // The one row whose text was typed in another language names it in its tag.
        const QString typedIn = QString::fromLatin1(QTest::currentDataTag()).contains(QLatin1String("typed in Turkish"))
                                    ? QStringLiteral("tr")
                                    : QString();
        const TypedNumber read = readTypedNumber(text, lang, {range, typedIn});
        const std::optional<double> min = limits.isEmpty() ? std::nullopt : std::optional(limits.at(0).toDouble());
        const std::optional<double> max = limits.isEmpty() ? std::nullopt : std::optional(limits.at(1).toDouble());
        const bool wholeOnly = QString::fromLatin1(QTest::currentDataTag()).contains(QLatin1String("whole only"));
        const TypedNumberRefusal got = typedNumberRefusal(read, text, lang, range, min, max, wholeOnly);
        QCOMPARE((QStringList{got.key, got.text, got.thousands, got.decimal}), refusal);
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
            QCOMPARE(readTypedNumber(typedNumberText(value, lang), lang, FieldRange::own).number(),
                     std::optional<double>(value));
    }

    // A number the app writes into a field with at most two decimals (a handed-over weight, a
    // suggested renal value): rounded, trailing zeros dropped, the language's mark; every field,
    // also one without a range, reads it back as the rounded value.
    void roundedNumbersReadBack_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("en");
        QTest::addColumn<QString>("de");
        QTest::newRow("12.5 kg") << 12.5 << 2 << "12.5" << "12,5";
        QTest::newRow("20 kg") << 20.0 << 2 << "20" << "20";
        QTest::newRow("12.75 kg") << 12.75 << 2 << "12.75" << "12,75";
        QTest::newRow("1500 kg") << 1500.0 << 2 << "1500" << "1500";
        QTest::newRow("1.125 to two decimals") << 1.125 << 2 << "1.13" << "1,13";
        QTest::newRow("eGFR 45") << 45.0 << 1 << "45" << "45";
        QTest::newRow("eGFR 45.25") << 45.25 << 1 << "45.3" << "45,3";
        QTest::newRow("eGFR 59.96") << 59.96 << 1 << "60" << "60";
        QTest::newRow("tiny negative") << -0.004 << 2 << "0" << "0";
    }
    void roundedNumbersReadBack()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, en);
        QFETCH(QString, de);
        QCOMPARE(typedNumberText(value, u"en", decimals), en);
        QCOMPARE(typedNumberText(value, u"de", decimals), de);
        QCOMPARE(typedNumberText(value, u"tr", decimals), de);
        const double rounded = en.toDouble();
        for (const QStringView lang : {u"en", u"de", u"tr"}) {
            for (const FieldRange range : {FieldRange::own, FieldRange::none})
                QCOMPARE(readTypedNumber(typedNumberText(value, lang, decimals), lang, {range, {}}).number(),
                         std::optional<double>(rounded));
        }
    }
};

QTEST_GUILESS_MAIN(TestTypedNumber)
#include "tst_typed_number.moc"
