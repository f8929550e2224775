#include "content/cache/content_cache_store.h"

#include "base/durable_file.h"
#include "base/iso_date_time.h"
#include "content/cache/content_cache_lock.h"
#include "content/manifest/content_checksum.h"
#include "settings/preferences_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSet>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

#include <cstring>

Q_LOGGING_CATEGORY(lcContentCache, "clinova.content.cache")

namespace clinova {

namespace {

const QString kChunkFolder = QStringLiteral("content_chunks");
const QString kBundleFile = QStringLiteral("content_bundle.json");
const QString kLegacyManifestFile = QStringLiteral("manifest.json");
const QString kJson = QStringLiteral(".json");

const QString kPointerKey = QStringLiteral("remote_content.manifest_pointer");
const QString kOptionalSetKey = QStringLiteral("remote_content.optional_chunk_set");
const QString kContentVersionKey = QStringLiteral("remote_content.content_version");
const QString kLastCheckedKey = QStringLiteral("remote_content.last_checked_at");
const QString kLastUpdatedKey = QStringLiteral("remote_content.last_updated_at");
const QString kLinksCheckedKey = QStringLiteral("remote_content.links_checked_for");
const QString kChunkPrefix = QStringLiteral("remote_content.chunk.");
const QString kSnapshotPrefix = QStringLiteral("remote_content.manifest_snapshot.");
const QString kLegacyManifestKey = QStringLiteral("remote_content.manifest");
const QString kBundleKey = QStringLiteral("remote_content.bundle_json");

std::function<void(const QString &)> &stepHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

void step(const QString &name)
{
    if (const auto &hook = stepHook())
        hook(name);
}

// --- Texts ---

bool isValidUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p < end) {
        while (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            if (word & 0x8080808080808080ULL)
                break;
            p += 8;
        }
        if (p == end)
            break;
        const unsigned char b = *p;
        if (b < 0x80) {
            ++p;
            continue;
        }
        int length = 0;
        if (b >= 0xC2 && b <= 0xDF)
            length = 2;
        else if (b >= 0xE0 && b <= 0xEF)
            length = 3;
        else if (b >= 0xF0 && b <= 0xF4)
            length = 4;
        else
            return false;
        if (end - p < length)
            return false;
        for (int i = 1; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
        }
        if ((b == 0xE0 && p[1] < 0xA0) || (b == 0xED && p[1] > 0x9F) || (b == 0xF0 && p[1] < 0x90)
            || (b == 0xF4 && p[1] > 0x8F))
            return false; // overlong, surrogate or beyond U+10FFFF
        p += length;
    }
    return true;
}

// Whether a UTF-8 text holds a character that is not white space (the test of QString::trimmed).
bool utf8HasMoreThanWhiteSpace(QByteArrayView utf8)
{
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    const auto *end = p + utf8.size();
    while (p < end) {
        const unsigned char b = *p;
        if (b < 0x80) {
            if (!QChar::isSpace(char32_t(b)))
                return true;
            ++p;
            continue;
        }
        const int length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
        if (end - p < length)
            return true;
        char32_t cp = b & (0x7F >> length);
        for (int i = 1; i < length; ++i)
            cp = (cp << 6) | (p[i] & 0x3F);
        if (!QChar::isSpace(cp))
            return true;
        p += length;
    }
    return false;
}

bool hasMoreThanWhiteSpace(const QString &text)
{
    for (const QChar c : text) {
        if (!c.isSpace())
            return true;
    }
    return false;
}

// The file at `path` as UTF-8 text; none when it is missing, unreadable or not UTF-8.
std::optional<QByteArray> readUtf8File(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError || !isValidUtf8(bytes))
        return std::nullopt;
    return bytes;
}

// --- Names ---

QString chunkName(const QString &key, const QString &checksum)
{
    return key + QLatin1Char('.') + checksum;
}

QString snapshotFileName(const QString &snapshotId)
{
    return QStringLiteral("manifest.") + snapshotId + kJson;
}

