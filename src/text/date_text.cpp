/*
 * Writes, reads and names calendar dates in Turkish, English and German. Language codes are first
 * reduced to one of three table sets, with Turkish for any code but "en" and "de". Parsing tries
 * numeric forms before month names and answers an invalid QDate on failure. For QML, DateText
 * wraps the same functions and carries dates as yyyymmdd integers, where 0 stands for no date.
 */
#include "text/date_text.h"

#include <QRegularExpression>

#include <array>

namespace clinova {

namespace {

enum class Lang { tr, en, de };

Lang langOf(const QString &code)
{
    if (code == QLatin1String("en"))
        return Lang::en;
    if (code == QLatin1String("de"))
        return Lang::de;
    return Lang::tr;
}

using Names12 = std::array<const char16_t *, 12>;
using Names7 = std::array<const char16_t *, 7>;

// Index 0 is January, so callers holding a month from 1 to 12 subtract one.
const Names12 &monthNames(Lang lang)
{
    static const Names12 tr = {u"Ocak", u"Şubat", u"Mart", u"Nisan", u"Mayıs", u"Haziran",
                               u"Temmuz", u"Ağustos", u"Eylül", u"Ekim", u"Kasım", u"Aralık"};
    static const Names12 en = {u"January", u"February", u"March", u"April", u"May", u"June",
                               u"July", u"August", u"September", u"October", u"November", u"December"};
    static const Names12 de = {u"Januar", u"Februar", u"März", u"April", u"Mai", u"Juni",
                               u"Juli", u"August", u"September", u"Oktober", u"November", u"Dezember"};
    return lang == Lang::en ? en : (lang == Lang::de ? de : tr);
}

const Names12 &monthAbbreviations(Lang lang)
{
    static const Names12 tr = {u"Oca", u"Şub", u"Mar", u"Nis", u"May", u"Haz",
                               u"Tem", u"Ağu", u"Eyl", u"Eki", u"Kas", u"Ara"};
    static const Names12 en = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                               u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
    static const Names12 de = {u"Jan", u"Feb", u"Mär", u"Apr", u"Mai", u"Jun",
                               u"Jul", u"Aug", u"Sep", u"Okt", u"Nov", u"Dez"};
    return lang == Lang::en ? en : (lang == Lang::de ? de : tr);
}

const Names7 &weekdayNames(Lang lang)
{
    // Monday comes first, in line with Qt's weekday numbers 1 to 7 less one.
    static const Names7 tr = {u"Pzt", u"Sal", u"Çar", u"Per", u"Cum", u"Cmt", u"Paz"};
    static const Names7 en = {u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat", u"Sun"};
    static const Names7 de = {u"Mo", u"Di", u"Mi", u"Do", u"Fr", u"Sa", u"So"};
    return lang == Lang::en ? en : (lang == Lang::de ? de : tr);
}

// Lower case for name comparison; the Turkish dotted capital I folds to a plain i.
QString folded(QString text)
{
    // Has to precede toLower, since Unicode lower-cases this letter to i plus a combining dot,
    // which would not match the tables. "NİSAN" thus becomes "nisan".
    text.replace(QChar(0x0130), QLatin1Char('i'));
    return text.toLower();
}

// Month 1-12 of a name or abbreviation in the language, 0 when it is none.
int monthOfName(const QString &name, Lang lang)
{
    const QString wanted = folded(name);
    for (int i = 0; i < 12; ++i) {
        if (wanted == folded(QString::fromUtf16(monthNames(lang)[i]))
            || wanted == folded(QString::fromUtf16(monthAbbreviations(lang)[i])))
            return i + 1;
    }
    return 0;
}

// A day that does not exist, such as 31 February, gives an invalid QDate, which the parser passes
// on as its failure result.
QDate dateOf(const QString &year, int month, const QString &day)
{
    return QDate(year.toInt(), month, day.toInt());
}

} // namespace

QString localDateText(QDate date, const QString &lang)
{
    if (!date.isValid())
        return {};
    const Lang l = langOf(lang);
    const QString day = QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
    const QString year = QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
    // 5 March 2024 becomes "05 Mar 2024" in English and "05.03.2024" in the other two.
    if (l == Lang::en)
        return day + QLatin1Char(' ') + QString::fromUtf16(monthAbbreviations(l)[date.month() - 1])
               + QLatin1Char(' ') + year;
    return day + QLatin1Char('.') + QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'))
           + QLatin1Char('.') + year;
}

QDate parseLocalDate(QStringView text, const QString &lang)
{
    const Lang l = langOf(lang);
    const QString trimmed = text.trimmed().toString();
    // The patterns are anchored at both ends and want a four-digit year, so "5.3.24" or trailing
    // text is refused.
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    static const QRegularExpression dotted(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})$"));
    static const QRegularExpression slashed(QStringLiteral("^(\\d{1,2})[/-](\\d{1,2})[/-](\\d{4})$"));
    static const QRegularExpression named(
        QStringLiteral("^(\\d{1,2})\\.?\\s+(\\p{L}+)\\.?\\s+(\\d{4})$"),
        QRegularExpression::UseUnicodePropertiesOption);

