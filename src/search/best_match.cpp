/*
 * Picks one hit in a single pass by ranking each with a pair: how its title meets the query, then
 * its score. Tuples compare their first part first, so a score matters only between equal title
 * matches.
 */
#include "search/best_match.h"

#include "search/search_variants.h"
#include "text/search_normalize.h"

#include <algorithm>
#include <tuple>

namespace clinova {

namespace {

// How a title meets the query: 2 equal, 1 starts with it, 0 neither.
int titleMatch(const QString &title, const QString &query)
{
    // Every string starts with the empty one, so an empty query would otherwise count as a prefix.
    if (query.isEmpty())
        return 0;
    if (title == query)
        return 2;
    return title.startsWith(query) ? 1 : 0;
}

} // namespace

qsizetype bestMatchPosition(const QList<SearchResult> &hits, const QString &query, const QString &lang)
{
    const QString typed = normalizeSearchText(query);
    const QString rewritten = novaSearchNormalize(query);
    qsizetype best = -1;
    std::tuple<int, int> bestRank;
    for (qsizetype i = 0; i < hits.size(); ++i) {
        const QString &title = hits[i].entry->normalizedTitle(lang);
        const std::tuple<int, int> rank{std::max(titleMatch(title, typed), titleMatch(title, rewritten)),
                                        hits[i].score};
        // A prefix match scoring 40, (1, 40), beats (0, 90). The strict comparison keeps the
        // earlier of two equals.
        if (best < 0 || rank > bestRank) {
            best = i;
            bestRank = rank;
        }
    }
    return best;
}

} // namespace clinova
