#pragma once
#include "base/async_state.h"

#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace clinova {

class SharedPreferencesProvider;

// Favourite calculator ids in the order added, stored under "favorites".
class FavoritesNotifier : public clinova::AsyncState
{
    Q_OBJECT
    QML_NAMED_ELEMENT(FavoritesNotifier)
    QML_SINGLETON
    Q_PROPERTY(QStringList favorites READ favorites NOTIFY stateChanged)
public:
    static constexpr const char *kKey = "favorites";

    explicit FavoritesNotifier(SharedPreferencesProvider *prefs, QObject *parent = nullptr);
    static FavoritesNotifier *create(QQmlEngine *, QJSEngine *);
    // The application's one instance, owned by the app scope.
    static FavoritesNotifier *instance();

    // The list, empty while the state holds none.
    QStringList favorites() const { return hasValue() ? m_value : QStringList(); }
    Q_INVOKABLE bool isFavorite(const QString &id) const { return favorites().contains(id); }

    // Removes the first occurrence of `id` or appends it; publishes first, then stores.
    Q_INVOKABLE void toggle(const QString &id);

private:
    SharedPreferencesProvider *m_prefs;
    QStringList m_value;
};

} // namespace clinova
