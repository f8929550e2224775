#pragma once
#include "search/search_result_type.h"

#include <QString>

#include <optional>

namespace clinova {

// The query and the type filter of the global search. Immutable.
struct SearchState
{
    QString query;                          // the text in the search field, as typed
    std::optional<SearchResultType> filter; // absent: all kinds

    // A new state: a query that is not given keeps the current one; a filter that is not given
    // (the outer optional empty) keeps the current one, while a given absent filter clears it.
    SearchState copyWith(std::optional<QString> newQuery = std::nullopt,
                         std::optional<std::optional<SearchResultType>> newFilter = std::nullopt) const
    {
        return SearchState{newQuery ? *newQuery : query, newFilter ? *newFilter : filter};
    }

    bool operator==(const SearchState &) const = default;
};

} // namespace clinova
