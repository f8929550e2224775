#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

namespace clinova {

// Why the last content check failed, or what it fell back to. The name forms the translation key
// "ui.sync.error.<name>"; the order carries no meaning.
enum class ContentSyncErrorCode {
    fetchFailed,        // the server gave no usable answer to a query
    noBundle,           // the older single-bundle record held no bundle
    checksumMismatch,   // a downloaded chunk, or the single bundle, failed its digest
    manifestError,      // the server manifest was rejected, or named a chunk the server lacks
    parseError,         // downloaded content was rejected and no earlier version could be served
    cacheError,         // the cached content failed to load
    servedOlderVersion, // the current version was rejected and an earlier one is in use
};

// The code's name ("fetchFailed").
QString contentSyncErrorCodeName(ContentSyncErrorCode code);
// The code's string form ("ContentSyncErrorCode.fetchFailed").
QString contentSyncErrorCodeString(ContentSyncErrorCode code);

// What the application knows about the content in use and the last server check. A value type,
// built with every field named; the default value is the status before anything is known.
struct ContentSyncStatus
{
    // Downloaded content is in use (read from the cache, or committed by the sync that produced
    // this status).
    bool hasRemoteContent = false;
    // The last server check; none when the server was never checked.
    std::optional<QDateTime> lastCheckedAt;
    // Generation time of the content in use (the check time when the manifest gives none).
    std::optional<QDateTime> lastUpdatedAt;
    std::optional<QString> contentVersion;
    // The developer-facing text of the last failure (sync or cache read); none after success.
    std::optional<QString> lastError;
    // The kind of that failure; none after success. Users see only this.
    std::optional<ContentSyncErrorCode> errorCode;
    // When the next automatic check is due: lastCheckedAt plus seven days, or after a failed sync
    // that sync's start time plus seven days.
    std::optional<QDateTime> nextCheckAt;
    // The sync that produced this status replaced a stored content version by a different one.
    bool hasNewContent = false;

    // A copy in which only `nextCheckAt` differs.
    ContentSyncStatus copyWith(std::optional<QDateTime> newNextCheckAt) const
    {
        ContentSyncStatus copy = *this;
        copy.nextCheckAt = std::move(newNextCheckAt);
        return copy;
    }

    bool operator==(const ContentSyncStatus &) const = default;
};

// The interval between automatic checks: seven days.
inline constexpr qint64 kContentCheckIntervalSeconds = 604800;

} // namespace clinova
