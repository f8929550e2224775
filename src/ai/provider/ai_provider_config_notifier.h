#pragma once
#include "ai/provider/ai_provider_config.h"
#include "base/async_state.h"

#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

namespace clinova {

class AiKeyStore;

// The stored provider configuration, read when first asked for and kept (nothing in the
// application changes it). The chat screen's consent dialog names where questions go from it; the
// transport choice reads the key store itself on every turn and refuses a turn whose stored
// configuration is no longer this one ("consent_changed"), after which the chat screen reads the
// configuration again (`reload`) and asks for consent anew.
class AiProviderConfigNotifier : public clinova::AsyncState
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AiProviderConfigNotifier)
    QML_SINGLETON
    // A configuration is stored (once known).
    Q_PROPERTY(bool configured READ configured NOTIFY stateChanged)
    // The configured provider's name or its API root's authority; "" without a configuration.
    Q_PROPERTY(QString destinationName READ destinationName NOTIFY stateChanged)
public:
    explicit AiProviderConfigNotifier(AiKeyStore *keyStore, QObject *parent = nullptr);
    static AiProviderConfigNotifier *create(QQmlEngine *, QJSEngine *);
    // The application's one instance, owned by the app scope.
    static AiProviderConfigNotifier *instance();

    const std::optional<AiProviderConfig> &config() const { return m_config; }
    bool configured() const { return m_config.has_value(); }
    QString destinationName() const { return m_config ? m_config->destinationName() : QString(); }

    // Reads the stored configuration again (it changed under the running application); the value
    // read before stays readable while loading. While a read is under way this starts no other:
    // that read has not looked at the store yet, so it sees every change made before this call.
    void reload();

private:
    void load();

    AiKeyStore *m_keyStore;
    std::optional<AiProviderConfig> m_config;
};

} // namespace clinova
