/*
 * Wraps one QtKeychain read job per call in a future, turning its finished signal into a text or
 * none.
 */
#include "ai/provider/keychain_secret_store.h"

#include "base/result_promise.h"

#include <QLoggingCategory>

#include <qt6keychain/keychain.h>

namespace clinova {

namespace {
// The warning threshold keeps the info message below silent unless logging rules enable this
// category.
Q_LOGGING_CATEGORY(lcAiKeychain, "clinova.ai.keychain", QtWarningMsg)
}

QFuture<std::optional<QString>> KeychainSecretStore::read(const QString &name)
{
    ResultPromise<std::optional<QString>> promise;
    QFuture<std::optional<QString>> future = promise.future();
    auto *job = new QKeychain::ReadPasswordJob(QString::fromLatin1(kService));
    // The job deletes itself after finishing, so nothing here keeps or frees the pointer.
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(name);
    QObject::connect(job, &QKeychain::Job::finished, job, [promise, name](QKeychain::Job *finished) mutable {
        auto *read = static_cast<QKeychain::ReadPasswordJob *>(finished);
        if (read->error() != QKeychain::NoError) {
            // The error text names the entry, never its value.
            if (read->error() != QKeychain::EntryNotFound)
                qCInfo(lcAiKeychain) << "keyring read of" << name << "failed:" << read->errorString();
            promise.finish(std::nullopt);
            return;
        }
        promise.finish(read->textData());
    });
    // Started only after the handler is connected, so the finished signal cannot be missed.
    job->start();
    return future;
}

} // namespace clinova
