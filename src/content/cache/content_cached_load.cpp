#include "content/cache/content_cached_load.h"

#include "base/result_promise.h"
#include "content/parsing/content_bundle_parser.h"
#include "content/manifest/content_checksum.h"
#include "content/parsing/content_chunk_parse.h"
#include "content/parsing/content_link_validator.h"
#include "base/future_steps.h"

#include <QLoggingCategory>
#include <QtConcurrent>

#include <memory>

Q_LOGGING_CATEGORY(lcContentLoad, "clinova.content.load")

namespace clinova {

namespace {

// The chunks' bundles, moved out of them, so that a merge may take their overlays over instead of
// copying them.
QList<ContentBundle> takeBundles(QList<LoadedChunk> &chunks)
{
    QList<ContentBundle> bundles;
    bundles.reserve(chunks.size());
    for (LoadedChunk &chunk : chunks)
        bundles.append(std::exchange(chunk.bundle, ContentBundle()));
    return bundles;
}

ChunkParseRequest requestFor(const QString &key, const QString &checksum, const QByteArray &json)
{
    return ChunkParseRequest{key, checksum, json, nullptr, 1};
}

QString invalidCache(const std::exception_ptr &failure)
{
    return QStringLiteral("Invalid cached content: ") + failureText(failure);
}

// One cache load: its steps hold on to it until the promise is kept.
struct CachedLoad : std::enable_shared_from_this<CachedLoad>
{
    ContentCacheStore store;
    ContentCatalog builtIn;
    ResultPromise<CachedContent> promise;
    CachedContent result;
    std::optional<ContentManifest> manifest;
    QList<LoadedChunk> required;
    QList<ContentManifestChunk> manifestOptional;

    CachedLoad(ContentCacheStore s, ContentCatalog b) : store(std::move(s)), builtIn(std::move(b))
    {
        result.catalog = builtIn;
    }

    void start()
    {
        auto self = shared_from_this();
        QList<ChunkParseRequest> requests;
        QList<ChunkParseRequest> optionalRequests;
        try {
            CachedChunkSet set = store.readChunkSet();
            if (!set.manifest)
                return loadLegacy();
            manifest = set.manifest;
            for (const CachedChunk &cached : set.chunks) {
                const ContentManifestChunk &chunk = cached.chunk;
                if (isOptionalChunkKey(chunk.key)) {
                    if (cached.json) {
                        manifestOptional.append(chunk);
                        optionalRequests.append(requestFor(chunk.key, chunk.checksum, *cached.json));
                    }
                    continue;
                }
                if (!cached.json) {
                    throw ContentBundleParseException(QStringLiteral("Cached chunk \"%1\" is missing.").arg(chunk.key));
                }
                required.append(LoadedChunk{chunk.key, chunk.checksum, ContentBundle()});
                requests.append(requestFor(chunk.key, chunk.checksum, *cached.json));
            }
        } catch (...) {
            return snapshotFailed(std::current_exception());
        }
        whenDone(
            parseChunks(std::move(requests)),
            [self, optionalRequests](QList<ContentBundle> bundles) mutable {
                for (qsizetype i = 0; i < bundles.size(); ++i)
                    self->required[i].bundle = std::move(bundles[i]);
                self->loadOptional(std::move(optionalRequests));
            },
            [self](std::exception_ptr failure) { self->snapshotFailed(failure); });
    }

    // The optional chunks the snapshot lists, then the stored optional set; a bad one is left out.
    void loadOptional(QList<ChunkParseRequest> optionalRequests)
    {
        auto self = shared_from_this();
        whenDone(
            parseChunksKeepingFailures(std::move(optionalRequests)),
            [self](QList<std::optional<ContentBundle>> parsed) {
                QList<LoadedChunk> optional;
                QStringList keys;
                for (qsizetype i = 0; i < parsed.size(); ++i) {
                    const ContentManifestChunk &chunk = self->manifestOptional.at(i);
                    keys << chunk.key;
                    if (parsed[i])
                        optional.append(LoadedChunk{chunk.key, chunk.checksum, *parsed[i]});
                }
                whenDone(
                    loadCachedOptionalChunks(self->store, keys),
                    [self, optional](QList<LoadedChunk> stored) mutable {
                        optional.append(stored);
                        self->assemble(std::move(optional));
                    },
                    [self](std::exception_ptr failure) { self->snapshotFailed(failure); });
            },
            [self](std::exception_ptr failure) { self->snapshotFailed(failure); });
    }