// The optional chunk key named by "K.C" or "K" (a file name without ".json", or a preference key
// without its prefix); none when the key is not a chunk key of the optional catalogue.
std::optional<QString> optionalChunkKeyOf(const QString &stem)
{
    QString key = stem;
    const qsizetype dot = stem.lastIndexOf(QLatin1Char('.'));
    if (dot > 0 && isChunkChecksum(QStringView(stem).mid(dot + 1)))
        key = stem.left(dot);
    if (isOptionalChunkKey(key) && isChunkKey(key))
        return key;
    return std::nullopt;
}

bool isOptionalChunkFile(const QString &name)
{
    return name.endsWith(kJson) && optionalChunkKeyOf(name.chopped(kJson.size())).has_value();
}

// "K.C" split into key and checksum; none unless both are well formed.
std::optional<ContentManifestChunk> splitChunkName(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return std::nullopt;
    ContentManifestChunk chunk{name.left(dot), name.mid(dot + 1)};
    if (!isChunkKey(chunk.key) || !isChunkChecksum(chunk.checksum))
        return std::nullopt;
    return chunk;
}

void assertChunkKey(const QString &key)
{
    if (!isChunkKey(key))
        throw ContentCacheArgumentError(QStringLiteral("chunkKey"), QStringLiteral("Must match [a-z0-9_]+"), key);
}

void assertChecksum(const QString &checksum)
{
    if (!isChunkChecksum(checksum))
        throw ContentCacheArgumentError(QStringLiteral("checksum"), QStringLiteral("Must be a lowercase SHA-256 value"),
                                        checksum);
}

// --- File work (worker thread; touches no preferences) ---

// One entry to store: its file name, text, preference key, and the checksum its existing text
// must pass to be kept (empty: the existing text must equal the new one); a staged entry's file
// was written before the commit and is only required to be there.
struct StoredEntry
{
    QString fileName;
    QString prefKey;
    QByteArray text;
    QString checksum;
    bool staged = false;

    bool matches(const QByteArray &existing) const
    {
        return checksum.isEmpty() ? existing == text : chunkJsonMatchesChecksum(existing, checksum);
    }
};

struct WriteOutcome
{
    bool ok = true;
    QString error;
    QList<StoredEntry> written; // entries this call wrote
    QStringList created;        // file names or preference keys that did not exist before
};

// Without a documents folder: stores every entry whose preference does not already hold its
// content as a preference string; the pointer's durable write later carries them to the disk.
WriteOutcome writeEntryPreferences(PreferencesStore &prefs, const QList<StoredEntry> &entries)
{
    WriteOutcome outcome;
    for (const StoredEntry &entry : entries) {
        if (entry.staged) {
            // Only a cache folder takes staged files.
            outcome.ok = false;
            outcome.error = QStringLiteral("no staged file for %1 without a cache folder").arg(entry.fileName);
            return outcome;
        }
        const auto existing = prefs.getString(entry.prefKey);
        if (existing && entry.matches(existing->toUtf8()))
            continue;
        if (!existing)
            outcome.created << entry.prefKey;
        step(QStringLiteral("write ") + entry.prefKey);
        prefs.setString(entry.prefKey, QString::fromUtf8(entry.text));
    }
    return outcome;
}

// Writes every entry whose file does not already hold its content, durably, in order; stops at
// the first failure. Ends with the folder flushed, so that entries kept from earlier are durable.
WriteOutcome writeEntryFiles(const QString &dir, const QList<StoredEntry> &entries)
{
    WriteOutcome out;
    try {
        if (!QFileInfo(dir).isDir()) {
            if (!QDir().mkpath(dir)) {
                out.ok = false;
                out.error = QStringLiteral("cannot create the folder %1").arg(dir);
                return out;
            }
            syncFolder(QFileInfo(dir).absolutePath());
        }
        for (const StoredEntry &entry : entries) {
            const QString path = dir + QLatin1Char('/') + entry.fileName;
            const bool existed = QFileInfo::exists(path);
            if (entry.staged) {
                if (existed)
                    continue;
                out.ok = false;
                out.error = QStringLiteral("the staged file %1 is gone").arg(entry.fileName);
                return out;
            }
            if (existed) {
                QFile file(path);
                if (file.open(QIODevice::ReadOnly)) {
                    const QByteArray existing = file.readAll();
                    if (file.error() == QFileDevice::NoError && entry.matches(existing))
                        continue;
                }
            }
            step(QStringLiteral("write ") + entry.fileName);
            QString error;
            if (!writeFileDurably(path, entry.text, &error)) {
                out.ok = false;
                out.error = error;
                return out;
            }
            out.written << entry;
            if (!existed)
                out.created << entry.fileName;
        }
        if (!syncFolder(dir)) {
            out.ok = false;
            out.error = QStringLiteral("cannot flush the folder %1").arg(dir);
        }
    } catch (const std::exception &e) {
        out.ok = false;
        out.error = QString::fromUtf8(e.what());
    }
    return out;
}

