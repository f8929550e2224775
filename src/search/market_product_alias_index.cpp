/*
 * Computes the text by which a market product is found under the names of its drugs. The
 * constructor stores one normalised text per drug id; forProduct picks one of them or joins
 * several. Joined texts are remembered, which is why forProduct changes the object and needs a
 * mutable index.
 */
#include "search/market_product_alias_index.h"

#include "text/i18n.h"
#include "text/search_normalize.h"

namespace clinova {

MarketProductAliasIndex::MarketProductAliasIndex(const QList<DrugPtr> &drugs)
{
    m_aliasByDrugId.reserve(drugs.size());
    for (const DrugPtr &drug : drugs)
        m_aliasByDrugId.insert(drug->id, namesOf(*drug));
}

QString MarketProductAliasIndex::namesOf(const Drug &drug)
{
    const QString key = QStringLiteral("drugs.") + drug.id + QStringLiteral(".genericName");
    const QString names = drug.genericName + QLatin1Char(' ')
                          + tFallbackQuiet(key, drug.genericName, QStringLiteral("en")) + QLatin1Char(' ')
                          + tFallbackQuiet(key, drug.genericName, QStringLiteral("de"));
    return normalizeSearchText(plainText(names));
}

QString MarketProductAliasIndex::forProduct(const MarketProduct &product)
{
    const QStringList &components = product.componentDrugIds;
    if (components.isEmpty())
        return product.linkedDrugId ? m_aliasByDrugId.value(*product.linkedDrugId) : QString();
    // One component needs no joining, so its text is returned without a memo entry.
    if (!product.linkedDrugId && components.size() == 1)
        return m_aliasByDrugId.value(components.first());

    QStringList ids;
    if (product.linkedDrugId)
        ids.append(*product.linkedDrugId);
    ids += components;
    const QString key = ids.join(u'+');
    // An empty joined text is remembered as well, so a combination of unknown ids is looked up
    // once.
    if (const auto it = m_memo.constFind(key); it != m_memo.constEnd())
        return it.value();
    QStringList texts;
    for (const QString &id : ids) {
        const QString text = m_aliasByDrugId.value(id);
        // Skipping empty texts keeps stray blanks out of the joined text.
        if (!text.isEmpty())
            texts.append(text);
    }
    const QString joined = texts.join(u' ');
    m_memo.insert(key, joined);
    return joined;
}

} // namespace clinova
