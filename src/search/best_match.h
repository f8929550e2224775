#pragma once
#include "search/search_result.h"

#include <QList>
#include <QString>

namespace clinova {

// The hit that a search opens when the user presses Enter: the one that answers what was typed
// best. A title (in the language, normalised like every search text) that equals the query
// comes first, then a title that starts with it, then the highest score; among equals the hit
// listed first wins, so the order of the listed groups breaks the remaining ties. The query is
// compared in its normalised form and in its variant-rewritten form, so "pediatrik doz" starts
// "Pediatrik Doz Hesaplayıcı" and "Heart failure" equals a title "Kalp yetmezliği".
//
// `hits` are the listed hits in the order they are listed; returns the position of the best
// among them, or -1 when there is none.
qsizetype bestMatchPosition(const QList<SearchResult> &hits, const QString &query, const QString &lang);

} // namespace clinova