// Deletes the files of `dir` that `doomed` names, ignoring failures.
void deleteFiles(const QString &dir, const std::function<bool(const QString &name)> &doomed)
{
    const QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : names) {
        if (!doomed(name))
            continue;
        step(QStringLiteral("delete ") + name);
        if (!QFile::remove(dir + QLatin1Char('/') + name))
            qCWarning(lcContentCache) << "could not remove" << name;
    }
}

// --- Preference helpers (main thread) ---

struct SavedValue
{
    QString key;
    std::optional<QString> value;
};

SavedValue save(const PreferencesStore &prefs, const QString &key)
{
    return {key, prefs.getString(key)};
}

void restore(PreferencesStore &prefs, const SavedValue &saved)
{
    if (saved.value)
        prefs.setString(saved.key, *saved.value);
    else
        prefs.remove(saved.key);
}

template <typename T>
void finish(const std::shared_ptr<QPromise<T>> &promise, T value)
{
    promise->addResult(std::move(value));
    promise->finish();
}

void finish(const std::shared_ptr<QPromise<void>> &promise)
{
    promise->finish();
}

// Runs `body(hold, promise)` under the mutation lock; an exception it throws fails the future.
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
void guarded(const std::shared_ptr<QPromise<T>> &promise, Body body)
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
    : m_prefs(prefs), m_documentsDir(std::move(documentsDir)), m_clock(std::move(clock))
{
    if (!m_documentsDir.isEmpty())
        m_chunkDir = m_documentsDir + QLatin1Char('/') + kChunkFolder;
    if (!m_clock)
        m_clock = [] { return QDateTime::currentDateTime(); };
}

QString ContentCacheStore::defaultDocumentsDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

void ContentCacheStore::setStepHookForTesting(std::function<void(const QString &step)> hook)
{
    stepHook() = std::move(hook);
}

// --- Reading ---

std::optional<QByteArray> ContentCacheStore::readEntry(const QString &filePath, const QString &prefKey) const
{
    if (!filePath.isEmpty()) {
        if (auto bytes = readUtf8File(filePath); bytes && utf8HasMoreThanWhiteSpace(*bytes))
            return bytes;
    }
    if (m_prefs) {
        if (const auto text = m_prefs->getString(prefKey); text && hasMoreThanWhiteSpace(*text))
            return text->toUtf8();
    }
    return std::nullopt;
}

QString ContentCacheStore::chunkFilePath(const QString &fileName) const
{
    return m_chunkDir.isEmpty() ? QString() : m_chunkDir + QLatin1Char('/') + fileName;
}

std::optional<QString> ContentCacheStore::currentSnapshotId() const
{
    if (!m_prefs)
        return std::nullopt;
    const auto pointer = m_prefs->getString(kPointerKey);
    if (pointer && isChunkChecksum(*pointer))
        return pointer;
    return std::nullopt;
}

std::optional<QByteArray> ContentCacheStore::readManifestFor(const std::optional<QString> &snapshotId) const
{
    if (snapshotId)
        return readEntry(chunkFilePath(snapshotFileName(*snapshotId)), kSnapshotPrefix + *snapshotId);
    return readEntry(chunkFilePath(kLegacyManifestFile), kLegacyManifestKey);
}

std::optional<QByteArray> ContentCacheStore::readChunkFor(const std::optional<QString> &snapshotId, const QString &key,
                                                          const std::optional<QString> &checksum) const
{
    if (checksum) {
        const QString name = chunkName(key, *checksum);
        if (auto text = readEntry(chunkFilePath(name + kJson), kChunkPrefix + name))
            return text;
        if (snapshotId)
            return std::nullopt;
    }
    return readEntry(chunkFilePath(key + kJson), kChunkPrefix + key);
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
    return readChunkFor(currentSnapshotId(), key, checksum);
}

