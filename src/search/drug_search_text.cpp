/*
 * Collects the texts by which a drug can be found and prepares them, normalised, for a whole drug
 * list keyed by id. The field functions return raw text, so the drug search can also use them for
 * a drug that was not prepared.
 */
#include "search/drug_search_text.h"

#include "text/i18n.h"
#include "text/search_normalize.h"

namespace clinova {

namespace {

QString drugKey(const Drug &drug, const char *field)
{
    return QStringLiteral("drugs.") + drug.id + QLatin1Char('.') + QLatin1String(field);
}

QStringList normalized(const QStringList &texts)
{
    QStringList out;
    out.reserve(texts.size());
    for (const QString &text : texts)
        out.append(normalizeSearchText(text));
    return out;
}

} // namespace

QStringList drugIdentityFields(const Drug &drug, const QString &lang)
{
    // The stored texts stay in beside the translated ones, so they match in any language. Joined
    // names form one text, so a query may run across two neighbours.
    return {drug.genericName,
            drug.subcategory,
            drug.brandNames.join(u' '),
            drug.searchAliases.join(u' '),
            tFallback(drugKey(drug, "genericName"), drug.genericName, lang),
            tFallback(drugKey(drug, "subcategory"), drug.subcategory, lang)};
}

QStringList drugClinicalFields(const Drug &drug, const QString &lang)
{
    return {drug.indications, tFallback(drugKey(drug, "indications"), drug.indications, lang)};
}

DrugSearchTexts buildDrugSearchText(const QList<DrugPtr> &drugs, const QString &lang)
{
    DrugSearchTexts texts;
    texts.reserve(drugs.size());
    // `insert` replaces: of two drugs with one id, the later one's texts remain.
    for (const DrugPtr &drug : drugs)
        texts.insert(drug->id, DrugSearchText{normalized(drugIdentityFields(*drug, lang)),
                                              normalized(drugClinicalFields(*drug, lang))});
    return texts;
}

} // namespace clinova
