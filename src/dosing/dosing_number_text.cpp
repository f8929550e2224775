/*
 * Converts between the text of dosing fields and numbers. The optional and whole-number readers
 * both go through parseDoseNumber, so they refuse the same texts, and both writers share
 * typedNumberText for the language's notation.
 */
#include "dosing/dosing_number_text.h"

#include "base/number_format.h"

#include <cmath>
#include <limits>

namespace clinova {

namespace {

constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

} // namespace

double parseDoseNumber(QStringView text, const QString &lang, const TypedNumberField &field)
{
    // The fields let through digits, comma and point only: a sign is no number here, and the
    // reader refuses everything else.
    if (startsWithSign(text))
        return kNotANumber;
    return readTypedNumber(text, lang, field).number().value_or(kNotANumber);
}

std::optional<double> parseOptionalDoseNumber(QStringView text, const QString &lang, const TypedNumberField &field)
{
    // Keeps "left empty" apart from "unreadable": blank text gives nothing, whereas "abc" gives a
    // value that is not-a-number.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return parseDoseNumber(text, lang, field);
}

std::optional<qint64> parseWholeNumber(QStringView text, const QString &lang, const TypedNumberField &field)
{
    const double value = parseDoseNumber(text, lang, field);
    // The finite test also catches empty and refused texts, which arrive as not-a-number. "12.0"
    // passes as 12, "12.5" does not.
    if (!std::isfinite(value) || value != std::floor(value) || std::fabs(value) >= 9007199254740992.0)
        return std::nullopt;
    return toInt(value);
}

QString formatDoseNumber(double value, const QString &lang, int decimals, bool withSign)
{
    if (!std::isfinite(value))
        return QStringLiteral("\u2014");
    // This cuts off rather than rounds: with three decimals 0.0007 becomes 0, not 0.001. It
    // precedes the sign test, so such a value gets no "+".
    if (std::fabs(value) < std::pow(10.0, -decimals))
        value = 0;
    QString text = typedNumberText(value, lang, decimals);
    if (withSign && value > 0)
        text.prepend(u'+');
    return text;
}

QString weightFieldText(double weightKg, const QString &lang)
{
    return typedNumberText(weightKg, lang, 2);
}

} // namespace clinova
