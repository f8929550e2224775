/*
 * Computes positions for the app bar and the chip rows from plain numbers, with no view or stored
 * state involved. The free functions do the work, and the ChromeLayout methods repack their
 * structs as maps so that QML can read the fields by name. The app bar's slots all build on the
 * side inset, which is 0 up to the maximum page width.
 */
#include "chrome/chrome_layout.h"

#include <algorithm>

namespace clinova {

double pageSideInset(double width)
{
    return width > kMaxPageWidth ? (width - kMaxPageWidth) / 2.0 : 0.0;
}

AppBarSlots appBarSlots(double width, bool hasLeading, bool canGoBack)
{
    AppBarSlots parts;
    parts.inset = pageSideInset(width);
    parts.showsBackButton = !hasLeading && canGoBack;
    const bool leadingShown = hasLeading || parts.showsBackButton;
    parts.trailingGap = parts.inset;
    // At width 1400 the inset is 100, so the slot is 156 wide and the title starts at 156; at 800
    // they are 56 and 72.
    if (leadingShown) {
        parts.leadingWidth = kToolbarLeadingWidth + parts.inset;
        parts.leadingOffset = parts.inset;
        // On wide windows the title follows the leading slot directly.
        parts.titleStart = parts.leadingWidth + (parts.inset > 0 ? 0.0 : kToolbarTitleSpacing);
    } else {
        // Without a leading view the title starts at 100 for width 1400 and at 16 for width 800.
        parts.titleStart = parts.inset > 0 ? parts.inset : kToolbarTitleSpacing;
    }
    return parts;
}

double appBarPreferredHeight(double bottomHeight)
{
    return kAppBarHeight + std::max(0.0, bottomHeight);
}

ChipRowArrows chipRowArrows(double offset, double maxOffset)
{
    // The 1 px margin hides an arrow when the row rests almost at an end. A row that fits has
    // maxOffset 0 and gets neither arrow.
    return {offset > 1.0, offset < maxOffset - 1.0};
}

double chipRowScrollTarget(double offset, double step, double maxOffset, bool forward)
{
    if (!forward)
        return std::max(0.0, offset - step);
    // The outer max keeps the target at 0 even if maxOffset is negative.
    return std::max(0.0, std::min(maxOffset, offset + step));
}

QVariantMap ChromeLayout::appBar(double width, bool hasLeading, bool canGoBack) const
{
    const AppBarSlots parts = appBarSlots(width, hasLeading, canGoBack);
    return {{QStringLiteral("inset"), parts.inset},
            {QStringLiteral("showsBackButton"), parts.showsBackButton},
            {QStringLiteral("leadingWidth"), parts.leadingWidth},
            {QStringLiteral("leadingOffset"), parts.leadingOffset},
            {QStringLiteral("titleStart"), parts.titleStart},
            {QStringLiteral("trailingGap"), parts.trailingGap}};
}

QVariantMap ChromeLayout::chipArrows(double offset, double maxOffset) const
{
    const ChipRowArrows arrows = chipRowArrows(offset, maxOffset);
    return {{QStringLiteral("left"), arrows.left}, {QStringLiteral("right"), arrows.right}};
}

} // namespace clinova
