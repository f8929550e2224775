#pragma once
#include "ai/provider/ai_key_store.h"
#include "ai/transport/ai_chat_transport.h"
#include "ai/transport/proxy_chat_transport.h"

#include <memory>
#include <optional>
#include <utility>

namespace clinova {

// What the transports are made with: the posting, the proxy's origin and its credential source.
struct AiTransportSettings
{
    AiChatHttp http{};
    QString proxyOrigin{};
    ProxyChatTransport::CredentialSource proxyCredentials{};

    // The build's proxy origin and client credential, the system's CA certificates.
    static AiTransportSettings fromBuild();
};

// The road the user agreed to send questions on, as the consent dialog named it: the application's
// proxy, or one provider configuration. Every caller says which; a turn whose road no consent has
// named yet asks for no transport and is refused ("consent_changed") by its caller.
class AiConsentedRoad
{
public:
    static AiConsentedRoad proxy() { return AiConsentedRoad(std::nullopt); }
    static AiConsentedRoad provider(AiProviderConfig config) { return AiConsentedRoad(std::move(config)); }

    // Whether a turn may go where `stored` (the configuration the key store holds now) sends it.
    bool allows(const std::optional<AiProviderConfig> &stored) const { return stored == m_config; }

private:
    explicit AiConsentedRoad(std::optional<AiProviderConfig> config) : m_config(std::move(config)) {}

    std::optional<AiProviderConfig> m_config;
};

// The transport of the next chat turn, from what the key store holds now (both the configuration
// and the key are read): no configuration, the proxy; a configuration without a key, the failure
// AiChatException "missing_key"; else a direct transport with the configuration and the key.
// A stored configuration that is not the consented road (changed under the running application)
// fails with AiChatException "consent_changed" before anything is sent: questions never go where
// the user did not agree to send them.
QFuture<std::shared_ptr<AiChatTransport>> resolveAiTransport(AiKeyStore *keyStore, AiTransportSettings settings,
                                                             AiConsentedRoad consented);

} // namespace clinova
