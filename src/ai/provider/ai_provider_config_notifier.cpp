/*
 * Loads the provider configuration on construction and again on reload. The new value is stored
 * before markValue ends the loading state, so the state never turns to loaded with the old
 * configuration.
 */
#include "ai/provider/ai_provider_config_notifier.h"

#include "ai/provider/ai_key_store.h"
#include "base/future_steps.h"

namespace clinova {

AiProviderConfigNotifier::AiProviderConfigNotifier(AiKeyStore *keyStore, QObject *parent)
    : AsyncState(parent),
      m_keyStore(keyStore)
{
    load();
}

void AiProviderConfigNotifier::reload()
{
    if (!isLoading())
        load();
}

void AiProviderConfigNotifier::load()
{
    markLoading();
    whileAlive(m_keyStore->readConfig(), this, [this](QFuture<std::optional<AiProviderConfig>> read) {
        m_config = read.result();
        markValue();
    });
}

} // namespace clinova
