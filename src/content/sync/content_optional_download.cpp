// The optional market-product catalogue: its state in the cache, the check for an update, the
// download and the removal.
#include "content/sync/content_sync_service.h"

#include "base/result_promise.h"
#include "content/parsing/content_bundle_parser.h"
#include "content/cache/content_cache_store.h"
#include "content/cache/content_cached_load.h"
#include "content/parsing/content_chunk_parse.h"
#include "content/parsing/content_link_validator.h"
#include "content/server/content_server_records.h"
#include "content/sync/content_sync_run.h"
#include "base/future_steps.h"

#include <QLoggingCategory>
#include <QtConcurrent>

Q_LOGGING_CATEGORY(lcMarketDownload, "clinova.content.market")

namespace clinova {

namespace {

using Json = nlohmann::ordered_json;

// Used both to ask for the index record and to look it up in the answer, so the two cannot differ.
const QString kIndexKey = QStringLiteral("medical_content_market_index");

// Each failure of a download is built here, so the text the caller gets is also the one in the
// log.
OptionalContentResult failed(const QString &message)
{
    qCWarning(lcMarketDownload) << message;
    return OptionalContentResult{false, message};
}

// The market catalogue's index: its chunks and the size each declares, for batching.
struct MarketIndex
{
    ContentManifest manifest;
    QHash<QString, qint64> sizes;
};

// The parsed index, or nothing when the server gave no answer or no index record. A malformed
// index fails the future with ContentManifestParseException.
QFuture<std::optional<MarketIndex>> fetchMarketIndex(const ContentServerClient &client)
{
    return client.fetchWithRetry(client.chunksUri({kIndexKey}))
        .then(QCoreApplication::instance(), [](QFuture<std::optional<Json>> done) -> std::optional<MarketIndex> {
            // The continuation takes the future itself, so it also runs after a failed fetch;
            // takeResult then rethrows and the returned future fails the same way. The application
            // object as context puts this on its thread.
            std::optional<Json> response = done.takeResult();
            if (!response)
                return std::nullopt;
            // Can throw as well, for a duplicate index record or a payload text that is not JSON;
            // that also fails the future.
            const RecordPayloads payloads = extractRecordPayloadsByKey(*response);
            const Json *payload = payloads.payload(kIndexKey);
            if (!payload)
                return std::nullopt;
            return MarketIndex{ContentManifest::parseMap(*payload), declaredChunkSizes(*payload)};
        });
}

bool mapsMatch(const QHash<QString, QString> &a, const QHash<QString, QString> &b)
{
    // With equal sizes and unique keys, finding each entry of a in b is enough. Without this test
    // {x:1} would match {x:1, y:2}.
    if (a.size() != b.size())
        return false;
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        const auto other = b.constFind(it.key());
        if (other == b.cend() || *other != it.value())
            return false;
    }
    return true;
}

QHash<QString, QString> checksumMap(const QList<ContentManifestChunk> &chunks)
{
    // The order of the chunks is lost, so an index that merely lists them differently compares as
    // equal. For a repeated key the last checksum counts.
    QHash<QString, QString> map;
    for (const ContentManifestChunk &chunk : chunks)
        map.insert(chunk.key, chunk.checksum);
    return map;
}

// One download of the optional catalogue: its steps hold on to it until the promise is kept.
struct OptionalDownload : std::enable_shared_from_this<OptionalDownload>
{
    ContentServerClient client;
    ContentCacheStore store;
    std::function<void(OptionalContentPhase)> onPhase;
    ResultPromise<OptionalContentResult> promise;

    // Working state handed from step to step: indexArrived sets the index, verify fills the other
    // three from it, and checkLinks and commit read them.
    std::optional<MarketIndex> index;
    QHash<QString, QString> checksums;
    QList<ChunkText> texts;
    QList<LoadedChunk> chunks;

    OptionalDownload(ContentServerClient c, ContentCacheStore s, std::function<void(OptionalContentPhase)> p)
        : client(std::move(c)), store(std::move(s)), onPhase(std::move(p))
    {
    }

    void phase(OptionalContentPhase p)
    {
        // The callback is optional, and calling an empty std::function would throw.
        if (onPhase)
            onPhase(p);
    }

    void finish(OptionalContentResult result) { promise.finish(std::move(result)); }

