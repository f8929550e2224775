#pragma once
// How the dosing screens read the numbers typed into their fields and write the numbers they
// show. Entry: the text is trimmed and read as a typed number of the language by the field's
// reading (base/typed_number.h), so "2,5" and "2.5" are both 2.5 in every language, and a
// refused text (thousands-grouped in the language, "1,000" in English and "1.000" in Turkish and
// German, or on a field without a range of its own either of them in every language) is no
// number: the screens refuse it before anything is calculated. Display: a fixed number of
// decimals with trailing zeros dropped, a decimal comma in every language but English, no
// thousands separators.
#include "base/typed_number.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace clinova {

// A required number: the value, or not-a-number when the text is empty, holds anything but
// digits, "," and "." (a sign, "−" too, an exponent), is no number ("1.2.3") or is refused.
double parseDoseNumber(QStringView text, const QString &lang, const TypedNumberField &field);

// An optional number: nothing when the trimmed text is empty, else as parseDoseNumber.
std::optional<double> parseOptionalDoseNumber(QStringView text, const QString &lang, const TypedNumberField &field);

// A whole number (read as parseDoseNumber): the value when it is finite and whole, else nothing.
std::optional<qint64> parseWholeNumber(QStringView text, const QString &lang, const TypedNumberField &field);

// "—" for a value that is not finite; a value smaller in size than one unit of the last decimal
// counts as 0 (no "-0"); `decimals` decimals rounded half away from zero, then trailing zeros and
// a trailing point removed; with `withSign` a "+" before a positive value; "," for the point
// unless `lang` is "en". 12.3456 -> "12.346" ("12,346" in "tr"), 100 -> "100", 0.0004 -> "0".
QString formatDoseNumber(double value, const QString &lang, int decimals = 3, bool withSign = false);

// A weight handed from one dosing mode to another as field text, written as the field reads it:
// two decimals, trailing zeros and mark removed, the language's decimal mark (12.5 -> "12.5" in
// English and "12,5" in Turkish and German, 20 -> "20", 12.75 -> "12.75").
QString weightFieldText(double weightKg, const QString &lang);

} // namespace clinova
