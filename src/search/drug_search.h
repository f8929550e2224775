#pragma once
#include "search/drug_search_text.h"

namespace clinova {

// The drugs a query finds, in the order of the input list (always a new list), in three tiers
// that never mix:
//  1. identity: the drugs whose name, subcategory, brand names or aliases contain the query;
//  2. otherwise clinical: the drugs whose indications contain it;
//  3. otherwise lay words: the drugs that carry a clinical tag of a lay keyword that the query
//     contains (a plain substring test on the whole normalised query: one query can hit several
//     keys, and short keys such as "af" match inside longer words); none when no key is
//     contained.
// The query passes `normalizeSearchText` alone; an empty normalised query returns every drug.
// Texts come from `searchTexts` (prepared for `lang`); a drug without an entry there is compared
// on texts normalised at that moment, while an entry that does not match excludes its drug.
QList<DrugPtr> searchDrugsDirectFirst(const QList<DrugPtr> &drugs, const QString &query, const QString &lang,
                                      const DrugSearchTexts &searchTexts);

} // namespace clinova
