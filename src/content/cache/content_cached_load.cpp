/*
 * Builds a catalogue from the cached content laid over the built-in one. loadCachedCatalog creates
 * a CachedLoad that goes through start, loaded, assemble and finish; a failure on that way passes
 * through snapshotFailed to loadLegacy, which tries the single-bundle entry instead.
 * assembleCatalog merges parsed chunks on a worker, and loadCachedOptionalChunks gives the stored
 * optional chunks parsed but unmerged.
 */
#include "content/cache/content_cached_load.h"

#include "content/cache/content_cached_chunk.h"
#include "base/result_promise.h"
#include "content/parsing/content_bundle_parser.h"
#include "content/manifest/content_checksum.h"
#include "content/parsing/content_chunk_parse.h"
#include "content/parsing/content_link_validator.h"
#include "base/future_steps.h"

#include <QLoggingCategory>
#include <QtConcurrent>

#include <algorithm>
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
    // Only the bundle is taken; key and checksum stay behind, because assembleCatalog still reads
    // them from the same list afterwards.
    for (LoadedChunk &chunk : chunks)
        bundles.append(std::exchange(chunk.bundle, ContentBundle()));
    return bundles;
}

QString invalidCache(const std::exception_ptr &failure)
{
    return QStringLiteral("Invalid cached content: ") + failureText(failure);
}

// The stored optional set without the chunks that the snapshot lists under the same name (the
// same entry, loaded once).
QList<CachedChunkSource> storedOptionalBeside(const ContentCacheStore &store, const CachedChunkSources &snapshot)
{
    QList<CachedChunkSource> stored;
    for (const CachedChunkSource &source : store.readOptionalChunkSources()) {
        // Key and checksum must both match. If the snapshot lists key K with checksum 1 and the
        // stored set has K with checksum 2, the second is kept here and loaded() chooses between
        // them.
        const bool listed = std::any_of(snapshot.chunks.cbegin(), snapshot.chunks.cend(), [&](const CachedChunkSource &s) {
            return s.chunk.key == source.chunk.key && s.chunk.checksum == source.chunk.checksum;
        });
        if (!listed)
            stored.append(source);
    }
    return stored;
}

// One cache load: its steps hold on to it until the promise is kept.
struct CachedLoad : std::enable_shared_from_this<CachedLoad>
{
    ContentCacheStore store;
    ContentCatalog builtIn;
    ResultPromise<CachedContent> promise;
    CachedContent result;
    // The digests of the stored bytes of every chunk verified now, by content checksum.
    QHash<QString, QString> verifiedBytes;

    CachedLoad(ContentCacheStore s, ContentCatalog b) : store(std::move(s)), builtIn(std::move(b))
    {
        // A load that finds nothing, or whose every source fails, thus still gives the built-in
        // catalogue.
        result.catalog = builtIn;
    }

    // Reads the committed set's names here; every chunk it lists and every chunk of the stored
    // optional set is read, verified and parsed on a worker of its own, side by side.
    void start(int attempt = 0)
    {
        auto self = shared_from_this();
        CachedChunkSources sources;
        QList<CachedChunkSource> stored;
        // Reading the sources throws when the manifest text is broken. Caught here, it leads to
        // the older bundle instead of escaping from loadCachedCatalog.
        try {
            sources = store.readChunkSources();
            if (sources.manifest)
                stored = storedOptionalBeside(store, sources);
        } catch (...) {
            return snapshotFailed(std::current_exception());
        }
        // No manifest is not an error: lastError stays as it is and the older bundle gets its
        // turn.
        if (!sources.manifest)
            return loadLegacy();
        // The snapshot's chunks must come first, since loaded() tells the two groups apart by
        // index alone.
        whenDone(
            loadCachedChunks(sources.chunks + stored, store.readVerifiedChunkBytes()),
            [self, sources, attempt](QList<CachedChunkLoad> loads) { self->loaded(sources, std::move(loads), attempt); },
            [self](std::exception_ptr failure) { self->snapshotFailed(failure); }, true);
    }

    // `loads`: the snapshot's chunks in its order, then the stored optional set's.
    void loaded(const CachedChunkSources &sources, QList<CachedChunkLoad> loads, int attempt)
    {
        QList<LoadedChunk> required;
        QList<LoadedChunk> optional;
        try {
            const qsizetype listed = sources.chunks.size();
            // This pass over the required chunks comes before any bundle or digest is taken, so a
            // restart begins with verifiedBytes still empty.
            for (qsizetype i = 0; i < listed; ++i) {
                if (loads[i].missing && !isOptionalChunkKey(loads[i].chunk.key)) {
                    // A commit replaced the set while it was read: once more with the new pointer.
                    if (attempt == 0 && store.snapshotChangedSince(sources))
                        return start(1);
                    // Reached when the pointer is unchanged or on the second attempt, so a cache
                    // that keeps being replaced ends in this error instead of an endless loop.
                    throw ContentBundleParseException(
                        QStringLiteral("Cached chunk \"%1\" is missing.").arg(loads[i].chunk.key));
                }
            }
            // The optional chunks the snapshot lists and stores, then the stored optional set's
            // other chunks; an optional chunk that fails is left out.
            QStringList listedOptional;
            // With three listed chunks and five loads, indexes 0 to 2 are the snapshot's and 3 to
            // 4 the stored set's. If index 2 holds optional key K, a K at index 3 is skipped; if
            // index 2 is missing, the K at index 3 is used.
            for (qsizetype i = 0; i < loads.size(); ++i) {
                CachedChunkLoad &load = loads[i];
                const bool isOptional = isOptionalChunkKey(load.chunk.key);
                if (load.missing || (i >= listed && listedOptional.contains(load.chunk.key)))
                    continue;
                // Noted before the failure check, so a listed optional chunk that is present but
                // fails still keeps out the stored set's chunk of the same key.
                if (i < listed && isOptional)
                    listedOptional << load.chunk.key;
                // One bad required chunk rejects the whole snapshot, while a bad optional chunk
                // costs only itself.
                if (load.failure && !isOptional)
                    std::rethrow_exception(load.failure);
                if (!load.bundle)
                    continue;
                // The record concerns bytes, not links: an optional chunk that link validation
                // later leaves out keeps its entry.
                verifiedBytes.insert(load.chunk.checksum, load.bytesDigest);
                (isOptional ? optional : required)
                    .append(LoadedChunk{load.chunk.key, load.chunk.checksum, *std::exchange(load.bundle, std::nullopt)});
            }
        } catch (...) {
            return snapshotFailed(std::current_exception());
        }
        assemble(sources.manifest, std::move(required), std::move(optional));
    }

