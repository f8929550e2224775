/*
 * Chooses the transport for the next chat turn from the stored provider configuration and key. The
 * two reads are chained: the configuration is read and compared with the consented road first, and
 * only then the key. Both continuations run in the application object's thread and share one
 * promise, which ends with a proxy transport, a direct transport or an AiChatException.
 */
#include "ai/transport/ai_transport_resolver.h"

#include "ai/transport/direct_provider_transport.h"
#include "ai/wire/ai_chat_exception.h"
#include "base/result_promise.h"

#include "clinova_config.h"

#include <QCoreApplication>

namespace clinova {

AiTransportSettings AiTransportSettings::fromBuild()
{
    return AiTransportSettings{AiChatHttp{}, QStringLiteral(CLINOVA_AI_PROXY_ORIGIN),
                               ProxyChatTransport::buildCredentialSource()};
}

QFuture<std::shared_ptr<AiChatTransport>> resolveAiTransport(AiKeyStore *keyStore, AiTransportSettings settings,
                                                             AiConsentedRoad consented)
{
    ResultPromise<std::shared_ptr<AiChatTransport>> promise;
    QFuture<std::shared_ptr<AiChatTransport>> future = promise.future();
    // The store may be destroyed while the configuration is being read; the guarded pointer then
    // turns null and the turn fails with "unknown".
    QPointer<AiKeyStore> store(keyStore);
    keyStore->readConfig().then(
        QCoreApplication::instance(),
        [promise, store, settings, consented](QFuture<std::optional<AiProviderConfig>> configRead) mutable {
            const std::optional<AiProviderConfig> config = configRead.result();
            if (!store) {
                promise.fail(std::make_exception_ptr(AiChatException(QStringLiteral("unknown"))));
                return;
            }
            // Must precede the creation of a transport. With consent for the proxy, a
            // configuration stored since then fails here, and so does a removed one when a
            // provider was agreed to.
            if (!consented.allows(config)) {
                promise.fail(std::make_exception_ptr(AiChatException(AiChatException::consentChanged)));
                return;
            }
            store->readKey().then(
                QCoreApplication::instance(),
                [promise, config, settings](QFuture<std::optional<QString>> keyRead) mutable {
                    const std::optional<QString> key = keyRead.result();
                    // Without a configuration the proxy is used whether or not a key is stored.
                    if (!config) {
                        promise.finish(std::make_shared<ProxyChatTransport>(settings.proxyOrigin,
                                                                            settings.proxyCredentials, settings.http));
                    } else if (!key) {
                        promise.fail(std::make_exception_ptr(AiChatException(AiChatException::missingKey)));
                    } else {
                        promise.finish(std::make_shared<DirectProviderTransport>(*config, *key, settings.http));
                    }
                });
        });
    return future;
}

} // namespace clinova
