#include "calculators/banded_number.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace clinova::calc {

namespace {

constexpr int kBandSignificantDigits = 12;
// formatFixed's own limit.
constexpr int kMostDecimals = 20;


} // namespace

double bandValue(double value)
{
    if (!std::isfinite(value) || value == 0)
        return value;
    char buffer[64];
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, kBandSignificantDigits - 1);
    double settled = value;
    if (written.ec != std::errc() || std::from_chars(buffer, written.ptr, settled).ec != std::errc())
        return value;
    return settled;
}

int bandSafeDecimals(double value, int decimals, std::span<const BandLine> lines, DecimalsFormat format)
{
    if (!std::isfinite(value))
        return decimals;
    for (int d = decimals; d <= kMostDecimals; ++d) {
        const std::optional<double> printed = parseDecimal(format(value, d));
        if (!printed) // "NaN" and the like
            return decimals;
        bool agrees = true;
        for (const BandLine &line : lines)
            agrees = agrees && line.isAbove(*printed) == line.isAbove(value);
        if (agrees)
            return d;
    }
    return kMostDecimals;
}

int bandSafeDecimals(double value, int decimals, std::initializer_list<BandLine> lines, DecimalsFormat format)
{
    return bandSafeDecimals(value, decimals, std::span<const BandLine>(lines.begin(), lines.size()), format);
}

QString formatBandSafe(double value, int decimals, std::span<const BandLine> lines, DecimalsFormat format)
{
    return format(value, bandSafeDecimals(value, decimals, lines, format));
}

QString formatBandSafe(double value, int decimals, std::initializer_list<BandLine> lines, DecimalsFormat format)
{
    return format(value, bandSafeDecimals(value, decimals, lines, format));
}

int distanceDecimals(double distance, int decimals, DecimalsFormat format)
{
    // A positive distance lies above 0 (> 0); a negative one below (< 0); 0 itself stays 0.
    return bandSafeDecimals(distance, decimals, {BandLine{.at = 0, .aboveHoldsLine = distance <= 0}}, format);
}

QString formatDistance(double distance, int decimals, DecimalsFormat format)
{
    return format(distance, distanceDecimals(distance, decimals, format));
}

} // namespace clinova::calc