    void assemble(const std::optional<ContentManifest> &manifest, QList<LoadedChunk> required,
                  QList<LoadedChunk> optional)
    {
        auto self = shared_from_this();
        QHash<QString, QString> loaded;
        for (const LoadedChunk &chunk : std::as_const(required))
            loaded.insert(chunk.key, chunk.checksum);
        for (const LoadedChunk &chunk : std::as_const(optional))
            loaded.insert(chunk.key, chunk.checksum);
        // Equal fingerprints mean that this set of keys and checksums passed the link check
        // before, so assembly can merge without validating.
        const bool checkedBefore = store.readCheckedLinkSet() == linkCheckFingerprint(loaded);
        whenDone(
            assembleCatalog(builtIn, std::move(required), std::move(optional), !checkedBefore),
            [self, checkedBefore, manifest](AssembledCatalog assembled) {
                // The fingerprint covers the chunks that were accepted, not those offered. If A
                // and B were offered and optional B was left out, it is computed from A alone, so
                // a later load does not take B as checked.
                if (!checkedBefore)
                    self->store.writeCheckedLinkSet(linkCheckFingerprint(assembled.loadedChecksums));
                // Reached only after assembly succeeded; a rejected snapshot leaves the earlier
                // record untouched.
                self->store.writeVerifiedChunkBytes(self->verifiedBytes);
                self->result.catalog = assembled.catalog;
                self->result.manifest = manifest;
                self->result.hasRemote = true;
                // A cache from before the folder kept a copy of its records gets one now.
                self->store.copyRecordsIntoFolder();
                // The result does not wait for the records copy, whose future is dropped.
                self->finish();
            },
            [self](std::exception_ptr failure) { self->snapshotFailed(failure); });
    }

    // The error set here survives a successful loadLegacy, so a result can have both hasRemote and
    // lastError. If the older bundle fails too, its error replaces this one.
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
        // The worker gets copies of the text and the catalogue, so it does not touch this object
        // while parsing.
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

    // Moves the result out, so this must be the last step and run once.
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
               // The required bundles are handled as one set against the built-in catalogue. A
               // validation error is not caught here and fails the future, unlike one in an
               // optional chunk below.
               out.catalog = validate ? ContentLinkValidator::validateBundles(std::move(bundles), builtIn)
                                      : builtIn.mergeBundles(std::move(bundles));
               for (const LoadedChunk &chunk : required)
                   out.loadedChecksums.insert(chunk.key, chunk.checksum);
               for (const LoadedChunk &chunk : optional) {
                   if (validate) {
                       // Each optional chunk is checked against the catalogue built so far, so
                       // list order matters. When validation throws, out.catalog has not been
                       // assigned and keeps its last accepted state. Other exception types still
                       // fail the whole assembly.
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

// Gives the chunks in the form assembleCatalog takes, with their links still unchecked. `skipKeys`
// is compared by key alone, so a stored chunk is skipped whatever its checksum.
QFuture<QList<LoadedChunk>> loadCachedOptionalChunks(const ContentCacheStore &store, const QStringList &skipKeys)
{
    QList<CachedChunkSource> sources;
    for (const CachedChunkSource &source : store.readOptionalChunkSources()) {
        if (!skipKeys.contains(source.chunk.key))
            sources.append(source);
    }
    // Read, verified and parsed on workers; a chunk that cannot be read or fails is left out.
    return loadCachedChunks(sources, store.readVerifiedChunkBytes())
        .then(QtFuture::Launch::Sync, [](QList<CachedChunkLoad> loads) {
            QList<LoadedChunk> out;
            for (CachedChunkLoad &load : loads) {
                if (load.bundle)
                    out.append(LoadedChunk{load.chunk.key, load.chunk.checksum, *std::exchange(load.bundle, std::nullopt)});
            }
            return out;
        });
}

QFuture<CachedContent> loadCachedCatalog(const ContentCacheStore &store, const ContentCatalog &builtIn)
{
    auto load = std::make_shared<CachedLoad>(store, builtIn);
    // The future is taken before start(), because with nothing cached the load runs through to
    // finish(), which keeps the promise, before start() returns.
    QFuture<CachedContent> future = load->promise.future();
    load->start();
    return future;
}

} // namespace clinova
