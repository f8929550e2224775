#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace clinova {

// Why the last content check failed; the name forms the key "ui.sync.error.<name>".
enum class ContentSyncErrorCode {
    fetchFailed,
    noBundle,
    checksumMismatch,
    manifestError,
    parseError,
    cacheError,
    servedOlderVersion,
};

QString contentSyncErrorCodeName(ContentSyncErrorCode code);

// The state of the last content check.
struct ContentSyncStatus
{
    std::optional<ContentSyncErrorCode> errorCode; // absent when the last check succeeded
    bool hasNewContent = false;                     // the check replaced the content version in use
};

// The immutable catalogue of all content. Until the content platform lands it carries the
// built-in calculators alone, which the registry serves; downloaded kinds are empty.
struct ContentCatalog
{
    QString contentVersion;
};

} // namespace clinova
