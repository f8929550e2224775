#include "base/typed_number.h"

#include "base/number_format.h"

#include <algorithm>
#include <cmath>

namespace clinova {

namespace {

// The minus sign, which a text pasted from a document may hold for "-".
constexpr QChar kMinusSign = u'\u2212';

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Whether `digits` (digits and marks only) is a thousands-grouped number with `mark` between the
// groups: a first group that does not start with 0, then one or more groups of exactly three
// digits, each after one mark.
bool isGrouped(QStringView digits, QChar mark)
{
    const qsizetype firstMark = digits.indexOf(mark);
    if (firstMark <= 0 || digits.front() == u'0')
        return false;
    qsizetype groupStart = firstMark + 1;
    while (true) {
        const qsizetype groupEnd = groupStart + 3;
        if (groupEnd > digits.size())
            return false;
        for (qsizetype i = groupStart; i < groupEnd; ++i) {
            if (!isAsciiDigit(digits[i]))
                return false;
        }
        if (groupEnd == digits.size())
            return true;
        if (digits[groupEnd] != mark)
            return false;
        groupStart = groupEnd + 1;
    }
}

// Whether `digits` (digits and marks only) is one mark before exactly three digits after a first
// group of one to three digits that does not start with 0: "1.000", "1,500", "250.000".
bool isAmbiguousGroup(QStringView digits)
{
    qsizetype mark = -1;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (!isAsciiDigit(digits[i])) {
            if (mark >= 0)
                return false;
            mark = i;
        }
    }
    return mark >= 1 && mark <= 3 && digits.front() != u'0' && digits.size() - mark - 1 == 3;
}

// Whether `digits` holds both marks and what stands before its last mark groups thousands with the
// other mark ("1,500.5", "1.500,5"); "1.5,00" and "1,2.3" group nothing.
bool groupsBeforeLastMark(QStringView digits)
{
    const qsizetype last = std::max(digits.lastIndexOf(u','), digits.lastIndexOf(u'.'));
    if (last < 0)
        return false;
    const QChar other = digits[last] == u',' ? u'.' : u',';
    return isGrouped(digits.first(last), other);
}

bool isSign(QChar c)
{
    return c == u'-' || c == u'+' || c == kMinusSign;
}

// A trimmed text without its sign, when it begins with one.
QStringView afterSign(QStringView trimmed)
{
    return trimmed.sliced(!trimmed.isEmpty() && isSign(trimmed.front()) ? 1 : 0);
}

// A space that may stand between thousands: a blank, a no-break or a thin space.
bool isGroupSpace(QChar c)
{
    return c.category() == QChar::Separator_Space;
}

// Whether `digits` (after the sign) is a number grouped with spaces: a first group that does not
// start with 0, then groups of exactly three digits, each after one space ("1 500", "12 500 000"),
// and after them at most one decimal mark and digits ("1 500,5").
bool isSpaceGrouped(QStringView digits)
{
    if (std::none_of(digits.begin(), digits.end(), isGroupSpace))
        return false;
    qsizetype mark = 0;
    while (mark < digits.size() && digits[mark] != u',' && digits[mark] != u'.')
        ++mark;
    QString whole;
    for (const QChar c : digits.first(mark)) {
        if (isGroupSpace(c))
            whole.append(u' ');
        else if (isAsciiDigit(c))
            whole.append(c);
        else
            return false;
    }
    const QStringView fraction = mark < digits.size() ? digits.sliced(mark + 1) : QStringView();
    return isGrouped(whole, u' ') && std::all_of(fraction.begin(), fraction.end(), isAsciiDigit);
}

// `text` without its group spaces, with "-" for the minus sign: what parseDecimal reads.
QString withoutGroupSpaces(QStringView text)
{
    QString plain;
    for (const QChar c : text) {
        if (!isGroupSpace(c))
            plain.append(c == kMinusSign ? QChar(u'-') : c);
    }
    return plain;
}

TypedNumber readInLanguage(QStringView text, QStringView lang, FieldRange range)
{
    using Kind = TypedNumber::Kind;
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QStringView digits = afterSign(trimmed);
    if (isSpaceGrouped(digits))
        return {Kind::thousandsGrouped};
    qsizetype commas = 0;
    qsizetype points = 0;
    for (const QChar c : digits) {
        if (c == u',')
            ++commas;
        else if (c == u'.')
            ++points;
        else if (!isAsciiDigit(c))
            return {Kind::notANumber};
    }
    if (commas > 0 && points > 0)
        return {groupsBeforeLastMark(digits) ? Kind::thousandsGrouped : Kind::ambiguous};
    if (range == FieldRange::none && isAmbiguousGroup(digits))
        return {Kind::ambiguous};
    const QChar groupMark = lang == u"en" ? u',' : u'.';
    if (isGrouped(digits, groupMark))
        return {Kind::thousandsGrouped};
    if (commas + points > 1)
        return {Kind::notANumber};
    QString decimal = trimmed.toString();
    if (commas == 1)
        decimal[decimal.indexOf(u',')] = u'.';
    if (decimal.front() == kMinusSign)
        decimal.front() = u'-';
    const std::optional<double> number = parseDecimal(decimal);
    if (!number)
        return {Kind::notANumber};
    return {Kind::number, *number};
}

// A reading of a refused text: its number and how many decimals it has.
struct Reading
{
    double value;
    int decimals;
};

// `digits` (an optional sign, digits and marks) with its last mark as the decimal point and no
// other marks; nullopt when that is no number.
std::optional<Reading> readWithDecimalMark(QString digits, qsizetype decimalMark)
{
    int decimals = 0;
    if (decimalMark >= 0) {
        decimals = int(digits.size() - decimalMark - 1);
        digits[decimalMark] = u'.';
    }
    QString plain;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i == decimalMark || (digits[i] != u',' && digits[i] != u'.'))
            plain.append(digits[i]);
    }
    const std::optional<double> value = parseDecimal(plain);
    if (!value)
        return std::nullopt;
    return Reading{*value, decimals};
}

