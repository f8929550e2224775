#pragma once
#include "content/items/drug.h"
#include "content/items/market_product.h"

#include <QHash>
#include <QList>
#include <QString>

namespace clinova {

// The alias text of market products: the normalised generic names, in Turkish, English and
// German, of the drug or drugs a product is linked to, so that a search finds a product also by
// the names of its substance. One index serves one pass over the products (the search index, one
// value of the market-product index); the joined texts of combinations are remembered in `memo`.
class MarketProductAliasIndex
{
public:
    explicit MarketProductAliasIndex(const QList<DrugPtr> &drugs);

    // The product's alias text, "" when it has none:
    //  - no components: the linked drug's text ("" without a linked drug or for an unknown id);
    //  - no linked drug and one component: that component's text ("" for an unknown id);
    //  - otherwise the texts of the linked drug (when present) and of each component, in order,
    //    unknown ids and empty texts left out, joined by blanks; remembered under the ids joined
    //    by "+" (not sorted, not made unique).
    QString forProduct(const MarketProduct &product);

    // Drug id to the drug's alias text, for every drug given at construction.
    const QHash<QString, QString> &aliasByDrugId() const { return m_aliasByDrugId; }
    // Joined id key to the joined alias text of every combination asked for so far.
    const QHash<QString, QString> &memo() const { return m_memo; }

    // The generic name, then its English and German texts ("drugs.<id>.genericName", the stored
    // name where the tables have none), markup removed, `normalizeSearchText`.
    static QString namesOf(const Drug &drug);

private:
    QHash<QString, QString> m_aliasByDrugId;
    QHash<QString, QString> m_memo;
};

} // namespace clinova
