#pragma once
#include "ai/provider/ai_key_store.h"
#include "ai/transport/ai_chat_transport.h"
#include "ai/transport/proxy_chat_transport.h"

#include <memory>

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

// The road the user agreed to send questions on: the provider configuration that the consent
// dialog named (none: the proxy).
struct AiConsentedRoad
{
    std::optional<AiProviderConfig> config{};
};

// The transport of the next chat turn, from what the key store holds now (both the configuration
// and the key are read): no configuration, the proxy; a configuration without a key, the failure
// AiChatException "missing_key"; else a direct transport with the configuration and the key.
// With `consented`, a stored configuration other than the consented one (changed under the
// running application) fails with AiChatException "consent_changed" before anything is sent:
// questions never go where the user did not agree to send them.
QFuture<std::shared_ptr<AiChatTransport>> resolveAiTransport(AiKeyStore *keyStore, AiTransportSettings settings,
                                                             std::optional<AiConsentedRoad> consented = std::nullopt);

} // namespace clinova
