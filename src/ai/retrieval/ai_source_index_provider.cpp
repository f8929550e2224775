/*
 * Keeps a copy of the current catalogue and hands out its index per language, building one when it
 * is first asked for. A changed catalogue or overlay only empties the map; the next request does
 * the work.
 */
#include "ai/retrieval/ai_source_index_provider.h"

#include "content/provider/content_catalog_notifier.h"
#include "search/search_index_provider.h"
#include "text/localization_overlay_events.h"

namespace clinova {

AiSourceIndexProvider::AiSourceIndexProvider(ContentCatalogNotifier *catalog, QObject *parent)
    : QObject(parent), m_catalog(catalog)
{
    if (m_catalog) {
        connect(m_catalog, &AsyncState::stateChanged, this, &AiSourceIndexProvider::catalogStateChanged);
        // A value that is already there may bring no further signal, so it is taken over at once.
        if (m_catalog->hasValue())
            m_source = m_catalog->catalog();
    }
    connect(LocalizationOverlayEvents::instance(), &LocalizationOverlayEvents::overlayChanged, this,
            [this] { m_indexes.clear(); });
}

std::shared_ptr<const AiSourceIndex> AiSourceIndexProvider::index(const QString &lang)
{
    if (!m_source)
        return nullptr;
    // A reference into the map, so the index built below is stored by the assignment.
    std::shared_ptr<const AiSourceIndex> &slot = m_indexes[lang];
    if (!slot) {
        slot = AiSourceIndex::build(*m_source, lang);
        ++m_buildCount;
    }
    return slot;
}

void AiSourceIndexProvider::catalogStateChanged()
{
    if (takeChangedCatalogContent(m_catalog, m_source))
        m_indexes.clear();
}

} // namespace clinova
