/*
 * Parses ISO-8601 text by moving one position, `pos`, from left to right through two small
 * readers, and writes times back as text. Each reader advances `pos` only when it matched, so a
 * failed try leaves it in place for the next alternative. The readers check only the shape of the
 * text; QDate and QTime then decide whether the date and time exist.
 */
#include "base/iso_date_time.h"

#include <QTimeZone>

namespace clinova {

namespace {

// Reads exactly `count` ASCII digits at `pos`, advancing it; -1 when they are not all digits.
int readDigits(QStringView text, qsizetype &pos, int count)
{
    // Checked before the loop, which indexes the view without a bound of its own.
    if (pos + count > text.size())
        return -1;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = text[pos + i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    pos += count;
    return value;
}

bool take(QStringView text, qsizetype &pos, char16_t c)
{
    if (pos < text.size() && text[pos].unicode() == c) {
        ++pos;
        return true;
    }
    return false;
}

} // namespace

std::optional<QDateTime> parseIsoDateTime(QStringView text)
{
    qsizetype pos = 0;
    const int year = readDigits(text, pos, 4);
    if (year < 0 || !take(text, pos, u'-'))
        return std::nullopt;
    const int month = readDigits(text, pos, 2);
    if (month < 0 || !take(text, pos, u'-'))
        return std::nullopt;
    const int day = readDigits(text, pos, 2);
    if (day < 0)
        return std::nullopt;
    // QDate rejects what two digits still allow, such as month 13 or 2023-02-29.
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    if (pos == text.size())
        return QDateTime(date, QTime(0, 0), Qt::LocalTime);

    if (!take(text, pos, u'T') && !take(text, pos, u' '))
        return std::nullopt;
    const int hour = readDigits(text, pos, 2);
    if (hour < 0 || !take(text, pos, u':'))
        return std::nullopt;
    const int minute = readDigits(text, pos, 2);
    if (minute < 0)
        return std::nullopt;
    int second = 0;
    int millisecond = 0;
    if (take(text, pos, u':')) {
        second = readDigits(text, pos, 2);
        if (second < 0)
            return std::nullopt;
        if (take(text, pos, u'.')) {
            int digits = 0;
            while (pos < text.size() && text[pos] >= u'0' && text[pos] <= u'9') {
                // Digits after the third are counted and passed over, not rounded: ".1239" gives
                // 123 ms.
                if (digits < 3)
                    millisecond = millisecond * 10 + (text[pos].unicode() - u'0');
                ++digits;
                ++pos;
            }
            if (digits == 0)
                return std::nullopt;
            // Scales a short fraction up to milliseconds: ".5" reads 5 with one digit, and two
            // rounds make it 500.
            for (int i = digits; i < 3; ++i)
                millisecond *= 10;
        }
    }
    const QTime time(hour, minute, second, millisecond);
    if (!time.isValid())
        return std::nullopt;

    if (pos == text.size())
        return QDateTime(date, time, Qt::LocalTime);
    if (take(text, pos, u'Z'))
        return pos == text.size() ? std::optional(QDateTime(date, time, Qt::UTC)) : std::nullopt;
    int sign = 0;
    if (take(text, pos, u'+'))
        sign = 1;
    else if (take(text, pos, u'-'))
        sign = -1;
    else
        return std::nullopt;
    const int offsetHours = readDigits(text, pos, 2);
    if (offsetHours < 0)
        return std::nullopt;
    // The result is not needed, because the colon may be missing: "+0530" and "+05:30" both read
    // on.
    take(text, pos, u':');
    const int offsetMinutes = readDigits(text, pos, 2);
    if (offsetMinutes < 0 || offsetMinutes > 59 || offsetHours > 23 || pos != text.size())
        return std::nullopt;
    // The sign covers hours and minutes together: "-05:30" gives -(5 * 3600 + 30 * 60) = -19800
    // seconds.
    return QDateTime(date, time, Qt::OffsetFromUTC, sign * (offsetHours * 3600 + offsetMinutes * 60));
}

QString formatIsoDateTime(const QDateTime &time)
{
    if (!time.isValid())
        return {};
    const bool local = time.timeSpec() == Qt::LocalTime;
    const QDateTime shown = local ? time : time.toUTC();
    // QDateTime holds milliseconds, so the last three fraction digits are a fixed "000": 7 ms is
    // written ".007000".
    const QString text = shown.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QStringLiteral("000");
    return local ? text : text + QLatin1Char('Z');
}

} // namespace clinova
