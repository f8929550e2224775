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

    // Reads the committed set's names here and its texts on a worker.
    void start(int attempt = 0)
    {
        auto self = shared_from_this();
        CachedChunkSources sources;
        try {
            sources = store.readChunkSources();
        } catch (...) {
            return snapshotFailed(std::current_exception());
        }
        if (!sources.manifest)
            return loadLegacy();
        QFuture<QList<std::optional<QByteArray>>> texts = QtConcurrent::run([chunks = sources.chunks] {
            QList<std::optional<QByteArray>> read;
            read.reserve(chunks.size());
            for (const CachedChunkSource &chunk : chunks)
                read.append(chunk.text.read());
            return read;
        });
        whenDone(
            texts,
            [self, sources, attempt](QList<std::optional<QByteArray>> read) {
                self->textsRead(sources, std::move(read), attempt);
            },
            [self](std::exception_ptr failure) { self->snapshotFailed(failure); });
    }

    void textsRead(const CachedChunkSources &sources, QList<std::optional<QByteArray>> texts, int attempt)
    {
        auto self = shared_from_this();
        QList<ChunkParseRequest> requests;
        QList<ChunkParseRequest> optionalRequests;
        try {
            manifest = sources.manifest;
            required.clear();
            manifestOptional.clear();
            for (qsizetype i = 0; i < sources.chunks.size(); ++i) {
                const ContentManifestChunk &chunk = sources.chunks.at(i).chunk;
                const std::optional<QByteArray> &text = texts.at(i);
                if (isOptionalChunkKey(chunk.key)) {
                    if (text) {
                        manifestOptional.append(chunk);
                        optionalRequests.append(requestFor(chunk.key, chunk.checksum, *text));
                    }
                    continue;
                }
                if (!text) {
                    // A commit replaced the set while it was read: once more with the new pointer.
                    if (attempt == 0 && store.snapshotChangedSince(sources))
                        return start(1);
                    throw ContentBundleParseException(QStringLiteral("Cached chunk \"%1\" is missing.").arg(chunk.key));
                }
                required.append(LoadedChunk{chunk.key, chunk.checksum, ContentBundle()});
                requests.append(requestFor(chunk.key, chunk.checksum, *text));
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
                // A cache from before the folder kept a copy of its records gets one now.
                self->store.copyRecordsIntoFolder();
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
    QList<CachedChunkSource> sources;
    for (const CachedChunkSource &source : store.readOptionalChunkSources()) {
        if (!skipKeys.contains(source.chunk.key))
            sources.append(source);
    }
    // The texts are read on a worker; a chunk that cannot be read is left out.
    auto chunks = std::make_shared<QList<ContentManifestChunk>>();
    return QtConcurrent::run([sources, chunks] {
               QList<ChunkParseRequest> requests;
               for (const CachedChunkSource &source : sources) {
                   if (std::optional<QByteArray> text = source.text.read()) {
                       chunks->append(source.chunk);
                       requests.append(requestFor(source.chunk.key, source.chunk.checksum, *text));
                   }
               }
               return requests;
           })
        .then(QCoreApplication::instance(),
              [](QFuture<QList<ChunkParseRequest>> read) { return parseChunksKeepingFailures(futureResult(read)); })
        .unwrap()
        .then(QtFuture::Launch::Sync, [chunks](QList<std::optional<ContentBundle>> parsed) {
            QList<LoadedChunk> out;
            for (qsizetype i = 0; i < parsed.size(); ++i) {
                if (parsed[i])
                    out.append(LoadedChunk{chunks->at(i).key, chunks->at(i).checksum, *parsed[i]});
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
