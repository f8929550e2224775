#pragma once
#include "content/items/market_product.h"

#include <QStringList>

#include <memory>

namespace clinova::test {

// A market product from "id|brand|atc|linked|components|equivalence|ingredient": components
// comma-separated; empty parts are absent (an equivalence key is set only when the part exists,
// so "…|" gives a blank key). Sort key and search text as the parser makes them.
inline MarketProductPtr marketProductOf(const QString &description)
{
    const QStringList p = description.split(QLatin1Char('|'));
    MarketProduct m;
    m.id = p.value(0);
    m.brandName = p.value(1);
    m.atcCode = p.value(2);
    if (!p.value(3).isEmpty())
        m.linkedDrugId = p.value(3);
    if (!p.value(4).isEmpty())
        m.componentDrugIds = p.value(4).split(QLatin1Char(','));
    if (p.size() > 5)
        m.equivalenceKey = p.value(5);
    m.activeIngredient = p.value(6);
    m.sortKey = MarketProduct::sortKeyFor(m.brandName);
    m.searchText = MarketProduct::searchTextFor(m.brandName, m.activeIngredient, m.atcCode, m.barcode);
    return std::make_shared<const MarketProduct>(m);
}

} // namespace clinova::test
