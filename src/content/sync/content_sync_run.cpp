/*
 * Runs one check for new content and delivers a catalogue and a status through the future that
 * start() returns. The cached catalogue is loaded first; if a check is due, the server's manifest
 * is compared with the cached one and only required chunks without verified cached text are
 * downloaded. Batches are taken apart on a worker as they arrive, and the new set is committed
 * only after the catalogue has been assembled. The steps are callbacks that share the run's
 * members and keep it alive through self. A failed chunk pass may be repeated once with a newer
 * manifest, and exceptions go to guard().
 */
#include "content/sync/content_sync_run.h"

#include "content/manifest/content_checksum.h"
#include "content/parsing/content_chunk_parse.h"
#include "content/server/content_download_worker.h"
#include "content/server/content_server_errors.h"
#include "content/server/content_server_records.h"
#include "base/future_steps.h"

#include <QLoggingCategory>
#include <QtConcurrent>

Q_LOGGING_CATEGORY(lcContentSync, "clinova.content.sync")

namespace clinova {

namespace {

const QString kFetchFailed = QStringLiteral("Remote content fetch failed.");

// What a worker made of one batch answer: the keys that had a payload, in answer order, and each
// missing chunk the answer brought; or the failure of taking the answer apart.
struct BatchChunks
{
    QStringList keys;
    QHash<QString, DownloadedChunk> chunks;
    std::exception_ptr failure;
};

// Takes one batch answer apart: each payload of a missing chunk (a key of `expected`) is checked
// against its digest and, when it matches, written to compact text, staged in the cache folder
// and parsed, one chunk after another. Each decoded object and each staged text is let go as soon
// as its chunk is done. Runs on the content download worker.
BatchChunks takeBatchApart(nlohmann::ordered_json &&batch, const QHash<QString, QString> &expected,
                           const ContentCacheStore &store)
{
    using Json = nlohmann::ordered_json;
    BatchChunks out;
    try {
        RecordPayloads payloads = extractRecordPayloadsByKey(std::move(batch));
        batch = Json();
        // Every key with a payload is reported, wanted or not, because joinBatches() looks for
        // duplicates among all of them.
        out.keys = payloads.keys();
        for (const QString &key : std::as_const(out.keys)) {
            if (!expected.contains(key))
                continue;
            // The payloads are this function's own: the chunk takes its object over.
            auto object = std::make_shared<Json>(std::move(const_cast<Json &>(*payloads.payload(key))));
            const QString checksum = expected.value(key);
            DownloadedChunk chunk;
            // The digest and the text are both taken from the object, so they have to come before
            // it is moved into the parse request. A mismatch is no exception: the chunk is
            // recorded with matches false, which lets firstPassFailure() tell a wrong chunk from
            // an absent one.
            chunk.matches = chunkContentChecksum(*object) == checksum;
            if (chunk.matches) {
                chunk.json = QByteArray::fromStdString(object->dump());
                // A staged chunk lives in the cache folder and its text in memory is dropped. If
                // staging fails, json keeps the text and build() hands it to the commit instead.
                if (store.stageChunk(key, checksum, chunk.json)) {
                    chunk.staged = true;
                    chunk.json = QByteArray();
                }
                chunk.parsed = parseChunkNow(ChunkParseRequest{key, checksum, {}, std::move(object), 1});
            }
            out.chunks.insert(key, std::move(chunk));
        }
    } catch (...) {
        // Throws away a half-filled result, so a failed batch carries its failure and nothing
        // else.
        out = BatchChunks();
        out.failure = std::current_exception();
    }
    return out;
}

// The chunks of every batch by key, in batch order. Throws the failure of the first batch that
// could not be taken apart, or ContentFormatError for a key that two batches brought (as one
// joined answer would).
QHash<QString, DownloadedChunk> joinBatches(const QList<QFuture<BatchChunks>> &batches)
{
    QHash<QString, DownloadedChunk> chunks;
    // Covers keys that were not asked for too: if batch 1 brought "a" and "b" and batch 2 brings
    // "b", the join throws even when "b" was not missing.
    QSet<QString> seen;
    for (const QFuture<BatchChunks> &done : batches) {
        const BatchChunks batch = futureResult(done);
        if (batch.failure)
            std::rethrow_exception(batch.failure);
        for (const QString &key : batch.keys) {
            if (seen.contains(key))
                throw ContentFormatError(QStringLiteral("Duplicate enabled content record for \"%1\".").arg(key));
            seen.insert(key);
        }
        for (auto it = batch.chunks.cbegin(); it != batch.chunks.cend(); ++it)
            chunks.insert(it.key(), it.value());
    }
    return chunks;
}

// The first chunk in order that the download lacks, else the first whose digest differs: the
// failure of the pass.
std::optional<ChunkPassFailure> firstPassFailure(const QStringList &missing,
                                                 const QHash<QString, DownloadedChunk> &downloaded)
{
    // Absence outranks a mismatch, hence the two loops. With "a" mismatched and "b" absent, the
    // result is manifestError for "b" although "a" comes first.
    for (const QString &key : missing) {
        if (!downloaded.contains(key)) {
            return ChunkPassFailure{ContentSyncErrorCode::manifestError,
                                    QStringLiteral("Content chunk \"%1\" is missing on the server.").arg(key)};
        }
    }
    for (const QString &key : missing) {
        if (!downloaded.value(key).matches) {
            return ChunkPassFailure{
                ContentSyncErrorCode::checksumMismatch,
                QStringLiteral("Chunk integrity check failed for \"%1\" (checksum mismatch).").arg(key)};
        }
    }
    return std::nullopt;
}

// The keys of chunks whose cached text still verifies. Runs on a worker.
QSet<QString> verifiedCachedChunks(const QHash<QString, QByteArray> &texts, const QHash<QString, QString> &checksums)
{
    QSet<QString> verified;
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        if (chunkJsonMatchesChecksum(it.value(), checksums.value(it.key())))
            verified.insert(it.key());
    }
    return verified;
}

} // namespace

