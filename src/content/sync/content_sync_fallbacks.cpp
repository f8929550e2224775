// The paths of a sync beside the regular chunk passes: the migration of a cache in the older chunk
// layout, the server that still has the older single-bundle record, and the fallback to an
// earlier published version when the current one cannot be used.
#include "content/sync/content_sync_run.h"

#include "content/manifest/canonical_json.h"
#include "content/parsing/content_bundle_parser.h"
#include "content/manifest/content_checksum.h"
#include "content/parsing/content_chunk_parse.h"
#include "content/server/content_server_records.h"
#include "base/future_steps.h"

#include <QtConcurrent>

namespace clinova {

namespace {

QByteArray compactJson(const nlohmann::ordered_json &object)
{
    return QByteArray::fromStdString(object.dump());
}

// The legacy record's payload object as published, before the record's fields were added to it.
std::optional<nlohmann::ordered_json> publishedLegacyPayload(const nlohmann::ordered_json &response)
{
    // A response with a schemaVersion at its top level is the payload itself. Otherwise the single
    // record is looked up and its payload decoded; a record whose payload does not decode is
    // returned whole, and nullopt means that no single record was found.
    if (response.contains("schemaVersion"))
        return response;
    const std::optional<nlohmann::ordered_json> record = singleLegacyRecord(response);
    if (!record)
        return std::nullopt;
    if (auto payload = decodeRecordPayload(*record))
        return payload;
    return record;
}

// One walk through the published history: its steps hold on to it until `done` was called.
struct HistoryWalk : std::enable_shared_from_this<HistoryWalk>
{
    ContentServerClient client;
    ContentCacheStore store;
    ContentCatalog builtIn;
    QDateTime now;
    QString rejectedVersion;
    QString rejection;
    // Readable cached content: its version and generation time. Nothing older replaces it.
    std::optional<QString> cachedVersion;
    std::optional<QDateTime> cachedGeneratedAt;
    std::function<void(std::optional<ContentSyncResult>)> done;

    QList<PublishedRecord> records;
    qsizetype next = 0;
    int tried = 0;

    HistoryWalk(ContentServerClient c, ContentCacheStore s) : client(std::move(c)), store(std::move(s)) {}

    // Fetches the history and starts on its records. The walk must be owned by a shared_ptr and
    // have done set, because building the request can throw at once; that case and a failed fetch
    // both end in done(nullopt).
    void start()
    {
        auto self = shared_from_this();
        QFuture<std::optional<nlohmann::ordered_json>> history;
        try {
            history = client.fetchWithRetry(client.manifestHistoryUri(rejectedVersion));
        } catch (...) {
            return done(std::nullopt);
        }
        whenDone(
            history,
            [self](std::optional<nlohmann::ordered_json> response) {
                if (!response)
                    return self->done(std::nullopt);
                self->records = extractRecordsInOrder(*response, self->client.settings().manifestKey);
                self->tryNext();
            },
            [self](std::exception_ptr) { self->done(std::nullopt); }, true);
    }

    // Moves on to the next usable record. The callbacks of a failed candidate call it again, so
    // next and tried carry the position between calls. With version 5 rejected and the list 5, 4,
    // 3, 2, 1, record 5 is skipped uncounted, 4, 3 and 2 are tried in turn, and the walk gives up
    // with nullopt before it reaches 1. Had 3 been the cached version, it would stop after 4.
    void tryNext()
    {
        while (next < records.size() && tried < 3) {
            const PublishedRecord &record = records.at(next++);
            // Every published manifest counts, enabled or not: the server keeps one enabled manifest
            // per key, so the earlier releases are the disabled ones.
            if (!record.payload || !record.contentVersion || *record.contentVersion == rejectedVersion)
                continue;
            // What follows in the newest-first list is no newer than the cached content.
            if (cachedVersion && *record.contentVersion == *cachedVersion)
                break;
            // Counted before the attempt, so that a manifest that does not parse uses up one of
            // the three tries as well.
            ++tried;
            try {
                return tryCandidate(record);
            } catch (...) {
                continue;
            }
        }
        done(std::nullopt);
    }

    // Starts the check of one version and returns; its callbacks either finish the walk with this
    // version or call tryNext(). An exception thrown before the fetch has begun goes to the catch
    // in tryNext().
    void tryCandidate(const PublishedRecord &record)
    {
        const ContentManifest manifest = ContentManifest::parseMap(*record.payload);
        // Ends the walk instead of skipping the record, since the list runs from newest to oldest.
        // A manifest from exactly the cached time passes, and the comparison is left out when
        // either time is unknown.
        if (cachedVersion && cachedGeneratedAt && manifest.generatedAt() && *manifest.generatedAt() < *cachedGeneratedAt)
            return done(std::nullopt);
        const QList<ContentManifestChunk> chunks = manifest.requiredChunks();
        if (chunks.isEmpty())
            return tryNext();
        QStringList keys;
        for (const ContentManifestChunk &chunk : chunks)
            keys << chunk.key;
        auto self = shared_from_this();
        const QString version = *record.contentVersion;
        const nlohmann::ordered_json manifestObject = *record.payload;
        whenDone(
            client.fetchChunkRecords(keys, declaredChunkSizes(manifestObject), version),
            [self, manifest, manifestObject, version](std::optional<nlohmann::ordered_json> response) {
                if (!response)
                    return self->tryNext();
                self->candidateChunksArrived(manifest, manifestObject, version, *response);
            },
            [self](std::exception_ptr) { self->tryNext(); }, true);
    }

