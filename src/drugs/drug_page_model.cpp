/*
 * Turns each change of a provider, of the translations or of a bound input into a `recompute` of
 * the subclass.
 */
#include "drugs/drug_page_model.h"

#include "content/provider/content_catalog_notifier.h"
#include "drugs/drug_list_model.h"
#include "drugs/market_product_index_provider.h"
#include "text/localization_overlay_events.h"

namespace clinova {

DrugPageModel::DrugPageModel(ContentCatalogNotifier *catalog, MarketProductIndexProvider *index, QObject *parent)
    : QObject(parent), m_catalog(catalog), m_index(index)
{
    // Either provider may be null. No `recompute` runs here, since the subclass part does not
    // exist yet during this constructor.
    if (m_catalog)
        connect(m_catalog, &AsyncState::stateChanged, this, [this] { recompute(); });
    if (m_index)
        connect(m_index, &MarketProductIndexProvider::changed, this, [this] { recompute(); });
    connect(LocalizationOverlayEvents::instance(), &LocalizationOverlayEvents::overlayChanged, this,
            [this] { recompute(); });
}

void DrugPageModel::setLang(const QString &lang)
{
    setInput(m_lang, lang);
}

void DrugPageModel::setDark(bool dark)
{
    setInput(m_dark, dark);
}

void DrugPageModel::setProfile(const PatientProfile &profile)
{
    // An equal profile stops here, so binding it again triggers no rebuild.
    if (sameProfile(profile, m_profile))
        return;
    m_profile = profile;
    emit inputsChanged();
    recompute();
}

} // namespace clinova