QDateTime nextCheckAfter(const QDateTime &now)
{
    return now.addSecs(ContentSyncService::checkIntervalSeconds);
}

ContentSyncStatus checkedStatus(const QDateTime &now, bool stored, const QDateTime &updatedAt, const QString &version,
                                const std::optional<QString> &previousVersion)
{
    ContentSyncStatus status;
    // Follows the store, not the catalogue: content that is shown but could not be stored leaves
    // it false.
    status.hasRemoteContent = stored;
    status.lastCheckedAt = now;
    status.lastUpdatedAt = updatedAt;
    status.contentVersion = version;
    status.nextCheckAt = nextCheckAfter(now);
    // With version 7 stored before, a result of 8 is new and a result of 7 is not. Without a
    // previous version this is false, so a first download is not reported as new content.
    status.hasNewContent = previousVersion && *previousVersion != version;
    return status;
}

// Reads the sizes from the raw manifest object and leaves out what does not fit: an entry needs a
// string key and a whole number of bytes. {"key":"a","bytes":1200} gives 1200 for "a", while
// "bytes":"1200" is skipped. A manifest without a chunks array gives an empty result, and for a
// repeated key the last size wins.
QHash<QString, qint64> declaredChunkSizes(const nlohmann::ordered_json &manifestObject)
{
    QHash<QString, qint64> sizes;
    const auto chunks = manifestObject.find("chunks");
    if (chunks == manifestObject.end() || !chunks->is_array())
        return sizes;
    for (const auto &chunk : *chunks) {
        if (!chunk.is_object())
            continue;
        const auto key = chunk.find("key");
        const auto bytes = chunk.find("bytes");
        if (key != chunk.end() && key->is_string() && bytes != chunk.end() && bytes->is_number_integer())
            sizes.insert(QString::fromStdString(key->get<std::string>()), bytes->get<qint64>());
    }
    return sizes;
}

ContentSyncRun::ContentSyncRun(ContentServerClient client, ContentCacheStore store, ContentCatalog builtIn, bool force,
                               std::function<void(ContentSyncProgress)> onProgress)
    : m_client(std::move(client)), m_store(std::move(store)), m_builtIn(std::move(builtIn)), m_force(force),
      m_onProgress(std::move(onProgress))
{
}