    void assemble(QList<LoadedChunk> optional)
    {
        auto self = shared_from_this();
        QHash<QString, QString> loaded;
        for (const LoadedChunk &chunk : std::as_const(required))
            loaded.insert(chunk.key, chunk.checksum);
        for (const LoadedChunk &chunk : std::as_const(optional))
            loaded.insert(chunk.key, chunk.checksum);
        const bool checkedBefore = store.readCheckedLinkSet() == linkCheckFingerprint(loaded);
        whenDone(
            assembleCatalog(builtIn, std::move(required), std::move(optional), !checkedBefore),
            [self, checkedBefore](AssembledCatalog assembled) {
                if (!checkedBefore)
                    self->store.writeCheckedLinkSet(linkCheckFingerprint(assembled.loadedChecksums));
                self->result.catalog = assembled.catalog;
                self->result.manifest = self->manifest;
                self->result.hasRemote = true;
                self->finish();
            },
            [self](std::exception_ptr failure) { self->snapshotFailed(failure); });
    }

    void snapshotFailed(const std::exception_ptr &failure)
    {
        result.lastError = invalidCache(failure);
        result.errorCode = ContentSyncErrorCode::cacheError;
        qCWarning(lcContentLoad) << *result.lastError;
        loadLegacy();
    }

    void loadLegacy()
    {
        std::optional<QByteArray> text = store.readBundleJson();
        if (!text)
            return finish();
        auto self = shared_from_this();
        QFuture<ContentCatalog> merged = QtConcurrent::run([json = *text, builtIn = builtIn] {
            return builtIn.mergeBundle(ContentBundleParser().parseJson(json));
        });
        whenDone(
            merged,
            [self](ContentCatalog catalog) {
                self->result.catalog = catalog;
                self->result.hasRemote = true;
                self->finish();
            },
            [self](std::exception_ptr failure) {
                self->result.lastError = invalidCache(failure);
                self->result.errorCode = ContentSyncErrorCode::cacheError;
                qCWarning(lcContentLoad) << *self->result.lastError;
                self->finish();
            });
    }

    void finish() { promise.finish(std::move(result)); }
};

} // namespace

QFuture<AssembledCatalog> assembleCatalog(ContentCatalog builtIn, QList<LoadedChunk> required,
                                          QList<LoadedChunk> optional, bool validate, QThreadPool *pool)
{
    return QtConcurrent::run(pool, [builtIn = std::move(builtIn), required = std::move(required),
                              optional = std::move(optional), validate]() mutable {
               AssembledCatalog out;
               QList<ContentBundle> bundles = takeBundles(required);
               out.catalog = validate ? ContentLinkValidator::validateBundles(std::move(bundles), builtIn)
                                      : builtIn.mergeBundles(std::move(bundles));
               for (const LoadedChunk &chunk : required)
                   out.loadedChecksums.insert(chunk.key, chunk.checksum);
               for (const LoadedChunk &chunk : optional) {
                   if (validate) {
                       try {
                           out.catalog = ContentLinkValidator::validateBundles({chunk.bundle}, out.catalog);
                       } catch (const ContentLinkValidationException &e) {
                           qCWarning(lcContentLoad) << "optional chunk left out:" << chunk.key << e.message();
                           continue;
                       }
                   } else {
                       out.catalog = out.catalog.mergeBundle(chunk.bundle);
                   }
                   out.loadedChecksums.insert(chunk.key, chunk.checksum);
               }
               return out;
           })
        .then(QtFuture::Launch::Sync, [](QFuture<AssembledCatalog> done) { return futureResult(done); });
}

QFuture<QList<LoadedChunk>> loadCachedOptionalChunks(const ContentCacheStore &store, const QStringList &skipKeys)
{
    QList<ContentManifestChunk> chunks;
    QList<ChunkParseRequest> requests;
    for (const CachedChunk &cached : store.readOptionalChunkSet()) {
        if (!cached.json || skipKeys.contains(cached.chunk.key))
            continue;
        chunks.append(cached.chunk);
        requests.append(requestFor(cached.chunk.key, cached.chunk.checksum, *cached.json));
    }
    return parseChunksKeepingFailures(std::move(requests))
        .then(QtFuture::Launch::Sync, [chunks](QList<std::optional<ContentBundle>> parsed) {
            QList<LoadedChunk> out;
            for (qsizetype i = 0; i < parsed.size(); ++i) {
                if (parsed[i])
                    out.append(LoadedChunk{chunks[i].key, chunks[i].checksum, *parsed[i]});
            }
            return out;
        });
}

QFuture<CachedContent> loadCachedCatalog(const ContentCacheStore &store, const ContentCatalog &builtIn)
{
    auto load = std::make_shared<CachedLoad>(store, builtIn);
    QFuture<CachedContent> future = load->promise.future();
    load->start();
    return future;
}

} // namespace clinova
