#pragma once
#include "search/search_index.h"

namespace clinova {

// One entry per built-in calculator, in registry order: titles and subtitles from the translation
// tables ("calcs.<id>.title", ".desc"; the key itself where a text is missing), the search text
// from title, short name, description and extended description in the three languages, the
// keywords, the category and its translated names.
QList<SearchIndexEntryPtr> indexCalculators();

} // namespace clinova