// Begins the run and returns the future that finish() completes. The run must already be owned by
// a shared_ptr, as shared_from_this() throws otherwise.
QFuture<ContentSyncResult> ContentSyncRun::start()
{
    QFuture<ContentSyncResult> future = m_promise.future();
    // Taken once, so that the stored check time, the status and the next check all count from the
    // same moment.
    m_now = QDateTime::currentDateTime();
    m_hadPreferences = m_store.hasPreferences();
    auto self = shared_from_this();
    whenDone(
        loadCachedCatalog(m_store, m_builtIn), [self](CachedContent cached) { self->cachedLoaded(std::move(cached)); },
        [self](std::exception_ptr failure) {
            // The cache load reports its failures as values; this is a programming error.
            self->finish(ContentSyncResult{self->m_builtIn, self->m_store.readStatus(
                                                                false, failureText(failure), ContentSyncErrorCode::cacheError)});
        });
    return future;
}

// Makes the failure handler that the steps pass to whenDone. It holds a reference to the run, so
// the run lives as long as a step still holds the handler.
std::function<void(std::exception_ptr)> ContentSyncRun::toGuard()
{
    return [self = shared_from_this()](std::exception_ptr failure) { self->guard(failure); };
}

void ContentSyncRun::cachedLoaded(CachedContent cached)
{
    m_cached = std::move(cached);
    // Read before this run writes its own check time, because the earlier one is needed again
    // after a failed commit.
    m_storedLastCheckedAt = m_store.readLastCheckedAt();
    // A store that went away while the cache was read (the application shutting down) can record
    // neither the check nor its result: the server is not asked.
    const bool storeGone = m_hadPreferences && !m_store.hasPreferences();
    // m_force sets aside only the interval; a store that has gone or a client without an origin
    // ends the run with the cached catalogue even then.
    if (storeGone || m_client.hasNoOrigin() || (!m_force && !ContentSyncService::shouldCheck(m_now, m_storedLastCheckedAt))) {
        return finish(ContentSyncResult{m_cached.catalog,
                                        m_store.readStatus(m_cached.hasRemote, m_cached.lastError, m_cached.errorCode)});
    }
    if (m_cached.manifest) {
        for (const ContentManifestChunk &chunk : m_cached.manifest->chunks())
            m_cachedChecksums.insert(chunk.key, chunk.checksum);
    }
    auto self = shared_from_this();
    // Building the request can throw before there is a future to attach a handler to. The catch
    // then keeps the same order as the callbacks: store the check time first, then go on to
    // guard().
    try {
        whenDone(
            m_client.fetchWithRetry(m_client.manifestUri()),
            [self](std::optional<Json> response) {
                // Every check that reached for the server moves the next automatic one on.
                whenDone(
                    self->m_store.writeLastCheckedAt(self->m_now),
                    [self, response = std::move(response)]() mutable { self->manifestArrived(std::move(response)); },
                    self->toGuard());
            },
            toGuard(), true);
    } catch (...) {
        whenDone(m_store.writeLastCheckedAt(m_now), [self, failure = std::current_exception()] { self->guard(failure); },
                 toGuard());
    }
}

void ContentSyncRun::manifestArrived(std::optional<Json> response)
{
    if (!response)
        return finishWithError(ContentSyncErrorCode::fetchFailed, kFetchFailed);
    RecordPayloads payloads = extractRecordPayloadsByKey(*response);
    const Json *payload = payloads.payload(m_client.settings().manifestKey);
    if (!payload)
        return syncFromLegacyRecord();
    m_manifest = ContentManifest::parseMap(*payload);
    // The raw object is kept beside the parsed manifest, because the declared sizes are read from
    // it and its text is what gets committed. It is copied, as payload points into a local.
    m_manifestObject = *payload;
    // Set only once a manifest has parsed. guard() searches the history only when this is set,
    // since the search needs a version to replace.
    m_rejectedVersion = m_manifest->contentVersion();

    if (m_cached.manifest && m_manifest->describesSameContentAs(*m_cached.manifest)) {
        auto self = shared_from_this();
        auto upToDate = [self] {
            self->finish(ContentSyncResult{self->m_cached.catalog, self->m_store.readStatus(self->m_cached.hasRemote)});
        };
        // The content is the same but has no chunk snapshot yet: the migration is tried first, and
        // upToDate finishes the run whatever comes of it.
        if (!m_store.hasChunkSnapshot())
            return migrateLegacyChunkCache(upToDate);
        return upToDate();
    }
    runPass();
}

