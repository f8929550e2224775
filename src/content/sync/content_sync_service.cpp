/*
 * Hands the caller a content catalogue and its status as a future. The cached path loads from the
 * store alone and turns a failed load into a result, while the full path gives each call its own
 * ContentSyncRun. Whether a check is due is a plain comparison of times that touches neither.
 */
#include "content/sync/content_sync_service.h"

#include "base/result_promise.h"
#include "content/cache/content_cache_store.h"
#include "content/cache/content_cached_load.h"
#include "content/sync/content_sync_run.h"
#include "base/future_steps.h"

namespace clinova {

ContentSyncService::ContentSyncService(ContentServerClient client) : m_client(std::move(client)) {}

bool ContentSyncService::shouldCheck(const QDateTime &now, const std::optional<QDateTime> &lastCheckedAt)
{
    if (!lastCheckedAt)
        return true;
    // A stored time later than `now`, as after the clock was set back, counts as not due; checks
    // resume once the clock has passed it by the whole interval.
    if (*lastCheckedAt > now)
        return false;
    return lastCheckedAt->msecsTo(now) >= checkIntervalSeconds * 1000;
}

QFuture<ContentSyncResult> ContentSyncService::resolveCachedCatalog(PreferencesStore *prefs,
                                                                    const ContentCatalog &builtIn) const
{
    const ContentCacheStore store(prefs);
    ResultPromise<ContentSyncResult> promise;
    QFuture<ContentSyncResult> future = promise.future();
    // The load may end after this function has returned, so both handlers hold copies of the store
    // and promise, and the failure handler also copies `builtIn`, which is only a reference here.
    whenDone(
        loadCachedCatalog(store, builtIn),
        [store, promise](CachedContent cached) mutable {
            promise.finish(ContentSyncResult{cached.catalog,
                                             store.readStatus(cached.hasRemote, cached.lastError, cached.errorCode)});
        },
        [store, promise, builtIn](std::exception_ptr failure) mutable {
            promise.finish(ContentSyncResult{
                builtIn, store.readStatus(false, QStringLiteral("Invalid cached content: ") + failureText(failure),
                                          ContentSyncErrorCode::cacheError)});
        });
    return future;
}

QFuture<ContentSyncResult> ContentSyncService::resolveCatalog(PreferencesStore *prefs, const ContentCatalog &builtIn,
                                                              bool force,
                                                              std::function<void(ContentSyncProgress)> onProgress) const
{
    // Shared ownership is required: the run keeps itself alive through its continuations once this
    // local pointer is gone.
    auto run = std::make_shared<ContentSyncRun>(m_client, ContentCacheStore(prefs), builtIn, force, std::move(onProgress));
    return run->start();
}

} // namespace clinova
