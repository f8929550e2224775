#include "dosing/dosing_number_text.h"

#include "base/number_format.h"
#include "base/typed_number.h"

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

} // namespace

double parseDoseNumber(QStringView text, const QString &lang)
{
    // The fields let through digits, comma and point only: a sign is no number here, and the
    // reader refuses everything else.
    const QStringView trimmed = text.trimmed();
    if (trimmed.startsWith(u'-') || trimmed.startsWith(u'+'))
        return kNotANumber;
    return readTypedNumber(text, lang).number().value_or(kNotANumber);
}

std::optional<double> parseOptionalDoseNumber(QStringView text, const QString &lang)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return parseDoseNumber(text, lang);
}

std::optional<qint64> parseWholeNumber(QStringView text, const QString &lang)
{
    const double value = parseDoseNumber(text, lang);
    if (!std::isfinite(value) || value != std::floor(value) || std::fabs(value) >= 9007199254740992.0)
        return std::nullopt;
    return toInt(value);
}

std::optional<int> firstThousandsGrouped(const QStringList &texts, const QString &lang)
{
    for (int i = 0; i < texts.size(); ++i) {
        if (readTypedNumber(texts.at(i), lang).isThousandsGrouped())
            return i;
    }
    return std::nullopt;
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
