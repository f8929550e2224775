#pragma once
// Shared arithmetic of the dosing services: the positivity test of their inputs, the relative
// tolerance that keeps floating-point noise from moving a dose across a whole step or a bound,
// and the largest count they turn into an integer.
#include <QtGlobal>

#include <optional>

namespace clinova::dosing {

// Finite and greater than 0: not-a-number, both infinities, zero and negatives fail.
bool isPositiveFinite(double value);

// Whether x lies within 1e-9 * max(1, |n|) of n. Decimal inputs such as 0.1 mL are not exact in
// binary, so a quotient that is whole (or a bound that is met) in decimal arithmetic can come
// out a few units in the last place away from it; the tolerance is relative so that it still
// holds for counts in the thousands.
bool liesNear(double x, double n);

// 2^53: from here on a double no longer holds every whole number, so a count of steps or
// bottles at or above it cannot be multiplied back exactly.
inline constexpr double kFirstInexactCount = 9007199254740992.0;

// A whole-valued count as an integer, or nothing when it is below 0, not finite, or 2^53 or more.
std::optional<qint64> exactCount(double wholeValue);

} // namespace clinova::dosing
