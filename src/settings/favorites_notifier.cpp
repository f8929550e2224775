/*
 * Keeps the favourites in memory and mirrors them to the preferences. The constructor's callback
 * loads the list; each toggle publishes the new list, then hands all of it over for storing.
 */
#include "settings/favorites_notifier.h"

#include "settings/shared_preferences_provider.h"

namespace clinova {

FavoritesNotifier::FavoritesNotifier(SharedPreferencesProvider *prefs, QObject *parent)
    : AsyncState(parent), m_prefs(prefs)
{
    m_prefs->whenReady(this, [this](PreferencesStore *store) {
        if (!store) {
            markError(QStringLiteral("preferences unavailable"), false);
            return;
        }
        // A key without a stored list gives an empty list, which still counts as a value.
        m_value = store->getStringList(QString::fromLatin1(kKey)).value_or(QStringList());
        markValue();
    });
}

void FavoritesNotifier::toggle(const QString &id)
{
    QStringList next = favorites();
    const qsizetype at = next.indexOf(id);
    if (at >= 0)
        next.removeAt(at);
    else
        next.append(id);
    m_value = next;
    markValue();
    // The lambda holds its own copy, so a delayed write stores the list as this toggle left it.
    m_prefs->whenReady(this, [next](PreferencesStore *store) {
        if (store)
            store->setStringList(QString::fromLatin1(kKey), next);
    });
}

} // namespace clinova