// Splits the required chunks into those the cache can supply and those to download, then leads to
// build() or passFailed(). It works from m_manifest, so secondManifestArrived() can call it again
// after replacing that.
void ContentSyncRun::runPass()
{
    ++m_pass;
    QHash<QString, CachedTextReader> candidates;
    QHash<QString, QString> expected;
    for (const ContentManifestChunk &chunk : m_manifest->requiredChunks()) {
        expected.insert(chunk.key, chunk.checksum);
        // Only a chunk with an unchanged digest is worth reading. If the manifest lists "a" with
        // digest 11 and "b" with 22 while the cache has 11 and 20, "a" is read and verified and
        // "b" is downloaded.
        if (m_cachedChecksums.value(chunk.key) == chunk.checksum)
            candidates.insert(chunk.key, m_store.chunkTextReader(chunk.key, chunk.checksum));
    }
    auto self = shared_from_this();
    // The cached texts are read and verified on a worker; the ones that fail join the missing chunks.
    QFuture<QHash<QString, QByteArray>> verified = QtConcurrent::run([candidates, expected] {
        QHash<QString, QByteArray> texts;
        for (auto it = candidates.cbegin(); it != candidates.cend(); ++it) {
            if (std::optional<QByteArray> text = it.value().read())
                texts.insert(it.key(), std::move(*text));
        }
        QHash<QString, QByteArray> verifiedTexts;
        for (const QString &key : verifiedCachedChunks(texts, expected))
            verifiedTexts.insert(key, texts.value(key));
        return verifiedTexts;
    });
    whenDone(
        verified,
        [self, expected](QHash<QString, QByteArray> reused) {
            QStringList missing;
            for (const ContentManifestChunk &chunk : self->m_manifest->requiredChunks()) {
                if (!reused.contains(chunk.key))
                    missing << chunk.key;
            }
            // Possible when the manifest changed but its required chunks did not. build() still
            // runs, so that the new manifest is committed.
            if (missing.isEmpty())
                return self->build(std::move(reused), {});
            const int total = int(missing.size());
            if (self->m_onProgress)
                self->m_onProgress(ContentSyncProgress{0, total});
            // Each batch answer is taken apart on the download worker as soon as it arrives,
            // while the next one downloads.
            QHash<QString, QString> wanted;
            for (const QString &key : missing)
                wanted.insert(key, expected.value(key));
            // Shared because onBatch adds to the list and a later callback reads it, after this
            // one has returned.
            auto batches = std::make_shared<QList<QFuture<BatchChunks>>>();
            auto onBatch = [batches, wanted, store = self->m_store, progress = self->m_onProgress, total](Json batch,
                                                                                                      int done) {
                QFuture<BatchChunks> taken = QtConcurrent::run(
                    contentDownloadWorker(), [wanted, store, body = std::make_shared<Json>(std::move(batch))] {
                        return takeBatchApart(std::move(*body), wanted, store);
                    });
                batches->append(taken);
                if (progress)
                    progress(ContentSyncProgress{done, total});
                return taken.then(QtFuture::Launch::Sync, [](const BatchChunks &) {});
            };
            whenDone(
                self->m_client.fetchChunkRecordsEach(missing, declaredChunkSizes(self->m_manifestObject), std::nullopt,
                                                     std::move(onBatch)),
                [self, reused, missing, batches](bool complete) mutable {
                    // An incomplete download does not count as a pass failure: the manifest is not
                    // asked for again and the cached catalogue stays.
                    if (!complete)
                        return self->finishWithError(ContentSyncErrorCode::fetchFailed, kFetchFailed);
                    // The last batches may still be on the worker when the download ends. whenAll
                    // hands the futures over in list order, which joinBatches() relies on.
                    whenDone(
                        QtFuture::whenAll(batches->begin(), batches->end()),
                        [self, reused, missing](const QList<QFuture<BatchChunks>> &done) mutable {
                            self->chunksArrived(std::move(reused), std::move(missing), joinBatches(done));
                        },
                        self->toGuard());
                },
                self->toGuard());
        },
        toGuard());
}

