#pragma once
#include "base/async_state.h"

#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace clinova {

class IosCalculatorGateProvider;
bool isIosCalculatorGateActive(const IosCalculatorGateProvider *state);

// The platform gate that can limit the application to the clinical flowcharts. Its body yields
// false; the gate test below is false on this platform whatever the state holds, so every gated
// view behaves as with the gate off. Tests can force the gate on to reach the gated branches.
class IosCalculatorGateProvider : public clinova::AsyncState
{
    Q_OBJECT
    QML_NAMED_ELEMENT(IosCalculatorGateProvider)
    QML_SINGLETON
    // `isIosCalculatorGateActive` applied to this state.
    Q_PROPERTY(bool active READ isActive NOTIFY stateChanged)
public:
    // Takes a parent so that it is not default-constructible: QML then asks `create` for the app
    // scope's instance instead of making one of its own.
    explicit IosCalculatorGateProvider(QObject *parent);
    static IosCalculatorGateProvider *create(QQmlEngine *, QJSEngine *);

    bool value() const { return hasValue() && m_value; }
    bool isActive() const;

    // Tests only: a platform on which the gate applies, with the provider holding `on`.
    void forceGateForTesting(bool on);

private:
    friend bool isIosCalculatorGateActive(const IosCalculatorGateProvider *state);
    bool m_value = false;
    bool m_gatePlatform = false;
};

// The gate test every gated reader applies to the provider's state.
bool isIosCalculatorGateActive(const IosCalculatorGateProvider *state);

} // namespace clinova
