/*
 * Keeps an on/off preference in memory and in step with the preferences store. Loading and saving
 * both wait for the store through whenReady, then publish by setting the value and calling
 * markValue, in that order, so that listeners read the new value.
 */
#include "providers/market_products_enabled_provider.h"

#include "providers/app_scope.h"

namespace clinova {

MarketProductsEnabledNotifier::MarketProductsEnabledNotifier(SharedPreferencesProvider *prefs, QObject *parent)
    : AsyncState(parent), m_prefs(prefs)
{
    m_prefs->whenReady(this, [this](PreferencesStore *store) {
        if (!store) {
            markError(QStringLiteral("preferences unavailable"), false);
            return;
        }
        // With nothing stored the switch is on; the member's initial false only stands until this
        // line runs.
        m_value = store->getBool(QString::fromLatin1(kKey)).value_or(true);
        markValue();
    });
}

MarketProductsEnabledNotifier *MarketProductsEnabledNotifier::create(QQmlEngine *, QJSEngine *)
{
    auto *p = AppScope::instance()->marketProductsEnabledProvider();
    // The object belongs to the application scope, so the QML engine must not delete it as its own
    // singleton.
    AppScope::keepCppOwnership(p);
    return p;
}

void MarketProductsEnabledNotifier::setEnabled(bool enabled)
{
    m_prefs->whenReady(this, [this, enabled](PreferencesStore *store) {
        if (!store)
            return;
        store->setBool(QString::fromLatin1(kKey), enabled);
        // The commit comes before the member is touched: if it fails, isEnabled keeps its previous
        // answer and no listener is notified.
        if (!store->commit())
            return;
        m_value = enabled;
        markValue();
    });
}

} // namespace clinova
