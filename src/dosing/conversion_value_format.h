#pragma once
// The text of a converted laboratory value as the unit converter shows and copies it.
#include <QString>

namespace clinova {

// "—" for not-a-number and infinities, "0" for zero; otherwise fixed-point with decimals by size
// (from 1000: 0, from 100: 1, from 10: 2, from 1: 3, below 1: 4), rounded on the exact binary
// value with halves away from zero, trailing zeros and a trailing point removed: 5.5506 ->
// "5.551", 53.0054 -> "53.01", -1.5 -> "-1.5". A value that rounds to zero shows "0", never "-0"
// (-0.00001 -> "0"). The decimal mark is "," unless `lang` is "en", as on the dosing screens: a
// Turkish or German reader takes "5.551" for five thousand five hundred and fifty-one.
QString formatConversionValue(double value, const QString &lang);

} // namespace clinova
