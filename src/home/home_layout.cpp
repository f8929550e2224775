/*
 * Computes width classes, column counts, cell sizes and insets from the widths passed in, without
 * keeping any state.
 */
#include "home/home_layout.h"

#include <algorithm>
#include <cmath>

namespace clinova {

HomeMetrics homeMetrics(double windowWidth)
{
    HomeMetrics metrics;
    metrics.wide = windowWidth >= kHomeWideWidth;
    metrics.extraWide = windowWidth >= kHomeExtraWideWidth;
    metrics.calcCellMaxWidth = metrics.extraWide ? 220.0 : (metrics.wide ? 200.0 : 180.0);
    metrics.calcCellHeight = metrics.extraWide ? 126.0 : 116.0;
    metrics.conditionCellHeight = metrics.wide ? 64.0 : 52.0;
    return metrics;
}

int gridColumnCount(double width, double maxCellWidth, double spacing)
{
    // The negated comparisons are also true for NaN, which `width <= 0` would let through.
    if (!(width > 0) || !(maxCellWidth > 0) || !std::isfinite(width))
        return 1;
    // The fewest columns whose cells, spacing included, stay within the maximum.
    const double columns = std::ceil((width + spacing) / (maxCellWidth + spacing) - 1e-9);
    // Width 608, maximum 180 and spacing 8 give 616 / 188 = 3.28, so 4 columns. Width 556 gives
    // exactly 3, where the small subtraction keeps rounding noise from adding a fourth. Clamping
    // before the cast keeps a huge quotient within int.
    return int(std::clamp(columns, 1.0, 1000.0));
}

double gridCellWidth(double width, int columns, double spacing)
{
    const int count = std::max(1, columns);
    // Four cells have three gaps: (608 - 24) / 4 = 146. A width smaller than its gaps gives 0, not
    // a negative size.
    return std::max(0.0, (width - spacing * (count - 1)) / count);
}

bool headingTrailingOnOwnLine(double availableWidth)
{
    return availableWidth < kHeadingTrailingMinWidth;
}

double gateLandingSideInset(double bodyWidth)
{
    return bodyWidth >= 430.0 ? 22.0 : 14.0;
}

double gateNavCardWidth(double innerWidth)
{
    return std::max(0.0, (innerWidth - 10.0) / 2.0);
}

} // namespace clinova
