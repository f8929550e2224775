#pragma once
// The limits the dosing services check their inputs against, which the screens' number fields
// also hand to the message under a refused text (so that it offers only a number they take).
#include <QtGlobal>

namespace clinova::dosing {

// Body weight, kg, on every dosing screen.
inline constexpr double kMinWeightKg = 0.5;
inline constexpr double kMaxWeightKg = 100;

// Doses per day of a liquid dose.
inline constexpr qint64 kMinDosesPerDay = 1;
inline constexpr qint64 kMaxDosesPerDay = 24;

// The oldest age an emergency regimen is looked up for: 17 years and 11 months.
inline constexpr qint64 kMaxAgeMonths = 215;
inline constexpr qint64 kMaxAgeYears = kMaxAgeMonths / 12;
// The months typed beside the years.
inline constexpr qint64 kMaxExtraMonths = 11;

} // namespace clinova::dosing
