#pragma once
#include <QDate>
#include <QObject>
#include <QString>
#include <QStringView>
#include <QtQml/qqmlregistration.h>

namespace clinova {

// Dates in the app language's own form, whatever the toolkit's locale: month and weekday names,
// the first day of the week, and the date as shown in and typed into a date field.
//   "tr", "de": 07.03.2024, weeks from Monday
//   "en":       07 Mar 2024 (no all-number form, which would read differently in the US and the
//               UK), weeks from Sunday
// Any other code reads as "tr".

// The date as a date field shows it.
QString localDateText(QDate date, const QString &lang);

// The date a typed text names, or an invalid date. Every language takes the ISO form
// (2024-03-07), the day-first dotted form (7.3.2024) and the day with the language's month name
// or its abbreviation (7 March 2024, 7. März 2024, 7 Mart 2024); "tr" and "de" also take the
// day-first form with "/" or "-" (07/03/2024). Years have four digits; a date that does not exist
// (31.02.2024) is invalid. Leading and trailing spaces are ignored.
QDate parseLocalDate(QStringView text, const QString &lang);

// The month's standalone name, month 1-12 ("Mart", "März", "March"); "" out of range.
QString monthName(int month, const QString &lang);

// The short weekday name, weekday 1 (Monday) to 7 (Sunday) ("Pzt", "Mo", "Mon"); "" out of range.
QString weekdayShortName(int weekday, const QString &lang);

// The first day of the week: 1 (Monday) for "tr" and "de", 7 (Sunday) for "en".
int firstDayOfWeek(const QString &lang);

// The same for views. Dates travel as numbers yyyymmdd (month 1-12), 0 for none.
class DateText : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE QString dateText(int yyyymmdd, const QString &lang) const;
    // 0 when the text names no date.
    Q_INVOKABLE int parse(const QString &text, const QString &lang) const;
    Q_INVOKABLE QString monthName(int month, const QString &lang) const;
    Q_INVOKABLE QString weekdayShortName(int weekday, const QString &lang) const;
    Q_INVOKABLE int firstDayOfWeek(const QString &lang) const;
};

// yyyymmdd of a date, 0 for an invalid one; and back.
int dateNumber(QDate date);
QDate dateFromNumber(int yyyymmdd);

} // namespace clinova
