/*
 * Normalises the query once and runs it through a shared tier function, first over the identity
 * texts and then over the clinical ones, returning at the first tier with a hit. When both are
 * empty it collects the tags of the lay keywords found in the query and picks the drugs by tag.
 */
#include "search/drug_search.h"

#include "search/drug_search_keyword_tags.h"
#include "text/search_normalize.h"

#include <QSet>


namespace clinova {

namespace {

bool anyContains(const QStringList &texts, const QString &q)
{
    for (const QString &text : texts) {
        if (text.contains(q))
            return true;
    }
    return false;
}

bool fieldsMatch(const QStringList &fields, const QString &q)
{
    for (const QString &field : fields) {
        if (normalizeSearchText(field).contains(q))
            return true;
    }
    return false;
}

using Prepared = QStringList DrugSearchText::*;
using Fields = QStringList (*)(const Drug &, const QString &);

// `prepared` and `fields` must name the same group of texts, the first as stored in `searchTexts`
// and the second as read from the drug; otherwise drugs with and without an entry would be matched
// on different fields.
QList<DrugPtr> tier(const QList<DrugPtr> &drugs, const QString &q, const QString &lang,
                    const DrugSearchTexts &searchTexts, Prepared prepared, Fields fields)
{
    QList<DrugPtr> found;
    for (const DrugPtr &drug : drugs) {
        const auto entry = searchTexts.constFind(drug->id);
        const bool match = entry != searchTexts.constEnd() ? anyContains((*entry).*prepared, q)
                                                           : fieldsMatch(fields(*drug, lang), q);
        if (match)
            found.append(drug);
    }
    return found;
}

// The lay keywords in search form, in map order, with their tags.
const QList<DrugSearchKeyword> &normalizedKeywords()
{
    // Built on the first call that gets as far as the tag tier, then reused.
    static const QList<DrugSearchKeyword> keywords = [] {
        QList<DrugSearchKeyword> list;
        for (const DrugSearchKeyword &entry : drugSearchKeywordTags())
            list.append(DrugSearchKeyword{normalizeSearchText(entry.key), entry.tags});
        return list;
    }();
    return keywords;
}

} // namespace

QList<DrugPtr> searchDrugsDirectFirst(const QList<DrugPtr> &drugs, const QString &query, const QString &lang,
                                      const DrugSearchTexts &searchTexts)
{
    const QString q = normalizeSearchText(query);
    if (q.isEmpty())
        return QList<DrugPtr>(drugs.cbegin(), drugs.cend());

    QList<DrugPtr> identity = tier(drugs, q, lang, searchTexts, &DrugSearchText::identity, &drugIdentityFields);
    if (!identity.isEmpty())
        return identity;
    QList<DrugPtr> clinical = tier(drugs, q, lang, searchTexts, &DrugSearchText::clinical, &drugClinicalFields);
    if (!clinical.isEmpty())
        return clinical;

    // Tags of all contained keys are united: a query holding both "dm" and "aks" gathers
    // indic_diabetes, indic_vte and hf_use, and a drug needs just one of them.
    QSet<QString> tags;
    for (const DrugSearchKeyword &keyword : normalizedKeywords()) {
        // An empty key is contained in every query and would add its tags each time.
        if (!keyword.key.isEmpty() && q.contains(keyword.key)) {
            for (const QString &tag : keyword.tags)
                tags.insert(tag);
        }
    }
    QList<DrugPtr> byTag;
    if (tags.isEmpty())
        return byTag;
    for (const DrugPtr &drug : drugs) {
        for (const QString &tag : drug->clinicalTags) {
            if (tags.contains(tag)) {
                byTag.append(drug);
                // One shared tag is enough; going on would list a drug with two of them twice.
                break;
            }
        }
    }
    return byTag;
}

} // namespace clinova
