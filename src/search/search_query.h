#pragma once
#include "search/search_index.h"
#include "search/search_result.h"

#include <QList>
#include <QString>

#include <optional>

namespace clinova {

// The shortest Turkish stem of at least 4 characters that `turkishStems` leaves of a word, or the
// word itself when there is none ("yetmezligi" and "yetmezliginde" give "yetmezlig"; "kalp" stays).
QString searchStem(const QString &word);

// One word of a global-search query.
struct QueryToken
{
    QString stem;                     // `searchStem` of the word
    std::optional<QString> canonical; // `canonicalTurkishForm` of the word

    static QueryToken of(const QString &word);
    // The text contains the stem, or the canonical form is present and the text contains it.
    bool isIn(QStringView text) const;
};

// The tokens of a normalised query: its words of 2 characters or more, in query order.
QList<QueryToken> queryTokens(const QString &normalizedQuery);

// How well an entry answers a normalised query with its tokens, in a language (0 for no match):
//   200 when the normalised title equals the query, else 100 when it contains it;
//   +150 when the query is one of the entry's exact terms;
//   +60 when there are two tokens or more and every token is in the title;
//   per token: +30 when the title starts with its stem (or canonical form), +20 when it only
//   contains it; +10 when the subtitle holds it; +5 when the search text holds it; a token in the
//   alias text counts as in the subtitle and in the search text (+15).
int scoreEntry(const SearchIndexEntry &entry, const QString &normalizedQuery, const QList<QueryToken> &tokens,
               const QString &lang);

// The grouped hits of a query: the query passes `novaSearchNormalize`; an empty query, or one
// without a word of 2 characters, gives the empty result. With a filter only entries of its kind
// (checklists and wizards together) are scored. Each group holds its hits best first (equal
// scores in index order); a group that the filter does not select keeps its first 8, and its
// total counts them all.
SearchResultGroups runSearch(const SearchIndex &index, const QString &query, std::optional<SearchResultType> filter,
                             const QString &lang);

} // namespace clinova
