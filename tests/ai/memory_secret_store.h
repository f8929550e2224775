#pragma once
#include "ai/provider/secret_store.h"

#include <QFuture>
#include <QHash>

namespace clinova::test {

// A secret store in memory; `failing` makes every read fail as a locked or missing keyring does.
class MemorySecretStore : public SecretStore
{
public:
    QHash<QString, QString> secrets;
    bool failing = false;
    int reads = 0;

    QFuture<std::optional<QString>> read(const QString &name) override
    {
        ++reads;
        if (failing || !secrets.contains(name))
            return QtFuture::makeReadyFuture(std::optional<QString>());
        return QtFuture::makeReadyFuture(std::optional<QString>(secrets.value(name)));
    }
};

} // namespace clinova::test
