/*
 * Converts kinds to names and back through one table that both directions share.
 */
#include "search/search_result_type.h"

#include <array>

namespace clinova {

namespace {
// The order must match the enumerators, as a kind's value is its index: wizard is 4, and kNames[4]
// is "wizard".
constexpr std::array<const char *, 6> kNames = {"calculator", "drug", "flowchart", "checklist", "wizard",
                                                "marketProduct"};
} // namespace

QString searchResultTypeName(SearchResultType type)
{
    return QString::fromLatin1(kNames[std::size_t(type)]);
}

std::optional<SearchResultType> searchResultTypeFromName(const QString &name)
{
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (name == QLatin1String(kNames[i]))
            return SearchResultType(i);
    }
    return std::nullopt;
}

} // namespace clinova
