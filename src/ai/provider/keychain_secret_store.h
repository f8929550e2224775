#pragma once
#include "ai/provider/secret_store.h"

namespace clinova {

// The desktop keyring through QtKeychain (the Secret Service, or KWallet), under the service
// "Clinova". Any error of the keyring (none running, locked, entry missing) reads as none; the
// library's insecure plain-file fallback is never turned on.
class KeychainSecretStore : public SecretStore
{
public:
    static constexpr const char *kService = "Clinova";

    QFuture<std::optional<QString>> read(const QString &name) override;
};

} // namespace clinova
