#pragma once
#include "content/items/drug.h"
#include "content/items/market_product.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace clinova {

// One searchable row of the market-product index.
struct MarketProductEntry
{
    MarketProductPtr product;
    QString searchText; // the product's `searchText`
    QString aliasText;  // the normalised names of its linked or component drugs, "" when none
    QString sortKey;    // the product's `sortKey`
};

// An insertion-ordered map from a key to products in sort-key order: keys in the order in which
// they first occur in the sorted index.
class MarketProductGroups
{
public:
    // The products under `key`; empty when the key is not there.
    const QList<MarketProductPtr> &value(const QString &key) const;
    bool contains(const QString &key) const { return indexOf(key) >= 0; }
    bool isEmpty() const { return m_groups.isEmpty(); }
    qsizetype size() const { return m_groups.size(); }
    QStringList keys() const;

    void append(const QString &key, const MarketProductPtr &product);
    // Removes every key whose list holds fewer than `minSize` products.
    void dropSmallerThan(qsizetype minSize);

private:
    qsizetype indexOf(const QString &key) const;

    QList<std::pair<QString, QList<MarketProductPtr>>> m_groups;
    QHash<QString, qsizetype> m_index;
};

// The read-only views of the catalogue's market products that the screens read, computed together
// once per change of the catalogue's product or drug list.
struct MarketProductIndex
{
    // Every product, sorted by sort key (code unit order; equal keys in any order).
    QList<MarketProductEntry> entries;
    // The distinct first letters of the ATC codes, sorted.
    QStringList groups;
    // Single-substance products by their linked drug.
    MarketProductGroups byDrug;
    // Combination products (no linked drug, two or more components) by `marketCompositionKey`,
    // groups of two or more.
    MarketProductGroups sameComposition;
    // Products without a linked drug by each of their component ids (a component listed twice
    // adds the product twice).
    MarketProductGroups combinationsByComponent;
    // Products by a non-empty equivalence key, groups of two or more.
    MarketProductGroups equivalents;

    bool isEmpty() const { return entries.isEmpty(); }
};

// The ids sorted ascending (plain string order) and joined with "+"; a repeated id stays repeated.
QString marketCompositionKey(const QStringList &componentDrugIds);

// The index of these products, with the alias texts of these drugs.
MarketProductIndex buildMarketProductIndex(const QList<MarketProductPtr> &products, const QList<DrugPtr> &drugs);

} // namespace clinova
