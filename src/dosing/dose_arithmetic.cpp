/*
 * Small stateless checks on doubles for dose calculations.
 */
#include "dosing/dose_arithmetic.h"

#include "base/number_format.h"

#include <algorithm>
#include <cmath>

namespace clinova::dosing {

namespace {
constexpr double kRelativeTolerance = 1e-9;
}

bool isPositiveFinite(double value)
{
    return std::isfinite(value) && value > 0;
}

bool liesNear(double x, double n)
{
    // The floor of 1 keeps the tolerance from vanishing near zero; at n = 5000 it is 0.000005.
    return std::fabs(x - n) <= kRelativeTolerance * std::max(1.0, std::fabs(n));
}

std::optional<qint64> exactCount(double wholeValue)
{
    // Negated so that not-a-number, which fails both comparisons, is refused too.
    if (!(wholeValue >= 0 && wholeValue < kFirstInexactCount))
        return std::nullopt;
    return toInt(wholeValue);
}

} // namespace clinova::dosing
