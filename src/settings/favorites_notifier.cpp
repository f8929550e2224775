#include "providers/favorites_provider.h"

#include "providers/app_scope.h"

namespace clinova {

FavoritesNotifier::FavoritesNotifier(SharedPreferencesProvider *prefs, QObject *parent)
    : AsyncState(parent), m_prefs(prefs)
{
    m_prefs->whenReady(this, [this](PreferencesStore *store) {
        if (!store) {
            markError(QStringLiteral("preferences unavailable"), false);
            return;
        }
        m_value = store->getStringList(QString::fromLatin1(kKey)).value_or(QStringList());
        markValue();
    });
}

FavoritesNotifier *FavoritesNotifier::create(QQmlEngine *, QJSEngine *)
{
    auto *p = AppScope::instance()->favoritesProvider();
    AppScope::keepCppOwnership(p);
    return p;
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
    m_prefs->whenReady(this, [next](PreferencesStore *store) {
        if (store)
            store->setStringList(QString::fromLatin1(kKey), next);
    });
}

} // namespace clinova