// A refused text read with thousands separators: every mark a separator, but with both marks in
// it, or with spaces between its thousands, the last one the decimal mark ("1.500,5", "1,500.5"
// and "1 500,5" are 1500.5).
std::optional<Reading> thousandsReading(const QString &text, bool spaceGrouped)
{
    const QString plain = withoutGroupSpaces(text);
    const bool lastMarkDecimal = spaceGrouped || (plain.contains(u',') && plain.contains(u'.'));
    return readWithDecimalMark(plain,
                               lastMarkDecimal ? std::max(plain.lastIndexOf(u','), plain.lastIndexOf(u'.')) : -1);
}

// A refused text with one mark read as a decimal ("1.500" is 1.5); nullopt for any other text,
// and for one with spaces between its thousands, whose mark is its decimal mark already.
std::optional<Reading> decimalReading(const QString &text, bool spaceGrouped)
{
    const qsizetype marks = text.count(u',') + text.count(u'.');
    if (marks != 1 || spaceGrouped)
        return std::nullopt;
    const QString plain = withoutGroupSpaces(text);
    return readWithDecimalMark(plain, std::max(plain.indexOf(u','), plain.indexOf(u'.')));
}

// `reading` written with at most its own decimals in `lang`, trailing zeros dropped, so that a
// field of `range` reads it back as that number: where it would read one mark before three
// digits as ambiguous, a zero is added ("1,1250").
QString readableText(const Reading &reading, QStringView lang, FieldRange range)
{
    QString written = withLanguageMark(formatFixedTrimmed(reading.value, reading.decimals), lang);
    if (readInLanguage(written, lang, range).number() != reading.value)
        written.append(u'0');
    return written;
}

} // namespace

