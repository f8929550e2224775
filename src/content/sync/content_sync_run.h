#pragma once
#include "base/result_promise.h"
#include "content/cache/content_cache_store.h"
#include "content/cache/content_cached_load.h"
#include "content/catalog/content_bundle.h"
#include "content/manifest/content_manifest.h"
#include "content/server/content_server_client.h"
#include "content/sync/content_sync_result.h"
#include "content/sync/content_sync_service.h"

#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QString>

#include <nlohmann/json.hpp>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace clinova {

// A failure of one chunk pass that a changed manifest may cure: a chunk the server lacks, or one
// that fails its digest.
struct ChunkPassFailure
{
    ContentSyncErrorCode code;
    QString message;
};

// A chunk downloaded in this sync, made as its batch arrived: whether its digest matched the
// manifest and, when it did, the outcome of parsing it (the bundle or the parse failure) and its
// compact JSON text, which is already in the cache folder when `staged` (and then not held here).
// Its decoded object is not kept.
struct DownloadedChunk
{
    bool matches = false;
    bool staged = false;
    QByteArray json;
    std::optional<QFuture<ContentBundle>> parsed;
};

// When the next automatic check is due after a check at `now`.
QDateTime nextCheckAfter(const QDateTime &now);

// The status of a check at `now` that ended with server content in use: generated at
// `updatedAt`, version `version`, in the cache when `stored`. It is new content when a different
// version was stored before (`previousVersion`).
ContentSyncStatus checkedStatus(const QDateTime &now, bool stored, const QDateTime &updatedAt, const QString &version,
                                const std::optional<QString> &previousVersion);

// The chunk size hints a manifest object declares ("bytes" of each chunk), for batching.
QHash<QString, qint64> declaredChunkSizes(const nlohmann::ordered_json &manifestObject);

// One run of ContentSyncService::resolveCatalog. Holds itself (through the continuations of its
// steps) until its promise is kept; every step runs on the main thread.
class ContentSyncRun : public std::enable_shared_from_this<ContentSyncRun>
{
public:
    using Json = nlohmann::ordered_json;

    ContentSyncRun(ContentServerClient client, ContentCacheStore store, ContentCatalog builtIn, bool force,
                   std::function<void(ContentSyncProgress)> onProgress);

    QFuture<ContentSyncResult> start();

private:
    // The steps in order.
    void cachedLoaded(CachedContent cached);
    void manifestArrived(std::optional<Json> response);
    void runPass();
    void chunksArrived(QHash<QString, QByteArray> reused, QStringList missing,
                       QHash<QString, DownloadedChunk> downloaded);
    void passFailed(ChunkPassFailure failure);
    void secondManifestArrived(ChunkPassFailure failure, std::optional<Json> response);
    void build(QHash<QString, QByteArray> reused, QHash<QString, DownloadedChunk> downloaded);

    // Failures and results.
    void guard(const std::exception_ptr &failure);
    void finishWithError(ContentSyncErrorCode code, const QString &message);
    void finish(ContentSyncResult result);
    std::function<void(std::exception_ptr)> toGuard();

    // Fallbacks and the cache migration (content_sync_fallbacks.cpp).
    void migrateLegacyChunkCache(std::function<void()> done);
    void syncFromLegacyRecord();
    void resolveFromPublishedHistory(const QString &rejectedVersion, const QString &rejection,
                                     std::function<void(std::optional<ContentSyncResult>)> done);

    ContentServerClient m_client;
    ContentCacheStore m_store;
    ContentCatalog m_builtIn;
    bool m_force;
    std::function<void(ContentSyncProgress)> m_onProgress;
    ResultPromise<ContentSyncResult> m_promise;

    QDateTime m_now;
    bool m_hadPreferences = false;
    CachedContent m_cached;
    std::optional<QDateTime> m_storedLastCheckedAt;
    QHash<QString, QString> m_cachedChecksums;
    std::optional<QString> m_rejectedVersion;
    std::optional<ContentManifest> m_manifest;
    Json m_manifestObject;
    int m_pass = 0;
    bool m_guarded = false;
};

} // namespace clinova