    if (const auto m = iso.match(trimmed); m.hasMatch())
        return dateOf(m.captured(1), m.captured(2).toInt(), m.captured(3));
    // Dotted dates are day first in every language, English included: "03.04.2024" is 3 April.
    if (const auto m = dotted.match(trimmed); m.hasMatch())
        return dateOf(m.captured(3), m.captured(2).toInt(), m.captured(1));
    // "03/04/2024" is 3 April in Turkish and German; in English it matches no pattern and yields
    // an invalid date.
    if (l != Lang::en) {
        if (const auto m = slashed.match(trimmed); m.hasMatch())
            return dateOf(m.captured(3), m.captured(2).toInt(), m.captured(1));
    }
    // Takes "5 Mart 2024" as well as "5. Mär. 2024", with names of the chosen language only. An
    // unknown name falls through to the invalid date.
    if (const auto m = named.match(trimmed); m.hasMatch()) {
        const int month = monthOfName(m.captured(2), l);
        if (month > 0)
            return dateOf(m.captured(3), month, m.captured(1));
    }
    return {};
}

QString monthName(int month, const QString &lang)
{
    // Guards the table index below.
    if (month < 1 || month > 12)
        return {};
    return QString::fromUtf16(monthNames(langOf(lang))[month - 1]);
}

QString weekdayShortName(int weekday, const QString &lang)
{
    if (weekday < 1 || weekday > 7)
        return {};
    return QString::fromUtf16(weekdayNames(langOf(lang))[weekday - 1]);
}

int firstDayOfWeek(const QString &lang)
{
    // Both values use the numbering of weekdayShortName: Sunday is 7, Monday 1.
    return langOf(lang) == Lang::en ? Qt::Sunday : Qt::Monday;
}

int dateNumber(QDate date)
{
    // 5 March 2024 gives 2024 * 10000 + 3 * 100 + 5 = 20240305.
    return date.isValid() ? date.year() * 10000 + date.month() * 100 + date.day() : 0;
}

QDate dateFromNumber(int yyyymmdd)
{
    // Undoes dateNumber: 20240305 splits into 2024, 3 and 5. For 0 the month and day are 0, so the
    // date is invalid again.
    return QDate(yyyymmdd / 10000, (yyyymmdd / 100) % 100, yyyymmdd % 100);
}

QString DateText::dateText(int yyyymmdd, const QString &lang) const
{
    return localDateText(dateFromNumber(yyyymmdd), lang);
}

int DateText::parse(const QString &text, const QString &lang) const
{
    return dateNumber(parseLocalDate(text, lang));
}

QString DateText::monthName(int month, const QString &lang) const
{
    // The qualification is needed, as the bare name would find this method and recurse.
    return clinova::monthName(month, lang);
}

QString DateText::weekdayShortName(int weekday, const QString &lang) const
{
    return clinova::weekdayShortName(weekday, lang);
}

int DateText::firstDayOfWeek(const QString &lang) const
{
    return clinova::firstDayOfWeek(lang);
}

} // namespace clinova
