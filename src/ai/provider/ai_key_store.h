#pragma once
#include "ai/provider/ai_provider_config.h"
#include "ai/provider/secret_store.h"

#include <QFuture>
#include <QObject>

#include <optional>

namespace clinova {

class SharedPreferencesProvider;

// Reads what decides the chat's road: the provider configuration from the preferences entry
// "ai.provider_config" and the API key from the secret store entry "ai.provider_api_key". Both are
// only read; nothing in the application writes them. Neither read ever fails: every problem reads
// as no configuration or no key.
class AiKeyStore : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *kConfigKey = "ai.provider_config";
    static constexpr const char *kApiKeyName = "ai.provider_api_key";

    AiKeyStore(SharedPreferencesProvider *prefs, SecretStore *secrets, QObject *parent = nullptr);

    // The configuration the preferences file holds now: what another window or a hand edit stored
    // there since the preferences were last read counts.
    QFuture<std::optional<AiProviderConfig>> readConfig();
    // The trimmed key; none when absent or blank.
    QFuture<std::optional<QString>> readKey();

    // The configuration of a stored text; none for anything unreadable.
    static std::optional<AiProviderConfig> configFromText(const QString &text);

private:
    SharedPreferencesProvider *m_prefs;
    SecretStore *m_secrets;
};

} // namespace clinova
