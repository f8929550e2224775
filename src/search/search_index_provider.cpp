/*
 * Keeps a copy of the catalogue value last seen and builds the index from it on demand. State
 * changes of the notifier pass through a content comparison, and only a difference drops the
 * index; an overlay change drops it without comparing. Either way `changed` is emitted and the
 * next `index()` builds again.
 */
#include "search/search_index_provider.h"

#include "content/provider/content_catalog_notifier.h"
#include "search/search_index_builder.h"
#include "text/localization_overlay_events.h"

namespace clinova {

SearchIndexProvider::SearchIndexProvider(ContentCatalogNotifier *catalog, QObject *parent)
    : QObject(parent), m_catalog(catalog)
{
    if (m_catalog) {
        connect(m_catalog, &AsyncState::stateChanged, this, &SearchIndexProvider::catalogStateChanged);
        // The signal reports later changes only, so a value already present is taken here.
        if (m_catalog->hasValue())
            m_source = m_catalog->catalog();
    }
    connect(LocalizationOverlayEvents::instance(), &LocalizationOverlayEvents::overlayChanged, this,
            &SearchIndexProvider::invalidate);
}

SearchIndex SearchIndexProvider::index()
{
    if (!m_index) {
        if (m_source) {
            m_index = buildSearchIndex(*m_source);
            ++m_buildCount;
        } else {
            m_index = SearchIndex();
        }
    }
    return *m_index;
}

void SearchIndexProvider::catalogStateChanged()
{
    if (takeChangedCatalogContent(m_catalog, m_source))
        invalidate();
}

void SearchIndexProvider::invalidate()
{
    // Dropped before the signal, so a receiver that reads at once gets a new index.
    m_index.reset();
    emit changed();
}

bool takeChangedCatalogContent(const ContentCatalogNotifier *catalog, std::optional<ContentCatalog> &indexed)
{
    // Loading and failed checks keep the catalogue; only a new value (or its loss) counts.
    std::optional<ContentCatalog> next;
    if (catalog && catalog->hasValue())
        next = catalog->catalog();
    // Equal presence is tested first, so `*indexed` exists whenever `*next` is compared with it.
    const bool same = next.has_value() == indexed.has_value() && (!next || sameCatalogContent(*next, *indexed));
    if (same)
        return false;
    indexed = std::move(next);
    return true;
}

bool sameCatalogContent(const ContentCatalog &a, const ContentCatalog &b)
{
    // The overlay is compared by address: another object counts as a change even with equal texts.
    return a.drugs() == b.drugs() && a.flowcharts() == b.flowcharts() && a.checklists() == b.checklists()
           && a.wizards() == b.wizards() && a.marketProducts() == b.marketProducts()
           && &a.localizations() == &b.localizations() && a.contentVersion() == b.contentVersion();
}

} // namespace clinova
