#pragma once
#include "base/async_state.h"

#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace clinova {

class SharedPreferencesProvider;

// The language code, stored under "lang". A stored value is returned unchecked ("fr" stays "fr").
class LanguageNotifier : public clinova::AsyncState
{
    Q_OBJECT
    QML_NAMED_ELEMENT(LanguageNotifier)
    QML_SINGLETON
    // The code every view uses: the value, or "tr" while the state holds none.
    Q_PROPERTY(QString lang READ lang NOTIFY stateChanged)
public:
    static constexpr const char *kKey = "lang";

    explicit LanguageNotifier(SharedPreferencesProvider *prefs, QObject *parent = nullptr);
    static LanguageNotifier *create(QQmlEngine *, QJSEngine *);
    // The application's one instance, owned by the app scope.
    static LanguageNotifier *instance();

    QString lang() const { return hasValue() ? m_value : QStringLiteral("tr"); }

    // Sets "lang" in the store first, then publishes. Fails silently when the store is unavailable.
    Q_INVOKABLE void setLang(const QString &lang);

private:
    SharedPreferencesProvider *m_prefs;
    QString m_value;
};

} // namespace clinova
