#include "dosing/dosing_number_text.h"

#include "base/number_format.h"

#include <cmath>
#include <limits>

namespace clinova {

namespace {

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

// Removes trailing zeros after the point, then a point left at the end.
QString stripFraction(QString text)
{
    if (!text.contains(u'.'))
        return text;
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

bool onlyDigitsAndPoints(QStringView text)
{
    for (const QChar c : text) {
        if (!(c.isDigit() && c.unicode() < 128) && c != u'.')
            return false;
    }
    return true;
}

} // namespace

double parseDoseNumber(QStringView text)
{
    QString normalized = text.trimmed().toString();
    normalized.replace(u',', u'.');
    // The fields let through digits, comma and point only; anything else is no number here.
    if (normalized.isEmpty() || !onlyDigitsAndPoints(normalized))
        return kNotANumber;
    return parseDecimal(normalized).value_or(kNotANumber);
}

std::optional<double> parseOptionalDoseNumber(QStringView text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return parseDoseNumber(text);
}

std::optional<qint64> parseWholeNumber(QStringView text)
{
    const double value = parseDoseNumber(text);
    if (!std::isfinite(value) || value != std::floor(value) || std::fabs(value) >= 9007199254740992.0)
        return std::nullopt;
    return toInt(value);
}

QString formatDoseNumber(double value, const QString &lang, int decimals, bool withSign)
{
    if (!std::isfinite(value))
        return QStringLiteral("\u2014");
    if (std::fabs(value) < std::pow(10.0, -decimals))
        value = 0;
    QString text = stripFraction(formatFixed(value, decimals));
    if (withSign && value > 0)
        text.prepend(u'+');
    if (lang != QLatin1String("en"))
        text.replace(u'.', u',');
    return text;
}

QString weightFieldText(double weightKg)
{
    return stripFraction(formatFixed(weightKg, 2));
}

} // namespace clinova
