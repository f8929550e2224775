#pragma once
// How the dosing screens read the numbers typed into their fields and write the numbers they
// show. Entry: the text is trimmed and every comma read as a point, so "2,5" and "2.5" are both
// 2.5 in every language. Display: a fixed number of decimals with trailing zeros dropped, a
// decimal comma in every language but English, no thousands separators.
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace clinova {

// A required number: the value, or not-a-number when the text is empty or no number ("1,2.3").
double parseDoseNumber(QStringView text);

// An optional number: nothing when the trimmed text is empty, else as parseDoseNumber.
std::optional<double> parseOptionalDoseNumber(QStringView text);

// A whole number (read as parseDoseNumber): the value when it is finite and whole, else nothing.
std::optional<qint64> parseWholeNumber(QStringView text);

// "—" for a value that is not finite; a value smaller in size than one unit of the last decimal
// counts as 0 (no "-0"); `decimals` decimals rounded half away from zero, then trailing zeros and
// a trailing point removed; with `withSign` a "+" before a positive value; "," for the point
// unless `lang` is "en". 12.3456 -> "12.346" ("12,346" in "tr"), 100 -> "100", 0.0004 -> "0".
QString formatDoseNumber(double value, const QString &lang, int decimals = 3, bool withSign = false);

// A weight handed from one dosing mode to another as field text: two decimals, trailing zeros
// and point removed, always with a point (12.5 -> "12.5", 20 -> "20", 12.75 -> "12.75").
QString weightFieldText(double weightKg);

} // namespace clinova
