/*
 * Derives hue and HSL saturation from a packed colour, ignoring its alpha. Both split it into
 * channels and work from the largest and smallest.
 */
#include "support/color_measures.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace clinova::test {

namespace {

// Red, green and blue, 0-1.
std::array<double, 3> channels(quint32 argb)
{
    return {((argb >> 16) & 0xFFu) / 255.0, ((argb >> 8) & 0xFFu) / 255.0, (argb & 0xFFu) / 255.0};
}

} // namespace

double hueDegrees(quint32 argb)
{
    const auto [r, g, b] = channels(argb);
    const double high = std::max({r, g, b});
    const double span = high - std::min({r, g, b});
    if (span == 0.0)
        return 0.0;
    double sixths = 0.0;
    // Adding 6 keeps red's sector positive: ffff00ff gives (0 - 1) / 1 + 6 = 5, hence 300 degrees.
    if (high == r)
        sixths = std::fmod((g - b) / span + 6.0, 6.0);
    else if (high == g)
        sixths = (b - r) / span + 2.0;
    else
        sixths = (r - g) / span + 4.0;
    return sixths * 60.0;
}

double hslSaturation(quint32 argb)
{
    const auto [r, g, b] = channels(argb);
    const double high = std::max({r, g, b});
    const double low = std::min({r, g, b});
    // White and black would otherwise divide zero by zero.
    return high == low ? 0.0 : (high - low) / (1.0 - std::abs(high + low - 1.0));
}

} // namespace clinova::test
