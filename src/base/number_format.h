#pragma once
#include <QString>
#include <QStringView>
#include <optional>
#include <stdexcept>

namespace clinova {

// Thrown when a real number cannot become an integer: NaN, an infinity, or a value outside
// the 64-bit integer range. Compute functions let it escape; their callers catch it.
class IntegerConversionError : public std::range_error
{
public:
    using std::range_error::range_error;
};

// The one number formatter of result texts. "." is the decimal mark in every language, no
// thousands separators, with one exception (withReadableMark): German and Turkish readers take a
// point before exactly three digits for a thousands group, so a number with exactly three decimals
// is written there with the decimal comma. Non-finite reals print as "NaN", "Infinity" and
// "-Infinity".

// Decimal digits with a leading "-" when negative.
QString formatInt(qint64 value);

// Exactly `decimals` decimals (0..20; no decimal mark for 0), rounded on the exact binary value
// to the nearest such decimal, an exact tie going away from zero: 2.5 -> "3", -2.5 -> "-3",
// 0.05 with 1 -> "0.1" (0.05 is slightly above in binary), 1.005 with 2 -> "1.00" (below).
// A negative number keeps its "-" even when it rounds to zero: -0.04 with 1 -> "-0.0".
QString formatFixed(double value, int decimals);

// At most `decimals` decimals: formatFixed with the trailing zeros and a decimal mark left at the
// end dropped, and a negative value that rounds to zero written "0": 12.50 with 2 -> "12.5",
// 20 -> "20", -0.004 with 2 -> "0".
QString formatFixedTrimmed(double value, int decimals);
// A text of fixed decimals with its trailing zeros and a decimal mark left at the end dropped, and
// "-0" written "0": "12.50" -> "12.5", "20.00" -> "20"; a text without a mark ("NaN", "3") as it is.
QString withoutTrailingZeros(QString fixedText);

// The shortest text that reads back as the same double, with ".0" for whole numbers:
// 5 -> "5.0", 0.25 -> "0.25", 1e21 -> "1e+21", 1.5e-7 -> "1.5e-7". For reals inserted into a
// text without a fixed number of decimals.
QString formatShortest(double value);

// A number the user entered, as entered: with at least `decimals` decimals and with all the
// decimals of its shortest text, never rounded: 76.56 with 0 -> "76.56", 70 with 0 -> "70",
// 5 with 1 -> "5.0", 1.8 with 0 -> "1.8". Values that formatShortest writes with an exponent
// print as it does.
QString formatEntered(double value, int decimals);
// formatEntered as a reader of `lang` reads it (withReadableMark): 0.016 -> "0,016" in German and
// Turkish, "0.016" in English; 76.56 -> "76.56" in every language.
QString formatEntered(double value, int decimals, QStringView lang);

// A number printed by the functions here, as a reader of `lang` reads it: with exactly three
// decimals it takes the decimal comma in every language but English ("en"), where a point before
// three digits would read as a thousands group ("4.688" -> "4,688", "-0.016" -> "-0,016"); every
// other text stays as it is: another count of decimals ("4.7", "0.0625", "150"), English, and a
// text that is not one such number ("<0.01", "1.5e-7").
QString withReadableMark(QString printed, QStringView lang);

// A bound of a field or a number of points as a form writes it for a reader of `lang`: a whole
// number without decimals, any other in its shortest form (0.01 stays "0.01", never "0.0"), with
// withReadableMark ("0,001" in German and Turkish): 250 -> "250", 0.5 -> "0.5", -5 -> "-5".
QString formatBound(double value, QStringView lang);

// Pharmacology's one-decimal rule: r = round(value * 10) / 10 in double precision (halves away
// from zero), printed with one decimal when r has a fraction and with none when it is whole:
// 12.25 -> "12.3", 12.04 -> "12", 7.5 -> "7.5".
QString formatTenthOrWhole(double value);

// Checked real-to-integer conversions; both throw IntegerConversionError on NaN, infinities
// and results outside the qint64 range.
qint64 roundToInt(double value); // halves away from zero: 2.5 -> 3, -2.5 -> -3
qint64 toInt(double value);      // drops the fraction (toward zero): -2.7 -> -2

// Parses a decimal number: optional sign, digits with an optional "." fraction, optional
// exponent ("12", "-0.5", ".5", "5.", "1e3"). No white space, no comma, no "NaN"/"Infinity";
// a value too large for a double gives nullopt, one too small gives 0.
std::optional<double> parseDecimal(QStringView text);

} // namespace clinova
