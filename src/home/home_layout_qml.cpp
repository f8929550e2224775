/*
 * Lets QML call the free layout functions, passing widths through unchanged.
 */
#include "home/home_layout_qml.h"

#include "home/home_layout.h"

namespace clinova {

bool HomeLayout::headingTrailingOnOwnLine(double availableWidth) const
{
    // Without the namespace the name would find this method itself and recurse without end.
    return clinova::headingTrailingOnOwnLine(availableWidth);
}

double HomeLayout::gateLandingSideInset(double bodyWidth) const
{
    return clinova::gateLandingSideInset(bodyWidth);
}

double HomeLayout::gateNavCardWidth(double innerWidth) const
{
    return clinova::gateNavCardWidth(innerWidth);
}

} // namespace clinova
