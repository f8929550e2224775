#pragma once
#include "content/catalog/content_catalog.h"
#include "search/search_index.h"

namespace clinova {

// The search index of a catalogue: the entries of every built-in calculator (registry order),
// then of the catalogue's drugs, flowcharts, checklists, wizards and market products (catalogue
// order), with their titles and subtitles in the three languages, their search texts and their
// routes, icons and colours. Market products are indexed whenever the catalogue holds them.
// Pure; reports no failure (missing translations fall back to the stored text, the key or
// nothing; overlay entries of the wrong shape contribute no texts).
SearchIndex buildSearchIndex(const ContentCatalog &catalog);

// One entry per built-in calculator, in registry order: titles and subtitles from the translation
// tables ("calcs.<id>.title", ".desc"; the key itself where a text is missing), the search text
// from title, short name, description and extended description in the three languages, the
// keywords, the category and its translated names.
QList<SearchIndexEntryPtr> indexCalculators();

// The icon (Material name) and colour of a drug category in the search; the medication icon and
// a blue-grey for categories outside the table.
QString searchDrugIcon(const QString &category);
quint32 searchDrugColor(const QString &category);

} // namespace clinova
