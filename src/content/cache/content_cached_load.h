#pragma once
#include "content/catalog/content_bundle.h"
#include "content/cache/content_cache_store.h"
#include "content/catalog/content_catalog.h"
#include "content/manifest/content_manifest.h"
#include "content/catalog/content_sync_status.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QString>
#include <QThreadPool>

#include <optional>

namespace clinova {

// What a cache load found.
struct CachedContent
{
    // Built from the cache; the built-in catalogue when nothing usable is cached.
    ContentCatalog catalog;
    // The manifest of the cached chunk set; none for a single cached bundle or nothing.
    std::optional<ContentManifest> manifest;
    // Downloaded content is in the catalogue.
    bool hasRemote = false;
    // "Invalid cached content: <error>" with cacheError when a cached form was rejected.
    std::optional<QString> lastError;
    std::optional<ContentSyncErrorCode> errorCode;
};

// One parsed chunk with its key and digest.
struct LoadedChunk
{
    QString key;
    QString checksum;
    ContentBundle bundle;
};

// A catalogue and the chunks it holds (key to digest), which name it for the link check.
struct AssembledCatalog
{
    ContentCatalog catalog;
    QHash<QString, QString> loadedChecksums;
};

// The built-in catalogue with the required chunks and then the optional ones merged in order.
// With `validate`, the required chunks' links are checked together (a broken one throws
// ContentLinkValidationException) and each optional chunk's links against that result: an optional
// chunk with a broken link is left out, so one bad market chunk never costs the rest of the content.
// Runs on a worker of `pool`; completes on the main thread.
QFuture<AssembledCatalog> assembleCatalog(ContentCatalog builtIn, QList<LoadedChunk> required,
                                          QList<LoadedChunk> optional, bool validate,
                                          QThreadPool *pool = QThreadPool::globalInstance());

// The cached optional chunks (the stored optional set) that verify and parse, in the set's order,
// leaving out `skipKeys`; a chunk that fails is left out silently.
QFuture<QList<LoadedChunk>> loadCachedOptionalChunks(const ContentCacheStore &store, const QStringList &skipKeys = {});

// The catalogue of the cache alone: the committed chunk set with the cached optional chunks (links
// checked unless this very set was checked before), else the older single bundle, else the
// built-in catalogue. Never fails: a rejected cache becomes `cacheError`.
QFuture<CachedContent> loadCachedCatalog(const ContentCacheStore &store, const ContentCatalog &builtIn);

} // namespace clinova
