#include "providers/remote_config_provider.h"

#include "providers/app_scope.h"

#include <QTimer>

namespace clinova {

IosCalculatorGateProvider::IosCalculatorGateProvider(QObject *parent) : AsyncState(parent)
{
    QTimer::singleShot(0, this, [this] {
        m_value = false;
        markValue();
    });
}

IosCalculatorGateProvider *IosCalculatorGateProvider::create(QQmlEngine *, QJSEngine *)
{
    auto *p = AppScope::instance()->iosCalculatorGateProvider();
    AppScope::keepCppOwnership(p);
    return p;
}

bool IosCalculatorGateProvider::isActive() const
{
    return isIosCalculatorGateActive(this);
}

void IosCalculatorGateProvider::forceGateForTesting(bool on)
{
    m_gatePlatform = true;
    m_value = on;
    markValue();
}

bool isIosCalculatorGateActive(const IosCalculatorGateProvider *state)
{
    // Only the platform that the gate names applies it; this build never runs there.
    return state && state->m_gatePlatform && state->value();
}

} // namespace clinova
