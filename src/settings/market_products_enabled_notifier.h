#pragma once
#include "settings/stored_switch_notifier.h"

#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace clinova {

// The switch of the market-product catalogue, stored under "market_products.enabled";
// on when nothing is stored. Readers that need a value before it is known treat it as false.
class MarketProductsEnabledNotifier : public clinova::StoredSwitchNotifier
{
    Q_OBJECT
    QML_NAMED_ELEMENT(MarketProductsEnabledNotifier)
    QML_SINGLETON
public:
    static constexpr const char *kKey = "market_products.enabled";

    // A change is written durably before it is published; a failed write publishes nothing.
    explicit MarketProductsEnabledNotifier(SharedPreferencesProvider *prefs, QObject *parent = nullptr)
        : StoredSwitchNotifier(prefs, kKey, true, Write::durable, parent)
    {
    }
    static MarketProductsEnabledNotifier *create(QQmlEngine *, QJSEngine *);
    // The application's one instance, owned by the app scope.
    static MarketProductsEnabledNotifier *instance();
};

} // namespace clinova
