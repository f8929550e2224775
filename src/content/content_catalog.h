#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace clinova {

// The immutable catalogue of all content. Until the content platform lands it carries the
// built-in calculators alone, which the registry serves; downloaded kinds are empty.
struct ContentCatalog
{
    QString contentVersion;
};

} // namespace clinova
