#pragma once
#include "content/manifest/content_manifest.h"
#include "content/cache/content_cache_lock.h"
#include "content/cache/content_cache_storage.h"
#include "content/catalog/content_sync_status.h"

#include <QByteArray>
#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QPromise>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace clinova {

class PreferencesStore;

// A malformed chunk key or checksum, or chunk maps that do not fit together. `name` is the
// argument's name ("chunkKey", "checksum", "chunkJsonByKey"; empty when the error concerns several
// arguments) and `value` the rejected value.
class ContentCacheArgumentError : public std::invalid_argument
{
public:
    ContentCacheArgumentError(QString name, QString message, QString value = {});
    const QString &name() const { return m_name; }
    const QString &message() const { return m_message; }
    const QString &value() const { return m_value; }

private:
    QString m_name;
    QString m_message;
    QString m_value;
};

// One chunk text to store: its key and its JSON text (UTF-8); or, when `staged`, no text: this
// sync already wrote the chunk's file (ContentCacheStore::stageChunk).
struct ChunkText
{
    QString key;
    QByteArray json;
    bool staged = false;
};

// One chunk as read from the cache: its key and checksum, and its text (none when missing).
struct CachedChunk
{
    ContentManifestChunk chunk;
    std::optional<QByteArray> json;
};

// The committed chunk set as one consistent read.
struct CachedChunkSet
{
    // The manifest text in force: the snapshot the pointer names, or the older layout's
    // manifest while no pointer is stored. None when neither is cached.
    std::optional<QByteArray> manifestJson;
    std::optional<ContentManifest> manifest;
    // Every chunk of the manifest, optional ones included, in manifest order.
    QList<CachedChunk> chunks;
};

// The committed chunk set with its texts left to read on any thread (a worker): the pointer it was
// read under, the manifest in force and a reader for every chunk it lists.
struct CachedChunkSource
{
    ContentManifestChunk chunk;
    CachedTextReader text;
};

struct CachedChunkSources
{
    std::optional<QString> pointer;
    std::optional<QByteArray> manifestJson;
    std::optional<ContentManifest> manifest;
    QList<CachedChunkSource> chunks;
};

// The downloaded content on this device: chunk texts, manifest snapshots, the manifest pointer
// that names the snapshot in force, the optional market-product chunks beside them, the entries
// of two older layouts (one bundle file; chunks without checksum in their names, with an unnamed
// manifest) and the metadata of the last check.
//
// Entries live in a ContentCacheStorage: files in the folder "content_chunks" of the documents
// folder (the application data folder), or strings in the preferences store without a documents
// folder. The pointer, the optional set and the metadata are always preference strings
// ("remote_content.*"). The older layouts are read only while no pointer is stored; the first
// commit removes them.
//
// The store holds no state of its own: every instance over the same preferences store and folder
// sees the same cache, so callers make one per operation. Call it on the thread of the
// preferences store (the main thread).
//
// Reads take no lock and never fail for a missing, unreadable or blank entry (they give none).
// Every change passes one process-wide lock (ContentCacheLock), in the order requested; file work
// runs on a worker thread, preference work on the main thread.
//
// The chunk set and the optional set change through one protocol (ContentCacheCommit): every
// entry durable before the records switch, the records durable before anything is removed, and
// only what the new records no longer name removed: a process that dies at any point leaves the
// previous content or the new content in force, whole, and old and new market chunks never mix.
class ContentCacheStore
{
public:
    using Clock = std::function<QDateTime()>;

    // Over the documents folder of the application.
    explicit ContentCacheStore(PreferencesStore *prefs);
    // Over `documentsDir` (empty: no documents folder, entries go to the preferences store).
    // `clock` tells the current time (the system clock when empty).
    ContentCacheStore(PreferencesStore *prefs, QString documentsDir, Clock clock = {});

    // The application data folder, or empty when the platform gives none.
    static QString defaultDocumentsDir();
    // The cache folder, or empty without a documents folder.
    QString chunkDir() const { return m_storage->folder(); }

    // --- Reading (synchronous, no lock) ---

