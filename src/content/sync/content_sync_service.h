#pragma once
#include "content/catalog/content_catalog.h"
#include "content/server/content_server_client.h"
#include "content/sync/content_sync_result.h"

#include <QDateTime>
#include <QFuture>
#include <QString>
#include <functional>
#include <optional>

namespace clinova {

class PreferencesStore;

// What the settings and market screens show about the optional market-product catalogue.
struct OptionalContentState
{
    bool installed = false;
    // Total size of the cached optional chunk texts, in UTF-8 bytes.
    qint64 sizeBytes = 0;
    // The server's index lists another set; always false when read from the cache.
    bool updateAvailable = false;

    friend bool operator==(const OptionalContentState &, const OptionalContentState &) = default;
};

// The progress of an optional-content download, reported in this order.
enum class OptionalContentPhase { downloading, verifying, storing };

// How an optional-content download ended; `message` is a developer text, empty on success.
struct OptionalContentResult
{
    bool ok = false;
    std::optional<QString> message;
};

// How far a sync's chunk download has come: reported once the missing chunks are known (nothing
// received yet) and after each batch of chunks arrives, on the caller's thread.
struct ContentSyncProgress
{
    int chunksReceived = 0;
    int chunksTotal = 0;
};

// Brings the application's content up to date with the content server, and reads it from the
// cache without the network. Keeps no state between calls: everything lives in the content cache.
// Every operation runs on the thread of the caller's event loop (the UI thread) and completes
// its future there; large chunks are verified and parsed on a worker.
class ContentSyncService
{
public:
    // Seven days: the interval between automatic checks.
    static constexpr qint64 checkIntervalSeconds = 604800;

    explicit ContentSyncService(ContentServerClient client);

    const ContentServerClient &client() const { return m_client; }

    // Whether an automatic check is due at `now`, given the stored time of the last check.
    static bool shouldCheck(const QDateTime &now, const std::optional<QDateTime> &lastCheckedAt);

    // The catalogue built from the cache alone, with its status. Never touches the network and
    // never fails: an unreadable cache becomes a `cacheError` status over the built-in catalogue.
    QFuture<ContentSyncResult> resolveCachedCatalog(PreferencesStore *prefs, const ContentCatalog &builtIn) const;

    // The catalogue to publish and its status: from the cache when no check is due (and `force`
    // is false), otherwise after asking the server. Expected failures come back as a status with
    // an error code over the cached catalogue; the future does not fail.
    QFuture<ContentSyncResult> resolveCatalog(PreferencesStore *prefs, const ContentCatalog &builtIn, bool force,
                                              std::function<void(ContentSyncProgress)> onProgress = {}) const;

    // Optional market-product content.
    OptionalContentState readOptionalContentState(PreferencesStore *prefs) const;
    QFuture<bool> hasOptionalContentUpdate(PreferencesStore *prefs) const;
    QFuture<OptionalContentResult> downloadOptionalContent(
        PreferencesStore *prefs, std::function<void(OptionalContentPhase)> onPhase = {}) const;
    QFuture<void> removeOptionalContent(PreferencesStore *prefs) const;

private:
    ContentServerClient m_client;
};

} // namespace clinova
