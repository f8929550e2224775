/*
 * Turns a double into display text: special values are answered first, then the size picks the
 * decimals, and the decimal mark is localized last.
 */
#include "dosing/conversion_value_format.h"

#include "base/number_format.h"

#include <cmath>

namespace clinova {

namespace {

int _decimalsFor(double magnitude)
{
    if (magnitude >= 1000)
        return 0;
    if (magnitude >= 100)
        return 1;
    if (magnitude >= 10)
        return 2;
    if (magnitude >= 1)
        return 3;
    return 4;
}

} // namespace

QString formatConversionValue(double value, const QString &lang)
{
    if (!std::isfinite(value))
        return QStringLiteral("\u2014");
    if (value == 0)
        return QStringLiteral("0");
    // Decimals follow the unrounded size: 9.9996 gets three and shows "10".
    QString text = formatFixedTrimmed(value, _decimalsFor(std::fabs(value)));
    if (lang != u"en")
        text.replace(u'.', u',');
    return text;
}

} // namespace clinova
