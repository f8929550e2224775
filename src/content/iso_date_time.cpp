/*
 * Matches the whole text against one pattern, leaves impossible dates and times to QDate and
 * QTime, and converts any offset to UTC.
 */
#include "content/iso_date_time.h"

#include <QRegularExpression>

namespace clinova {

std::optional<QDateTime> parseIsoDateTime(QStringView text)
{
    static const QRegularExpression pattern(QStringLiteral(
        "\\A(\\d{4})-(\\d{2})-(\\d{2})"
        "(?:[T ](\\d{2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d+))?)?"
        "(Z|([+-])(\\d{2}):?(\\d{2}))?)?\\z"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // Groups 1 to 3 are the date, 4 to 7 the time, 8 the whole zone, and 9 to 11 the offset's
    // sign, hours and minutes.
    const auto number = [&match](int group) { return match.capturedView(group).toInt(); };

    const QDate date(number(1), number(2), number(3));
    if (!date.isValid())
        return std::nullopt;
    if (!match.hasCaptured(4))
        return QDateTime(date, QTime(0, 0));

    // Cut or padded to three digits, never rounded: ".5" gives 500 and ".1239" gives 123.
    const int milliseconds = match.hasCaptured(7) ? match.capturedView(7).left(3).toString().leftJustified(3, u'0').toInt() : 0;
    const QTime time(number(4), number(5), match.hasCaptured(6) ? number(6) : 0, milliseconds);
    if (!time.isValid())
        return std::nullopt;
    if (!match.hasCaptured(8))
        return QDateTime(date, time);

    QDateTime utc(date, time, Qt::UTC);
    if (match.hasCaptured(9)) {
        const int hours = number(10);
        const int minutes = number(11);
        // QTime has not seen the offset, so its range is checked here.
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        const int offset = (hours * 60 + minutes) * 60;
        // A positive offset is ahead of UTC and is subtracted: 12:00+03:00 becomes 09:00 UTC.
        utc = utc.addSecs(match.capturedView(9) == u"+" ? -offset : offset);
    }
    return utc;
}

} // namespace clinova