void ContentSyncRun::chunksArrived(QHash<QString, QByteArray> reused, QStringList missing,
                                   QHash<QString, DownloadedChunk> downloaded)
{
    if (const std::optional<ChunkPassFailure> failure = firstPassFailure(missing, downloaded))
        return passFailed(*failure);
    build(std::move(reused), std::move(downloaded));
}

// A chunk can be absent or different because a new version was published after the manifest was
// read, so the manifest is fetched once more to find out.
void ContentSyncRun::passFailed(ChunkPassFailure failure)
{
    qCInfo(lcContentSync) << "chunk pass" << m_pass << "failed:" << failure.message;
    // A second failed pass is final; without this limit a server whose content keeps changing
    // could hold the run in a loop.
    if (m_pass >= 2)
        return finishWithError(failure.code, failure.message);
    auto self = shared_from_this();
    whenDone(
        m_client.fetchWithRetry(m_client.manifestUri()),
        [self, failure](std::optional<Json> response) { self->secondManifestArrived(failure, std::move(response)); },
        toGuard(), true);
}

void ContentSyncRun::secondManifestArrived(ChunkPassFailure failure, std::optional<Json> response)
{
    if (!response)
        return finishWithError(failure.code, failure.message);
    RecordPayloads payloads = extractRecordPayloadsByKey(*response);
    const Json *payload = payloads.payload(m_client.settings().manifestKey);
    if (!payload)
        return finishWithError(failure.code, failure.message);
    ContentManifest manifest = ContentManifest::parseMap(*payload);
    // A second pass makes sense only if the server now lists other content. Otherwise the failure
    // of the first pass is the one reported.
    if (manifest.describesSameContentAs(*m_manifest))
        return finishWithError(failure.code, failure.message);
    m_manifest = std::move(manifest);
    m_manifestObject = *payload;
    runPass();
}

void ContentSyncRun::build(QHash<QString, QByteArray> reused, QHash<QString, DownloadedChunk> downloaded)
{
    QList<ChunkParseRequest> requests;
    QList<LoadedChunk> required;
    QHash<QString, QString> checksums;
    QList<ChunkText> texts;
    QHash<QString, QFuture<ContentBundle>> parsedBefore;
    for (const ContentManifestChunk &chunk : m_manifest->requiredChunks()) {
        ChunkParseRequest request{chunk.key, chunk.checksum, {}, nullptr, 1};
        bool staged = false;
        // A staged chunk has empty json here, as its text is already in the cache folder; the
        // staged flag tells the commit so, and the bundle comes from the future in parsedBefore. A
        // reused chunk brings its text and is parsed now.
        if (auto it = downloaded.find(chunk.key); it != downloaded.end()) {
            request.json = it->json;
            staged = it->staged;
            if (it->parsed)
                parsedBefore.insert(chunk.key, *it->parsed);
        } else {
            request.json = reused.value(chunk.key);
        }
        texts.append(ChunkText{chunk.key, request.json, staged});
        checksums.insert(chunk.key, chunk.checksum);
        required.append(LoadedChunk{chunk.key, chunk.checksum, ContentBundle()});
        requests.append(std::move(request));
    }
    downloaded.clear();
    reused.clear();

    auto self = shared_from_this();
    whenDone(
        parseChunks(std::move(requests), parsedBefore),
        [self, required, checksums, texts](QList<ContentBundle> bundles) mutable {
            // Matched by position: required and requests were filled in the same loop.
            for (qsizetype i = 0; i < bundles.size(); ++i)
                required[i].bundle = std::move(bundles[i]);
            bundles.clear();
            whenDone(
                loadCachedOptionalChunks(self->m_store, QStringList(checksums.keys())),
                [self, required, checksums, texts](QList<LoadedChunk> optional) mutable {
                    whenDone(
                        assembleCatalog(self->m_builtIn, std::move(required), std::move(optional), true,
                                        contentDownloadWorker()),
                        [self, checksums, texts](AssembledCatalog assembled) {
                            const ContentManifest &manifest = *self->m_manifest;
                            const QDateTime generatedAt = manifest.generatedAt().value_or(self->m_now);
                            // Read before the commit, which is given the new version. With 41
                            // stored and 42 arriving, previous is 41 and the content counts as
                            // new.
                            const std::optional<QString> previous = self->m_store.readContentVersion();
                            const std::string manifestText = self->m_manifestObject.dump();
                            whenDone(
                                self->m_store.commitChunkSet(self->m_now, checksums, texts, manifest.contentVersion(),
                                                             QByteArray::fromStdString(manifestText), generatedAt),
                                [self, assembled, generatedAt, previous](bool committed) {
                                    const ContentManifest &manifest = *self->m_manifest;
                                    ContentSyncResult result{assembled.catalog,
                                                             checkedStatus(self->m_now, committed, generatedAt,
                                                                           manifest.contentVersion(), previous)};
                                    // The fingerprint is written only for a set that was
                                    // committed, and the run does not wait for it.
                                    if (committed) {
                                        self->m_store.writeCheckedLinkSet(linkCheckFingerprint(assembled.loadedChecksums));
                                        return self->finish(std::move(result));
                                    }
                                    // The catalogue is still published when the commit fails. The
                                    // earlier check time is handed to the store first, and both
                                    // outcomes of that step finish with the same result.
                                    whenDone(
                                        self->m_store.restoreLastCheckedAtAfterFailedCommit(
                                            self->m_now, self->m_storedLastCheckedAt),
                                        [self, result]() mutable { self->finish(std::move(result)); },
                                        [self, result](std::exception_ptr) mutable { self->finish(std::move(result)); });
                                },
                                self->toGuard());
                        },
                        self->toGuard());
                },
                self->toGuard());
        },
        toGuard());
}

