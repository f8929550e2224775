#pragma once
#include "content/cache/content_cache_lock.h"

#include <QFuture>
#include <QLoggingCategory>
#include <QPromise>

#include <exception>
#include <memory>

Q_DECLARE_LOGGING_CATEGORY(lcContentCache)

// The promise plumbing of the content cache's changes.
namespace clinova::content_cache {

template <typename T>
using Promise = std::shared_ptr<QPromise<T>>;

template <typename T>
void finish(const Promise<T> &promise, T value)
{
    promise->addResult(std::move(value));
    promise->finish();
}

inline void finish(const Promise<void> &promise)
{
    promise->finish();
}

// Runs `body(hold, promise)` under the cache lock; an exception it throws fails the future.
template <typename T, typename Body>
QFuture<T> runLocked(Body body)
{
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    ContentCacheLock::run([promise, body = std::move(body)](ContentCacheLock::Hold hold) mutable {
        try {
            body(std::move(hold), promise);
        } catch (...) {
            promise->setException(std::current_exception());
            promise->finish();
        }
    });
    return future;
}

// Runs a continuation's body; an exception that escapes it fails the future instead of leaving it
// unfinished.
template <typename T, typename Body>
void guarded(const Promise<T> &promise, Body body)
{
    try {
        body();
    } catch (...) {
        if (!promise->future().isFinished()) {
            promise->setException(std::current_exception());
            promise->finish();
        }
    }
}

// The result of worker-thread file work, or `fallback` when the work threw.
template <typename T>
T resultOr(QFuture<T> &future, T fallback)
{
    try {
        return future.result();
    } catch (const std::exception &e) {
        qCWarning(lcContentCache) << "content cache file work failed:" << e.what();
    } catch (...) {
    }
    return fallback;
}

} // namespace clinova::content_cache
