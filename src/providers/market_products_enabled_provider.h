#pragma once
#include "providers/async_state.h"

#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace clinova {

class SharedPreferencesProvider;

// The switch of the market-product catalogue, stored under "market_products.enabled";
// on when nothing is stored. Readers that need a value before it is known treat it as false.
class MarketProductsEnabledNotifier : public AsyncState
{
    Q_OBJECT
    QML_NAMED_ELEMENT(MarketProductsEnabled)
    QML_SINGLETON
    Q_PROPERTY(bool enabled READ isEnabled NOTIFY stateChanged)
public:
    static constexpr const char *kKey = "market_products.enabled";

    explicit MarketProductsEnabledNotifier(SharedPreferencesProvider *prefs, QObject *parent = nullptr);
    static MarketProductsEnabledNotifier *create(QQmlEngine *, QJSEngine *);

    bool isEnabled() const { return hasValue() && m_value; }

    // Writes the preference durably, then publishes. A failed write publishes nothing.
    Q_INVOKABLE void setEnabled(bool enabled);

private:
    SharedPreferencesProvider *m_prefs;
    bool m_value = false;
};

} // namespace clinova
