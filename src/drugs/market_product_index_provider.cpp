/*
 * Keeps a market-product index in step with the catalogue. Each state change of the catalogue
 * leads to a comparison of its two lists with those last used, and only a difference causes a
 * build.
 */
#include "drugs/market_product_index_provider.h"

#include "content/provider/content_catalog_notifier.h"

namespace clinova {

MarketProductIndexProvider::MarketProductIndexProvider(ContentCatalogNotifier *catalog, QObject *parent)
    : QObject(parent), m_catalog(catalog)
{
    if (m_catalog)
        connect(m_catalog, &AsyncState::stateChanged, this, &MarketProductIndexProvider::readCatalog);
    // The signal reports later changes only, so a catalogue already loaded is read here.
    readCatalog();
}

void MarketProductIndexProvider::readCatalog()
{
    const bool known = m_catalog && m_catalog->hasValue();
    const QList<MarketProductPtr> products = known ? m_catalog->catalog().marketProducts() : QList<MarketProductPtr>();
    const QList<DrugPtr> drugs = known ? m_catalog->catalog().drugs() : QList<DrugPtr>();
    if (products == m_products && drugs == m_drugs)
        return;
    m_products = products;
    m_drugs = drugs;
    // Read before the index is replaced: going from empty to empty announces nothing.
    const bool wasEmpty = m_index.isEmpty();
    m_index = buildMarketProductIndex(m_products, m_drugs);
    ++m_builds;
    if (!(wasEmpty && m_index.isEmpty()))
        emit changed();
}

} // namespace clinova
