#include "settings/ios_calculator_gate_provider.h"

#include <QTimer>

namespace clinova {

IosCalculatorGateProvider::IosCalculatorGateProvider(QObject *parent) : AsyncState(parent)
{
    QTimer::singleShot(0, this, [this] {
        m_value = false;
        markValue();
    });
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
