#pragma once
// Printing a banded value so that the number agrees with its verdict. A result that bands a
// continuous value (a CrCl against the interval lines, a level against the treatment line) keeps
// its bands as they are and prints the value with its usual decimals, or with as many more as it
// takes for the printed number to lie on the value's own side of every line it is compared with:
// a CrCl of 80.28 above the line "> 80" prints "80.3", not "80"; 149.95 below the line at 150
// prints "149.95". Away from a line nothing changes (22.9 stays "22.9"). A distance to a line
// prints the same way against 0: "0.05 below", never "0 below".
//
// Bands are decided on bandValue(x), never on a bare floating-point result: see there.
#include "base/number_format.h"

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

// How a result writes a number with a given count of decimals, "." as the decimal mark:
// formatFixed (the default), formatFixedTrimmed or a calculator's own.
using DecimalsFormat = QString (*)(double value, int decimals);

// The one rule for values that are banded: `value` rounded to 12 significant digits. Inputs carry
// a handful of digits, a floating-point remainder sits near the 16th, so a value that is exactly on
// a line in exact arithmetic (50 x 16.2 / 405 = 2, computed as 1.9999999999999998; 3.3 + 3.3 +
// 3.4 = 10) is banded as on it, and nothing a clinician entered is moved. Not-a-number and the
// infinities come back as they are.
double bandValue(double value);

// The fewest decimals, `decimals` or more, with which `format` prints `value` on the value's own
// side of every line. `decimals` when the value is not finite.
int bandSafeDecimals(double value, int decimals, std::span<const BandLine> lines,
                     DecimalsFormat format = formatFixed);
int bandSafeDecimals(double value, int decimals, std::initializer_list<BandLine> lines,
                     DecimalsFormat format = formatFixed);

// `value` printed by `format` with bandSafeDecimals.
QString formatBandSafe(double value, int decimals, std::span<const BandLine> lines,
                       DecimalsFormat format = formatFixed);
QString formatBandSafe(double value, int decimals, std::initializer_list<BandLine> lines,
                       DecimalsFormat format = formatFixed);

// The fewest decimals, `decimals` or more, with which `format` prints a distance to a line on its
// own side of 0: a positive distance never prints as "0" (0.046 with 0 decimals -> 2 decimals).
int distanceDecimals(double distance, int decimals, DecimalsFormat format = formatFixed);
// `distance` printed by `format` with distanceDecimals.
QString formatDistance(double distance, int decimals, DecimalsFormat format = formatFixed);

} // namespace clinova::calc
