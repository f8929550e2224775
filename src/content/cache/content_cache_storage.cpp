/*
 * Chooses the backend for cache entries and holds what both backends share: reading a text from
 * ordered sources, comparing records and clearing old preference entries. Records name the entries
 * in force. When the preferences name no snapshot or an entry that is gone, the folder's copy of
 * the records is weighed against them, and adopting that copy changes the preferences in memory,
 * so the caller has to commit them afterwards.
 */
#include "content/cache/content_cache_storage.h"

#include "content/cache/content_cache_folder.h"
#include "content/cache/content_cache_names.h"
#include "content/cache/content_cache_tasks.h"
#include "content/manifest/content_checksum.h"
#include "settings/preferences_store.h"

#include <QJsonArray>

#include <algorithm>

Q_LOGGING_CATEGORY(lcContentCache, "clinova.content.cache")

namespace clinova {

using namespace content_cache;

CachedTextReader CachedTextReader::followedBy(const CachedTextReader &other) const
{
    return CachedTextReader(m_sources + other.m_sources);
}

std::optional<QByteArray> CachedTextReader::read() const
{
    for (const Source &source : m_sources) {
        if (!source.path.isEmpty()) {
            // The step carries the bare file name: "/data/cache/a.json" gives "read a.json".
            // Without a slash lastIndexOf gives -1, so mid(0) keeps the whole path.
            step(QStringLiteral("read ") + source.path.mid(source.path.lastIndexOf(QLatin1Char('/')) + 1));
            if (auto bytes = readUsableFile(source.path))
                return bytes;
        }
        // Reached when the source has no file or its file gave no usable text; a later source is
        // tried only if this copy is missing too.
        if (source.preferenceCopy)
            return source.preferenceCopy;
    }
    return std::nullopt;
}

bool CacheEntry::matches(const QByteArray &existing) const
{
    // With a checksum the new text is not looked at: an existing text that differs from it but
    // passes the check is kept.
    return checksum.isEmpty() ? existing == text : chunkJsonMatchesChecksum(existing, checksum);
}

ContentCacheStorage::ContentCacheStorage(PreferencesStore *prefs) : m_prefs(prefs) {}

PreferencesStore *ContentCacheStorage::preferences() const
{
    return m_prefs;
}

std::shared_ptr<const ContentCacheStorage> ContentCacheStorage::open(PreferencesStore *prefs,
                                                                     const QString &documentsDir)
{
    if (documentsDir.isEmpty())
        return std::make_shared<ContentCachePreferenceEntries>(prefs);
    return std::make_shared<ContentCacheFolder>(prefs, documentsDir);
}

namespace {

const QStringList &recordKeys()
{
    // The order matters: recordsIn() reads the first four as strings and the optional set, last,
    // as a list. A new string record belongs before the last key, with the count there raised.
    static const QStringList keys{kPointerKey, kContentVersionKey, kLastCheckedKey, kLastUpdatedKey, kOptionalSetKey};
    return keys;
}

// The entries that records name: the pointer's snapshot and the chunks of the optional set.
QStringList namedEntries(const CacheRecords &records)
{
    // A pointer that is no valid checksum adds no snapshot name, and a missing optional set reads
    // as an empty array, so incomplete records simply name fewer entries.
    QStringList names;
    const QString pointer = records.value(kPointerKey).toString();
    if (isChunkChecksum(pointer))
        names << snapshotName(pointer);
    for (const QJsonValue &name : records.value(kOptionalSetKey).toArray())
        names << name.toString();
    return names;
}

// Pointer and optional set: what says which entries are in force.
bool sameEntriesInForce(const CacheRecords &a, const CacheRecords &b)
{
    // Version and times are left out on purpose of the comparison: records that differ in a check
    // time alone still name the same entries.
    return a.value(kPointerKey) == b.value(kPointerKey) && a.value(kOptionalSetKey) == b.value(kOptionalSetKey);
}

} // namespace

CacheRecords ContentCacheStorage::recordsIn(const PreferencesStore &prefs)
{
    // A key the preferences lack stays out of the result instead of becoming an empty string, so
    // "not set" survives the trip through the folder's copy.
    CacheRecords records;
    for (const QString &key : recordKeys().first(4)) {
        if (const auto value = prefs.getString(key))
            records.insert(key, *value);
    }
    if (const auto set = prefs.getStringList(kOptionalSetKey))
        records.insert(kOptionalSetKey, QJsonArray::fromStringList(*set));
    return records;
}

std::optional<CacheRecords> ContentCacheStorage::newerRecordsCopy(const PreferencesStore &prefs) const
{
    const CacheRecords own = recordsIn(prefs);
    const QStringList ownEntries = namedEntries(own);
    auto stored = [this](const QString &name) { return contains(name); };
    // The usual case, and cheap: the preferences name a snapshot and everything they name is there.
    if (isChunkChecksum(own.value(kPointerKey).toString()) && std::all_of(ownEntries.cbegin(), ownEntries.cend(), stored))
        return std::nullopt;
    std::optional<CacheRecords> copy = readRecordsCopy();
    if (!copy || !isChunkChecksum(copy->value(kPointerKey).toString()) || sameEntriesInForce(*copy, own))
        return std::nullopt;
    // Its snapshot at least must be there (a lost optional chunk only loses that chunk).
    if (!contains(snapshotName(copy->value(kPointerKey).toString())))
        return std::nullopt;
    return copy;
}

bool ContentCacheStorage::adoptNewerRecords(PreferencesStore &prefs) const
{
    const std::optional<CacheRecords> copy = newerRecordsCopy(prefs);
    if (!copy)
        return false;
    // The records are replaced as a whole. A key the copy lacks reads as undefined and is removed,
    // since an old time or optional set left beside the new pointer would mix two commits.
    for (const QString &key : recordKeys()) {
        const QJsonValue value = copy->value(key);
        if (value.isString())
            prefs.setString(key, value.toString());
        else if (value.isArray())
            prefs.setStringList(key, value.toVariant().toStringList());
        else
            prefs.remove(key);
    }
    qCInfo(lcContentCache) << "another window committed content meanwhile; its records are now in force here too";
    return true;
}

void ContentCacheStorage::prunePreferences(PreferencesStore *prefs, const CachePrune &prune)
{
    // Nothing thrown here reaches the caller, a throwing step included. Entries removed before the
    // throw stay removed, the rest stay stored.
    try {
        step(QStringLiteral("prune preferences"));
        if (!prefs)
            return;
        for (const QString &key : prefs->keys()) {
            // A preference key that stands for no entry gives no name and is kept, whatever
            // `doomed` would say.
            const std::optional<QString> name = entryNameOfPreference(key);
            if (name && prune.doomed(*name))
                prefs->remove(key);
        }
        if (prune.dropBundle)
            prefs->remove(kBundleKey);
    } catch (const std::exception &e) {
        qCWarning(lcContentCache) << "could not remove old content cache entries:" << e.what();
    } catch (...) {
        qCWarning(lcContentCache) << "could not remove old content cache entries";
    }
}

} // namespace clinova
