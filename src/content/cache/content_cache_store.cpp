/*
 * Reads and changes the cached content: a chunk set found through a pointer to its manifest
 * snapshot, an optional set beside it, and the older single bundle. A read goes from the records
 * to the manifest and on to the chunk texts, and starts over once if a text is missing and the
 * records have changed meanwhile. Changes to the stored sets and check times wait for runLocked();
 * the two chunk commits then describe their entries, record switch and prune rule and leave the
 * work to ContentCacheCommit. A sync older than the stored check time does not replace the main
 * content.
 */
#include "content/cache/content_cache_store.h"

#include "base/iso_date_time.h"
#include "content/cache/content_cache_commit.h"
#include "content/cache/content_cache_names.h"
#include "content/manifest/content_checksum.h"
#include "settings/preferences_store.h"

#include <QJsonArray>
#include <QSet>
#include <QStandardPaths>

namespace clinova {

using namespace content_cache;

namespace {

// Saves a preference record and gives back what restores it.
std::function<void()> saved(PreferencesStore &prefs, const QStringList &keys)
{
    // Values are taken at the time of the call, so call this before the first change. An unset key
    // is remembered as none and removed again on restore, not set to an empty string. The result
    // refers to `prefs` and must not outlive it. It handles string records; the optional set is a
    // list and has its own restore in commitOptionalChunks().
    QList<std::pair<QString, std::optional<QString>>> values;
    for (const QString &key : keys)
        values.append({key, prefs.getString(key)});
    return [&prefs, values] {
        for (const auto &[key, value] : values) {
            if (value)
                prefs.setString(key, *value);
            else
                prefs.remove(key);
        }
    };
}

} // namespace

// --- ContentCacheArgumentError ---

ContentCacheArgumentError::ContentCacheArgumentError(QString name, QString message, QString value)
    : std::invalid_argument((name.isEmpty() ? QStringLiteral("Invalid argument(s): ") + message
                                            : QStringLiteral("Invalid argument (%1): %2: \"%3\"").arg(name, message, value))
                                .toStdString()),
      m_name(std::move(name)), m_message(std::move(message)), m_value(std::move(value))
{
}

// --- Construction ---

ContentCacheStore::ContentCacheStore(PreferencesStore *prefs) : ContentCacheStore(prefs, defaultDocumentsDir()) {}

ContentCacheStore::ContentCacheStore(PreferencesStore *prefs, QString documentsDir, Clock clock)
    : m_prefs(prefs), m_storage(ContentCacheStorage::open(prefs, documentsDir)), m_clock(std::move(clock))
{
    // The time checks call m_clock without testing it, so an empty one has to be replaced here.
    if (!m_clock)
        m_clock = [] { return QDateTime::currentDateTime(); };
}

QString ContentCacheStore::defaultDocumentsDir()
{
    // Qt gives an empty path when it finds no such location; ContentCacheStorage::open() then
    // keeps the entries in the preferences.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

void ContentCacheStore::setStepHookForTesting(std::function<void(const QString &step)> hook)
{
    stepHook() = std::move(hook);
}

// --- Reading ---

std::optional<QString> ContentCacheStore::Records::string(const QString &key) const
{
    // When there is a copy it answers alone, with no fallback to the preferences for a single key.
    // Otherwise a new pointer could be paired with the version or check time of an older commit.
    if (copy) {
        const QJsonValue value = copy->value(key);
        return value.isString() ? std::optional(value.toString()) : std::nullopt;
    }
    return prefs ? prefs->getString(key) : std::nullopt;
}

std::optional<QStringList> ContentCacheStore::Records::list(const QString &key) const
{
    if (copy) {
        const QJsonValue value = copy->value(key);
        if (!value.isArray())
            return std::nullopt;
        QStringList out;
        // An element that is no string becomes an empty string and keeps its place in the list.
        for (const QJsonValue &element : value.toArray())
            out << element.toString();
        return out;
    }
    return prefs ? prefs->getStringList(key) : std::nullopt;
}

ContentCacheStore::Records ContentCacheStore::records() const
{
    // Without a preferences store both members stay empty and all records read as none; the
    // folder's copy is not consulted either.
    if (!m_prefs)
        return {};
    // Another window's commit, or a preferences file without a pointer: the folder's copy.
    return {m_prefs, m_storage->newerRecordsCopy(*m_prefs)};
}

std::optional<QString> ContentCacheStore::currentSnapshotId() const
{
    // A pointer that is not a valid checksum counts as none, which sends the reads to the names of
    // the older layout.
    const auto pointer = records().string(kPointerKey);
    if (pointer && isChunkChecksum(*pointer))
        return pointer;
    return std::nullopt;
}

std::optional<QByteArray> ContentCacheStore::readManifestFor(const std::optional<QString> &snapshotId) const
{
    // Without a pointer: the older layout's unnamed manifest.
    return m_storage->read(snapshotId ? snapshotName(*snapshotId) : kLegacyManifestName);
}

CachedTextReader ContentCacheStore::readerFor(const std::optional<QString> &snapshotId, const QString &key,
                                             const std::optional<QString> &checksum) const
{
    // Three cases. Snapshot and checksum: only the entry named by key and checksum, because a text
    // under the bare key may belong to other content. Checksum without snapshot: that entry first,
    // then the bare key. No checksum: the bare key alone, even when a snapshot is in force.
    CachedTextReader reader;
    if (checksum) {
        reader = m_storage->reader(chunkName(key, *checksum));
        if (snapshotId)
            return reader;
    }
    // Without a pointer: the older layout's entry named by the key alone.
    return reader.followedBy(m_storage->reader(key));
}

CachedTextReader ContentCacheStore::chunkTextReader(const QString &key, const QString &checksum) const
{
    assertChunkKey(key);
    assertChecksum(checksum);
    // The pointer is looked up now, but the file is read when the caller runs read(). A commit in
    // between can prune the entry, and the reader then finds no text.
    return readerFor(currentSnapshotId(), key, checksum);
}

std::optional<QByteArray> ContentCacheStore::readManifestJson() const
{
    return readManifestFor(currentSnapshotId());
}

std::optional<QByteArray> ContentCacheStore::readChunkJson(const QString &key, const std::optional<QString> &checksum) const
{
    assertChunkKey(key);
    if (checksum)
        assertChecksum(*checksum);
    return readerFor(currentSnapshotId(), key, checksum).read();
}

std::optional<QByteArray> ContentCacheStore::readBundleJson() const
{
    return m_storage->readBundle();
}

CachedChunkSources ContentCacheStore::readChunkSources() const
{
    // Pointer and manifest are read one after the other, and a commit in between can prune the
    // manifest the first pointer named. The second round uses the new pointer and returns whatever
    // it finds, so the loop ends after two rounds at most.
    for (int attempt = 0;; ++attempt) {
        CachedChunkSources sources;
        sources.pointer = currentSnapshotId();
        sources.manifestJson = readManifestFor(sources.pointer);
        if (!sources.manifestJson) {
            if (attempt == 0 && snapshotChangedSince(sources))
                continue;
            return sources;
        }
        sources.manifest = ContentManifest::parseJson(*sources.manifestJson);
        // The readers are built with the pointer this manifest was read under, not a fresh one, so
        // manifest and chunk names belong to the same snapshot.
        for (const ContentManifestChunk &chunk : sources.manifest->chunks())
            sources.chunks.append({chunk, readerFor(sources.pointer, chunk.key, chunk.checksum)});
        return sources;
    }
}

bool ContentCacheStore::snapshotChangedSince(const CachedChunkSources &sources) const
{
    // Two missing pointers compare equal, so a cache without a snapshot is not read twice.
    return currentSnapshotId() != sources.pointer;
}

CachedChunkSet ContentCacheStore::readChunkSet() const
{
    for (int attempt = 0;; ++attempt) {
        const CachedChunkSources sources = readChunkSources();
        CachedChunkSet set{sources.manifestJson, sources.manifest, {}};
        if (!set.manifest)
            return set;
        step(QStringLiteral("read chunks"));
        bool missing = false;
        for (const CachedChunkSource &source : sources.chunks) {
            CachedChunk cached{source.chunk, source.text.read()};
            // A chunk without text stays in the set with an empty `json`, which lets the caller
            // see which one is missing. If the pointer has not moved, the gap is real and reading
            // again would not fill it.
            missing = missing || !cached.json;
            set.chunks.append(std::move(cached));
        }
        // A commit replaced the set while it was read: once more with the new pointer.
        if (missing && attempt == 0 && snapshotChangedSince(sources))
            continue;
        return set;
    }
}

QList<CachedChunkSource> ContentCacheStore::readOptionalChunkSources() const
{
    const std::optional<QString> pointer = currentSnapshotId();
    QList<CachedChunkSource> out;
    // The pointer does not choose the optional chunks; it only decides whether readerFor() may
    // fall back to the bare key.
    for (const ContentManifestChunk &chunk : readOptionalChunkChecksums())
        out.append({chunk, readerFor(pointer, chunk.key, chunk.checksum)});
    return out;
}

QList<CachedChunk> ContentCacheStore::readOptionalChunkSet() const
{
    for (int attempt = 0;; ++attempt) {
        // Taken before the sources on purpose. If the set switches between these two lines, the
        // comparison below sees a difference and at worst costs one extra round; in the reverse
        // order a switch could go unnoticed and leave texts missing.
        const std::optional<QStringList> set = optionalSet();
        const QList<CachedChunkSource> sources = readOptionalChunkSources();
        step(QStringLiteral("read optional chunks"));
        QList<CachedChunk> out;
        bool missing = false;
        for (const CachedChunkSource &source : sources) {
            CachedChunk cached{source.chunk, source.text.read()};
            missing = missing || !cached.json;
            out.append(std::move(cached));
        }
        if (missing && attempt == 0 && optionalSet() != set)
            continue;
        return out;
    }
}

bool ContentCacheStore::hasCachedContent() const
{
    // Asks only whether a manifest or bundle text can be read. Neither is parsed, and optional
    // chunks alone do not count as content.
    return readManifestJson().has_value() || readBundleJson().has_value();
}

bool ContentCacheStore::hasChunkSnapshot() const
{
    // Tells that a valid pointer is recorded, not that its manifest or chunks are still stored.
    return currentSnapshotId().has_value();
}

std::optional<QString> ContentCacheStore::readContentVersion() const
{
    // A blank version counts as none; any other is returned as stored, with its surrounding
    // spaces.
    const auto version = records().string(kContentVersionKey);
    if (!version || version->trimmed().isEmpty())
        return std::nullopt;
    return version;
}

std::optional<QDateTime> ContentCacheStore::storedTime(const QString &key) const
{
    const auto text = records().string(key);
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    return parseIsoDateTime(*text);
}

std::optional<QDateTime> ContentCacheStore::readLastCheckedAt() const
{
    const auto stored = storedTime(kLastCheckedKey);
    if (!stored)
        return std::nullopt;
    // A stored time ahead of the clock is capped: 12:00 stored while the clock says 10:00 reads as
    // 10:00. The next check in readStatus() is then one interval after 10:00 and not put off by
    // the wrong time.
    const QDateTime now = m_clock();
    return *stored > now ? now : *stored;
}

std::optional<QDateTime> ContentCacheStore::readLastUpdatedAt() const
{
    // Not capped like the check time: the commits store the generation time they were given with
    // the content here, not the time of the sync.
    return storedTime(kLastUpdatedKey);
}

std::optional<QString> ContentCacheStore::readCheckedLinkSet() const
{
    // Read straight from the preferences, because this key is not among the records that the
    // folder's copy holds.
    return m_prefs ? m_prefs->getString(kLinksCheckedKey) : std::nullopt;
}

QHash<QString, QString> ContentCacheStore::readVerifiedChunkBytes() const
{
    QHash<QString, QString> digests;
    const std::optional<QStringList> entries = m_prefs ? m_prefs->getStringList(kVerifiedBytesKey) : std::nullopt;
    for (const QString &entry : entries.value_or(QStringList())) {
        // An entry is "checksum:bytes digest", split at the first colon. Without a colon the index
        // is -1 and the test below drops the entry, as it does when either half is no valid
        // checksum. If a checksum occurs twice, the later entry wins.
        const qsizetype colon = entry.indexOf(QLatin1Char(':'));
        const QString checksum = entry.left(colon);
        const QString bytes = entry.mid(colon + 1);
        if (colon > 0 && isChunkChecksum(checksum) && isChunkChecksum(bytes))
            digests.insert(checksum, bytes);
    }
    return digests;
}

ContentSyncStatus ContentCacheStore::readStatus(bool hasRemoteContent, std::optional<QString> lastError,
                                                std::optional<ContentSyncErrorCode> errorCode) const
{
    // Read once, so that the last and next check times in one status agree even if the clock moves
    // on. With no stored check there is no next time either.
    const std::optional<QDateTime> lastChecked = readLastCheckedAt();
    return ContentSyncStatus{
        .hasRemoteContent = hasRemoteContent,
        .lastCheckedAt = lastChecked,
        .lastUpdatedAt = readLastUpdatedAt(),
        .contentVersion = readContentVersion(),
        .lastError = std::move(lastError),
        .errorCode = errorCode,
        .nextCheckAt = lastChecked ? std::optional(lastChecked->addSecs(kContentCheckIntervalSeconds)) : std::nullopt,
        .hasNewContent = false,
    };
}

std::optional<QStringList> ContentCacheStore::optionalSet() const
{
    // None and an empty list differ. An empty list is a set that was emptied and yields no chunks;
    // none means no such record exists, and readOptionalChunkChecksums() then searches the stored
    // entries.
    return records().list(kOptionalSetKey);
}

QList<ContentManifestChunk> ContentCacheStore::readOptionalChunkChecksums() const
{
    QList<ContentManifestChunk> out;
    auto put = [&out](const QString &name) {
        // Names that are no chunk names, and chunks whose key is not optional, are passed over.
        // The search through all stored entries below relies on this, since it also meets
        // snapshots and required chunks.
        const auto chunk = splitChunkName(name);
        if (!chunk || !isOptionalChunkKey(chunk->key))
            return;
        for (ContentManifestChunk &existing : out) {
            // One chunk per key: a later name replaces the checksum but keeps the position. Names
            // for a (old), b, a (new) give a (new), b.
            if (existing.key == chunk->key) {
                existing.checksum = chunk->checksum;
                return;
            }
        }
        out.append(*chunk);
    };
    if (const auto set = optionalSet()) {
        for (const QString &name : *set)
            put(name);
        return out;
    }
    // Caches written before the optional set had its own record: every optional entry found (a
    // preference entry, listed last, wins).
    for (const QString &name : m_storage->names())
        put(name);
    return out;
}

bool ContentCacheStore::laterCheckStored(const QDateTime &now) const
{
    const auto stored = storedTime(kLastCheckedKey);
    // A stored time beyond the clock's now comes from a wrong clock: it counts as `now`.
    if (!stored || *stored > m_clock())
        return false;
    // Equal times are not "later", so a sync may store its check time first and still commit with
    // the same `now`. With 10:05 stored and `now` 10:00, the answer is true if the clock says
    // 10:06, but false if it says 10:03.
    return *stored > now;
}

// --- Changing ---

void ContentCacheStore::writeCheckedLinkSet(const QString &fingerprint) const
{
    if (m_prefs)
        m_prefs->setString(kLinksCheckedKey, fingerprint);
}

void ContentCacheStore::writeVerifiedChunkBytes(const QHash<QString, QString> &bytesDigestByChecksum) const
{
    // Skips the write when nothing changed. Otherwise the list is replaced as a whole, so digests
    // the caller leaves out are forgotten.
    if (!m_prefs || readVerifiedChunkBytes() == bytesDigestByChecksum)
        return;
    QStringList entries;
    for (auto it = bytesDigestByChecksum.cbegin(); it != bytesDigestByChecksum.cend(); ++it)
        entries << it.key() + QLatin1Char(':') + it.value();
    // A QHash has no fixed order; sorting makes equal contents give the same stored list.
    entries.sort();
    m_prefs->setStringList(kVerifiedBytesKey, entries);
}

QFuture<void> ContentCacheStore::writeLastCheckedAt(const QDateTime &now) const
{
    // The work may start after this call has returned, so it holds its own copy of the store.
    // Testing and setting under the lock keeps another change that takes it from slipping in
    // between. The future finishes even when a later check is kept.
    return runLocked<void>([store = *this, now](ContentCacheLock::Hold, const Promise<void> &promise) {
        if (store.m_prefs && !store.laterCheckStored(now))
            store.m_prefs->setString(kLastCheckedKey, formatIsoDateTime(now));
        finish(promise);
    });
}

QFuture<void> ContentCacheStore::restoreLastCheckedAtAfterFailedCommit(const QDateTime &now,
                                                                       const std::optional<QDateTime> &previous) const
{
    return runLocked<void>([store = *this, now, previous](ContentCacheLock::Hold, const Promise<void> &promise) {
        if (store.m_prefs) {
            auto stored = store.storedTime(kLastCheckedKey);
            if (stored && *stored > store.m_clock())
                stored = now; // a time from a wrong clock counts as now
            // Takes back only its own mark. If this sync stored 10:00 and another has since stored
            // 10:05, the later time stays. The comparison needs formatIsoDateTime() and
            // parseIsoDateTime() to give `now` back unchanged; lost precision would leave the mark
            // in place.
            if (stored && *stored == now) {
                if (previous)
                    store.m_prefs->setString(kLastCheckedKey, formatIsoDateTime(*previous));
                else
                    store.m_prefs->remove(kLastCheckedKey);
            }
        }
        finish(promise);
    });
}

bool ContentCacheStore::stageChunk(const QString &key, const QString &checksum, const QByteArray &json) const
{
    assertChunkKey(key);
    assertChecksum(checksum);
    // Without a folder nothing is staged, and the caller has to pass the text itself to the
    // commit.
    if (m_storage->folder().isEmpty())
        return false;
    QString error;
    // A staged entry is not in force: no record names it until commitChunkSet() lists it under the
    // same key and checksum. A commit that does not list it dooms it in its prune.
    const bool staged = m_storage->stage(CacheEntry{chunkName(key, checksum), json, {}}, &error);
    if (!staged)
        qCWarning(lcContentCache) << "could not stage chunk" << key << ":" << error;
    return staged;
}

QFuture<bool> ContentCacheStore::commitChunkSet(const QDateTime &now, const QHash<QString, QString> &checksumByKey,
                                                const QList<ChunkText> &jsonByKey, const QString &contentVersion,
                                                const QByteArray &manifestJson, const QDateTime &generatedAt) const
{
    // Arguments are captured by copy because the lock may be granted later. A missing preferences
    // store or a later stored check gives false, while mismatched arguments throw.
    return runLocked<bool>([=, store = *this](ContentCacheLock::Hold hold, const Promise<bool> &promise) {
        if (!store.m_prefs || store.laterCheckStored(now))
            return finish(promise, false);

        QSet<QString> jsonKeys;
        for (const ChunkText &chunk : jsonByKey) {
            assertChunkKey(chunk.key);
            jsonKeys.insert(chunk.key);
        }
        // The size test finds duplicates: texts for a, a, b make a set of two against a list of
        // three. The set comparison finds a key that has a text but no checksum, or the reverse.
        if (jsonKeys.size() != jsonByKey.size()
            || jsonKeys != QSet<QString>(checksumByKey.keyBegin(), checksumByKey.keyEnd()))
            throw ContentCacheArgumentError({}, QStringLiteral("Chunk JSON and checksum maps must contain the same keys."));
        for (auto it = checksumByKey.cbegin(); it != checksumByKey.cend(); ++it) {
            assertChunkKey(it.key());
            assertChecksum(it.value());
        }

        // The snapshot is named by the digest of its manifest bytes, so committing the same
        // manifest again leads to the same name and pointer.
        const QString snapshotId = sha256Hex(manifestJson);
        ContentCacheCommit commit;
        QStringList keep;
        for (const ChunkText &chunk : jsonByKey) {
            const QString checksum = checksumByKey.value(chunk.key);
            const QString name = chunkName(chunk.key, checksum);
            commit.entries.append({name, chunk.json, checksum, chunk.staged});
            keep << name;
        }
        // Placed after its chunks: the storage writes in list order and stops at the first
        // failure, so a failed chunk keeps this write from adding the snapshot. The empty checksum
        // means an existing snapshot is kept only if it equals the new text.
        commit.entries.append({snapshotName(snapshotId), manifestJson, {}});
        keep << snapshotName(snapshotId);

        // The pointer switches with the metadata, in one durable write of the preferences.
        commit.switchStep = QStringLiteral("switch pointer");
        commit.switchRecords = [=](PreferencesStore &prefs) {
            // Must come before the first setString(), or it would remember the new values. The
            // optional set is neither changed here nor restored.
            auto takeBack = saved(prefs, {kPointerKey, kContentVersionKey, kLastCheckedKey, kLastUpdatedKey});
            prefs.setString(kPointerKey, snapshotId);
            prefs.setString(kContentVersionKey, contentVersion);
            prefs.setString(kLastCheckedKey, formatIsoDateTime(now));
            prefs.setString(kLastUpdatedKey, formatIsoDateTime(generatedAt));
            return takeBack;
        };
        // Re-read under the cross-process lock: another window's commit of a later sync stays.
        commit.superseded = [store, now] { return store.laterCheckStored(now); };
        commit.failure = QStringLiteral("content cache commit failed");
        commit.recordFailure = QStringLiteral("the manifest pointer could not be stored");
        // Everything but the optional set that the new pointer does not name goes, the older
        // layouts with it: the first commit over an older cache is its one-time migration.
        commit.prune.doomed = [keep](const QString &name) { return !optionalChunkKeyOf(name) && !keep.contains(name); };
        commit.prune.dropBundle = true;
        ContentCacheCommit::run(store.m_storage, std::move(hold), promise, std::move(commit));
    });
}

QFuture<bool> ContentCacheStore::writeBundle(const QByteArray &bundleJson, const QDateTime &now,
                                             const QString &contentVersion, const QDateTime &generatedAt) const
{
    return runLocked<bool>([=, store = *this](ContentCacheLock::Hold hold, const Promise<bool> &promise) {
        if (!store.m_prefs || store.laterCheckStored(now))
            return finish(promise, false);
        // The bundle is stored before any record changes. If that fails, the pointer and the times
        // stay as they were and the earlier content remains in force.
        store.m_storage->writeBundle(bundleJson, [=](bool written) {
            guarded(promise, [&] {
                (void)hold;
                // Fetched again because the store may have gone while the bundle was written.
                // Naming `hold` above makes the outer callback capture it, which keeps the lock's
                // handle alive until the callback is done.
                PreferencesStore *prefs = store.m_prefs;
                if (!written || !prefs)
                    return finish(promise, false);
                prefs->setString(kContentVersionKey, contentVersion);
                prefs->setString(kLastCheckedKey, formatIsoDateTime(now));
                prefs->setString(kLastUpdatedKey, formatIsoDateTime(generatedAt));
                // The bundle now holds the content in force: a chunk set committed before it (named
                // by the pointer, or the older layout's manifest) would otherwise still win every load.
                prefs->remove(kPointerKey);
                prefs->remove(kLegacyManifestKey);
                // The folder's copy has to lose its pointer too. With none in the preferences,
                // newerRecordsCopy() would take an old copy whose snapshot is still stored for
                // another window's commit, and the chunk set would come back over the bundle. The
                // copy follows a successful save, so it does not run ahead of the preferences.
                if (prefs->commit())
                    store.m_storage->writeRecordsCopy(ContentCacheStorage::recordsIn(*prefs));
                store.m_storage->remove({kLegacyManifestName});
                finish(promise, true);
            });
        });
    });
}

QFuture<bool> ContentCacheStore::commitOptionalChunks(const QHash<QString, QString> &checksumByKey,
                                                      const QList<ChunkText> &chunkJsonByKey) const
{
    return runLocked<bool>([=, store = *this](ContentCacheLock::Hold hold, const Promise<bool> &promise) {
        // A key that is not optional is a caller's error and throws, even without a preferences
        // store. An invalid checksum further down is logged and gives false, before anything is
        // written.
        for (const ChunkText &chunk : chunkJsonByKey) {
            assertChunkKey(chunk.key);
            if (!isOptionalChunkKey(chunk.key))
                throw ContentCacheArgumentError(QStringLiteral("chunkJsonByKey"),
                                                QStringLiteral("Not an opt-in chunk key"), chunk.key);
        }
        if (!store.m_prefs)
            return finish(promise, false);
        ContentCacheCommit commit;
        QStringList names;
        for (const ChunkText &chunk : chunkJsonByKey) {
            const QString checksum = checksumByKey.value(chunk.key);
            if (!isChunkChecksum(checksum)) {
                qCWarning(lcContentCache) << "optional chunk" << chunk.key << "has no valid checksum";
                return finish(promise, false);
            }
            const QString name = chunkName(chunk.key, checksum);
            commit.entries.append({name, chunk.json, checksum});
            names << name;
        }
        // Collected before the switch, while the records still give the old set. For a cache
        // without the optional record these are the optional entries found in storage.
        for (const ContentManifestChunk &chunk : store.readOptionalChunkChecksums())
            commit.inForce << chunkName(chunk.key, chunk.checksum);
        commit.switchStep = QStringLiteral("switch optional set");
        // The new names replace the whole set and are not merged into it. With a and b in force,
        // committing b and c drops a. The undo keeps a missing record apart from an empty one,
        // because readOptionalChunkChecksums() treats them differently.
        commit.switchRecords = [names](PreferencesStore &prefs) -> std::function<void()> {
            const auto previous = prefs.getStringList(kOptionalSetKey);
            prefs.setStringList(kOptionalSetKey, names);
            return [&prefs, previous] {
                if (previous)
                    prefs.setStringList(kOptionalSetKey, *previous);
                else
                    prefs.remove(kOptionalSetKey);
            };
        };
        commit.failure = QStringLiteral("optional content could not be stored");
        commit.recordFailure = QStringLiteral("the optional set could not be stored");
        // Dooms optional entries alone, the counterpart of the rule in commitChunkSet(), so
        // neither commit removes what the other put in force. An old text of a kept key goes as
        // well, since its checksum gives it another name.
        commit.prune.doomed = [names](const QString &name) { return optionalChunkKeyOf(name) && !names.contains(name); };
        ContentCacheCommit::run(store.m_storage, std::move(hold), promise, std::move(commit));
    });
}

QFuture<void> ContentCacheStore::copyRecordsIntoFolder() const
{
    return runLocked<void>([store = *this](ContentCacheLock::Hold, const Promise<void> &promise) {
        PreferencesStore *prefs = store.m_prefs;
        // Fills in a missing or unreadable copy and leaves a readable one alone, as that may hold
        // another window's later commit. A valid pointer is required because newerRecordsCopy()
        // ignores a copy without one.
        if (prefs && !store.m_storage->folder().isEmpty() && !store.m_storage->readRecordsCopy()) {
            const auto pointer = prefs->getString(kPointerKey);
            if (pointer && isChunkChecksum(*pointer))
                store.m_storage->writeRecordsCopy(ContentCacheStorage::recordsIn(*prefs));
        }
        finish(promise);
    });
}

QFuture<void> ContentCacheStore::clearOptionalChunks() const
{
    return runLocked<void>([store = *this](ContentCacheLock::Hold hold, const Promise<void> &promise) {
        if (!store.m_prefs)
            return finish(promise);
        // Two locks are taken in turn: the one from runLocked(), then the one shared with other
        // processes. The callback captures `hold`, so the first is still held while the second is
        // awaited.
        store.m_storage->lockAcrossProcesses([store, hold, promise](ContentCacheStorage::CrossProcessLock lock) {
            // A step that throws (the crash test's, a failed write) fails the removal instead of
            // leaving its caller waiting for good.
            guarded(promise, [&] {
                PreferencesStore *prefs = store.m_prefs;
                // An empty `lock` means it could not be taken in time. Nothing is removed then,
                // and the future still finishes normally; the log is the only sign.
                if (!prefs || !lock) {
                    qCWarning(lcContentCache) << "the optional set could not be emptied";
                    return finish(promise);
                }
                // The preferences are written whole: first take in what another window committed.
                store.m_storage->adoptNewerRecords(*prefs);
                step(QStringLiteral("switch optional set"));
                // Stores an empty list instead of removing the key. Without the record,
                // readOptionalChunkChecksums() would search the storage and put any chunk the
                // prune left behind back in force.
                prefs->setStringList(kOptionalSetKey, {});
                if (prefs->commit())
                    store.m_storage->writeRecordsCopy(ContentCacheStorage::recordsIn(*prefs));
                else
                    qCWarning(lcContentCache) << "the emptied optional set could not be stored; removing its chunks anyway";
                // `dropBundle` stays false, and names without an optional key are not doomed, so
                // the main content is untouched.
                const CachePrune prune{[](const QString &name) { return optionalChunkKeyOf(name).has_value(); }};
                // The captures keep both locks until the prune has called back, and only then does
                // the caller's future finish.
                store.m_storage->prune(prune, [hold, lock, promise] { finish(promise); });
            });
        });
    });
}

} // namespace clinova
