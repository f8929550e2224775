/*
 * Builds the gated view from a blank result, so a group stays hidden under the gate unless it is
 * copied here.
 */
#include "search/search_result.h"

namespace clinova {

const SearchResultGroups &SearchResultGroups::empty()
{
    static const SearchResultGroups none;
    return none;
}

SearchResultGroups withoutGatedResults(const SearchResultGroups &groups)
{
    SearchResultGroups gated;
    gated.flowcharts = groups.flowcharts;
    gated.flowchartTotal = groups.flowchartTotal;
    return gated;
}

} // namespace clinova