// Takes the failures of the steps. The first one stores the check time and, unless the manifest
// itself was rejected, looks for an older version to serve. A later one ends the run at once, so
// recovery cannot start over.
void ContentSyncRun::guard(const std::exception_ptr &failure)
{
    if (m_guarded) {
        // A failure after the guard took over (only a programming error gets here).
        return finishWithError(ContentSyncErrorCode::parseError,
                               QStringLiteral("Remote content rejected: ") + failureText(failure));
    }
    m_guarded = true;
    bool manifestRejected = false;
    try {
        // Rethrown only to sort it by type; the text comes from failureText(), so the empty
        // catch-all loses nothing.
        std::rethrow_exception(failure);
    } catch (const ContentManifestParseException &) {
        manifestRejected = true;
    } catch (...) {
    }
    const QString text = failureText(failure);
    qCWarning(lcContentSync) << "sync failed:" << text;
    auto self = shared_from_this();
    auto afterCheckStored = [self, manifestRejected, text] {
        if (manifestRejected) {
            return self->finishWithError(ContentSyncErrorCode::manifestError,
                                         QStringLiteral("Remote content manifest rejected: ") + text);
        }
        auto rejected = [self, text] {
            self->finishWithError(ContentSyncErrorCode::parseError, QStringLiteral("Remote content rejected: ") + text);
        };
        // No manifest was parsed in this run, for example on the path of the older bundle record,
        // so there is no version to replace from the history.
        if (!self->m_rejectedVersion)
            return rejected();
        self->resolveFromPublishedHistory(*self->m_rejectedVersion, text,
                                          [self, rejected](std::optional<ContentSyncResult> older) {
                                              if (older)
                                                  return self->finish(std::move(*older));
                                              rejected();
                                          });
    };
    // Recovery goes on even when the check time could not be stored.
    whenDone(m_store.writeLastCheckedAt(m_now), afterCheckStored,
             [afterCheckStored](std::exception_ptr) { afterCheckStored(); });
}

void ContentSyncRun::finishWithError(ContentSyncErrorCode code, const QString &message)
{
    // The cached catalogue stays in use and the error is reported beside it. The next check is
    // counted from m_now instead of being left as the store gives it.
    ContentSyncStatus status = m_store.readStatus(m_cached.hasRemote, message, code);
    status.nextCheckAt = nextCheckAfter(m_now);
    finish(ContentSyncResult{m_cached.catalog, status});
}

void ContentSyncRun::finish(ContentSyncResult result)
{
    // Completes the future from start(). A route that returned without getting here would leave
    // the caller waiting.
    m_promise.finish(std::move(result));
}

} // namespace clinova
