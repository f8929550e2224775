/*
 * Turns the catalogue's products and drugs into one sorted list of entries plus several grouped
 * lookups. The entries are sorted first, and a single pass over them then fills each grouping, so
 * the products inside a group inherit the sorted order. A group lookup goes through a hash from
 * key to position in a list, which keeps the keys in order of first occurrence while finding one
 * quickly. Groupings that matter only when products can be compared are thinned out at the end.
 */
#include "drugs/market_product_index.h"

#include "search/market_product_alias_index.h"

#include <QSet>
#include <algorithm>

namespace clinova {

const QList<MarketProductPtr> &MarketProductGroups::value(const QString &key) const
{
    // The method returns a reference, so a missing key needs a list that outlives the call.
    static const QList<MarketProductPtr> none;
    const qsizetype i = indexOf(key);
    return i < 0 ? none : m_groups.at(i).second;
}

QStringList MarketProductGroups::keys() const
{
    QStringList keys;
    keys.reserve(m_groups.size());
    for (const auto &group : m_groups)
        keys.append(group.first);
    return keys;
}

qsizetype MarketProductGroups::indexOf(const QString &key) const
{
    return m_index.value(key, -1);
}

void MarketProductGroups::append(const QString &key, const MarketProductPtr &product)
{
    // The hash stores positions in `m_groups`: with two groups present, a new key gets position 2,
    // which is the old size, read before the group is appended.
    qsizetype i = indexOf(key);
    if (i < 0) {
        i = m_groups.size();
        m_index.insert(key, i);
        m_groups.append({key, {}});
    }
    m_groups[i].second.append(product);
}

void MarketProductGroups::dropSmallerThan(qsizetype minSize)
{
    // Dropping a group shifts the ones after it, so the hash is built anew. With group sizes 1, 3,
    // 2 and a `minSize` of 2, the last two move from positions 1 and 2 to 0 and 1.
    QList<std::pair<QString, QList<MarketProductPtr>>> kept;
    m_index.clear();
    for (auto &group : m_groups) {
        if (group.second.size() < minSize)
            continue;
        // Must come before the move below, which empties the key; `kept.size()` is the position
        // the group is about to take.
        m_index.insert(group.first, kept.size());
        kept.append(std::move(group));
    }
    m_groups = std::move(kept);
}

QString marketCompositionKey(const QStringList &componentDrugIds)
{
    // Sorts a copy, so the caller's list keeps its order: "b", "a" and "a", "b" both give "a+b".
    QStringList ids = componentDrugIds;
    std::sort(ids.begin(), ids.end());
    return ids.join(QLatin1Char('+'));
}

MarketProductIndex buildMarketProductIndex(const QList<MarketProductPtr> &products, const QList<DrugPtr> &drugs)
{
    MarketProductIndex index;
    if (products.isEmpty())
        return index;
    MarketProductAliasIndex aliases(drugs);
    index.entries.reserve(products.size());
    for (const MarketProductPtr &product : products)
        index.entries.append(MarketProductEntry{product, product->searchText, aliases.forProduct(*product), product->sortKey});
    // Must precede the grouping loop, which takes its order from the entries. Being stable, the
    // sort leaves products with equal keys in input order.
    std::stable_sort(index.entries.begin(), index.entries.end(),
                     [](const MarketProductEntry &a, const MarketProductEntry &b) { return a.sortKey < b.sortKey; });

    QSet<QChar> letters;
    for (const MarketProductEntry &entry : std::as_const(index.entries)) {
        const MarketProduct &product = *entry.product;
        if (!product.atcCode.isEmpty())
            letters.insert(product.atcCode.at(0));
        // A linked drug decides alone: such a product goes under that drug, and its component ids
        // are not looked at.
        if (product.linkedDrugId) {
            index.byDrug.append(*product.linkedDrugId, entry.product);
        } else {
            // A product with one component and no linked drug skips this grouping but is still
            // listed under its component below.
            if (product.componentDrugIds.size() >= 2)
                index.sameComposition.append(marketCompositionKey(product.componentDrugIds), entry.product);
            for (const QString &component : product.componentDrugIds)
                index.combinationsByComponent.append(component, entry.product);
        }
        if (product.equivalenceKey && !product.equivalenceKey->isEmpty())
            index.equivalents.append(*product.equivalenceKey, entry.product);
    }
    // Group sizes are final only after the loop. The other two groupings keep groups of a single
    // product.
    index.sameComposition.dropSmallerThan(2);
    index.equivalents.dropSmallerThan(2);
    // A hash set has no order of its own, so the letters are sorted before they become strings.
    QList<QChar> sorted(letters.cbegin(), letters.cend());
    std::sort(sorted.begin(), sorted.end());
    for (const QChar letter : sorted)
        index.groups.append(QString(letter));
    return index;
}

} // namespace clinova
