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
    QString text = formatFixed(value, _decimalsFor(std::fabs(value)));
    if (!text.contains(u'.'))
        return text;
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    // A small negative value rounds to a zero that keeps its sign.
    if (text == u"-0")
        return QStringLiteral("0");
    if (lang != u"en")
        text.replace(u'.', u',');
    return text;
}

} // namespace clinova
