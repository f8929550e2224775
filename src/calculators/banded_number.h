#pragma once
// Printing a banded value so that every number a result prints agrees with its verdict. A result
// that bands a continuous value (a CrCl against the interval lines, a level against the treatment
// line) keeps its bands as they are and prints the value with its usual decimals, or with more, up
// to two, where the printed number would otherwise land on or past a line it is compared with: a
// CrCl of 80.28 above the line "> 80" prints "80.3", not "80". A value that two decimals cannot
// show on its side of a line is printed as that line with its sign: 7.4997 below 7.5 prints
// "<7.5", 295.004 above "> 295" prints ">295". So no banded number has three digits after its
// point, which German and Turkish readers take for a thousands group. Away from a line nothing
// changes (22.9 stays "22.9").
//
// Bands are decided on bandValue(x), never on a bare floating-point result, and the last decimal
// printed is rounded from that banded value as by hand: see formatBanded.
#include "base/number_format.h"
#include "calculators/calculator_result.h"

#include <QString>

#include <initializer_list>
#include <span>

namespace clinova::calc {

// A line a banded value is compared with: at `at`, the band above holding the line itself
// (value >= at, the default) or beginning just past it (value > at, `aboveHoldsLine` false).
struct BandLine
{
    double at;
    bool aboveHoldsLine = true;

    // Whether `value` lies in the band above the line.
    bool isAbove(double value) const { return aboveHoldsLine ? value >= at : value > at; }
};

// The most decimals a banded number is printed with, unless the result usually prints more.
constexpr int kMostBandedDecimals = 2;

// How a result writes a number with a given count of decimals, "." as the decimal mark:
// formatBanded (the default), formatBandedTrimmed or another.
using DecimalsFormat = QString (*)(double value, int decimals);

// The one rule for values that are banded: `value` rounded to 12 significant digits. Inputs carry
// a handful of digits, a floating-point remainder sits near the 16th, so a value that is exactly on
// a line in exact arithmetic (50 x 16.2 / 405 = 2, computed as 1.9999999999999998; 3.3 + 3.3 +
// 3.4 = 10) is banded as on it, and nothing a clinician entered is moved. Not-a-number and the
// infinities come back as they are.
double bandValue(double value);

// Exactly `decimals` decimals (0..20), rounded from the banded value, the 12 significant digits
// of bandValue, with a half going away from zero as by hand: 4.95 + 5 (the double 9.9499...)
// with 1 -> "10.0", 33.33 x 1.5 with 2 -> "50.00", 2.5 with 0 -> "3". A negative number keeps its
// "-" even when it rounds to zero, as formatFixed. The non-finite values, and magnitudes of 1e15
// and more, print as formatFixed.
QString formatBanded(double value, int decimals);
// formatBanded with the trailing zeros and a final decimal mark dropped, and "-0" written "0":
// 126.10 with 2 -> "126.1", 150 with 1 -> "150".
QString formatBandedTrimmed(double value, int decimals);

// A banded number as a result prints it.
struct BandedText
{
    // "24.98", or a line with its sign: "<25", ">295".
    QString text;
    // Where `text` is a line with its sign: the value as the screens that take a number from a
    // result read it (score rules, the profile's eGFR), with the decimals it needs to stay on its
    // side of every line ("24.9997"). Empty where `text` is that number.
    QString plainNumber;
    // The decimals `text` is printed with (those of the line for a line with its sign).
    int decimals = 0;

    bool isLine() const { return !plainNumber.isEmpty(); }
};

// `value` printed by `format` with `decimals`, or with as many more as it takes, up to
// kMostBandedDecimals, to stand on the value's own side of every line as the line is printed;
// beyond that, as the first line it cannot be shown on its side of, with its sign.
BandedText printBanded(double value, int decimals, std::span<const BandLine> lines,
                       DecimalsFormat format = formatBanded);
BandedText printBanded(double value, int decimals, std::initializer_list<BandLine> lines,
                       DecimalsFormat format = formatBanded);

// `result` with `printed` as its value, and the plain number behind a line with its sign:
//   return withBandedValue(printBanded(bmi, 1, {{18.5}, {25}, {30}}), {.unit = "kg/m²", ...});
CalculatorResult withBandedValue(const BandedText &printed, CalculatorResult result);

// `value` printed beside a number printed as `other`: with `decimals` by `format`, or with as many
// more as it takes (up to 20) to stand against `other` as `value` itself does: below, equal or
// above, `value` as bandValue settles it. A line of 53.033 beside a level printed 53.03 prints
// "53.033", never "53.03"; a distance of 0.003 told from 0 prints "0.003", never "0".
BandedText printApart(double value, double other, int decimals, DecimalsFormat format = formatBanded);

// An amount above 0 that must never print as the 0 of none (a deficit): with `decimals`, or more
// up to kMostBandedDecimals where it would print as 0, and "<0.01" below that. 0 and negative
// amounts print by `format` as they are.
BandedText printAboveZero(double amount, int decimals, DecimalsFormat format = formatBanded);

// The fewest decimals, `decimals` or more (up to 20), with which `format` prints `value` on the
// value's own side of every line. `decimals` when the value is not finite.
int bandSafeDecimals(double value, int decimals, std::span<const BandLine> lines, DecimalsFormat format = formatFixed);

} // namespace clinova::calc