    std::function<void(std::exception_ptr)> guard()
    {
        // The handler holds a shared pointer, so the download outlives the pending step.
        // shared_from_this needs the object to be owned by a shared_ptr already.
        return [self = shared_from_this()](std::exception_ptr failure) {
            try {
                // Rethrowing is the way to learn the type behind an exception_ptr; a rejected
                // manifest gets its own wording.
                std::rethrow_exception(failure);
            } catch (const ContentManifestParseException &e) {
                self->finish(failed(QStringLiteral("Manifest rejected: ") + e.toString()));
            } catch (...) {
                self->finish(failed(QStringLiteral("Market catalogue failed: ") + failureText(failure)));
            }
        };
    }

    // The steps run as start, indexArrived, verify, checkLinks and commit. Each one starts the
    // next from its completion callback, and a step that finishes the promise with a failure
    // returns without starting another.
    void start()
    {
        phase(OptionalContentPhase::downloading);
        auto self = shared_from_this();
        // An exception can be thrown before there is a future to watch, for instance while the
        // request address is built. It goes to the same guard, since otherwise the promise would
        // never be finished.
        try {
            whenDone(fetchMarketIndex(client), [self](std::optional<MarketIndex> fetched) { self->indexArrived(std::move(fetched)); },
                     guard());
        } catch (...) {
            guard()(std::current_exception());
        }
    }

    void indexArrived(std::optional<MarketIndex> fetched)
    {
        if (!fetched)
            return finish(failed(QStringLiteral("The market catalogue index is unavailable.")));
        // Stored before the chunks are requested, because verify later compares the answer with
        // this index.
        index = std::move(fetched);
        QStringList keys;
        for (const ContentManifestChunk &chunk : index->manifest.chunks())
            keys << chunk.key;
        auto self = shared_from_this();
        whenDone(
            client.fetchChunkRecords(keys, index->sizes),
            [self](std::optional<Json> response) {
                if (!response)
                    return self->finish(failed(QStringLiteral("Market catalogue download failed.")));
                // The move selects the overload that takes the payload objects out of the
                // response, which is not used again.
                self->verify(extractRecordPayloadsByKey(std::move(*response)));
            },
            guard(), true);
    }

    void verify(RecordPayloads payloads)
    {
        phase(OptionalContentPhase::verifying);
        QList<ChunkParseRequest> requests;
        // Walks the index, not the answer: a chunk the server left out is noticed, and one it sent
        // unasked is ignored. requests, texts and chunks grow together, so one position means the
        // same chunk in all three.
        for (const ContentManifestChunk &chunk : index->manifest.chunks()) {
            const Json *payload = payloads.payload(chunk.key);
            if (!payload) {
                return finish(failed(QStringLiteral("Market catalogue chunk \"%1\" is missing on the server.").arg(chunk.key)));
            }
            // The payload is written out again as compact JSON, with members in the order received
            // because the tree is an ordered_json. This one text is both parsed against the
            // checksum and stored, so changing how it is written affects both.
            const QByteArray text = QByteArray::fromStdString(payload->dump());
            requests.append(ChunkParseRequest{chunk.key, chunk.checksum, text, nullptr, 1});
            checksums.insert(chunk.key, chunk.checksum);
            texts.append(ChunkText{chunk.key, text});
            // The empty bundle holds the place until the parse below fills it in.
            chunks.append(LoadedChunk{chunk.key, chunk.checksum, ContentBundle()});
        }
        auto self = shared_from_this();
        whenDone(
            parseChunksKeepingFailures(requests),
            [self, requests](QList<std::optional<ContentBundle>> parsed) {
                // The first chunk in index order that failed names the failure.
                for (qsizetype i = 0; i < parsed.size(); ++i) {
                    // An empty entry says only that the chunk failed, not why.
                    if (parsed[i]) {
                        self->chunks[i].bundle = *parsed[i];
                        continue;
                    }
                    // Parsing the failed chunk once more brings back its exception, which supplies
                    // the message.
                    try {
                        decodeAndParseChunk(requests[i]);
                    } catch (const ContentBundleParseException &e) {
                        return self->finish(failed(QStringLiteral("Market catalogue chunk \"%1\" failed its integrity check: %2")
                                                       .arg(requests[i].key, e.message())));
                    }
                    // Anything else goes to the guard (the parse above rethrew it).
                }
                // Reached only after the loop has gone through all chunks without finishing the
                // promise.
                self->checkLinks();
            },
            guard());
    }

