#pragma once
#include "drugs/market_product_index.h"

#include <QObject>
#include <QPointer>

namespace clinova {

class ContentCatalogNotifier;

// The market-product index of the current catalogue. It is built again only when the catalogue's
// product list or drug list changes (a new translation overlay or other content leaves it alone);
// while there is no catalogue, and for a catalogue without products, the index is empty.
class MarketProductIndexProvider : public QObject
{
    Q_OBJECT
public:
    explicit MarketProductIndexProvider(ContentCatalogNotifier *catalog, QObject *parent = nullptr);
    // The application's one instance, owned by the app scope.
    static MarketProductIndexProvider *instance();

    const MarketProductIndex &index() const { return m_index; }
    // How often the index was built (tests).
    int buildCount() const { return m_builds; }

signals:
    void changed();

private:
    void readCatalog();

    QPointer<ContentCatalogNotifier> m_catalog;
    QList<MarketProductPtr> m_products;
    QList<DrugPtr> m_drugs;
    MarketProductIndex m_index;
    int m_builds = 0;
};

} // namespace clinova
