/*
 * Turns a preferences entry and a secret into futures of optionals. The configuration passes
 * through a wait for the preferences, a refresh and then configFromText, while the key is trimmed
 * in a continuation on the secret store's future. In both reads the caller gets the future at once
 * and the promise is finished later.
 */
#include "ai/provider/ai_key_store.h"

#include "ai/models/ai_json.h"
#include "base/result_promise.h"
#include "settings/preferences_store.h"
#include "settings/shared_preferences_provider.h"

#include <QCoreApplication>

namespace clinova {

AiKeyStore::AiKeyStore(SharedPreferencesProvider *prefs, SecretStore *secrets, QObject *parent)
    : QObject(parent),
      m_prefs(prefs),
      m_secrets(secrets)
{}

std::optional<AiProviderConfig> AiKeyStore::configFromText(const QString &text)
{
    // readConfig passes "" for a missing entry, so absence ends here without a decoding attempt.
    if (text.isEmpty())
        return std::nullopt;
    const std::optional<aijson::Json> json = aijson::decode(text.toUtf8());
    if (!json || !json->is_object())
        return std::nullopt;
    return AiProviderConfig::fromJson(*json);
}

QFuture<std::optional<AiProviderConfig>> AiKeyStore::readConfig()
{
    ResultPromise<std::optional<AiProviderConfig>> promise;
    QFuture<std::optional<AiProviderConfig>> future = promise.future();
    m_prefs->whenReady(this, [this, promise](PreferencesStore *store) mutable {
        if (!store) {
            promise.finish(std::nullopt);
            return;
        }
        // A hand edit of the file while the application runs counts from the next read on.
        store->refreshAsync(this, [store, promise]() mutable {
            promise.finish(configFromText(store->getString(QString::fromLatin1(kConfigKey)).value_or(QString())));
        });
    });
    return future;
}

QFuture<std::optional<QString>> AiKeyStore::readKey()
{
    ResultPromise<std::optional<QString>> promise;
    QFuture<std::optional<QString>> future = promise.future();
    QFuture<std::optional<QString>> read;
    // A store that throws before it returns a future is caught here, since no continuation is
    // attached yet.
    try {
        read = m_secrets->read(QString::fromLatin1(kApiKeyName));
    } catch (...) {
        promise.finish(std::nullopt);
        return future;
    }
    // Taking the future instead of its value lets the continuation run for a failed read too;
    // result() then rethrows inside the try.
    read.then(QCoreApplication::instance(), [promise](QFuture<std::optional<QString>> done) mutable {
        std::optional<QString> key;
        try {
            key = done.result();
        } catch (...) {
            key.reset();
        }
        if (key)
            key = key->trimmed();
        // A key of " abc " gives "abc", while one of spaces alone trims to "" and gives none.
        promise.finish(key && !key->isEmpty() ? key : std::nullopt);
    });
    return future;
}

} // namespace clinova