    // The market chunks' links must lead somewhere in the content in force, before they are stored.
    void checkLinks()
    {
        auto self = shared_from_this();
        whenDone(
            loadCachedCatalog(store, ContentCatalog::bundled()),
            [self](CachedContent current) {
                // The validation runs on a pool thread with its own copies of the catalogue and
                // the chunks, so it does not touch the members of the download.
                QFuture<ContentCatalog> checked = QtConcurrent::run([base = current.catalog, chunks = self->chunks] {
                    QList<ContentBundle> bundles;
                    for (const LoadedChunk &chunk : chunks)
                        bundles.append(chunk.bundle);
                    return ContentLinkValidator::validateBundles(bundles, base);
                }).then(QtFuture::Launch::Sync, [](QFuture<ContentCatalog> done) { return futureResult(done); });
                // The merged catalogue is ignored: what counts is whether the validation threw.
                whenDone(
                    checked, [self](ContentCatalog) { self->commit(); },
                    [self](std::exception_ptr failure) {
                        // Link errors are singled out here for their own message; other exceptions
                        // are passed on to the common guard.
                        try {
                            std::rethrow_exception(failure);
                        } catch (const ContentLinkValidationException &e) {
                            self->finish(failed(QStringLiteral("Market catalogue failed its link check: ") + e.message()));
                        } catch (...) {
                            self->guard()(failure);
                        }
                    });
            },
            guard());
    }

    void commit()
    {
        phase(OptionalContentPhase::storing);
        auto self = shared_from_this();
        // The downloaded chunks are first handed to the store here, so a failure in fetching,
        // parsing or link checking leaves none of them stored. The checksums and texts go in one
        // call and describe the same chunks.
        whenDone(
            store.commitOptionalChunks(checksums, texts),
            [self](bool committed) {
                if (!committed)
                    return self->finish(failed(QStringLiteral("Market catalogue could not be stored.")));
                self->finish(OptionalContentResult{true, std::nullopt});
            },
            guard());
    }
};

} // namespace

OptionalContentState ContentSyncService::readOptionalContentState(PreferencesStore *prefs) const
{
    const ContentCacheStore store(prefs);
    const QList<ContentManifestChunk> chunks = store.readOptionalChunkChecksums();
    if (chunks.isEmpty())
        return OptionalContentState{};
    qint64 size = 0;
    for (const ContentManifestChunk &chunk : chunks) {
        // A listed chunk whose text cannot be read adds nothing, yet the catalogue still counts as
        // installed: texts of 100 and 50 with a third one missing give 150.
        if (const auto text = store.readChunkJson(chunk.key, chunk.checksum))
            size += text->size();
    }
    return OptionalContentState{true, size, false};
}

QFuture<bool> ContentSyncService::hasOptionalContentUpdate(PreferencesStore *prefs) const
{
    const QHash<QString, QString> installed = checksumMap(ContentCacheStore(prefs).readOptionalChunkChecksums());
    // Nothing installed means nothing to update, and the server is not asked.
    if (installed.isEmpty())
        return QtFuture::makeReadyFuture(false);
    ResultPromise<bool> promise;
    QFuture<bool> future = promise.future();
    try {
        whenDone(
            fetchMarketIndex(m_client),
            [promise, installed](std::optional<MarketIndex> index) mutable {
                // A chunk added, removed or given another checksum makes an update: installed
                // {x:1} against an index of {x:1, y:2} gives true. Without an index the answer is
                // false, so false can also mean that the server gave none.
                promise.finish(index && !mapsMatch(checksumMap(index->manifest.chunks()), installed));
            },
            [promise](std::exception_ptr) mutable { promise.finish(false); });
    } catch (...) {
        // Covers an exception thrown before whenDone has a future to watch; the caller's future
        // would otherwise stay unfinished.
        promise.finish(false);
    }
    return future;
}

QFuture<OptionalContentResult> ContentSyncService::downloadOptionalContent(
    PreferencesStore *prefs, std::function<void(OptionalContentPhase)> onPhase) const
{
    // Must be created as a shared_ptr, because the steps call shared_from_this.
    auto download = std::make_shared<OptionalDownload>(m_client, ContentCacheStore(prefs), std::move(onPhase));
    QFuture<OptionalContentResult> future = download->promise.future();
    // The local pointer goes away on return; from then on the callbacks of the pending step keep
    // the download alive.
    download->start();
    return future;
}

QFuture<void> ContentSyncService::removeOptionalContent(PreferencesStore *prefs) const
{
    // Needs neither the server nor the download steps; the caller gets the store's own future.
    return ContentCacheStore(prefs).clearOptionalChunks();
}

} // namespace clinova
