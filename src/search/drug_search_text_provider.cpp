/*
 * Caches the prepared search texts per language for the current catalogue's drugs, building each
 * language on its first request. A different drug list empties the cache and emits `changed`.
 */
#include "search/drug_search_text_provider.h"

#include "content/provider/content_catalog_notifier.h"

namespace clinova {

DrugSearchTextProvider::DrugSearchTextProvider(ContentCatalogNotifier *catalog, QObject *parent)
    : QObject(parent), m_catalog(catalog)
{
    if (m_catalog) {
        connect(m_catalog, &AsyncState::stateChanged, this, &DrugSearchTextProvider::catalogStateChanged);
        if (m_catalog->hasValue())
            m_drugs = m_catalog->catalog().drugs();
    }
}

DrugSearchTexts DrugSearchTextProvider::texts(const QString &lang)
{
    // Nothing is cached or counted as a build while there are no drugs.
    if (m_drugs.isEmpty())
        return {};
    auto it = m_byLanguage.find(lang);
    if (it == m_byLanguage.end()) {
        it = m_byLanguage.insert(lang, buildDrugSearchText(m_drugs, lang));
        ++m_buildCount;
    }
    return *it;
}

void DrugSearchTextProvider::catalogStateChanged()
{
    QList<DrugPtr> drugs;
    if (m_catalog && m_catalog->hasValue())
        drugs = m_catalog->catalog().drugs();
    // State changes that leave the drugs equal keep the cache.
    if (drugs == m_drugs)
        return;
    // Updated before the signal, so a slot that calls `texts` gets the new drugs.
    m_drugs = drugs;
    m_byLanguage.clear();
    emit changed();
}

} // namespace clinova