    // The snapshot the pointer names; without a pointer the older layout's manifest.
    std::optional<QByteArray> readManifestJson() const;
    // The chunk entry `key`.`checksum`; when it is missing and a pointer is stored, none. Without
    // a checksum, or without a pointer, the older layout's entry `key`. Throws
    // ContentCacheArgumentError for a malformed key or checksum.
    std::optional<QByteArray> readChunkJson(const QString &key, const std::optional<QString> &checksum = {}) const;
    // The older single-bundle entry.
    std::optional<QByteArray> readBundleJson() const;
    // The committed chunk set: the manifest in force and every chunk it lists. When a listed chunk
    // or the snapshot is missing and the pointer changed meanwhile (a commit replaced the set while
    // it was read), it reads once more with the new pointer. Throws what ContentManifest::parseJson
    // throws when the manifest text is broken.
    CachedChunkSet readChunkSet() const;
    // The same without the chunk texts: each chunk's reader reads it where the caller verifies it.
    CachedChunkSources readChunkSources() const;
    // Whether the pointer changed since `sources` were read (a commit replaced the set meanwhile).
    bool snapshotChangedSince(const CachedChunkSources &sources) const;
    // The reader of what readChunkJson reads.
    CachedTextReader chunkTextReader(const QString &key, const QString &checksum) const;
    // The stored optional chunks with their texts, in the order of `readOptionalChunkChecksums`;
    // read once more when one vanished because the optional set was replaced meanwhile.
    QList<CachedChunk> readOptionalChunkSet() const;
    // The same without the texts, each left to its reader.
    QList<CachedChunkSource> readOptionalChunkSources() const;

    // The preferences store is there: given, and not destroyed since (a store that goes away, as
    // at shutdown, leaves every read empty and every change refused).
    bool hasPreferences() const { return !m_prefs.isNull(); }
    // A manifest or a bundle is cached (each with more than white space).
    bool hasCachedContent() const;
    // A valid pointer is stored.
    bool hasChunkSnapshot() const;
    std::optional<QString> readContentVersion() const;
    // The last server check. A stored time later than the clock's now reads as now, so that one
    // wrong clock cannot hold off every later check.
    std::optional<QDateTime> readLastCheckedAt() const;
    std::optional<QDateTime> readLastUpdatedAt() const;
    std::optional<QString> readCheckedLinkSet() const;
    // For each content checksum C of a chunk the last load verified: the SHA-256 of the very bytes
    // that were found to have it. Bytes with that digest need no second check of their content;
    // any other bytes are checked as ever. Empty when nothing is recorded (an older cache).
    QHash<QString, QString> readVerifiedChunkBytes() const;
    // The status of the stored content: stored check times and version, the given error, the next
    // check seven days after the last one.
    ContentSyncStatus readStatus(bool hasRemoteContent, std::optional<QString> lastError = {},
                                 std::optional<ContentSyncErrorCode> errorCode = {}) const;
    // Key and checksum of every stored optional chunk: the optional set when one is stored, else
    // every optional chunk file and preference entry (a preference entry wins). Names whose key is
    // not a chunk key are skipped.
    QList<ContentManifestChunk> readOptionalChunkChecksums() const;

    // --- Changing (locked, asynchronous; results on the main thread) ---
    // The steps run on the main thread's event loop: wait for these futures with a continuation
    // or a watcher, never by blocking the main thread.

    // Writes the text of a downloaded chunk whose digest matched durably under its cache name
    // ahead of the commit that will name it, so that a sync need not hold every downloaded text
    // until then. Touches only the cache folder (no preferences, no lock): call it on any thread.
    // The file is replaced whole, so a reader sees no file or a whole one; until a commit names
    // it, the next commit's clean-up removes it like any file the pointer does not name. False
    // without a cache folder or when the write failed: the caller hands the text to the commit.
    // Throws ContentCacheArgumentError for a malformed key or checksum.
    bool stageChunk(const QString &key, const QString &checksum, const QByteArray &json) const;