    void candidateChunksArrived(const ContentManifest &manifest, const nlohmann::ordered_json &manifestObject,
                                const QString &version, const nlohmann::ordered_json &response)
    {
        // The newest published record of each key, for a version whose manifest is published.
        QHash<QString, nlohmann::ordered_json> payloads;
        // The first payload seen for a key is kept and later ones for it are passed over. The list
        // is a temporary of this loop, so payloads can be moved out of it.
        for (PublishedRecord &chunkRecord : extractRecordsInOrder(response)) {
            if (chunkRecord.payload && !payloads.contains(chunkRecord.key))
                payloads.insert(chunkRecord.key, std::move(*chunkRecord.payload));
        }
        QList<ChunkParseRequest> requests;
        QList<LoadedChunk> required;
        QHash<QString, QString> checksums;
        QList<ChunkText> texts;
        for (const ContentManifestChunk &chunk : manifest.requiredChunks()) {
            const auto payload = payloads.constFind(chunk.key);
            // One absent required chunk rules the whole version out, as a version is served
            // complete or not at all.
            if (payload == payloads.cend())
                return tryNext();
            const QByteArray text = compactJson(*payload);
            requests.append(ChunkParseRequest{chunk.key, chunk.checksum, text, nullptr, 1});
            required.append(LoadedChunk{chunk.key, chunk.checksum, ContentBundle()});
            checksums.insert(chunk.key, chunk.checksum);
            texts.append(ChunkText{chunk.key, text});
        }
        auto self = shared_from_this();
        // Shared by the parse, the assembly and the commit: a failure in one of them costs only
        // this candidate.
        auto moveOn = [self](std::exception_ptr) { self->tryNext(); };
        whenDone(
            parseChunks(std::move(requests)),
            [self, manifest, manifestObject, version, required, checksums, texts, moveOn](QList<ContentBundle> bundles) mutable {
                // Bundles are matched to chunks by position, so requests and required must be
                // filled in the same order, as the loop above does.
                for (qsizetype i = 0; i < bundles.size(); ++i)
                    required[i].bundle = bundles[i];
                whenDone(
                    assembleCatalog(self->builtIn, std::move(required), {}, true),
                    [self, manifest, manifestObject, version, checksums, texts, moveOn](AssembledCatalog assembled) {
                        const QDateTime generatedAt = manifest.generatedAt().value_or(self->now);
                        // The commit comes after the assembly, so a version that does not parse or
                        // assemble is not stored.
                        whenDone(
                            self->store.commitChunkSet(self->now, checksums, texts, version, compactJson(manifestObject),
                                                       generatedAt),
                            [self, assembled, version, generatedAt](bool committed) {
                                // An older version is never new content.
                                ContentSyncStatus status =
                                    checkedStatus(self->now, committed, generatedAt, version, std::nullopt);
                                // A failed commit still serves the catalogue, with
                                // hasRemoteContent false. With version 12 rejected for "bad link"
                                // and 11 served, the text reads "Remote content rejected (12): bad
                                // link — served 11 instead." All three texts go in through one
                                // arg() call, so a %1 inside the rejection is left as it is.
                                status.lastError = QStringLiteral("Remote content rejected (%1): %2 \u2014 served %3 instead.")
                                                       .arg(self->rejectedVersion, self->rejection, version);
                                status.errorCode = ContentSyncErrorCode::servedOlderVersion;
                                self->done(ContentSyncResult{assembled.catalog, status});
                            },
                            moveOn);
                    },
                    moveOn);
            },
            moveOn);
    }
};

} // namespace

// Commits the cached chunks as one set, without asking the server for them. manifestArrived()
// calls it once the server's manifest is known to describe the cached content, so m_manifest must
// be set. It calls done on success and failure alike, since the cached catalogue can be shown
// either way.
void ContentSyncRun::migrateLegacyChunkCache(std::function<void()> done)
{
    QHash<QString, QString> checksums;
    QList<ChunkText> texts;
    for (const ContentManifestChunk &chunk : m_manifest->requiredChunks()) {
        // A chunk that cannot be read or no longer matches its digest stops the migration before
        // anything is committed, because the set is stored whole.
        const std::optional<QByteArray> text = m_store.readChunkJson(chunk.key, chunk.checksum);
        if (!text || !chunkJsonMatchesChecksum(*text, chunk.checksum))
            return done();
        checksums.insert(chunk.key, chunk.checksum);
        texts.append(ChunkText{chunk.key, *text});
    }
    whenDone(
        m_store.commitChunkSet(m_now, checksums, texts, m_manifest->contentVersion(), compactJson(m_manifestObject),
                               m_manifest->generatedAt().value_or(m_now)),
        [done](bool) { done(); }, [done](std::exception_ptr) { done(); });
}

// Looks for an earlier published version to serve in place of the rejected one. done gets the
// result, or nullopt when no version could be used.
void ContentSyncRun::resolveFromPublishedHistory(const QString &rejectedVersion, const QString &rejection,
                                                 std::function<void(std::optional<ContentSyncResult>)> done)
{
    // The local pointer goes away on return; from then on the self held by the callbacks keeps the
    // walk alive.
    auto walk = std::make_shared<HistoryWalk>(m_client, m_store);
    walk->builtIn = m_builtIn;
    walk->now = m_now;
    walk->rejectedVersion = rejectedVersion;
    walk->rejection = rejection;
    // Without readable cached content both limits stay unset, and an older version of any age may
    // be served.
    if (m_cached.hasRemote) {
        walk->cachedVersion = m_store.readContentVersion();
        walk->cachedGeneratedAt = m_store.readLastUpdatedAt();
    }
    // Set before start(), which can call it straight away.
    walk->done = std::move(done);
    walk->start();
}

// Syncs from a server without a manifest record: fetch, digest check, parse, store, then assembly.
// m_rejectedVersion is not set on this path, so a failure that reaches guard() is reported without
// a search of the history.
void ContentSyncRun::syncFromLegacyRecord()
{
    auto self = shared_from_this();
    whenDone(
        m_client.fetchWithRetry(m_client.legacyContentUri(), true),
        [self](std::optional<nlohmann::ordered_json> response) {
            if (!response)
                return self->finishWithError(ContentSyncErrorCode::fetchFailed, QStringLiteral("Remote content fetch failed."));
            const std::optional<QString> checksum = extractChecksum(*response);
            std::optional<nlohmann::ordered_json> bundleObject = extractBundlePayload(*response);
            if (!bundleObject) {
                return self->finishWithError(ContentSyncErrorCode::noBundle,
                                             QStringLiteral("Remote content response did not include a bundle."));
            }
            // The digest covers the canonical encoding of the payload as it was published.
            // bundleObject can carry fields added from the record, so it is hashed only when no
            // published payload is found. Lower-casing lets a digest published as AB12 match ab12.
            if (checksum && !checksum->isEmpty()) {
                const std::optional<nlohmann::ordered_json> published = publishedLegacyPayload(*response);
                const std::string canonical = canonicalJsonEncode(published ? *published : *bundleObject);
                if (sha256Hex(QByteArrayView(canonical.data(), qsizetype(canonical.size()))) != checksum->toLower()) {
                    return self->finishWithError(ContentSyncErrorCode::checksumMismatch,
                                                 QStringLiteral("Bundle integrity check failed (checksum mismatch)."));
                }
            }
            auto object = std::make_shared<nlohmann::ordered_json>(std::move(*bundleObject));
            // Has to come before the parse starts, as the worker moves the object's content away.
            const QByteArray text = compactJson(*object);
            QFuture<ContentBundle> parsed = QtConcurrent::run([object] {
                return ContentBundleParser().parseMap(std::move(*object), ContentBundleParser::LinkCheck::validate);
            }).then(QtFuture::Launch::Sync, [](QFuture<ContentBundle> done) { return futureResult(done); });
            whenDone(
                parsed,
                [self, text](ContentBundle bundle) {
                    const QDateTime generatedAt = bundle.generatedAt().value_or(self->m_now);
                    // Read before the write, which is given the new version: previous must still
                    // name the version stored until now, or the new version would be compared with
                    // itself and not count as new content.
                    const std::optional<QString> previous = self->m_store.readContentVersion();
                    whenDone(
                        self->m_store.writeBundle(text, self->m_now, bundle.contentVersion(), generatedAt),
                        [self, bundle, generatedAt, previous](bool stored) {
                            auto publish = [self, bundle, generatedAt, previous, stored] {
                                whenDone(
                                    loadCachedOptionalChunks(self->m_store),
                                    [self, bundle, generatedAt, previous, stored](QList<LoadedChunk> optional) {
                                        whenDone(
                                            assembleCatalog(self->m_builtIn.mergeBundle(bundle), {}, std::move(optional), true),
                                            [self, bundle, generatedAt, previous, stored](AssembledCatalog assembled) {
                                                self->finish(ContentSyncResult{
                                                    assembled.catalog, checkedStatus(self->m_now, stored, generatedAt,
                                                                                     bundle.contentVersion(), previous)});
                                            },
                                            self->toGuard());
                                    },
                                    self->toGuard());
                            };
                            if (stored)
                                return publish();
                            // After a failed write the earlier check time is handed to the store
                            // first; publishing goes ahead even if that step fails too.
                            whenDone(self->m_store.restoreLastCheckedAtAfterFailedCommit(self->m_now,
                                                                                         self->m_storedLastCheckedAt),
                                     publish, [publish](std::exception_ptr) { publish(); });
                        },
                        self->toGuard());
                },
                self->toGuard());
        },
        toGuard(), true);
}

} // namespace clinova