QString withLanguageMark(QString text, QStringView lang)
{
    if (lang != u"en") {
        const qsizetype point = text.indexOf(u'.');
        if (point >= 0)
            text[point] = u',';
    }
    return text;
}

bool startsWithSign(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    return !trimmed.isEmpty() && isSign(trimmed.front());
}

FieldRange fieldRangeFor(std::optional<double> min, std::optional<double> max)
{
    if (!max)
        return FieldRange::none;
    return *max >= 1000 * std::max(min.value_or(0), 1.0) ? FieldRange::none : FieldRange::own;
}

TypedNumber readTypedNumber(QStringView text, QStringView lang, const TypedNumberField &field)
{
    if (!field.typedIn.isEmpty() && field.typedIn != lang) {
        const TypedNumber asTyped = readInLanguage(text, field.typedIn, field.range);
        if (asTyped.isRefused())
            return asTyped;
    }
    return readInLanguage(text, lang, field.range);
}

TypedNumber TypedText::read(QStringView lang, FieldRange range) const
{
    return readTypedNumber(text, lang, {range, typedIn});
}

TypedNumberRefusal typedNumberRefusal(const TypedNumber &read, QStringView text, QStringView lang, FieldRange range,
                                      std::optional<double> min, std::optional<double> max, bool wholeOnly)
{
    if (!read.isRefused())
        return {};
    TypedNumberRefusal refusal;
    refusal.text = text.trimmed().toString();
    // Both marks that group nothing: no reading to offer.
    if (refusal.text.contains(u',') && refusal.text.contains(u'.') && read.kind == TypedNumber::Kind::ambiguous) {
        refusal.key = QStringLiteral("ui.unclearNumber");
        return refusal;
    }
    const bool spaceGrouped = isSpaceGrouped(afterSign(refusal.text));
    const std::optional<Reading> thousands = thousandsReading(refusal.text, spaceGrouped);
    if (!thousands) {
        refusal.key = QStringLiteral("ui.enterNumber");
        return refusal;
    }
    refusal.thousands = readableText(*thousands, lang, range);
    const bool limitsKnown = min || max;
    const auto takes = [&](double value) {
        return !(min && value < *min) && !(max && value > *max) && !(wholeOnly && value != std::floor(value));
    };
    // Without limits, a field of its own range is taken to refuse a number of a thousand or more.
    const bool takesThousands =
        limitsKnown ? takes(thousands->value) : range == FieldRange::none || thousands->value < 1000;
    const std::optional<Reading> decimal = decimalReading(refusal.text, spaceGrouped);
    const bool offersDecimal = decimal && takes(decimal->value);
    // One mark before three digits that the field could read either way claims neither reading:
    // where its limits take only one of them, that one is offered.
    const bool eitherReading = read.kind == TypedNumber::Kind::ambiguous;
    if (eitherReading && takesThousands && offersDecimal)
        refusal.key = QStringLiteral("ui.ambiguousThousands");
    else if (eitherReading && takesThousands != offersDecimal)
        refusal.key = QStringLiteral("ui.unclearNumberOneReading");
    else if (takesThousands)
        refusal.key = QStringLiteral("ui.noThousandsSeparator");
    else
        refusal.key = QStringLiteral("ui.thousandsOutOfRange");
    if (offersDecimal && refusal.key != QLatin1String("ui.noThousandsSeparator"))
        refusal.decimal = readableText(*decimal, lang, range);
    return refusal;
}

QString typedNumberText(double value, QStringView lang)
{
    return withLanguageMark(formatShortest(value), lang);
}

QString typedNumberText(double value, QStringView lang, int maxDecimals)
{
    return withLanguageMark(formatFixedTrimmed(value, maxDecimals), lang);
}

QString typedNumberTextFor(const TypedText &current, double value, QStringView lang, FieldRange range)
{
    if (current.read(lang, range).number() == value)
        return current.text;
    return typedNumberText(value, lang);
}

} // namespace clinova