    // Makes the required chunks of one manifest the committed chunk set. `now` is the start time of
    // the sync; `jsonByKey` (written in its order) and `checksumByKey` must have the same keys.
    // True once committed; false when a check later than `now` is stored or a write failed (the
    // previous content stays in force). Malformed arguments fail the future with
    // ContentCacheArgumentError before anything is written. A staged chunk's file must still be
    // there (false otherwise). Removing what the new set no longer needs is best effort: the
    // commit counts as done once the pointer is on disk.
    QFuture<bool> commitChunkSet(const QDateTime &now, const QHash<QString, QString> &checksumByKey,
                                 const QList<ChunkText> &jsonByKey, const QString &contentVersion,
                                 const QByteArray &manifestJson, const QDateTime &generatedAt) const;
    // Stores a whole bundle in the older single-bundle entry, with the metadata. False when a check
    // later than `now` is stored or the write failed.
    QFuture<bool> writeBundle(const QByteArray &bundleJson, const QDateTime &now, const QString &contentVersion,
                              const QDateTime &generatedAt) const;
    // Records a server check at `now`, unless a later one is stored.
    QFuture<void> writeLastCheckedAt(const QDateTime &now) const;
    // Takes back the check time `now` of a sync whose commit failed: restores `previous` (removes
    // the time when none), only while `now` is still the stored time.
    QFuture<void> restoreLastCheckedAtAfterFailedCommit(const QDateTime &now,
                                                        const std::optional<QDateTime> &previous) const;
    // Makes the given optional chunks the stored optional set. Every key must be a chunk key of the
    // optional catalogue (ContentCacheArgumentError otherwise, before anything is written). False
    // when a checksum is missing or malformed or a write failed: the previous set stays in force
    // and only what this call wrote is removed.
    QFuture<bool> commitOptionalChunks(const QHash<QString, QString> &checksumByKey,
                                       const QList<ChunkText> &chunkJsonByKey) const;
    // Removes every optional chunk.
    QFuture<void> clearOptionalChunks() const;

    // Writes the cache folder's copy of the records when the folder has none (a cache from before
    // the copy) and the preferences name a snapshot; nothing otherwise.
    QFuture<void> copyRecordsIntoFolder() const;

    // Stores the link-check fingerprint; best effort, no lock.
    void writeCheckedLinkSet(const QString &fingerprint) const;
    // Replaces the record of readVerifiedChunkBytes (nothing when it holds the same); best effort,
    // no lock. Give only digests of bytes whose content digest was just found equal to the key.
    void writeVerifiedChunkBytes(const QHash<QString, QString> &bytesDigestByChecksum) const;

    // Tests only: called with the name of each step just before it happens, on the thread that
    // runs it: "write <file or key>", "switch pointer", "switch optional set", "prune" (files),
    // "delete <file>", "prune preferences", and in the reads "read chunks" and "read optional
    // chunks" (after the names were read, before the texts are) and "read <file>" (a chunk
    // file read through a CachedTextReader, on the thread that reads it), and "verify <key>" (a
    // cached chunk's content digest computed, on the worker that loads it). Set it before
    // anything starts.
    static void setStepHookForTesting(std::function<void(const QString &step)> hook);

private:
    // The records in force: the cache folder's copy where ContentCacheStorage::newerRecordsCopy
    // gives it (the preferences name no snapshot, or another window committed since they were
    // read), else the preferences'. Empty once the preferences store is gone.
    class Records
    {
    public:
        std::optional<QString> string(const QString &key) const;
        std::optional<QStringList> list(const QString &key) const;

        const PreferencesStore *prefs = nullptr;
        std::optional<CacheRecords> copy;
    };
    Records records() const;
    std::optional<QString> currentSnapshotId() const;
    std::optional<QByteArray> readManifestFor(const std::optional<QString> &snapshotId) const;
    CachedTextReader readerFor(const std::optional<QString> &snapshotId, const QString &key,
                               const std::optional<QString> &checksum) const;
    std::optional<QStringList> optionalSet() const;
    std::optional<QDateTime> storedTime(const QString &key) const;
    bool laterCheckStored(const QDateTime &now) const;

    QPointer<PreferencesStore> m_prefs;
    std::shared_ptr<const ContentCacheStorage> m_storage;
    Clock m_clock;
};

} // namespace clinova
