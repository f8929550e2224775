#pragma once
#include <QFuture>
#include <QString>

#include <optional>

namespace clinova {

// The desktop's store of secrets, read by name. A read gives the stored text, or none when there
// is none or the store failed in any way; it never fails the future.
class SecretStore
{
public:
    virtual ~SecretStore() = default;
    virtual QFuture<std::optional<QString>> read(const QString &name) = 0;
};

} // namespace clinova
