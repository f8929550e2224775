#include "base/typed_number.h"

#include "base/number_format.h"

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

} // namespace

TypedNumber readTypedNumber(QStringView text, QStringView lang)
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
    const QChar groupMark = lang == u"en" ? u',' : u'.';
    if ((commas > 0 && points > 0) || isGrouped(digits, groupMark))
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

QString typedNumberText(double value, QStringView lang)
{
    QString text = formatShortest(value);
    if (lang != u"en") {
        const qsizetype point = text.indexOf(u'.');
        if (point >= 0)
            text[point] = u',';
    }
    return text;
}

} // namespace clinova
