#include "base/typed_number.h"

#include "base/number_format.h"

#include <algorithm>

namespace clinova {

namespace {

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

TypedNumber readInLanguage(QStringView text, QStringView lang, FieldRange range)
{
    using Kind = TypedNumber::Kind;
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    const bool hasSign = trimmed.front() == u'-' || trimmed.front() == u'+';
    const QStringView digits = trimmed.sliced(hasSign ? 1 : 0);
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
        return {Kind::thousandsGrouped};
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
    const std::optional<double> number = parseDecimal(decimal);
    if (!number)
        return {Kind::notANumber};
    return {Kind::number, *number};
}

// "." becomes "," outside English.
QString withLanguageMark(QString text, QStringView lang)
{
    if (lang != u"en") {
        const qsizetype point = text.indexOf(u'.');
        if (point >= 0)
            text[point] = u',';
    }
    return text;
}

} // namespace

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

QString typedNumberRefusalKey(const TypedNumber &read)
{
    switch (read.kind) {
    case TypedNumber::Kind::thousandsGrouped:
        return QStringLiteral("ui.noThousandsSeparator");
    case TypedNumber::Kind::ambiguous:
        return QStringLiteral("ui.ambiguousThousands");
    case TypedNumber::Kind::number:
    case TypedNumber::Kind::empty:
    case TypedNumber::Kind::notANumber:
        break;
    }
    return {};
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