std::optional<QByteArray> ContentCacheStore::readBundleJson() const
{
    return readEntry(m_documentsDir.isEmpty() ? QString() : m_documentsDir + QLatin1Char('/') + kBundleFile, kBundleKey);
}

CachedChunkSet ContentCacheStore::readChunkSet() const
{
    for (int attempt = 0;; ++attempt) {
        const std::optional<QString> pointer = currentSnapshotId();
        const bool mayRetry = attempt == 0;
        CachedChunkSet set;
        set.manifestJson = readManifestFor(pointer);
        if (!set.manifestJson) {
            if (mayRetry && currentSnapshotId() != pointer)
                continue;
            return set;
        }
        set.manifest = ContentManifest::parseJson(*set.manifestJson);
        step(QStringLiteral("read chunks"));
        bool missing = false;
        for (const ContentManifestChunk &chunk : set.manifest->chunks()) {
            CachedChunk cached{chunk, readChunkFor(pointer, chunk.key, chunk.checksum)};
            missing = missing || !cached.json;
            set.chunks.append(std::move(cached));
        }
        if (missing && mayRetry && currentSnapshotId() != pointer)
            continue;
        return set;
    }
}

QList<CachedChunk> ContentCacheStore::readOptionalChunkSet() const
{
    for (int attempt = 0;; ++attempt) {
        const std::optional<QStringList> set = optionalSet();
        const std::optional<QString> pointer = currentSnapshotId();
        QList<CachedChunk> out;
        bool missing = false;
        const QList<ContentManifestChunk> checksums = readOptionalChunkChecksums();
        step(QStringLiteral("read optional chunks"));
        for (const ContentManifestChunk &chunk : checksums) {
            CachedChunk cached{chunk, readChunkFor(pointer, chunk.key, chunk.checksum)};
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
    return readManifestJson().has_value() || readBundleJson().has_value();
}

bool ContentCacheStore::hasChunkSnapshot() const
{
    return currentSnapshotId().has_value();
}

std::optional<QString> ContentCacheStore::readContentVersion() const
{
    if (!m_prefs)
        return std::nullopt;
    const auto version = m_prefs->getString(kContentVersionKey);
    if (!version || version->trimmed().isEmpty())
        return std::nullopt;
    return version;
}

std::optional<QDateTime> ContentCacheStore::storedTime(const QString &key) const
{
    if (!m_prefs)
        return std::nullopt;
    const auto text = m_prefs->getString(key);
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    return parseIsoDateTime(*text);
}

std::optional<QDateTime> ContentCacheStore::readLastCheckedAt() const
{
    const auto stored = storedTime(kLastCheckedKey);
    if (!stored)
        return std::nullopt;
    const QDateTime now = m_clock();
    return *stored > now ? now : *stored;
}

std::optional<QDateTime> ContentCacheStore::readLastUpdatedAt() const
{
    return storedTime(kLastUpdatedKey);
}

std::optional<QString> ContentCacheStore::readCheckedLinkSet() const
{
    return m_prefs ? m_prefs->getString(kLinksCheckedKey) : std::nullopt;
}

ContentSyncStatus ContentCacheStore::readStatus(bool hasRemoteContent, std::optional<QString> lastError,
                                                std::optional<ContentSyncErrorCode> errorCode) const
{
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
    return m_prefs ? m_prefs->getStringList(kOptionalSetKey) : std::nullopt;
}

QList<ContentManifestChunk> ContentCacheStore::readOptionalChunkChecksums() const
{
    QList<ContentManifestChunk> out;
    auto put = [&out](const QString &name) {
        const auto chunk = splitChunkName(name);
        if (!chunk || !isOptionalChunkKey(chunk->key))
            return;
        for (ContentManifestChunk &existing : out) {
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
    // Caches written before the optional set had its own record: every optional entry found.
    if (!m_chunkDir.isEmpty()) {
        const QStringList names = QDir(m_chunkDir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        for (const QString &name : names) {
            if (name.endsWith(kJson))
                put(name.chopped(kJson.size()));
        }
    }
    if (m_prefs) {
        for (const QString &key : m_prefs->keys()) {
            if (key.startsWith(kChunkPrefix))
                put(key.mid(kChunkPrefix.size()));
        }
    }
    return out;
}

bool ContentCacheStore::laterCheckStored(const QDateTime &now) const
{
    const auto stored = storedTime(kLastCheckedKey);
    // A stored time beyond the clock's now comes from a wrong clock: it counts as `now`.
    if (!stored || *stored > m_clock())
        return false;
    return *stored > now;
}

// --- Changing ---

void ContentCacheStore::writeCheckedLinkSet(const QString &fingerprint) const
{
    if (m_prefs)
        m_prefs->setString(kLinksCheckedKey, fingerprint);
}

QFuture<void> ContentCacheStore::writeLastCheckedAt(const QDateTime &now) const
{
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
    if (m_chunkDir.isEmpty())
        return false;
    const WriteOutcome written = writeEntryFiles(m_chunkDir, {StoredEntry{chunkName(key, checksum) + kJson, {}, json, {}}});
    if (!written.ok)
        qCWarning(lcContentCache) << "could not stage chunk" << key << ":" << written.error;
    return written.ok;
}

QFuture<bool> ContentCacheStore::commitChunkSet(const QDateTime &now, const QHash<QString, QString> &checksumByKey,
                                                const QList<ChunkText> &jsonByKey, const QString &contentVersion,
                                                const QByteArray &manifestJson, const QDateTime &generatedAt) const
{
    return runLocked<bool>([=, store = *this](ContentCacheLock::Hold hold, const Promise<bool> &promise) {
        store.commitChunkSetLocked(std::move(hold), promise, now, checksumByKey, jsonByKey, contentVersion,
                                   manifestJson, generatedAt);
    });
}

void ContentCacheStore::commitChunkSetLocked(Hold hold, Promise<bool> promise, const QDateTime &now,
                                             const QHash<QString, QString> &checksumByKey,
                                             const QList<ChunkText> &jsonByKey, const QString &contentVersion,
                                             const QByteArray &manifestJson, const QDateTime &generatedAt) const
{
    if (!m_prefs || laterCheckStored(now))
        return finish(promise, false);

    QSet<QString> jsonKeys;
    for (const ChunkText &chunk : jsonByKey) {
        assertChunkKey(chunk.key);
        jsonKeys.insert(chunk.key);
    }
    if (jsonKeys.size() != jsonByKey.size() || jsonKeys != QSet<QString>(checksumByKey.keyBegin(), checksumByKey.keyEnd()))
        throw ContentCacheArgumentError({}, QStringLiteral("Chunk JSON and checksum maps must contain the same keys."));
    for (auto it = checksumByKey.cbegin(); it != checksumByKey.cend(); ++it) {
        assertChunkKey(it.key());
        assertChecksum(it.value());
    }

    const QString snapshotId = sha256Hex(manifestJson);
    QList<StoredEntry> entries;
    QStringList keepFiles;
    QStringList keepKeys;
    for (const ChunkText &chunk : jsonByKey) {
        const QString checksum = checksumByKey.value(chunk.key);
        const QString name = chunkName(chunk.key, checksum);
        entries.append({name + kJson, kChunkPrefix + name, chunk.json, checksum, chunk.staged});
        keepFiles << name + kJson;
        keepKeys << kChunkPrefix + name;
    }
    entries.append({snapshotFileName(snapshotId), kSnapshotPrefix + snapshotId, manifestJson, {}});
    keepFiles << snapshotFileName(snapshotId);

    const QList<SavedValue> metadata = {save(*m_prefs, kPointerKey), save(*m_prefs, kContentVersionKey),
                                        save(*m_prefs, kLastCheckedKey), save(*m_prefs, kLastUpdatedKey)};

    // Once every entry is durable: switch the pointer (with the metadata, in one durable write of
    // the preferences), then remove what the new pointer no longer names.
    auto switchAndPrune = [=, store = *this](Hold hold, const WriteOutcome &written) {
        PreferencesStore *prefs = store.m_prefs;
        if (!prefs || !written.ok) {
            qCWarning(lcContentCache) << "content cache commit failed:" << written.error;
            if (prefs) {
                for (const QString &key : written.created)
                    prefs->remove(key);
            }
            return finish(promise, false);
        }
        step(QStringLiteral("switch pointer"));
        prefs->setString(kPointerKey, snapshotId);
        prefs->setString(kContentVersionKey, contentVersion);
        prefs->setString(kLastCheckedKey, formatIsoDateTime(now));
        prefs->setString(kLastUpdatedKey, formatIsoDateTime(generatedAt));
        if (!prefs->commit()) {
            qCWarning(lcContentCache) << "content cache commit failed: the manifest pointer could not be stored";
            for (const SavedValue &saved : metadata)
                restore(*prefs, saved);
            for (const QString &key : written.created)
                prefs->remove(key);
            return finish(promise, false);
        }

        // The new content is in force from here on; pruning is best effort.
        auto prunePreferences = [=, store = store](Hold) {
            try {
                step(QStringLiteral("prune preferences"));
                store.pruneChunkSetPreferences(keepKeys, snapshotId);
            } catch (const std::exception &e) {
                qCWarning(lcContentCache) << "could not remove old content cache entries:" << e.what();
            } catch (...) {
                qCWarning(lcContentCache) << "could not remove old content cache entries";
            }
            finish(promise, true);
        };
        if (store.m_chunkDir.isEmpty())
            return prunePreferences(std::move(hold));
        const QString dir = store.m_chunkDir;
        const QString bundlePath = store.m_documentsDir + QLatin1Char('/') + kBundleFile;
        QtConcurrent::run([dir, keepFiles, bundlePath] {
            step(QStringLiteral("prune"));
            deleteFiles(dir, [&keepFiles](const QString &name) {
                return name.endsWith(kJson) && !isOptionalChunkFile(name) && !keepFiles.contains(name);
            });
            if (QFileInfo::exists(bundlePath)) {
                step(QStringLiteral("delete ") + kBundleFile);
                QFile::remove(bundlePath);
            }
        }).then(QCoreApplication::instance(), [prunePreferences, hold](QFuture<void> done) mutable {
            try {
                done.waitForFinished();
            } catch (const std::exception &e) {
                qCWarning(lcContentCache) << "could not remove old content cache files:" << e.what();
            } catch (...) {
                qCWarning(lcContentCache) << "could not remove old content cache files";
            }
            prunePreferences(std::move(hold));
        });
    };

    if (m_chunkDir.isEmpty()) {
        return switchAndPrune(std::move(hold), writeEntryPreferences(*m_prefs, entries));
    }
    const QString dir = m_chunkDir;
    QtConcurrent::run([dir, entries] { return writeEntryFiles(dir, entries); })
        .then(QCoreApplication::instance(),
              [store = *this, switchAndPrune, hold, promise](QFuture<WriteOutcome> done) mutable {
                  guarded(promise, [&] {
                      WriteOutcome outcome = resultOr(done, WriteOutcome{false, QStringLiteral("file work failed"), {}, {}});
                      if (store.m_prefs) {
                          // A file replaces the preference copy of its entry.
                          for (const StoredEntry &entry : outcome.written)
                              store.m_prefs->remove(entry.prefKey);
                      }
                      outcome.created.clear(); // files stay until a later commit reuses or prunes them
                      switchAndPrune(std::move(hold), outcome);
                  });
              });
}

void ContentCacheStore::pruneChunkSetPreferences(const QStringList &keepKeys, const QString &snapshotId) const
{
    if (!m_prefs)
        return;
    const QString snapshotKey = kSnapshotPrefix + snapshotId;
    for (const QString &key : m_prefs->keys()) {
        if (key.startsWith(kChunkPrefix)) {
            if (!isOptionalChunkKey(QStringView(key).mid(kChunkPrefix.size())) && !keepKeys.contains(key))
                m_prefs->remove(key);
        } else if (key.startsWith(kSnapshotPrefix) && key != snapshotKey) {
            m_prefs->remove(key);
        }
    }
    m_prefs->remove(kLegacyManifestKey);
    m_prefs->remove(kBundleKey);
}

QFuture<bool> ContentCacheStore::writeBundle(const QByteArray &bundleJson, const QDateTime &now,
                                             const QString &contentVersion, const QDateTime &generatedAt) const
{
    return runLocked<bool>([=, store = *this](ContentCacheLock::Hold hold, const Promise<bool> &promise) {
        PreferencesStore *prefs = store.m_prefs;
        if (!prefs || store.laterCheckStored(now))
            return finish(promise, false);
        const QString legacyManifestPath = store.chunkFilePath(kLegacyManifestFile);
        auto writeMetadata = [=](PreferencesStore &p) {
            p.setString(kContentVersionKey, contentVersion);
            p.setString(kLastCheckedKey, formatIsoDateTime(now));
            p.setString(kLastUpdatedKey, formatIsoDateTime(generatedAt));
            // The bundle now holds the content in force: a chunk set committed before it (named by
            // the pointer, or the older layout's manifest) would otherwise still win every load.
            p.remove(kPointerKey);
            p.remove(kLegacyManifestKey);
            p.commit();
            if (!legacyManifestPath.isEmpty())
                QFile::remove(legacyManifestPath);
        };
        if (store.m_documentsDir.isEmpty()) {
            const SavedValue previous = save(*prefs, kBundleKey);
            step(QStringLiteral("write ") + kBundleKey);
            prefs->setString(kBundleKey, QString::fromUtf8(bundleJson));
            if (!prefs->commit()) {
                restore(*prefs, previous);
                return finish(promise, false);
            }
            writeMetadata(*prefs);
            return finish(promise, true);
        }
        const QString path = store.m_documentsDir + QLatin1Char('/') + kBundleFile;
        QtConcurrent::run([path, bundleJson] {
            step(QStringLiteral("write ") + kBundleFile);
            QString error;
            if (!writeFileDurably(path, bundleJson, &error))
                qCWarning(lcContentCache) << "could not store the content bundle:" << error;
            return error.isEmpty();
        }).then(QCoreApplication::instance(), [store, promise, writeMetadata, hold](QFuture<bool> done) {
            guarded(promise, [&] {
                if (!resultOr(done, false) || !store.m_prefs)
                    return finish(promise, false);
                store.m_prefs->remove(kBundleKey);
                writeMetadata(*store.m_prefs);
                finish(promise, true);
            });
        });
    });
}

QFuture<bool> ContentCacheStore::commitOptionalChunks(const QHash<QString, QString> &checksumByKey,
                                                      const QList<ChunkText> &chunkJsonByKey) const
{
    return runLocked<bool>([=, store = *this](ContentCacheLock::Hold hold, const Promise<bool> &promise) {
        store.commitOptionalChunksLocked(std::move(hold), promise, checksumByKey, chunkJsonByKey);
    });
}

void ContentCacheStore::commitOptionalChunksLocked(Hold hold, Promise<bool> promise,
                                                   const QHash<QString, QString> &checksumByKey,
                                                   const QList<ChunkText> &chunkJsonByKey) const
{
    for (const ChunkText &chunk : chunkJsonByKey) {
        assertChunkKey(chunk.key);
        if (!isOptionalChunkKey(chunk.key))
            throw ContentCacheArgumentError(QStringLiteral("chunkJsonByKey"), QStringLiteral("Not an opt-in chunk key"),
                                            chunk.key);
    }
    if (!m_prefs)
        return finish(promise, false);
    QList<StoredEntry> entries;
    QStringList names;
    for (const ChunkText &chunk : chunkJsonByKey) {
        const QString checksum = checksumByKey.value(chunk.key);
        if (!isChunkChecksum(checksum)) {
            qCWarning(lcContentCache) << "optional chunk" << chunk.key << "has no valid checksum";
            return finish(promise, false);
        }
        const QString name = chunkName(chunk.key, checksum);
        entries.append({name + kJson, kChunkPrefix + name, chunk.json, checksum});
        names << name;
    }
    // What is in force now: an entry of it is never removed by a failed attempt.
    QStringList inForce;
    for (const ContentManifestChunk &chunk : readOptionalChunkChecksums())
        inForce << chunkName(chunk.key, chunk.checksum);

    // Removes what this attempt created and the set in force does not name.
    auto undo = [store = *this, inForce](const QStringList &created) {
        for (const QString &entry : created) {
            const bool isFile = entry.endsWith(kJson);
            const QString name = isFile ? entry.chopped(kJson.size()) : entry.mid(kChunkPrefix.size());
            if (inForce.contains(name))
                continue;
            if (isFile)
                QFile::remove(store.m_chunkDir + QLatin1Char('/') + entry);
            else if (store.m_prefs)
                store.m_prefs->remove(entry);
        }
    };

    auto switchAndPrune = [=, store = *this](Hold hold, const WriteOutcome &written) {
        PreferencesStore *prefs = store.m_prefs;
        if (!prefs || !written.ok) {
            qCWarning(lcContentCache) << "optional content could not be stored:" << written.error;
            undo(written.created);
            return finish(promise, false);
        }
        step(QStringLiteral("switch optional set"));
        const auto previous = prefs->getStringList(kOptionalSetKey);
        prefs->setStringList(kOptionalSetKey, names);
        if (!prefs->commit()) {
            qCWarning(lcContentCache) << "optional content could not be stored: the optional set could not be stored";
            if (previous)
                prefs->setStringList(kOptionalSetKey, *previous);
            else
                prefs->remove(kOptionalSetKey);
            undo(written.created);
            return finish(promise, false);
        }
        store.pruneOptional(std::move(hold), names, [promise] { finish(promise, true); });
    };

    if (m_chunkDir.isEmpty()) {
        return switchAndPrune(std::move(hold), writeEntryPreferences(*m_prefs, entries));
    }
    const QString dir = m_chunkDir;
    QtConcurrent::run([dir, entries] { return writeEntryFiles(dir, entries); })
        .then(QCoreApplication::instance(),
              [store = *this, switchAndPrune, hold, promise](QFuture<WriteOutcome> done) mutable {
                  guarded(promise, [&] {
                      const WriteOutcome outcome =
                          resultOr(done, WriteOutcome{false, QStringLiteral("file work failed"), {}, {}});
                      if (outcome.ok && store.m_prefs) {
                          for (const StoredEntry &entry : outcome.written)
                              store.m_prefs->remove(entry.prefKey);
                      }
                      switchAndPrune(std::move(hold), outcome);
                  });
              });
}

QFuture<void> ContentCacheStore::clearOptionalChunks() const
{
    return runLocked<void>([store = *this](ContentCacheLock::Hold hold, const Promise<void> &promise) {
        if (!store.m_prefs)
            return finish(promise);
        step(QStringLiteral("switch optional set"));
        store.m_prefs->setStringList(kOptionalSetKey, {});
        if (!store.m_prefs->commit())
            qCWarning(lcContentCache) << "the emptied optional set could not be stored; removing its chunks anyway";
        store.pruneOptional(std::move(hold), {}, [promise] { finish(promise); });
    });
}

void ContentCacheStore::pruneOptional(Hold hold, const QStringList &keep, std::function<void()> done) const
{
    auto prunePreferences = [store = *this, keep, done](Hold) {
        try {
            step(QStringLiteral("prune preferences"));
            if (store.m_prefs) {
                for (const QString &key : store.m_prefs->keys()) {
                    if (!key.startsWith(kChunkPrefix))
                        continue;
                    const QString name = key.mid(kChunkPrefix.size());
                    if (optionalChunkKeyOf(name) && !keep.contains(name))
                        store.m_prefs->remove(key);
                }
            }
        } catch (...) {
            qCWarning(lcContentCache) << "could not remove old optional chunk entries";
        }
        done();
    };
    if (m_chunkDir.isEmpty())
        return prunePreferences(std::move(hold));
    const QString dir = m_chunkDir;
    QtConcurrent::run([dir, keep] {
        step(QStringLiteral("prune"));
        deleteFiles(dir, [&keep](const QString &name) {
            return isOptionalChunkFile(name) && !keep.contains(name.chopped(kJson.size()));
        });
    }).then(QCoreApplication::instance(), [prunePreferences, hold](QFuture<void> finished) mutable {
        try {
            finished.waitForFinished();
        } catch (...) {
            qCWarning(lcContentCache) << "could not remove old optional chunk files";
        }
        prunePreferences(std::move(hold));
    });
}

} // namespace clinova
